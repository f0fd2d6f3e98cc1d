#include "tools/common/ChartInput.h"

#include "engine/chart/Chart.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace {

std::uint16_t Word(const tJsonValue& in, const char* key, double fallback)
{
    const double v = in.NumberOr(key, fallback);
    return v < 0.0 || v > 65535.0 ? static_cast<std::uint16_t>(fallback) : static_cast<std::uint16_t>(v);
}

// A whole-number field such as the house-system code; a value no 32-bit
// integer holds gives the fallback instead of an undefined conversion.
std::int32_t Int32(const tJsonValue& in, const char* key, std::int32_t fallback)
{
    const double v = in.NumberOr(key, fallback);
    return std::isfinite(v) && v >= INT32_MIN && v <= INT32_MAX ? static_cast<std::int32_t>(v) : fallback;
}

}  // namespace

bool ChartFromJson(const tJsonValue& in, tChart& chart, std::string& error)
{
    error.clear();
    chart.Year = Word(in, "year", 2000);
    chart.Month = Word(in, "month", 1);
    chart.Day = Word(in, "day", 1);
    chart.Hour = Word(in, "hour", 0);
    chart.Minute = Word(in, "minute", 0);
    chart.Zone = in.NumberOr("zone", 0.0);
    chart.Latitude = in.NumberOr("lat", 0.0);
    chart.Longitude = in.NumberOr("lon", 0.0);
    chart.HouseSystem = Int32(in, "house", 0);
    chart.Zodiac = in.NumberOr("zodiac", 0.0) != 0.0 ? 1.0 : 0.0;
    chart.Calendar = in.NumberOr("julian", 0.0) != 0.0 ? 1 : 0;
    return true;
}
