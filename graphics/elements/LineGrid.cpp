#include "graphics/elements/LineGrid.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/elements/GPlanet.h"

#include <memory>

namespace {

constexpr int kTrackedPoints = 12;   // the Sun to the node
constexpr int kNatalLines = 24;      // the bodies, Lilith, the node and the cusps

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
    for (const auto& row : rows)
        if (stepMinutes > row.above)
            hidden.insert(hidden.end(), row.ids.begin(), row.ids.end());
    return hidden;
}

void HideFastPoints(tChart& chart, int32_t stepMinutes)
{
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
}

void tLineGrid::BuildTracks()
{
    if (Chart == nullptr)
        return;
    const tcalc2& calc = ChartElementEnv().GetCalc();
    calc.CalcChart(*Chart);
    std::array<tGridPlanet*, kTrackedPoints> tracks{};
    for (int id = 1; id <= kTrackedPoints; ++id)
        tracks[static_cast<std::size_t>(id - 1)] = new tGridPlanet(this, Chart->BodyById(id), ColWidth, RowHeight);

    auto working = std::make_unique<tChart>();
    working->Assign(*Chart);
    calc.CalcChart(*working);
    for (int i = 1; i <= kDates; ++i) {
        DateLabels[static_cast<std::size_t>(i - 1)] = QString::number(working->Day) + QLatin1Char('/')
                                                      + QString::number(working->Month);
        for (int id = 1; id <= kTrackedPoints; ++id)
            tracks[static_cast<std::size_t>(id - 1)]->Track[static_cast<std::size_t>(i - 1)] =
                working->BodyLongitude(id);
        if (i < kDates) {
            working->Day = static_cast<uint16_t>(working->Day + Step / 1440);
            working->Minute = static_cast<uint16_t>(working->Minute + Step % 1440);
            NormalizeDateTime(*working);
            calc.CalcChart(*working);
        }
    }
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
    for (int s = 1; s <= 12; ++s)
        RecordSignGlyph(recorder, s, QPoint(labelX, RowHeight * (s - 1)));

    const tOptionItem& text = options.TextItem();
    recorder.SetTextColor(static_cast<tColorRef>(text.COLORNATAL));
    recorder.SetTextStyle(text.FONTNAME, env.FontCharset(), 0, TextSize(text.FONTSIZE));
    recorder.SetTextAlign(0);
    for (int i = 1; i <= kDates; ++i)
        recorder.TextOut(ColWidth * i, 10000 - RowHeight, DateLabels[static_cast<std::size_t>(i - 1)]);
}

// --- transit kinds ------------------------------------------------------------------

tTransAllGrid::tTransAllGrid(tElement* Parent, const tChartPair& Charts, int32_t Step)
    : tLineGrid(Parent, tChartPair{Charts.Second, Charts.Second}, Step), Natal(Charts.First)
{
}

void tTransAllGrid::Build()
{
    tLineGrid::Build();
    if (Natal == nullptr)
        return;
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
        for (int position = 1; position <= kNatalLines && position <= Natal->Count(); ++position)
            listed = listed || Natal->BodyByIndex(position) == chosen;
        if (!listed)
            AddChild(MakeNatalLine(chosen));
    }
}

tElement* tTransAllGrid::MakeNatalLine(tPlanet* point)
{
    auto* line = new tGridPlanet(this, point, ColWidth, RowHeight);
    line->Track.fill(point->GetLongitude());
    return line;
}

tElement* tTransOneGrid::MakeNatalLine(tPlanet* point)
{
    return new tAspGridPlanet(this, point, point->GetLongitude(), ColWidth, RowHeight);
}
