#include "graphics/elements/Wheel.h"

#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/elements/GPlanet.h"
#include "graphics/elements/House.h"

#include <cmath>
#include <functional>

namespace {

constexpr int kFirstFurtherPosition = 25;  // asteroids and configured points

// Pen style of an aspect kind's chord: solid, dashed (square), dotted
// (opposition), dash-dot (the minor kinds 6 to 10); -1 records none.
int ChordStyle(int32_t kind)
{
    switch (kind) {
    case 1: case 2: case 4: return 0;
    case 3: return 1;
    case 5: return 2;
    case 6: case 7: case 8: case 9: case 10: return 3;
    default: return -1;
    }
}

// The twelve sign boundaries from r1 to r2 and the sign glyphs in the middle
// of the ring, in the pen colour recorded before.
void RecordSignRing(const tChartElement& wheel, tRecordElement& recorder, double r1, double r2, double rotation)
{
    for (int s = 1; s <= 12; ++s) {
        const QPoint p = PolarPoint((s - 1) * 30.0, r1, rotation);
        const QPoint q = PolarPoint((s - 1) * 30.0, r2, rotation);
        recorder.Line(p.x(), p.y(), q.x(), q.y());
        recorder.SetTextAlign(tElementAlign::CentreBaseline);
        wheel.RecordSignGlyph(recorder, s, PolarPoint((s - 1) * 30.0 + 15.0, (r1 + r2) * 0.5, rotation));
    }
}

// Rings and sign sectors of the style-1 and style-2 wheels.
void RecordZodiacRing(const tChartElement& wheel, tRecordElement& recorder, std::initializer_list<int32_t> circles,
                      int32_t r1, int32_t r2, double rotation)
{
    TOptions& options = ChartElementEnv().GetOptions();
    const tOptionItem& base = options.BaseItem();
    recorder.SetColor(static_cast<tColorRef>(base.COLORNATAL));
    recorder.SetTextColor(static_cast<tColorRef>(options.SignItem(1).COLORNATAL));
    recorder.SetLineStyle(0, base.LINEWIDTH);
    for (const int32_t r : circles)
        recorder.Circle(0, 0, r);
    recorder.SetColor(static_cast<tColorRef>(base.COLORUPPER));
    RecordSignRing(wheel, recorder, r1, r2, rotation);
}

// A cusp point of a chart without houses has no real place: chords to it
// are not drawn.
bool HasPlace(const tChart& chart, int32_t id)
{
    return chart.BodyById(id) != nullptr
           && (chart.HasHouses() || id < PointId::FirstCusp || id > PointId::LastCusp);
}

}  // namespace

tWheelElement::tWheelElement(tElement* Parent, const tChartPair& Charts, int32_t HitRadius)
    : tChartElement(Parent), Chart(Charts.First), Rotation(WheelRotation(Charts.First))
{
    Movable = false;
    this->HitRadius = HitRadius;
}

void tWheelElement::GetInfo(QString&, QString& Text)
{
    Text.clear();
}

void tWheelElement::GetExInfo(QString&, QString& Text)
{
    Text.clear();
    const tChartElementEnv& env = ChartElementEnv();
    if (Chart != nullptr && env.AspectsText)
        Text = env.AspectsText(*Chart, env.GetOptions().AnalysisSection(0));
}

double WheelRotation(const tChart* chart)
{
    if (chart == nullptr || !chart->HasHouses())
        return 0.0;
    double degrees = 0.0;
    switch (ChartElementEnv().GetOptions().StartGraphic) {
    case 1:
        if (const tPlanet* cusp = chart->HouseCusp(1))
            degrees = cusp->GetLongitude();
        break;
    case 2:
        if (const tPlanet* node = chart->BodyById(PointId::Node))
            degrees = node->GetLongitude() + 90.0;
        break;
    default:
        break;
    }
    return degrees * M_PI / 180.0;
}

void RecordDegreeTicks(tRecordElement& recorder, double radius, double rotation)
{
    for (int d = 1; d <= 360; ++d) {
        const QPoint p = PolarPoint(d, radius, rotation);
        const QPoint q = ScaledPoint(p, d % 5 == 0 ? 0.96 : 0.98);
        recorder.Line(p.x(), p.y(), q.x(), q.y());
    }
}

