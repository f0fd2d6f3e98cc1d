#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// giflib (libgif) as an independent judge of the GIF codec: decoding with
// DGifSlurp and writing other writers' files with EGifSpew.
namespace giflib_judge {

struct Image {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    std::vector<std::uint8_t> indices;           // rows top to bottom, de-interlaced
    std::vector<std::array<std::uint8_t, 3>> colors;  // local table, else the global one
    std::vector<int> extensionFunctions;         // labels of the extensions before the image
};

struct Decoded {
    bool ok = false;
    std::string error;
    int screenWidth = 0, screenHeight = 0;
    std::vector<Image> images;
};

Decoded Decode(const QByteArray& gif);

/// DGifSlurp alone, for timing: the first image's first pixel, or -1.
int Slurp(const QByteArray& gif);

/// What EGifSpew should write for one image.
struct ImageSpec {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    std::vector<std::uint8_t> indices;
    std::vector<std::array<std::uint8_t, 3>> localColors;  // empty: no local table
    bool graphicControl = false;
    int transparentIndex = -1;
    std::string comment;
    bool netscapeLoop = false;
};

/// A GIF89a file by giflib's writer; empty on failure.
QByteArray Spew(int screenWidth, int screenHeight, const std::vector<std::array<std::uint8_t, 3>>& globalColors,
    const std::vector<ImageSpec>& images);

/// Indices encoded by giflib's own encoder (EGifPutLine), one image; empty on failure.
QByteArray EncodeIndices(int width, int height, const std::uint8_t* indices,
    const std::vector<std::array<std::uint8_t, 3>>& colors);

}  // namespace giflib_judge
