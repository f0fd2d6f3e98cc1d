/*
 * Places chart points on wheels by angle and radius, or on line graphs by a linear longitude
 * scale, and draws each as a glyph or short name with its marks. The constructors of the kinds
 * work out the position and two mark points in the parent's coordinates; Compose sets font and
 * pen, then DrawMarks converts the marks to the glyph's own origin and ends in DrawGlyphOrName.
 * The graph kinds run that base Compose first and add their track or aspect lines on top. Body is
 * tested for null in Compose, and the drawing steps below it rely on that.
 */
#include "graphics/elements/GPlanet.h"

#include "engine/calc/Angles.h"
#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Aspects.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/ElementEnv.h"

#include <cmath>

namespace {

// A null body counts as 0 degrees: the derived constructors compute their points before the base
// constructor can hide the element.
double LongitudeOf(const tPlanet* body)
{
    return body != nullptr ? body->GetLongitude() : 0.0;
}

int32_t NumOf(const tPlanet* body)
{
    return body != nullptr ? body->NUM : 0;
}

// The glyph's place on a staggered radius: factor base + step x (NUM mod 3)
// of the point p.
QPoint Staggered(QPoint p, const tPlanet* body, double base, double step)
{
    // NUM 7 with base 0.4 and step 0.2 gives 7 mod 3 = 1 and a factor of 0.6. Consecutive numbers
    // thus land on different radii, which keeps glyphs at close longitudes apart.
    return ScaledPoint(p, base + step * (NumOf(body) % 3));
}

QPoint WheelPoint(const tPlanet* body, double radius, double rotation)
{
    return PolarPoint(LongitudeOf(body), radius, rotation);
}

// Records lines and texts given in the parent's coordinates.
class tOffsetRecorder : public tRecordElement {
public:
    tOffsetRecorder(tElement* target, QPoint offset) : tRecordElement(target), offset_(offset) {}
    // Only lines and texts are shifted; any other primitive sent through this recorder keeps the
    // coordinates it is given.
    void Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override
    {
        tRecordElement::Line(X1 + offset_.x(), Y1 + offset_.y(), X2 + offset_.x(), Y2 + offset_.y());
    }
    void TextOut(int32_t X, int32_t Y, const QString& Text) override
    {
        tRecordElement::TextOut(X + offset_.x(), Y + offset_.y(), Text);
    }

private:
    QPoint offset_;
};

// A point of a line graph: the full circle spans twelve rows from the top.
QPoint GridPoint(const tPlanet* body, int32_t x, int32_t rowHeight)
{
    // With a row height of 100, longitude 90 lies at 90 * 12 * 100 / 360 = 300, three rows down.
    return QPoint(x, RoundHalfEven(LongitudeOf(body) * 12.0 * rowHeight / 360.0));
}

}  // namespace

// --- tGPlanet -----------------------------------------------------------------

tGPlanet::tGPlanet(tElement* Parent, tPlanet* Body, QPoint Position, QPoint Point1, QPoint Point2,
                   double Rotation)
    : tChartElement(Parent), Body(Body), Rotation(Rotation), Point1(Point1), Point2(Point2),
      WithDegree(ChartElementEnv().GetOptions().ShowDegree)
{
    X = Position.x();
    Y = Position.y();
    Visible = Body != nullptr && Body->Shown();
    // A point with an offset has its glyph turned by that many degrees around
    // the wheel's centre, at the distance it was created at.
    if (Body != nullptr && Body->OFFSET != 0) {
        // The offset is the turned place minus the original one, and X and Y stay as they are. For
        // a glyph at (-174, 985) with longitude 80, OFFSET 10 and no rotation, r is about 1000 and
        // the angle 90 degrees, so the turned place is (0, 1000) and DrawOffset is (174, 15).
        const double r = std::sqrt(static_cast<double>(X * X + Y * Y));
        const double c = (Body->GetLongitude() + Body->OFFSET) * M_PI / 180.0 - Rotation;
        DrawOffset = QPoint(-RoundHalfEven(r * std::cos(c)) - X, RoundHalfEven(r * std::sin(c)) - Y);
    }
}

