// The program-wide aspect settings follow the settings object: every change
// of an orb or of an aspect kind's visibility, a reset, a load and a reread
// of the points table refresh them.

#include "engine/settings/Options.h"
#include "engine/settings/OptionsDatabase.h"
#include "engine/settings/PCOptions.h"
#include "engine/techniques/AspectSettings.h"

#include <gtest/gtest.h>

namespace {

/// Points 1..13 (factor 10) and the style rows 0..-31; aspect kind k has
/// natal orb k + shift, only the conjunction is visible.
class tRefreshPoints : public tOptionsDatabase {
public:
    bool OpenDatabases(const QString&, QString&) override { return true; }
    void ReadBodyItems(tOptionItemList& items) override
    {
        items.clear();
        if (!readable)
            return;
        for (int num = 1; num <= 13; ++num) {
            tOptionItem item;
            item.NUM = num;
            item.ORB = item.COMPAREORB = item.TRANSITORB = 10;
            items.push_back(item);
        }
    }
    void ReadStyleItems(tOptionItemList& items) override
    {
        items.clear();
        if (!readable)
            return;
        for (int p = 0; p <= 31; ++p) {
            tOptionItem item;
            item.NUM = -p;
            // Kind k sits in row -(10 + k), so the trine, kind 4, is row -14. Rows 0 to -10 give a
            // kind of 0 or less and get zero orbs.
            const int kind = p - 10;
            item.VISIBLE = kind == 1;
            item.ORB = kind >= 1 ? kind + shift : 0;
            item.COMPAREORB = item.TRANSITORB = kind >= 1 ? 1 : 0;
            items.push_back(item);
        }
    }
    bool WritePointValue(int, tPointColumn, int) override { return true; }

    // Stands in for an edit of the stored table: a new value shows only once the style rows are
    // read again.
    int shift = 0;
    bool readable = true;
};

class AspectSettingsRefresh : public ::testing::Test {
protected:
    // The settings under test are shared by the whole process, so they are put back before and
    // after each test; otherwise one test's orbs would leak into the next.
    void SetUp() override { AspectSettings() = tAspectSettings::Defaults(); }
    void TearDown() override { AspectSettings() = tAspectSettings::Defaults(); }
};

TEST_F(AspectSettingsRefresh, EverySetterRefreshesTheProgramWideSettings)
{
    tRefreshPoints points;
    TOptions options(nullptr, &points);
    // Building a TOptions does not refresh by itself: the default trine orb is 8, while the
    // fixture table says 4.
    ASSERT_EQ(AspectSettings().GetOrb(0, 4), 8) << "untouched until the settings change";

    options.SetOrb(0, 4, 7);
    EXPECT_EQ(AspectSettings().GetOrb(0, 4), 7);
    EXPECT_EQ(AspectSettings().GetOrb(0, 2), 2) << "the other records come along";
    EXPECT_FALSE(AspectSettings().AspectVisible(5)) << "the table shows no opposition";

    options.SetAspectVisible(3, true);
    EXPECT_TRUE(AspectSettings().AspectVisible(3));
    // Kind 0 addresses the point's own factor. The trine orb of 7 set above must still be in the
    // records: 7 x 5 = 35, div 10 gives 3.
    options.SetOrb(3, 0, 5);
    EXPECT_EQ(AspectSettings().GetOrb(3, 4), 3) << "trine 7 x Mercury 5 div 10";
    options.SetCompareOrb(0, 1, 6);
    EXPECT_EQ(AspectSettings().GetCompareOrb(0, 1), 6);
    // The table's transit orb for a conjunction is 1, so a factor of 20 gives 1 x 20 div 10 = 2.
    options.SetTransitOrb(13, 0, 20);
    EXPECT_EQ(AspectSettings().GetTransitOrb(13, 1), 2);

    // The reset has to undo the Ascendant's factor as well: left at 20, the transit orb of 3 would
    // read 6.
    options.ResetDefaults();
    EXPECT_EQ(AspectSettings().GetOrb(0, 4), 8);
    EXPECT_TRUE(AspectSettings().AspectVisible(5));
    EXPECT_EQ(AspectSettings().GetTransitOrb(13, 1), 3);
}

TEST_F(AspectSettingsRefresh, LoadingAndRereadingTheTableRefresh)
{
    tRefreshPoints points;
    points.shift = 1;
    // The shift is set before construction because TPCOptions loads the table while it is built:
    // trine 4 + 1 = 5.
    TPCOptions options(nullptr, &points);
    EXPECT_EQ(AspectSettings().GetOrb(0, 4), 5) << "taken when the settings were loaded";
    EXPECT_FALSE(AspectSettings().AspectVisible(5));

    // A dialog edited the points table and drops the records.
    points.shift = 3;
    options.ClearStyleItems();
    EXPECT_EQ(AspectSettings().GetOrb(0, 4), 7);
}

TEST_F(AspectSettingsRefresh, WithoutAPointsTableTheLastSettingsStay)
{
    tRefreshPoints points;
    points.readable = false;
    TOptions options(nullptr, &points);
    // With both item lists empty there is nothing to take a snapshot from, so the defaults from
    // SetUp must survive the clearing and the setter.
    options.ClearItems();
    options.SetOrb(0, 4, 1);  // no record to change
    EXPECT_EQ(AspectSettings().GetOrb(0, 4), 8);
    EXPECT_TRUE(AspectSettings().AspectVisible(1)) << "never a table of zero orbs";
}

}  // namespace
