#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

// Synthetic pictures shared by the GIF tests and benchmarks.
namespace gif_samples {

/// A named RGB picture.
struct Sample {
    QString name;
    QImage image;  // Format_RGB32
};

/// An image of width x height whose pixel (x, y) is palette[index(x, y)].
QImage FromIndices(int width, int height, const std::vector<std::uint8_t>& indices,
    const std::vector<QRgb>& palette);

/// Pseudo-random indices below colorCount (a fixed linear congruential
/// sequence, so every run sees the same picture).
std::vector<std::uint8_t> NoiseIndices(std::int64_t count, int colorCount, std::uint32_t seed);

/// colorCount well separated colours.
std::vector<QRgb> Palette(int colorCount);

/// A 760 x 760 chart-like page drawn without antialiasing: rings, sign
/// sectors, aspect chords, glyph-like text in a few colours on white.
QImage ChartLikePage(int sizePx = 760);

/// The picture as a binary PPM ("P6", maximum value 255).
QByteArray ToPpm(const QImage& image);

/// The table of pictures the writer must get right.
std::vector<Sample> WriterSamples();

}  // namespace gif_samples