void tGPlanet::GetInfo(QString& Title, QString& Text)
{
    Title.clear();
    Text.clear();
    if (Body == nullptr)
        return;
    const tChartElementEnv& env = ChartElementEnv();
    Title = InfoTitle(*Body);
    Text = SignDegreeLine(*Body) + kInfoLineEnd;
    if (Body->Retrograde)
        Text += env.Text(13) + kInfoLineEnd;
    // The latitude is written with its sign whatever it is, and the line is
    // ended, so that the house line never runs on after it.
    Text += QStringLiteral("lg = ") + FixedText(RoundDMM(2, Body->GetLongitude()), 6, 2) + QLatin1Char(' ')
            + QStringLiteral("lt=") + FixedText(RoundDMM(2, Body->Latitude), 6, 2) + kInfoLineEnd;
    const int house = Body->HousePosition();
    const tChart* chart = Body->Owner;
    // The house line is left out when the house number is not positive, the body has no chart, or
    // the chart returns no such cusp.
    if (house > 0 && chart != nullptr) {
        if (const tPlanet* cusp = chart->HouseCusp(house))
            Text += QString::fromStdString(Body->Name()) + QLatin1Char(' ') + env.Text(0) + QLatin1Char(' ')
                    + QString::fromStdString(cusp->Name());
    }
}

void tGPlanet::GetExInfo(QString& Title, QString& Text)
{
    Title.clear();
    Text.clear();
    if (Body == nullptr)
        return;
    Title = QString::fromStdString(Body->Name());
    const tChartElementEnv& env = ChartElementEnv();
    // The callback is tested first because calling an empty std::function throws; without it the
    // title is still set and the text stays empty.
    if (Body->Owner != nullptr && env.PlanetText)
        Text = env.PlanetText(*Body->Owner, env.GetOptions().AnalysisSection(0), Body->NUM);
}

void tGPlanet::Compose()
{
    tElement::Compose();
    if (Body == nullptr)
        return;
    const tChartElementEnv& env = ChartElementEnv();
    TOptions& options = env.GetOptions();
    tRecordElement recorder(this);
    // DrawGlyph sets its own style later, so this font serves the short name, including that of a
    // body without a glyph string while ShowSymbol is on.
    const QString font = options.ShowSymbol ? FontName(*Body) : options.TextItem().FONTNAME;
    recorder.SetTextStyle(font, env.FontCharset(), 0, TextSize(Body->FONTSIZE));
    recorder.SetTextAlign(tElementAlign::CentreBottom);
    const auto color = static_cast<tColorRef>(Body->Color());
    recorder.SetTextColor(color);
    recorder.SetColor(color);
    recorder.SetLineStyle(0, Body->LineWidth());
    DrawMarks(recorder);
}

void tGPlanet::DrawMarks(tRecordElement& recorder)
{
    const QPoint position(X, Y);
    // The marks are recomputed from the current position, so moving the glyph leaves their ring
    // ends at the true longitude. With the glyph at (170, 0), Point1 (100, 0) and Point2 (80, 0),
    // a is (-70, 0) and b (-90, 0); the second line then runs from b to (-18, 0), stopping short
    // of the glyph.
    const QPoint a = Point1 - position;
    const QPoint b = Point2 - position;
    // Equal points mean there is no ring to cross: the graph kinds pass the same point twice and
    // so get no marks.
    if (a != b) {
        // A line width of 0 hides the marks: only the glyph is drawn.
        const bool marks = Body->LineWidth() > 0;
        if (marks)
            recorder.Line(a.x(), a.y(), b.x(), b.y());
        const QPoint c = ScaledPoint(b, 0.2);
        if (marks)
            recorder.Line(b.x(), b.y(), c.x(), c.y());
    }
    DrawGlyphOrName(recorder);
}

