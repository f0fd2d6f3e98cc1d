// The diagram pages and the sky view pages.

#include "engine/chart/Chart.h"
#include "engine/techniques/Calc2.h"
#include "graphics/elements/AspectsGrid.h"
#include "graphics/elements/GPlanet.h"
#include "graphics/elements/LineGrid.h"
#include "graphics/elements/MoonGrid.h"
#include "graphics/elements/PrevGrid.h"
#include "graphics/elements/SkyBackground.h"
#include "graphics/elements/TextElement.h"
#include "graphics/elements/ValueGraphs.h"
#include "graphics/pages/DiagramPages.h"
#include "graphics/pages/SkyViewPages.h"
#include "platform/gui/PainterCanvas.h"
#include "tests/graphics/elements/ElementFixture.h"

#include <functional>
#include <memory>

namespace {

using elements::ChildrenOf;
using elements::PrimitivesOf;
using elements::tElementTest;

using tPage = std::unique_ptr<tChartGraph>;

// Owns the page from here on. The charts and value records given to the page must live longer than
// the returned pointer.
tPage Built(tChartGraph* page)
{
    page->Build();
    page->Compose();
    return tPage(page);
}

// Renders the page to real pixels. With a scale of side / 10, page coordinate 10000 lands on pixel
// side: 10000 x 40 / 1000 = 400. A side that is no multiple of 10 would lose its remainder in the
// division.
QImage Drawn(tElement& page, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and InkRows takes anything that is not white for ink.
    image.fill(Qt::white);
    tRasterCanvas canvas(image);
    page.Draw(&canvas, 0, 0, side / 10, side / 10, 100, 100, -1);
    canvas.Finish();
    return image;
}

// Rows of the box that hold any non-white pixel.
int InkRows(const QImage& image, QRect box)
{
    // QRect's bottom and right are inclusive, hence the <= in the loops: a box of height 12 at 0
    // covers rows 0 to 11. Leaving the inner loop at the first hit counts a row once, however much
    // ink it holds.
    int rows = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                ++rows;
                break;
            }
    return rows;
}

// The pages receive the addresses of these values and previsions. As members they outlive any page
// that is local to a test.
class DiagramPagesTest : public tElementTest {
protected:
    void SetUp() override
    {
        tElementTest::SetUp();
        chart_ = MakeChart();
        chart_->FIRSTNAME = "Jane";
        chart_->BIRTHPLACE = "Paris";
        transit_ = MakeChart(0, 2020);
        // The points cover three cases: point 1 has both a positive and a negative value, point 4
        // just a positive one and point 2 just a negative one.
        positive_.SetValue(1, 40);
        positive_.SetValue(4, 25);
        negative_.SetValue(1, -10);
        negative_.SetValue(2, -30);
        for (int day = 1; day <= 5; ++day) {
            auto* step = new tPrevisionRec;
            step->positive = 400.0 * day;
            step->negative = -300.0;
            // The totals rise from 400 - 300 = 100 on the first day to 2000 - 300 = 1700 on the
            // fifth.
            step->total = step->positive + step->negative;
            step->Year = 2024;
            step->Month = 5;
            step->Day = static_cast<uint16_t>(day);
            previsions_.Add(step);
        }
        // The phases are calculated from a copy, so whatever the calculation changes in its chart
        // does not reach chart_.
        tChart work;
        work.Assign(*chart_);
        TheCalc().CalcLunarPhases(work, phases_);
    }

    // A one-chart page gets the same chart twice here, not a null second chart.
    tChartPair One() { return {chart_.get(), chart_.get()}; }
    tChartPair Two() { return {chart_.get(), transit_.get()}; }

    std::unique_ptr<tChart> chart_;
    std::unique_ptr<tChart> transit_;
    tValueRec positive_;
    tValueRec negative_;
    tPrevCollection previsions_;
    tLunarPhases phases_;
};

