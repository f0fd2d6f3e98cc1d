#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/calc/Bodies.h"
#include "engine/calc/Moon.h"
#include "engine/calc/PlanetSeries.h"
#include "engine/chart/Chart.h"
#include "engine/chart/PointRows.h"
#include "tests/engine/calc/ReferencePositions.h"

namespace {

constexpr double kJ2000 = 2451545.0;

double TOfJulianDay(double julianDay) { return (julianDay - kJ2000) / 36525.0; }

// Marks ids 1..12 with values no calculation produces.
void Poison(tChart& chart) {
    for (int id = 1; id <= 12; ++id)
        if (tPlanet* p = chart.BodyById(id)) {
            p->Longitude = -5.0;
            p->Latitude = -5.0;
            p->Retrograde = true;
        }
}

// Restores the built-in point rows when a test replaced them.
struct tPointRowsGuard {
    ~tPointRowsGuard() { SetPointRowSource({}); }
};

}  // namespace

// 25 October 2020, 0h UT: Mercury, Mars, Uranus and Neptune retrograde;
// Venus, Jupiter, Saturn and Pluto (stationary on 4 October) direct.
TEST(Bodies, FullModeWritesPositionsMoonPointsAndFlags) {
    const double jd = 2459147.5;
    const double T = TOfJulianDay(jd);
    tChart chart;
    Poison(chart);
    CalcBodies(chart, 0, T);

    tBodyValues lon{}, lat{};
    CalcPlanetSeries(lon, lat, 0, jd);
    double moonDeg = 0.0, lilithDeg = 0.0, nodeDeg = 0.0;
    tMoon(T, moonDeg, lilithDeg, nodeDeg);
    for (int id = 1; id <= 10; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        EXPECT_DOUBLE_EQ(chart.BodyLongitude(id), id == 2 ? moonDeg : lon[id]);
        EXPECT_DOUBLE_EQ(chart.BodyById(id)->Latitude, lat[id]);  // the Moon's from the series
    }
    EXPECT_DOUBLE_EQ(chart.BodyLongitude(11), lilithDeg);
    EXPECT_DOUBLE_EQ(chart.BodyLongitude(12), nodeDeg);

    const bool expectedRetrograde[11] = {false, false, false, true,  false, true,
                                         false, false, true,  true,  false};
    for (int id = 1; id <= 10; ++id)
        EXPECT_EQ(chart.Retrograde(id), expectedRetrograde[id]) << "id " << id;
}

// A planet moving forward across 0 degrees is direct: the motion is taken as
// a signed angle, not as the plain difference of the two longitudes.
TEST(Bodies, ForwardMotionAcrossZeroIsNotRetrograde) {
    // Mars entered Aries at the end of June 2020.
    double crossingJd = 0.0;
    for (double jd = 2459016.5; jd < 2459036.5 && crossingJd == 0.0; jd += 1.0) {
        tBodyValues now{}, next{}, lat{};
        CalcPlanetSeries(now, lat, 5, jd);
        CalcPlanetSeries(next, lat, 5, jd + 1.0);
        if (now[5] > 300.0 && next[5] < 60.0)
            crossingJd = jd;
    }
    ASSERT_NE(crossingJd, 0.0) << "no 0-degree crossing of Mars found in June 2020";
    tChart chart;
    Poison(chart);
    CalcBodies(chart, 0, TOfJulianDay(crossingJd));
    EXPECT_GT(chart.BodyLongitude(5), 359.0);
    EXPECT_FALSE(chart.Retrograde(5));
}