void tGPlanet::DrawGlyphOrName(tRecordElement& recorder)
{
    // DrawOffset is applied only in DrawGlyph; the short name stays at the element's position.
    if (ChartElementEnv().GetOptions().ShowSymbol && !Body->FONTCHAR.empty())
        DrawGlyph(recorder);
    else
        recorder.TextOut(0, SizeFactor, QString::fromStdString(Body->ShortName()));
}

void tGPlanet::DrawGlyph(tRecordElement& recorder)
{
    const tChartElementEnv& env = ChartElementEnv();
    // Glyph and label are spaced by their baselines, so the bottom alignment set in Compose is
    // replaced before either is recorded.
    recorder.SetTextAlign(tElementAlign::CentreBaseline);
    recorder.SetTextStyle(FontName(*Body), tCharset::Symbol, 0, TextSize(Body->FONTSIZE));
    const int32_t dx = DrawOffset.x();
    const int32_t dy = DrawOffset.y();
    if (!WithDegree) {
        recorder.TextOut(dx, dy + SizeFactor, GlyphString(*Body));
        return;
    }
    // The glyph goes up by h and the label down by h around the same place. GlyphSize reckons with
    // the same 840, so the two must change together.
    const int32_t h = LabelOffset(Body->FONTSIZE, 840);
    recorder.TextOut(dx, dy + SizeFactor - h, GlyphString(*Body));
    QString label = DegreeLabel(Body->GetLongitude());
    if (Body->Retrograde)
        label += env.Text(13);
    const tOptionItem& labelFont = env.GetOptions().TextFontItem();
    // The label needs a text font, since the style still in force is the symbol font of the glyph.
    recorder.SetTextStyle(labelFont.FONTNAME, tCharset::Default, 0, TextSize(labelFont.FONTSIZE));
    recorder.TextOut(dx, dy + SizeFactor + h, label);
}

double tGPlanet::GlyphSize() const
{
    if (Body == nullptr)
        return 0.0;
    const double em = TextHeight(Body->FONTSIZE);
    // The two baselines lie 2h apart, so a height of 300 with h = 150 gives 600. WithDegree was
    // taken from the settings at construction, so a later change of ShowDegree does not alter this
    // element's size or drawing.
    return WithDegree ? em + 2.0 * LabelOffset(Body->FONTSIZE, 840) : em;
}

// --- wheel kinds ----------------------------------------------------------------

tWheelPlanet::tWheelPlanet(tElement* Parent, tPlanet* Body, double Rotation, int32_t R1, int32_t R2)
    : tGPlanet(Parent, Body, ScaledPoint(WheelPoint(Body, R1, Rotation), 1.7), WheelPoint(Body, R1, Rotation),
               WheelPoint(Body, R2, Rotation), Rotation)
{
}

// The possible radii are 0.4, 0.6 and 0.8 of R1, all inside the ring.
tUSWheelPlanet::tUSWheelPlanet(tElement* Parent, tPlanet* Body, double Rotation, int32_t R1, int32_t R2)
    : tGPlanet(Parent, Body, Staggered(WheelPoint(Body, R1, Rotation), Body, 0.4, 0.2),
               WheelPoint(Body, R1, Rotation), WheelPoint(Body, R2, Rotation), Rotation)
{
}

// Lets a derived kind supply its own points and still inherit the unconditional marks of this
// class.
tUSWheelPlanet::tUSWheelPlanet(tElement* Parent, tPlanet* Body, QPoint Position, QPoint Point1, QPoint Point2,
                               double Rotation)
    : tGPlanet(Parent, Body, Position, Point1, Point2, Rotation)
{
}

