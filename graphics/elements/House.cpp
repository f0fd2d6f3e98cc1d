#include "graphics/elements/House.h"

#include "engine/calc/Angles.h"
#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/ElementEnv.h"

#include <algorithm>
#include <cmath>
#include <limits>

// --- tHouseElement --------------------------------------------------------------

tHouseElement::tHouseElement(tElement* Parent, tPlanet* Cusp, double R1, double R2, double Rotation)
    : tChartElement(Parent), Cusp(Cusp), Rotation(Rotation), R1(R1), R2(R2)
{
    Movable = false;
    Visible = Cusp != nullptr && Cusp->Visible;
}

void tHouseElement::PlaceLabel(double angleRadius, double otherRadius)
{
    if (Cusp == nullptr)
        return;
    const QPoint p = PolarPoint(Cusp->GetLongitude(), IsAngle() ? angleRadius : otherRadius, Rotation);
    X = p.x();
    Y = p.y();
    Anchor = p;
}

double tHouseElement::LabelRadius() const
{
    return std::hypot(static_cast<double>(X), static_cast<double>(Y));
}

void tHouseElement::MoveLabel(double lonDeg)
{
    const QPoint p = PolarPoint(lonDeg, LabelRadius(), Rotation);
    X = p.x();
    Y = p.y();
    Anchor = p;
}

void tHouseElement::SetLabelRadius(double radius)
{
    PlaceLabel(radius, radius);
}

namespace {

// The box of a text centred on its baseline at height y.
QRectF CentredText(int characters, double em, double y)
{
    // A digit is about two thirds of the text's height wide, a capital up
    // to nearly all of it (M); the ink runs 0.8 of it above the baseline and
    // a quarter below.
    const double halfWidth = characters * em * 0.43;
    return QRectF(QPointF(-halfWidth, y - 0.8 * em), QPointF(halfWidth, y + 0.25 * em));
}

// Records a house element's drawing with its lines stopped at the edge of
// its own label (a box around the label's position): a line never runs
// through the text it leads to.
class tClearOfLabel : public tRecordElement {
public:
    tClearOfLabel(tElement* target, const QRectF& label) : tRecordElement(target), label_(label) {}

