// The diagram elements: line graphs, previsions grid, lunar calendar,
// value pie and bars, and the sky strip.

#include "ElementFixture.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/techniques/Calc2.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/elements/GPlanet.h"
#include "graphics/elements/LineGrid.h"
#include "graphics/elements/MoonGrid.h"
#include "graphics/elements/PrevGrid.h"
#include "graphics/elements/SkyBackground.h"
#include "graphics/elements/ValueGraphs.h"
#include "platform/gui/PainterCanvas.h"
#include "platform/gui/RecordingCanvas.h"
#include "tests/support/ChartBirth.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace elements {
namespace {

class Diagrams : public tElementTest {};

// A diagram page (root at the origin) built, composed and drawn on a white
// square bitmap.
QImage Render(tElement& page, int side)
{
    // The calls run in this order: Build, then Compose, then Draw on the finished page. Tests that
    // call Compose without Build leave out the first step.
    page.Build();
    page.Compose();
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    tRasterCanvas canvas(image);
    // The division drops the remainder, so the sides used here are multiples of ten: 60 gives 6
    // and 200 gives 20.
    page.Draw(&canvas, 0, 0, side / 10, side / 10, 100, 100, -1);
    canvas.Finish();
    return image;
}

// --- line graphs ---------------------------------------------------------------------

TEST_F(Diagrams, FastPointsHideStrictlyAboveTheirStep)
{
    // Steps are in minutes, 1440 to the day: 15 days are 21600, 100 days 144000 and 125 days
    // 180000. The limits are tested on both sides only at 15 days. The hidden ids are compared as
    // a list, so their order counts too.
    const struct {
        const char* name;
        int32_t step;
        std::vector<int32_t> hidden;
    } cases[] = {
        {"one day", 1440, {}},
        {"exactly 15 days keeps the Moon", 21600, {}},
        {"one minute more hides it", 21601, {2}},
        {"30 days", 43200, {2}},
        {"100 days", 144000, {2, 3, 4, 1}},
        {"125 days and a minute", 180001, {2, 3, 4, 1, 5}},
        {"a year", 525600, {2, 3, 4, 1, 5, 11, 12}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FastPointsForStep(c.step), c.hidden) << c.name;
        // Hiding changes the chart, so each case starts from a fresh one; otherwise points hidden
        // by an earlier case would carry over.
        auto chart = MakeChart();
        HideFastPoints(*chart, c.step);
        // Checks the points that must stay visible as well as the hidden ones, so hiding too many
        // also fails.
        for (int id = 1; id <= 12; ++id) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), id) != c.hidden.end();
            EXPECT_EQ(chart->BodyById(id)->Visible, !hidden) << c.name << " point " << id;
        }
    }
}

TEST_F(Diagrams, LineGridStepsItsDatesAndCarriesTheMinutes)
{
    auto chart = MakeChart();  // 15 June 14:30
    tDrawing page(QString{});
    // With a step of 1500 minutes, date 9 is nine days and nine hours after the start, 24 June
    // 23:30. One step more passes midnight and gives 26 June 00:30, which skips the label 25/6.
    auto* grid = new tLineGrid(&page, {chart.get(), nullptr}, 1500);  // a day and an hour
    page.AddChild(grid);
    page.Build();
    page.Compose();
    EXPECT_EQ(grid->Y, 714);
    EXPECT_EQ(grid->DateLabels[0], QStringLiteral("15/6"));
    EXPECT_EQ(grid->DateLabels[9], QStringLiteral("24/6"));   // 23:30
    EXPECT_EQ(grid->DateLabels[10], QStringLiteral("26/6"));  // 00:30, a day carried
    // The Sun's track at date 11 is the Sun of 26 June 00:30.
    tChart later;
    // Copying the chart keeps everything but the date and time the same, so the independent
    // calculation below must agree with the track. Index 10 is the eleventh date, since index 0 is
    // the chart's own moment.
    later.Assign(*chart);
    later.Day = 26;
    later.Hour = 0;
    later.Minute = 30;
    TheCalc().CalcChart(later);
    const std::vector<tGridPlanet*> tracks = ChildrenOf<tGridPlanet>(*grid);
    ASSERT_EQ(tracks.size(), 12u);
    EXPECT_NEAR(tracks[0]->Track[10], later.BodyLongitude(1), 1e-9);
    EXPECT_NEAR(tracks[1]->Track[0], chart->BodyLongitude(2), 1e-9);

    // 13 dotted rows and 21 columns, the dates along the bottom.
    const std::vector<QLine> lines = LinesIn(*grid, &page);
    // Rows come first, then columns, so index 0 is the top row and index 33 the last column. The
    // 13 rows span 8568 units, 714 apart, and the 21 columns run from 454 to 9534, also 454 apart.
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines[0], QLine(454, 714, 9534, 714));
    EXPECT_EQ(lines[33], QLine(9534, 714, 9534, 714 + 8568));
    const std::vector<tText> texts = TextsIn(*grid, &page);
    // Twelve sign labels come before the 21 dates, so index 12 is the first date and index 32 the
    // last. They stand under the first and the last column.
    ASSERT_EQ(texts.size(), 12u + 21u);
    EXPECT_EQ(texts[12].At, QPoint(454, 10000));
    EXPECT_EQ(texts[32].At, QPoint(9534, 10000));
}