// Pluto's empirical correction ends at JD 2451545.0 with a step of about 0.1
// degree, larger than its daily motion: on the last day of 1999 Pluto moved
// forward, and on the last day of 1899 it was retrograde (near opposition).
TEST(Bodies, PlutoCorrectionWindowDoesNotFlipTheFlag) {
    const struct {
        double julianDay;
        bool retrograde;
    } cases[] = {{2451544.75, false}, {2451545.0, false}, {2451543.5, false}, {2415019.75, true}};
    for (const auto& c : cases) {
        tChart chart;
        CalcBodies(chart, 0, TOfJulianDay(c.julianDay));
        EXPECT_EQ(chart.Retrograde(10), c.retrograde) << "JD " << c.julianDay;
    }
}

TEST(Bodies, SingleBodyModesWriteThatLongitudeOnly) {
    const double jd = 2447000.25;
    const double T = TOfJulianDay(jd);
    tBodyValues lon{}, lat{};
    CalcPlanetSeries(lon, lat, 0, jd);
    double moonDeg = 0.0, lilithDeg = 0.0, nodeDeg = 0.0;
    tMoon(T, moonDeg, lilithDeg, nodeDeg);

    for (int mode = -1; mode <= 14; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        if (mode == 0)
            continue;
        tChart chart;
        Poison(chart);
        CalcBodies(chart, mode, T);
        const bool moonMode = mode == 2 || mode == 11 || mode == 12;
        for (int id = 1; id <= 12; ++id) {
            const tPlanet* p = chart.BodyById(id);
            double expected = -5.0;
            if (id == mode && !moonMode)
                expected = lon[id];
            if (moonMode && (id == 2 || id == 11 || id == 12))
                expected = id == 2 ? moonDeg : id == 11 ? lilithDeg : nodeDeg;
            EXPECT_DOUBLE_EQ(p->Longitude, expected) << "id " << id;
            EXPECT_EQ(p->Latitude, -5.0) << "id " << id;
            EXPECT_TRUE(p->Retrograde) << "id " << id;
        }
    }
}

// Points missing from the chart are skipped in every mode.
TEST(Bodies, MissingPointsAreSkipped) {
    tPointRowsGuard guard;
    std::vector<tPointRow> rows;
    for (const tPointRow& row : DefaultPointRows())
        if (row.NUM != 2 && row.NUM != 5 && row.NUM != 11)
            rows.push_back(row);
    SetPointRowSource([rows] { return rows; });
    tChart chart;
    ASSERT_EQ(chart.BodyById(5), nullptr);
    Poison(chart);
    const double T = TOfJulianDay(2440000.5);
    for (int mode : {0, 2, 5, 11, 13})
        CalcBodies(chart, mode, T);
    tBodyValues lon{}, lat{};
    CalcPlanetSeries(lon, lat, 0, 2440000.5);
    EXPECT_DOUBLE_EQ(chart.BodyLongitude(4), lon[4]);
    EXPECT_DOUBLE_EQ(chart.BodyLongitude(6), lon[6]);
    EXPECT_NE(chart.BodyLongitude(12), -5.0);
    EXPECT_EQ(chart.BodyLongitude(5), -1.0);
}

// Every reference chart: the points written by the full mode agree with the
// high-precision ephemeris as their own theories allow.
TEST(Bodies, FullModeAgreesWithReferenceEphemeris) {
    const std::vector<tReferenceChart> charts = LoadReferenceCharts();
    ASSERT_FALSE(charts.empty());
    for (const tReferenceChart& ref : charts) {
        SCOPED_TRACE(ref.place + " " + std::to_string(ref.year));
        tChart chart;
        CalcBodies(chart, 0, TOfJulianDay(ref.julianDay));
        for (int id = 1; id <= 12; ++id) {
            double tolerance = id == 1 ? 0.02 : id == 11 ? 0.15 : id == 12 ? 0.6 : 0.1;
            if (id == 10)
                tolerance = ref.year >= 1900 && ref.year < 2000 ? 0.05 : 0.5;
            EXPECT_NEAR(SignedDiffDeg(chart.BodyLongitude(id), ref.points.at(id).first), 0.0,
                        tolerance)
                << "id " << id;
        }
    }
}
