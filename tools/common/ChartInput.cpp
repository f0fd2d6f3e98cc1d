#include "tools/common/ChartInput.h"

#include "engine/chart/Chart.h"

#include <cmath>
#include <cstdint>

namespace {

// Days of month (1..12) in year by the calendar: every fourth year is a
// leap year in the Julian calendar, the Gregorian one drops three in 400.
int DaysInMonth(int year, int month, bool julian)
{
    static const int days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = julian ? year % 4 == 0 : (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month];
}

// Reads the fields of one input object in turn; the first field that cannot
// be used leaves its message and makes every later read a no-op.
class tFieldReader {
public:
    tFieldReader(const tJsonValue& in, std::string& error) : in_(in), error_(error) {}

    /// The member's number (fallback when absent) when it is a finite number
    /// within min..max, whole when asked; otherwise the fallback and an error.
    double Number(const char* key, double fallback, double min, double max, bool whole = false)
    {
        if (!error_.empty() || !in_.Has(key))
            return fallback;
        const tJsonValue& value = in_.members.at(key);
        if (value.kind != tJsonValue::Kind::Number && value.kind != tJsonValue::Kind::Boolean)
            return Fail(key, "is not a number", fallback);
        const double v = in_.NumberOr(key, fallback);
        if (!(v >= min && v <= max))
            return Fail(key, "is out of range " + JsonNumber(min) + " to " + JsonNumber(max) +
                                 (std::isfinite(v) ? " (" + JsonNumber(v) + ")" : std::string(" (not finite)")),
                        fallback);
        if (whole && v != std::trunc(v))
            return Fail(key, "is not a whole number (" + JsonNumber(v) + ")", fallback);
        return v;
    }

    /// A flag given as 0 or 1 (or false and true).
    bool Flag(const char* key) { return Number(key, 0.0, 0.0, 1.0, true) != 0.0; }

    bool Ok() const { return error_.empty(); }
    double Fail(const char* key, const std::string& why, double fallback)
    {
        if (error_.empty())
            error_ = std::string(key) + " " + why;
        return fallback;
    }

private:
    const tJsonValue& in_;
    std::string& error_;
};

}  // namespace

bool ChartFromJson(const tJsonValue& in, tChart& chart, std::string& error)
{
    error.clear();
    tFieldReader read(in, error);
    const auto year = static_cast<int>(read.Number("year", 2000, ChartInputMinYear, ChartInputMaxYear, true));
    const auto month = static_cast<int>(read.Number("month", 1, 1, 12, true));
    const bool julian = read.Flag("julian");
    const auto day = static_cast<int>(read.Number("day", 1, 1, read.Ok() ? DaysInMonth(year, month, julian) : 31, true));
    const auto hour = static_cast<int>(read.Number("hour", 0, 0, 23, true));
    const auto minute = static_cast<int>(read.Number("minute", 0, 0, 59, true));
    const double zone = read.Number("zone", 0.0, -24.0, 24.0);
    const double lat = read.Number("lat", 0.0, -90.0, 90.0);
    const double lon = read.Number("lon", 0.0, -180.0, 180.0);
    const double houseCode = read.Number("house", 0, -1e300, 1e300, true);
    const bool knownHouse = (houseCode >= 0 && houseCode <= 8) || houseCode == NoHouses;
    if (!knownHouse)
        read.Fail("house", "is no house system of 0 to 8, or 255 for none (" + JsonNumber(houseCode) + ")", 0);
    const bool sidereal = read.Flag("zodiac");
    if (!read.Ok())
        return false;

    chart.Year = static_cast<std::uint16_t>(year);
    chart.Month = static_cast<std::uint16_t>(month);
    chart.Day = static_cast<std::uint16_t>(day);
    chart.Hour = static_cast<std::uint16_t>(hour);
    chart.Minute = static_cast<std::uint16_t>(minute);
    chart.Zone = zone;
    chart.Latitude = lat;
    chart.Longitude = lon;
    chart.HouseSystem = static_cast<std::int32_t>(houseCode);
    chart.Zodiac = sidereal ? 1.0 : 0.0;
    chart.Calendar = julian ? 1 : 0;
    return true;
}
