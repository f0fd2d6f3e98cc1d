// Placements re-expressed so that the text-size rule gives a page's texts
// the size they have beside it in the page's reference picture: the page
// lands where it did, only the scales the rule reads change.

#include "graphics/display/BaseRec.h"
#include "graphics/pages/PageGeometry.h"
#include "platform/gui/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The device pixel a page point lands on, as the primitives replay it.
QPoint Device(const tDrawParams& p, QPoint page)
{
    const auto scale = [](double a, double b, double c) { return RoundHalfEven(c / 100.0 * a * b / 1000.0); };
    return {scale(p.X0, p.WScale, 100) + scale(page.x(), p.WScale, p.PctX),
            scale(p.Y0, p.HScale, 100) + scale(page.y(), p.HScale, p.PctY)};
}

// The points of a 10-point text (recorded Size 1000) by the rule.
int32_t RulePoints(const tDrawParams& p, int32_t lineFactor, bool metafile)
{
    int32_t size = RoundHalfEven(1000.0 * ((p.WScale + p.HScale) * 0.8) / 10000.0);
    if (lineFactor != -1)
        size /= 4;
    return metafile ? 2 * size : size;
}

TEST(TextSized, TheRuleSeesThePagesOwnScaleAndThePageStaysPut)
{
    const struct {
        const char* Name;
        tDrawParams Placement;
        double TextPerScale;
        tCanvasKind Kind;
        int Ppi;
        int32_t LineFactor;
        int32_t Sum;      // WScale + HScale afterwards
        int32_t Points;   // a 10-point text's size on the canvas
    } rows[] = {
        // A picture is its own reference: the 760 x 760 GIF keeps 12 points.
        {"GIF", {0, 0, 76, 76, 100, 100}, 1.0, tCanvasKind::Bitmap, 96, -1, 152, 12},
        // A square area at zoom 1 draws the page at 90 %: 90 % of the texts
        // W + H would give.
        {"square window", {250, 250, 100, 100, 90, 90}, 1.0, tCanvasKind::Screen, 96, -1, 180, 14},
        // A wide area: the page is as high as the area, so are its texts;
        // W + H would make them half as large again.
        {"wide window", {2437, 250, 160, 90, 51, 90}, 1.0, tCanvasKind::Screen, 96, -1, 163, 13},
        // Zoomed out to half: half the texts.
        {"zoom 0.5", {1500, 1500, 100, 100, 45, 45}, 1.0, tCanvasKind::Screen, 96, -1, 90, 7},
        // A screen of 120 pixels per inch: fewer points, the same pixels.
        {"120 dpi screen", {250, 250, 100, 100, 90, 90}, 1.0, tCanvasKind::Screen, 120, -1, 144, 12},
        // The landscape page on A4 landscape at 600 dpi: 15 quartered points
        // of 600 dpi are 125 pixels, as 95 points are at 96 dpi (W + H
        // would give 24 points, 200 pixels).
        {"print", {858, 500, 701, 496, 85, 120}, 1.0, tCanvasKind::Printer, 600, 0, 762, 15},
        // The 1000 x 1000 metafile doubles its texts: the rule sees half.
        {"metafile", {0, 0, 100, 100, 100, 100}, 1.0, tCanvasKind::Metafile, 96, -1, 100, 16},
        // The same metafile of a page laid out with a margin (diagrams),
        // whose texts are those of the whole picture.
        {"framed metafile", {250, 250, 100, 100, 90, 90}, 1.0 / 0.9, tCanvasKind::Metafile, 96, -1, 100, 16},
    };
    for (const auto& row : rows) {
        const tRecordingCanvas canvas(row.Kind, row.Ppi);
        const tDrawParams p = TextSized(row.Placement, row.TextPerScale, canvas, row.LineFactor);
        EXPECT_EQ(p.WScale + p.HScale, row.Sum) << row.Name;
        EXPECT_EQ(RulePoints(p, row.LineFactor, row.Kind == tCanvasKind::Metafile), row.Points) << row.Name;
        for (const QPoint at : {QPoint(0, 0), QPoint(10000, 10000), QPoint(5000, -3000), QPoint(-250, 7500)}) {
            const QPoint before = Device(row.Placement, at);
            const QPoint after = Device(p, at);
            EXPECT_LE(std::abs(after.x() - before.x()), 1) << row.Name << " at " << at.x() << ", " << at.y();
            EXPECT_LE(std::abs(after.y() - before.y()), 1) << row.Name << " at " << at.x() << ", " << at.y();
        }
    }
}

TEST(TextSized, AReferenceGivesItsOwnTextsBesideItsPage)
{
    // The wheel GIF draws the page at full size, the diagrams' GIF at 90 %
    // with the texts of the whole picture.
    EXPECT_DOUBLE_EQ(TextPerPageScale({0, 0, 76, 76, 100, 100}), 1.0);
    EXPECT_DOUBLE_EQ(TextPerPageScale({250, 250, 76, 76, 90, 90}), 1.0 / 0.9);
    // Unscaled placements change nothing.
    EXPECT_DOUBLE_EQ(TextPerPageScale({0, 0, 0, 0, 100, 100}), 1.0);
    const tRecordingCanvas canvas;
    const tDrawParams none{10, 20, 0, 0, 100, 100};
    EXPECT_EQ(TextSized(none, 1.0, canvas, -1), none);
}

}  // namespace
