/*
 * Draws canvas calls with a QPainter, either one it owns or one lent by the caller, both reached
 * through painter_. Shape methods set pen and brush from state_ just before drawing, so nothing
 * depends on what an earlier call left in the painter. The raster subclass adds flood fills on its
 * image and an optional scale for use as a reduced mirror.
 */
#include "platform/gui/PainterCanvas.h"

#include <QFontMetrics>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

Qt::PenStyle qtPenStyle(tPenStyle style)
{
    switch (style) {
    case tPenStyle::Dash: return Qt::DashLine;
    case tPenStyle::Dot: return Qt::DotLine;
    case tPenStyle::DashDot: return Qt::DashDotLine;
    case tPenStyle::DashDotDot: return Qt::DashDotDotLine;
    case tPenStyle::Clear: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// Sweep from start to end counter-clockwise, in (0, 360]: equal radial lines
// give the whole ellipse, as on the platform canvas.
double sweepDeg(double startDeg, double endDeg)
{
    // From 350 to 10 degrees fmod gives -340, which becomes 20. The small tolerance makes nearly
    // equal angles a full turn instead of a sliver lost to rounding.
    double sweep = std::fmod(endDeg - startDeg, 360.0);
    if (sweep <= 1e-9)
        sweep += 360.0;
    return sweep;
}

}  // namespace

tPainterCanvas::tPainterCanvas(QPaintDevice* device, tCanvasKind kind, int pixelsPerInch)
    : kind_(kind), pixelsPerInch_(pixelsPerInch)
{
    own_.begin(device);
    own_.setRenderHint(QPainter::Antialiasing, false);
    own_.setRenderHint(QPainter::TextAntialiasing, false);
}

tPainterCanvas::tPainterCanvas(QPainter& painter, tCanvasKind kind, int pixelsPerInch)
    : painter_(&painter), lent_(true), kind_(kind), pixelsPerInch_(pixelsPerInch)
{
    // Pairs with the restore in Finish, so the hints and later pen, brush and font changes do not
    // reach the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
}

tPainterCanvas::~tPainterCanvas()
{
    Finish();
}

// May be called more than once. A lent painter is restored a single time and then dropped for the
// inactive own_, so IsActive turns false and the caller's painter is no longer touched.
void tPainterCanvas::Finish()
{
    if (lent_) {
        painter_->restore();
        lent_ = false;
        painter_ = &own_;
    }
    if (own_.isActive())
        own_.end();
}

double tPainterCanvas::ArcAngle(const QRectF& box, double px, double py)
{
    const QPointF c = box.center();
    const double theta = std::atan2(-(py - c.y()), px - c.x());
    const double a = std::max(box.width() / 2.0, 1e-9);
    const double b = std::max(box.height() / 2.0, 1e-9);
    return std::atan2(a * std::sin(theta), b * std::cos(theta)) * 180.0 / M_PI;
}

// Accepts corners in any order. An aliased one-pixel outline covers one pixel more than the width,
// hence the subtraction: x from 10 to 20 gives width 9 and columns 10 to 19. Empty boxes give
// zero, never a negative size.
QRectF tPainterCanvas::ShapeRect(int x1, int y1, int x2, int y2)
{
    const int l = std::min(x1, x2), r = std::max(x1, x2);
    const int t = std::min(y1, y2), b = std::max(y1, y2);
    return QRectF(l, t, std::max(r - l - 1, 0), std::max(b - t - 1, 0));
}

void tPainterCanvas::ApplyPen()
{
    if (state_.PenStyle == tPenStyle::Clear) {
        painter_->setPen(Qt::NoPen);
        return;
    }
    QPen pen(ColorFromRef(state_.PenColor));
    const int width = std::max(state_.PenWidth, 1);
    pen.setWidth(width);
    pen.setStyle(qtPenStyle(state_.PenStyle));
    // Square caps let a thin line cover its end pixels, while wide lines get round ends.
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::SquareCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // A cosmetic pen ignores the painter's transform, so the scale is applied here by hand and not
    // twice. At a scale of 1/3 a width of 6 becomes 2, and a width of 1 stays 1.
    if (penScale_ != 1.0) {
        pen.setCosmetic(true);
        pen.setWidthF(std::max(1.0, width * penScale_));
    }
    painter_->setPen(pen);
}

void tPainterCanvas::ApplyBrush()
{
    if (state_.BrushStyle == tBrushStyle::Clear)
        painter_->setBrush(Qt::NoBrush);
    else
        painter_->setBrush(ColorFromRef(state_.BrushColor));
}

void tPainterCanvas::DoLineTo(QPoint from, QPoint to)
{
    ApplyPen();
    painter_->drawLine(from, to);
}

void tPainterCanvas::DoArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const QRectF box = ShapeRect(x1, y1, x2, y2);
    const double start = ArcAngle(box, x3, y3);
    QPainterPath path;
    // Starts the path on the ellipse itself; without this the arc would be joined to the origin by
    // a line.
    path.arcMoveTo(box, start);
    path.arcTo(box, start, sweepDeg(start, ArcAngle(box, x4, y4)));
    ApplyPen();
    // drawPath would otherwise fill the open arc with a brush left by an earlier shape.
    painter_->setBrush(Qt::NoBrush);
    painter_->drawPath(path);
}

