#pragma once

#include "graphics/display/Element.h"

#include <QColor>
#include <QImage>
#include <QPoint>

// A fixed page that records every primitive once, laid out so that pixel
// probes can tell each apart. Page units; at a 500-pixel square bitmap one
// pixel is 20 page units. Colours are 0x00BBGGRR.
namespace scene {

constexpr uint32_t blue = 0xFF0000, red = 0x0000FF, green = 0x00A000, yellow = 0x00FFFF,
                   magenta = 0xFF00FF, cyan = 0xFFFF00, black = 0x000000, textGreen = 0x006000;

// The text anchors (page units) and their alignment flags.
struct tAnchor {
    int X, Y;
    uint16_t Align;
};
constexpr tAnchor leftTop{1000, 5400, 0};
constexpr tAnchor rightBottom{4000, 6600, 10};
constexpr tAnchor centreBaseline{2500, 6200, 30};
constexpr QPoint glyphAnchor{8500, 4700};

// A page with one element that records the scene in its Compose.
tDrawing* MakePage();

// The page drawn on a white bitmap of side x side pixels.
QImage Render(int side);

// The colour of a colour value as an image pixel.
QRgb Rgb(uint32_t color);

}  // namespace scene