    void Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override
    {
        const QPointF p(X1, Y1), q(X2, Y2);
        double from = 0.0, to = 1.0;
        if (label_.isEmpty() || !SegmentInBox(p, q, label_, from, to)) {
            Piece(X1, Y1, X2, Y2);
            return;
        }
        const QPointF d = q - p;
        const auto at = [&](double t) {
            return QPoint(RoundHalfEven(p.x() + t * d.x()), RoundHalfEven(p.y() + t * d.y()));
        };
        if (from > 0.0)
            Piece(X1, Y1, at(from).x(), at(from).y());
        if (to < 1.0)
            Piece(at(to).x(), at(to).y(), X2, Y2);
    }

protected:
    virtual void Piece(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) { tRecordElement::Line(X1, Y1, X2, Y2); }

private:
    QRectF label_;
};

// Keeps the lines a house element would record, moved by an offset, and
// records nothing.
class tLineCatcher : public tClearOfLabel {
public:
    tLineCatcher(const QRectF& label, QPoint offset, std::vector<QLine>& lines)
        : tClearOfLabel(nullptr, label), offset_(offset), lines_(lines)
    {
    }
    void Arc(int32_t, int32_t, double, double, int32_t) override {}
    void Circle(int32_t, int32_t, int32_t) override {}
    void FloodFill(int32_t, int32_t, tColorRef, uint8_t) override {}
    void Ellipse(int32_t, int32_t, int32_t, int32_t, tColorRef) override {}
    void TextOut(int32_t, int32_t, const QString&) override {}
    void SetColor(tColorRef) override {}
    void SetBkColor(tColorRef) override {}
    void SetTextColor(tColorRef) override {}
    void SetLineStyle(uint8_t, int32_t) override {}
    void SetTextAlign(uint16_t) override {}
    void SetTextStyle(const QString&, int32_t, int32_t, int32_t) override {}

protected:
    void Piece(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override
    {
        lines_.emplace_back(QPoint(X1, Y1) + offset_, QPoint(X2, Y2) + offset_);
    }

private:
    QPoint offset_;
    std::vector<QLine>& lines_;
};

}  // namespace

double tHouseElement::LabelSize() const
{
    if (Cusp == nullptr)
        return 0.0;
    const double em = TextHeight(Cusp->FONTSIZE);
    return ChartElementEnv().GetOptions().ShowDegree ? em + 2.0 * LabelOffset(Cusp->FONTSIZE, 720) : em;
}

QRectF tHouseElement::LabelBox() const
{
    if (Cusp == nullptr)
        return {};
    TOptions& options = ChartElementEnv().GetOptions();
    const double glyph = TextHeight(Cusp->FONTSIZE);
    const double label = TextHeight(options.TextFontItem().FONTSIZE);
    const auto glyphChars = static_cast<int>(GlyphString(*Cusp).size());
    const int degreeChars = static_cast<int>(DegreeLabel(Cusp->GetLongitude()).size());
    if (options.ShowSymbol && options.ShowDegree) {
        const int32_t h = LabelOffset(Cusp->FONTSIZE, 720);
        return CentredText(glyphChars, glyph, -h).united(CentredText(degreeChars, label, h));
    }
    if (options.ShowSymbol)
        return CentredText(glyphChars, glyph, 0.0);
    int chars = static_cast<int>(Cusp->ShortName().size());
    if (options.ShowDegree)
        chars += 1 + degreeChars;
    return CentredText(chars, label, 0.0);
}

bool tHouseElement::IsAngle() const
{
    const int32_t num = Cusp != nullptr ? Cusp->NUM : 0;
    return num == 13 || num == 16 || num == 19 || num == 22;
}

QPoint tHouseElement::At(double radius, double a) const
{
    return AnglePoint(a, radius) - QPoint(X, Y);
}

void tHouseElement::GetInfo(QString& Title, QString& Text)
{
    Title.clear();
    Text.clear();
    if (Cusp == nullptr)
        return;
    const tChartElementEnv& env = ChartElementEnv();
    Title = InfoTitle(*Cusp);
    Text = SignDegreeLine(*Cusp) + kInfoLineEnd + QStringLiteral("long = ")
           + FixedText(RoundDMM(2, Cusp->GetLongitude()), 6, 2) + kInfoLineEnd;
    if (Cusp->Owner != nullptr)
        Text += env.Text(16 + Cusp->Owner->HouseSystem);
}

void tHouseElement::GetExInfo(QString&, QString& Text)
{
    Text.clear();
    const tChartElementEnv& env = ChartElementEnv();
    if (Cusp != nullptr && Cusp->Owner != nullptr && env.PlanetText)
        Text = env.PlanetText(*Cusp->Owner, env.GetOptions().AnalysisSection(0), Cusp->NUM);
}

// The box a house element's lines keep out of: its label's, with a sixth
// of the label's height to spare around it.
QRectF tHouseElement::ClearBox() const
{
    const QRectF box = LabelBox();
    const double spare = box.height() / 6.0;
    return box.adjusted(-spare, -spare, spare, spare);
}

void tHouseElement::Compose()
{
    tElement::Compose();
    if (Cusp == nullptr)
        return;
    tClearOfLabel recorder(this, ClearBox());
    DrawHouse(recorder);
}

std::vector<QLine> tHouseElement::Lines()
{
    std::vector<QLine> lines;
    if (Cusp == nullptr || !Visible)
        return lines;
    tLineCatcher catcher(ClearBox(), QPoint(X, Y), lines);
    DrawCusp(catcher, CuspAngle());
    DrawHouseStart(catcher, StartAngle());
    return lines;
}

void tHouseElement::RecordCuspPen(tRecordElement& recorder)
{
    const auto color = static_cast<tColorRef>(Cusp->Color());
    recorder.SetColor(color);
    recorder.SetLineStyle(0, Cusp->LineWidth());
    recorder.SetTextColor(color);
}

void tHouseElement::DrawHouse(tRecordElement& recorder)
{
    RecordCuspPen(recorder);
    recorder.SetTextStyle(FontName(*Cusp), tCharset::Default, 0, TextSize(Cusp->FONTSIZE));
    recorder.SetTextAlign(tElementAlign::CentreBaseline);
    DrawCusp(recorder, CuspAngle());
    DrawHouseStart(recorder, StartAngle());
}

double tHouseElement::CuspAngle() const
{
    return Cusp->GetLongitude() * M_PI / 180.0 - Rotation;
}

double tHouseElement::StartAngle() const
{
    // The zone of house n starts at the cusp, or before it by the house orb
    // or half-way back to the previous cusp.
    const double start = Cusp->Owner != nullptr ? Cusp->Owner->HouseStart(Cusp->NUM - 12) : Cusp->GetLongitude();
    return start * M_PI / 180.0 - Rotation;
}

void tHouseElement::DrawHouseStart(tRecordElement& recorder, double b)
{
    const QPoint p = At(0.95 * R2, b);
    const QPoint q = At(1.05 * R2, b);
    recorder.Line(p.x(), p.y(), q.x(), q.y());
}

void tHouseElement::DrawLabel(tRecordElement& recorder, bool alignTop)
{
    TOptions& options = ChartElementEnv().GetOptions();
    const tOptionItem& labelFont = options.TextFontItem();
    const QString glyph = GlyphString(*Cusp);
    if (options.ShowSymbol && options.ShowDegree) {
        const int32_t h = LabelOffset(Cusp->FONTSIZE, 720);
        recorder.TextOut(0, -h, glyph);
        recorder.SetTextStyle(labelFont.FONTNAME, tCharset::Default, 0, TextSize(labelFont.FONTSIZE));
        recorder.TextOut(0, h, DegreeLabel(Cusp->GetLongitude()));
        return;
    }
    if (options.ShowSymbol) {
        recorder.TextOut(0, 0, glyph);
        return;
    }
    if (alignTop)
        recorder.SetTextAlign(tElementAlign::CentreTop);
    recorder.SetTextStyle(labelFont.FONTNAME, tCharset::Default, 0, TextSize(labelFont.FONTSIZE));
    QString text = QString::fromStdString(Cusp->ShortName());
    if (options.ShowDegree)
        text += QLatin1Char(' ') + DegreeLabel(Cusp->GetLongitude());
    recorder.TextOut(0, 0, text);
}

// --- tHouse and its style-2 kinds -------------------------------------------------

tHouse::tHouse(tElement* Parent, tPlanet* Cusp, double R1, double R2, double Rotation)
    : tHouseElement(Parent, Cusp, R1, R2, Rotation)
{
    PlaceLabel(1.2 * R2, 1.1 * R2);
}

void tHouse::DrawCusp(tRecordElement& recorder, double a)
{
    const int32_t num = Cusp->NUM;
    const QPoint inner = At(0.95 * R2, a);
    if (num == 13 || num == 16 || num == 19 || num == 22) {
        // An arrow pointing outward at the Ascendant, a fork opening outward
        // at the other three angles.
        const bool ascendant = num == 13;
        const QPoint tip = At(Reach(ascendant ? 1.45 : 1.4), a);
        const double barb = Reach(ascendant ? 1.3 : 1.45);
        recorder.Line(inner.x(), inner.y(), tip.x(), tip.y());
        for (const double side : {0.04, -0.04}) {
            const QPoint p = At(barb, a + side);
            recorder.Line(p.x(), p.y(), tip.x(), tip.y());
        }
    } else {
        const QPoint end = FromLabel(Anchor);
        recorder.Line(inner.x(), inner.y(), end.x(), end.y());
    }
    DrawLabel(recorder);
}

void tHouse::PlaceLabelClear()
{
    if (Cusp != nullptr && IsAngle())
        PlaceBeside(AngleLabelRadius(), MarkerSpreads());
}

void tHouseElement::PlaceBeside(double radius, double highest)
{
    // Beside the line, towards the growing longitudes, clear of the zodiac
    // ring, of the line and of the highest radius by a third of the label's
    // height (texts rounded to whole points stand up to a tenth larger than
    // reckoned).
    const double a = CuspAngle();
    const QPointF out(-std::cos(a), std::sin(a));
    const QPointF across(std::sin(a), std::cos(a));
    const QRectF box = LabelBox();
    const double gap = box.height() / 3.0;
    double inward = 0.0, outward = 0.0, nearest = 0.0;
    for (const QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        const double along = corner.x() * out.x() + corner.y() * out.y();
        inward = std::min(inward, along);
        outward = std::max(outward, along);
        nearest = std::min(nearest, corner.x() * across.x() + corner.y() * across.y());
    }
    const double lowest = R2 + gap - inward;
    const double top = highest - gap - outward;
    const double at = lowest <= top ? std::clamp(radius, lowest, top) : (lowest + top) / 2.0;
    const double shift = gap - nearest;
    X = RoundHalfEven(at * out.x() + shift * across.x());
    Y = RoundHalfEven(at * out.y() + shift * across.y());
}

double tHouse::MarkerSpreads() const
{
    return Reach(Cusp != nullptr && Cusp->NUM == 13 ? 1.3 : 1.4);
}

tUSHouse::tUSHouse(tElement* Parent, tPlanet* Cusp, double Rotation, double R1, double R2)
    : tHouse(Parent, Cusp, R1, R2, Rotation)
{
    PlaceLabel(1.10 * R2, 1.05 * R2);
}

tUSTwoHouse::tUSTwoHouse(tElement* Parent, tPlanet* Cusp, double Rotation, double R1, double R2)
    : tUSHouse(Parent, Cusp, Rotation, R1, R2)
{
    // All labels just inside the zodiac band, clear of its sign glyphs in
    // the middle of the band.
    PlaceLabel(1.05 * R1, 1.05 * R1);
}

void tUSTwoHouse::PlaceLabelClear()
{
}

void tUSTwoHouse::DrawCusp(tRecordElement& recorder, double a)
{
    const QPoint p = At(R1, a);
    const QPoint end = FromLabel(Anchor);
    recorder.Line(p.x(), p.y(), end.x(), end.y());
    DrawLabel(recorder);
}

void tUSTwoHouse::DrawHouseStart(tRecordElement& recorder, double b)
{
    const QPoint p = At(0.95 * R1, b);
    const QPoint q = At(1.05 * R1, b);
    recorder.Line(p.x(), p.y(), q.x(), q.y());
}

// --- second-chart cusps -------------------------------------------------------------

tHouse2::tHouse2(tElement* Parent, tPlanet* Cusp, double R1, double R2, double Rotation)
    : tHouseElement(Parent, Cusp, R1, R2, Rotation)
{
    PlaceLabel(1.3 * R2, 1.1 * R2);
}

void tHouse2::DrawHouse(tRecordElement& recorder)
{
    // The text style and alignment are recorded by DrawCusp.
    RecordCuspPen(recorder);
    DrawCusp(recorder, CuspAngle());
    DrawHouseStart(recorder, StartAngle());
}

void tHouse2::DrawCusp(tRecordElement& recorder, double a)
{
    recorder.SetTextAlign(tElementAlign::CentreBaseline);
    const QPoint p = At(0.8 * R2, a);
    const QPoint end = FromLabel(Anchor);
    recorder.Line(p.x(), p.y(), end.x(), end.y());
    recorder.SetTextStyle(FontName(*Cusp), tCharset::Default, 0, TextSize(Cusp->FONTSIZE));
    DrawLabel(recorder);
}

void tHouse2::PlaceLabelClear()
{
    // Nothing spreads sideways at the end of its line: the label may stand
    // as far out as where it stood on the line.
    if (Cusp != nullptr && IsAngle())
        PlaceBeside(std::hypot(static_cast<double>(Anchor.x()), static_cast<double>(Anchor.y())),
                    std::numeric_limits<double>::infinity());
}

// --- ring-wheel cusps ---------------------------------------------------------------

tHouse3::tHouse3(tElement* Parent, tPlanet* Cusp, double R1, double R2, double R3, double R4, double Rotation)
    : tHouse(Parent, Cusp, R1, R2, Rotation), R3(R3), R4(R4)
{
    PlaceLabel(0.85 * R2, 0.85 * R2);
}

void tHouse3::DrawCusp(tRecordElement& recorder, double a)
{
    recorder.SetTextAlign(tElementAlign::CentreBaseline);
    const int32_t num = Cusp->NUM;
    if (num == 13 || num == 22) {
        // The axis across the inner disc, the line across the house band and
        // an arrow whose tip touches the zodiac band.
        const QPoint far = At(R1, a + M_PI);
        const QPoint near = At(R1, a);
        recorder.Line(far.x(), far.y(), near.x(), near.y());
        const QPoint band = At(R2, a);
        const QPoint tip = At(R3, a);
        recorder.Line(band.x(), band.y(), tip.x(), tip.y());
        for (const double side : {0.04, -0.04}) {
            const QPoint p = At(0.9 * R3, a + side);
            recorder.Line(p.x(), p.y(), tip.x(), tip.y());
        }
    } else if (num == 16 || num == 19) {
        const QPoint band = At(R2, a);
        const QPoint tip = At(R3, a);
        recorder.Line(band.x(), band.y(), tip.x(), tip.y());
    }
    DrawLabel(recorder, true);
}

void tHouse3::DrawHouseStart(tRecordElement& recorder, double b)
{
    tHouseElement::DrawHouseStart(recorder, b);
    const QPoint p = At(0.95 * R3, b);
    const QPoint q = At(1.02 * R3, b);
    recorder.Line(p.x(), p.y(), q.x(), q.y());
}
