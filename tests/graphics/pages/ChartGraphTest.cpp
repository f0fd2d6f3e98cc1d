/*
 * Builds chart pages from fixture charts and checks the elements they end up with: texts, places,
 * alignments, wheel classes, radii and grid sizes. A test makes its charts, passes a new page to
 * Built, and picks the page's children by type with ChildrenOf. Children hold positions relative
 * to their page, so Absolute adds the page's origin before a corner is compared. The pages keep
 * pointers to the charts and read them again later, so a chart has to outlive its page; several
 * tests change a chart after the build and expect GetInfo, Compose or Rebuild to follow.
 */
#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "graphics/elements/AspectsGrid.h"
#include "graphics/elements/TextElement.h"
#include "graphics/elements/Wheel.h"
#include "graphics/elements/Wheel3.h"
#include "graphics/pages/ChartGraph.h"
#include "graphics/pages/PageGeometry.h"
#include "platform/gui/RecordingCanvas.h"
#include "tests/graphics/elements/ElementFixture.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace {

using elements::ChildrenOf;
using elements::tElementTest;

using tPage = std::unique_ptr<tChartGraph>;

// Takes ownership of a page made with new, so the caller must neither delete it nor wrap it a
// second time. The page must not be null, which is what NewWheelGraph returns for a kind it does
// not know.
tPage Built(tChartGraph* page)
{
    page->Build();
    page->Compose();
    return tPage(page);
}

// Goes up one level, which is enough for direct children of a page. With the page at (5000, 5000),
// a label stored at (-4980, -4980) comes out at (20, 20). The element needs a parent.
QPoint Absolute(const tElement& e)
{
    return {e.Parent->X + e.X, e.Parent->Y + e.Y};
}

class ChartGraphTest : public tElementTest {};

// Every one-chart kind heads its chart in the top-left corner (by its name,
// else by its kind, else by its moment) and shows its date and time once.
TEST_F(ChartGraphTest, EveryOneChartKindHeadsItsChartAndShowsItsMomentOnce)
{
    // The heading is last name, blank, first name, so an empty first name leaves a blank at the
    // end, as in "1990 wedding ". A name of blanks counts as none. DateLine is false in the rows
    // where the heading already is the moment: there a second label would show the date twice.
    struct tRow {
        const char* Case;
        std::string Name;
        std::string FirstName;
        int ChartType;
        const char* Heading;  // nullptr: the moment itself heads the page; "": named by it
        bool DateLine;
    } rows[] = {
        {"a name", "Doe", "Jane", 0, "Doe Jane", true},
        {"a name that begins with a digit", "1990 wedding", "", 0, "1990 wedding ", true},
        {"a name that begins with a blank", " Doe", "", 0, " Doe ", true},
        {"a name that says the moment", "", "", 0, "", false},
        {"an unnamed birth chart", "", "", 0, nullptr, false},
        {"a blank name", "  ", "", 0, nullptr, false},
        {"a progressed chart", "", "", 3, "Progression", true},
        {"a sun return", "", "", 1, "Sun return", true},
        {"a moon return", "", "", 2, "Moon return", true},
        {"control characters", std::string("D\x01o\x7f") + "e\xc2\x85", "Ja\tne\r\n", 0, "Doe Jane", true},
    };
    for (const tRow& row : rows) {
        auto chart = MakeChart();
        // Formatted from the chart itself, so the expected text follows the fixture's date and the
        // formatting functions instead of a literal.
        const QString moment = QString::fromStdString(FormatDate(*chart) + " " + FormatTime(*chart));
        chart->NAME = row.Name;
        chart->FIRSTNAME = row.FirstName;
        chart->ChartType = row.ChartType;
        QString heading = row.Heading ? QString::fromUtf8(row.Heading) : moment;
        // This is the row named by its own moment. The name can't stand in the table because it
        // depends on the chart made above; the added blank is the one before the empty first name.
        if (heading.isEmpty()) {
            chart->NAME = moment.toStdString();
            heading = moment + QLatin1Char(' ');
        }
        for (int kind : WheelGraphKinds()) {
            SCOPED_TRACE(std::string(row.Case) + ", kind " + std::to_string(kind));
            tPage page = Built(NewWheelGraph(kind, {chart.get(), nullptr}));
            const auto labels = ChildrenOf<tTextElement>(*page);
            // An assertion and not an expectation, because the labels are indexed below and a
            // shorter list would be read past its end.
            ASSERT_EQ(labels.size(), row.DateLine ? 2u : 1u);
            EXPECT_EQ(labels[0]->Text, heading);
            EXPECT_EQ(Absolute(*labels[0]), QPoint(20, 20));
            EXPECT_EQ(labels[0]->Align, tLabelAlign::TopLeft);
            if (row.DateLine) {
                EXPECT_EQ(labels[1]->Text, moment);
            }
            // The date's place is checked here for kind 1 alone, since it differs between layouts:
            // a landscape page, for one, has it at (9980, 7480).
            if (kind == 1 && row.DateLine) {
                EXPECT_EQ(Absolute(*labels[1]), QPoint(10000, 10000));
                EXPECT_EQ(labels[1]->Align, tLabelAlign::BottomRight);
            }
        }
    }
}