TEST_F(DiagramPagesTest, EachPagePlacesItsOneDiagramAtTheOrigin)
{
    // The pages are made by functions, so each comes into being inside the loop, under its own
    // trace. The checks compare the exact class. For the transit pages the last argument decides:
    // 0 gives the grid of all points, 5 the grid of one.
    const struct {
        const char* name;
        std::function<tChartGraph*()> make;
        std::function<bool(tElement*)> is;
    } kinds[] = {
        {"line graph", [&] { return new tLineGraph(One(), 1440); },
         [](tElement* e) { return typeid(*e) == typeid(tLineGrid); }},
        {"transits, all", [&] { return new tTransLineGraph(Two(), 1440, 0); },
         [](tElement* e) { return typeid(*e) == typeid(tTransAllGrid); }},
        {"transits, one", [&] { return new tTransLineGraph(Two(), 1440, 5); },
         [](tElement* e) { return typeid(*e) == typeid(tTransOneGrid); }},
        {"pie", [&] { return new tValuePie(One(), &positive_, &negative_); },
         [](tElement* e) { return typeid(*e) == typeid(tVPie); }},
        {"bars", [&] { return new tValueBar(One(), &positive_, &negative_); },
         [](tElement* e) { return typeid(*e) == typeid(tVBar); }},
        {"previsions", [&] { return new tPrevGraph(Two(), &previsions_); },
         [](tElement* e) { return typeid(*e) == typeid(tPrevGrid); }},
        {"moon", [&] { return new tMoonGraph(One(), phases_); },
         [](tElement* e) { return typeid(*e) == typeid(moonchart::tMoonGrid); }},
        {"aspects", [&] { return new tAspectsGraph(One()); },
         [](tElement* e) { return typeid(*e) == typeid(tAspectsGrid); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        tPage page = Built(kind.make());
        EXPECT_EQ(QPoint(page->X, page->Y), QPoint(0, 0));
        ASSERT_NE(page->Children, nullptr);
        // Exactly one child has to be there before Items(0) is read and taken for an element.
        ASSERT_EQ(page->Children->Count(), 1);
        EXPECT_TRUE(kind.is(static_cast<tElement*>(page->Children->Items(0))));
        QString title, text;
        page->GetInfo(title, text);
        EXPECT_EQ(title, QStringLiteral("Jane Doe"));
        const int lines = static_cast<int>(text.split(QStringLiteral("\r\n")).size());
        // Date and place make two lines. The name is turned into a string because comparing two
        // char pointers would compare addresses, not letters.
        EXPECT_EQ(lines, std::string(kind.name) == "moon" ? 3 : 2) << "the zone line is the moon page's only";
        // A rebuild makes the diagram anew and keeps one.
        page->Rebuild();
        EXPECT_EQ(page->Children->Count(), 1);
    }
}

TEST_F(DiagramPagesTest, TitlesOfValueAndPrevisionPagesAreReadable)
{
    const struct {
        const char* name;
        std::function<tChartGraph*()> make;
    } kinds[] = {
        {"pie", [&] { return new tValuePie(One(), &positive_, &negative_); }},
        {"bars", [&] { return new tValueBar(One(), &positive_, &negative_); }},
        {"previsions", [&] { return new tPrevGraph(Two(), &previsions_); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        tPage page = Built(kind.make());
        // The title of these pages is a drawing primitive, not a text element, so it is looked up
        // among the primitives.
        const std::vector<tTextOut*> titles = PrimitivesOf<tTextOut>(*page);
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles[0]->Text, QStringLiteral("Doe Jane"));
        EXPECT_EQ(QPoint(titles[0]->X, titles[0]->Y), QPoint(20, 20));
        // The size value is the record's plain FONTSIZE: it rounds to 0 on
        // a 400-pixel picture and must come out at the default height.
        EXPECT_EQ(PrimitivesOf<tSetTextStyle>(*page)[0]->Size, Options().TextItem().FONTSIZE);
        const QImage image = Drawn(*page, 400);
        // The title starts at 20 x 40 / 1000 = 0.8, about one pixel from the edge. The box has 12
        // rows; letters shrunk to almost nothing could not put ink in 8 of them.
        EXPECT_GE(InkRows(image, QRect(0, 0, 60, 12)), 8) << "the title's letters stand in the corner";
    }
}

TEST_F(DiagramPagesTest, LineGraphHidesFastPointsOnceSoThePanelCanShowThemAgain)
{
    // 43200 minutes are 30 days of 1440. Making the page hides the Moon in the chart it was given,
    // so the flag is read from chart_ itself.
    tPage page = Built(new tLineGraph(One(), 43200));
    EXPECT_FALSE(chart_->BodyById(2)->Visible) << "30 days: the Moon is hidden when the page is made";
    EXPECT_TRUE(chart_->BodyById(3)->Visible);
    chart_->BodyById(2)->Visible = true;  // the tool panel's Moon button
    // Rebuild must not hide the point a second time, or the button could never bring it back.
    page->Rebuild();
    EXPECT_TRUE(chart_->BodyById(2)->Visible);
    const auto* grid = ChildrenOf<tLineGrid>(*page).front();
    // Index 1 is the grid's second planet, the line of point 2.
    EXPECT_TRUE(ChildrenOf<tGridPlanet>(*grid)[1]->Visible);
}

TEST_F(DiagramPagesTest, OnePlanetTransitGraphLeavesOnlyThatNatalPointShown)
{
    // 13 and 25 lie outside the loop over 1 to 12 below: for them all twelve must be hidden, and
    // the point itself is checked after the loop.
    for (const int32_t planet : {5, 13, 25}) {
        SCOPED_TRACE(planet);
        // A new chart for each pass, because the page changes its Visible flags and they would
        // carry over into the next one.
        auto natal = MakeChart();
        tPage page = Built(new tTransLineGraph({natal.get(), transit_.get()}, 1440, planet));
        for (int id = 1; id <= 12; ++id)
            EXPECT_EQ(natal->BodyById(id)->Visible, id == planet) << id;
        EXPECT_TRUE(natal->BodyById(planet)->Visible);
        const auto* grid = ChildrenOf<tTransOneGrid>(*page).front();
        int shown = 0;
        for (const tAspGridPlanet* line : ChildrenOf<tAspGridPlanet>(*grid))
            shown += line->Visible ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(DiagramPagesTest, SkyMeridianIsFoundOnceAndTurnsSouthOfTheEquator)
{
    auto south = MakeChart();
    south->Latitude = -48.52;
    // The cusps depend on the latitude, so the chart is calculated again before the page reads it.
    TheCalc().CalcChart(*south);
    tPage north = Built(new tSkyViewZGraph(One()));
    tPage other = Built(new tSkyViewZGraph({south.get(), nullptr}));
    const double m = static_cast<tSkyViewGraph&>(*north).MeridianLongitude;
    EXPECT_NEAR(m, chart_->CuspLongitude(10), 0.01) << "north of the equator: the Midheaven";
    // Adding 360 before fmod keeps a negative difference in range: longitudes of 80 and 260 give
    // -180 + 360 = 180, the same as the other way round.
    EXPECT_NEAR(std::fmod(static_cast<tSkyViewGraph&>(*other).MeridianLongitude - m + 360.0, 360.0), 180.0, 1e-6);
    const auto* sky = ChildrenOf<tSkyBackground>(*north).front();
    EXPECT_EQ(sky->MeridianLongitude, m);

    // The modulo keeps the hour below 24 and leaves the date alone. Six hours turn the Midheaven
    // by roughly a quarter of the circle, so an unchanged meridian after the rebuild can't be
    // chance.
    chart_->Hour = static_cast<uint16_t>((chart_->Hour + 6) % 24);
    TheCalc().CalcChart(*chart_);
    north->Rebuild();
    EXPECT_EQ(ChildrenOf<tSkyBackground>(*north).front()->MeridianLongitude, m) << "the strip keeps its centre";
}

TEST_F(DiagramPagesTest, SkyHousesPageHasTheLabelsOnly)
{
    tPage page = Built(new tSkyViewHGraph(One()));
    EXPECT_TRUE(ChildrenOf<tSkyBackground>(*page).empty());
    const auto labels = ChildrenOf<tTextElement>(*page);
    ASSERT_EQ(labels.size(), 2u);
    // Both positions are compared as stored, relative to the page: the name 20 in from the top
    // left, the date at the bottom-right end of the page.
    EXPECT_EQ(QPoint(labels[0]->X, labels[0]->Y), QPoint(20, 20));
    EXPECT_EQ(QPoint(labels[1]->X, labels[1]->Y), QPoint(10000, 10000));
}

}  // namespace
