/*
 * Checks that a settings snapshot gives the same orbs as the options object it was taken from, and
 * what the built-in defaults hold. A table in memory feeds the options object, the snapshot is
 * taken from that, and both are asked for the same point and kind pairs. Fixed numbers then pin
 * the rule itself, since a comparison alone would pass if both sides were wrong alike.
 */
#include "engine/settings/Options.h"
#include "engine/settings/OptionsDatabase.h"
#include "engine/techniques/AspectSettings.h"

#include <gtest/gtest.h>

namespace {

/// A points table in memory: body rows 1..13 and the style rows 0..-31.
class tFixturePoints : public tOptionsDatabase {
public:
    bool OpenDatabases(const QString&, QString&) override { return true; }
    void ReadBodyItems(tOptionItemList& items) override
    {
        items.clear();
        for (int num = 1; num <= 13; ++num) {
            tOptionItem item;
            item.NUM = num;
            item.ORB = num == 3 ? 5 : 10;
            item.COMPAREORB = 10;
            item.TRANSITORB = num == 13 ? 20 : 10;
            items.push_back(item);
        }
    }
    void ReadStyleItems(tOptionItemList& items) override
    {
        items.clear();
        for (int p = 0; p <= 31; ++p) {
            tOptionItem item;
            item.NUM = -p;
            const int kind = p - 10;
            item.VISIBLE = kind == 1 || kind == 4;
            // The three orb columns are k, 2k and 3k, so a getter reading the wrong column shows
            // up: for the Sun's trine they give 4, 8 and 12.
            item.ORB = kind >= 1 ? kind : 0;
            item.COMPAREORB = kind >= 1 ? 2 * kind : 0;
            item.TRANSITORB = kind >= 1 ? 3 * kind : 0;
            items.push_back(item);
        }
    }
    bool WritePointValue(int, tPointColumn, int) override { return false; }
};

TEST(AspectSettings, OrbRuleAndSnapshotOfTheSettingsObject)
{
    tFixturePoints points;
    TOptions options(nullptr, &points);
    const tAspectSettings s = tAspectSettings::FromOptions(options);
    for (int point = 1; point <= 13; ++point) {
        for (int kind = 1; kind <= 21; ++kind) {
            EXPECT_EQ(s.GetOrb(point, kind), options.GetOrb(point, kind)) << point << "/" << kind;
            EXPECT_EQ(s.GetCompareOrb(point, kind), options.GetCompareOrb(point, kind));
            EXPECT_EQ(s.GetTransitOrb(point, kind), options.GetTransitOrb(point, kind));
        }
    }
    EXPECT_EQ(s.GetOrb(3, 4), 2) << "trine 4 x Mercury 5 div 10";
    // Opposite direction to Mercury's: a factor above 10 widens the orb, 3 x 2 = 6, times 20 div
    // 10 = 12.
    EXPECT_EQ(s.GetTransitOrb(13, 2), 12);
    EXPECT_TRUE(s.AspectVisible(1));
    EXPECT_TRUE(s.AspectVisible(4));
    EXPECT_FALSE(s.AspectVisible(5));
    // Row -31 holds kind 21, so 22 lies past the table and must read as hidden.
    EXPECT_FALSE(s.AspectVisible(22));
    EXPECT_EQ(s.GetOrb(30, 1), 0) << "no point beyond the Ascendant is kept";
}

TEST(AspectSettings, DefaultsOfAFreshInstallation)
{
    const tAspectSettings s = tAspectSettings::Defaults();
    EXPECT_EQ(s.GetOrb(3, 4), 8);
    // Point 0 asks for the kind's orb without any point factor; kind 0, on the next line, asks for
    // the point's factor alone.
    EXPECT_EQ(s.GetOrb(0, 1), 10);
    EXPECT_EQ(s.GetOrb(1, 0), 10);
    EXPECT_EQ(s.GetCompareOrb(1, 5), 4);
    EXPECT_EQ(s.GetTransitOrb(1, 1), 3);
    EXPECT_EQ(s.GetTransitOrb(2, 12), 1);
    EXPECT_TRUE(s.AspectVisible(1));
    EXPECT_TRUE(s.AspectVisible(5));
    EXPECT_FALSE(s.AspectVisible(3));
}

}  // namespace