void tPainterCanvas::DoPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const QRectF box = ShapeRect(x1, y1, x2, y2);
    const double start = ArcAngle(box, x3, y3);
    QPainterPath path;
    // Starting in the centre makes arcTo add the first radial line; closing the path adds the
    // second.
    path.moveTo(box.center());
    path.arcTo(box, start, sweepDeg(start, ArcAngle(box, x4, y4)));
    path.closeSubpath();
    ApplyPen();
    ApplyBrush();
    painter_->drawPath(path);
}

void tPainterCanvas::DoEllipse(int x1, int y1, int x2, int y2)
{
    ApplyPen();
    ApplyBrush();
    painter_->drawEllipse(ShapeRect(x1, y1, x2, y2));
}

void tPainterCanvas::DoRectangle(int x1, int y1, int x2, int y2)
{
    ApplyPen();
    ApplyBrush();
    painter_->drawRect(ShapeRect(x1, y1, x2, y2));
}

void tPainterCanvas::DoTextOut(int x, int y, const QString& text)
{
    const QString drawn = ResolvedText(text);
    QFont font = ResolvedFont();
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const QPoint origin = TextOrigin(x, y, drawn);
    // The origin lies on the baseline, so the background starts one ascent above it: baseline 50,
    // ascent 12 and descent 3 fill rows 38 to 52. It must be painted before the text.
    if (state_.BrushStyle == tBrushStyle::Solid)
        painter_->fillRect(QRect(origin.x(), origin.y() - metrics.ascent(),
                                metrics.horizontalAdvance(drawn), metrics.ascent() + metrics.descent()),
                          ColorFromRef(state_.BrushColor));
    painter_->setFont(font);
    painter_->setPen(ColorFromRef(state_.FontColor));
    painter_->drawText(origin, drawn);
}

tRasterCanvas::tRasterCanvas(QImage& image, tCanvasKind kind, int pixelsPerInch, double scale)
    : tPainterCanvas(&image, kind, pixelsPerInch), image_(image), scale_(scale)
{
    // Both settings belong together: the transform shrinks the coordinates, and the pen scale
    // shrinks line widths without letting outlines vanish.
    if (scale_ != 1.0) {
        Painter().scale(scale_, scale_);
        SetPenScale(scale_);
    }
}

std::vector<tFillSpan> tRasterCanvas::FillSpans(int x, int y, tColorRef color, tFillStyle style)
{
    // Rounding down keeps points left of or above the image outside it: -1 at a scale of 1/3
    // becomes -1, where a plain cast would give 0 and start a fill at the edge.
    const int ix = static_cast<int>(std::floor(x * scale_));
    const int iy = static_cast<int>(std::floor(y * scale_));
    std::vector<tFillSpan> spans = ScanlineFillSpans(image_, ix, iy, color, style);
    if (state_.BrushStyle == tBrushStyle::Solid && !spans.empty()) {
        const QColor fill = ColorFromRef(state_.BrushColor);
        Painter().save();
        // Spans are already in image pixels, so the scale must be off while they are painted;
        // restore brings it back.
        Painter().resetTransform();
        for (const QRect& r : MergeFillSpans(spans))
            Painter().fillRect(r, fill);
        Painter().restore();
    }
    return spans;
}

void tRasterCanvas::DoFloodFill(int x, int y, tColorRef color, tFillStyle style)
{
    FillSpans(x, y, color, style);
}
