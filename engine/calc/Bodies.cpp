/*
 * Computes longitudes for a time T and stores them in the chart. Mode 0 does the full set,
 * including latitudes and retrograde flags; another accepted mode is a point id and refreshes
 * longitudes only, leaving the stored latitudes and flags untouched.
 */
#include "engine/calc/Bodies.h"

#include "engine/calc/Angles.h"
#include "engine/calc/Moon.h"
#include "engine/calc/PlanetSeries.h"
#include "engine/chart/Chart.h"

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;

void WriteMoon(tChart& chart, double T) {
    double moonDeg = 0.0, lilithDeg = 0.0, nodeDeg = 0.0;
    // One call yields all three values, so asking for any one of these points rewrites the other
    // two as well.
    tMoon(T, moonDeg, lilithDeg, nodeDeg);
    chart.SetBodyLongitude(PointId::Moon, moonDeg);
    chart.SetBodyLongitude(PointId::Lilith, lilithDeg);
    chart.SetBodyLongitude(PointId::Node, nodeDeg);
}

}  // namespace

void CalcBodies(tChart& chart, int mode, double T) {
    const double julianDay = T * kDaysPerCentury + kJ2000;
    tBodyValues lonDeg{};
    tBodyValues latDeg{};

    if (mode == 1 || (mode >= 3 && mode <= 10)) {
        CalcPlanetSeries(lonDeg, latDeg, mode, julianDay);
        chart.SetBodyLongitude(mode, lonDeg[mode]);
        return;
    }
    if (mode == PointId::Moon || mode == PointId::Lilith || mode == PointId::Node) {
        WriteMoon(chart, T);
        return;
    }
    // Any other mode leaves the chart unchanged.
    if (mode != 0)
        return;

    CalcPlanetSeries(lonDeg, latDeg, 0, julianDay);
    for (int id = PointId::Sun; id <= PointId::Pluto; ++id) {
        chart.SetBodyLongitude(id, lonDeg[id]);
        if (tPlanet* point = chart.BodyById(id))
            point->Latitude = latDeg[id];
    }
    // Runs after the loop, so the Moon longitude written here is the one that stays.
    WriteMoon(chart, T);

    tBodyValues nextLonDeg{};
    tBodyValues nextLatDeg{};
    // A second evaluation one day later supplies the direction of motion; its longitudes are
    // compared but never stored.
    CalcPlanetSeries(nextLonDeg, nextLatDeg, 0, julianDay + 1.0);
    chart.SetRetrograde(PointId::Sun, false);
    chart.SetRetrograde(PointId::Moon, false);
    // Pluto's empirical correction starts and stops abruptly (about 0.1
    // degree at its end in January 2000), more than Pluto moves in a day:
    // its direction is taken with today's correction applied on both days.
    nextLonDeg[PointId::Pluto] -= PlutoCorrectionDeg(julianDay + 1.0) - PlutoCorrectionDeg(julianDay);
    for (int id = PointId::Mercury; id <= PointId::Pluto; ++id)
        chart.SetRetrograde(id, MovesBackward(lonDeg[id], nextLonDeg[id]));
}
