/*
 * Samples the longitudes of twelve points at 21 dates and draws them over a grid of sign rows,
 * with fixed natal lines added by the transit kinds. Build fills the tracks from a working copy of
 * the chart, hands them over as children and then spreads the visible glyphs. Compose records the
 * grid and its labels and reads DateLabels, so Build has to run first. The transit kinds sample
 * the second chart the same way, get their natal lines from the virtual MakeNatalLine and spread
 * all glyphs together at the end.
 */
#include "graphics/elements/LineGrid.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/elements/GPlanet.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Ids 1 to 12 fill array slots 0 to 11, so the tracked points need consecutive ids starting at 1.
constexpr int kTrackedPoints = 12;   // the Sun to the node
// Counts list positions, not ids: BodyByIndex is asked for 1 to 24.
constexpr int kNatalLines = 24;      // the bodies, Lilith, the node and the cusps

// Moves the glyphs of a column (page units along y) apart by at least gap,
// each crowd spreading around where it stood, all kept between top and
// bottom when the column has room for them.
void SpreadColumn(std::vector<tGPlanet*>& glyphs, double gap, double top, double bottom)
{
    const std::size_t n = glyphs.size();
    if (n < 2)
        return;
    // The passes below compare neighbours only, so the order has to be settled first.
    std::sort(glyphs.begin(), glyphs.end(), [](const tGPlanet* a, const tGPlanet* b) { return a->Y < b->Y; });
    std::vector<double> y(n);
    for (std::size_t i = 0; i < n; ++i)
        y[i] = glyphs[i]->Y;
    // When the gaps do not fit, the glyphs still get their distance and the column may run past
    // its ends.
    const bool room = gap * static_cast<double>(n - 1) <= bottom - top;
    // Pushing one pair apart can crowd the next, so passes repeat until no pair moves; the limit
    // guarantees an end.
    for (int round = 0; round < 1000; ++round) {
        bool moved = false;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // The extra unit covers the final rounding. With gap 300 and places 1000 and 1100,
            // lack is 201 and the pair moves to 899.5 and 1200.5, rounded to 900 and 1201. A pair
            // already gap apart yields at most 1 and is left alone.
            const double lack = gap - (y[i + 1] - y[i]) + 1.0;
            if (lack <= 1.0)
                continue;
            y[i] -= lack / 2;
            y[i + 1] += lack / 2;
            moved = true;
        }
        if (room) {
            // The whole column shifts by its overshoot, which keeps the distances just made: a
            // first glyph 40 above top moves every glyph down by 40.
            const double low = std::max(top - y.front(), 0.0);
            const double high = std::max(y.back() - bottom, 0.0);
            for (double& v : y)
                v += low - high;
        }
        if (!moved)
            break;
    }
    for (std::size_t i = 0; i < n; ++i)
        glyphs[i]->Y = static_cast<int32_t>(std::lround(y[i]));
}

}  // namespace

std::vector<int32_t> FastPointsForStep(int32_t stepMinutes)
{
    static const struct {
        int32_t above;  // minutes
        std::vector<int32_t> ids;
    } rows[] = {
        {21600, {2}}, {50400, {3}}, {64800, {4}}, {136800, {1}}, {180000, {5}}, {518400, {11, 12}},
    };
    std::vector<int32_t> hidden;
    // The rows add up: a step of 64800 hides 2 and 3, but not yet 4.
    for (const auto& row : rows)
        if (stepMinutes > row.above)
            hidden.insert(hidden.end(), row.ids.begin(), row.ids.end());
    return hidden;
}

void HideFastPoints(tChart& chart, int32_t stepMinutes)
{
    // Points the chart lacks are skipped, and no flag is ever set back to true.
    for (const int32_t id : FastPointsForStep(stepMinutes))
        if (tPlanet* point = chart.BodyById(id))
            point->Visible = false;
}

// --- tLineGrid ------------------------------------------------------------------

tLineGrid::tLineGrid(tElement* Parent, const tChartPair& Charts, int32_t Step)
    : tChartElement(Parent), Chart(Charts.First), Step(Step)
{
    Name = QStringLiteral("LineGrid");
    Movable = false;
    Y = RowHeight;
}

void tLineGrid::Build()
{
    BuildTracks();
    SpreadGlyphs();
}

void tLineGrid::SpreadGlyphs()
{
    std::vector<tGPlanet*> glyphs;
    double gap = 0.0;
    // Without a chart no track was added, so there may be no child list.
    if (Children != nullptr)
        for (tBaseRec* child : *Children)
            if (auto* glyph = dynamic_cast<tGPlanet*>(child); glyph != nullptr && glyph->Visible) {
                glyphs.push_back(glyph);
                // The largest visible glyph sets one distance for the whole column.
                gap = std::max(gap, kGlyphRoom * glyph->GlyphSize());
            }
    SpreadColumn(glyphs, gap, 0.0, 12.0 * RowHeight);
}

