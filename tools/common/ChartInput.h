#pragma once

#include "tools/common/Json.h"

#include <string>

class tChart;

/// Reads the birth data of one input object of the developer tools into a
/// chart (not computed): {"year","month","day","hour","minute","zone","lat",
/// "lon","house","zodiac","julian"}. zone, lat and lon are packed H.MM /
/// D.MM as the engine keeps them (longitude positive west, local time plus
/// zone gives universal time); house is the house-system code, zodiac 0
/// tropical or 1 sidereal, julian 1 for the Julian calendar. Other members
/// are left to the caller. Absent members take 2000-01-01 00:00, zone,
/// latitude and longitude 0, Placidus, tropical, Gregorian.
///
/// Every given value must be a number in its range: year 100 to 9999, a
/// month and a day of that month in the calendar, hour 0 to 23, minute 0 to
/// 59 (all whole), zone -24 to 24, lat -90 to 90, lon -180 to 180, house 0
/// to 8 or 255 (no houses), zodiac and julian 0 or 1. Returns false with a
/// message that begins with the field's name otherwise, the chart unchanged.
bool ChartFromJson(const tJsonValue& in, tChart& chart, std::string& error);

/// The years the tools take: the engine reads a year below 100 as 2000, and
/// dates keep four digits.
inline constexpr int ChartInputMinYear = 100;
inline constexpr int ChartInputMaxYear = 9999;
