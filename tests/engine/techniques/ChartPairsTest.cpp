/*
 * Checks how two charts are combined: the midpoint of two longitudes, the composite chart built
 * from such midpoints, and the exchange of birth data. The fixture calculates two different charts
 * first, because the composite and the swap both work on points that already exist. Values that a
 * call could overwrite are saved before it and compared afterwards.
 */
#include "engine/chart/Chart.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/ChartPairs.h"
#include "tests/engine/techniques/TechniqueFixtures.h"

#include <gtest/gtest.h>

namespace {

using techfix::SetBirth;

TEST(Midpoints, ShorterArcAndNoThirteenthSign)
{
    struct Case { double a, b, mid; };
    // The midpoint lies on the shorter arc: from 200 on through 0 to 10 is 170 degrees, so the
    // result is 200 + 85 = 285, not 105. Points exactly 180 apart have two candidates, and the
    // table pins one of them, such as 90 for 180 and 0.
    const Case cases[] = {
        {350.0, 10.0, 0.0},  {10.0, 350.0, 0.0},   {10.0, 200.0, 285.0}, {200.0, 10.0, 285.0},
        {0.0, 0.0, 0.0},     {10.0, 50.0, 30.0},   {180.0, 0.0, 90.0},   {359.5, 0.5, 0.0},
        {359.0, 359.0, 359.0}, {340.0, 30.0, 5.0}, {90.0, 270.0, 180.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
        const double m = MidpointLongitude(c.a, c.b);
        EXPECT_DOUBLE_EQ(m, c.mid);
        EXPECT_GE(m, 0.0);
        EXPECT_LT(m, 360.0);
    }
    EXPECT_EQ(SignNumber(MidpointLongitude(350.0, 10.0)), 1);
}

class ChartPair : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetBirth(a, 1975, 3, 21, 14, 30, -1.0);
        a.NAME = "Ann";
        a.ChartType = 0;
        SetBirth(b, 1982, 11, 2, 6, 10, 5.0, 40.43, 74.0);
        b.NAME = "Bob";
        b.ChartType = 3;
        TheCalc().CalcChart(a);
        TheCalc().CalcChart(b);
    }
    tChart a;
    tChart b;
};

TEST_F(ChartPair, CompositePointsAreTheMidpointsOfBothCharts)
{
    tChart c;
    c.Assign(b);
    TheCalc().CalcChart(c);
    // Saved before MakeComposite, because a point missing from one source chart must leave c's own
    // value in place.
    const double ownMoon = c.BodyLongitude(PointId::Moon);
    a.BodyById(PointId::Moon)->NUM = 99;  // the Moon is absent from the first chart
    MakeComposite(a, b, c);
    EXPECT_EQ(c.ChartType, 4);
    for (int id : {PointId::Sun, 4, PointId::Pluto, PointId::Ascendant, PointId::Midheaven}) {
        SCOPED_TRACE(id);
        EXPECT_DOUBLE_EQ(c.BodyLongitude(id), MidpointLongitude(a.BodyLongitude(id), b.BodyLongitude(id)));
    }
    EXPECT_DOUBLE_EQ(c.CuspLongitude(4), MidpointLongitude(a.CuspLongitude(4), b.CuspLongitude(4)));
    EXPECT_DOUBLE_EQ(c.BodyLongitude(PointId::Moon), ownMoon);
}

// The comparison windows show one chart's points under the other's name:
// only the birth data may move.
TEST_F(ChartPair, SwappingBirthDataKeepsEachChartsPoints)
{
    const double sunA = a.BodyLongitude(PointId::Sun), sunB = b.BodyLongitude(PointId::Sun);
    // T belongs with the calculated points, so it must stay behind when the birth date moves.
    const double tA = a.T, tB = b.T;
    SwapBirthData(a, b);
    EXPECT_EQ(a.NAME, "Bob");
    EXPECT_EQ(b.NAME, "Ann");
    EXPECT_EQ(a.Year, 1982);
    EXPECT_EQ(b.Year, 1975);
    EXPECT_EQ(a.ChartType, 3);
    EXPECT_EQ(b.ChartType, 0);
    EXPECT_EQ(a.Zone, 5.0);
    EXPECT_DOUBLE_EQ(a.BodyLongitude(PointId::Sun), sunA);
    EXPECT_DOUBLE_EQ(b.BodyLongitude(PointId::Sun), sunB);
    EXPECT_EQ(a.T, tA);
    EXPECT_EQ(b.T, tB);
}

}  // namespace
