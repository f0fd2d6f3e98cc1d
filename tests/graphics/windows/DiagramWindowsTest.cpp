// The diagram windows and the sky views.

#include "engine/chart/Chart.h"
#include "graphics/elements/GPlanet.h"
#include "graphics/elements/LineGrid.h"
#include "graphics/elements/MoonGrid.h"
#include "graphics/elements/ValueGraphs.h"
#include "graphics/pages/ChartGraph.h"
#include "graphics/pages/DiagramPages.h"
#include "graphics/pages/SkyViewPages.h"
#include "graphics/windows/ClockWindow.h"
#include "graphics/windows/DiagramWindows.h"
#include "graphics/windows/qn_gw.h"
#include "platform/gui/RecordingCanvas.h"
#include "platform/widgets/MessageBox.h"
#include "tests/graphics/elements/ElementFixture.h"

#include <QAction>
#include <QSpinBox>
#include <QToolButton>

#include <functional>
#include <memory>
#include <typeinfo>

namespace {

using elements::ChildrenOf;
using elements::tElementTest;

// Fixture with one named chart, a second chart for transits, two value records and a short list of
// previsions, which are the inputs the window constructors ask for. Message boxes go to a
// recording handler, so a test can check both that a refusal was told and that an ordinary opening
// said nothing.
class DiagramWindowsTest : public tElementTest {
protected:
    // The base fixture goes first, and the options and charts are set on top of it. Zoom is pinned
    // to 1.0 because the geometry test compares exact margins and percentages.
    void SetUp() override
    {
        tElementTest::SetUp();
        Options().Zoom = 1.0;
        chart_ = MakeChart();
        chart_->NAME = "Doe";
        chart_->FIRSTNAME = "Jane";
        second_ = MakeChart(0, 2024);
        positive_.SetValue(1, 30);
        negative_.SetValue(2, -20);
        // Four consecutive days, 1 to 4 January 2024, with rising values of 500, 1000, 1500 and
        // 2000. The count of four is checked again after the caller's list is gone.
        for (int day = 1; day <= 4; ++day) {
            auto* step = new tPrevisionRec;
            step->positive = 500.0 * day;
            step->Year = 2024;
            step->Month = 1;
            step->Day = static_cast<uint16_t>(day);
            previsions_.Add(step);
        }
        // The handler captures this fixture, so it must not stay installed after the test. The one
        // it replaces is kept for TearDown.
        previous_ = MessageBox::SetHandler([this](const MessageBox::tRequest& r) {
            messages_.push_back(r.Text);
            return 0x00000400;
        });
    }
    // The handler is put back before anything else goes, since it writes into this fixture's
    // messages_. The windows are locals of the test bodies, so they are already destroyed when the
    // charts are released here.
    void TearDown() override
    {
        MessageBox::SetHandler(previous_);
        chart_.reset();
        second_.reset();
        tElementTest::TearDown();
    }
    // Draws the window's page as the screen would and counts the calls.
    static size_t Painted(TGraphicWindow& w)
    {
        tRecordingCanvas canvas;
        w.SetPaint(&canvas, 500, 400);
        return canvas.Calls().size();
    }

