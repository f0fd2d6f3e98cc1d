#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>

class tCanvas;

/// Where a page lands on a device: the origin (page units already taken
/// through the percentages), device pixels per 1000 page units and the
/// percentages of each direction. What Draw and PrintDraw take.
struct tDrawParams {
    int32_t X0 = 0;
    int32_t Y0 = 0;
    int32_t WScale = 0;
    int32_t HScale = 0;
    int32_t PctX = 100;
    int32_t PctY = 100;

    bool operator==(const tDrawParams&) const = default;
};

/// The picture of a copy, a metafile export or a GIF export: its size in
/// pixels and how the page is drawn into it.
struct tPictureGeometry {
    QSize Size;
    tDrawParams Params;
};

/// Diagram pages put labels along their edges (dates under the grid, names
/// under the bars, point names left of the lines): their pictures keep a
/// margin and draw the page at 90 %, so that nothing is cut off.
inline tDrawParams FramedDiagram(tDrawParams params)
{
    params.X0 = params.Y0 = 250;
    params.PctX = params.PctY = 90;
    return params;
}

/// The GIF picture of a wheel page kind (1 to 4, 11 to 14, 21 to 24) Size
/// pixels wide: square for the full wheels, 4:3 for the landscape layouts
/// and 3:4 for the portrait ones, the page drawn without margin or zoom.
tPictureGeometry WheelGifGeometry(int kind, int32_t Size);

/// The clipboard picture and the metafile export of a wheel page kind:
/// 1000 x 1000 for the full wheels at 100 %, 1000 x 750 for the landscape
/// layouts and 750 x 1000 for the portrait ones, drawn with the scales and
/// percentages their windows copy and export with.
tPictureGeometry WheelCopyGeometry(int kind);
tPictureGeometry WheelMetafileGeometry(int kind);
/// A geometry for a picture Width pixels wide of the same shape: sizes and
/// scales in proportion, percentages kept.
tPictureGeometry ScaledGeometry(const tPictureGeometry& geometry, int32_t Width);

/// Where a page lands so that the box given (absolute page units) fills
/// the share fill of a W x H pixel picture, centred, with the same pixels
/// per page unit across and down: whatever the picture's shape, all of the
/// box shows and round things stay round.
tDrawParams FitBox(int W, int H, const QRect& box, double fill);

/// How far left and right of the page's centre the side-by-side pages put
/// their wheels (page units).
constexpr int32_t kSideBySideOffset = 3600;
/// What the side-by-side pages draw on: two wheels 7200 page units apart,
/// each reaching about 3550 units from its centre, and the charts' labels in
/// the corners of the page's square.
QRect SideBySideBox();
/// The side-by-side pages in a picture of W x H pixels, at 95 % of it.
tPictureGeometry SideBySideGeometry(int W, int H);
/// How large the side-by-side pages stand in a square picture, as a share
/// of a page that fills it: what their wheels' texts shrink to.
double SideBySideScale();

/// The pixels per inch the texts of the pictures are sized for: those of
/// the GIF export, whose pictures the pages were laid out on.
constexpr int kPictureDpi = 96;

/// The text-size rule sizes texts by WScale + HScale, the drawing area's,
/// whatever the percentages: a page drawn smaller or larger than its area
/// (with a margin, a zoom, a picture of another shape, a printer's
/// resolution) would print its texts too large or too small for its
/// drawing. How large texts are beside the page is taken from a reference
/// picture instead: this is its WScale + HScale per page scale (device
/// pixels per 1000 page units across and down, added up).
double TextPerPageScale(const tDrawParams& reference);

/// The placement of a page re-expressed for drawing on canvas with a line
/// factor (-1 but for printing): WScale and HScale are chosen so that the
/// text-size rule gives texts textPerScale times the page's own scale, at
/// the canvas's pixels per inch, quartered when printing and doubled on a
/// metafile as the rule does; the percentages and the origin follow, so
/// that every point lands where the placement puts it. A placement whose
/// scales give the texts their size already is returned as it is.
tDrawParams TextSized(const tDrawParams& placement, double textPerScale, const tCanvas& canvas,
                      int32_t lineFactor);
