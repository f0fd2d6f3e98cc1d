/*
 * Draws eight counters as a fan of slices or as stacked bars. The base constructor adds the
 * positive and negative records into Net once, so a later change to them reaches PositiveOf and
 * NegativeOf but not Net. The pie also fixes its slice order on creation; colours and fonts are
 * read from the options at each Compose.
 */
#include "graphics/elements/ValueGraphs.h"

#include "engine/settings/Options.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/ElementEnv.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace {

constexpr int kDomains = 8;

// The point of an angle on the ellipse of radii (rx, ry): angle 0 to the
// left, growing clockwise on the screen.
QPoint fanPoint(double angle, double rx, double ry)
{
    // The screen's y grows downwards, so negating both parts puts angle 0 at (-rx, 0) and a
    // quarter turn at (0, -ry), the top.
    return {-RoundHalfEven(rx * std::cos(angle)), -RoundHalfEven(ry * std::sin(angle))};
}

// The fan covers seven tenths of a circle and starts a fifth of pi below
// the left.
double fanAngle(double share, double total)
{
    // A share of 0 gives -36 degrees and the whole total 216, which makes the 252 degrees of the
    // fan. The total must not be 0; Compose calls this after skipping empty domains, so at least
    // one net value has gone into it.
    return share * 1.4 * M_PI / total - M_PI / 5.0;
}

QString domainName(int d)
{
    // Domains 1 to 8 use the texts 339 to 346.
    return ChartElementEnv().Text(338 + d);
}

}  // namespace

tValueElement::tValueElement(tElement* Parent, const tValueRec* Positive, const tValueRec* Negative)
    : tChartElement(Parent), Positive(Positive), Negative(Negative)
{
    Movable = false;
    for (int d = 1; d <= kDomains; ++d)
        Net.SetValue(d, PositiveOf(d) + NegativeOf(d));
}

int32_t tValueElement::PositiveOf(int d) const
{
    return Positive != nullptr ? Positive->GetValue(d) : 0;
}

int32_t tValueElement::NegativeOf(int d) const
{
    return Negative != nullptr ? Negative->GetValue(d) : 0;
}

// --- tVPie ------------------------------------------------------------------------

tVPie::tVPie(tElement* Parent, const tValueRec* Positive, const tValueRec* Negative)
    : tValueElement(Parent, Positive, Negative)
{
    Name = QStringLiteral("VPie");
    X = 5500;
    Y = 6500;
    // NetOf can already be used for sorting here, because the base constructor has filled Net.
    std::iota(Order.begin(), Order.end(), uint8_t{1});
    std::stable_sort(Order.begin(), Order.end(), [this](uint8_t a, uint8_t b) { return NetOf(a) < NetOf(b); });
}

void tVPie::Compose()
{
    tElement::Compose();
    const tChartElementEnv& env = ChartElementEnv();
    TOptions& options = env.GetOptions();
    tRecordElement recorder(this);
    // Absolute values are summed so that negative domains take up room too. With net values -1 and
    // 3 the total is 4: the slice of -1 runs from -36 to 27 degrees, that of 3 from 27 to 216.
    double total = 0.0;
    for (int d = 1; d <= kDomains; ++d)
        total += std::abs(NetOf(d));
    double cumulative = 0.0;
    double angle = -M_PI / 5.0;
    for (const uint8_t d : Order) {
        const int32_t net = NetOf(d);
        if (net == 0)
            continue;
        const tOptionItem& value = options.ValueItem(d);
        const auto upper = static_cast<tColorRef>(value.COLORUPPER);
        recorder.SetColor(upper);
        const QPoint start = fanPoint(angle, 4500, 6000);
        // Each edge is computed from the running sum, so a slice starts exactly where the one
        // before it ended and rounding errors do not add up.
        cumulative += std::abs(net);
        angle = fanAngle(cumulative, total);
        const QPoint end = fanPoint(angle, 4500, 6000);
        recorder.SetBkColor(upper);
        // The end point goes in ahead of the start point, the order for an arc drawn
        // counterclockwise, since the fan itself runs clockwise.
        recorder.Pie(-4500, -6000, 4500, 6000, end.x(), end.y(), start.x(), start.y());

        const double middle = fanAngle(cumulative - RoundHalfEven(std::abs(net) * 0.5), total);
        // The slice's edge lies at radii 4500 and 6000: the value stands just outside it, the name
        // well inside.
        const QPoint valueAt = fanPoint(middle, 4800, 6400);
        const QPoint nameAt = fanPoint(middle, 3300, 4400);
        recorder.SetTextColor(static_cast<tColorRef>(value.COLORNATAL));
        recorder.SetTextStyle(value.FONTNAME, env.FontCharset(), 0, TextSize(value.FONTSIZE));
        recorder.SetTextAlign(tElementAlign::CentreBaseline);
        recorder.TextOut(valueAt.x(), valueAt.y(), QString::number(net));
        recorder.SetTextStyle(options.TextItem().FONTNAME, env.FontCharset(), 0, TextSize(value.FONTSIZE));
        recorder.SetTextAlign(tElementAlign::CentreBaseline);
        recorder.TextOut(nameAt.x(), nameAt.y(), domainName(d));
    }
}

