/*
 * Tests the GIF reader against streams from a reference LZW encoder and against files written by
 * giflib, by ImageMagick and by the project's own writer. Where giflib can decode a file, its
 * result is the standard for sizes, positions, indices and colours. Damaged input falls into two
 * groups: some faults throw, while cut image data loads with the rest of the picture zero and a
 * message in Damage(). Many tests patch bytes at fixed offsets, which rely on a 13-byte header and
 * screen descriptor followed by 3 bytes per global colour. The picture class tests also change the
 * global format registry and undo that at their end.
 */
#include "GifSamples.h"
#include "GiflibJudge.h"
#include "ReferenceLzw.h"

#include "graphics/gif/GifBitmap.h"
#include "graphics/gif/GifUnit.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Returns the message of the exception that loading throws, or an empty string when the file
// loads, so comparing with "" means that the file is accepted.
std::string LoadError(const QByteArray& bytes)
{
    TGifFile gif;
    try {
        gif.LoadFromBytes(bytes);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

/// Our decoding equals giflib's, image by image: size, place, interlace, indices and colours.
void ExpectSameAsGiflib(const QByteArray& bytes, const std::string& name)
{
    const auto judged = giflib_judge::Decode(bytes);
    ASSERT_TRUE(judged.ok) << name << ": " << judged.error;
    TGifFile gif;
    ASSERT_NO_THROW(gif.LoadFromBytes(bytes)) << name;
    // The count must match before the loop, which indexes both lists: SubImage counts from 1, the
    // giflib list from 0.
    ASSERT_EQ(gif.ImageCount(), static_cast<int>(judged.images.size())) << name;
    EXPECT_EQ(gif.ScreenWidth(), judged.screenWidth) << name;
    for (int i = 0; i < gif.ImageCount(); ++i) {
        const TGifSubImage& ours = gif.SubImage(i + 1);
        const auto& theirs = judged.images[static_cast<std::size_t>(i)];
        ASSERT_EQ(ours.Width(), theirs.width) << name << " image " << i;
        ASSERT_EQ(ours.Height(), theirs.height) << name << " image " << i;
        EXPECT_EQ(ours.Left(), theirs.left) << name;
        EXPECT_EQ(ours.Top(), theirs.top) << name;
        EXPECT_EQ(ours.interlaced, theirs.interlaced) << name;
        // The number of bytes copied comes from giflib's result, which is why differing widths or
        // heights have already ended the comparison.
        const std::vector<std::uint8_t> indices(ours.pixels->Data(), ours.pixels->Data() + theirs.indices.size());
        EXPECT_EQ(indices, theirs.indices) << name << " image " << i;
        const TColorTable& table = ours.ActiveColorTable();
        // Only the colours giflib reports are compared, so entries our table may hold beyond them
        // do not matter.
        for (std::size_t c = 0; c < theirs.colors.size(); ++c) {
            const auto& e = table.Entry(static_cast<int>(c));
            EXPECT_EQ((std::array<std::uint8_t, 3>{e.red, e.green, e.blue}), theirs.colors[c]) << name << " colour " << c;
        }
    }
}

// Gives the palette of gif_samples as byte triples, so a file written with these colours can be
// compared with Palette() of the same count.
std::vector<std::array<std::uint8_t, 3>> Colors(int count)
{
    std::vector<std::array<std::uint8_t, 3>> colors;
    for (QRgb c : gif_samples::Palette(count))
        colors.push_back({static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
            static_cast<std::uint8_t>(qBlue(c))});
    return colors;
}

QString ImageMagick()
{
    // The real program, not a stand-in earlier on the PATH.
    for (const char* path : {"/usr/bin/convert-im6.q16", "/usr/bin/convert"}) {
        if (QFile::exists(QString::fromLatin1(path)))
            return QString::fromLatin1(path);
    }
    // An empty path means that neither program exists; the caller turns that into a test failure.
    return {};
}

void WritePpm(const QString& path, const QImage& image)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gif_samples::ToPpm(image));
}

}  // namespace

