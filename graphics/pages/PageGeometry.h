#pragma once

#include <QSize>

#include <cstdint>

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
