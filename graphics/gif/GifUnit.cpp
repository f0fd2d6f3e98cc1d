/*
 * Keeps a GIF in memory as a list of images and a global colour table, and converts between
 * QImage, palette pixels and file bytes. AddBitmap only stores a picture, with no owner.
 * SaveToBytes passes ownerless images to ConvertBitmap when the first image is one, and WriteImage
 * then encodes those whose data is still empty. Saving therefore changes the object: the palette
 * images and their encoded data stay and serve the next save. ActiveColorTable decides between an
 * image's own colours and the global ones.
 */
#include "graphics/gif/GifUnit.h"

#include "graphics/gif/GifBusyCursor.h"
#include "graphics/gif/GifLzw.h"

#include <QFile>
#include <QIODevice>

#include <cstring>
#include <limits>
#include <unordered_map>

namespace {

constexpr int kGifMaxWord = 65535;

// Only exact powers of two get their own width; any other count, such as 0 or 5, gives 8.
int ColorBitsFor(int colorCount)
{
    switch (colorCount) {
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 16: return 4;
    case 32: return 5;
    case 64: return 6;
    case 128: return 7;
    default: return 8;
    }
}

// Stores the low byte first: 300 becomes 0x2C 0x01. Bits above the 16th are lost, so ConvertBitmap
// checks the size before it comes here.
void PutWord(std::uint8_t* at, int value)
{
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

/// Maps colours beyond the table's 256 entries to the nearest entry
/// (squared RGB distance, the lowest index on a tie), once per colour.
class NearestColor {
public:
    // Refers to the table without copying it, and cached answers hold only while its entries stay
    // the same. ConvertBitmap therefore asks only once the table has reached 256 entries.
    explicit NearestColor(const TColorTable& table) : table_(table) {}

    int IndexOf(std::uint32_t colorValue)
    {
        const auto found = cache_.find(colorValue);
        if (found != cache_.end())
            return found->second;
        // An empty table would give index 0.
        int best = 0;
        std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
        for (int i = 0; i < table_.Count(); ++i) {
            const std::uint32_t c = table_.Color(i);
            std::int64_t distance = 0;
            // The shifts 0, 8 and 16 pick out the three channels, whose order does not matter to
            // the sum: (10, 0, 0) and (13, 4, 0) are 9 + 16 = 25 apart.
            for (int shift = 0; shift <= 16; shift += 8) {
                const std::int64_t d = static_cast<std::int64_t>((c >> shift) & 0xFF)
                    - static_cast<std::int64_t>((colorValue >> shift) & 0xFF);
                distance += d * d;
            }
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        cache_.emplace(colorValue, best);
        return best;
    }

private:
    const TColorTable& table_;
    std::unordered_map<std::uint32_t, int> cache_;
};

}  // namespace

TGifSubImage::TGifSubImage(int colorCount, TGifFile* ownerFile)
    : owner(ownerFile)
    , colorBits(ColorBitsFor(colorCount))
    , pixels(std::make_unique<TByteArray2D>(0, 0))
    , colorTable(std::make_unique<TColorTable>(colorCount))
{
    // Two-colour images use 2 as well, the smallest size that Decode accepts.
    lzwMinCodeSize = colorBits == 1 ? 2 : colorBits;
}

void TGifSubImage::SetSize(int width, int height)
{
    // Changes the descriptor only; the pixel array has its own size, and the caller must keep the
    // two equal.
    PutWord(descriptor.data() + 4, width);
    PutWord(descriptor.data() + 6, height);
}

const TColorTable& TGifSubImage::ActiveColorTable() const
{
    // The image's own table also serves when there is no owner or the owner has no table, so the
    // result is always a valid reference.
    if (localTable || owner == nullptr || !owner->globalColorTable)
        return *colorTable;
    return *owner->globalColorTable;
}

QImage TGifSubImage::ToImage() const
{
    const int width = static_cast<int>(pixels->Width());
    const int height = static_cast<int>(pixels->Height());
    QImage image(width, height, QImage::Format_Indexed8);
    // A picture without pixels, or one that cannot be allocated, comes back as a null image.
    if (image.isNull())
        return image;
    const TColorTable& table = ActiveColorTable();
    // All 256 colours are set, whatever the table's count, so that any pixel byte has a colour.
    QList<QRgb> colors(TColorTable::kMaxColors);
    for (int i = 0; i < TColorTable::kMaxColors; ++i)
        colors[i] = qRgb(table.Entry(i).red, table.Entry(i).green, table.Entry(i).blue);
    image.setColorTable(colors);
    // QImage pads each scan line to a multiple of 4 bytes, so a row of 5 pixels takes 8 there but
    // 5 in the pixel array; one copy of the whole block would skew the picture.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels->Data() + static_cast<std::int64_t>(y) * width,
            static_cast<std::size_t>(width));
    return image;
}

void TGifSubImage::Encode()
{
    const std::int64_t width = pixels->Width();
    const std::int64_t height = pixels->Height();
    // Encode appends to data, so data must be empty beforehand; WriteImage checks that.
    if (!interlaced || width * height == 0) {
        gif_lzw::Encode(pixels->Data(), width * height, lzwMinCodeSize, data);
        return;
    }
    std::vector<std::uint8_t> ordered(static_cast<std::size_t>(width * height));
    std::size_t at = 0;
    // Gathers the rows in the order they are stored, the reverse of the copy that ReadImage makes.
    for (std::int64_t y : gif_lzw::InterlacedRows(height)) {
        std::memcpy(ordered.data() + at, pixels->Data() + y * width, static_cast<std::size_t>(width));
        at += static_cast<std::size_t>(width);
    }
    gif_lzw::Encode(ordered.data(), width * height, lzwMinCodeSize, data);
}

TGifFile::TGifFile()
    : globalColorTable(std::make_unique<TColorTable>(0))
{
    // The default signature; loading overwrites it, and saving writes back whatever is here.
    std::memcpy(header.data(), "GIF87a", 6);
}

TGifFile::~TGifFile() = default;

void TGifFile::AddBitmap(const QImage& bitmap)
{
    // The null owner marks the picture as not yet converted. The colour count of 0 is provisional,
    // since ConvertBitmap replaces the whole object.
    auto image = std::make_unique<TGifSubImage>(0, nullptr);
    image->bitmap = bitmap;
    images_.push_back(std::move(image));
}

TGifSubImage& TGifFile::SubImage(int i)
{
    // Image numbers run from 1 to ImageCount, whereas the vector and ConvertBitmap count from 0.
    if (i < 1 || i > ImageCount())
        throw EIndexOutOfBounds();
    return *images_[static_cast<std::size_t>(i - 1)];
}

const TGifSubImage& TGifFile::SubImage(int i) const
{
    if (i < 1 || i > ImageCount())
        throw EIndexOutOfBounds();
    return *images_[static_cast<std::size_t>(i - 1)];
}

void TGifFile::ConvertBitmap(std::size_t index)
{
    // RGB32 holds one QRgb per pixel, which the cast of each scan line below relies on. Only red,
    // green and blue are used, so alpha has no effect.
    const QImage source = images_[index]->bitmap.convertToFormat(QImage::Format_RGB32);
    const int width = source.width();
    const int height = source.height();
    if (width > kGifMaxWord || height > kGifMaxWord)
        throw EGifException("Image too large");

    auto table = std::make_unique<TColorTable>(0);
    auto converted = std::make_unique<TByteArray2D>(width, height);
    NearestColor nearest(*table);
    std::uint8_t* out = converted->Data();
    // Runs of one colour reuse the last index without a search. The flag is needed because the
    // starting value 0 may itself be the colour of the first pixel.
    bool havePrevious = false;
    std::uint32_t previous = 0;
    std::uint8_t index8 = 0;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb rgb = line[x];
            const std::uint32_t color = TColorTable::ColorValue(
                static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                static_cast<std::uint8_t>(qBlue(rgb)));
            if (!havePrevious || color != previous) {
                int found = table->IndexOf(color);
                if (found < 0) {
                    // The first 256 distinct colours, row by row from the top, get exact entries;
                    // later new ones share the nearest of these. The index thus stays within 0 to
                    // 255 and fits a byte.
                    if (table->Count() < TColorTable::kMaxColors) {
                        found = table->Count();
                        table->SetColor(found, color);
                        table->SetCount(found + 1);
                    } else {
                        found = nearest.IndexOf(color);
                    }
                }
                index8 = static_cast<std::uint8_t>(found);
                previous = color;
                havePrevious = true;
            }
            *out++ = index8;
        }
    }
    table->AdjustColorCount();
    // A one-colour picture (an empty page) still needs the two entries that
    // the smallest GIF table has; the second is never used.
    if (table->Count() < 2)
        table->SetCount(2);
    table->ColorsToRGB();

    // Passing this as owner marks the image as converted, so a later save leaves it alone. The
    // count is read before the table is moved away below.
    auto image = std::make_unique<TGifSubImage>(table->Count(), this);
    // The first picture converted into an empty file supplies the global table; each later one
    // keeps its colours in a local table.
    if (globalColorTable->Count() > 0) {
        image->colorTable = std::move(table);
        image->localTable = true;
    } else {
        globalColorTable = std::move(table);
    }
    // Only ever grows: from 1, a table of 16 colours takes it to 4.
    while ((1 << colorBits) < globalColorTable->Count())
        ++colorBits;
    image->pixels = std::move(converted);
    image->SetSize(width, height);
    // The logical screen widens to hold the largest picture and is never made smaller.
    if (width > ScreenWidth())
        PutWord(screen.data(), width);
    if (height > ScreenHeight())
        PutWord(screen.data() + 2, height);
    // Replaces the stored picture, which also releases its bitmap.
    images_[index] = std::move(image);
}