TEST(GifReader, VersionAndExtensionChecks)
{
    const QByteArray valid = reference_lzw::Wrap(3, 1, 2, reference_lzw::Encode({0, 1, 2}, 2));
    QByteArray wrongVersion = valid;
    wrongVersion.replace(3, 3, "88a");
    EXPECT_EQ(LoadError(wrongVersion), "Gif Version must be 87a or 89a");
    EXPECT_EQ(LoadError("GIF"), "Gif Version must be 87a or 89a") << "a file shorter than its header";
    QByteArray upper = valid;
    upper.replace(3, 3, "89A");
    EXPECT_EQ(LoadError(upper), "");

    QByteArray unknownLabel = valid;
    // Offset 25 is where the first block starts, after 13 bytes of header and screen descriptor
    // and 4 colours of 3 bytes. The inserted block is an extension with label 02 and no data, and
    // its length is given because it ends in a zero byte.
    unknownLabel.insert(13 + 12, QByteArray("!\x02\x00", 3));
    EXPECT_EQ(LoadError(unknownLabel), "Unrecognized extension block.\r\nCode = $02");
}

TEST(GifReader, MinimumCodeSizeMustBeTwoToEight)
{
    for (int size : {0, 1, 9, 10, 12, 255}) {
        QByteArray gif = reference_lzw::Wrap(3, 1, 2, reference_lzw::Encode({0, 1, 2}, 2));
        // The image descriptor takes 10 bytes from offset 25, so the minimum code size is the byte
        // at offset 35.
        gif[13 + 12 + 10] = static_cast<char>(size);
        EXPECT_EQ(LoadError(gif), "Bad code Size") << size;
    }
    for (int size = 2; size <= 8; ++size) {
        // Each size gets noise over its full range of indices, for example 8 colours for size 3,
        // and 500 pixels fill the 25 x 20 image exactly.
        const auto pixels = gif_samples::NoiseIndices(500, 1 << size, static_cast<std::uint32_t>(size));
        const QByteArray gif = reference_lzw::Wrap(25, 20, size, reference_lzw::Encode(pixels, size));
        ExpectSameAsGiflib(gif, "code size " + std::to_string(size));
    }
}

TEST(GifReader, FullTableAcceptsDeferredClearAndEndCode)
{
    // Noise hardly repeats, so 40000 pixels of it fill the 4096-entry code table early. A decoder
    // must then go on reading 12-bit codes without adding entries until a clear code comes.
    const auto noise = gif_samples::NoiseIndices(200 * 200, 256, 21);
    for (int deferred : {1, 50, 1000, -1}) {
        const auto data = reference_lzw::Encode(noise, 8, deferred);
        TGifFile gif;
        ASSERT_NO_THROW(gif.LoadFromBytes(reference_lzw::Wrap(200, 200, 8, data))) << deferred;
        const auto* pixels = gif.SubImage(1).pixels->Data();
        EXPECT_TRUE(std::equal(noise.begin(), noise.end(), pixels)) << "deferred by " << deferred;
    }
    // The end code right after the table fills, with rows still to come:
    // the image ends there and the rest stays zero.
    auto data = reference_lzw::Encode(noise, 8, -1);
    const auto walk = reference_lzw::Walk(data, 8);
    std::size_t full = 0;
    // The count starts at 258: 256 colours, the clear code and the end code. Code 0 of the stream
    // is the clear and code 1 the first pixel, which adds no entry; each later code adds one, so
    // the table is full at i = 3839.
    for (std::size_t i = 0, entries = 258; i < walk.codes.size(); ++i) {
        if (i > 1 && ++entries == 4096) {
            full = i;
            break;
        }
    }
    ASSERT_GT(full, 0u);
    // The codes up to the full table, then the end code at 12 bits.
    std::vector<int> codes(walk.codes.begin(), walk.codes.begin() + static_cast<long>(full) + 1);
    std::vector<int> widths(walk.widths.begin(), walk.widths.begin() + static_cast<long>(full) + 1);
    // With 8-bit pixels the clear code is 256 and the end code 257. It is packed with 12 bits
    // because codes stay at that width once the table is full.
    codes.push_back(257);
    widths.push_back(12);
    const auto cut = reference_lzw::Pack(codes, widths);
    TGifFile gif;
    ASSERT_NO_THROW(gif.LoadFromBytes(reference_lzw::Wrap(200, 200, 8, cut)));
    const auto* pixels = gif.SubImage(1).pixels->Data();
    std::size_t decoded = 0;
    // Counts the pixels that match from the start. A noise pixel that happens to be 0 just past
    // the decoded part also matches the zero fill, which does not harm the check below.
    while (decoded < noise.size() && pixels[decoded] == noise[decoded])
        ++decoded;
    EXPECT_GT(decoded, 3000u);
    EXPECT_TRUE(std::all_of(pixels + decoded, pixels + noise.size(), [](std::uint8_t p) { return p == 0; }));
}

