/*
 * Gives chart elements their shared text measuring, wheel geometry and label wording. Fonts,
 * options and texts come from ChartElementEnv() at each call, so the environment must be set up
 * before an element composes or measures. Longitudes take two paths: PolarPoint converts them to
 * radians for AnglePoint, which yields whole page units, while SplitSignDegree yields a sign and
 * degree that FixedText formats.
 */
#include "graphics/elements/ChartElement.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/techniques/Calc2.h"
#include "engine/settings/Options.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/ElementEnv.h"
#include "platform/gui/RecordingCanvas.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

tChartElement::tChartElement(tElement* Parent)
    : tElement(Parent, QStringLiteral("ChartElement"))
{
}

// Colour and alignment stay as the recorder has them, so the caller records both first. The text
// style is replaced, and the caller must set its own again before writing other text.
void tChartElement::RecordSignGlyph(tRecordElement& recorder, int sign, QPoint at) const
{
    const tChartElementEnv& env = ChartElementEnv();
    TOptions& options = env.GetOptions();
    const tOptionItem& signs = options.SignItem(sign);
    const QString glyph = SignGlyphText(signs, sign);
    // A signs record without a glyph string has nothing to offset from: it
    // is written as the abbreviation instead.
    if (options.ShowSymbol && !glyph.isEmpty()) {
        recorder.SetTextStyle(signs.FONTNAME, tCharset::Symbol, 0, TextSize(signs.FONTSIZE));
        // Y grows downwards, so adding lowers the baseline: by 160 units at SizeFactor 80.
        recorder.TextOut(at.x(), at.y() + 2 * SizeFactor, glyph);
        return;
    }
    const tOptionItem& text = options.TextItem();
    recorder.SetTextStyle(text.FONTNAME, env.FontCharset(), 0, TextSize(text.FONTSIZE));
    // The abbreviations are texts 61 to 72 for signs 1 to 12; the signs' full names, used by
    // SignDegreeLine, are texts 1 to 12.
    recorder.TextOut(at.x(), at.y() + SizeFactor, env.Text(60 + sign));
}

double tChartElement::TextHeight(int32_t fontSizePt) const
{
    // By the text size rule a text of recorded size S is S x 0.16 x PPI / 72
    // page units high on a square picture, whatever the picture's size.
    return TextSize(fontSizePt) * 0.16 * ChartElementEnv().ScreenPixelsPerInch / 72.0 * TextScale;
}

// Dividing the advance by the probe's pixel size gives a width in multiples of the font height,
// which TextHeight turns into page units. An advance of 500 at pixel size 200 is 2.5 heights; at a
// TextHeight of 170 the text is 425 units wide.
double tChartElement::TextWidth(const QString& fontName, int32_t charset, int32_t fontSizePt,
                                const QString& text) const
{
    // Measured large, where hinting moves no advance, and scaled down.
    tRecordingCanvas probe(tCanvasKind::Bitmap, 96);
    probe.SetFontName(fontName);
    probe.SetFontCharset(static_cast<uint8_t>(charset & 0xFF));
    probe.SetFontSize(150);
    // The font is resolved only after name, character set and size are set on the probe; the text
    // is resolved by the same probe so that both match.
    const QFontMetricsF metrics(probe.ResolvedFont());
    return metrics.horizontalAdvance(probe.ResolvedText(text)) / probe.FontPixelSize() * TextHeight(fontSizePt);
}

int32_t tChartElement::LabelOffset(int32_t fontSizePt, int32_t divisor) const
{
    // The cast comes first, so the whole product and the division run in floating point and lose
    // no fraction before rounding. 10 points at SizeFactor 80, 96 PPI and divisor 720 give 106.67,
    // hence 107. The divisor must not be zero.
    const double h = static_cast<double>(fontSizePt) * SizeFactor * ChartElementEnv().ScreenPixelsPerInch / divisor;
    return std::abs(RoundHalfEven(h));
}

QPoint AnglePoint(double angleRad, double radius)
{
    // Only the cosine is negated: at radius 1000, angle 0 gives (-1000, 0) and a quarter turn
    // gives (0, 1000), which is the bottom of the screen.
    return {-RoundHalfEven(radius * std::cos(angleRad)), RoundHalfEven(radius * std::sin(angleRad))};
}

QPoint PolarPoint(double lonDeg, double radius, double rotation)
{
    return AnglePoint(lonDeg * M_PI / 180.0 - rotation, radius);
}

QPoint ScaledPoint(QPoint p, double k)
{
    return {RoundHalfEven(p.x() * k), RoundHalfEven(p.y() * k)};
}

