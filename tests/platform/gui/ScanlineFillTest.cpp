// The scan-line flood fill: surface and border fills, 4-connected leaks, and
// seeds that fill nothing.

#include "platform/gui/PainterCanvas.h"
#include "platform/gui/ScanlineFill.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The low byte is red and the high one blue, the reverse of Qt's RGB order.
constexpr tColorRef red = 0x0000FF, white = 0xFFFFFF, blue = 0xFF0000;

// 20 x 20 white image with a red square outline from (5,5) to (14,14).
QImage ring()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::red);
    // With a one-pixel pen drawRect covers one pixel more than the given size, so 9 gives a 10 x
    // 10 outline of 36 pixels around an 8 x 8 inside.
    p.drawRect(5, 5, 9, 9);
    return image;
}

// Both ends of a span belong to it, hence the + 1.
int area(const std::vector<tFillSpan>& spans)
{
    int sum = 0;
    for (const tFillSpan& s : spans)
        sum += s.X2 - s.X1 + 1;
    return sum;
}

TEST(ScanlineFill, BorderAndSurfaceFillTheInside)
{
    const QImage image = ring();
    // A border fill takes the colour that stops it, a surface fill the colour that it replaces. On
    // this image both reach the same 64 pixels.
    EXPECT_EQ(area(ScanlineFillSpans(image, 10, 10, red, tFillStyle::Border)), 8 * 8);
    EXPECT_EQ(area(ScanlineFillSpans(image, 10, 10, white, tFillStyle::Surface)), 8 * 8);
    // Outside the ring: everything but the ring and its inside.
    EXPECT_EQ(area(ScanlineFillSpans(image, 0, 0, red, tFillStyle::Border)), 400 - 100);
    // Surface fill of the ring's own colour covers the outline only.
    EXPECT_EQ(area(ScanlineFillSpans(image, 5, 5, red, tFillStyle::Surface)), 36);
}

TEST(ScanlineFill, LeaksThroughAGapButNotThroughACorner)
{
    QImage gap = ring();
    // Opens one pixel in the right side. The outline keeps 35 pixels and the fill from the inside
    // now reaches all the other 365.
    gap.setPixelColor(14, 10, Qt::white);
    EXPECT_EQ(area(ScanlineFillSpans(gap, 10, 10, red, tFillStyle::Border)), 400 - 35);

    // A diagonal line of pixels closes an area for a 4-connected fill.
    QImage diagonal(10, 10, QImage::Format_RGB32);
    diagonal.fill(Qt::white);
    for (int i = 0; i < 10; ++i)
        diagonal.setPixelColor(i, 9 - i, Qt::red);
    // The red pixels touch only at their corners, yet the fill stays on its side: 9 + 8 + ... + 1
    // = 45 pixels.
    EXPECT_EQ(area(ScanlineFillSpans(diagonal, 0, 0, red, tFillStyle::Border)), 45);
}

TEST(ScanlineFill, SeedsThatFillNothing)
{
    const QImage image = ring();
    EXPECT_TRUE(ScanlineFillSpans(image, 5, 5, red, tFillStyle::Border).empty()) << "seed on the border";
    EXPECT_TRUE(ScanlineFillSpans(image, 10, 10, blue, tFillStyle::Surface).empty()) << "seed of another colour";
    EXPECT_TRUE(ScanlineFillSpans(image, -1, 3, red, tFillStyle::Border).empty());
    // Rows run from 0 to 19, so y = 20 is the first one outside the image.
    EXPECT_TRUE(ScanlineFillSpans(image, 3, 20, red, tFillStyle::Border).empty());
}

TEST(ScanlineFill, MergedRectanglesCoverTheSameArea)
{
    const QImage image = ring();
    const auto inside = ScanlineFillSpans(image, 10, 10, red, tFillStyle::Border);
    const auto rects = MergeFillSpans(inside);
    // The inside is eight rows with the same left and right ends, which must merge into a single
    // rectangle.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], QRect(6, 6, 8, 8));

    const auto outside = ScanlineFillSpans(image, 0, 0, red, tFillStyle::Border);
    int covered = 0;
    QImage check(20, 20, QImage::Format_RGB32);
    check.fill(Qt::black);
    for (const QRect& r : MergeFillSpans(outside)) {
        covered += r.width() * r.height();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                check.setPixelColor(x, y, Qt::white);
    }
    // The sum alone could hide an overlap that makes up for a gap, so the two pixels below also
    // check that the inside stayed out and a far corner was reached.
    EXPECT_EQ(covered, 300) << "no overlaps";
    EXPECT_EQ(check.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(check.pixelColor(0, 19), QColor(Qt::white));
}

TEST(ScanlineFill, RasterCanvasFillsWithItsBrush)
{
    QImage image = ring();
    {
        tRasterCanvas canvas(image);
        canvas.SetBrushColor(blue);
        canvas.FloodFill(10, 10, red, tFillStyle::Border);
        canvas.SetBrushStyle(tBrushStyle::Clear);
        // The seed lies outside the ring, so white at (0, 0) afterwards shows that the clear brush
        // painted nothing there.
        canvas.FloodFill(0, 0, red, tFillStyle::Border);  // clear brush: nothing
    }
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::blue));
    // The lower left corner of the inside, which shows that the fill got from its seed into the
    // corners.
    EXPECT_EQ(image.pixelColor(6, 13), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
}
}  // namespace
