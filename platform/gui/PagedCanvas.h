#pragma once

#include "platform/gui/PainterCanvas.h"

#include <QImage>
#include <QPagedPaintDevice>

#include <memory>

/// The printer back end: paints on a paged device (a printer or a PDF
/// writer) at the device's resolution, which the caller sets (about 600 dpi
/// keeps printed text sizes as the chart pages expect). A printer cannot be
/// read back, so a coarser raster mirror of the page receives every call as
/// well and tells which pixels a flood fill covers; the fill is then painted
/// on the device as rectangles.
class tPagedCanvas : public tPainterCanvas {
public:
    /// The resolution to give a printer or PDF writer before painting: the
    /// chart pages' printed text sizes are made for about 600 dpi.
    static constexpr int PrintResolutionDpi = 600;

    explicit tPagedCanvas(QPagedPaintDevice& device);
    /// Paints one page of a job that goes on with painter, active on
    /// device; the painter stays active afterwards.
    tPagedCanvas(QPagedPaintDevice& device, QPainter& painter);
    ~tPagedCanvas() override;

    /// Device pixels per mirror pixel.
    int MirrorFactor() const { return factor_; }

protected:
    void DoFloodFill(int x, int y, tColorRef color, tFillStyle style) override;

private:
    void MakeMirror(QPagedPaintDevice& device);

    int factor_ = 1;
    QImage mirrorImage_;
    std::unique_ptr<tRasterCanvas> mirror_;
};