void RecordAspectChord(tRecordElement& recorder, int32_t kind, QPoint p, QPoint q)
{
    const tOptionItem& record = ChartElementEnv().GetOptions().AspectItem(kind);
    recorder.SetColor(static_cast<tColorRef>(record.COLORNATAL));
    // Kinds without a style of their own keep the style left before them.
    const int style = ChordStyle(kind);
    if (style >= 0)
        recorder.SetLineStyle(static_cast<uint8_t>(style), record.LINEWIDTH);
    recorder.Line(p.x(), p.y(), q.x(), q.y());
    recorder.SetLineStyle(0, 1);
}

bool DrawnOnSecondChart(const tPlanet& point)
{
    return point.NUM < 36 || point.NUM > 48;
}

void ForEachWheelPoint(const tChart& chart, tWheelOrder order, const std::function<void(tPlanet*)>& point,
                       const std::function<void(tPlanet*)>& cusp)
{
    const auto cusps = [&]() {
        if (chart.HasHouses())
            for (int n = 1; n <= 12; ++n)
                if (tPlanet* p = chart.HouseCusp(n))
                    cusp(p);
    };
    if (order == tWheelOrder::CuspsFirst)
        cusps();
    for (int id = 1; id <= 12; ++id)
        if (tPlanet* p = chart.BodyById(id))
            point(p);
    if (order != tWheelOrder::CuspsFirst)
        cusps();
    for (int position = kFirstFurtherPosition; position <= chart.Count(); ++position) {
        tPlanet* p = chart.BodyByIndex(position);
        if (p != nullptr && (order != tWheelOrder::SecondChart || DrawnOnSecondChart(*p)))
            point(p);
    }
}

void tWheelElement::RecordChords(tRecordElement& recorder, const tChart& first, const tChart& second, double radius)
{
    for (const tAspectrec* aspect : Aspects) {
        if (!HasPlace(first, aspect->planet1) || !HasPlace(second, aspect->planet2))
            continue;
        RecordAspectChord(recorder, aspect->kind, PolarPoint(first.BodyLongitude(aspect->planet1), radius, Rotation),
                          PolarPoint(second.BodyLongitude(aspect->planet2), radius, Rotation));
    }
}

// --- tWheel ---------------------------------------------------------------------

tWheel::tWheel(tElement* Parent, const tChartPair& Charts, int32_t R1, int32_t R2)
    : tWheelElement(Parent, Charts, 80), R1(R1), R2(R2)
{
}

tWheel::~tWheel()
{
    ClearSpread();
}

void tWheel::ClearSpread()
{
    for (tSpreadRec* rec : Spread)
        delete rec;
    Spread.Clear();
}

void tWheel::AddSpreadGlyph(tPlanet* point)
{
    auto* glyph = new tWheelPlanet(this, point, Rotation, R1, R2);
    AddChild(glyph);
    // Only the glyphs drawn are spread. A hidden point is never drawn, yet
    // between two visible ones it would stop the spreader from comparing
    // them: hidden house rulers share the longitudes of their planets and
    // would leave the crowded glyphs piled on each other.
    if (!glyph->Visible)
        return;
    auto* rec = new tSpreadRec;
    rec->Angle = RoundHalfEven(point->GetLongitude() * 100.0);
    rec->Element = glyph;
    Spread.Add(rec);
}

void tWheel::Build()
{
    tElement::Build();
    // The glyph elements of an earlier build are gone with the children.
    ClearSpread();
    if (Chart == nullptr)
        return;
    ForEachWheelPoint(
        *Chart, tWheelOrder::CuspsBetween, [this](tPlanet* point) { AddSpreadGlyph(point); },
        [this](tPlanet* cusp) { AddChild(new tHouse(this, cusp, R1, R2, Rotation)); });
    Spread.Sort();
    Spread.Spread(1.2 * R2);
}

void tWheel::Compose()
{
    tElement::Compose();
    tRecordElement recorder(this);
    RecordZodiacRing(*this, recorder, {R1, R2}, R1, R2, Rotation);
    DrawAspects(recorder);
}