// Covers cut, invalid and surplus data. In the bad code case, C4 01 reads in 3-bit codes as 4
// (clear), 0 and 7; after one pixel the next free code is 6, so 7 cannot be defined yet.
TEST(GifReader, DamagedDataStopsAndZeroFills)
{
    const auto pixels = gif_samples::NoiseIndices(100 * 100, 16, 5);
    const auto data = reference_lzw::Encode(pixels, 4);
    // Data cut in half, no end code, no trailer.
    const std::vector<std::uint8_t> half(data.begin(), data.begin() + static_cast<long>(data.size() / 2));
    TGifFile gif;
    ASSERT_NO_THROW(gif.LoadFromBytes(reference_lzw::Wrap(100, 100, 4, half, false)));
    // Reported, as giflib refuses such a file; the picture keeps what it decoded.
    EXPECT_EQ(gif.Damage().rfind("Truncated image data: image 1 has ", 0), 0u) << gif.Damage();
    EXPECT_NE(gif.Damage().find(" of 10000 pixels"), std::string::npos) << gif.Damage();
    EXPECT_FALSE(giflib_judge::Decode(reference_lzw::Wrap(100, 100, 4, half, false)).ok);
    const auto* got = gif.SubImage(1).pixels->Data();
    std::size_t same = 0;
    while (same < pixels.size() && got[same] == pixels[same])
        ++same;
    // The two bounds show that decoding went well into the data and that the cut did lose pixels;
    // without the upper one, the check for zeros could pass on a complete picture.
    EXPECT_GT(same, 2000u);
    EXPECT_LT(same, pixels.size());
    // Past the decoded pixels (at most one string's worth beyond), all zero.
    EXPECT_TRUE(std::all_of(got + same + 4096, got + pixels.size(), [](std::uint8_t p) { return p == 0; }));

    // The file ends inside the image descriptor: its minimum code size reads as 0.
    const QByteArray whole = reference_lzw::Wrap(100, 100, 4, data);
    TGifFile cutShort;
    // Sixteen colours take 48 bytes, so the descriptor starts at offset 61 and only 5 of its 10
    // bytes remain. Unlike cut image data, this throws.
    EXPECT_THROW(cutShort.LoadFromBytes(whole.left(13 + 48 + 5)), EGifException);

    // A code beyond the next free code.
    EXPECT_EQ(LoadError(reference_lzw::Wrap(2, 1, 2, {0xC4, 0x01})), "Bad code");
    // More pixels than the image holds are ignored.
    TGifFile excess;
    ASSERT_NO_THROW(excess.LoadFromBytes(reference_lzw::Wrap(10, 10, 4, data)));
    // The image is not interlaced, so its 100 pixels are simply the first 100 of the 10000 in the
    // stream.
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.begin() + 100, excess.SubImage(1).pixels->Data()));
    EXPECT_EQ(excess.Damage(), "");

    // Every pixel decoded, but the file ends inside a data block: cut too.
    TGifFile complete;
    // The last two bytes are the zero-length block that ends the image data and the trailer, so
    // the pixel codes themselves are intact.
    ASSERT_NO_THROW(complete.LoadFromBytes(whole.left(whole.size() - 2)));  // no terminator, no trailer
    EXPECT_EQ(complete.Damage(), "Truncated image data: the file ends inside the data of image 1");
    // A whole file loaded after a cut one is whole again.
    ASSERT_NO_THROW(complete.LoadFromBytes(whole));
    EXPECT_EQ(complete.Damage(), "");
}

// The longest rows and columns the format allows cost little memory: giflib
// writes them and we decode them pixel for pixel.
TEST(GifReader, LongRowsAndColumnsDecodeAsGiflibWritesThem)
{
    // Sizes are 16-bit fields in a GIF, so 65535 is the largest side; the two shapes test one very
    // long row and very many short ones.
    for (const auto& [width, height] : {std::pair{65535, 1}, std::pair{1, 65535}}) {
        const auto indices = gif_samples::NoiseIndices(65535, 16, 3);
        const QByteArray bytes = giflib_judge::Spew(
            width, height, Colors(16), {giflib_judge::ImageSpec{0, 0, width, height, false, indices, {}, false, -1, "", false}});
        ASSERT_FALSE(bytes.isEmpty());
        ExpectSameAsGiflib(bytes, std::to_string(width) + "x" + std::to_string(height));
        TGifFile gif;
        gif.LoadFromBytes(bytes);
        EXPECT_EQ(gif.Damage(), "");
    }
}