void tLineGrid::BuildTracks()
{
    if (Chart == nullptr)
        return;
    const tcalc2& calc = ChartElementEnv().GetCalc();
    // The chart is computed before the tracks are made from its points and before it is copied.
    calc.CalcChart(*Chart);
    std::array<tGridPlanet*, kTrackedPoints> tracks{};
    for (int id = 1; id <= kTrackedPoints; ++id)
        tracks[static_cast<std::size_t>(id - 1)] = new tGridPlanet(this, Chart->BodyById(id), ColWidth, RowHeight);

    // Stepping a copy leaves Chart itself at its own moment.
    auto working = std::make_unique<tChart>();
    working->Assign(*Chart);
    calc.CalcChart(*working);
    std::vector<tDateTimeRec> dates;
    for (int i = 1; i <= kDates; ++i) {
        // Keeps only the date part of the copy, taken before the step, so entry 0 is the starting
        // date.
        dates.push_back(*working);
        for (int id = 1; id <= kTrackedPoints; ++id)
            tracks[static_cast<std::size_t>(id - 1)]->Track[static_cast<std::size_t>(i - 1)] =
                working->BodyLongitude(id);
        // The last date is sampled without a further step.
        if (i < kDates) {
            // Splitting the step keeps the 16-bit minute field in range: 1500 minutes add 1 day
            // and 60 minutes. The date has to be normalised before the chart is computed again.
            working->Day = static_cast<uint16_t>(working->Day + Step / 1440);
            working->Minute = static_cast<uint16_t>(working->Minute + Step % 1440);
            NormalizeDateTime(*working);
            calc.CalcChart(*working);
        }
    }
    const std::vector<QString> labels = DateAxisLabels(dates);
    // DateLabels holds kDates entries, so no more labels than dates may arrive here.
    std::copy(labels.begin(), labels.end(), DateLabels.begin());
    for (tGridPlanet* track : tracks)
        AddChild(track);
}

void tLineGrid::Compose()
{
    tElement::Compose();
    const tChartElementEnv& env = ChartElementEnv();
    TOptions& options = env.GetOptions();
    tRecordElement recorder(this);
    const int32_t right = ColWidth * kDates;
    const int32_t bottom = RowHeight * 12;

    recorder.SetColor(static_cast<tColorRef>(options.BaseItem().COLORNATAL));
    recorder.SetLineStyle(0, 1);
    recorder.SetLineStyle(2, 1);
    for (int k = 0; k <= 12; ++k)
        recorder.Line(ColWidth, RowHeight * k, right, RowHeight * k);
    for (int i = 1; i <= kDates; ++i)
        recorder.Line(ColWidth * i, 0, ColWidth * i, bottom);
    recorder.SetLineStyle(0, 1);

    // The sign labels take the text colour the canvas has: no colour is
    // recorded before them.
    const int32_t labelX = static_cast<int32_t>(ColWidth * 21.2);
    // The labels start at x 9624, just right of the last date's line at 9534, each at the top of
    // its sign's row.
    for (int s = 1; s <= 12; ++s)
        RecordSignGlyph(recorder, s, QPoint(labelX, RowHeight * (s - 1)));

    const tOptionItem& text = options.TextItem();
    recorder.SetTextColor(static_cast<tColorRef>(text.COLORNATAL));
    recorder.SetTextStyle(text.FONTNAME, env.FontCharset(), 0, TextSize(text.FONTSIZE));
    recorder.SetTextAlign(0);
    std::vector<tAxisLabels::tLabel> dates;
    for (int i = 1; i <= kDates; ++i)
        dates.push_back({ColWidth * i, DateLabels[static_cast<std::size_t>(i - 1)]});
    // Relative to the element, which stands RowHeight down the page, this puts the dates at page y
    // 10000.
    recorder.AxisLabels(10000 - RowHeight, std::move(dates));
}

// --- transit kinds ------------------------------------------------------------------

tTransAllGrid::tTransAllGrid(tElement* Parent, const tChartPair& Charts, int32_t Step)
    : tLineGrid(Parent, tChartPair{Charts.Second, Charts.Second}, Step), Natal(Charts.First)
{
}

void tTransAllGrid::Build()
{
    // Calls BuildTracks rather than the base Build, so that spreading waits until the natal lines
    // exist.
    BuildTracks();
    if (Natal == nullptr) {
        SpreadGlyphs();
        return;
    }
    // Changes the natal chart itself; a chosen cusp keeps the visibility it had.
    for (int id = PointId::FirstCusp; id <= PointId::LastCusp; ++id)
        if (id != ChosenPoint)
            if (tPlanet* cusp = Natal->BodyById(id))
                cusp->Visible = false;
    for (int position = 1; position <= kNatalLines && position <= Natal->Count(); ++position)
        AddChild(MakeNatalLine(Natal->BodyByIndex(position)));
    // A chosen point beyond the first 24 (an asteroid, a configured point)
    // gets its line as well.
    tPlanet* chosen = ChosenPoint > 0 ? Natal->BodyById(ChosenPoint) : nullptr;
    if (chosen != nullptr) {
        bool listed = false;
        // Compares pointers, so a chosen point among the first 24 does not get a second line.
        for (int position = 1; position <= kNatalLines && position <= Natal->Count(); ++position)
            listed = listed || Natal->BodyByIndex(position) == chosen;
        if (!listed)
            AddChild(MakeNatalLine(chosen));
    }
    // The natal glyphs share the column with the transiting ones.
    SpreadGlyphs();
}

tElement* tTransAllGrid::MakeNatalLine(tPlanet* point)
{
    auto* line = new tGridPlanet(this, point, ColWidth, RowHeight);
    // One longitude for all 21 dates makes the line flat. The point must not be null.
    line->Track.fill(point->GetLongitude());
    return line;
}

tElement* tTransOneGrid::MakeNatalLine(tPlanet* point)
{
    return new tAspGridPlanet(this, point, point->GetLongitude(), ColWidth, RowHeight);
}