void tWheel::DrawAspects(tRecordElement& recorder)
{
    recorder.SetColor(static_cast<tColorRef>(ChartElementEnv().GetOptions().BaseItem().COLORLOWER));
    RecordDegreeTicks(recorder, R2, Rotation);
    Aspects.Clear();
    if (Chart == nullptr)
        return;
    const tChartElementEnv& env = ChartElementEnv();
    env.GetCalc().CalcAspects(*Chart, Aspects, env.GetAspects());
    RecordChords(recorder, *Chart, *Chart, R1);
}


// --- tTwoWheel --------------------------------------------------------------------

tTwoWheel::tTwoWheel(tElement* Parent, const tChartPair& Charts, int32_t R1, int32_t R2)
    : tWheel(Parent, Charts, R1, R2), SecondChart(Charts.Second)
{
}

void tTwoWheel::Build()
{
    tWheel::Build();
    // The second chart's glyphs stand outside the ring and are not spread.
    if (SecondChart == nullptr)
        return;
    ForEachWheelPoint(
        *SecondChart, tWheelOrder::SecondChart,
        [this](tPlanet* point) { AddChild(new tWheelPlanet2(this, point, Rotation, R1, R2)); },
        [this](tPlanet* cusp) { AddChild(new tHouse2(this, cusp, R1, R2, Rotation)); });
}

void tTwoWheel::DrawAspects(tRecordElement& recorder)
{
    Aspects.Clear();
    if (Chart == nullptr || SecondChart == nullptr)
        return;
    const tChartElementEnv& env = ChartElementEnv();
    env.GetCalc().CalcCompareAspects(*Chart, *SecondChart, Aspects, env.GetAspects());
    RecordChords(recorder, *Chart, *SecondChart, R1);
}

// --- tUSWheel ---------------------------------------------------------------------

tUSWheel::tUSWheel(tElement* Parent, const tChartPair& Charts, int32_t R1, int32_t R2, int32_t R3)
    : tWheelElement(Parent, Charts, 40), R1(R1), R2(R2), R3(R3)
{
}

void tUSWheel::Build()
{
    tElement::Build();
    if (Chart == nullptr)
        return;
    ForEachWheelPoint(
        *Chart, tWheelOrder::CuspsBetween,
        [this](tPlanet* point) { AddChild(new tUSWheelPlanet(this, point, Rotation, R1, R2)); },
        [this](tPlanet* cusp) { AddChild(new tUSHouse(this, cusp, Rotation, R1, R2)); });
}

void tUSWheel::Compose()
{
    tElement::Compose();
    tRecordElement recorder(this);
    RecordZodiacRing(*this, recorder, {R1, R2, R3}, R1, R2, Rotation);
    if (Chart == nullptr || !Chart->HasHouses())
        return;
    // The angles' house lines solid, the others dotted, across the inner
    // disc from the zodiac ring to the innermost circle.
    for (int n = 1; n <= 12; ++n) {
        const tPlanet* cusp = Chart->HouseCusp(n);
        if (cusp == nullptr)
            continue;
        recorder.SetLineStyle(n % 3 == 1 ? 0 : 2, cusp->LineWidth());
        const QPoint p = PolarPoint(cusp->GetLongitude(), R1, Rotation);
        const QPoint q = PolarPoint(cusp->GetLongitude(), R3, Rotation);
        recorder.Line(p.x(), p.y(), q.x(), q.y());
    }
}

// --- tUSTwoWheel --------------------------------------------------------------------

tUSTwoWheel::tUSTwoWheel(tElement* Parent, const tChartPair& Charts, int32_t R1, int32_t R2, int32_t R3)
    : tUSWheel(Parent, Charts, R1, R2, R3), SecondChart(Charts.Second)
{
}

void tUSTwoWheel::Build()
{
    if (Chart == nullptr)
        return;
    ForEachWheelPoint(
        *Chart, tWheelOrder::CuspsBetween,
        [this](tPlanet* point) { AddChild(new tUSWheelPlanet(this, point, Rotation, R1, R2)); },
        [this](tPlanet* cusp) { AddChild(new tUSTwoHouse(this, cusp, Rotation, R1, R2)); });
    if (SecondChart == nullptr)
        return;
    ForEachWheelPoint(
        *SecondChart, tWheelOrder::SecondChart,
        [this](tPlanet* point) { AddChild(new tUSWheelPlanet2(this, point, Rotation, R1, R2)); },
        [this](tPlanet* cusp) { AddChild(new tUSHouse2(this, cusp, R1, R2, Rotation)); });
}
