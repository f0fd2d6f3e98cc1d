/*
 * Replays recorded primitives by turning page units into device pixels and calling the canvas.
 * Shapes share one Paint for screen and print, while setting primitives change the canvas's pen,
 * brush, font or alignment and so affect whatever is replayed after them: the recording order
 * matters. Texts that must fit a space are measured at paint time, since their width depends on
 * the canvas. A null canvas is ignored throughout.
 */
#include "graphics/display/Primitives.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

constexpr tColorRef black = 0x000000;
constexpr tColorRef white = 0xFFFFFF;

// Pen style of a recorded line style on the screen: 1 dash, 2 dot,
// 3 dash-dot, 4 dash-dot-dot, anything else solid.
tPenStyle screenPenStyle(uint8_t style)
{
    switch (style) {
    case 1: return tPenStyle::Dash;
    case 2: return tPenStyle::Dot;
    case 3: return tPenStyle::DashDot;
    case 4: return tPenStyle::DashDotDot;
    default: return tPenStyle::Solid;
    }
}

// On the printer the recorded style is the pen style itself (0..6).
tPenStyle printPenStyle(uint8_t style)
{
    // The range check keeps the cast within the styles 0 to 6; a larger recorded value prints
    // solid.
    return style <= 6 ? static_cast<tPenStyle>(style) : tPenStyle::Solid;
}

int32_t penWidth(int32_t width, int32_t lineFactor)
{
    // Width 1 with factor 3 gives 4; a factor of 0 or -1 leaves the recorded width unchanged.
    return lineFactor > 0 ? width + lineFactor : width;
}

// Fills the area bounded by borderColor at p with fillColor; the brush
// colour is put back afterwards.
void fillBounded(tCanvas* canvas, QPoint p, tColorRef fillColor, tColorRef borderColor)
{
    const tColorRef previous = canvas->State().BrushColor;
    canvas->SetBrushColor(fillColor);
    // With the Border fill style the fill spreads from p until it meets borderColor, using the
    // brush colour set just before.
    canvas->FloodFill(p.x(), p.y(), borderColor, tFillStyle::Border);
    canvas->SetBrushColor(previous);
}

// Selects a recorded font (low byte of charset) over a clear background.
void selectFont(tCanvas* canvas, const QString& fontName, int32_t charset, int32_t sizePt)
{
    // A clear brush keeps the text's background from covering what is already drawn; it stays
    // selected after this call.
    canvas->SetBrushStyle(tBrushStyle::Clear);
    canvas->SetFontName(fontName);
    // Masking keeps the low byte: a recorded 0x1A2 selects character set 0xA2.
    canvas->SetFontCharset(static_cast<uint8_t>(charset & 0xFF));
    canvas->SetFontSize(sizePt);
}

}  // namespace

void tGraphElement::Draw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                         int32_t PctY, int32_t LineFactor)
{
    Paint(Canvas, X0, Y0, WScale, HScale, PctX, PctY, LineFactor);
}

void tGraphElement::Erase(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                          int32_t PctY, int32_t LineFactor)
{
    if (Canvas == nullptr)
        return;
    // Set before Paint because line shapes take their colour from the current pen rather than from
    // a field of their own.
    Canvas->SetPenColor(tSysColor::Background);
    Paint(Canvas, X0, Y0, WScale, HScale, PctX, PctY, LineFactor);
}

// Empty on purpose for primitives that merely change canvas settings: they override Draw and
// PrintDraw instead.
void tGraphElement::Paint(tCanvas*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
}

QPoint tGraphElement::Point(int32_t px, int32_t py, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale,
                            int32_t PctX, int32_t PctY) const
{
    // The origin already includes the percentages, so it is scaled with 100, whereas the
    // primitive's own coordinate still needs its percentage. With X0 500, px 250, WScale 640 and
    // PctX 50 the result is 320 + 80 = 400. The two parts are rounded separately, so a primitive's
    // offset from its owner's origin stays the same wherever that origin lies.
    return {Scale(X0, WScale, 100) + Scale(px, WScale, PctX), Scale(Y0, HScale, 100) + Scale(py, HScale, PctY)};
}

// The added text points and the black and white flag are dropped here: colours and fonts come from
// the setting primitives replayed earlier, which have applied them already.
void tShapeElement::PrintDraw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale,
                              int32_t PctX, int32_t PctY, int32_t LineFactor, int32_t, bool)
{
    Paint(Canvas, X0, Y0, WScale, HScale, PctX, PctY, LineFactor);
}

