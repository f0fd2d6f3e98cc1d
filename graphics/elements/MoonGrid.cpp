/*
 * Draws a lunar calendar: nine moons along a time axis, with a vertical marker at a chart's date.
 * The grid's Build makes the moons from one shared set of phases, and each moon picks its date and
 * longitude by Index. Index modulo 4 selects both a moon's height and its shape. Moons, ticks and
 * marker share a scale from -4000 to 4000 around the grid's centre, so a change to one of these
 * formulas has to be made in the others.
 */
#include "graphics/elements/MoonGrid.h"

#include "engine/calc/Angles.h"
#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/Options.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/ElementEnv.h"

namespace moonchart {

namespace {

// The date style of the calendar: the text record's font at the element's
// size, centred on the baseline.
void recordTextStyle(tRecordElement& recorder, const tChartElement& element)
{
    // Sets font and alignment but no colour, which the callers record themselves.
    const tChartElementEnv& env = ChartElementEnv();
    const tOptionItem& text = env.GetOptions().TextItem();
    recorder.SetTextStyle(text.FONTNAME, env.FontCharset(), 0, element.TextSize(text.FONTSIZE));
    recorder.SetTextAlign(tElementAlign::CentreBaseline);
}

}  // namespace

// --- tMoon --------------------------------------------------------------------

tMoon::tMoon(tElement* Parent, tPlanet* MoonPoint, int32_t Index, const tLunarPhases& Phases)
    : tChartElement(Parent), MoonPoint(MoonPoint), Phases(Phases), Index(Index)
{
    Name = QStringLiteral("Moon");
    Movable = false;
    // Index 0 stands at -4000, 4 at the centre and 8 at 4000, the same places as the grid's ticks.
    X = 1000 * Index - 4000;
    // Indexes 0, 4 and 8 share one level, 2 and 6 another, and the odd ones lie halfway between.
    switch (Index % 4) {
    case 0: Y = 1000; break;
    case 2: Y = -3000; break;
    default: Y = -1000; break;
    }
}

void tMoon::GetInfo(QString& Title, QString& Text)
{
    // Clearing first means that the early return leaves both strings empty.
    Title.clear();
    Text.clear();
    if (MoonPoint == nullptr || Index < 0 || Index > 8)
        return;
    const tChartElementEnv& env = ChartElementEnv();
    const QString moonName = QString::fromStdString(MoonPoint->Name());
    const QString chartName = MoonPoint->Owner != nullptr ? QString::fromStdString(MoonPoint->Owner->NAME) : QString();
    Title = chartName + QLatin1Char(' ') + moonName;
    const auto i = static_cast<std::size_t>(Index);
    // The longitude comes from the phase, not from MoonPoint, which supplies only the names here.
    const double longitude = Phases.MoonLongitude[i];
    int sign = 0;
    double degree = 0.0;
    env.GetCalc().SplitSignDegree(longitude, sign, degree, 2);
    const tDateTimeRec& when = Phases.Dates[i];
    Text = moonName + QLatin1Char(' ') + env.Text(sign) + QLatin1Char(' ') + FixedText(degree, 5, 2) + kInfoLineEnd
           + QStringLiteral("lg = ") + FixedText(RoundDMM(2, longitude), 6, 2) + kInfoLineEnd
           + QString::fromStdString(FormatDate(when)) + QLatin1Char(' ') + QString::fromStdString(FormatTime(when));
}

void tMoon::GetExInfo(QString& Title, QString& Text)
{
    // A calendar moon offers no interpretation, so text left by the caller is wiped.
    Title.clear();
    Text.clear();
}

void tMoon::Compose()
{
    tElement::Compose();
    // DrawPhase reads MoonPoint without a check of its own and relies on this one.
    if (MoonPoint == nullptr || Index < 0 || Index > 8)
        return;
    tRecordElement recorder(this);
    recordTextStyle(recorder, *this);
    // Text and line colours are set alike, so the date matches its moon.
    const auto color = static_cast<tColorRef>(MoonPoint->Color());
    recorder.SetTextColor(color);
    recorder.SetColor(color);
    recorder.TextOut(0, 500, QString::fromStdString(FormatDate(Phases.Dates[static_cast<std::size_t>(Index)])));
    DrawPhase(recorder);
}

void tMoon::DrawPhase(tRecordElement& recorder)
{
    const int32_t s = SizeFactor;
    // With SizeFactor 100, outer is 400 and shift 370.
    const int32_t outer = RoundHalfEven(4.0 * s);
    const int32_t shift = RoundHalfEven(3.7 * s);
    switch (Index % 4) {
    case 0:
        recorder.Circle(0, 0, outer);
        // The fill starts at the centre and needs the closed circle recorded before it.
        recorder.FloodFill(0, 0, static_cast<tColorRef>(MoonPoint->Color()), 1);
        break;
    case 1:
        recorder.Arc(0, 0, 252, 110, 3 * s);
        // At SizeFactor 100 this arc of radius 400 around x -370 crosses the axis at x 30. Its
        // ends near (-87, ±283) almost meet those of the radius 300 arc, which closes the shape.
        // The default case mirrors it, so radii, shift and angles have to change together.
        recorder.Arc(-shift, 0, 315, 45, 4 * s);
        break;
    case 2:
        recorder.Circle(0, 0, outer);
        break;
    default:
        recorder.Arc(0, 0, 70, 288, 3 * s);
        recorder.Arc(shift, 0, 135, 225, 4 * s);
        break;
    }
}

// --- tMoonGrid ------------------------------------------------------------------

tMoonGrid::tMoonGrid(tElement* Parent, const tChartPair& Charts, const tLunarPhases& Phases)
    : tChartElement(Parent), Chart1(Charts.First), Chart2(Charts.Second != nullptr ? Charts.Second : Charts.First),
      Phases(Phases)
{
    Name = QStringLiteral("MoonGrid");
    X = 5500;
    Y = 5000;
    Movable = false;
}

void tMoonGrid::Build()
{
    tElement::Build();
    // The moons are made even when this is null; they then draw nothing.
    tPlanet* moon = Chart1 != nullptr ? Chart1->BodyById(PointId::Moon) : nullptr;
    for (int32_t index = 0; index <= 8; ++index)
        AddChild(new tMoon(this, moon, index, Phases));
}

bool tMoonGrid::MarkerX(double T, int32_t& x) const
{
    const double span = Phases.T[8] - Phases.T[0];
    // Written as a negation so that a NaN span is refused too; x is then left untouched.
    if (!(span > 0.0))
        return false;
    // Linear in time: with a span of 32, a T 8 after the first phase gives 2000 - 4000 = -2000.
    // Values outside the span are not clamped.
    x = RoundHalfEven((T - Phases.T[0]) * 8000.0 / span) - 4000;
    return true;
}

void tMoonGrid::Compose()
{
    tElement::Compose();
    const tChartElementEnv& env = ChartElementEnv();
    TOptions& options = env.GetOptions();
    tRecordElement recorder(this);
    const tOptionItem& base = options.BaseItem();
    recorder.SetLineStyle(0, base.LINEWIDTH);
    recorder.SetColor(static_cast<tColorRef>(base.COLORNATAL));
    recorder.Line(-5000, 3000, 5000, 3000);
    recorder.SetLineStyle(2, 1);
    for (int i = 0; i <= 8; ++i)
        recorder.Line(1000 * i - 4000, 2000, 1000 * i - 4000, 4000);
    recorder.SetLineStyle(0, 1);
    int32_t x = 0;
    // Without a chart or a usable span, the axis and its ticks stand alone.
    if (Chart2 == nullptr || !MarkerX(Chart2->T, x))
        return;
    recorder.Line(x, -4000, x, 4000);
    const tPlanet* sun = Chart1 != nullptr ? Chart1->BodyById(PointId::Sun) : nullptr;
    // The marker's date takes the Sun's colour from the first chart, while the date itself comes
    // from Chart2.
    if (sun != nullptr)
        recorder.SetTextColor(static_cast<tColorRef>(sun->Color()));
    recordTextStyle(recorder, *this);
    recorder.TextOut(x, 4500, QString::fromStdString(FormatDate(*Chart2)));
}

}  // namespace moonchart
