// gifconv SRC DST
//
// Converts a GIF file to a binary PPM ("P6") file or a PPM file to a GIF
// file, chosen by the extensions of SRC and DST (.gif, .ppm). A GIF's
// first image is written at its own size through its local colour table,
// or else the global one; transparent pixels keep their table colour. On
// a bad file (one the codec refuses, whose image data end early, or whose
// first image has no pixels, which no PPM can hold) the message goes to
// standard error, nothing is written and the exit status is 1; wrong
// arguments give status 2.

#include "graphics/gif/GifUnit.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot open file " + path.toStdString());
    return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("Cannot create file " + path.toStdString());
}

/// The next header number of a PPM file, past white space and comments.
int PpmNumber(const QByteArray& bytes, qsizetype& at)
{
    for (;;) {
        while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at])))
            ++at;
        if (at < bytes.size() && bytes[at] == '#') {
            while (at < bytes.size() && bytes[at] != '\n')
                ++at;
            continue;
        }
        break;
    }
    long long value = 0;
    const qsizetype start = at;
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])) && value <= 1'000'000)
        value = value * 10 + (bytes[at++] - '0');
    if (at == start || value > 1'000'000)
        throw std::runtime_error("Bad PPM header");
    return static_cast<int>(value);
}

QImage ReadPpm(const QByteArray& bytes)
{
    if (!bytes.startsWith("P6"))
        throw std::runtime_error("Not a binary PPM (P6) file");
    qsizetype at = 2;
    const int width = PpmNumber(bytes, at);
    const int height = PpmNumber(bytes, at);
    const int maxValue = PpmNumber(bytes, at);
    if (width < 1 || height < 1 || width > 65535 || height > 65535 || maxValue < 1 || maxValue > 65535)
        throw std::runtime_error("Bad PPM header");
    ++at;  // the single white-space character before the samples
    const int sampleBytes = maxValue > 255 ? 2 : 1;
    if (bytes.size() - at < static_cast<qsizetype>(width) * height * 3 * sampleBytes)
        throw std::runtime_error("PPM file is cut short");
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    auto sample = [&]() {
        int v = *data++;
        if (sampleBytes == 2)
            v = (v << 8) | *data++;
        return (v * 255 + maxValue / 2) / maxValue;
    };
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int r = sample();
            const int g = sample();
            const int b = sample();
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

QByteArray GifToPpm(const QByteArray& gifBytes)
{
    TGifFile gif;
    gif.LoadFromBytes(gifBytes);
    if (!gif.Damage().empty())
        throw EGifException(gif.Damage());
    if (gif.ImageCount() == 0)
        throw EGifException("GIF file holds no image");
    const TGifSubImage& image = gif.SubImage(1);
    if (image.Width() == 0 || image.Height() == 0)
        throw EGifException("The first image has no pixels (" + std::to_string(image.Width()) + " x " +
                            std::to_string(image.Height()) + "); a PPM file cannot hold it");
    const TColorTable& table = image.ActiveColorTable();
    QByteArray ppm = QStringLiteral("P6\n%1 %2\n255\n").arg(image.Width()).arg(image.Height()).toLatin1();
    const std::int64_t count = image.pixels->Width() * image.pixels->Height();
    ppm.reserve(ppm.size() + static_cast<qsizetype>(count) * 3);
    const std::uint8_t* pixels = image.pixels->Data();
    for (std::int64_t i = 0; i < count; ++i) {
        const TRGBTriple& c = table.Entry(pixels[i]);
        ppm.append(static_cast<char>(c.red)).append(static_cast<char>(c.green)).append(static_cast<char>(c.blue));
    }
    return ppm;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: gifconv SRC DST (one a .gif, the other a .ppm)\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    const QString from = QFileInfo(source).suffix().toLower();
    const QString to = QFileInfo(target).suffix().toLower();
    try {
        if (from == QLatin1String("gif") && to == QLatin1String("ppm")) {
            WriteAll(target, GifToPpm(ReadAll(source)));
        } else if (from == QLatin1String("ppm") && to == QLatin1String("gif")) {
            TGifFile gif;
            gif.AddBitmap(ReadPpm(ReadAll(source)));
            gif.SaveToFile(target);
        } else {
            std::fprintf(stderr, "gifconv converts .gif to .ppm or .ppm to .gif\n");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