// --- tVBar ------------------------------------------------------------------------

tVBar::tVBar(tElement* Parent, const tValueRec* Positive, const tValueRec* Negative)
    : tValueElement(Parent, Positive, Negative)
{
    Name = QStringLiteral("VBar");
    X = 500;
    Y = 400;
}

void tVBar::Compose()
{
    tElement::Compose();
    const tChartElementEnv& env = ChartElementEnv();
    TOptions& options = env.GetOptions();
    tRecordElement recorder(this);
    int32_t top = -20000, bottom = 20000;
    for (int d = 1; d <= kDomains; ++d) {
        top = std::max(top, PositiveOf(d));
        bottom = std::min(bottom, NegativeOf(d));
    }
    const bool hasScale = top > bottom;
    // The highest and lowest counters are stretched over 9000 units. With 12 and -6 the scale is
    // 500 and the zero line lies at 6000, so that 12 reaches y = 0 and -6 reaches y = 9000.
    const double scale = hasScale ? 9000.0 / (top - bottom) : 0.0;
    // Without a scale the zero line runs through the middle of the bars' band.
    const int32_t zero = hasScale ? RoundHalfEven(top * scale) : 4500;
    const auto y = [&](int32_t v) { return zero - RoundHalfEven(v * scale); };

    recorder.SetLineStyle(0, 1);
    const tOptionItem& text = options.TextItem();
    const tFontSpec& font = options.GetFont();
    for (int d = 1; d <= kDomains; ++d) {
        // Bars are 1000 wide with gaps of 200; the last one runs from 8650 to 9650.
        const int32_t x1 = 250 + 1200 * (d - 1);
        const int32_t x2 = x1 + 1000;
        // Draws one piece of a bar. A piece of 150 units or less stays an outline, since a fill
        // started inside so thin a rectangle could miss its inside on a small picture.
        const auto part = [&](int32_t from, int32_t to, int bar) {
            const auto color = static_cast<tColorRef>(options.BarItem(bar).COLORNATAL);
            recorder.SetColor(color);
            recorder.Rectangle(x1, from, x2, to);
            if (std::abs(to - from) > 150)
                recorder.FloodFill((x1 + x2) / 2, (from + to) / 2, color, 1);
        };
        if (hasScale) {
            const int32_t yPositive = y(PositiveOf(d));
            const int32_t yNegative = y(NegativeOf(d));
            const int32_t yNet = y(NetOf(d));
            // A larger y is lower on the screen. With 8 and -3 the net is 5: colour 2 goes down
            // from zero to -3, colour 3 up to 5 and colour 1 on from 5 to 8.
            if (NetOf(d) >= 0) {
                if (yNegative > zero)
                    part(zero, yNegative, 2);
                if (yNet < zero)
                    part(zero, yNet, 3);
                if (yPositive < yNet)
                    part(yNet, yPositive, 1);
            } else {
                // With 3 and -8 the net is -5: colour 4 goes down from zero to -5, colour 2 on
                // from -5 to -8, and colour 1 up from zero to 3.
                if (yNegative > yNet)
                    part(yNet, yNegative, 2);
                if (yNet > zero)
                    part(zero, yNet, 4);
                if (yPositive < zero)
                    part(zero, yPositive, 1);
            }
        }
        recorder.SetTextColor(static_cast<tColorRef>(text.COLORNATAL));
        recorder.SetTextStyle(text.FONTNAME, font.CharSet, 0, TextSize(font.Size));
        recorder.SetTextAlign(tElementAlign::CentreBaseline);
        // Neighbouring names stand on two different heights, so that long ones do not run into
        // each other.
        recorder.TextOut((x1 + x2) / 2, d % 2 == 1 ? 9900 : 9600, domainName(d));
    }
    // Recorded last, so that the zero line lies over the edges of the bars.
    recorder.SetColor(0x00FF00);
    recorder.Line(0, zero, 10000, zero);
}
