/*
 * Checks the GIF writer by saving pictures with TGifFile and reading the bytes back through
 * separate code. giflib and Qt decode whole files, and the result is compared with the source by
 * colour rather than by index, so the order of the colour table is left open. The reference LZW
 * code looks deeper: it encodes the same indices again for a byte comparison and walks the codes
 * with a decoder's width rules. Other checks read header bytes at fixed offsets or expect the
 * error for a file without a picture.
 */
#include "GifSamples.h"
#include "GiflibJudge.h"
#include "ReferenceLzw.h"

#include "graphics/gif/GifUnit.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <set>

namespace {

QByteArray WriteBitmap(const QImage& image)
{
    TGifFile gif;
    gif.AddBitmap(image);
    return gif.SaveToBytes();
}

/// Every pixel of the decoded image has the source's colour.
void ExpectSameColours(const QImage& source, const giflib_judge::Image& decoded, const QString& name)
{
    // The sizes must match before the loop, which uses source coordinates to index the decoded
    // data. A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(decoded.width, source.width()) << name.toStdString();
    ASSERT_EQ(decoded.height, source.height()) << name.toStdString();
    // Mismatches are counted so that a bad picture gives one failure instead of one per pixel.
    int wrong = 0;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb want = source.pixel(x, y);
            // at() throws if a decoded index lies outside the colour table, which fails the test
            // instead of reading past the end.
            const auto& got = decoded.colors.at(decoded.indices[static_cast<std::size_t>(y) * decoded.width + x]);
            if (got[0] != qRed(want) || got[1] != qGreen(want) || got[2] != qBlue(want))
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << name.toStdString();
}

}  // namespace

TEST(GifWriter, HeaderOfAThreeColourPage)
{
    QImage page(760, 760, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int y = 100; y < 200; ++y) {
        // Red and blue lie side by side on a diagonal, so neither overwrites the other; with white
        // that makes three colours.
        page.setPixel(y, y, qRgb(255, 0, 0));
        page.setPixel(y + 1, y, qRgb(0, 0, 255));
    }
    const QByteArray gif = WriteBitmap(page);
    const auto* b = reinterpret_cast<const std::uint8_t*>(gif.constData());
    EXPECT_EQ(gif.left(6), QByteArray("GIF87a"));
    // GIF stores 16-bit values low byte first: 760 is 0xF8, 0x02.
    EXPECT_EQ(b[6] | (b[7] << 8), 760);
    EXPECT_EQ(b[8] | (b[9] << 8), 760);
    // 145 is 0x91: bit 7 announces a global table, and the low three bits hold 1, meaning 2 << 1 =
    // 4 entries, the smallest table size that holds three colours.
    EXPECT_EQ(b[10], 145) << "global table of 4 colours";
    EXPECT_EQ(b[11], 0);
    EXPECT_EQ(b[12], 0);
    // 6 signature bytes and 7 screen descriptor bytes come first, then 4 entries of 3 bytes, so
    // the image descriptor starts at offset 25.
    const int image = 13 + 4 * 3;
    EXPECT_EQ(b[image], ',') << "no extension before the image";
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(b[image + i], 0) << "left and top are 0";
    EXPECT_EQ(b[image + 5] | (b[image + 6] << 8), 760);
    EXPECT_EQ(b[image + 9], 0) << "image packed byte";
    EXPECT_EQ(b[image + 10], 2) << "minimum code size";
    EXPECT_EQ(gif.back(), ';');
    const auto judged = giflib_judge::Decode(gif);
    ASSERT_TRUE(judged.ok) << judged.error;
    EXPECT_EQ(judged.images.size(), 1u);
}

