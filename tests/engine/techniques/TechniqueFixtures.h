#pragma once

#include "engine/calc/Bodies.h"
#include "engine/chart/Chart.h"
#include "engine/techniques/SignedDegrees.h"

#include <cstdint>

namespace techfix {

/// a - b in degrees, the short way (-180..180).
inline double Diff(double a, double b)
{
    return SignedDegrees(a - b);
}

/// Longitude of one body at T by the engine's own routine.
inline double BodyAt(int id, double T)
{
    tChart probe;
    CalcBodies(probe, id, T);
    return probe.BodyLongitude(id);
}

/// Birth data at 48N52 2E20 (longitude packed, west positive).
inline void SetBirth(tChart& chart, int y, int m, int d, int h, int min, double zonePacked)
{
    chart.Year = static_cast<std::uint16_t>(y);
    chart.Month = static_cast<std::uint16_t>(m);
    chart.Day = static_cast<std::uint16_t>(d);
    chart.Hour = static_cast<std::uint16_t>(h);
    chart.Minute = static_cast<std::uint16_t>(min);
    chart.Zone = zonePacked;
    chart.Latitude = 48.52;
    chart.Longitude = -2.20;
}

}  // namespace techfix