TEST_F(Diagrams, LineGridLabelsSignsWithAbbreviationsWithoutSymbols)
{
    // The option has to be set before Compose, because that is where the sign labels are recorded.
    Options().ShowSymbol = false;
    auto chart = MakeChart();
    // A two-digit month and a one-digit day show that labels give the day first and pad neither
    // number. The chart is not recalculated, as only dates and sign names are checked.
    chart->Month = 11;
    chart->Day = 7;
    tDrawing page(QString{});
    auto* grid = new tLineGrid(&page, {chart.get(), nullptr}, 1440);
    page.AddChild(grid);
    page.Build();
    page.Compose();
    EXPECT_EQ(grid->DateLabels[0], QStringLiteral("7/11"));
    EXPECT_EQ(grid->DateLabels[1], QStringLiteral("8/11"));
    const std::vector<tText> texts = TextsIn(*grid, grid);
    ASSERT_GE(texts.size(), 12u);
    // The signs use the consecutive text numbers 61 to 72, and their positions here are measured
    // from the grid itself, not from the page.
    EXPECT_EQ(texts[0].Text, ChartElementEnv().Text(61));
    EXPECT_EQ(texts[0].At, QPoint(9624, 80));
    EXPECT_EQ(texts[11].Text, ChartElementEnv().Text(72));
}

TEST_F(Diagrams, LineGridNeverHidesAPointItself)
{
    // The page hides the fast points once; a point the user shows again
    // must survive every later build of the grid.
    auto chart = MakeChart();
    tDrawing page(QString{});
    // 43200 minutes are 30 days, a step for which FastPointsForStep does list the Moon. The Moon
    // staying visible therefore shows that building the grid does not apply that list by itself.
    auto* grid = new tLineGrid(&page, {chart.get(), nullptr}, 43200);
    page.AddChild(grid);
    page.Build();
    EXPECT_TRUE(chart->BodyById(2)->Visible);
    EXPECT_TRUE(ChildrenOf<tGridPlanet>(*grid)[1]->Visible);
}

TEST_F(Diagrams, TransitGraphOfAChosenPointBeyondTheFirstTwelveShowsItsLine)
{
    auto natal = MakeChart();
    auto transit = MakeChart(0, 2020);
    const struct {
        const char* name;
        int32_t chosen;
    } cases[] = {{"Ascendant", 13}, {"Midheaven", 22}, {"Chiron", 25}};
    for (const auto& c : cases) {
        // The natal chart is shared by all cases, so every point is set anew and the previous
        // choice is switched off. Points are walked by position but matched by NUM, since the
        // chosen value is an id.
        for (int position = 1; position <= natal->Count(); ++position) {
            tPlanet* point = natal->BodyByIndex(position);
            point->Visible = point->NUM == c.chosen;
        }
        tDrawing page(QString{});
        auto* grid = new tTransOneGrid(&page, {natal.get(), transit.get()}, 1440);
        // The choice must be in place before Build. The chosen ids 13, 22 and 25 all lie beyond
        // the twelve points that the plain line grid tracks.
        grid->ChosenPoint = c.chosen;
        page.AddChild(grid);
        page.Build();
        page.Compose();
        EXPECT_EQ(grid->Chart, transit.get()) << "the tracks are the transiting chart's";
        int shown = 0;
        for (const tAspGridPlanet* line : ChildrenOf<tAspGridPlanet>(*grid))
            if (line->Visible) {
                ++shown;
                EXPECT_EQ(line->Body->NUM, c.chosen) << c.name;
                // The line belongs to the transiting chart but is compared with the natal place of
                // the same point, so the longitude must come from the first chart and not from the
                // second.
                EXPECT_DOUBLE_EQ(line->NatalLongitude, natal->BodyById(c.chosen)->GetLongitude());
            }
        EXPECT_EQ(shown, 1) << c.name;
    }
}

