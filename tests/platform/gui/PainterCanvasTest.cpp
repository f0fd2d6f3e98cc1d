// The painter back end's geometry: arc angles, whole ellipses, text boxes.

#include "platform/gui/PainterCanvas.h"

#include <gtest/gtest.h>

namespace {

TEST(PainterCanvas, ArcAngleIsParametricForEllipses)
{
    // Box 200 x 100: the radial line at 45 degrees meets the ellipse at the
    // parameter atan2(100 sin 45, 50 cos 45) = 63.43 degrees.
    const QRectF box(0, 0, 200, 100);
    EXPECT_NEAR(tPainterCanvas::ArcAngle(box, 150, 0), 63.435, 0.01);
    EXPECT_NEAR(tPainterCanvas::ArcAngle(box, 0, 100), -135.0, 0.01);  // the lower left corner
    EXPECT_NEAR(tPainterCanvas::ArcAngle(box, 200, 50), 0.0, 1e-9);
}

TEST(PainterCanvas, EqualRadialPointsDrawTheWholeEllipse)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        tRasterCanvas canvas(image);
        canvas.SetPenColor(0x000000);
        canvas.Arc(10, 10, 90, 90, 90, 50, 90, 50);
        canvas.SetBrushColor(0x0000FF);
        canvas.Pie(10, 10, 90, 90, 50, 10, 50, 10);
    }
    for (const QPoint p : {QPoint(10, 49), QPoint(88, 49), QPoint(49, 10), QPoint(49, 88)})
        EXPECT_EQ(qGray(image.pixel(p)), 0) << p.x() << "," << p.y();
    EXPECT_EQ(image.pixelColor(30, 70), QColor(Qt::red)) << "a full pie is a filled ellipse";
}

TEST(PainterCanvas, SolidBrushPaintsTheTextBackground)
{
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        tRasterCanvas canvas(image);
        canvas.SetFontSize(12);
        canvas.SetBrushColor(0x00FFFF);
        canvas.TextOut(2, 2, QStringLiteral("i"));
        canvas.SetBrushStyle(tBrushStyle::Clear);
        canvas.TextOut(50, 2, QStringLiteral("i"));
    }
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(51, 3), QColor(Qt::white));
}

// Rows of a picture that hold any non-white pixel.
int inkRows(const QImage& image)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                ++rows;
                break;
            }
    return rows;
}

TEST(PainterCanvas, SizeZeroTextTakesTheDefaultHeight)
{
    // Page titles are recorded with a size that rounds to 0 on screen-sized
    // pictures; they must come out as readable as default-sized text.
    const auto draw = [](int32_t points) {
        QImage image(200, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        tRasterCanvas canvas(image);
        canvas.SetFontSize(points);
        canvas.SetBrushStyle(tBrushStyle::Clear);
        canvas.TextOut(2, 2, QStringLiteral("Doe Jane"));
        canvas.Finish();
        return image;
    };
    const int zero = inkRows(draw(0));
    EXPECT_GE(zero, 8) << "one-pixel text is unreadable";
    EXPECT_EQ(zero, inkRows(draw(tCanvas::DefaultFontSizePt)));
    EXPECT_LT(inkRows(draw(1)), zero) << "only 0 means the default: a real small size stays small";
}

}  // namespace