    std::unique_ptr<tChart> chart_;
    std::unique_ptr<tChart> second_;
    // The two records use different points, 1 with 30 and 2 with -20, so a mix-up of the positive
    // and the negative record would show.
    tValueRec positive_;
    tValueRec negative_;
    tPrevCollection previsions_;
    // Texts of the messages raised since SetUp, in order.
    std::vector<QString> messages_;
    MessageBox::tHandler previous_;
};

// Opens nine kinds of window from one table and puts each through the same checks. The sky views
// share the caption "Line graph: Doe" with the real line graph, so only the help number (311 and
// 312 against 307) and the page type tell them apart.
TEST_F(DiagramWindowsTest, EveryKindOpensWithItsCaptionHelpAndPage)
{
    const struct {
        const char* caption;
        int help;
        bool keep;
        std::function<TGraphicWindow*()> make;
        // The predicates compare typeid and don't use dynamic_cast, so a page of a derived class
        // would not pass for its base.
        std::function<bool(tElement*)> page;
    } kinds[] = {
        {"Line graph: Doe", 307, false, [&] { return NewLineGraphWindow(nullptr, *chart_, nullptr, 24); },
         [](tElement* p) { return typeid(*p) == typeid(tLineGraph); }},
        {"Transit line graph: Doe", 308, false,
         [&] { return NewTransLineGraphWindow(nullptr, *chart_, *second_, 24, 0); },
         [](tElement* p) { return typeid(*p) == typeid(tTransLineGraph); }},
        {"Birth chart: Doe", 310, false,
         [&] { return new TValuePieWindow(nullptr, *chart_, nullptr, positive_, negative_); },
         [](tElement* p) { return typeid(*p) == typeid(tValuePie); }},
        {"Birth chart: Doe", 310, false,
         [&] { return new TValueBarWindow(nullptr, *chart_, nullptr, positive_, negative_); },
         [](tElement* p) { return typeid(*p) == typeid(tValueBar); }},
        {"Previsions: Doe", 303, false,
         [&] { return new TPrevGraphWindow(nullptr, *chart_, second_.get(), previsions_); },
         [](tElement* p) { return typeid(*p) == typeid(tPrevGraph); }},
        {"Moon cycle", 309, false, [&] { return new TMoonGraphWindow(nullptr, *chart_, nullptr); },
         [](tElement* p) { return typeid(*p) == typeid(tMoonGraph); }},
        {"Aspects: Doe", 521, false, [&] { return new TAspectTableWindow(nullptr, *chart_, nullptr); },
         [](tElement* p) { return typeid(*p) == typeid(tAspectsGraph); }},
        {"Line graph: Doe", 311, false, [&] { return new tSkyViewHWindow(nullptr, *chart_, nullptr); },
         [](tElement* p) { return typeid(*p) == typeid(tSkyViewHGraph); }},
        {"Line graph: Doe", 312, false, [&] { return new tSkyViewZWindow(nullptr, *chart_, nullptr); },
         [](tElement* p) { return typeid(*p) == typeid(tSkyViewZGraph); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.caption);
        // The factories return a bare pointer. Taking it here at once destroys each window before
        // the next is made, even when an ASSERT leaves the test early.
        std::unique_ptr<TGraphicWindow> w(kind.make());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(kind.caption));
        EXPECT_EQ(w->HelpContext, kind.help);
        EXPECT_EQ(w->KeepProportions, kind.keep);
        ASSERT_NE(w->Page, nullptr);
        EXPECT_TRUE(kind.page(w->Page));
        auto* page = dynamic_cast<tChartGraph*>(w->Page);
        ASSERT_NE(page, nullptr);
        // Compares addresses, not contents: the page must not point at the caller's chart, which
        // may change or go away while the window is open.
        EXPECT_NE(page->Chart1, chart_.get()) << "every window draws its own copies";
        EXPECT_GT(Painted(*w), 0u);
    }
    EXPECT_TRUE(messages_.empty());
}

// With no chart window open the main form opens a line graph or a clock on
// a chart of the current moment, which has no name: every graphic window of
// a chart without a name is captioned by the chart's date and time, as a
// text window is, and the Window menu lists it so; a chart with a first
// name only goes by that.
TEST_F(DiagramWindowsTest, WindowsOfAnUnnamedChartGoByItsDateAndTime)
{
    // Only the title before the colon differs between the kinds. The lambdas with a capture need
    // the second chart or the value records from the fixture.
    const struct {
        const char* Title;
        std::function<TGraphicWindow*(const tChart&)> Make;
    } kinds[] = {
        {"Line graph", [](const tChart& c) { return NewLineGraphWindow(nullptr, c, nullptr, 24); }},
        {"Clock", [](const tChart& c) { return new TClockWindow(nullptr, c, nullptr, 1.0); }},
        {"Transit line graph", [&](const tChart& c) { return NewTransLineGraphWindow(nullptr, c, *second_, 24, 0); }},
        {"Birth chart",
         [&](const tChart& c) { return new TValuePieWindow(nullptr, c, nullptr, positive_, negative_); }},
        {"Aspects", [](const tChart& c) { return new TAspectTableWindow(nullptr, c, nullptr); }},
        {"Graphic", [](const tChart& c) { return NewWheelWindow(1, nullptr, c, nullptr); }},
        {"Line graph", [](const tChart& c) { return new tSkyViewZWindow(nullptr, c, nullptr); }},
    };
    // The expected caption comes from the same chart the windows are opened on, and the names set
    // later don't touch its date. The check for 1990 makes sure that the text really holds the
    // date before it is used as a yardstick.
    const QString moment = tChartGraph::DateTimeText(*chart_);
    ASSERT_TRUE(moment.contains(QStringLiteral("1990")));
    const struct {
        const char* Case;
        std::string Name;
        std::string FirstName;
        // What must follow the title and ": ". A name of blanks or a tab counts as no name, so the
        // second row expects the same moment as the first.
        QString Caption;
    } rows[] = {
        {"no name", "", "", moment},
        {"a blank name", " ", "\t", moment},
        {"a first name only", "", "Jane", QStringLiteral("Jane")},
    };
    for (const auto& row : rows)
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(row.Case) + ", " + kind.Title);
            // The names are set before the window is made, because the caption is checked right
            // after construction. Seven kinds in three cases make 21 windows.
            chart_->NAME = row.Name;
            chart_->FIRSTNAME = row.FirstName;
            std::unique_ptr<TGraphicWindow> w(kind.Make(*chart_));
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(kind.Title) + QStringLiteral(": ") + row.Caption);
        }
}

