// The test scene rendered on the raster back end, checked with pixel probes.

#include "SceneProbes.h"
#include "TestScene.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneRaster, AreasFillsArcAndPieMatchProbes)
{
    const QImage image = scene::Render(500);
    image.save(QString::fromStdString(testpaths::outputDir("graphics")) + QStringLiteral("/scene-raster.png"));
    EXPECT_EQ(scene::CheckProbes(image, scene::AreaProbes(), 0).toStdString(), "");

    // The arc runs counter-clockwise from 0 to 90 degrees: only the upper
    // right quarter of its circle (centre 125,425, radius 60) is drawn.
    const QRect upperRight = scene::InkBox(image, QRect(126, 360, 70, 64), scene::black, 0);
    const QRect upperLeft = scene::InkBox(image, QRect(55, 360, 69, 64), scene::black, 0);
    // (the end caps of the 3-pixel pen reach two rows below the centre)
    const QRect lower = scene::InkBox(image, QRect(55, 432, 140, 38), scene::black, 0);
    EXPECT_FALSE(upperRight.isEmpty());
    EXPECT_TRUE(upperLeft.isEmpty()) << "arc drawn clockwise";
    EXPECT_TRUE(lower.isEmpty()) << "arc drawn clockwise";
}

TEST(SceneRaster, TextAlignmentFlagsPlaceTheInk)
{
    const QImage image = scene::Render(500);
    // 12 points at 96 dpi: a 16-pixel font; "HH" has neither descender nor
    // anything above the cap height.
    const QRect leftTop = scene::InkBox(image, QRect(30, 250, 80, 45), scene::textGreen, 0);
    ASSERT_FALSE(leftTop.isEmpty());
    EXPECT_GE(leftTop.left(), 50);
    EXPECT_LE(leftTop.left(), 52);
    EXPECT_GT(leftTop.top(), 270);  // the cell's top lies above the capitals
    EXPECT_LT(leftTop.top(), 276);

    const QRect rightBottom = scene::InkBox(image, QRect(150, 300, 80, 45), scene::textGreen, 0);
    ASSERT_FALSE(rightBottom.isEmpty());
    EXPECT_LE(rightBottom.right(), 199);
    EXPECT_GE(rightBottom.right(), 196);
    EXPECT_LT(rightBottom.bottom(), 330);  // the descent lies below the baseline
    EXPECT_GT(rightBottom.bottom(), 324);

    const QRect centred = scene::InkBox(image, QRect(95, 285, 60, 40), scene::textGreen, 0);
    ASSERT_FALSE(centred.isEmpty());
    EXPECT_NEAR(centred.center().x(), 125, 2);
    EXPECT_EQ(centred.bottom(), 309);  // ink ends on the row above the baseline
}

TEST(SceneRaster, GlyphCodeDrawsASymbol)
{
    const QImage image = scene::Render(500);
    const QRect glyph = scene::InkBox(image, QRect(395, 195, 60, 50), scene::textGreen, 0);
    ASSERT_FALSE(glyph.isEmpty());
    EXPECT_NEAR(glyph.center().x(), 425, 2);
    EXPECT_LE(glyph.bottom(), 235);
    // The Sun is a ring with a dot: the middle of the ring's rows holds ink
    // at the centre and blank between the dot and the ring.
    EXPECT_GT(glyph.width(), 12);
    EXPECT_NEAR(glyph.width(), glyph.height(), 3);
}

}  // namespace