void tUSWheelPlanet::DrawMarks(tRecordElement& recorder)
{
    // Both marks always, whatever the line width: across the zodiac ring
    // from outside in, then from its inner edge towards the glyph.
    const QPoint position(X, Y);
    const QPoint a = Point1 - position;
    const QPoint b = Point2 - position;
    recorder.Line(b.x(), b.y(), a.x(), a.y());
    // The tie starts at Point1 here, not at Point2 as in the base. With the glyph at (60, 0) and
    // Point1 at (100, 0), a is (40, 0) and the line ends at (8, 0).
    const QPoint c = ScaledPoint(a, 0.2);
    recorder.Line(a.x(), a.y(), c.x(), c.y());
    DrawGlyphOrName(recorder);
}

// The possible radii are 1.6, 1.75 and 1.9 of R1.
tWheelPlanet2::tWheelPlanet2(tElement* Parent, tPlanet* Body, double Rotation, int32_t R1, int32_t R2)
    : tGPlanet(Parent, Body, Staggered(WheelPoint(Body, R1, Rotation), Body, 1.6, 0.15),
               WheelPoint(Body, R1, Rotation), WheelPoint(Body, R2, Rotation), Rotation)
{
}

// Derives from tGPlanet directly, so a line width of 0 hides its marks, unlike those of
// tUSWheelPlanet.
tUSWheelPlanet2::tUSWheelPlanet2(tElement* Parent, tPlanet* Body, double Rotation, int32_t R1, int32_t R2)
    : tGPlanet(Parent, Body, Staggered(WheelPoint(Body, R1, Rotation), Body, 1.6, 0.15),
               WheelPoint(Body, R1, Rotation), WheelPoint(Body, R2, Rotation), Rotation)
{
}

// The glyph stands at 0.7, 0.8 or 0.9 of R3, and the first mark runs between R3 and a point 5
// percent beyond it.
tWheel3Planet::tWheel3Planet(tElement* Parent, tPlanet* Body, double Rotation, int32_t R3)
    : tUSWheelPlanet(Parent, Body, Staggered(WheelPoint(Body, R3, Rotation), Body, 0.7, 0.1),
                     WheelPoint(Body, R3, Rotation), ScaledPoint(WheelPoint(Body, R3, Rotation), 1.05), Rotation)
{
}

// --- line-graph kinds -------------------------------------------------------------

tGridPlanet::tGridPlanet(tElement* Parent, tPlanet* Body, int32_t ColWidth, int32_t RowHeight)
    : tGPlanet(Parent, Body, GridPoint(Body, ColWidth / 2, RowHeight), GridPoint(Body, ColWidth, RowHeight),
               GridPoint(Body, ColWidth, RowHeight), 0.0),
      ColWidth(ColWidth), RowHeight(RowHeight)
{
}

void tGridPlanet::Compose()
{
    tGPlanet::Compose();
    if (Body == nullptr)
        return;
    // The track lies on the grid: its points are the grid's, recorded
    // relative to the glyph, which stands at the grid's left edge.
    tOffsetRecorder recorder(this, QPoint(-X, -Y));
    recorder.SetColor(static_cast<tColorRef>(Body->Color()));
    recorder.SetLineStyle(0, Body->LineWidth());
    const int32_t w = ColWidth;
    const int32_t h = RowHeight;
    const int32_t full = 12 * h;
    for (int i = 1; i <= 20; ++i) {
        int32_t x1 = w * i;
        // Date i - 1 belongs to column i, so twenty steps join the 21 track values and the last
        // read is Track[20].
        int32_t y1 = RoundHalfEven(full * Track[static_cast<std::size_t>(i - 1)] / 360.0);
        const int32_t x2 = w * (i + 1);
        const int32_t y2 = RoundHalfEven(full * Track[static_cast<std::size_t>(i)] / 360.0);
        // A step across 0 degrees leaves the grid at one edge and enters it
        // again at the other, at the interpolated column.
        if (y1 - y2 > 2 * h || y2 - y1 > 11 * h) {
            // A drop of more than two rows, 60 degrees, is taken as forward motion past 360, and a
            // rise of more than eleven rows, 330 degrees, as backward motion past 0.
            if (y2 < y1) {
                // d is the step's length with the wrap undone. With h = 100, w = 50, y1 = 1150 and
                // y2 = 50, d is 100 and the bottom edge is met 50 * 50 / 100 = 25 past x1. It is 0
                // only when y1 is the bottom edge and y2 the top, and the test then avoids
                // dividing by it.
                const int32_t d = full + y2 - y1;
                const int32_t xc = d == 0 ? x1 + w : x1 + RoundHalfEven(static_cast<double>(full - y1) * w / d);
                recorder.Line(x1, y1, xc, full);
                x1 = xc;
                y1 = 0;
            } else {
                // Here d is negative, hence the absolute value: y1 = 20 and y2 = 1180 give d =
                // -40, and the top edge is met 50 * 20 / 40 = 25 past x1.
                const int32_t d = y2 - full - y1;
                const int32_t xc = d == 0 ? x1 + w : x1 + std::abs(RoundHalfEven(static_cast<double>(w) * y1 / d));
                recorder.Line(x1, y1, xc, 0);
                x1 = xc;
                y1 = full;
            }
        }
        // Draws the whole step, or after a crossing the part from the edge where the track enters
        // again.
        recorder.Line(x1, y1, x2, y2);
    }
}