TEST_F(DiagramWindowsTest, PanelLessWindowsHidePreferencesAndTakeTheBackgroundsLowerColour)
{
    TValuePieWindow w(nullptr, *chart_, nullptr, positive_, negative_);
    EXPECT_FALSE(w.N1->isVisible());
    EXPECT_FALSE(w.PreferencesItem->isVisible());
    EXPECT_EQ(w.Color(), static_cast<uint32_t>(Options().BackgroundItem().COLORLOWER));
    // Exports keep the picture's margin: the names under the bars and the
    // dates under the grids stand at the page's edge.
    const tPictureGeometry gif = w.GifGeometry(760);
    EXPECT_EQ(gif.Size, QSize(760, 760));
    // A square of 760 gives a scale of 760 / 10 = 76 on both axes, with equal offsets of 250 and
    // 90 percent each way.
    EXPECT_EQ(gif.Params, (tDrawParams{250, 250, 76, 76, 90, 90}));
    EXPECT_EQ(w.MetafileGeometry().Params.PctX, 90);
}

// The records and the list live on the heap here so that they can be destroyed while both windows
// still exist. Rebuilding and painting afterwards would read freed memory if a window had kept a
// reference to its caller's data.
TEST_F(DiagramWindowsTest, ValueAndPrevisionWindowsOutliveTheirCallersData)
{
    auto positive = std::make_unique<tValueRec>(positive_);
    auto negative = std::make_unique<tValueRec>(negative_);
    auto list = std::make_unique<tPrevCollection>();
    // Each step is cloned, so this list shares no record with previsions_ and can be destroyed by
    // itself.
    for (const tPrevisionRec* step : previsions_)
        list->Add(new tPrevisionRec(*step));
    TValueBarWindow bars(nullptr, *chart_, nullptr, *positive, *negative);
    TPrevGraphWindow graph(nullptr, *chart_, second_.get(), *list);
    positive.reset();  // the text window that opened them closes
    negative.reset();
    list.reset();
    // A drag or a rebuild composes the diagrams again from the window's copies.
    bars.Page->Rebuild();
    graph.Page->Rebuild();
    // The bar element is looked up after the rebuild, as composing again can replace the elements.
    const auto* bar = ChildrenOf<tVBar>(*bars.Page).front();
    EXPECT_EQ(bar->PositiveOf(1), 30);
    EXPECT_EQ(bar->NegativeOf(2), -20);
    EXPECT_EQ(graph.Previsions.Count(), 4);
    EXPECT_GT(Painted(graph), 20u);
}

// Steps of 0 and -24 both give a null window and one message each, so a caller has to test the
// result before using it.
TEST_F(DiagramWindowsTest, LineGraphStepsBelowOneMinuteAreRefused)
{
    EXPECT_EQ(NewLineGraphWindow(nullptr, *chart_, nullptr, 0), nullptr);
    EXPECT_EQ(NewTransLineGraphWindow(nullptr, *chart_, *second_, -24, 0), nullptr);
    EXPECT_EQ(messages_.size(), 2u);
}