TEST_F(ChartGraphTest, LabelsTakeTheTextRecordsFontAndColour)
{
    Records().Styles[2].FONTNAME = QStringLiteral("DejaVu Serif");
    Records().Styles[2].FONTSIZE = 14;
    Records().Styles[2].COLORNATAL = 0x123456;
    // Reloaded before the page is made, so that the label built below can take the changed values.
    ReloadRecords();
    auto chart = MakeChart();
    tPage page = Built(new tUSGraph({chart.get(), nullptr}));
    const tTextElement* label = ChildrenOf<tTextElement>(*page).front();
    EXPECT_EQ(label->FontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(label->Size, 14);
    EXPECT_EQ(label->Color, 0x123456u);
    EXPECT_EQ(label->Style, 0);
}

// The wheel of every one-chart kind: its class, radii and place.
TEST_F(ChartGraphTest, EveryWheelKindPlacesItsWheelAndGrids)
{
    // Wheel is a reference because a type_info can't be copied. At is relative to the page's
    // origin. Kinds 13, 14, 23 and 24 keep the proportions of kinds 3 and 4: kind 13 has 0.65 of
    // the radii (400 gives 260, 4800 gives 3120), kind 23 has 0.7 and kind 24 has 0.68. Kinds 12
    // and 22 have 0.55 of 3300, 4400 and 700.
    struct tRow {
        int Kind;
        const std::type_info& Wheel;
        std::vector<int> Radii;
        QPoint At;
        bool Grids;
    } rows[] = {
        {1, typeid(tWheel), {2400, 3400}, {0, 0}, false},
        // Smaller than 3300, 4400 and 700: its labels and markers stay on the page.
        {2, typeid(tUSWheel), {3000, 4000, 640}, {0, 0}, false},
        {3, typeid(tWheel3), {400, 2400, 4000, 4800}, {0, 0}, false},
        {4, typeid(tWheel4), {400, 2400, 4000, 4800, 5000}, {0, 0}, false},
        {11, typeid(tWheel), {1680, 2400}, {1250, -1250}, true},
        {12, typeid(tUSWheel), {1815, 2420, 385}, {1250, -1250}, true},
        {13, typeid(tWheel3), {260, 1560, 2600, 3120}, {1250, -1600}, true},
        {14, typeid(tWheel4), {260, 1560, 2600, 3120, 3250}, {1250, -1600}, true},
        {21, typeid(tWheel), {1680, 2400}, {-1250, -1250}, true},
        {22, typeid(tUSWheel), {1815, 2420, 385}, {-1250, -1250}, true},
        {23, typeid(tWheel3), {280, 1680, 2800, 3360}, {-1250, -1500}, true},
        {24, typeid(tWheel4), {272, 1632, 2720, 3264, 3400}, {-1250, -1450}, true},
    };
    auto chart = MakeChart();
    for (const tRow& row : rows) {
        SCOPED_TRACE(row.Kind);
        tPage page = Built(NewWheelGraph(row.Kind, {chart.get(), nullptr}));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(QPoint(page->X, page->Y), QPoint(5000, 5000));
        const auto wheels = ChildrenOf<tWheelElement>(*page);
        ASSERT_EQ(wheels.size(), 1u);
        const tWheelElement& w = *wheels[0];
        // Through a reference typeid gives the object's real class and compares it exactly, so a
        // class derived from the expected one fails too.
        EXPECT_EQ(typeid(w), row.Wheel);
        std::vector<int> radii;
        // tWheel4 is tried before tWheel3, so that a wheel which passes for both still yields its
        // fifth radius. A wheel that matches none leaves the list empty, and the comparison below
        // fails.
        if (auto* w1 = dynamic_cast<const tWheel*>(&w))
            radii = {w1->R1, w1->R2};
        else if (auto* w2 = dynamic_cast<const tUSWheel*>(&w))
            radii = {w2->R1, w2->R2, w2->R3};
        else if (auto* w4 = dynamic_cast<const tWheel4*>(&w))
            radii = {w4->R1, w4->R2, w4->R3, w4->R4, w4->R5};
        else if (auto* w3 = dynamic_cast<const tWheel3*>(&w))
            radii = {w3->R1, w3->R2, w3->R3, w3->R4};
        EXPECT_EQ(radii, row.Radii);
        EXPECT_EQ(QPoint(w.X, w.Y), row.At);
        EXPECT_EQ(ChildrenOf<tAspectsGrid>(*page).size(), row.Grids ? 1u : 0u);
        EXPECT_EQ(ChildrenOf<tDataGrid>(*page).size(), row.Grids ? 1u : 0u);
    }
    // A kind without a page gives null and not a default page. Nothing is made, so there is
    // nothing to free here.
    EXPECT_EQ(NewWheelGraph(5, {chart.get(), nullptr}), nullptr);
    EXPECT_EQ(NewWheelGraph(0, {chart.get(), nullptr}), nullptr);
}

TEST_F(ChartGraphTest, LandscapeAndPortraitGridsTakeTheirCellSizes)
{
    auto chart = MakeChart();
    tPage landscape = Built(new tDaisyGraph11({chart.get(), nullptr}));
    const tAspectsGrid* lg = ChildrenOf<tAspectsGrid>(*landscape).front();
    const tDataGrid* lt = ChildrenOf<tDataGrid>(*landscape).front();
    EXPECT_EQ(QPoint(lg->X, lg->Y), QPoint(-5500, -2000));
    EXPECT_EQ(QSize(lg->CellWidth, lg->CellHeight), QSize(450, 325));
    EXPECT_EQ(lg->GlyphSize, 65);
    EXPECT_EQ(QPoint(lt->X, lt->Y), QPoint(-5000, -4600));
    EXPECT_EQ(QSize(lt->ColWidth, lt->RowHeight), QSize(180, 220));
    // The name stands in the corner, clear above the data table.
    EXPECT_EQ(Absolute(*ChildrenOf<tTextElement>(*landscape).front()), QPoint(20, 20));
    // The date in the bottom-right corner of the 10000 x 7500 the picture shows.
    const tTextElement* landscapeDate = ChildrenOf<tTextElement>(*landscape).back();
    // The same margin of 20 as at the name's corner: 10000 - 20 and 7500 - 20.
    EXPECT_EQ(Absolute(*landscapeDate), QPoint(9980, 7480));
    EXPECT_EQ(landscapeDate->Align, tLabelAlign::BottomRight);

    tPage portrait = Built(new tDaisyGraph24({chart.get(), nullptr}));
    const tAspectsGrid* pg = ChildrenOf<tAspectsGrid>(*portrait).front();
    const tDataGrid* pt = ChildrenOf<tDataGrid>(*portrait).front();
    EXPECT_EQ(QPoint(pg->X, pg->Y), QPoint(-5500, 750));
    EXPECT_EQ(QSize(pg->CellWidth, pg->CellHeight), QSize(400, 310));
    EXPECT_EQ(QPoint(pt->X, pt->Y), QPoint(-170, 1860));
    EXPECT_EQ(QSize(pt->ColWidth, pt->RowHeight), QSize(200, 240));
    EXPECT_EQ(Absolute(*ChildrenOf<tTextElement>(*portrait).front()), QPoint(20, 20));
    // The data table fills the bottom right of its 7500 x 10000: the date
    // stands top right.
    const tTextElement* portraitDate = ChildrenOf<tTextElement>(*portrait).back();
    // 7500 - 20 across, and the top margin of 20 down, level with the name.
    EXPECT_EQ(Absolute(*portraitDate), QPoint(7480, 20));
    EXPECT_EQ(portraitDate->Align, tLabelAlign::TopRight);
}

// A birth chart by its name with its date and time on a second line, any
// other chart (and a birth chart without a name: a transit moment made
// from a transit list) by its date and time.
TEST_F(ChartGraphTest, TwoChartPagesLabelABirthChartByNameAndAnyOtherByDate)
{
    auto natal = MakeChart();
    natal->NAME = "Doe";
    natal->FIRSTNAME = "Jane";
    const QString natalDate = QString::fromStdString(FormatDate(*natal) + " " + FormatTime(*natal));
    auto transit = MakeChart(0, 2024);
    transit->NAME = "Transit";
    // With a type other than 0 the name "Transit" must not show, although it is set; the date
    // stands in its place.
    transit->ChartType = 6;
    const QString transitDate = QString::fromStdString(FormatDate(*transit) + " " + FormatTime(*transit));
    const int32_t step = tTwoChartGraph::LineStep;
    // Holds copies of what a label shows, with the place already made absolute, so that expected
    // labels can be written as plain lists.
    struct tLabel {
        QString Text;
        QPoint At;
        uint16_t Align;
    };
    const auto labelsOf = [](const tChartGraph& page) {
        std::vector<tLabel> out;
        for (const tTextElement* label : ChildrenOf<tTextElement>(page))
            out.push_back({label->Text, Absolute(*label), label->Align});
        return out;
    };
    // A failed ASSERT_EQ leaves just this lambda, not the test. It guards the loop, which indexes
    // both lists by the length of the first.
    const auto check = [](const std::vector<tLabel>& got, const std::vector<tLabel>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Text, want[i].Text) << i;
            EXPECT_EQ(got[i].At, want[i].At) << i;
            EXPECT_EQ(got[i].Align, want[i].Align) << i;
        }
    };
    namespace A = tLabelAlign;
    {
        tPage page = Built(new tTwoGraph({natal.get(), transit.get()}));
        check(labelsOf(*page), {{QStringLiteral("Doe Jane"), {20, 20}, A::TopLeft},
                                {natalDate, {20, 20 + step}, A::TopLeft},
                                {transitDate, {9980, 9980}, A::BottomRight}});
        const auto wheels = ChildrenOf<tTwoWheel>(*page);
        ASSERT_EQ(wheels.size(), 1u);
        // The wheel refers to the very chart passed in, not to a copy.
        EXPECT_EQ(wheels[0]->SecondChart, transit.get());
    }
    // The same chart is now a birth chart, but has no name to be labelled by, so it falls back to
    // its moment.
    transit->ChartType = 0;
    transit->NAME.clear();
    {
        tPage page = Built(new tUSTwoGraph({natal.get(), transit.get()}));
        EXPECT_EQ(labelsOf(*page).back().Text, transitDate) << "a birth chart without a name";
    }
    transit->NAME = "Roe";
    {
        tPage page = Built(new tSideBySideGraph({natal.get(), transit.get()}));
        const std::vector<tLabel> labels = labelsOf(*page);
        ASSERT_EQ(labels.size(), 4u);
        // Labels 0 and 1 belong to the first chart. In the bottom corner the lines are stacked
        // upwards: the name stands at 9980 and the date one step above it.
        check({labels[2], labels[3]}, {{QStringLiteral("Roe "), {9980, 9980}, A::BottomRight},
                                       {transitDate, {9980, 9980 - step}, A::BottomRight}});
    }
    // A chart named after its moment is not dated twice.
    natal->NAME = natalDate.toStdString();
    natal->FIRSTNAME.clear();
    {
        tPage page = Built(new tTwoGraph({natal.get(), transit.get()}));
        const std::vector<tLabel> labels = labelsOf(*page);
        // One label for the first chart, whose name says its date, and two for the second. The
        // "Roe " at index 1 proves that no date line came between them.
        ASSERT_EQ(labels.size(), 3u);
        EXPECT_EQ(labels[0].Text, natalDate + QLatin1Char(' '));
        EXPECT_EQ(labels[1].Text, QStringLiteral("Roe "));
    }
}

