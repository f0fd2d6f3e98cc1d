// The glyph spreader: the pushes of its five passes, its wrap at 0 degrees
// and the positions it gives the glyphs.

#include "ElementFixture.h"

#include "graphics/elements/GPlanet.h"
#include "graphics/elements/SpreadList.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace elements {
namespace {

struct tSpreadCase {
    const char* Name;
    std::vector<int32_t> Angles;  // in list order, hundredths of a degree
    std::vector<bool> Visible;    // empty: all visible
    std::vector<int32_t> Expected;
};

class SpreadList : public tElementTest {};

// Entries of a spreader, which it does not own: glyphs of visible points
// of their own on a page, and fixed entries without an element.
struct tEntries {
    tDrawing Page{QString{}};
    std::vector<std::unique_ptr<tPlanet>> Points;
    std::vector<std::unique_ptr<tSpreadRec>> Recs;
    tSpreadList Spread;

    void Add(int32_t angle, bool fixed, int32_t width = -1)
    {
        Recs.push_back(std::make_unique<tSpreadRec>());
        Recs.back()->Angle = angle;
        Recs.back()->Fixed = fixed;
        Recs.back()->Width = width;
        if (!fixed) {
            Points.push_back(std::make_unique<tPlanet>());
            Points.back()->Visible = true;
            Recs.back()->Element = new tGPlanet(&Page, Points.back().get(), {}, {}, {}, 0.0);
            Page.AddChild(Recs.back()->Element);
        }
        Spread.Add(Recs.back().get());
    }
};

TEST_F(SpreadList, PushesCloseVisibleGlyphsApart)
{
    const std::vector<tSpreadCase> cases = {
        {"two at 100 degrees", {10000, 10000}, {}, {10200, 9750}},
        {"three a degree apart", {10000, 10100, 10200}, {}, {9700, 10000, 10500}},
        {"across 0 degrees", {100, 35950}, {}, {350, 35950}},
        {"a single entry returns to its angle", {35950}, {}, {35950}},
        {"exactly 3 degrees apart stay", {10000, 10300}, {}, {10000, 10300}},
        {"4 degrees apart stay", {10000, 10400}, {}, {10000, 10400}},
        {"pushed to exactly 360 stays 360", {35800, 35800}, {}, {36000, 35550}},
        {"pushed below 0 wraps", {0, 0}, {}, {350, 35950}},
        {"an invisible entry separates its neighbours", {10000, 10050, 10100, 20000}, {true, false, true, true},
         {10000, 10050, 10100, 20000}},
        {"the same neighbours without it are pushed", {10000, 10100, 20000}, {}, {10000, 10300, 20000}},
    };
    for (const tSpreadCase& c : cases) {
        tDrawing page(QString{});
        std::vector<std::unique_ptr<tPlanet>> points;
        tSpreadList spread;
        std::vector<std::unique_ptr<tSpreadRec>> recs;
        for (std::size_t i = 0; i < c.Angles.size(); ++i) {
            points.push_back(std::make_unique<tPlanet>());
            points.back()->Visible = c.Visible.empty() || c.Visible[i];
            auto* glyph = new tGPlanet(&page, points.back().get(), {}, {}, {}, 0.0);
            page.AddChild(glyph);
            recs.push_back(std::make_unique<tSpreadRec>());
            recs.back()->Angle = c.Angles[i];
            recs.back()->Element = glyph;
            spread.Add(recs.back().get());
        }
        spread.Spread(1000.0);
        std::vector<int32_t> got;
        for (const tSpreadRec* rec : spread)
            got.push_back(rec->Angle);
        EXPECT_EQ(got, c.Expected) << c.Name;
    }
}

TEST_F(SpreadList, SortsAndPlacesEachGlyphOnTheCircle)
{
    tDrawing page(QString{});
    tPlanet a, b;
    a.Visible = b.Visible = true;
    // Rotated by 90 degrees: longitude 90 lies at 9 o'clock.
    const double rotation = M_PI / 2;
    auto* first = new tGPlanet(&page, &a, {}, {}, {}, rotation);
    auto* second = new tGPlanet(&page, &b, {}, {}, {}, rotation);
    page.AddChild(first);
    page.AddChild(second);
    tSpreadRec ra{18000, first};
    tSpreadRec rb{9000, second};
    tSpreadList spread;
    spread.Add(&ra);
    spread.Add(&rb);
    spread.Sort();
    EXPECT_EQ(spread.Items(0), &rb);
    spread.Spread(4080.0);
    EXPECT_EQ(QPoint(second->X, second->Y), QPoint(-4080, 0));  // 90 degrees at 9 o'clock
    EXPECT_EQ(QPoint(first->X, first->Y), QPoint(0, 4080));     // 180 degrees at 6 o'clock
}

// A crowd the five passes cannot open, and glyphs next to a fixed label:
// afterwards no two entries stand closer than the gap, and the fixed ones
// have not moved.
TEST_F(SpreadList, SpreadApartLeavesNoTwoEntriesCloserThanTheGap)
{
    const struct {
        const char* name;
        std::vector<int32_t> angles;
        std::vector<bool> fixed;
        int32_t gap;
    } cases[] = {
        {"eight on one degree", {10000, 10000, 10010, 10020, 10020, 10030, 10040, 10050}, {}, 300},
        {"a wide gap", {5000, 5100, 5200, 5300}, {}, 450},
        {"around 0 degrees", {35900, 0, 50, 35990, 100}, {}, 300},
        {"beside a fixed label", {9000, 9050, 9100, 9150}, {false, true, false, false}, 300},
        {"between two fixed labels", {20000, 20100, 20900, 21000}, {true, false, false, true}, 300},
    };
    for (const auto& c : cases) {
        tEntries entries;
        for (std::size_t i = 0; i < c.angles.size(); ++i)
            entries.Add(c.angles[i], !c.fixed.empty() && c.fixed[i]);
        const auto& recs = entries.Recs;
        entries.Spread.Sort();
        entries.Spread.SpreadApart(4080.0, c.gap);
        std::vector<int32_t> angles;
        for (std::size_t i = 0; i < recs.size(); ++i) {
            angles.push_back(recs[i]->Angle);
            if (recs[i]->Fixed)
                EXPECT_EQ(recs[i]->Angle, c.angles[i]) << c.name << ": a fixed entry moved";
            else
                EXPECT_NEAR(ClockAngle(QPoint(recs[i]->Element->X, recs[i]->Element->Y)), recs[i]->Angle / 100.0, 0.1)
                    << c.name << ": the glyph stands at its angle";
        }
        std::sort(angles.begin(), angles.end());
        for (std::size_t i = 0; i < angles.size(); ++i) {
            const int32_t next = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 36000;
            EXPECT_GE(next - angles[i], c.gap) << c.name << " at " << angles[i];
        }
    }
}

// Glyphs beside fixed lines, each line as wide as the angles it covers: a
// glyph keeps half the gap and half the line's width from it, on the side
// where it stood, past a label beside the line, and crosses a line only
// when the room on its side cannot hold it.
TEST_F(SpreadList, GlyphsKeepOffFixedLinesOnTheSideTheyStoodOn)
{
    constexpr int32_t kGap = 300;
    struct tEntry {
        int32_t Angle;
        int32_t Width;           // a fixed line's; -2 for a glyph, -1 for a fixed label
        int32_t Lo = 0, Hi = 0;  // where a glyph must end
    };
    const struct {
        const char* name;
        std::vector<tEntry> entries;
    } cases[] = {
        {"0.85 degrees after a line", {{10000, 0}, {10085, -2, 10150, 10450}}},
        {"half a degree before a wide line", {{10000, 100}, {9950, -2, 9500, 9800}}},
        {"between the line and the label beside it",
         {{10000, 0}, {10400, -1}, {10085, -2, 10700, 11000}, {9900, -2, 9500, 9850}}},
        {"three in one house", {{30000, 0}, {31000, 0}, {30500, -2, 30150, 30850}, {30500, -2, 30150, 30850},
                                {30600, -2, 30150, 30850}}},
        {"a house too narrow for its glyph", {{20000, 0}, {20200, 0}, {20100, -2, 20350, 21000}}},
        {"across 0 degrees", {{35990, 0}, {20, -2, 140, 450}, {35900, -2, 35500, 35840}}},
    };
    for (const auto& c : cases) {
        tEntries entries;
        for (const tEntry& e : c.entries)
            entries.Add(e.Angle, e.Width > -2, std::max(e.Width, -1));
        const auto& recs = entries.Recs;
        entries.Spread.Sort();
        entries.Spread.SpreadApart(4080.0, kGap);
        for (std::size_t i = 0; i < recs.size(); ++i) {
            const tEntry& e = c.entries[i];
            if (recs[i]->Fixed) {
                EXPECT_EQ(recs[i]->Angle, e.Angle) << c.name << ": a fixed entry moved";
                continue;
            }
            // Within the range, counted across 0 degrees.
            const int32_t at = recs[i]->Angle + (recs[i]->Angle < e.Lo - 18000 ? 36000 : 0);
            EXPECT_GE(at, e.Lo) << c.name << ": the glyph from " << e.Angle;
            EXPECT_LE(at, e.Hi) << c.name << ": the glyph from " << e.Angle;
            for (std::size_t j = 0; j < recs.size(); ++j) {
                if (j == i)
                    continue;
                const double apart = std::abs(std::remainder(static_cast<double>(recs[i]->Angle - recs[j]->Angle), 36000.0));
                const int32_t width = recs[j]->Fixed && recs[j]->Width >= 0 ? recs[j]->Width : kGap;
                EXPECT_GE(apart, (kGap + width) / 2) << c.name << ": the glyph from " << e.Angle << " and "
                                                      << c.entries[j].Angle;
            }
        }
    }
}

TEST_F(SpreadList, GapGrowsAsTheCircleShrinks)
{
    EXPECT_EQ(SpreadGap(200.0, 4080.0), tSpreadList::Gap) << "the style-1 circle keeps three degrees";
    EXPECT_GT(SpreadGap(200.0, 1320.0), 800) << "a glyph 200 units across needs almost 9 degrees there";
    EXPECT_GT(SpreadGap(420.0, 4080.0), 500) << "a glyph with its degree label needs more";
}

TEST_F(SpreadList, EmptyListDoesNothing)
{
    tSpreadList spread;
    spread.Sort();
    spread.Spread(4080.0);
    EXPECT_EQ(spread.Count(), 0);
}

}  // namespace
}  // namespace elements