TEST_F(Diagrams, TransitGraphOfAllPlanetsHidesTheNatalCusps)
{
    auto natal = MakeChart();
    auto transit = MakeChart(0, 2020);
    tDrawing page(QString{});
    auto* grid = new tTransAllGrid(&page, {natal.get(), transit.get()}, 1440);
    page.AddChild(grid);
    page.Build();
    const std::vector<tGridPlanet*> lines = ChildrenOf<tGridPlanet>(*grid);
    ASSERT_EQ(lines.size(), 12u + 24u);
    for (int k = 12; k < 36; ++k) {
        EXPECT_EQ(lines[static_cast<std::size_t>(k)]->Body, natal->BodyByIndex(k - 11));
        // Index 20 is the last of the 21 dates. The value there is still exactly the natal
        // longitude, as a natal point does not move along the graph.
        EXPECT_EQ(lines[static_cast<std::size_t>(k)]->Track[20], natal->BodyByIndex(k - 11)->GetLongitude());
    }
    EXPECT_FALSE(lines[12 + 12]->Visible) << "the Ascendant";
    EXPECT_TRUE(lines[12]->Visible) << "the natal Sun";
}

// --- previsions ------------------------------------------------------------------------

tPrevisionRec* Step(double positive, double negative, int day, int hour = 12, int month = 3)
{
    auto* step = new tPrevisionRec;
    step->positive = positive;
    step->negative = negative;
    // The negative score is passed with its sign, so the total is a plain sum: 500 and -300 give
    // 200.
    step->total = positive + negative;
    step->Year = 2024;
    step->Month = static_cast<uint16_t>(month);
    step->Day = static_cast<uint16_t>(day);
    step->Hour = static_cast<uint16_t>(hour);
    return step;
}

std::vector<QString> ScaleLabels(const tElement& grid)
{
    std::vector<QString> labels;
    // Dates stand at y 10000, so the second condition keeps a date in the same column from being
    // taken for a scale label.
    for (const tText& text : TextsIn(grid, &grid))
        if (text.At.x() == 500 && text.At.y() < 10000)
            labels.push_back(text.Text);
    return labels;
}

TEST_F(Diagrams, PrevisionsScaleReachesOneThousandBeyondTheScores)
{
    // Scores are rounded outward to whole thousands, and each side of zero has at least one: 3400
    // needs 4000 on top, while -200 still needs -1000 below. The labels are expected from top to
    // bottom.
    const struct {
        const char* name;
        double high, low;
        std::vector<QString> labels;
    } cases[] = {
        {"within 999", 999.0, -999.0, {"1000", "0", "-1000"}},
        {"3400 on top", 3400.0, -200.0, {"4000", "3000", "2000", "1000", "0", "-1000"}},
        {"-2500 below", 10.0, -2500.0, {"1000", "0", "-1000", "-2000", "-3000"}},
    };
    for (const auto& c : cases) {
        tPrevCollection steps;
        // High and low sit in different steps, so the scale has to look through the whole
        // collection and not just at one entry.
        steps.Add(Step(c.high, 0.0, 1));
        steps.Add(Step(0.0, c.low, 2));
        tDrawing page(QString{});
        auto* grid = new tPrevGrid(&page, {nullptr, nullptr}, &steps);
        page.AddChild(grid);
        page.Compose();
        EXPECT_EQ(ScaleLabels(*grid), c.labels) << c.name;
        // The zero line is the one solid grid line.
        const tPrevGrid::tScale scale = tPrevGrid::ScaleOf(&steps);
        // High counts thousands above zero. For 3400 it is 4, which puts the zero line four rows
        // below the top edge at 500.
        EXPECT_EQ(scale.ZeroY, 500 + scale.High * scale.RowHeight) << c.name;
        // y grows downward, so a score of 1000 lies one row above zero.
        EXPECT_EQ(scale.Y(1000.0), scale.ZeroY - scale.RowHeight) << c.name;
    }
}

TEST_F(Diagrams, PrevisionsWithFewerThanTwoStepsDrawFrameAndScaleOnly)
{
    // A curve segment needs two points, and the spacing of the dates needs two steps. Neither an
    // empty collection nor a single step offers that, so both must be handled without columns,
    // curves or dates.
    for (int n : {0, 1}) {
        tPrevCollection steps;
        if (n == 1)
            steps.Add(Step(500.0, -300.0, 1));
        tDrawing page(QString{});
        auto* grid = new tPrevGrid(&page, {nullptr, nullptr}, &steps);
        page.AddChild(grid);
        page.Compose();
        EXPECT_EQ(LinesIn(*grid, grid).size(), 3u) << n << " steps: the three rows of the scale";
        EXPECT_EQ(ScaleLabels(*grid), (std::vector<QString>{"1000", "0", "-1000"})) << n;
        EXPECT_EQ(TextsIn(*grid, grid).size(), 3u) << n << " steps: no dates";
        // Render builds and composes the page again, so it runs after the recorded lines and texts
        // have been counted.
        EXPECT_FALSE(Render(page, 200).isNull()) << "draws without a fault";
    }
}