tAspGridPlanet::tAspGridPlanet(tElement* Parent, tPlanet* Body, double NatalLongitude, int32_t ColWidth,
                               int32_t RowHeight)
    : tGPlanet(Parent, Body, GridPoint(Body, ColWidth / 2, RowHeight), GridPoint(Body, ColWidth, RowHeight),
               GridPoint(Body, ColWidth, RowHeight), 0.0),
      NatalLongitude(NatalLongitude), ColWidth(ColWidth), RowHeight(RowHeight)
{
}

void tAspGridPlanet::Compose()
{
    tGPlanet::Compose();
    if (Body == nullptr)
        return;
    const tChartElementEnv& env = ChartElementEnv();
    TOptions& options = env.GetOptions();
    // The aspect lines lie on the grid, as the transit tracks do.
    tOffsetRecorder recorder(this, QPoint(-X, -Y));
    // The conjunction, both sextiles, both squares, both trines and one
    // opposition of the signed angle table.
    for (const int i : {1, 3, 4, 5, 6, 7, 8, 10}) {
        const int kind = KindOfIndex(i);
        if (!options.AspectVisible(kind))
            continue;
        const tOptionItem& aspect = options.AspectItem(kind);
        // The conjunction line takes the body's own colour, the other lines that of their aspect
        // kind.
        recorder.SetColor(i == 1 ? static_cast<tColorRef>(Body->Color()) : static_cast<tColorRef>(aspect.COLORNATAL));
        double a = NatalLongitude + SignedAngle[static_cast<std::size_t>(i)];
        // Brings the angle into the graph's range: 350 + 60 = 410 becomes 50, which at a row
        // height of 100 is drawn at 167. Exactly 360 is kept and lies on the bottom edge.
        while (a > 360.0)
            a -= 360.0;
        while (a < 0.0)
            a += 360.0;
        const int32_t y = RoundHalfEven(12.0 * RowHeight * a / 360.0);
        // Both directions of an aspect share a line style: indices 3 and 4 give 1, 5 and 6 give 2,
        // 7 and 8 give 3. Index 10 wraps round to 0, the style of the conjunction.
        recorder.SetLineStyle(static_cast<uint8_t>(((i - 1) / 2) % 4), 1);
        recorder.Line(ColWidth, y, 22 * ColWidth, y);
        recorder.SetTextStyle(FontName(*Body), env.FontCharset(), 0, TextSize(Body->FONTSIZE));
        recorder.SetTextAlign(tElementAlign::LeftBaseline);
        recorder.TextOut(10 * ColWidth, y,
                         QString::fromStdString(Body->ShortName()) + QLatin1Char(' ') + aspect.NAME);
    }
}