TEST(GifReader, DimensionsAndMemoryAreCapped)
{
    // 26 bytes that ask for 65535 x 65535 pixels: refused before the pixels
    // are allocated, whatever the budget left.
    EXPECT_EQ(LoadError(reference_lzw::Wrap(65535, 65535, 2, {0x44, 0x01})), "Image too large");
    // Written without a trailer so that more images can follow. The part from offset 25 on is one
    // complete image block, and five copies make six images of a million pixels each.
    QByteArray many = reference_lzw::Wrap(1000, 1000, 2, {0x44, 0x01}, false);
    const QByteArray image = many.mid(13 + 12);
    for (int i = 0; i < 5; ++i)
        many.append(image);
    TGifFile gif;
    // A single image fits this budget, so the failure shows that the budget covers the images of a
    // file together and not one by one.
    gif.SetPixelBudgetBytes(3'000'000);
    try {
        gif.LoadFromBytes(many);
        FAIL() << "six megapixels loaded on a budget of three";
    } catch (const EGifException& e) {
        EXPECT_STREQ(e.what(), "Image too large");
    }
    // Empty images and comments cost memory too: 26 bytes each would
    // otherwise grow into kilobytes of objects without end.
    QByteArray empties = reference_lzw::Wrap(0, 0, 2, {0x44, 0x01}, false);
    // Puts a one-byte comment extension before the empty image. The length of 5 is given because
    // the block ends in a zero byte.
    const QByteArray empty = QByteArray("!\xFE\x01x\x00", 5) + empties.mid(13 + 12);
    for (int i = 0; i < 2000; ++i)
        empties.append(empty);
    TGifFile small;
    small.SetPixelBudgetBytes(1'000'000);
    try {
        small.LoadFromBytes(empties);
        FAIL() << "2001 images and comments on a budget of 1 MB";
    } catch (const EGifException& e) {
        EXPECT_STREQ(e.what(), "Too many images, extensions or data blocks: they need more than the 1000000 "
                               "bytes of memory a GIF file may take");
    }
    // The same object loads the same bytes again under the default budget. Exactly 2001 images,
    // the first and its 2000 copies, show that nothing stays behind from the failed load.
    small.SetPixelBudgetBytes(TGifFile::kDefaultPixelBudgetBytes);
    ASSERT_NO_THROW(small.LoadFromBytes(empties));
    EXPECT_EQ(small.ImageCount(), 2001);
}

TEST(GifReader, RunsNoEventsAndLeavesNoBusyCursor)
{
    bool eventRan = false;
    // A zero timer fires as soon as events are processed, so the flag reveals any event handling
    // inside the load.
    QTimer::singleShot(0, [&eventRan] { eventRan = true; });
    const auto pixels = gif_samples::NoiseIndices(100 * 300, 16, 8);
    TGifFile gif;
    gif.LoadFromBytes(reference_lzw::Wrap(100, 300, 4, reference_lzw::Encode(pixels, 4)));
    EXPECT_FALSE(eventRan) << "no re-entry into the event loop while rows decode";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    EXPECT_THROW(gif.LoadFromBytes("GIF88a"), EGifException);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a failed load restores the cursor";
    // Shows that the timer really was waiting, without which the check above would prove nothing.
    // It also lets the lambda run while the local flag it refers to still exists.
    QCoreApplication::processEvents();
    EXPECT_TRUE(eventRan);
}

TEST(GifReader, FileWithoutImageIsAClearError)
{
    RegisterGifBitmap();
    // Formats are found by name whatever the case: this asks for "GIF" and the next lookup for
    // "gif".
    auto bitmap = TPictureFormats::Create(QStringLiteral("GIF"));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(TPictureFormats::Find(QStringLiteral("gif"))->description, QStringLiteral("GIF-Format"));
    // The first 25 bytes are the header, the screen descriptor and the colour table; with the
    // trailer added they form a complete GIF that shows nothing.
    QByteArray noImage = reference_lzw::Wrap(3, 1, 2, {}).left(13 + 12);
    noImage.append(';');
    QBuffer buffer(&noImage);
    buffer.open(QIODevice::ReadOnly);
    try {
        bitmap->LoadFromStream(buffer);
        FAIL();
    } catch (const EGifException& e) {
        EXPECT_STREQ(e.what(), "GIF file holds no image");
    }
    // The registry is shared by the whole process, so the format is taken out again, and the
    // lookup after it must find nothing.
    UnregisterGifBitmap();
    EXPECT_EQ(TPictureFormats::Create(QStringLiteral("gif")), nullptr);
}

