// The glyph spreader: the pushes of its five passes, its wrap at 0 degrees
// and the positions it gives the glyphs.

#include "ElementFixture.h"

#include "graphics/elements/GPlanet.h"
#include "graphics/elements/SpreadList.h"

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

TEST_F(SpreadList, EmptyListDoesNothing)
{
    tSpreadList spread;
    spread.Sort();
    spread.Spread(4080.0);
    EXPECT_EQ(spread.Count(), 0);
}

}  // namespace
}  // namespace elements