TEST_F(Diagrams, PrevisionsLabelTimesWithinOneDay)
{
    tPrevCollection hourly;
    // Steps at 08:00, 09:00, 10:00 and 11:00 of the same day. The first label gives the date and
    // the others the time, so the day is still named once.
    for (int h = 8; h < 12; ++h)
        hourly.Add(Step(10.0 * h, -50.0, 5, h));
    tDrawing page(QString{});
    auto* grid = new tPrevGrid(&page, {nullptr, nullptr}, &hourly);
    page.AddChild(grid);
    page.Compose();
    std::vector<QString> dates;
    for (const tText& text : TextsIn(*grid, grid))
        if (text.At.y() == 10000)
            dates.push_back(text.Text);
    EXPECT_EQ(dates, (std::vector<QString>{"5/3", "09:00", "10:00", "11:00"}));
    // Three curves of three segments after the grid (3 rows, 4 columns).
    EXPECT_EQ(LinesIn(*grid, grid).size(), 3u + 4u + 9u);
}

TEST_F(Diagrams, DateAxisLabelsReadDatesForWholeDaysAndTimesWithinOne)
{
    const auto steps = [](int count, int stepMinutes) {
        std::vector<tDateTimeRec> out;
        // The fields are year, month, day, hour and minute.
        tDateTimeRec at{2023, 6, 15, 9, 30};
        for (int i = 0; i < count; ++i) {
            out.push_back(at);
            // Whole days go into the day and the rest into the minutes; NormalizeDateTime then
            // carries both. A step of 2160 minutes adds one day and 720 minutes: 15/6 09:30
            // becomes 16/6 21:30 and then 18/6 09:30, so the third label skips 17/6.
            at.Day = static_cast<uint16_t>(at.Day + stepMinutes / 1440);
            at.Minute = static_cast<uint16_t>(at.Minute + stepMinutes % 1440);
            NormalizeDateTime(at);
        }
        return out;
    };
    // In the yearly case 2024 is a leap year, so 365 days after 15 June 2023 falls on 14 June
    // 2024. The next step is 14 June again, and only the year tells the two labels apart.
    const struct {
        const char* name;
        std::vector<tDateTimeRec> steps;
        std::vector<QString> labels;
    } cases[] = {
        {"hourly", steps(3, 60), {"15/6", "10:30", "11:30"}},
        {"daily", steps(3, 1440), {"15/6", "16/6", "17/6"}},
        {"a month keeping the day", {{2023, 6, 15, 9, 30}, {2023, 7, 15, 9, 30}}, {"15/6", "15/7"}},
        {"a year: the dates repeat without it",
         steps(3, 365 * 1440),
         {"15/6/2023", "14/6/2024", "14/6/2025"}},
        {"a day and a half", steps(3, 2160), {"15/6", "16/6", "18/6"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateAxisLabels(c.steps), c.labels) << c.name;
}

// 52 weekly steps on pictures of every size: as many dates as fit side by
// side, every k-th from the first, none running into the next.
TEST_F(Diagrams, LongDateAxisLabelsEveryKthStepThatFits)
{
    tPrevCollection weekly;
    // Step always writes 2024 into its record. The 52 weeks starting on 1 January end on 23
    // December, so the records and the dates list stay in the same year.
    tDateTimeRec at{2024, 1, 1, 12, 0};
    std::vector<tDateTimeRec> dates;
    for (int week = 0; week < 52; ++week) {
        auto* step = Step(100.0 * (week % 7), -80.0 * (week % 5), at.Day, at.Hour, at.Month);
        weekly.Add(step);
        // The same moments are kept aside, because DateAxisLabels works on plain dates and gives
        // the full list that the drawn labels are compared with.
        dates.push_back(at);
        at.Day = static_cast<uint16_t>(at.Day + 7);
        NormalizeDateTime(at);
    }
    const std::vector<QString> all = DateAxisLabels(dates);
    tDrawing page(QString{});
    auto* grid = new tPrevGrid(&page, {nullptr, nullptr}, &weekly);
    page.AddChild(grid);
    page.Compose();
    // The page is composed once and drawn at four sizes, so the right choice of labels cannot
    // depend on a new Compose for each size.
    for (const QSize size : {QSize(300, 300), QSize(760, 760), QSize(1600, 1000), QSize(4000, 1000)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        tRecordingCanvas canvas(tCanvasKind::Bitmap, 96);
        page.Draw(&canvas, 250, 250, size.width() / 10, size.height() / 10, 90, 90, -1);
        std::vector<QRect> boxes;
        std::vector<QString> shown;
        for (const tCanvasCall& call : canvas.Calls()) {
            // Only dates contain a slash; the scale labels, which are plain numbers, are passed
            // over.
            if (call.Op != QLatin1String("TextOut") || !call.Text.contains(QLatin1Char('/')))
                continue;
            tRecordingCanvas probe;
            // The recorded call holds an anchor, not the place of the ink. Setting the recorded
            // state on a second canvas gives the font and the text origin that apply to that call,
            // and from them the real box of the text.
            probe.SetState(call.State);
            const QPoint origin = probe.TextOrigin(call.Args[0], call.Args[1], call.Text);
            boxes.push_back(QFontMetrics(probe.ResolvedFont()).boundingRect(call.Text).translated(origin));
            shown.push_back(call.Text);
        }
        ASSERT_GE(shown.size(), 2u);
        ASSERT_LE(shown.size(), all.size());
        // The second label shown gives the spacing. If it is all[4], k is 4 and the labels must be
        // all[0], all[4], all[8] and so on. This works because no date occurs twice within the
        // year.
        const std::size_t k = static_cast<std::size_t>(std::find(all.begin(), all.end(), shown[1]) - all.begin());
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], all[i * k]) << "label " << i;
        // Labels are recorded from left to right, so comparing neighbours is enough to rule out
        // any overlap.
        for (std::size_t i = 1; i < boxes.size(); ++i)
            EXPECT_LT(boxes[i - 1].right(), boxes[i].left()) << shown[i - 1].toStdString() << " runs into "
                                                            << shown[i].toStdString();
        EXPECT_LT(shown.size(), all.size()) << "52 dates never fit side by side";
        // Integer division makes this 52 / 8 = 6, so even the 300-pixel picture has to show six
        // dates.
        EXPECT_GE(shown.size(), all.size() / 8) << "but a good share of them do";
    }
}

// --- lunar calendar -------------------------------------------------------------------

tLunarPhases Phases(double T0, double T8)
{
    tLunarPhases phases;
    for (int i = 0; i <= 8; ++i) {
        // The nine moments are evenly spaced from T0 to T8, both included, so moment 4 lies
        // exactly halfway.
        phases.T[static_cast<std::size_t>(i)] = T0 + (T8 - T0) * i / 8.0;
        // A quarter turn for each phase, with 12.5 degrees added so that no phase falls on the
        // start of a sign. The values are not reduced to 360: phase 8 has 732.5.
        phases.MoonLongitude[static_cast<std::size_t>(i)] = 90.0 * i + 12.5;
        // The days run from 1 to 25 in steps of three and stay within March.
        phases.Dates[static_cast<std::size_t>(i)] = tDateTimeRec{2024, 3, static_cast<uint16_t>(1 + 3 * i), 6, 15};
    }
    return phases;
}

TEST_F(Diagrams, MoonCalendarPlacesSymbolsAndTheMarkerInTime)
{
    auto chart = MakeChart();
    const double T0 = chart->T - 0.001, T8 = chart->T + 0.001;  // the chart halfway
    tDrawing page(QString{});
    auto* grid = new moonchart::tMoonGrid(&page, {chart.get(), chart.get()}, Phases(T0, T8));
    page.AddChild(grid);
    page.Build();
    page.Compose();
    const std::vector<moonchart::tMoon*> moons = ChildrenOf<moonchart::tMoon>(*grid);
    ASSERT_EQ(moons.size(), 9u);
    // The heights repeat every four phases, so the nine symbols cover two cycles: new moon at 0, 4
    // and 8, full moon at 2 and 6, quarters between them.
    const int heights[] = {1000, -1000, -3000, -1000, 1000, -1000, -3000, -1000, 1000};
    for (int i = 0; i <= 8; ++i) {
        EXPECT_EQ(moons[static_cast<std::size_t>(i)]->X, 1000 * i - 4000);
        EXPECT_EQ(moons[static_cast<std::size_t>(i)]->Y, heights[i]);
    }
    // New moon: a disc of radius 320 filled; first quarter: the inner arc
    // centred 296 units to the left.
    EXPECT_EQ(PrimitivesOf<tCircle>(*moons[0]).front()->R, 320);
    EXPECT_EQ(PrimitivesOf<tFloodFill>(*moons[0]).size(), 1u);
    EXPECT_TRUE(PrimitivesOf<tFloodFill>(*moons[2]).empty()) << "the full moon stays open";
    // The second arc is the inner edge of the crescent. It moves to the other side for the last
    // quarter, so only the sign of X changes between phases 1 and 3.
    EXPECT_EQ(PrimitivesOf<tArc>(*moons[1])[1]->X, -296);
    EXPECT_EQ(PrimitivesOf<tArc>(*moons[3])[1]->X, 296);

    // Starts at a value that neither call may return, so a MarkerX that leaves x untouched is
    // caught.
    int32_t x = 1;
    ASSERT_TRUE(grid->MarkerX(T0, x));
    EXPECT_EQ(x, -4000);
    ASSERT_TRUE(grid->MarkerX(T8, x));
    EXPECT_EQ(x, 4000);
    const std::vector<QLine> lines = LinesIn(*grid, grid);
    // One axis, nine ticks and the marker, which is recorded last. The chart lies halfway between
    // T0 and T8, so its marker stands at x 0.
    ASSERT_EQ(lines.size(), 1u + 9u + 1u);
    EXPECT_EQ(lines.back(), QLine(0, -4000, 0, 4000));
}

TEST_F(Diagrams, MoonCalendarWithoutComputedPhasesHasNoMarker)
{
    auto chart = MakeChart();
    tDrawing page(QString{});
    auto* grid = new moonchart::tMoonGrid(&page, {chart.get(), nullptr}, tLunarPhases{});
    page.AddChild(grid);
    page.Build();
    page.Compose();
    int32_t x = 0;
    // With a default phase record there is no span of time to place the chart in, and MarkerX says
    // so through its return value.
    EXPECT_FALSE(grid->MarkerX(chart->T, x));
    EXPECT_EQ(LinesIn(*grid, grid).size(), 1u + 9u) << "the axis and the ticks";
    EXPECT_TRUE(TextsIn(*grid, grid).empty());
}

TEST_F(Diagrams, MoonPhaseInformationGivesSignLongitudeAndDate)
{
    auto chart = MakeChart();
    tDrawing page(QString{});
    // The moon is a local object and is not added to the page as a child, so its lifetime ends
    // here with the test.
    moonchart::tMoon moon(&page, chart->BodyById(2), 2, Phases(0.0, 0.1));
    QString title, text;
    moon.GetInfo(title, text);
    EXPECT_EQ(title, QStringLiteral("Doe Moon"));
    // Phase 2: 192.5 degrees, 12 degrees 30 in Libra; 7 March 06:15.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    // The number after the dot is minutes of arc, not a decimal fraction: 12.5 degrees read 12.30.
    // Libra is the seventh sign, as 192.5 lies between 180 and 210.
    EXPECT_EQ(lines[0], QStringLiteral("Moon ") + ChartElementEnv().Text(7) + QStringLiteral(" 12.30"));
    EXPECT_EQ(lines[1], QStringLiteral("lg = 192.30"));
    // Only the time at the end is compared, which leaves the form of the date before it open.
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" 06:15"))) << lines[2].toStdString();
}

