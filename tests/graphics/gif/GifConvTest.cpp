/*
 * Runs the built gifconv program as a separate process and judges it by its exit code, its error
 * output and the file it writes. The fixture gives each test a fresh temporary directory; a test
 * writes a source file there, runs the tool on it and reads the target back. GIF output is decoded
 * by giflib rather than by the project's own reader, so a mistake shared by writer and reader
 * would still show. Failing runs must also leave no target file behind.
 */
#include "GifSamples.h"
#include "GiflibJudge.h"
#include "ReferenceLzw.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class GifConv : public ::testing::Test {
protected:
    void SetUp() override
    {
        tool_ = QString::fromStdString(testpaths::buildDir() + "/tools/gifconv/gifconv");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the tool.
        ASSERT_TRUE(QFile::exists(tool_)) << "gifconv is not built";
        ASSERT_TRUE(dir_.isValid());
    }

    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        // The file closes when this function returns, which flushes the bytes before the tool is
        // started. A failed assertion here marks the test as failed but leaves only this helper,
        // not the calling test.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// Runs the tool; returns its exit status and keeps its error output.
    int Run(const QString& source, const QString& target)
    {
        QProcess process;
        process.start(tool_, {source, target});
        // A tool that cannot start or runs longer than a minute gives -1, and errors_ then keeps
        // the text of the previous run.
        if (!process.waitForFinished(60000))
            return -1;
        errors_ = QString::fromLocal8Bit(process.readAllStandardError());
        // A crash also becomes -1, so it cannot pass for one of the tool's own exit codes.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QString tool_;
    QTemporaryDir dir_;
    QString errors_;
};

}  // namespace

TEST_F(GifConv, PpmToGifKeepsEveryPixel)
{
    const QImage page = gif_samples::ChartLikePage();
    Write(Path("page.ppm"), gif_samples::ToPpm(page));
    ASSERT_EQ(Run(Path("page.ppm"), Path("page.gif")), 0) << errors_.toStdString();
    const auto judged = giflib_judge::Decode(Read(Path("page.gif")));
    ASSERT_TRUE(judged.ok) << judged.error;
    const auto& image = judged.images.at(0);
    ASSERT_EQ(image.width, 760);
    ASSERT_EQ(image.height, 760);
    // Mismatches are counted and checked once, because a check per pixel could print 577600
    // failures.
    int wrong = 0;
    for (int y = 0; y < 760; ++y) {
        for (int x = 0; x < 760; ++x) {
            const auto& c = image.colors[image.indices[static_cast<std::size_t>(y) * 760 + x]];
            wrong += qRgb(c[0], c[1], c[2]) != page.pixel(x, y);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(GifConv, GifToPpmWritesTheFirstImageThroughItsOwnTable)
{
    // All 16 global colours are the same (1, 2, 3), which no local colour equals, so a pixel
    // looked up in the wrong table shows at once.
    std::vector<std::array<std::uint8_t, 3>> global(16, {1, 2, 3});
    std::vector<std::array<std::uint8_t, 3>> local;
    for (int i = 0; i < 4; ++i)
        local.push_back({static_cast<std::uint8_t>(60 * i), 200, static_cast<std::uint8_t>(255 - 60 * i)});
    giflib_judge::ImageSpec first{5, 7, 30, 20, true, gif_samples::NoiseIndices(600, 4, 2), local, true, 1, "", false};
    giflib_judge::ImageSpec second{0, 0, 200, 150, false, std::vector<std::uint8_t>(30000, 3), {}, false, -1, "", false};
    Write(Path("frames.gif"), giflib_judge::Spew(200, 150, global, {first, second}));
    ASSERT_EQ(Run(Path("frames.gif"), Path("frames.ppm")), 0) << errors_.toStdString();

    // The PPM has the image's own 30 x 20 size, not the 200 x 150 screen, and its rows run from
    // top to bottom although the GIF is interlaced.
    QByteArray expected("P6\n30 20\n255\n");
    for (std::uint8_t index : first.indices)
        expected.append(static_cast<char>(local[index][0])).append(static_cast<char>(local[index][1]))
            .append(static_cast<char>(local[index][2]));
    EXPECT_EQ(Read(Path("frames.ppm")), expected) << "transparent index 1 keeps its colour";
}

TEST_F(GifConv, BadFileExitsWithTheCodecsMessage)
{
    // The length is given because the literal holds zero bytes: 6 for the signature, 7 for the
    // screen descriptor and 1 for the trailer make 14.
    Write(Path("bad.gif"), QByteArray("GIF88a\x01\x00\x01\x00\x00\x00\x00;", 14));
    EXPECT_EQ(Run(Path("bad.gif"), Path("bad.ppm")), 1);
    EXPECT_TRUE(errors_.contains(QStringLiteral("Gif Version must be 87a or 89a"))) << errors_.toStdString();
    EXPECT_FALSE(QFile::exists(Path("bad.ppm")));

    Write(Path("empty.gif"), QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14));
    EXPECT_EQ(Run(Path("empty.gif"), Path("empty.ppm")), 1);
    EXPECT_TRUE(errors_.contains(QStringLiteral("GIF file holds no image"))) << errors_.toStdString();

    // The source alone would give exit code 1, as above, so 2 shows that the unsupported target
    // name is what decides here.
    EXPECT_EQ(Run(Path("bad.gif"), Path("bad.png")), 2);
}

// A GIF cut in the middle of its image data is refused as giflib refuses
// it, and a PPM is written only when it can be read back.
TEST_F(GifConv, TruncatedOrEmptyImagesWriteNoPpm)
{
    const QImage page = gif_samples::ChartLikePage(200);
    Write(Path("page.ppm"), gif_samples::ToPpm(page));
    ASSERT_EQ(Run(Path("page.ppm"), Path("page.gif")), 0) << errors_.toStdString();
    const QByteArray whole = Read(Path("page.gif"));
    Write(Path("cut.gif"), whole.left(whole.size() / 2));
    ASSERT_FALSE(giflib_judge::Decode(whole.left(whole.size() / 2)).ok);
    EXPECT_EQ(Run(Path("cut.gif"), Path("cut.ppm")), 1);
    EXPECT_TRUE(errors_.startsWith(QStringLiteral("Truncated image data: image 1 has "))) << errors_.toStdString();
    EXPECT_FALSE(QFile::exists(Path("cut.ppm")));

    // Read in 3-bit codes from the low end, 44 01 is 4 (clear), 0 (one pixel) and 5 (end): valid
    // image data for a picture without pixels.
    Write(Path("none.gif"), reference_lzw::Wrap(0, 0, 2, {0x44, 0x01}));
    EXPECT_EQ(Run(Path("none.gif"), Path("none.ppm")), 1);
    EXPECT_TRUE(errors_.contains(QStringLiteral("no pixels (0 x 0)"))) << errors_.toStdString();
    EXPECT_FALSE(QFile::exists(Path("none.ppm")));
}