QByteArray TGifFile::SaveToBytes()
{
    TGifBusyCursor busy;
    if (!images_.empty() && images_.front()->owner == nullptr) {
        for (std::size_t i = 0; i < images_.size(); ++i) {
            if (images_[i]->owner == nullptr)
                ConvertBitmap(i);
        }
    }
    QByteArray out;
    out.append(header.data(), 6);

    const int count = globalColorTable->Count();
    int resolution = 0;
    // Turns the count into its bits, 64 into 6. Any count that is not a power of two from 2 to 256
    // leaves 0 and is refused, and so is the count of 0 that a new file without pictures has.
    for (int r = 1; r <= 8; ++r) {
        if (count == (1 << r))
            resolution = r;
    }
    if (resolution == 0)
        throw EGifException("unexpected number of colors");
    // With a global table of 256 colours and colorBits 8 this is 128 + 112 + 7 = 247.
    screen[4] = static_cast<std::uint8_t>((globalTable ? 128 : 0) + (resolution - 1) * 16 + (colorBits - 1));
    out.append(reinterpret_cast<const char*>(screen.data()), 7);
    if (globalTable) {
        for (int i = 0; i < count; ++i) {
            const TRGBTriple& e = globalColorTable->Entry(i);
            out.append(static_cast<char>(e.red)).append(static_cast<char>(e.green)).append(static_cast<char>(e.blue));
        }
    }
    for (auto& image : images_)
        WriteImage(out, *image);
    out.append(';');
    return out;
}

