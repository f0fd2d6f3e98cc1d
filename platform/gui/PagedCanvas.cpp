/*
 * Paints on a paged device and answers flood fills from a reduced raster copy of the page.
 * MakeMirror picks a whole-number reduction and attaches the copy; DoFloodFill finds the area
 * there and scales the rectangles back up. Both constructors build the mirror after the base has
 * its painter, and the destructor takes it down before painting ends.
 */
#include "platform/gui/PagedCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Largest side of the mirror in pixels: fine enough for the fills of chart
// pages, small enough for a 600 dpi page.
constexpr int mirrorSidePx = 2400;

}  // namespace

tPagedCanvas::tPagedCanvas(QPagedPaintDevice& device)
    : tPainterCanvas(&device, tCanvasKind::Printer, device.logicalDpiY())
{
    MakeMirror(device);
}

tPagedCanvas::tPagedCanvas(QPagedPaintDevice& device, QPainter& painter)
    : tPainterCanvas(painter, tCanvasKind::Printer, device.logicalDpiY())
{
    MakeMirror(device);
}

void tPagedCanvas::MakeMirror(QPagedPaintDevice& device)
{
    const int side = std::max(device.width(), device.height());
    // A page of 4960 by 7016 pixels gives 7016 / 2400 = 2.92, so the factor is 3 and the mirror
    // 1654 by 2339. Sizes round up so that the last columns and rows of the page have mirror
    // pixels too.
    factor_ = std::max(1, static_cast<int>(std::ceil(side / static_cast<double>(mirrorSidePx))));
    mirrorImage_ = QImage((device.width() + factor_ - 1) / factor_, (device.height() + factor_ - 1) / factor_,
                          QImage::Format_RGB32);
    mirrorImage_.fill(Qt::white);
    // The mirror gets the full device resolution, so fonts resolve to the same pixel size as on
    // the page and the scale alone shrinks them.
    mirror_ = std::make_unique<tRasterCanvas>(mirrorImage_, tCanvasKind::Printer, device.logicalDpiY(),
                                              1.0 / factor_);
    SetMirror(mirror_.get());
}

tPagedCanvas::~tPagedCanvas()
{
    SetMirror(nullptr);
    mirror_.reset();
    // The base destructor calls Finish again, which then finds nothing left to do.
    Finish();
}

void tPagedCanvas::DoFloodFill(int x, int y, tColorRef color, tFillStyle style)
{
    mirror_->SetState(state_);
    const std::vector<tFillSpan> spans = mirror_->FillSpans(x, y, color, style);
    if (state_.BrushStyle != tBrushStyle::Solid)
        return;
    const QColor fill = ColorFromRef(state_.BrushColor);
    // Mirror pixels become blocks of factor_ device pixels: with factor 3, x = 10 and width 4
    // cover device columns 30 to 41.
    for (const QRect& r : MergeFillSpans(spans))
        Painter().fillRect(QRect(r.x() * factor_, r.y() * factor_, r.width() * factor_, r.height() * factor_),
                           fill);
}