TEST(GifReader, PictureClassConvertsToAndFromQImage)
{
    RegisterGifBitmap();
    const QImage page = gif_samples::ChartLikePage();
    auto writer = TPictureFormats::Create(QStringLiteral("gif"));
    ASSERT_NE(writer, nullptr);
    writer->SetImage(page);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    writer->SaveToStream(out);

    // A second image with a local table: the picture is the first image.
    giflib_judge::ImageSpec local{0, 0, 3, 2, false, {0, 1, 2, 3, 0, 1}, Colors(4), false, -1, "", false};
    // The global table has 2 colours and the local one 4, so indices 2 and 3 have a colour only
    // through the local table.
    const QByteArray twoTables = giflib_judge::Spew(3, 2, Colors(2), {local});
    auto reader = TPictureFormats::Create(QStringLiteral("gif"));
    // One reader loads both files in turn, so each load has to replace the picture before it. Both
    // give 256 colours, although the second file's table has just 4.
    for (const QByteArray& file : {bytes, twoTables}) {
        QBuffer in;
        in.setData(file);
        in.open(QIODevice::ReadOnly);
        reader->LoadFromStream(in);
        EXPECT_EQ(reader->Image().format(), QImage::Format_Indexed8);
        EXPECT_EQ(reader->Image().colorCount(), 256);
    }
    // The reader still holds the file loaded last. Pixel (2, 0) has index 2, which the global
    // table does not cover.
    EXPECT_EQ(reader->Image().pixel(2, 0), gif_samples::Palette(4)[2]) << "through the local table";
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    reader->LoadFromStream(in);
    // QImage equality needs equal formats, so the indexed picture is converted before it is
    // compared with the page.
    EXPECT_EQ(reader->Image().convertToFormat(QImage::Format_RGB32), page);
    UnregisterGifBitmap();
}

TEST(GifReader, GiflibWrittenFilesDecodeAsGiflibDecodesThem)
{
    // A height of 37 is no multiple of 8, so the four interlace passes have uneven lengths: 5, 5,
    // 9 and 18 rows.
    giflib_judge::ImageSpec interlaced{0, 0, 64, 37, true, gif_samples::NoiseIndices(64 * 37, 16, 1), {}, true, 3, "", true};
    giflib_judge::ImageSpec local{5, 7, 30, 20, false, gif_samples::NoiseIndices(600, 4, 2), Colors(4), true, -1, "second", false};
    giflib_judge::ImageSpec plain{0, 0, 1, 1, false, {9}, {}, false, -1, "a comment", false};
    giflib_judge::ImageSpec big{0, 0, 200, 150, true, gif_samples::NoiseIndices(30000, 256, 3), Colors(256), false, -1, "", false};
    const QByteArray bytes = giflib_judge::Spew(200, 150, Colors(16), {interlaced, local, plain, big});
    ASSERT_FALSE(bytes.isEmpty());
    ExpectSameAsGiflib(bytes, "giflib");

    TGifFile gif;
    gif.LoadFromBytes(bytes);
    EXPECT_EQ(QByteArray(gif.header.data(), 6), QByteArray("GIF89a"));
    const TGifSubImage& first = gif.SubImage(1);
    // Extensions belong to the image that follows them and keep their file order, so the list of
    // kinds checks both at once.
    std::vector<int> kinds;
    for (const auto& e : first.extensions)
        kinds.push_back(e->kind);
    EXPECT_EQ(kinds, (std::vector<int>{TExtension::Application, TExtension::GraphicControl}));
    EXPECT_TRUE(first.transparent);
    EXPECT_EQ(first.disposalMethod, 2);
    EXPECT_EQ(gif.SubImage(3).extensions.at(0)->subBlocks.at(0), "a comment");
    EXPECT_TRUE(gif.SubImage(2).localTable);
}

