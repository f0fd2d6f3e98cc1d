// The paged back end on an A4 PDF page at the print resolution: the coarse
// mirror still finds fills bounded by one-pixel lines.

#include "platform/gui/PagedCanvas.h"

#include "tests/support/TestPaths.h"

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Draws an ellipse with a one-pixel pen, fills it from its centre, then turns the PDF into a small
// picture and samples points on both sides of the outline.
TEST(PagedCanvas, FillBoundedByHairlinesStaysInside)
{
    const QString dir = QString::fromStdString(testpaths::outputDir("graphics"));
    const QString pdf = dir + QStringLiteral("/paged-fill.pdf");
    int factor = 0;
    int width = 0, height = 0;
    {
        // The canvas goes before the writer when the block ends, and the writer then completes the
        // PDF, which must be whole before pdftoppm reads it.
        QPdfWriter writer(pdf);
        writer.setResolution(tPagedCanvas::PrintResolutionDpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // Read after resolution, page size and margins are set, since the size in pixels depends
        // on all three.
        width = writer.width();
        height = writer.height();
        tPagedCanvas canvas(writer);
        factor = canvas.MirrorFactor();
        EXPECT_EQ(canvas.PixelsPerInch(), 600);
        canvas.SetPenWidth(1);
        canvas.SetBrushStyle(tBrushStyle::Clear);
        canvas.Ellipse(width / 4, height / 4, width * 3 / 4, height * 3 / 4);
        // The colour makes the brush solid again after Clear; 0xFF0000 is blue, as red is in the
        // low byte.
        canvas.SetBrushColor(0xFF0000);
        canvas.FloodFill(width / 2, height / 2, 0x000000, tFillStyle::Border);
    }
    EXPECT_GT(factor, 1) << "an A4 page at 600 dpi uses a coarser mirror";
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        << "pdftoppm (poppler-utils) is not installed";
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("30"),
                                               QStringLiteral("-singlefile"), pdf, dir + QStringLiteral("/paged-fill")});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0);
    const QImage image(dir + QStringLiteral("/paged-fill.png"));
    ASSERT_FALSE(image.isNull());
    const int w = image.width(), h = image.height();
    // The ellipse spans a quarter to three quarters of the page, so 3/10 lies just inside its left
    // edge and 1/10 well outside.
    EXPECT_EQ(image.pixelColor(w / 2, h / 2), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(w * 3 / 10, h / 2), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(w / 10, h / 2), QColor(Qt::white)) << "the fill leaked out";
    EXPECT_EQ(image.pixelColor(w / 2, h / 10), QColor(Qt::white)) << "the fill leaked out";
}

}  // namespace