// --- values -------------------------------------------------------------------------------

tValueRec Record(std::initializer_list<int32_t> values)
{
    tValueRec rec;
    // Domains count from 1, so the first value in the list belongs to domain 1.
    int d = 1;
    for (const int32_t v : values)
        rec.SetValue(d++, v);
    return rec;
}

// The fan angle (radians) of a point of the pie's ellipse.
double FanAngle(int32_t x, int32_t y)
{
    // Dividing by the half axes, 4500 across and 6000 down, turns the ellipse back into a circle.
    // Both signs are reversed, so 0 points left and a quarter turn points up: the point 0, -6000
    // gives pi / 2.
    return std::atan2(-y / 6000.0, -x / 4500.0);
}

TEST_F(Diagrams, PieSlicesRunByNetValueAndShareTheFan)
{
    // Nets 3, -2, 0, 5, 1, 0, 7, 4.
    const tValueRec positive = Record({5, 0, 2, 5, 3, 4, 7, 4});
    const tValueRec negative = Record({-2, -2, -2, 0, -2, -4, 0, 0});
    tDrawing page(QString{});
    auto* pie = new tVPie(&page, &positive, &negative);
    page.AddChild(pie);
    page.Compose();
    // Domains run from the lowest net to the highest, and equal nets keep their own order: 3 comes
    // before 6, both at zero.
    EXPECT_EQ(pie->Order, (std::array<uint8_t, 8>{2, 3, 6, 5, 1, 8, 4, 7}));
    const std::vector<tPie*> slices = PrimitivesOf<tPie>(*pie);
    ASSERT_EQ(slices.size(), 6u) << "domains 3 and 6 have no slice";
    // A share is the size of the net without its sign, in drawing order, so domain 2 with -2 takes
    // 2. The six shares add up to 22 and divide a fan of 1.4 pi between them.
    const int shares[] = {2, 1, 3, 4, 5, 7};
    double start = -M_PI / 5.0;
    for (std::size_t k = 0; k < slices.size(); ++k) {
        const tPie& slice = *slices[k];
        EXPECT_NEAR(FanAngle(slice.X4, slice.Y4), start, 1e-3) << "slice " << k << " starts where the last ended";
        const double end = start + shares[k] * 1.4 * M_PI / 22.0;
        // FanAngle returns at most pi, so a larger end is brought back by a full turn. The fan
        // starts at -0.2 pi and the last slice ends at 1.2 pi, which is read as -0.8 pi; the
        // earlier ends need no change.
        EXPECT_NEAR(FanAngle(slice.X3, slice.Y3), end > M_PI ? end - 2 * M_PI : end, 1e-3) << "slice " << k;
        start = end;
    }
    // Each slice's brush is its domain's colour: no flood fill is recorded.
    EXPECT_TRUE(PrimitivesOf<tFloodFill>(*pie).empty());
    const std::vector<tSetBkColor*> brushes = PrimitivesOf<tSetBkColor>(*pie);
    ASSERT_EQ(brushes.size(), 6u);
    EXPECT_EQ(brushes[0]->Color, static_cast<tColorRef>(Options().ValueItem(2).COLORUPPER));
    const std::vector<tText> texts = TextsIn(*pie, pie);
    // Each slice has two texts, first its net value and then the name of its domain, so a domain
    // without a slice has none.
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[0].Text, QStringLiteral("-2"));
    EXPECT_EQ(texts[1].Text, ChartElementEnv().Text(340));
}

