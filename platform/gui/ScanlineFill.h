#pragma once

#include "platform/gui/Canvas.h"

#include <QImage>
#include <QRect>

#include <vector>

/// One row piece of a flood fill: pixels X1..X2 (both inside) of row Y.
struct tFillSpan {
    int Y;
    int X1;
    int X2;
    bool operator==(const tFillSpan&) const = default;
};

/// Scan-line flood fill over an image, 4-connected, comparing RGB only.
/// Surface: the area of pixels equal to the colour around (x, y); Border:
/// the area of pixels different from the colour. A seed outside the image or
/// not inside the area gives no spans. Spans come sorted by row, then column.
std::vector<tFillSpan> ScanlineFillSpans(const QImage& image, int x, int y, tColorRef color,
                                         tFillStyle style);

/// The spans as few rectangles: runs of rows with the same columns merged.
std::vector<QRect> MergeFillSpans(const std::vector<tFillSpan>& spans);