TEST_F(DiagramWindowsTest, LineGraphPanelShowsWhatTheStepLeftAndCanShowItAgain)
{
    // The step is passed in hours and held in minutes: 30 * 24 = 720 hours, and 720 * 60 = 43200.
    std::unique_ptr<TLineGraphWindow> w(NewLineGraphWindow(nullptr, *chart_, nullptr, 30 * 24));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Step, 43200);
    EXPECT_TRUE(w->AAPlusSB->isHidden());
    EXPECT_TRUE(w->OrbSE->isHidden());
    EXPECT_FALSE(w->PointShown(2)) << "30 days: the Moon is hidden";
    // Buttons and glyphs count from 0 but points count from 1, so button 1 and glyph 1 both belong
    // to point 2.
    EXPECT_FALSE(w->PointButtons[1]->isChecked());
    w->PointButtonClick(1);  // the Moon's button
    EXPECT_TRUE(w->PointShown(2)) << "the rebuild does not hide it again";
    const auto* grid = ChildrenOf<tLineGrid>(*w->Page).front();
    EXPECT_TRUE(ChildrenOf<tGPlanet>(*grid)[1]->Visible);
}

TEST_F(DiagramWindowsTest, TransitLineGraphKeepsTheCallersHiddenTransitingPoints)
{
    // Hidden before the window opens, since the window works on its own copy. Body 7 stays visible
    // as the counter-check that not everything was hidden.
    second_->BodyById(6)->Visible = false;  // Jupiter hidden in the caller's transits
    std::unique_ptr<TTransLineGraphWindow> w(NewTransLineGraphWindow(nullptr, *chart_, *second_, 24, 0));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->SecondChart->BodyById(6)->Visible);
    EXPECT_TRUE(w->SecondChart->BodyById(7)->Visible);
    // The copy gets this name whatever the caller's chart is called.
    EXPECT_EQ(w->SecondChart->NAME, "Transits");
}

TEST_F(DiagramWindowsTest, MoonCycleMarksTheChartsMomentBetweenItsPhases)
{
    TMoonGraphWindow w(nullptr, *chart_, nullptr);
    ASSERT_NE(w.SecondChart, nullptr) << "a copy of the first chart stands in for the second";
    EXPECT_DOUBLE_EQ(w.SecondChart->T, w.FirstChart->T);
    // The first and last entries of the record must enclose the chart's moment strictly. That is
    // what gives the marker a place inside the grid and not on its edge.
    EXPECT_LT(w.MoonRecord.T[0], w.SecondChart->T);
    EXPECT_GT(w.MoonRecord.T[8], w.SecondChart->T);
    const auto* grid = ChildrenOf<moonchart::tMoonGrid>(*w.Page).front();
    int32_t x = 0;
    // MarkerX reports through its result whether there is a position at all, so x is read only
    // after this holds.
    ASSERT_TRUE(grid->MarkerX(w.SecondChart->T, x));
    EXPECT_GT(x, -4000);
    EXPECT_LT(x, 4000);
}

TEST_F(DiagramWindowsTest, TropicalSkyViewTakesTheDayColourWhileTheSunIsUp)
{
    const tOptionItem& sky = Options().SkyItem(1);
    // 15 June 14:30 in Paris: the Sun is up; at 02:30 it is down.
    tSkyViewZWindow day(nullptr, *chart_, nullptr);
    EXPECT_EQ(day.Color(), static_cast<uint32_t>(sky.COLORUPPER));
    // Only the hour changes, 14:30 to 02:30. The day window was already made and checked, so the
    // change concerns the two windows opened below.
    chart_->Hour = 2;
    tSkyViewZWindow night(nullptr, *chart_, nullptr);
    EXPECT_EQ(night.Color(), static_cast<uint32_t>(sky.COLORNATAL));
    // The house view is opened on the same night chart, yet must not take the night colour: that
    // rule belongs to the tropical view alone.
    tSkyViewHWindow houses(nullptr, *chart_, nullptr);
    EXPECT_NE(houses.Color(), static_cast<uint32_t>(sky.COLORNATAL));
}

}  // namespace
