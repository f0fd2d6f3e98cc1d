#pragma once

#include "engine/chart/Chart.h"

#include <QDateTime>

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

/// What zone tables give for a place hoursEast hours east of Greenwich: the
/// chart's date and time words, read as universal time, become the local
/// date and time there, and the zone becomes -hoursEast (west positive).
inline void SetLocalTime(tChart& chart, int hoursEast)
{
    const QDateTime local = QDateTime(QDate(chart.Year, chart.Month, chart.Day), QTime(chart.Hour, chart.Minute),
                                      Qt::UTC)
                                .addSecs(hoursEast * 3600);
    chart.Year = static_cast<std::uint16_t>(local.date().year());
    chart.Month = static_cast<std::uint16_t>(local.date().month());
    chart.Day = static_cast<std::uint16_t>(local.date().day());
    chart.Hour = static_cast<std::uint16_t>(local.time().hour());
    chart.Minute = static_cast<std::uint16_t>(local.time().minute());
    chart.Zone = -hoursEast;
}

}  // namespace testcharts
