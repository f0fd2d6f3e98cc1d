/*
 * Checks the chart model through tChart: its defaults, finding points by id or position,
 * longitudes derived from other points, signs and houses, and the copying of birth data. A chart
 * is built on a list of point rows, which a test can replace through the ChartModel fixture before
 * it creates the chart. Tests then store longitudes of planets and cusps and read back what
 * derived points make of them. Settings, names and the row source are shared by the whole process,
 * so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/chart/Chart.h"
#include "engine/chart/ChartHooks.h"
#include "engine/chart/Parms.h"
#include "engine/chart/PointRows.h"

namespace {

// Builds a row with just the fields a test cares about. A derived point reads as (PLUS1 + PLUS2 -
// MINUS) / DIVIDER, the numbers being point ids and 0 meaning unused: Row(50, 5, 1, 2, 0, 2) is
// half of point 1 plus point 2.
tPointRow Row(int num, int type = 0, int plus1 = 0, int plus2 = 0, int minus = 0, int divider = 0,
              double lon = 0.0)
{
    tPointRow r;
    r.NUM = num;
    r.TYPE = type;
    r.PLUS1 = plus1;
    r.PLUS2 = plus2;
    r.MINUS = minus;
    r.DIVIDER = divider;
    r.LONGITUDE = lon;
    return r;
}

// Installs a point-row source for one test and restores the built-in rows
// and settings afterwards.
class ChartModel : public ::testing::Test {
protected:
    // Runs even when a test fails, so a changed setting or name cannot leak into the next one.
    void TearDown() override
    {
        SetPointRowSource(nullptr);
        ChartSettings() = tChartSettings();
        PointNames() = tPointNames();
    }

    static void UseRows(std::vector<tPointRow> rows)
    {
        // The lambda holds its own copy of the rows, so the source stays usable after this
        // function's argument is gone.
        SetPointRowSource([rows] { return rows; });
    }

    // Rows 1..24 computed, then the given extra rows.
    static void UseStandardPlus(std::vector<tPointRow> extra)
    {
        // These ids cover the planets and, from 13 to 24, the twelve house cusps, which the
        // derived rows in the tests refer to.
        std::vector<tPointRow> rows;
        for (int id = 1; id <= 24; ++id)
            rows.push_back(Row(id));
        rows.insert(rows.end(), extra.begin(), extra.end());
        UseRows(rows);
    }
};

TEST_F(ChartModel, NewChartHasTheDocumentedDefaults)
{
    tChart chart;
    EXPECT_EQ(chart.Year, 2000);
    EXPECT_EQ(chart.Month, 1);
    EXPECT_EQ(chart.Day, 1);
    EXPECT_EQ(chart.Hour, 0);
    EXPECT_EQ(chart.Minute, 0);
    EXPECT_EQ(chart.RecordId, -1);
    EXPECT_EQ(chart.OrbPercent, 100);
    EXPECT_EQ(chart.AspectSet, 255);
    EXPECT_EQ(chart.HouseSystem, 0);
    EXPECT_EQ(chart.Zodiac, 0.0);
    EXPECT_EQ(chart.Calendar, 0);
    EXPECT_EQ(chart.Zone, 0.0);
    EXPECT_EQ(chart.Latitude, 0.0);
    EXPECT_EQ(chart.Longitude, 0.0);
    EXPECT_FALSE(chart.Calculated);
    // The built-in rows: 1..29, the house rulers 37..48 and the Part of Fortune.
    EXPECT_EQ(chart.Count(), 29 + 12 + 1);
    EXPECT_EQ(chart.BodyById(29)->NUM, 29);
    // Ids 30 to 36 have no row, so the part with id 49 is the 42nd point; id and position part
    // ways after 29.
    EXPECT_EQ(chart.BodyById(49)->TYP, PointKind::ArabicPart);
    EXPECT_EQ(chart.BodyById(1)->Name(), "Sun");
    EXPECT_EQ(chart.BodyById(29)->ShortName(), "Ves");
}

TEST_F(ChartModel, AspectTypesFallBackToTheSettingsFor255)
{
    tChart chart;
    // Set after the chart was made, which shows that 255 reads the setting at the time of the call
    // and does not copy it on creation.
    ChartSettings().AspectTypes = 7;
    EXPECT_EQ(chart.AspectTypes(), 7);
    chart.AspectSet = 1;
    EXPECT_EQ(chart.AspectTypes(), 1);
}

TEST_F(ChartModel, BodyByIdFindsMissingAndScannedPoints)
{
    UseStandardPlus({Row(30, 0), Row(31, 0)});
    tChart chart;
    EXPECT_EQ(chart.BodyById(0), nullptr);
    EXPECT_EQ(chart.BodyById(-3), nullptr);
    EXPECT_EQ(chart.BodyById(27), nullptr);
    // -1 stands for "no such point", a value outside the range of real longitudes, so callers can
    // tell it from 0.
    EXPECT_DOUBLE_EQ(chart.BodyLongitude(27), -1.0);
    chart.SetBodyLongitude(27, 12.0);  // no such point: nothing happens
    // Ids 25..29 are absent, so id 30 sits at position 25 and is found by scanning.
    ASSERT_NE(chart.BodyById(30), nullptr);
    EXPECT_EQ(chart.BodyById(30)->NUM, 30);
    // Positions count from 1, as ids do, so both 0 and Count() + 1 lie just outside.
    EXPECT_EQ(chart.BodyByIndex(25)->NUM, 30);
    EXPECT_EQ(chart.BodyByIndex(0), nullptr);
    EXPECT_EQ(chart.BodyByIndex(chart.Count() + 1), nullptr);
    EXPECT_EQ(chart.HouseCusp(0), nullptr);
    EXPECT_EQ(chart.HouseCusp(13), nullptr);
    EXPECT_DOUBLE_EQ(chart.CuspLongitude(13), -1.0);
    // Cusp n is the point with id 12 + n, hence 22 for the tenth.
    EXPECT_EQ(chart.HouseCusp(10)->NUM, 22);
}

TEST_F(ChartModel, MidPointsSumsAndArabicPartsFollowTheirComponents)
{
    // Three ways to combine points: 50 is (1 + 2) / 2, 51 is 13 + 2 - 1, and 52 divides the sum by
    // 3.
    UseStandardPlus({Row(50, 5, 1, 2, 0, 2), Row(51, 1, 13, 2, 1), Row(52, 5, 1, 2, 0, 3)});
    tChart chart;
    struct Case {
        const char* name;
        double a, b, midpoint;
    };
    // The mid-point lies on the shorter arc. For 350 and 10 the plain average would be 180, the
    // opposite side of the circle; the expected answer is 0, in either order.
    const Case cases[] = {
        {"across 0 degrees", 350.0, 10.0, 0.0},
        {"across 0 degrees, other order", 10.0, 350.0, 0.0},
        {"plain", 100.0, 140.0, 120.0},
    };
    for (const Case& c : cases) {
        chart.SetBodyLongitude(1, c.a);
        chart.SetBodyLongitude(2, c.b);
        const double v = chart.BodyLongitude(50);
        // A result of exactly 360 is the same place as 0, and fmod lets both pass.
        EXPECT_NEAR(std::fmod(v, 360.0), c.midpoint, 1e-9) << c.name;
    }
    chart.SetBodyLongitude(1, 100.0);
    chart.SetBodyLongitude(2, 200.0);
    chart.SetBodyLongitude(13, 50.0);
    EXPECT_NEAR(chart.BodyLongitude(51), 150.0, 1e-9);  // Asc + Moon - Sun
    EXPECT_NEAR(chart.BodyLongitude(52), 100.0, 1e-9);  // (100 + 200) / 3

    // Without a birth time the mid-point of two planets keeps its value; the
    // part built on the Ascendant has no place and reads 0.
    chart.HouseSystem = NoHouses;
    EXPECT_NEAR(chart.BodyLongitude(50), 150.0, 1e-9);
    EXPECT_EQ(chart.BodyLongitude(51), 0.0);
}

// Which points keep a place in a chart without a birth time: those that
// need no time, directly or through any component; with houses, all.
TEST_F(ChartModel, WithoutBirthTimeOnlyPointsThatNeedNoTimeHaveAPlace)
{
    UseStandardPlus({Row(37, PointKind::HouseRuler, 5),
                     Row(50, 5, 1, 2, 0, 2),                  // Sun/Moon mid-point
                     Row(51, PointKind::ArabicPart, 13, 2, 1),  // Part of Fortune: Asc + Moon - Sun
                     Row(52, 5, 51, 1, 0, 2),                 // mid-point built on that part
                     Row(53, PointKind::ArabicPart, 4, 5, 1),   // part of planets only
                     Row(54, 5, 22, 1, 0, 2),                 // mid-point of the Midheaven and the Sun
                     Row(55, 5, 50, 3, 0, 2),                 // mid-point of a mid-point and Mercury
                     Row(60, PointKind::FixedStar, 0, 0, 0, 0, 100.0)});
    tChart chart;
    chart.HouseSystem = NoHouses;
    // With both switches on for every point, Shown() and InAspects() can differ from true only
    // because a point has no place.
    for (tPlanet* p : chart.Points) {
        p->Visible = true;
        p->Aspects = true;
    }
    chart.SetBodyLongitude(1, 100.0);
    chart.SetBodyLongitude(2, 200.0);
    chart.SetBodyLongitude(3, 30.0);
    chart.SetBodyLongitude(4, 40.0);
    chart.SetBodyLongitude(5, 70.0);
    // Cusps can still be stored in a chart without houses. The Ascendant below reads back its 50
    // although it has no place.
    chart.SetCuspLongitude(1, 50.0);
    chart.SetCuspLongitude(10, 300.0);
    // Stored values are returned as they are, while derived points that depend on a cusp read 0.
    // The part of planets is 40 + 70 - 100 = 10, and the nested mid-point is (150 + 30) / 2 = 90.
    // A longitude of -1 means the value is not checked.
    const struct {
        const char* name;
        int id;
        bool placed;
        double lonDeg;  // the value read without a birth time
    } cases[] = {
        {"Sun", 1, true, 100.0},
        {"Ascendant", 13, false, 50.0},
        {"house 2", 14, false, 0.0},
        {"house ruler", 37, false, -1.0},
        {"Sun/Moon mid-point", 50, true, 150.0},
        {"Part of Fortune", 51, false, 0.0},
        {"mid-point on the Part of Fortune", 52, false, 0.0},
        {"part of planets", 53, true, 10.0},
        {"mid-point on the Midheaven", 54, false, 0.0},
        {"mid-point on a mid-point", 55, true, 90.0},
        {"fixed star", 60, true, 100.0},
    };
    for (const auto& c : cases) {
        const tPlanet* p = chart.BodyById(c.id);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->HasPlace(), c.placed) << c.name;
        EXPECT_EQ(p->Shown(), c.placed) << c.name;
        EXPECT_EQ(p->InAspects(), c.placed) << c.name;
        if (c.lonDeg >= 0.0) {
            EXPECT_NEAR(p->GetLongitude(), c.lonDeg, 1e-9) << c.name;
        }
    }
    // Having a place is required for being shown but does not suffice.
    chart.BodyById(50)->Visible = false;
    EXPECT_FALSE(chart.BodyById(50)->Shown()) << "a hidden point stays hidden";

    chart.HouseSystem = 0;
    for (const auto& c : cases)
        EXPECT_TRUE(chart.BodyById(c.id)->HasPlace()) << c.name << " with houses";
    // The same part comes back with houses, 50 + 200 - 100, so the 0 read before was not stored
    // over anything.
    EXPECT_NEAR(chart.BodyLongitude(51), 150.0, 1e-9);
}

TEST_F(ChartModel, DerivedPointsInACycleReadAsFiniteValues)
{
    // 50 is a sum built on 51 and 51 a mid-point built on 50; the ruler row
    // of Aries (37, read for house 1) names itself as the ruler.
    UseStandardPlus({Row(37, PointKind::HouseRuler, 37), Row(50, 5, 51, 1), Row(51, 5, 50, 2, 0, 2)});
    tChart chart;
    chart.SetBodyLongitude(1, 10.0);
    chart.SetBodyLongitude(2, 20.0);
    // Each read has to come to an end although the rows lead back to themselves; endless recursion
    // would crash here. No particular value is promised, only a finite one within 0..360.
    for (const int id : {37, 50, 51}) {
        const double v = chart.BodyLongitude(id);
        EXPECT_TRUE(std::isfinite(v) && v >= 0.0 && v <= 360.0) << id << ": " << v;
    }
}

TEST_F(ChartModel, FixedStarAddsPrecessionOnReadOnly)
{
    UseStandardPlus({Row(60, PointKind::FixedStar, 0, 0, 0, 0, 100.0)});
    tChart chart;
    // One unit of T is worth 1.391 degrees, so T = -1 turns the stored 100 into 98.609.
    chart.T = -1.0;
    EXPECT_NEAR(chart.BodyLongitude(60), 98.609, 1e-9);
    EXPECT_NEAR(chart.BodyLongitude(60), 98.609, 1e-9);  // the catalogue value stays
    EXPECT_DOUBLE_EQ(chart.BodyById(60)->Longitude, 100.0);
}

TEST_F(ChartModel, HouseRulerReadsTheRulerOfTheCuspSign)
{
    tChart chart;  // built-in rows: 37..48 rulers, 5 Mars rules Aries
    chart.SetCuspLongitude(1, 15.0);   // Aries rising: ruler Mars
    chart.SetBodyLongitude(5, 222.0);
    // A second cusp with another ruler shows that each ruler point follows its own cusp and not
    // the first one.
    chart.SetCuspLongitude(2, 45.0);   // Taurus on the second cusp: Venus
    chart.SetBodyLongitude(4, 33.0);
    EXPECT_NEAR(chart.BodyLongitude(37), 222.0, 1e-9);
    EXPECT_NEAR(chart.BodyLongitude(38), 33.0, 1e-9);
}

TEST_F(ChartModel, SignNumberKeepsExactly360InAries)
{
    // Signs are 30 degrees wide and start at their lower edge, so 30.0 is already sign 2. Angles
    // outside one turn wrap first: -1 is 359 and falls in sign 12, 720.5 is 0.5 and falls in sign
    // 1.
    const struct {
        double lon;
        int sign;
    } cases[] = {{0.0, 1}, {29.999, 1}, {30.0, 2}, {359.99, 12}, {360.0, 1}, {-1.0, 12}, {720.5, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(SignNumber(c.lon), c.sign) << c.lon;
}

TEST_F(ChartModel, HousePositionUsesHalfOpenZones)
{
    tChart chart;
    // Gives cusps at 350, 20, 50 and so on up to 320, so that house 1 spans the 0 point, where a
    // plain comparison of start and end would go wrong.
    for (int n = 1; n <= 12; ++n)
        chart.SetCuspLongitude(n, std::fmod(350.0 + 30.0 * (n - 1), 360.0));
    tPlanet* sun = chart.BodyById(1);
    // A cusp belongs to the house it opens: 20.0 is in house 2 and 19.999 still in house 1, while
    // 349.999 is the last of house 12.
    const struct {
        double lon;
        int house;
    } cases[] = {
        {350.0, 1},  // exactly on cusp 1
        {355.0, 1},  {5.0, 1}, {20.0, 2},  // exactly on cusp 2
        {19.999, 1}, {349.999, 12}, {360.0, 1},
    };
    for (const auto& c : cases) {
        sun->SetLongitude(c.lon);
        EXPECT_EQ(sun->HousePosition(), c.house) << c.lon;
    }
    chart.HouseSystem = NoHouses;
    // Without houses there is no number to give, and -1 cannot be mistaken for one of 1..12.
    EXPECT_EQ(sun->HousePosition(), -1);
}

TEST_F(ChartModel, HouseStartHonoursCentredZonesAndTheHouseOrb)
{
    tChart chart;
    for (int n = 1; n <= 12; ++n)
        chart.SetCuspLongitude(n, 10.0 + 30.0 * (n - 1));
    chart.SetCuspLongitude(12, 340.0);
    ChartSettings().HouseCentered = true;
    // A centred house begins halfway between the previous cusp and its own: 340 and 10 meet at
    // 355, again across 0.
    EXPECT_NEAR(chart.HouseStart(1), 355.0, 1e-9);
    ChartSettings().HouseCentered = false;
    ChartSettings().HouseOrb = 5;
    // The orb moves the start back from the cusp, so cusps at 10 and 40 give 5 and 35.
    EXPECT_NEAR(chart.HouseStart(1), 5.0, 1e-9);
    EXPECT_NEAR(chart.HouseStart(2), 35.0, 1e-9);
}

TEST_F(ChartModel, AssignCopiesBirthDataOnly)
{
    tChart a, b;
    a.NAME = "Ann";
    a.BIRTHPLACE = "Lyon";
    a.Year = 1975;
    a.Minute = 42;
    a.Zone = -1.0;
    a.ZoneKnown = false;
    a.Latitude = 45.45;
    a.Longitude = -4.50;
    a.HouseSystem = 4;
    a.Zodiac = 1.0;
    a.Calendar = 1;
    a.RecordId = 12;
    // From here on the source differs from a new chart in things that must not be copied: display
    // choices and calculated results. The checks on b expect the defaults for them.
    a.OrbPercent = 50;
    a.ColorSet = 2;
    a.AspectSet = 3;
    a.T = 0.5;
    a.Calculated = true;
    a.SetBodyLongitude(1, 77.0);
    b.Assign(a);
    EXPECT_EQ(b.NAME, "Ann");
    EXPECT_EQ(b.BIRTHPLACE, "Lyon");
    EXPECT_EQ(b.Year, 1975);
    EXPECT_EQ(b.Minute, 42);
    EXPECT_EQ(b.Zone, -1.0);
    EXPECT_FALSE(b.ZoneKnown) << "a moment kept in universal time stays marked";
    EXPECT_EQ(b.Latitude, 45.45);
    EXPECT_EQ(b.Longitude, -4.50);
    EXPECT_EQ(b.HouseSystem, 4);
    EXPECT_EQ(b.Zodiac, 1.0);
    EXPECT_EQ(b.Calendar, 1);
    EXPECT_EQ(b.RecordId, 12);
    EXPECT_EQ(b.OrbPercent, 100);
    EXPECT_EQ(b.ColorSet, 0);
    EXPECT_EQ(b.AspectSet, 255);
    EXPECT_EQ(b.T, 0.0);
    EXPECT_FALSE(b.Calculated);
    // The Sun's 77 stays behind, in keeping with Calculated being false: the copy has to be
    // calculated anew.
    EXPECT_EQ(b.BodyLongitude(1), 0.0);
}

TEST_F(ChartModel, WhenWhereMovesDateAndPlaceButNotTheZone)
{
    tParms parms;
    parms.Year = 1990;
    parms.Month = 7;
    parms.Day = 14;
    parms.Hour = 6;
    parms.Minute = 5;
    parms.Place = "Oslo";
    parms.Country = 47;
    parms.State = 3;
    parms.Latitude = 59.55;
    parms.Longitude = -10.45;
    tChart chart;
    // Both zone fields are set away from what the call might leave, since tParms is given no zone
    // here: Zone must survive while ZoneKnown must change.
    chart.Zone = -1.0;
    chart.ZoneKnown = false;
    chart.SetWhenWhere(parms);
    EXPECT_EQ(chart.Year, 1990);
    EXPECT_EQ(chart.Day, 14);
    EXPECT_EQ(chart.Minute, 5);
    EXPECT_EQ(chart.BIRTHPLACE, "Oslo");
    EXPECT_EQ(chart.Country, 47);
    EXPECT_EQ(chart.Latitude, 59.55);
    EXPECT_EQ(chart.Zone, -1.0);
    EXPECT_TRUE(chart.ZoneKnown) << "a date given is civil time, no longer universal time";
    tParms back;
    // Reading into an empty tParms checks the way back, including State, which is not looked at on
    // the chart itself.
    chart.GetWhenWhere(back);
    EXPECT_EQ(back.Year, 1990);
    EXPECT_EQ(back.Hour, 6);
    EXPECT_EQ(back.Place, "Oslo");
    EXPECT_EQ(back.State, 3);
    EXPECT_EQ(back.Longitude, -10.45);
}

TEST_F(ChartModel, ColourAndNamesComeFromTheSetAndTheProvider)
{
    tChart chart;
    tPlanet* moon = chart.BodyById(2);
    moon->COLORNATAL = 1;
    moon->COLORUPPER = 2;
    moon->COLORLOWER = 3;
    // Sets 0, 1 and 2 select the natal, upper and lower colour, stored above as 1, 2 and 3, hence
    // set + 1.
    for (int set = 0; set <= 2; ++set) {
        chart.ColorSet = set;
        EXPECT_EQ(moon->Color(), set + 1);
    }
    // Only the long name is replaced, so the short name must still come from the built-in list.
    PointNames().Name = [](int id) { return "P" + std::to_string(id); };
    EXPECT_EQ(moon->Name(), "P2");
    EXPECT_EQ(moon->ShortName(), "Moon");
}

}  // namespace
