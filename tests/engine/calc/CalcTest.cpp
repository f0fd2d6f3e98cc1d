#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/calc/Angles.h"
#include "engine/calc/AsteroidTable.h"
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

std::unique_ptr<tAstroids> MakeAsteroid(int id)
{
    switch (id) {
    case 25: return std::make_unique<tChiron>();
    case 26: return std::make_unique<tCeres>();
    case 27: return std::make_unique<tPallas>();
    case 28: return std::make_unique<tJuno>();
    default: return std::make_unique<tVesta>();
    }
}

// Geocentric longitude of asteroid id at a Julian day, as CalcAsteroids
// takes it.
double AsteroidLongitudeAt(int id, double julianDay)
{
    const double T2000 = (julianDay - 2451545.0) / 36525.0;
    double sun[2] = {0.0, 0.0};
    double sunDeg = 0.0;
    tEarth().Calc(sun, sunDeg, T2000);
    double lonDeg = -1.0;
    MakeAsteroid(id)->Calc(sun, lonDeg, T2000 + 1.0);
    return lonDeg;
}

// The elements change from one tabulated epoch to the next half-way between
// them; on both sides of every change the two epochs' orbits must give the
// same position, or the table (integration, frame, epoch spacing) or the
// choice of the nearest epoch is wrong. The integrated orbits meet within
// 4e-5 degrees; leaving out the node's precession alone misses by 1e-3 and
// more.
TEST(Asteroids, OrbitsOfNeighbouringEpochsMeetAtEveryChangeOver)
{
    // Every date of 1700-2300 lies within half a step of an epoch, and the
    // epochs are a few weeks apart.
    const double lastEpochJd = AsteroidFirstEpochJd + (AsteroidEpochCount - 1) * AsteroidEpochStepDays;
    EXPECT_LE(AsteroidFirstEpochJd, 2341972.5);  // 1700-01-01
    EXPECT_GE(lastEpochJd, 2561482.5);           // 2301-01-01
    EXPECT_LE(AsteroidEpochStepDays, 42.0);

    const double minute = 1.0 / 1440.0;
    for (int id = PointId::Chiron; id <= PointId::Vesta; ++id) {
        double worst = 0.0;
        for (int k = 0; k + 1 < AsteroidEpochCount; ++k) {
            const double changeJd = AsteroidFirstEpochJd + (k + 0.5) * AsteroidEpochStepDays;
            const double before = AsteroidLongitudeAt(id, changeJd - 0.5 * minute);
            const double after = AsteroidLongitudeAt(id, changeJd + 0.5 * minute);
            // The motion of that minute, from the later epoch alone.
            const double motion = SignedDiffDeg(AsteroidLongitudeAt(id, changeJd + 1.5 * minute), after);
            worst = std::max(worst, std::fabs(SignedDiffDeg(after, before) - motion));
        }
        EXPECT_LT(worst, 1e-4) << "id " << id;
    }
}

// Before and after the table's years the nearest (first or last) epoch's
// orbit is carried on: positions stay defined and normalised, and the daily
// motion stays below the Sun's, as an asteroid's does.
TEST(Asteroids, ChartsOutsideTheTableUseTheNearestEpoch)
{
    const double firstJd = AsteroidFirstEpochJd;
    const double lastJd = AsteroidFirstEpochJd + (AsteroidEpochCount - 1) * AsteroidEpochStepDays;
    for (const double jd : {firstJd - 36525.0 * 3, firstJd - 400.0, lastJd + 400.0, lastJd + 36525.0 * 3}) {
        for (int id = PointId::Chiron; id <= PointId::Vesta; ++id) {
            const double now = AsteroidLongitudeAt(id, jd);
            EXPECT_TRUE(now >= 0.0 && now < 360.0) << "id " << id << " at " << jd;
            const double daily = SignedDiffDeg(AsteroidLongitudeAt(id, jd + 1.0), now);
            EXPECT_LT(std::fabs(daily), 1.0) << "id " << id << " at " << jd;
        }
    }
    // A time that is no number reads no row outside the table and gives a
    // normalised longitude.
    for (int id = PointId::Chiron; id <= PointId::Vesta; ++id) {
        const double lon = AsteroidLongitudeAt(id, std::nan(""));
        EXPECT_TRUE(lon >= 0.0 && lon < 360.0) << "id " << id;
    }
}

}  // namespace
