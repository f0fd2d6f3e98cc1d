#pragma once

#include "engine/chart/Chart.h"

#include <cstdint>

namespace testcharts {

/// Sets the birth data of a chart: local date and time, zone (packed H.MM
/// hours, west positive) and place (packed D.MM, longitude west positive;
/// Paris, 48N52 2E20, unless given).
inline void SetBirth(tChart& chart, int y, int m, int d, int h, int min, double zonePacked,
                     double latPacked = 48.52, double lonPacked = -2.20)
{
    chart.Year = static_cast<std::uint16_t>(y);
    chart.Month = static_cast<std::uint16_t>(m);
    chart.Day = static_cast<std::uint16_t>(d);
    chart.Hour = static_cast<std::uint16_t>(h);
    chart.Minute = static_cast<std::uint16_t>(min);
    chart.Zone = zonePacked;
    chart.Latitude = latPacked;
    chart.Longitude = lonPacked;
}

}  // namespace testcharts