TEST_F(Diagrams, ThinPieSliceOnASmallPictureLeavesTheBackgroundAlone)
{
    // The nets 1 and 400 give the thin slice 1 / 401 of the fan, about 0.011 radians. On a
    // 60-pixel picture that is less than one pixel even at the outer edge, so its outline encloses
    // no area that a flood fill could start in.
    const tValueRec positive = Record({1, 0, 0, 0, 0, 0, 0, 400});
    const tValueRec negative = Record({0, 0, 0, 0, 0, 0, 0, 0});
    tDrawing page(QString{});
    page.AddChild(new tVPie(&page, &positive, &negative));
    const QImage image = Render(page, 60);
    EXPECT_EQ(PixelRef(image, QPoint(1, 1)), 0xFFFFFFu) << "no fill escaped into the corner";
    EXPECT_EQ(PixelRef(image, QPoint(58, 58)), 0xFFFFFFu) << "nor below the open fan";
    // 3000 units above the fan's centre (5500, 6500) lies the wide slice.
    EXPECT_EQ(PixelRef(image, QPoint(33, 21)), static_cast<uint32_t>(Options().ValueItem(8).COLORUPPER));
}

TEST_F(Diagrams, BarsWithEveryCounterZeroDrawTheZeroLineAndNames)
{
    // All counters are zero, so there is no range of values to derive a scale from; the diagram
    // must still be drawn.
    const tValueRec zero;
    tDrawing page(QString{});
    auto* bars = new tVBar(&page, &zero, &zero);
    page.AddChild(bars);
    EXPECT_FALSE(Render(page, 200).isNull()) << "draws without a fault";
    EXPECT_TRUE(PrimitivesOf<tRectangle>(*bars).empty());
    const std::vector<QLine> lines = LinesIn(*bars, bars);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].y1(), lines[0].y2());
    const std::vector<tText> texts = TextsIn(*bars, bars);
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0].Text, ChartElementEnv().Text(339));
    // The first two names are 1200 units apart, as are the bars, and stand on two different rows
    // so that long names do not collide. The x values 750 and 1950 are the middles of the first
    // two bars.
    EXPECT_EQ(texts[0].At, QPoint(750, 9900));
    EXPECT_EQ(texts[1].At, QPoint(1950, 9600));
}