TEST(GifWriter, TwoAndOneColourPicturesGetTwoEntries)
{
    QImage twoColours(8, 8, QImage::Format_RGB32);
    twoColours.fill(Qt::black);
    twoColours.setPixel(3, 3, qRgb(255, 255, 255));
    TGifFile gif;
    gif.AddBitmap(twoColours);
    const QByteArray bytes = gif.SaveToBytes();
    // 128 is the table flag with a size field of 0, which means 2 << 0 = 2 entries.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[10]), 128) << "colour bits 1";
    EXPECT_EQ(gif.SubImage(1).colorBits, 1);
    // GIF sets 2 as the smallest LZW code size, even where one bit per pixel is enough.
    EXPECT_EQ(gif.SubImage(1).lzwMinCodeSize, 2);

    TGifFile noImage;
    try {
        noImage.SaveToBytes();
        // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL() << "a file without a picture has no colour table";
    } catch (const EGifException& e) {
        EXPECT_STREQ(e.what(), "unexpected number of colors");
    }

    // An empty page has one colour; the smallest table has two.
    QImage empty(760, 760, QImage::Format_RGB32);
    empty.fill(Qt::white);
    TGifFile page;
    page.AddBitmap(empty);
    QByteArray pageBytes;
    ASSERT_NO_THROW(pageBytes = page.SaveToBytes());
    EXPECT_EQ(page.globalColorTable->Count(), 2);
    EXPECT_EQ(static_cast<std::uint8_t>(pageBytes[10]), 128);
    const auto judged = giflib_judge::Decode(pageBytes);
    ASSERT_TRUE(judged.ok) << judged.error;
    ExpectSameColours(empty, judged.images.at(0), "empty page");
}

TEST(GifWriter, FirstPixelIsLookedUpWhateverItsColour)
{
    // Black is colour value 0, the value an unset "previous colour" would have.
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(255, 255, 255));
    const auto judged = giflib_judge::Decode(WriteBitmap(image));
    ASSERT_TRUE(judged.ok) << judged.error;
    ExpectSameColours(image, judged.images.at(0), "black then white");
}

TEST(GifWriter, SamplesDecodePixelExactWithGiflib)
{
    for (const auto& sample : gif_samples::WriterSamples()) {
        const auto judged = giflib_judge::Decode(WriteBitmap(sample.image));
        ASSERT_TRUE(judged.ok) << sample.name.toStdString() << ": " << judged.error;
        ASSERT_EQ(judged.images.size(), 1u);
        ExpectSameColours(sample.image, judged.images[0], sample.name);
    }
}

TEST(GifWriter, SamplesDecodePixelExactWithQt)
{
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("gif")) << "Qt has no GIF reader here";
    for (const auto& sample : gif_samples::WriterSamples()) {
        // Decoding to a null image stays null through the conversion, so the assertion below still
        // catches it.
        const QImage qt = QImage::fromData(WriteBitmap(sample.image), "gif").convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(qt.isNull()) << sample.name.toStdString();
        // QImage counts images of different formats as unequal, so both sides are brought to RGB32
        // first.
        EXPECT_EQ(qt, sample.image.convertToFormat(QImage::Format_RGB32)) << sample.name.toStdString();
    }
}

TEST(GifWriter, HashEncoderWritesTheBytesOfTheLinearScan)
{
    for (const auto& sample : gif_samples::WriterSamples()) {
        TGifFile gif;
        gif.AddBitmap(sample.image);
        const QByteArray bytes = gif.SaveToBytes();
        const TGifSubImage& image = gif.SubImage(1);
        // The reference encoder gets the indices the writer stored, not the sample's own, because
        // the writer may number the colours differently.
        const std::vector<std::uint8_t> pixels(image.pixels->Data(),
            image.pixels->Data() + image.pixels->Width() * image.pixels->Height());
        // ImageData joins the sub-blocks, so the comparison covers the LZW bytes without their
        // length bytes. The reference runs with its default of clearing right after the first code
        // written with a full table.
        EXPECT_EQ(reference_lzw::ImageData(bytes), reference_lzw::Encode(pixels, image.lzwMinCodeSize))
            << sample.name.toStdString();
    }
}

TEST(GifWriter, EndCodeIsWrittenAtTheWidthTheDecoderReadsIt)
{
    // Short streams of every length hit the case where the last entry brings
    // the next free code to a power of two right before the end code.
    for (int colours : {3, 4, 16}) {
        // With code size 2 the first free code is 6. After three data codes a decoder's next code
        // is 8, so it reads the end code with 4 bits although the data codes took 3. An end code
        // written with 3 bits would be misread.
        for (int length = 1; length <= 300; ++length) {
            // The length doubles as the seed, so each length gets its own repeatable picture.
            const auto indices = gif_samples::NoiseIndices(length, colours, static_cast<std::uint32_t>(length));
            TGifFile gif;
            gif.AddBitmap(gif_samples::FromIndices(length, 1, indices, gif_samples::Palette(colours)));
            int minCodeSize = 0;
            const auto data = reference_lzw::ImageData(gif.SaveToBytes(), &minCodeSize);
            const auto walk = reference_lzw::Walk(data, minCodeSize);
            ASSERT_TRUE(walk.complete) << colours << " colours, length " << length;
        }
    }
}