TEST_F(ChartGraphTest, SideBySidePagesShowTheFirstChartLeftAndTheSecondRight)
{
    auto first = MakeChart();
    auto second = MakeChart(0, 2001);
    for (int style : {1, 2}) {
        SCOPED_TRACE(style);
        // The two branches have unrelated pointer types, so one is cast to the common base to give
        // the conditional a single type.
        tPage page = Built(style == 1 ? static_cast<tChartGraph*>(new tSideBySideGraph({first.get(), second.get()}))
                                      : new tUSSideBySideGraph({first.get(), second.get()}));
        const auto wheels = ChildrenOf<tWheelElement>(*page);
        ASSERT_EQ(wheels.size(), 2u);
        EXPECT_EQ(wheels[0]->Chart, first.get());
        // The wheels lie at equal distances left and right of the page's origin, and are listed in
        // the order of the charts.
        EXPECT_EQ(wheels[0]->X, -kSideBySideOffset);
        EXPECT_EQ(wheels[1]->Chart, second.get());
        EXPECT_EQ(wheels[1]->X, kSideBySideOffset);
    }
}

TEST_F(ChartGraphTest, InfoGivesNameDatePlaceAndTheZoneInSixPlaces)
{
    auto chart = MakeChart();
    chart->NAME = "Doe";
    chart->FIRSTNAME = "Jane";
    chart->BIRTHPLACE = "Paris";
    // The zone takes six characters with two decimals, after "Adjust" and a blank: -5 becomes "
    // -5.00" and 1 becomes "  1.00". That is why the texts below have two and three blanks.
    chart->Zone = -5.0;
    tPage page = Built(new tDaisyGraph({chart.get(), nullptr}));
    QString title, text;
    page->GetInfo(title, text);
    // The title puts the first name first, the reverse of the heading on the page.
    EXPECT_EQ(title, QStringLiteral("Jane Doe"));
    EXPECT_EQ(text, QString::fromStdString(FormatDate(*chart) + " " + FormatTime(*chart))
                        + QStringLiteral("\r\nParis\r\nAdjust  -5.00"));
    // No Build or Compose follows this change: GetInfo reads the chart at the call.
    chart->Zone = 1.0;
    page->GetInfo(title, text);
    EXPECT_TRUE(text.endsWith(QStringLiteral("Adjust   1.00")));
}