TEST_F(Diagrams, BarsStackTheirPartsAndFillOnlyTallOnes)
{
    // Domain 1: +60 -20 (net 40); domain 2: +10 -40 (net -30); domain 3:
    // +1 (a part of 90 units: outlined, not filled).
    const tValueRec positive = Record({60, 10, 1, 0, 0, 0, 0, 0});
    const tValueRec negative = Record({-20, -40, 0, 0, 0, 0, 0, 0});
    tDrawing page(QString{});
    auto* bars = new tVBar(&page, &positive, &negative);
    page.AddChild(bars);
    page.Compose();
    // scale 9000 / 100 = 90 units per point; the zero line at 60 x 90.
    const int32_t z = 5400;
    std::vector<QRect> parts;
    for (const tRectangle* r : PrimitivesOf<tRectangle>(*bars))
        parts.emplace_back(QPoint(r->X1, r->Y1), QPoint(r->X2, r->Y2));
    // The parts are listed from domain 1 to 3, and a part of zero height is not recorded: domain 3
    // has one rectangle and domains 4 to 8 none. In domain 1 the net of 40 takes 3600 units and
    // the remaining 20 of the positive counter reach 5400.
    const std::vector<QRect> expected = {
        {QPoint(250, z), QPoint(1250, z + 1800)},          // negative counter
        {QPoint(250, z), QPoint(1250, z - 3600)},          // net, positive
        {QPoint(250, z - 3600), QPoint(1250, z - 5400)},   // rest of the positive counter
        {QPoint(1450, z + 2700), QPoint(2450, z + 3600)},  // rest of the negative counter
        {QPoint(1450, z), QPoint(2450, z + 2700)},         // net, negative
        {QPoint(1450, z), QPoint(2450, z - 900)},          // positive counter
        {QPoint(2650, z), QPoint(3650, z - 90)},           // too thin to fill
    };
    EXPECT_EQ(parts, expected);
    // Seven rectangles but six fills, because the part of 90 units is left out.
    EXPECT_EQ(PrimitivesOf<tFloodFill>(*bars).size(), 6u);
    EXPECT_EQ(LinesIn(*bars, bars).back(), QLine(0, z, 10000, z));
}

