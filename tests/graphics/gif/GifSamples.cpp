/*
 * Builds the synthetic pictures that the GIF tests save and compare, without reading image files.
 * Index lists, seeded or computed in place, go through a palette into RGB32 images, while one more
 * picture is painted with QPainter. WriterSamples gathers them into a named table and rebuilds it
 * on each call. The seeds are fixed, so a failing noise case can be reproduced from its name
 * alone.
 */
#include "GifSamples.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <numbers>

namespace gif_samples {

QImage FromIndices(int width, int height, const std::vector<std::uint8_t>& indices,
    const std::vector<QRgb>& palette)
{
    // The caller must supply at least width * height indices, row by row, each below
    // palette.size(); neither is checked here.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = palette[indices[static_cast<std::size_t>(y) * width + x]] | 0xFF000000u;
    }
    return image;
}

std::vector<std::uint8_t> NoiseIndices(std::int64_t count, int colorCount, std::uint32_t seed)
{
    std::vector<std::uint8_t> out(static_cast<std::size_t>(count));
    std::uint32_t state = seed;
    for (auto& v : out) {
        // Unsigned arithmetic wraps modulo 2^32, which is the modulus of the sequence.
        state = state * 1664525u + 1013904223u;
        // The low bits of such a sequence repeat after short periods (bit 0 simply alternates), so
        // the upper 16 are used. With seed 1 the first state is 1015568748, the upper half is
        // 15496, and two colours give index 0. colorCount must be 1 to 256 to avoid a zero divisor
        // and to fit the byte.
        v = static_cast<std::uint8_t>((state >> 16) % static_cast<std::uint32_t>(colorCount));
    }
    return out;
}

std::vector<QRgb> Palette(int colorCount)
{
    std::vector<QRgb> colors;
    // Blue falls by one per entry, so up to 256 entries are distinct: entry 0 is (0, 17, 255),
    // entry 1 is (37, 108, 254). Entry 256 would equal entry 0 again.
    for (int i = 0; i < colorCount; ++i)
        colors.push_back(qRgb((i * 37) & 0xFF, (i * 91 + 17) & 0xFF, 255 - i));
    return colors;
}

QImage ChartLikePage(int sizePx)
{
    QImage page(sizePx, sizePx, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    // Smoothed edges would blend the pens with the background and add many colours; both hints and
    // the font strategy below keep the count small.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    const QPointF centre(sizePx / 2.0, sizePx / 2.0);
    const double outer = sizePx * 0.45;
    p.setPen(QPen(Qt::black, 2));
    for (double r : {outer, outer * 0.85, outer * 0.55, outer * 0.15})
        p.drawEllipse(centre, r, r);
    const QColor signColors[4] = {QColor(200, 0, 0), QColor(0, 128, 0), QColor(0, 0, 200), QColor(160, 120, 0)};
    QFont font(QStringLiteral("DejaVu Sans"), 14);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    for (int sign = 0; sign < 12; ++sign) {
        const double a = sign * std::numbers::pi / 6.0;
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(centre + QPointF(std::cos(a), std::sin(a)) * outer * 0.85,
            centre + QPointF(std::cos(a), std::sin(a)) * outer);
        p.setPen(signColors[sign % 4]);
        // 0.26 radians is about half of the 30 degree step between spokes, and 0.92 lies about
        // midway between the two outer rings, so each glyph sits in the middle of its sector.
        const QPointF at = centre + QPointF(std::cos(a + 0.26), std::sin(a + 0.26)) * outer * 0.92;
        p.drawText(QRectF(at.x() - 12, at.y() - 12, 24, 24), Qt::AlignCenter, QString(QChar(0x2648 + sign)));
    }
    for (int k = 0; k < 20; ++k) {
        const double a1 = k * 0.91;
        const double a2 = k * 2.37 + 1.0;
        p.setPen(QPen(signColors[k % 4], 1 + k % 2));
        // Both ends lie on the 0.55 ring, so the chords stay inside it.
        p.drawLine(centre + QPointF(std::cos(a1), std::sin(a1)) * outer * 0.55,
            centre + QPointF(std::cos(a2), std::sin(a2)) * outer * 0.55);
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(10, 10, 300, 30), Qt::AlignLeft, QStringLiteral("Natal chart 01.01.2000 12:00"));
    // Painting ends before the return value is formed; the painter's destructor would run only
    // afterwards.
    p.end();
    return page;
}

QByteArray ToPpm(const QImage& image)
{
    QByteArray ppm = QStringLiteral("P6\n%1 %2\n255\n").arg(image.width()).arg(image.height()).toLatin1();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Reading by pixel leaves out any scan line padding, which PPM rows do not have. A 1 x
            // 1 picture gives 11 header bytes and 3 colour bytes.
            const QRgb c = image.pixel(x, y);
            ppm.append(static_cast<char>(qRed(c))).append(static_cast<char>(qGreen(c))).append(static_cast<char>(qBlue(c)));
        }
    }
    return ppm;
}

std::vector<Sample> WriterSamples()
{
    std::vector<Sample> samples;
    // idx must hold w * h entries below colors, as FromIndices reads exactly that many.
    auto add = [&](const char* name, int w, int h, const std::vector<std::uint8_t>& idx, int colors) {
        samples.push_back({QString::fromLatin1(name), FromIndices(w, h, idx, Palette(colors))});
    };
    add("1x1", 1, 1, {0}, 1);
    add("1xN", 1, 301, NoiseIndices(301, 2, 1), 2);
    add("Nx1", 301, 1, NoiseIndices(301, 3, 2), 3);
    add("two colours", 40, 30, NoiseIndices(1200, 2, 3), 2);
    add("three colours", 41, 29, NoiseIndices(41 * 29, 3, 4), 3);
    add("four colours", 64, 64, NoiseIndices(64 * 64, 4, 5), 4);
    add("sixteen colours", 100, 77, NoiseIndices(7700, 16, 6), 16);
    std::vector<std::uint8_t> ramp(256 * 20);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<std::uint8_t>(i % 256);
    add("256 colours", 256, 20, ramp, 256);
    add("noise filling the table", 300, 300, NoiseIndices(90000, 256, 7), 256);
    std::vector<std::uint8_t> runs(1000 * 100, 0);
    // Sets 11 single pixels (0, 9973, ... 99730) among 100000, leaving long stretches of index 0
    // between them.
    for (std::size_t i = 0; i < runs.size(); i += 9973)
        runs[i] = 1;
    add("long runs", 1000, 100, runs, 2);
    samples.push_back({QStringLiteral("one colour page"), FromIndices(760, 760, std::vector<std::uint8_t>(760 * 760, 0), {qRgb(255, 255, 255)})});
    samples.push_back({QStringLiteral("chart-like page"), ChartLikePage()});
    return samples;
}

}  // namespace gif_samples
