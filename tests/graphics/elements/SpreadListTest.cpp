// The glyph spreader: the pushes of its five passes, its wrap at 0 degrees
// and the positions it gives the glyphs.

#include "ElementFixture.h"

#include "graphics/elements/GPlanet.h"
#include "graphics/elements/SpreadList.h"

#include <algorithm>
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
        tDrawing page(QString{});
        std::vector<std::unique_ptr<tPlanet>> points;
        std::vector<std::unique_ptr<tSpreadRec>> recs;
        tSpreadList spread;
        for (std::size_t i = 0; i < c.angles.size(); ++i) {
            recs.push_back(std::make_unique<tSpreadRec>());
            recs.back()->Angle = c.angles[i];
            recs.back()->Fixed = !c.fixed.empty() && c.fixed[i];
            if (!recs.back()->Fixed) {
                points.push_back(std::make_unique<tPlanet>());
                points.back()->Visible = true;
                recs.back()->Element = new tGPlanet(&page, points.back().get(), {}, {}, {}, 0.0);
                page.AddChild(recs.back()->Element);
            }
            spread.Add(recs.back().get());
        }
        spread.Sort();
        spread.SpreadApart(4080.0, c.gap);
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
