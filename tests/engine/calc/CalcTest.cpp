#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/calc/Angles.h"
#include "engine/calc/Asteroids.h"
#include "engine/calc/Calc.h"
#include "engine/chart/Chart.h"
#include "engine/chart/PointRows.h"
#include "tests/engine/calc/ReferencePositions.h"

namespace {

constexpr double AyanamsaJ2000 = 23.8530556;

class ChartCalculation : public ::testing::Test {
protected:
    void TearDown() override { SetPointRowSource(nullptr); }

    // The built-in rows plus a fixed star (60, catalogue 100) and a
    // configured point that no step computes (30, 50 degrees).
    static void UseRowsWithStarAndConfiguredPoint()
    {
        SetPointRowSource([] {
            std::vector<tPointRow> rows = DefaultPointRows();
            tPointRow configured;
            configured.NUM = 30;
            configured.LONGITUDE = 50.0;
            rows.push_back(configured);
            tPointRow star;
            star.NUM = 60;
            star.TYPE = PointKind::FixedStar;
            star.LONGITUDE = 100.0;
            rows.push_back(star);
            return rows;
        });
    }

    // Only the points with the given ids, each with a row's defaults.
    static void UseRowsWithIds(const std::vector<int>& ids)
    {
        SetPointRowSource([ids] {
            std::vector<tPointRow> rows;
            for (int id : ids) {
                tPointRow r;
                r.NUM = id;
                rows.push_back(r);
            }
            return rows;
        });
    }

