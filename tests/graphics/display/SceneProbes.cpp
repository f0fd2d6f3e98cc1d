/*
 * Checks renders of the fixed test scene by reading pixels back from finished images. AreaProbes
 * supplies points with their expected colours, CheckProbes turns each mismatch into a line of
 * text, and InkBox finds where ink of one colour landed. For pictures whose margins or smoothing
 * differ, CropToFrame brings them to a common size and CoarseDifference reduces two of them to one
 * number. Nothing is kept between calls but the constant probe table.
 */
#include "SceneProbes.h"

#include "TestScene.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace scene {

const std::vector<tProbe>& AreaProbes()
{
    static const std::vector<tProbe> probes = {
        {"rectangle brush", 30, 30, yellow},
        {"rectangle brush below ellipse", 125, 210, yellow},
        {"surface fill inside ellipse", 125, 125, magenta},
        {"surface fill near ellipse edge", 75, 125, magenta},
        {"border fill inside circle", 375, 125, red},
        {"border fill near circle edge", 375, 60, red},
        {"outside circle", 375, 215, 0xFFFFFF},
        {"pie upper right quarter", 405, 345, cyan},
        {"pie upper left is empty", 345, 345, 0xFFFFFF},
        {"pie lower left is empty", 345, 405, 0xFFFFFF},
        {"pie lower right is empty", 405, 405, 0xFFFFFF},
        {"page background", 260, 20, 0xFFFFFF},
    };
    return probes;
}

QString CheckProbes(const QImage& image, const std::vector<tProbe>& probes, int tolerance)
{
    QString failures;
    // Both axes scale by the width, so the image must be square. On a 1000-pixel render f is 2,
    // and the probe at 125, 210 reads pixel 250, 420.
    const double f = image.width() / 500.0;
    for (const tProbe& p : probes) {
        const QColor got = image.pixelColor(static_cast<int>(p.X * f), static_cast<int>(p.Y * f));
        const QColor want = QColor::fromRgb(Rgb(p.Color));
        if (std::abs(got.red() - want.red()) > tolerance || std::abs(got.green() - want.green()) > tolerance
            || std::abs(got.blue() - want.blue()) > tolerance)
            failures += QStringLiteral("%1: got %2, want %3\n").arg(QLatin1String(p.Name), got.name(), want.name());
    }
    return failures;
}

QRect InkBox(const QImage& image, QRect window, uint32_t color, int tolerance)
{
    const QColor want = QColor::fromRgb(Rgb(color));
    // Uniting a null box with a pixel gives that pixel, so no special first case is needed;
    // without a match the box stays empty.
    QRect box;
    for (int y = window.top(); y <= window.bottom(); ++y)
        for (int x = window.left(); x <= window.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - want.red()) <= tolerance && std::abs(c.green() - want.green()) <= tolerance
                && std::abs(c.blue() - want.blue()) <= tolerance)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

QImage CropToFrame(const QImage& image, int side)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // Painting over white makes transparent pixels count as paper. The block ends the painter
        // before the pixels are read.
        QPainter p(&flat);
        p.drawImage(0, 0, image);
    }
    QRect box;
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x)
            if (qGray(flat.pixel(x, y)) < 160)
                box |= QRect(x, y, 1, 1);
    return box.isEmpty() ? flat.scaled(side, side)
                         : flat.copy(box).scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

double CoarseDifference(const QImage& a, const QImage& b, int cells)
{
    const QImage sa = a.convertToFormat(QImage::Format_RGB32)
                          .scaled(cells, cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage sb = b.convertToFormat(QImage::Format_RGB32)
                          .scaled(cells, cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            const QColor ca = sa.pixelColor(x, y), cb = sb.pixelColor(x, y);
            sum += std::abs(ca.red() - cb.red()) + std::abs(ca.green() - cb.green())
                + std::abs(ca.blue() - cb.blue());
        }
    // Averaged over three channels and all cells: black against white gives 255, equal images 0.
    return sum / (3.0 * cells * cells);
}

}  // namespace scene
