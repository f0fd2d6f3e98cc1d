#pragma once

#include "platform/gui/Canvas.h"
#include "platform/gui/ScanlineFill.h"

#include <QImage>
#include <QPainter>

#include <vector>

/// A canvas over a QPainter on any paint device, antialiasing off so that the
/// colours drawn stay the few colours asked for. Flood fill needs pixels and
/// is left to the subclasses. Units: device pixels; fonts in points turned
/// into pixels with PixelsPerInch.
class tPainterCanvas : public tCanvas {
public:
    tPainterCanvas(QPaintDevice* device, tCanvasKind kind, int pixelsPerInch);
    /// Paints with a painter that is already active (the page of a print
    /// job that goes on); Finish gives it back in the state it came in.
    tPainterCanvas(QPainter& painter, tCanvasKind kind, int pixelsPerInch);
    ~tPainterCanvas() override;

    tCanvasKind Kind() const override { return kind_; }
    int PixelsPerInch() const override { return pixelsPerInch_; }

    /// Ends painting; the device holds the picture afterwards (a painter
    /// lent to the canvas stays active).
    void Finish();
    /// False when the device could not be painted on (a printer that did
    /// not start).
    bool IsActive() const { return painter_->isActive(); }

    /// Qt's arc angle (degrees, parametric, counter-clockwise) of the radial
    /// line from the centre of the box through (px, py).
    static double ArcAngle(const QRectF& box, double px, double py);
    /// The box (left, top, right, bottom; right and bottom outside) as the
    /// rectangle a one-pixel aliased outline of QPainter covers.
    static QRectF ShapeRect(int x1, int y1, int x2, int y2);

protected:
    QPainter& Painter() { return *painter_; }
    /// Image pixels per device pixel, for a canvas that paints a reduced
    /// copy: pens never get thinner than one image pixel there, so that the
    /// outlines that bound flood fills stay closed.
    void SetPenScale(double scale) { penScale_ = scale; }
    void ApplyPen();
    void ApplyBrush();

    void DoLineTo(QPoint from, QPoint to) override;
    void DoArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void DoPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void DoEllipse(int x1, int y1, int x2, int y2) override;
    void DoRectangle(int x1, int y1, int x2, int y2) override;
    void DoTextOut(int x, int y, const QString& text) override;

private:
    QPainter own_;
    QPainter* painter_ = &own_;
    bool lent_ = false;
    tCanvasKind kind_;
    int pixelsPerInch_;
    double penScale_ = 1.0;
};

/// The raster back end: paints on a QImage (screen painting, bitmaps for GIF
/// export and web images) and fills with a scan-line flood fill of its own.
/// The optional scale maps the caller's device pixels to image pixels (a
/// mirror of a larger device); fills are found on the image.
class tRasterCanvas : public tPainterCanvas {
public:
    /// image must outlive the canvas; it is painted on as it is.
    explicit tRasterCanvas(QImage& image, tCanvasKind kind = tCanvasKind::Bitmap,
                           int pixelsPerInch = 96, double scale = 1.0);

    /// Finds the area of a flood fill in image pixels, paints it with the
    /// current brush (nothing when the brush is clear) and returns it.
    std::vector<tFillSpan> FillSpans(int x, int y, tColorRef color, tFillStyle style);

    double Scale() const { return scale_; }

protected:
    void DoFloodFill(int x, int y, tColorRef color, tFillStyle style) override;

private:
    QImage& image_;
    double scale_;
};
