/*
 * Checks the settings model on its own, with no registry behind it: its defaults, its cached point
 * and style records, the orb arithmetic and the hand-over to the chart settings. Records come from
 * the in-memory points table on first use and stay cached until they are cleared. Points are found
 * by their positive number and style records by fixed negative offsets, and a request that finds
 * no row answers with a shared default record.
 */
#include "engine/settings/Options.h"

#include "engine/chart/ChartHooks.h"
#include "tests/engine/settings/FakePointsTable.h"

#include <gtest/gtest.h>

namespace {

class OptionsTest : public ::testing::Test {
protected:
    FakePointsTable table = FakePointsTable::Standard();
    // The model keeps using the table it is given, so the table is declared before it and
    // destroyed after it.
    TOptions options{nullptr, &table};
};

TEST(OptionsDefaults, BareModelHoldsTheConstructorDefaults)
{
    TOptions options;
    EXPECT_EQ(options.DateFormat(), -1);
    EXPECT_EQ(options.ZoneOffset, -256);
    EXPECT_TRUE(options.ShowSymbol);
    EXPECT_EQ(options.StartGraphic, 1);
    EXPECT_EQ(options.AspectTypes, 3);
    EXPECT_EQ(options.Zoom, 0);
    EXPECT_EQ(options.GetAnalysisTable(), "analysis");
    EXPECT_EQ(options.DatabaseHost, "localhost");
    EXPECT_TRUE(options.Birthplace.isEmpty());
    // Without a points table every request answers with the default record.
    EXPECT_EQ(options.BodyItem(1), TOptions::DefaultItem());
    EXPECT_EQ(options.SignItem(1), TOptions::DefaultItem());
}

TEST(OptionsDefaults, DefaultRecord)
{
    const tOptionItem& item = TOptions::DefaultItem();
    EXPECT_TRUE(item.VISIBLE);
    EXPECT_FALSE(item.ASPECTS);
    EXPECT_EQ(item.LINEWIDTH, 1);
    EXPECT_EQ(item.FONTSIZE, 12);
    EXPECT_EQ(item.NAME, "default");
    EXPECT_EQ(item.SHORTNAME, "def");
    EXPECT_EQ(item.FONTCHAR, "def");
    EXPECT_EQ(item.FONTNAME, "quintara");
    EXPECT_EQ(item.ORB + item.COMPAREORB + item.TRANSITORB, 0);
}

TEST(OptionsDefaults, AnalysisSectionsOfTheModules)
{
    TOptions options;
    const int expected[] = {0, 1, 1, 2, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0};
    for (int module = 0; module < 14; ++module)
        EXPECT_EQ(options.AnalysisSection(module), expected[module]) << "module " << module;
}

TEST_F(OptionsTest, StyleAccessorsReadTheirRows)
{
    struct Case {
        const char* name;
        const tOptionItem& item;
        int num;
    };
    // Each accessor adds a fixed offset and negates the result: aspect n is row -(10 + n), so
    // aspect 21 is -31 and aspect 0 falls on -10, the last bar. Bars start after -6, life domains
    // after -31.
    const Case cases[] = {
        {"base", options.BaseItem(), -1},
        {"text", options.TextItem(), -2},
        {"background", options.BackgroundItem(), -3},
        {"previsions sum", options.PrevisionItem(3), -6},
        {"first bar", options.BarItem(1), -7},
        {"conjunction", options.AspectItem(1), -11},
        {"aspect 21", options.AspectItem(21), -31},
        {"aspect 0 is the last bar", options.AspectItem(0), -10},
        {"first life domain", options.ValueItem(1), -32},
        {"money", options.ValueItem(8), -39},
        {"label font", options.TextFontItem(), -40},
        {"four-ring wheel", options.Wheel4Item(), -41},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.item.NUM, c.num) << c.name;
    EXPECT_EQ(table.styleReads, 1);  // read once, on first use
}

TEST_F(OptionsTest, MissingRecordsAnswerWithTheDefault)
{
    // Aspect -11 works out as row 1, which is a point and not a style record, and aspect 40 as row
    // -50, past the last style row -41.
    EXPECT_EQ(options.AspectItem(-11), TOptions::DefaultItem());
    EXPECT_EQ(options.AspectItem(40), TOptions::DefaultItem());
    EXPECT_EQ(options.SkyItem(1), TOptions::DefaultItem());  // no row -42
    const tOptionItem& missing = options.BodyItem(99);
    // The fake rows have line width 2 and font size 10, so 1 and 12 can only come from the default
    // record.
    EXPECT_EQ(missing.LINEWIDTH, 1);
    EXPECT_EQ(missing.FONTSIZE, 12);
    // Point 22 is fourteenth in the list, so it has to be found by its number and not by its
    // position.
    EXPECT_EQ(options.BodyItem(22).NAME, "row 22");
}

TEST_F(OptionsTest, SignItemTakesTheSignTexts)
{
    // No text object is attached, yet the sign names are there; the fake's own row 0 is called
    // "row 0".
    EXPECT_EQ(options.SignItem(1).NAME, "Aries");
    EXPECT_EQ(options.SignItem(1).SHORTNAME, "Ari");
    EXPECT_EQ(options.SignItem(1).NUM, 0);
}

TEST_F(OptionsTest, OrbsCombineAspectDegreesAndPointTenths)
{
    table.Row(-14).ORB = 8;  // trine
    table.Row(-14).COMPAREORB = 4;
    table.Row(-14).TRANSITORB = 2;
    table.Row(3).ORB = 10;   // Mercury
    table.Row(3).COMPAREORB = 15;
    table.Row(3).TRANSITORB = 5;
    // The aspect's orb is multiplied by the point's and divided by 10, so a point value of 10
    // leaves the aspect unchanged: 8 x 10 div 10 = 8.
    EXPECT_EQ(options.GetOrb(3, 4), 8);
    // Aspect 0 returns the point's tenths alone, and in the next line point 0 returns the aspect's
    // degrees alone.
    EXPECT_EQ(options.GetOrb(3, 0), 10);
    EXPECT_EQ(options.GetOrb(0, 4), 8);
    // 4 x 15 div 10 = 6; a point value above 10 widens the orb.
    EXPECT_EQ(options.GetCompareOrb(3, 4), 6);
    EXPECT_EQ(options.GetTransitOrb(3, 4), 1);  // 2 x 5 div 10

    options.SetOrb(3, 0, 5);
    EXPECT_EQ(options.GetOrb(3, 4), 4);  // 8 x 5 div 10
    options.SetOrb(0, 4, -7);
    // The point's factor is still 5 from the step before: -7 x 5 = -35, and -35 div 10 gives -3,
    // where rounding down would give -4.
    EXPECT_EQ(options.GetOrb(3, 4), -3);  // integer division truncates toward zero
}

TEST_F(OptionsTest, SettersOfMissingRecordsLeaveTheDefaultRecordAlone)
{
    // The default record is shared by all missing rows, so a value written to it would show up in
    // every one of them. Point 99 has no row, aspect 40 would be row -50, and aspect -20 would be
    // row 10, a point.
    options.SetOrb(99, 0, 30);
    options.SetTransitOrb(0, 40, 30);
    options.SetAspectVisible(-20, false);
    EXPECT_EQ(options.BodyItem(98), tOptionItem());
    EXPECT_EQ(options.GetOrb(99, 0), 0);
    EXPECT_TRUE(options.AspectVisible(40));
}

TEST_F(OptionsTest, ResetDefaultsWritesTheDefaultOrbs)
{
    options.ResetDefaults();
    EXPECT_TRUE(options.AspectVisible(1));
    EXPECT_TRUE(options.AspectVisible(5));
    const int natal[] = {10, 4, 6, 8, 9};
    // Each comparison orb is half the natal one, rounded down: 9 gives 4.
    const int compare[] = {5, 2, 3, 4, 4};
    const int transit[] = {3, 1, 1, 2, 2};
    for (int aspect = 1; aspect <= 5; ++aspect) {
        // Point 0 leaves out the point's factor, so the aspect's own default is compared.
        EXPECT_EQ(options.GetOrb(0, aspect), natal[aspect - 1]) << aspect;
        EXPECT_EQ(options.GetCompareOrb(0, aspect), compare[aspect - 1]) << aspect;
        EXPECT_EQ(options.GetTransitOrb(0, aspect), transit[aspect - 1]) << aspect;
    }
    EXPECT_EQ(options.GetOrb(0, 21), 2);
    EXPECT_EQ(options.GetCompareOrb(0, 6), 1);
    EXPECT_EQ(options.GetTransitOrb(0, 12), 1);
    EXPECT_EQ(options.GetOrb(22, 0), 10);
    EXPECT_EQ(options.GetCompareOrb(13, 0), 10);
    EXPECT_EQ(options.GetTransitOrb(22, 0), 0);  // the Midheaven keeps its transit factor
    // The point's factor is now 10, so the natal orb 6 of aspect 3 comes through whole: 6 x 10 div
    // 10.
    EXPECT_EQ(options.GetOrb(3, 3), 6);
}

TEST_F(OptionsTest, ClearingTheListsReadsThemAgain)
{
    EXPECT_EQ(options.BodyItem(1).NAME, "row 1");
    table.Row(1).NAME = "Soleil";
    EXPECT_EQ(options.BodyItem(1).NAME, "row 1");  // kept until cleared
    options.ClearItems();
    EXPECT_EQ(options.BodyItem(1).NAME, "Soleil");
    EXPECT_EQ(table.bodyReads, 2);
}

TEST_F(OptionsTest, BodyNamesListsEveryPointOnce)
{
    // The first result is dropped on purpose: a second call must not append the names again, so
    // the size stays at 13 + 1 = 14.
    options.BodyNames();
    const QStringList& names = options.BodyNames();
    ASSERT_EQ(names.size(), 14);
    EXPECT_EQ(names.front(), "row 1");
    EXPECT_EQ(names.back(), "row 22");
}

TEST_F(OptionsTest, ChartSettingsFollowTheOptions)
{
    options.AspectTypes = 7;
    options.HouseCentered = true;
    options.HouseOrb = 5;
    options.FDateFormat = 0;
    // The fields are plain values; this call is what carries them to the chart settings, with the
    // date format number turned into a pattern.
    options.ApplyChartSettings();
    EXPECT_EQ(ChartSettings().AspectTypes, 7);
    EXPECT_TRUE(ChartSettings().HouseCentered);
    EXPECT_EQ(ChartSettings().HouseOrb, 5);
    EXPECT_EQ(ChartSettings().ShortDateFormat, "mm/dd/yyyy");
    options.FDateFormat = 2;
    options.ApplyChartSettings();
    EXPECT_EQ(ChartSettings().ShortDateFormat, "dd/mm/yyyy");
    // The chart settings are shared by the whole process, so they are put back for the tests that
    // follow.
    ChartSettings() = tChartSettings();
}

}  // namespace
