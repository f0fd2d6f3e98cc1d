#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

// Pixel probes of the test scene, shared by the raster render and by the
// renders that other programs make of the exported metafiles.
namespace scene {

struct tProbe {
    const char* Name;
    int X, Y;        // pixel of a 500 x 500 render
    uint32_t Color;  // expected colour, 0x00BBGGRR
};

// Probes of solid areas: they hold on every back end.
const std::vector<tProbe>& AreaProbes();

// Failures of the probes on an image of any square size, as text; tolerance
// per channel.
QString CheckProbes(const QImage& image, const std::vector<tProbe>& probes, int tolerance);

// Bounding box of the pixels of a colour inside a window of the image.
QRect InkBox(const QImage& image, QRect window, uint32_t color, int tolerance);

// The part of a render inside the scene's frame, scaled to side x side.
QImage CropToFrame(const QImage& image, int side);

// Mean absolute channel difference of two images reduced to cells x cells.
double CoarseDifference(const QImage& a, const QImage& b, int cells);

}  // namespace scene