TEST_F(ChartGraphTest, ClockPageShowsTheChartsCurrentTimeAtEveryCompose)
{
    auto chart = MakeChart();
    tPage page = Built(new tClockGraph({chart.get(), nullptr}, 60));
    EXPECT_EQ(static_cast<tClockGraph&>(*page).Step, 60);
    ASSERT_NE(static_cast<tClockGraph&>(*page).DateLabel, nullptr);
    EXPECT_EQ(ChildrenOf<tTextElement>(*page).size(), 1u);  // no name
    chart->Hour = 23;
    chart->Minute = 5;
    // Compose alone brings the text up to date, on the label that is already there. A clock can
    // therefore move on without building its page again.
    page->Compose();
    EXPECT_TRUE(static_cast<tClockGraph&>(*page).DateLabel->Text.endsWith(QStringLiteral("23:05")));
    // A rebuild replaces the label; the page must follow the new one.
    page->Rebuild();
    // Just the page is kept across the rebuild. A label pointer taken before it would point to a
    // replaced element, so DateLabel is read anew.
    auto& clock = static_cast<tClockGraph&>(*page);
    EXPECT_EQ(ChildrenOf<tTextElement>(*page).front(), clock.DateLabel);
    chart->Minute = 6;
    page->Compose();
    EXPECT_TRUE(clock.DateLabel->Text.endsWith(QStringLiteral("23:06")));
}