// --- sky view ---------------------------------------------------------------------------------

TEST_F(Diagrams, SkyMeridianFollowsTheSiderealTime)
{
    // The meridian is a longitude on the ecliptic, whose tangent is that of the sidereal angle
    // divided by the cosine of the obliquity. For 45 degrees this is 1 / 0.917, an angle of 47.46.
    // At the multiples of 90 both angles agree. In the south the result is turned by 180 degrees.
    const struct {
        const char* name;
        double theta;
        bool south;
        double meridian;
        double tolerance;
    } cases[] = {
        {"90 degrees", 90.0, false, 90.0, 1e-9},
        {"270 degrees", 270.0, false, 270.0, 1e-9},
        {"0 degrees", 0.0, false, 0.0, 1e-9},
        {"45 degrees", 45.0, false, 47.46, 0.01},
        {"180 degrees", 180.0, false, 180.0, 1e-9},
        {"90 degrees south", 90.0, true, 270.0, 1e-9},
        {"45 degrees south", 45.0, true, 227.46, 0.01},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SkyMeridianFromSidereal(c.theta, 0.0, c.south), c.meridian, c.tolerance) << c.name;
}

TEST_F(Diagrams, SkyStripPlacesSignsCuspsAndGlyphsAlike)
{
    auto chart = MakeChart();
    // Glyphs are checked against the sign lines, so the Sun is put on the start of Aries, where
    // both must share one x.
    chart->BodyById(1)->SetLongitude(0.0);  // the Sun on 0 Aries
    chart->BodyById(14)->Visible = false;   // a hidden cusp draws no mark
    tDrawing page(QString{});
    auto* sky = new tSkyBackground(&page, 0.0, {chart.get(), nullptr});
    page.AddChild(sky);
    page.Build();
    page.Compose();
    const std::vector<QLine> lines = LinesIn(*sky, sky);
    ASSERT_GE(lines.size(), 12u);
    // The meridian is the middle of the strip at 5000, and 360 degrees span its 10000 units.
    EXPECT_EQ(lines[0], QLine(5000, 1, 5000, 10000)) << "0 Aries under a meridian of 0";
    const std::vector<tText> texts = TextsIn(*sky, sky);
    // The sign's name stands at the middle of its 30 degrees: 15 degrees are 417 units, and 5000 -
    // 417 is 4583.
    EXPECT_EQ(texts[0].At, QPoint(4583, 9900));
    const std::vector<tSkyPlanet*> glyphs = ChildrenOf<tSkyPlanet>(*sky);
    // The hidden cusp still has its glyph object among the 24; only its mark is missing below.
    ASSERT_EQ(glyphs.size(), 24u);
    EXPECT_EQ(QPoint(glyphs[0]->X, glyphs[0]->Y), QPoint(5000, 5000)) << "the Sun on the Aries line";
    for (const tSkyPlanet* glyph : glyphs)
        EXPECT_EQ(glyph->X, SkyX(glyph->Body->GetLongitude(), 0.0, true)) << glyph->Body->NUM;
    // Cusp marks: every shown cusp, at its place across the strip.
    std::vector<QLine> marks;
    for (const QLine& line : lines)
        if (line.y1() == 3000)
            marks.push_back(line);
    ASSERT_EQ(marks.size(), 11u);
    EXPECT_EQ(marks[0].x1(), SkyX(chart->CuspLongitude(1), 0.0, true));

    // South of the equator the signs run the other way.
    EXPECT_EQ(SkyX(30.0, 0.0, true), 10000 - SkyX(30.0, 0.0, false));
    // 30 degrees are 833 units, added to or taken from the centre at 5000 depending on the flag.
    EXPECT_EQ(SkyX(30.0, 0.0, false), 5833);
}

TEST_F(Diagrams, SunAboveHorizonBetweenDescendantAndAscendant)
{
    auto chart = MakeChart();
    // The half circle above the horizon runs from 280 up through 0 to 100, so a plain comparison
    // of longitudes is not enough. Counted from the Descendant, 281 is 1 degree on, 10 is 90 and
    // 99 is 179, all above; 279 is 359 degrees on and below.
    chart->SetCuspLongitude(1, 100.0);
    chart->SetCuspLongitude(7, 280.0);
    const struct {
        const char* name;
        double sun;
        bool above;
    } cases[] = {
        {"one degree after the Descendant", 281.0, true},
        {"one degree before it", 279.0, false},
        {"on the Midheaven side across 0", 10.0, true},
        {"on the Descendant", 280.0, false},
        {"one degree before the Ascendant", 99.0, true},
    };
    for (const auto& c : cases) {
        chart->BodyById(1)->SetLongitude(c.sun);
        EXPECT_EQ(SunAboveHorizon(*chart), c.above) << c.name;
    }
}

}  // namespace
}  // namespace elements