void TGifFile::WriteImage(QByteArray& out, TGifSubImage& image)
{
    out.append(',');
    // Data read from a file or left by an earlier save is written again as it stands, so changed
    // pixels take effect only once data is empty.
    if (image.data.Empty())
        image.Encode();
    // The flags are rebuilt from the fields: a local table of 256 colours with interlacing gives
    // 128 + 7 + 64 = 199.
    image.descriptor[8] = static_cast<std::uint8_t>((image.localTable ? 128 + (image.colorBits - 1) : 0)
        + (image.interlaced ? 64 : 0));
    out.append(reinterpret_cast<const char*>(image.descriptor.data()), 9);
    if (image.localTable) {
        // The number of entries follows colorBits rather than the table's count, because a reader
        // works it out from the same three bits.
        const int count = 1 << image.colorBits;
        for (int i = 0; i < count; ++i) {
            const TRGBTriple& e = image.colorTable->Entry(i);
            out.append(static_cast<char>(e.red)).append(static_cast<char>(e.green)).append(static_cast<char>(e.blue));
        }
    }
    out.append(static_cast<char>(image.lzwMinCodeSize));
    const auto& bytes = image.data.Bytes();
    const char* at = reinterpret_cast<const char*>(bytes.data());
    // The buffer keeps lengths apart from the bytes, so each length is put back in front of its
    // block. Only completed blocks are listed; Encode completes the last one through Finish.
    for (std::uint8_t length : image.data.BlockLengths()) {
        out.append(static_cast<char>(length));
        out.append(at, length);
        at += length;
    }
    // The empty block that ends the image data, which the loop in ReadImage looks for.
    out.append('\0');
}

void TGifFile::SaveToStream(QIODevice& stream)
{
    const QByteArray bytes = SaveToBytes();
    // A partial write counts as a failure too.
    if (stream.write(bytes) != bytes.size())
        throw EGifException("Cannot write GIF stream");
}

void TGifFile::SaveToFile(const QString& fileName)
{
    // The bytes are built before the file is opened, because opening truncates it: if the
    // conversion raises, an existing file keeps its contents.
    const QByteArray bytes = SaveToBytes();
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw EGifException("Cannot create file " + fileName.toStdString());
}

void TGifFile::LoadFromStream(QIODevice& stream)
{
    // A stream that can seek is read from its start, wherever it stood; a sequential one is read
    // from its current point.
    if (!stream.isSequential())
        stream.seek(0);
    LoadFromBytes(stream.readAll());
}
