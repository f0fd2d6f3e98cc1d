#pragma once

#include <cstdint>
#include <functional>
#include <string>

class tChart;

/// The few settings the chart model reads. The settings layer fills this
/// record at start-up and whenever the user changes them; the defaults are
/// those of a fresh installation.
struct tChartSettings {
    std::int32_t AspectTypes = 3;             // default aspect-family set
    bool HouseCentered = false;               // house zones centred on the cusps
    std::int32_t HouseOrb = 0;                // degrees a zone begins before its cusp
    std::string ShortDateFormat = "mm/dd/yyyy";  // used by FormatDate (dd, mm, yyyy)
};

/// The one settings record of the chart model.
tChartSettings& ChartSettings();

/// Names of chart points in the current language. The text layer installs
/// its own functions; the defaults give the built-in English names.
struct tPointNames {
    std::function<std::string(std::int32_t)> Name;
    std::function<std::string(std::int32_t)> ShortName;
};

/// The current name provider; an empty function falls back to English.
tPointNames& PointNames();

/// Built-in English name and abbreviation of a point id ("" when none).
std::string BuiltInPointName(std::int32_t id);
std::string BuiltInPointShortName(std::int32_t id);

/// The zone tables as the engine reaches them. Given a chart whose date and
/// time words hold a moment of universal time, the lookup writes into it the
/// local date and time of that moment at the chart's place and the zone kept
/// there then (packed H.MM, local time + zone = universal time), and answers
/// whether the tables are sure of that zone. The data module installs it
/// when it opens its databases; while it is empty, no zone is known.
using tPlaceTimeLookup = std::function<bool(tChart&)>;

/// The current lookup.
tPlaceTimeLookup& PlaceTimeLookup();
