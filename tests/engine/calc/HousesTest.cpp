#include <gtest/gtest.h>

#include <cmath>

#include "engine/calc/Angles.h"
#include "engine/calc/Calc.h"
#include "engine/calc/Houses.h"
#include "engine/chart/Chart.h"

namespace {

void Prepare(tChart& chart, int houseSystem, double latPacked, int hour = 10)
{
    chart.Year = 1987;
    chart.Month = 6;
    chart.Day = 21;
    chart.Hour = static_cast<std::uint16_t>(hour);
    chart.Minute = 15;
    chart.Zone = -1.0;
    chart.Longitude = -18.04;
    chart.Latitude = latPacked;
    chart.HouseSystem = houseSystem;
}

double Diff(double a, double b) { return std::remainder(a - b, 360.0); }

void ExpectEqualCusps(const tChart& chart, const char* what)
{
    for (int n = 2; n <= 12; ++n)
        EXPECT_NEAR(Diff(chart.CuspLongitude(n), chart.CuspLongitude(1) + 30.0 * (n - 1)), 0.0, 1e-9)
            << what << " cusp " << n;
}

TEST(Houses, PolarLatitudesFallBackToEqualHouses)
{
    for (const double lat : {70.00, -70.00, 66.34, 89.59}) {
        for (const int system : {0, 4, 7, 8}) {
            tChart chart;
            Prepare(chart, system, lat);
            tCalc().CalcChart(chart);
            EXPECT_EQ(chart.HouseSystem, 3) << "system " << system << " at " << lat;
            ExpectEqualCusps(chart, "polar fallback");
        }
    }
}

TEST(Houses, EverySystemGivesFiniteCuspsAtEveryLatitude)
{
    for (int system = 0; system <= 8; ++system) {
        for (const double lat : {-90.0, -89.59, -66.34, -66.32, -45.0, 0.0, 23.27, 45.0, 66.32, 66.34, 89.59, 90.0}) {
            for (int hour = 0; hour < 24; hour += 3) {
                tChart chart;
                Prepare(chart, system, lat, hour);
                tCalc().CalcChart(chart);
                for (int n = 1; n <= 12; ++n) {
                    const double c = chart.CuspLongitude(n);
                    ASSERT_TRUE(std::isfinite(c) && c >= 0.0 && c <= 360.0)
                        << "system " << system << " lat " << lat << " hour " << hour << " cusp " << n << ": " << c;
                }
            }
        }
    }
}

TEST(Houses, JustInsideThePolarCirclePlacidusKeepsItsCode)
{
    tChart chart;
    Prepare(chart, 0, 66.32);
    tCalc().CalcChart(chart);
    EXPECT_EQ(chart.HouseSystem, 0);
    // Cusp 4 is the lower meridian, opposite the mid-heaven.
    EXPECT_NEAR(Diff(chart.CuspLongitude(4), chart.CuspLongitude(10) + 180.0), 0.0, 1e-9);
}

TEST(Houses, ChartWithoutHousesGetsPlacidusCuspsAndKeepsItsCode)
{
    tChart placidus, none;
    Prepare(placidus, 0, 48.52);
    Prepare(none, NoHouses, 48.52);
    tCalc().CalcChart(placidus);
    tCalc().CalcChart(none);
    EXPECT_EQ(none.HouseSystem, NoHouses);
    for (int n = 1; n <= 12; ++n)
        EXPECT_DOUBLE_EQ(none.CuspLongitude(n), placidus.CuspLongitude(n)) << n;
    EXPECT_EQ(none.BodyById(1)->HousePosition(), -1);
    EXPECT_EQ(none.BodyLongitude(49), 0.0);  // the Part of Fortune needs houses

}

TEST(Houses, ChartWithoutHousesHasNoneBeyondThePolarCircles)
{
    // North of the polar circle (Tromso) and south of it alike: the Equal
    // cusps fill the point list, but the chart stays without houses.
    for (const double lat : {69.39, -70.00}) {
        tChart polar;
        Prepare(polar, NoHouses, lat);
        tCalc().CalcChart(polar);
        EXPECT_EQ(polar.HouseSystem, NoHouses) << lat;
        EXPECT_FALSE(polar.HasHouses()) << lat;
        EXPECT_EQ(polar.BodyById(1)->HousePosition(), -1) << lat;
        EXPECT_EQ(polar.BodyLongitude(49), 0.0) << lat;
        ExpectEqualCusps(polar, "no houses beyond the polar circle");
    }
}

TEST(Houses, EqualHousesPutCuspTenAtTheAscendantPlus270)
{
    tChart chart;
    Prepare(chart, 3, 48.52);
    tCalc().CalcChart(chart);
    EXPECT_NEAR(Diff(chart.CuspLongitude(10), chart.CuspLongitude(1) + 270.0), 0.0, 1e-9);
}

// One chart, one obliquity: every system whose cusp 1 is the Ascendant and
// whose cusp 10 is the Midheaven gives the same two angles, at every
// latitude outside the polar circles and far from J2000 (where a fixed
// obliquity would cost the Ascendant a quarter of a degree in Iceland).
TEST(Houses, SystemsShareTheAnglesOfTheirChart)
{
    struct tAngleCase {
        const char* name;
        int year;
        double latPacked;
    };
    const tAngleCase cases[] = {
        {"Reykjavik 2076", 2076, 64.09}, {"Anchorage 1900", 1900, 61.13}, {"Paris 2000", 2000, 48.52},
        {"equator 2150", 2150, 0.00},    {"Cape Town 1850", 1850, -33.55}, {"south 2076", 2076, -66.00},
    };
    for (const tAngleCase& c : cases) {
        for (int hour = 0; hour < 24; hour += 5) {
            tChart koch;
            Prepare(koch, 4, c.latPacked, hour);
            koch.Year = static_cast<std::uint16_t>(c.year);
            tCalc().CalcChart(koch);
            for (const int system : {0, 1, 2, 3, 5, 7, 8}) {
                tChart chart;
                Prepare(chart, system, c.latPacked, hour);
                chart.Year = static_cast<std::uint16_t>(c.year);
                tCalc().CalcChart(chart);
                ASSERT_EQ(chart.HouseSystem, system) << c.name;
                if (system != 5) {  // Meridian's cusp 1 is the equatorial ascendant
                    EXPECT_NEAR(Diff(chart.CuspLongitude(1), koch.CuspLongitude(1)), 0.0, 1e-9)
                        << c.name << " hour " << hour << " system " << system;
                }
                if (system != 3) {  // Equal's cusp 10 is the Ascendant + 270
                    EXPECT_NEAR(Diff(chart.CuspLongitude(10), koch.CuspLongitude(10)), 0.0, 1e-9)
                        << c.name << " hour " << hour << " system " << system;
                }
            }
        }
    }
}

TEST(Houses, SouthernPlacidusMirrorsTheNorthernOne)
{
    // The antipode (latitude mirrored, sidereal time turned by 12 hours)
    // shares the horizon plane upside down: its cusp n is cusp n + 6 here.
    tChart north;
    Prepare(north, 0, 40.00);
    tCalc().CalcChart(north);
    tChart south;
    Prepare(south, 0, -40.00);
    tCalc().CalcChart(south);
    south.SiderealTime = north.SiderealTime + Pi;
    CalcHouses(south);
    for (int n = 1; n <= 12; ++n)
        EXPECT_NEAR(Diff(south.CuspLongitude(n), north.CuspLongitude(n <= 6 ? n + 6 : n - 6)), 0.0, 0.01) << n;
}

}  // namespace