TEST(GifWriter, FullTableIsFollowedByAClearAtTheInitialWidth)
{
    const auto noise = gif_samples::NoiseIndices(300 * 300, 256, 7);
    TGifFile gif;
    gif.AddBitmap(gif_samples::FromIndices(300, 300, noise, gif_samples::Palette(256)));
    int minCodeSize = 0;
    const auto data = reference_lzw::ImageData(gif.SaveToBytes(), &minCodeSize);
    const auto walk = reference_lzw::Walk(data, minCodeSize);
    ASSERT_TRUE(walk.complete);
    int clears = 0;
    // Starts at 1 to pass over the clear code that opens the stream and stops one short of the end
    // so that widths[i + 1] exists.
    for (std::size_t i = 1; i + 1 < walk.codes.size(); ++i) {
        // With code size 8 the clear code is 1 << 8 = 256. It is written at the full table's 12
        // bits, and the code after it is back at 8 + 1 = 9 bits.
        if (walk.codes[i] == 256) {
            ++clears;
            EXPECT_EQ(walk.widths[i], 12);
            EXPECT_EQ(walk.widths[i + 1], 9);
        }
    }
    // Entries start at 258, so 4096 - 258 = 3838 of them fill the table, and 90000 pixels of noise
    // hold many times that number.
    EXPECT_GE(clears, 5) << "the noise fills the table many times";
}

TEST(GifWriter, MoreThan256ColoursMapToTheNearestEntry)
{
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) % 7));
    const QByteArray gif = WriteBitmap(image);
    EXPECT_EQ(gif, WriteBitmap(image)) << "deterministic";
    const auto judged = giflib_judge::Decode(gif);
    ASSERT_TRUE(judged.ok) << judged.error;
    const auto& decoded = judged.images.at(0);
    ASSERT_EQ(decoded.colors.size(), 256u);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QRgb want = image.pixel(x, y);
            auto distance = [&](const std::array<std::uint8_t, 3>& c) {
                const int dr = c[0] - qRed(want), dg = c[1] - qGreen(want), db = c[2] - qBlue(want);
                return dr * dr + dg * dg + db * db;
            };
            // The largest possible distance is 3 * 255 * 255 = 195075, so the squares fit an int.
            int best = INT32_MAX;
            for (const auto& c : decoded.colors)
                best = std::min(best, distance(c));
            const auto& got = decoded.colors[decoded.indices[static_cast<std::size_t>(y) * 64 + x]];
            // Distances are compared, not indices, so either of two equally near entries passes.
            // The table is taken from the file, which leaves open how its colours were chosen.
            ASSERT_EQ(distance(got), best) << x << "," << y;
        }
    }
}

TEST(GifWriter, InterlacedAndSeveralImages)
{
    const QImage first = gif_samples::FromIndices(37, 23, gif_samples::NoiseIndices(37 * 23, 5, 11), gif_samples::Palette(5));
    const QImage second = gif_samples::FromIndices(50, 9, gif_samples::NoiseIndices(450, 20, 12), gif_samples::Palette(20));
    TGifFile gif;
    gif.AddBitmap(first);
    gif.AddBitmap(second);
    gif.SaveToBytes();
    // The first save ran without interlacing. The flag is set and the sub-image's data emptied
    // before the second save, whose output is the one that gets decoded.
    gif.SubImage(1).interlaced = true;
    gif.SubImage(1).data = TByteBuffer();
    const QByteArray bytes = gif.SaveToBytes();
    EXPECT_TRUE(gif.SubImage(2).localTable) << "the second picture brings its own table";
    // The screen must cover both pictures: the width comes from the second (50 x 9), the height
    // from the first (37 x 23).
    EXPECT_EQ(gif.ScreenWidth(), 50);
    EXPECT_EQ(gif.ScreenHeight(), 23);
    const auto judged = giflib_judge::Decode(bytes);
    ASSERT_TRUE(judged.ok) << judged.error;
    ASSERT_EQ(judged.images.size(), 2u);
    EXPECT_TRUE(judged.images[0].interlaced);
    // giflib hands back interlaced rows in top to bottom order, so the same pixel comparison
    // serves both pictures.
    ExpectSameColours(first, judged.images[0], "interlaced");
    ExpectSameColours(second, judged.images[1], "local table");
}