void tArc::Paint(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                 int32_t PctY, int32_t)
{
    if (Canvas == nullptr)
        return;
    const QPoint c = Point(X, Y, X0, Y0, WScale, HScale, PctX, PctY);
    // The radius is scaled once per axis, so unequal scales or percentages turn the circle into an
    // ellipse.
    const int32_t rx = Scale(R, WScale, PctX);
    const int32_t ry = Scale(R, HScale, PctY);
    const double a = StartAngle * M_PI / 180.0;
    const double b = EndAngle * M_PI / 180.0;
    // The first four arguments are the bounding box, the last four the start and end points. The
    // sine is subtracted because device y grows downwards while the angles run counter-clockwise:
    // 90 degrees lands at the top of the box.
    Canvas->Arc(c.x() - rx, c.y() - ry, c.x() + rx, c.y() + ry, c.x() + RoundHalfEven(std::cos(a) * rx),
                c.y() - RoundHalfEven(std::sin(a) * ry), c.x() + RoundHalfEven(std::cos(b) * rx),
                c.y() - RoundHalfEven(std::sin(b) * ry));
}

void tCircle::Paint(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                    int32_t PctY, int32_t)
{
    if (Canvas == nullptr)
        return;
    const QPoint c = Point(X, Y, X0, Y0, WScale, HScale, PctX, PctY);
    const int32_t rx = Scale(R, WScale, PctX);
    const int32_t ry = Scale(R, HScale, PctY);
    const tBrushStyle previous = Canvas->State().BrushStyle;
    // With a clear brush the ellipse call leaves the inside untouched. The previous style is put
    // back below so that later primitives still see the brush they were recorded with.
    Canvas->SetBrushStyle(tBrushStyle::Clear);
    Canvas->Ellipse(c.x() - rx, c.y() - ry, c.x() + rx, c.y() + ry);
    Canvas->SetBrushStyle(previous);
}

void tEllipse::Paint(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                     int32_t PctY, int32_t)
{
    if (Canvas == nullptr)
        return;
    const QPoint c = Point(X, Y, X0, Y0, WScale, HScale, PctX, PctY);
    const int32_t rx = Scale(RX, WScale, PctX);
    const int32_t ry = Scale(RY, HScale, PctY);
    // The fill colour belongs to this primitive alone, so the brush colour is saved and restored
    // around the call; the outline uses the current pen.
    const tColorRef previous = Canvas->State().BrushColor;
    Canvas->SetBrushColor(Color);
    Canvas->Ellipse(c.x() - rx, c.y() - ry, c.x() + rx, c.y() + ry);
    Canvas->SetBrushColor(previous);
}

void tLine::Paint(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                  int32_t PctY, int32_t)
{
    if (Canvas == nullptr)
        return;
    const QPoint a = Point(X1, Y1, X0, Y0, WScale, HScale, PctX, PctY);
    const QPoint b = Point(X2, Y2, X0, Y0, WScale, HScale, PctX, PctY);
    // LineTo draws from the canvas's current position, so MoveTo has to come first.
    Canvas->MoveTo(a.x(), a.y());
    Canvas->LineTo(b.x(), b.y());
}

void tPie::Paint(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                 int32_t PctY, int32_t)
{
    if (Canvas == nullptr)
        return;
    const QPoint p1 = Point(X1, Y1, X0, Y0, WScale, HScale, PctX, PctY);
    const QPoint p2 = Point(X2, Y2, X0, Y0, WScale, HScale, PctX, PctY);
    const QPoint p3 = Point(X3, Y3, X0, Y0, WScale, HScale, PctX, PctY);
    const QPoint p4 = Point(X4, Y4, X0, Y0, WScale, HScale, PctX, PctY);
    // The first two points are the corners of the box; the other two merely give directions from
    // its centre and need not lie on the curve.
    Canvas->Pie(p1.x(), p1.y(), p2.x(), p2.y(), p3.x(), p3.y(), p4.x(), p4.y());
}

void tRectangle::Paint(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                       int32_t PctY, int32_t)
{
    if (Canvas == nullptr)
        return;
    const QPoint a = Point(X1, Y1, X0, Y0, WScale, HScale, PctX, PctY);
    const QPoint b = Point(X2, Y2, X0, Y0, WScale, HScale, PctX, PctY);
    // Outline and inside follow the current pen and brush, as set by the primitives before this
    // one.
    Canvas->Rectangle(a.x(), a.y(), b.x(), b.y());
}

void tTextOut::Paint(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                     int32_t PctY, int32_t)
{
    if (Canvas == nullptr)
        return;
    const QPoint p = Point(X, Y, X0, Y0, WScale, HScale, PctX, PctY);
    // The current alignment decides how the text lies relative to p, so p need not be its left
    // edge.
    Canvas->TextOut(p.x(), p.y(), Text);
}