TEST_F(ChartGraphTest, EveryKindDrawsAfterARebuild)
{
    auto first = MakeChart();
    auto second = MakeChart(0, 2001);
    // The pages are raw pointers until the loop below hands them to Built one by one.
    std::vector<tChartGraph*> pages;
    for (int kind : WheelGraphKinds())
        pages.push_back(NewWheelGraph(kind, {first.get(), nullptr}));
    pages.push_back(new tClockGraph({first.get(), nullptr}, 60));
    pages.push_back(new tTwoGraph({first.get(), second.get()}));
    pages.push_back(new tUSTwoGraph({first.get(), second.get()}));
    pages.push_back(new tSideBySideGraph({first.get(), second.get()}));
    pages.push_back(new tUSSideBySideGraph({first.get(), second.get()}));
    for (tChartGraph* raw : pages) {
        tPage page = Built(raw);
        tRecordingCanvas canvas;
        page->Rebuild();
        // At this placement a page coordinate of 10000 lands on pixel 10000 x 76 / 1000 = 760, so
        // the page fills a picture of 760 x 760.
        page->Draw(&canvas, 0, 0, 76, 76, 100, 100, -1);
        // The 50 is a low bar that shows the rebuilt page really draws its content; it is no exact
        // count. raw is still valid here because page owns it until the loop body ends.
        EXPECT_GT(canvas.Calls().size(), 50u) << typeid(*raw).name();
    }
}

}  // namespace
