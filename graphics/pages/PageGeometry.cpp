#include "graphics/pages/PageGeometry.h"

#include "graphics/display/BaseRec.h"
#include "platform/gui/Canvas.h"

#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {

bool Landscape(int kind)
{
    return kind >= 11 && kind <= 14;
}

bool Portrait(int kind)
{
    return kind >= 21 && kind <= 24;
}

}  // namespace

tPictureGeometry WheelGifGeometry(int kind, int32_t Size)
{
    if (Landscape(kind))
        return {QSize(Size, RoundHalfEven(0.75 * Size)), {0, 0, Size / 10, Size / 10, 100, 100}};
    if (Portrait(kind)) {
        // Both scales follow the height: the portrait pages are laid out on
        // a square of the picture's height, of which the left part shows.
        const int32_t height = RoundHalfEven(1.33 * Size);
        return {QSize(Size, height), {0, 0, height / 10, height / 10, 100, 100}};
    }
    return {QSize(Size, Size), {0, 0, Size / 10, Size / 10, 100, 100}};
}

tPictureGeometry WheelCopyGeometry(int kind)
{
    if (Landscape(kind))
        return {QSize(1000, 750), {0, 0, 50, 50, 200, 200}};
    if (Portrait(kind))
        return {QSize(750, 1000), {0, 0, 50, 50, 200, 200}};
    return {QSize(1000, 1000), {0, 0, 100, 100, 100, 100}};
}

tPictureGeometry WheelMetafileGeometry(int kind)
{
    if (Landscape(kind))
        return {QSize(1000, 750), {0, 0, 75, 75, 133, 133}};
    return WheelCopyGeometry(kind);
}

tPictureGeometry ScaledGeometry(const tPictureGeometry& geometry, int32_t Width)
{
    if (geometry.Size.width() <= 0)
        return geometry;
    const double f = static_cast<double>(Width) / geometry.Size.width();
    tPictureGeometry out = geometry;
    out.Size = QSize(Width, RoundHalfEven(geometry.Size.height() * f));
    out.Params.WScale = RoundHalfEven(geometry.Params.WScale * f);
    out.Params.HScale = RoundHalfEven(geometry.Params.HScale * f);
    out.Params.X0 = geometry.Params.X0;
    out.Params.Y0 = geometry.Params.Y0;
    return out;
}

tDrawParams FitBox(int W, int H, const QRect& box, double fill)
{
    tDrawParams p;
    p.WScale = W / 10;
    p.HScale = H / 10;
    if (p.WScale <= 0 || p.HScale <= 0 || box.width() <= 0 || box.height() <= 0)
        return p;
    // Pixels per page unit, then the percentages that give them on each scale.
    const double s = fill * std::min(static_cast<double>(W) / box.width(), static_cast<double>(H) / box.height());
    p.PctX = std::max(1, RoundHalfEven(s * 100000.0 / p.WScale));
    p.PctY = std::max(1, RoundHalfEven(s * 100000.0 / p.HScale));
    const double sx = p.PctX * p.WScale / 100000.0;
    const double sy = p.PctY * p.HScale / 100000.0;
    const QPointF centre = QRectF(box).center();
    p.X0 = RoundHalfEven((W / 2.0 - centre.x() * sx) * 1000.0 / p.WScale);
    p.Y0 = RoundHalfEven((H / 2.0 - centre.y() * sy) * 1000.0 / p.HScale);
    return p;
}

QRect SideBySideBox()
{
    const int32_t reach = kSideBySideOffset + 3600;
    return QRect(QPoint(5000 - reach, 0), QPoint(5000 + reach, 10000));
}

namespace {

constexpr double kSideBySideFill = 0.95;

}  // namespace

tPictureGeometry SideBySideGeometry(int W, int H)
{
    return {QSize(W, H), FitBox(W, H, SideBySideBox(), kSideBySideFill)};
}

double SideBySideScale()
{
    return kSideBySideFill * 10000.0 / SideBySideBox().width();
}

namespace {

// Device pixels per 1000 page units, across and down added up.
double PageScaleSum(const tDrawParams& p)
{
    return (static_cast<double>(p.WScale) * p.PctX + static_cast<double>(p.HScale) * p.PctY) / 100.0;
}

}  // namespace

double TextPerPageScale(const tDrawParams& reference)
{
    const double scale = PageScaleSum(reference);
    return scale > 0.0 ? (reference.WScale + reference.HScale) / scale : 1.0;
}

tDrawParams TextSized(const tDrawParams& placement, double textPerScale, const tCanvas& canvas,
                      int32_t lineFactor)
{
    if (placement.WScale <= 0 || placement.HScale <= 0 || canvas.PixelsPerInch() <= 0)
        return placement;
    // The sum the rule must see: texts of the reference's size beside the
    // page, in points of this canvas's pixels, undoing the quartering of
    // printed texts and the doubling of metafile texts.
    double sum = textPerScale * PageScaleSum(placement) * kPictureDpi / canvas.PixelsPerInch();
    if (lineFactor != -1)
        sum *= 4.0;
    if (canvas.IsMetafile())
        sum /= 2.0;
    const auto total = static_cast<int32_t>(std::max<long long>(2, std::llround(sum)));
    if (placement.WScale + placement.HScale == total)
        return placement;
    // Only the sum matters to the texts: it is split between the two scales
    // so that whole percentages give the placement's pixels per page unit
    // most closely.
    const double wantX = static_cast<double>(placement.WScale) * placement.PctX;
    const double wantY = static_cast<double>(placement.HScale) * placement.PctY;
    const auto error = [](double want, int32_t scale) {
        if (want <= 0.0)
            return 0.0;
        const double pct = std::max(1, RoundHalfEven(want / scale));
        return std::abs(pct * scale - want) / want;
    };
    tDrawParams p = placement;
    double best = -1.0;
    for (int32_t w = 1; w < total; ++w) {
        const double e = std::max(error(wantX, w), error(wantY, total - w));
        if (best < 0.0 || e < best || (e == best && std::abs(2 * w - total) < std::abs(2 * p.WScale - total))) {
            best = e;
            p.WScale = w;
        }
    }
    p.HScale = total - p.WScale;
    // The same device pixels per page unit and the same origin on the new
    // scales.
    const double fx = static_cast<double>(placement.WScale) / p.WScale;
    const double fy = static_cast<double>(placement.HScale) / p.HScale;
    p.PctX = std::max(1, RoundHalfEven(placement.PctX * fx));
    p.PctY = std::max(1, RoundHalfEven(placement.PctY * fy));
    p.X0 = RoundHalfEven(placement.X0 * fx);
    p.Y0 = RoundHalfEven(placement.Y0 * fy);
    return p;
}