// Tries the whole text first, then binary-searches for the longest beginning. For "Mercury" with
// room for six characters of equal width, length 3 ("Mer...") fits, 5 and 4 do not, and "Mer..."
// is returned. Texts of fewer than two code units come back unchanged, even if fits would refuse
// them.
QString ShortenedText(const QString& whole, const std::function<bool(const QString&)>& fits)
{
    if (whole.size() < 2 || fits(whole))
        return whole;
    // A beginning never ends between the two halves of a character.
    const auto beginning = [&whole](qsizetype n) {
        // A high surrogate in last place would lose its partner, so the cut moves back by one code
        // unit, down to a length of one.
        if (n > 1 && whole.at(n - 1).isHighSurrogate())
            --n;
        // Trimming avoids a blank before the dots when the cut falls just after a word.
        return whole.left(n).trimmed() + QStringLiteral("...");
    };
    // The box shrinks with every character dropped: the longest beginning
    // that fits is searched by halves.
    qsizetype lo = 1, hi = whole.size() - 1, best = 1;
    while (lo <= hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (fits(beginning(mid))) {
            // This length fits, so it is remembered and longer ones are tried; this is right only
            // while fits gets stricter with length.
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return beginning(best);
}

void tFittedText::Paint(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                        int32_t PctY, int32_t)
{
    if (Canvas == nullptr)
        return;
    const QPoint p = Point(X, Y, X0, Y0, WScale, HScale, PctX, PctY);
    // The limit goes through the same conversion as the text's position so that both are device
    // pixels; Y is passed just to complete the point.
    const int limit = Point(Limit, Y, X0, Y0, WScale, HScale, PctX, PctY).x();
    const QFontMetrics metrics(Canvas->ResolvedFont());
    const auto fits = [&](const QString& text) {
        // The resolved text is measured, since its width may differ from that of the recorded one.
        // Its left edge comes from TextOrigin, and its right edge must stay strictly below the
        // limit.
        const QString drawn = Canvas->ResolvedText(text);
        return Canvas->TextOrigin(p.x(), p.y(), drawn).x() + metrics.horizontalAdvance(drawn) < limit;
    };
    Canvas->TextOut(p.x(), p.y(), ShortenedText(Text, fits));
}

// Tries steps from 1 upwards and returns the first that leaves enough room. Boxes (0, 30), (25,
// 55), (50, 80) with a gap of 4 fail at step 1, since 25 - 30 is -5, and pass at step 2, since 50
// - 30 is 20.
int tAxisLabels::LabelStep(const std::vector<std::pair<int, int>>& boxes, int minGap)
{
    const int n = static_cast<int>(boxes.size());
    for (int k = 1; k < n; ++k) {
        bool apart = true;
        // Comparing neighbours among the chosen labels is enough because the boxes are given in
        // order; the loop stops at the first pair too close.
        for (int i = 0; apart && i + k < n; i += k)
            apart = boxes[static_cast<std::size_t>(i + k)].first - boxes[static_cast<std::size_t>(i)].second >= minGap;
        if (apart)
            return k;
    }
    // No step worked, so a step of n outputs the first label alone. The lower bound of 1 keeps the
    // result usable as a loop increment even for an empty list.
    return std::max(n, 1);
}

void tAxisLabels::Paint(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                        int32_t PctY, int32_t)
{
    if (Canvas == nullptr || Labels.empty())
        return;
    const QFontMetrics metrics(Canvas->ResolvedFont());
    // The boxes of all labels are needed before the first is output, since a single tight pair can
    // change the step. The points are kept in at so that the second pass need not convert them
    // again.
    std::vector<std::pair<int, int>> boxes;
    std::vector<QPoint> at;
    boxes.reserve(Labels.size());
    at.reserve(Labels.size());
    for (const tLabel& label : Labels) {
        const QPoint p = Point(label.X, Y, X0, Y0, WScale, HScale, PctX, PctY);
        const QString text = Canvas->ResolvedText(label.Text);
        const int left = Canvas->TextOrigin(p.x(), p.y(), text).x();
        boxes.emplace_back(left, left + metrics.horizontalAdvance(text));
        at.push_back(p);
    }
    // Half the width of a digit between two labels keeps them apart as words.
    const int step = LabelStep(boxes, std::max(1, metrics.horizontalAdvance(QLatin1Char('0')) / 2));
    for (std::size_t i = 0; i < Labels.size(); i += static_cast<std::size_t>(step))
        Canvas->TextOut(at[i].x(), at[i].y(), Labels[i].Text);
}

void tFloodFill::Paint(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                       int32_t PctY, int32_t)
{
    if (Canvas == nullptr)
        return;
    const QPoint p = Point(X, Y, X0, Y0, WScale, HScale, PctX, PctY);
    // Style 1 uses Color both as the border to stop at and as the fill. Any other value replaces
    // the connected area of that colour with the current brush.
    if (FillStyle == 1)
        fillBounded(Canvas, p, Color, Color);
    else
        Canvas->FloodFill(p.x(), p.y(), Color, tFillStyle::Surface);
}

void tFloodFill::PrintDraw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale,
                           int32_t PctX, int32_t PctY, int32_t LineFactor, int32_t, bool)
{
    if (Canvas == nullptr)
        return;
    if (FillStyle != 1) {
        // Surface fills print as they draw, with whatever brush the earlier primitives selected.
        Paint(Canvas, X0, Y0, WScale, HScale, PctX, PctY, LineFactor);
        return;
    }
    // Bounded areas print white, whatever their colour on the screen.
    fillBounded(Canvas, Point(X, Y, X0, Y0, WScale, HScale, PctX, PctY), white, Color);
}

// The position and scale arguments have no bearing on a setting; the pen colour stays in force for
// the shapes replayed after it.
void tSetColor::Draw(tCanvas* Canvas, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    if (Canvas != nullptr)
        Canvas->SetPenColor(Color);
}

void tSetColor::PrintDraw(tCanvas* Canvas, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                          int32_t, bool Mono)
{
    // In black and white the recorded colour is ignored, so lines of different colours all print
    // black.
    if (Canvas != nullptr)
        Canvas->SetPenColor(Mono ? black : Color);
}

void tSetBkColor::Draw(tCanvas* Canvas, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    if (Canvas != nullptr)
        Canvas->SetBrushColor(Color);
}

void tSetBkColor::PrintDraw(tCanvas* Canvas, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                            int32_t, bool Mono)
{
    // The brush goes white where pen and font go black, so that filled areas do not swallow the
    // lines and texts on them.
    if (Canvas != nullptr)
        Canvas->SetBrushColor(Mono ? white : Color);
}

void tSetTextColor::Draw(tCanvas* Canvas, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    if (Canvas != nullptr)
        Canvas->SetFontColor(Color);
}

void tSetTextColor::PrintDraw(tCanvas* Canvas, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                              int32_t, bool Mono)
{
    if (Canvas != nullptr)
        Canvas->SetFontColor(Mono ? black : Color);
}

void tSetLineStyle::Draw(tCanvas* Canvas, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                         int32_t LineFactor)
{
    if (Canvas == nullptr)
        return;
    // The screen maps the recorded number through a table, while PrintDraw takes it as the pen
    // style itself; a new style number has to be handled in both.
    Canvas->SetPenStyle(screenPenStyle(Style));
    Canvas->SetPenWidth(penWidth(Width, LineFactor));
}

void tSetLineStyle::PrintDraw(tCanvas* Canvas, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                              int32_t LineFactor, int32_t, bool)
{
    if (Canvas == nullptr)
        return;
    Canvas->SetPenStyle(printPenStyle(Style));
    Canvas->SetPenWidth(penWidth(Width, LineFactor));
}

void tSetTextAlign::Draw(tCanvas* Canvas, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    if (Canvas != nullptr)
        Canvas->SetTextAlign(Align);
}

void tSetTextAlign::PrintDraw(tCanvas* Canvas, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                              int32_t, bool)
{
    if (Canvas != nullptr)
        Canvas->SetTextAlign(Align);
}

// Scales Size by the sum of both canvas scales. Size 1000 with scales 150 and 100 gives 1000 x 200
// / 10000 = 20, then 5 after the division by four, or 10 on a metafile with doubling.
int32_t tSetTextStyle::ScaledSize(tCanvas* Canvas, int32_t WScale, int32_t HScale, int32_t LineFactor,
                                  bool metafileDoubling) const
{
    int32_t size = RoundHalfEven(Size * ((WScale + HScale) * 0.8) / 10000.0);
    // A line factor of -1 keeps the full size. The integer division drops the remainder, and it
    // comes before the doubling, so 23 becomes 5 and then 10, not 11.
    if (LineFactor != -1)
        size /= 4;
    if (metafileDoubling && Canvas != nullptr && Canvas->IsMetafile())
        size *= 2;
    return size;
}

void tSetTextStyle::Draw(tCanvas* Canvas, int32_t, int32_t, int32_t WScale, int32_t HScale, int32_t, int32_t,
                         int32_t LineFactor)
{
    if (Canvas == nullptr)
        return;
    // Screen drawing asks for the doubling, which takes effect only if the canvas is a metafile.
    selectFont(Canvas, FontName, Charset, ScaledSize(Canvas, WScale, HScale, LineFactor, true));
}

void tSetTextStyle::PrintDraw(tCanvas* Canvas, int32_t, int32_t, int32_t WScale, int32_t HScale, int32_t,
                              int32_t, int32_t LineFactor, int32_t CharAdd, bool)
{
    if (Canvas == nullptr)
        return;
    // CharAdd is added after scaling, so it counts in whole points whatever the paper size;
    // metafile doubling is left off here.
    selectFont(Canvas, FontName, Charset, CharAdd + ScaledSize(Canvas, WScale, HScale, LineFactor, false));
}