    static void Noon2000(tChart& chart)
    {
        chart.Year = 2000;
        chart.Month = 1;
        chart.Day = 1;
        chart.Hour = 12;
        chart.Minute = 0;
        chart.Latitude = 48.52;
        chart.Longitude = -2.20;
    }
};

TEST_F(ChartCalculation, MissingDateFieldsBecomeFirstJanuary2000)
{
    tChart chart;
    chart.Year = 0;
    chart.Month = 0;
    chart.Day = 0;
    tCalc().CalcChart(chart);
    EXPECT_EQ(chart.Year, 2000);
    EXPECT_EQ(chart.Month, 1);
    EXPECT_EQ(chart.Day, 1);
    EXPECT_DOUBLE_EQ(chart.JulianDay, 2451544.5);
    EXPECT_TRUE(chart.Calculated);
}

TEST_F(ChartCalculation, ZoneMovesUniversalTimeAcrossMidnight)
{
    const struct {
        const char* name;
        int hour, minute;
        double zone, julianDay;
    } cases[] = {
        {"23:30 with zone 2.00 is 01:30 next day", 23, 30, 2.00, 2451544.5 + 1.0 + 1.5 / 24.0},
        {"03:00 with zone -5.30 is 21:30 the day before", 3, 0, -5.30, 2451544.5 - 2.5 / 24.0},
        {"zone 0", 6, 45, 0.0, 2451544.5 + 6.75 / 24.0},
    };
    for (const auto& c : cases) {
        tChart chart;
        chart.Hour = static_cast<std::uint16_t>(c.hour);
        chart.Minute = static_cast<std::uint16_t>(c.minute);
        chart.Zone = c.zone;
        tCalc().CalcChart(chart);
        EXPECT_NEAR(chart.JulianDay, c.julianDay, 1e-7) << c.name;
        EXPECT_NEAR(chart.T, (c.julianDay - 2451545.0) / 36525.0, 1e-12) << c.name;
        EXPECT_EQ(chart.Day, 1) << c.name;  // the date itself is not changed
    }
}

TEST_F(ChartCalculation, SiderealChartSubtractsTheAyanamsaFromEveryPoint)
{
    tChart tropical, sidereal;
    Noon2000(tropical);
    Noon2000(sidereal);
    sidereal.Zodiac = 1.0;
    tCalc().CalcChart(tropical);
    tCalc().CalcChart(sidereal);
    ASSERT_DOUBLE_EQ(sidereal.T, 0.0);
    EXPECT_NEAR(sidereal.Zodiac, AyanamsaJ2000, 1e-12);
    // Sun to Vesta, cusps and asteroids included, and the Part of Fortune,
    // which follows its shifted components.
    for (int id : {1, 2, 3, 10, 11, 12, 13, 22, 25, 26, 27, 28, 29, 49}) {
        const double expected = tropical.BodyLongitude(id) - AyanamsaJ2000;
        EXPECT_NEAR(SignedDiffDeg(sidereal.BodyLongitude(id), expected), 0.0, 1e-9) << id;
        EXPECT_GE(sidereal.BodyLongitude(id), 0.0) << id;
    }
}

TEST_F(ChartCalculation, RecomputingASiderealChartChangesNothing)
{
    UseRowsWithStarAndConfiguredPoint();
    tChart chart;
    chart.Year = 1975;
    chart.Month = 8;
    chart.Day = 3;
    chart.Hour = 16;
    chart.Latitude = 45.45;
    chart.Zodiac = 1.0;
    tCalc().CalcChart(chart);
    std::vector<double> first;
    for (const tPlanet* p : chart.Points)
        first.push_back(p->GetLongitude());
    // The sidereal position of a fixed star does not move: catalogue minus
    // the ayanamsa at J2000.
    EXPECT_NEAR(chart.BodyLongitude(60), 100.0 - AyanamsaJ2000, 1e-9);
    EXPECT_NEAR(chart.BodyLongitude(30), 50.0 - chart.Zodiac, 1e-9);
    for (int round = 0; round < 5; ++round)
        tCalc().CalcChart(chart);
    for (int i = 0; i < chart.Count(); ++i)
        EXPECT_NEAR(chart.BodyByIndex(i + 1)->GetLongitude(), first[static_cast<std::size_t>(i)], 1e-9)
            << "point " << chart.BodyByIndex(i + 1)->NUM;

    // Back to the tropical zodiac: the catalogue values return.
    chart.Zodiac = 0.0;
    tCalc().CalcChart(chart);
    EXPECT_NEAR(chart.BodyLongitude(60), 100.0 + 1.391 * chart.T, 1e-9);
    EXPECT_NEAR(chart.BodyLongitude(30), 50.0, 1e-9);
}

TEST_F(ChartCalculation, AsteroidsAreComputedOnlyWhenTheChartHasThem)
{
    UseRowsWithIds({1, 2, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26});
    tChart onlyCeres;
    Noon2000(onlyCeres);
    tCalc().CalcChart(onlyCeres);
    SetPointRowSource(nullptr);
    tChart full;
    Noon2000(full);
    tCalc().CalcChart(full);
    EXPECT_DOUBLE_EQ(onlyCeres.BodyLongitude(26), full.BodyLongitude(26));
    EXPECT_EQ(onlyCeres.BodyById(25), nullptr);

    std::vector<int> noAsteroids(24);
    std::iota(noAsteroids.begin(), noAsteroids.end(), 1);
    UseRowsWithIds(noAsteroids);
    tChart none;
    Noon2000(none);
    tCalc().CalcChart(none);
    EXPECT_TRUE(none.Calculated);
    EXPECT_EQ(none.Count(), 24);
}

TEST_F(ChartCalculation, AsteroidRetrogradeFlagFollowsTheDailyMotion)
{
    tChart chart;
    Noon2000(chart);
    for (int id = PointId::Chiron; id <= PointId::Vesta; ++id)
        chart.SetRetrograde(id, true);
    tCalc().CalcChart(chart);
    tChart nextDay;
    Noon2000(nextDay);
    nextDay.Day = 2;
    tCalc().CalcChart(nextDay);
    for (int id = PointId::Chiron; id <= PointId::Vesta; ++id) {
        const bool backward = SignedDiffDeg(nextDay.BodyLongitude(id), chart.BodyLongitude(id)) < 0.0;
        EXPECT_EQ(chart.Retrograde(id), backward) << id;
    }
}

TEST(Asteroids, EarthGivesTheSunOfTheReferenceEphemeris)
{
    // The Earth's elements are referred to J2000; read with centuries since
    // 1900 they would put the Sun about 0.8 degrees off.
    const std::vector<tReferenceChart> charts = LoadReferenceCharts();
    ASSERT_FALSE(charts.empty());
    for (const tReferenceChart& ref : charts) {
        double sun[2] = {0.0, 0.0};
        double lonDeg = 0.0;
        tEarth().Calc(sun, lonDeg, (ref.julianDay - 2451545.0) / 36525.0);
        EXPECT_NEAR(SignedDiffDeg(lonDeg, ref.points.at(1).first), 0.0, 0.02) << ref.place << " " << ref.year;
        EXPECT_NEAR(std::atan2(sun[1], sun[0]) * 180.0 / Pi, SignedDiffDeg(lonDeg, 0.0), 1e-9);
    }
}

// The geocentric longitude of each asteroid from its elements, evaluated
// independently: Kepler's equation solved by Newton's method and the orbit
// turned into ecliptic coordinates by the usual rotation (Meeus, Astronomical
// Algorithms, ch. 30 and 33). The elements are those of the published table
// (degrees, AU, T in Julian centuries from 1900), so a mistyped element or
// rate fails here even where the reference ephemeris cannot tell, the fixed
// elements themselves drifting by degrees per century.
TEST(Asteroids, LongitudesFollowTheirPublishedElements)
{
    struct tElements {
        int id;
        double M0, M1, e0, e1, a, w0, w1, i0, i1, node0, node1, node2;
    };
    const tElements bodies[] = {
        {25, 34.6127752, 713.5756219, 0.382270369, -0.004694073, 13.66975144, 337.407213, 2.163306646, 6.911179715,
         0.11236955, 208.1482658, 1.247724355, 0.0},
        {26, 108.2925, 7820.36556, 0.0794314, 0.0, 2.7672273, 71.0794444, 0.0, 10.59694444, 0.0, 80.23555556,
         1.3960111, 0.0},
        {27, 106.6641667, 7806.531667, 0.2347096, 0.0, 2.7704955, 310.166111, 0.0, 34.81416667, 0.0, 172.497222,
         1.39601111, 0.0},
        {28, 267.685, 8256.081111, 0.2562318, 0.0, 2.6689897, 245.3752778, 0.0, 13.01694444, 0.0, 170.137777,
         1.396011111, 0.0003083333},
        {29, 138.7733333, 9924.931111, 0.0902807, 0.0, 2.360723, 149.6386111, 0.0, 7.139444444, 0.0, 103.2197222,
         1.396011111, 0.000308333},
    };
    const double rad = Pi / 180.0;
    for (const double T1900 : {-0.5, 0.0, 0.37, 0.85, 1.0, 1.24, 1.9}) {
        double sun[2] = {0.0, 0.0};
        double sunDeg = 0.0;
        tEarth().Calc(sun, sunDeg, T1900 - 1.0);
        for (const tElements& b : bodies) {
            const double T = T1900;
            const double M = (b.M0 + b.M1 * T) * rad;
            const double e = b.e0 + b.e1 * T;
            const double w = (b.w0 + b.w1 * T) * rad;
            const double inc = (b.i0 + b.i1 * T) * rad;
            const double node = (b.node0 + b.node1 * T + b.node2 * T * T) * rad;
            double E = M;
            for (int n = 0; n < 50; ++n)
                E -= (E - e * std::sin(E) - M) / (1.0 - e * std::cos(E));
            const double r = b.a * (1.0 - e * std::cos(E));
            const double nu = 2.0 * std::atan2(std::sqrt(1.0 + e) * std::sin(E / 2.0),
                                               std::sqrt(1.0 - e) * std::cos(E / 2.0));
            const double u = nu + w;
            const double x = r * (std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(inc));
            const double y = r * (std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(inc));
            const double expected = std::atan2(y + sun[1], x + sun[0]) / rad;

            std::unique_ptr<tAstroids> body;
            switch (b.id) {
            case 25: body = std::make_unique<tChiron>(); break;
            case 26: body = std::make_unique<tCeres>(); break;
            case 27: body = std::make_unique<tPallas>(); break;
            case 28: body = std::make_unique<tJuno>(); break;
            default: body = std::make_unique<tVesta>(); break;
            }
            double lonDeg = -1.0;
            body->Calc(sun, lonDeg, T1900);
            // Twelve fixed-point steps of Kepler's equation leave Chiron's
            // eccentric orbit a few 1e-5 degrees short of the converged value.
            EXPECT_NEAR(SignedDiffDeg(lonDeg, expected), 0.0, 2e-4) << "id " << b.id << " at T1900 " << T1900;
            EXPECT_TRUE(lonDeg >= 0.0 && lonDeg <= 360.0) << lonDeg;
        }
    }
}

}  // namespace
