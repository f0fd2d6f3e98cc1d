#pragma once

#include "engine/calc/Bodies.h"
#include "engine/chart/Chart.h"
#include "engine/techniques/SignedDegrees.h"
#include "tests/support/ChartBirth.h"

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

/// Birth data, by default at 48N52 2E20.
using testcharts::SetBirth;

}  // namespace techfix