TEST(GifReader, ImageMagickFilesDecodeAsGiflibDecodesThem)
{
    const QString convert = ImageMagick();
    ASSERT_FALSE(convert.isEmpty()) << "ImageMagick is not installed";
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.ppm"));
    const QString b = dir.filePath(QStringLiteral("b.ppm"));
    WritePpm(a, gif_samples::ChartLikePage(200));
    WritePpm(b, gif_samples::FromIndices(120, 90, gif_samples::NoiseIndices(120 * 90, 40, 9), gif_samples::Palette(40)));
    // In each run the last argument is the output file, which the loop relies on to find the
    // result. The runs cover interlacing, transparency with a comment, an animation, and 7
    // colours, which is no power of two as GIF table sizes are.
    const QList<QStringList> runs = {
        {a, QStringLiteral("-interlace"), QStringLiteral("GIF"), dir.filePath(QStringLiteral("interlaced.gif"))},
        {QStringLiteral("-comment"), QStringLiteral("made for a test"), a, QStringLiteral("-transparent"), QStringLiteral("white"),
            dir.filePath(QStringLiteral("transparent.gif"))},
        {QStringLiteral("-delay"), QStringLiteral("20"), QStringLiteral("-loop"), QStringLiteral("0"), a, b, dir.filePath(QStringLiteral("frames.gif"))},
        {b, QStringLiteral("-colors"), QStringLiteral("7"), dir.filePath(QStringLiteral("seven.gif"))},
    };
    for (const QStringList& args : runs) {
        QProcess process;
        process.start(convert, args);
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QFile file(args.last());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ExpectSameAsGiflib(bytes, QFileInfo(args.last()).fileName().toStdString());
        if (args.last().endsWith(QStringLiteral("frames.gif"))) {
            TGifFile gif;
            gif.LoadFromBytes(bytes);
            EXPECT_EQ(gif.ImageCount(), 2);
            // The two frames come from pictures with different colours, and the second one must
            // arrive with a table of its own.
            EXPECT_TRUE(gif.SubImage(2).localTable);
            EXPECT_FALSE(gif.SubImage(1).extensions.empty());
        }
    }
}

TEST(GifReader, RandomIndexedImagesRoundTrip)
{
    std::uint32_t seed = 77;
    for (int round = 0; round < 40; ++round) {
        // A fixed start value makes each run repeat the same images, and unsigned overflow wraps
        // by definition. The first round gives 90 x 53 pixels with 166 colours; the ranges are 1
        // to 97, 1 to 61 and 1 to 256.
        seed = seed * 1103515245u + 12345u;
        const int width = 1 + static_cast<int>(seed % 97);
        const int height = 1 + static_cast<int>((seed >> 8) % 61);
        const int colors = 1 + static_cast<int>((seed >> 16) % 256);
        const auto indices = gif_samples::NoiseIndices(width * height, colors, seed);
        const QImage source = gif_samples::FromIndices(width, height, indices, gif_samples::Palette(colors));
        TGifFile written;
        written.AddBitmap(source);
        const QByteArray bytes = written.SaveToBytes();
        TGifFile read;
        read.LoadFromBytes(bytes);
        const auto& w = written.SubImage(1);
        const auto& r = read.SubImage(1);
        ASSERT_EQ(r.Width(), width);
        ASSERT_EQ(r.Height(), height);
        // The indices read are compared with those the writer holds, not with the noise, since the
        // writer may number the colours in its own way. The colours themselves are checked through
        // the RGB image below.
        ASSERT_TRUE(std::equal(w.pixels->Data(), w.pixels->Data() + width * height, r.pixels->Data()))
            << width << "x" << height << ", " << colors << " colours";
        EXPECT_EQ(r.ToImage().convertToFormat(QImage::Format_RGB32), source);
    }
}

TEST(GifReader, RegressionInputsLoadOrFailCleanly)
{
    const QDir dir(QString::fromStdString(testpaths::sourceDir() + "/tests/graphics/gif/regressions"));
    const QStringList files = dir.entryList(QDir::Files);
    // Without this, an empty or misplaced directory would let the test pass without loading
    // anything.
    ASSERT_FALSE(files.isEmpty()) << "no regression inputs";
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        TGifFile gif;
        try {
            gif.LoadFromBytes(file.readAll());
            // Each image is also converted, because bad indices or sizes might show only there.
            // Loading and throwing a std::exception both pass; a crash or an exception of another
            // type does not.
            for (int i = 1; i <= gif.ImageCount(); ++i)
                gif.SubImage(i).ToImage();
        } catch (const std::exception& e) {
            SUCCEED() << name.toStdString() << ": " << e.what();
        }
    }
}