// Each axis narrows the range from..to to the part between its two box edges. From (0, 0) to (10,
// 0) with a box spanning x 2 to 6 and y -1 to 1, the result is 0.2 to 0.6. Both outputs are
// written even when the answer is false, so use them only after true.
bool SegmentInBox(QPointF a, QPointF b, const QRectF& box, double& from, double& to)
{
    from = 0.0;
    to = 1.0;
    const double d[2] = {b.x() - a.x(), b.y() - a.y()};
    const double lo[2] = {box.left() - a.x(), box.top() - a.y()};
    const double hi[2] = {box.right() - a.x(), box.bottom() - a.y()};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment that doesn't move along this axis would divide by zero. It either lies outside
        // the strip for its whole length or is not limited by it.
        if (d[axis] == 0.0) {
            if (lo[axis] > 0.0 || hi[axis] < 0.0)
                return false;
            continue;
        }
        double t0 = lo[axis] / d[axis], t1 = hi[axis] / d[axis];
        // A segment running towards smaller coordinates meets the high edge first, so the two
        // parameters are put in order.
        if (t0 > t1)
            std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
    }
    // The strict comparison rejects a segment that merely touches the box at one point, such as a
    // corner.
    return from < to;
}

QString FixedText(double x, int w, int d)
{
    // NaN and infinities are written as zero, so labels never show them.
    QString text = QString::number(std::isfinite(x) ? x : 0.0, 'f', d);
    // A value that rounds to zero is written without its minus sign.
    if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0.0)
        text.remove(0, 1);
    // Padding never cuts: a text longer than w keeps its full length. -0.04 with w 4 and d 1
    // becomes "-0.0", loses its sign and ends as " 0.0".
    return text.rightJustified(w, QLatin1Char(' '));
}

QString DegreeLabel(double lonDeg)
{
    int sign = 0;
    double degree = 0.0;
    ChartElementEnv().GetCalc().SplitSignDegree(lonDeg, sign, degree, 2);
    return FixedText(degree, 4, 1);
}

QString SignGlyphText(const tOptionItem& signs, int sign)
{
    // This test must precede at(0), which needs at least one character. Only the first character
    // counts, and the signs must have consecutive codes: starting from 'a', sign 3 is 'c'.
    if (signs.FONTCHAR.isEmpty())
        return QString();
    return QString(QChar(static_cast<char16_t>(signs.FONTCHAR.at(0).unicode() + sign - 1)));
}

QString InfoTitle(const tPlanet& point)
{
    const tChart* chart = point.Owner;
    const QString name = QString::fromStdString(point.Name());
    if (chart == nullptr)
        return name;
    // Any nonzero chart type replaces both the chart's and the point's name with the one general
    // text.
    if (chart->ChartType != 0)
        return ChartElementEnv().Text(94);
    return QString::fromStdString(chart->NAME) + QLatin1Char(' ') + name;
}

QString SignDegreeLine(const tPlanet& point)
{
    const tChartElementEnv& env = ChartElementEnv();
    int sign = 0;
    double degree = 0.0;
    env.GetCalc().SplitSignDegree(point.GetLongitude(), sign, degree, 2);
    return QString::fromStdString(point.Name()) + QLatin1Char(' ') + env.Text(sign) + QLatin1Char(' ')
           + FixedText(degree, 5, 2);
}

QString GlyphString(const tPlanet& point)
{
    return QString::fromStdString(point.FONTCHAR);
}

QString FontName(const tPlanet& point)
{
    return QString::fromStdString(point.FONTNAME);
}

namespace {

auto DateOf(const tDateTimeRec& d)
{
    return std::make_tuple(d.Year, d.Month, d.Day);
}

}  // namespace

std::vector<QString> DateAxisLabels(const std::vector<tDateTimeRec>& steps)
{
    std::vector<QString> labels;
    const auto dayMonth = [](const tDateTimeRec& d) {
        return QString::number(d.Day) + QLatin1Char('/') + QString::number(d.Month);
    };
    // The whole date decides: a step of a month or a year keeps the day of
    // the month, yet its labels are dates.
    const bool withinDays = steps.size() >= 2 && DateOf(steps[0]) == DateOf(steps[1]);
    if (withinDays) {
        for (std::size_t i = 0; i < steps.size(); ++i)
            labels.push_back(i == 0 ? dayMonth(steps[i]) : QString::fromStdString(FormatTime(steps[i])));
        return labels;
    }
    std::set<QString> seen;
    bool repeats = false;
    for (const tDateTimeRec& step : steps) {
        labels.push_back(dayMonth(step));
        // insert reports false in its second member when the label is already there, which marks a
        // repeat.
        repeats = repeats || !seen.insert(labels.back()).second;
    }
    // One repeat adds the year to every label, keeping the axis uniform: 1 March of 2020 and of
    // 2021 read "1/3/2020" and "1/3/2021".
    if (repeats)
        for (std::size_t i = 0; i < steps.size(); ++i)
            labels[i] += QLatin1Char('/') + QString::number(steps[i].Year);
    return labels;
}
