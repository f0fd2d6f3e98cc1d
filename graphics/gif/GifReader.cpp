/*
 * Parses a GIF held in memory in one forward pass and fills the TGifFile that asked for it.
 * LoadFromBytes empties the file object and runs Read, which takes the header, screen and global
 * table and then calls ReadExtension and ReadImage in turn. They share position_, which only moves
 * forward, and bytesLeft_, the memory budget that Charge lowers. Data that ends early reads as
 * zeros, and inside an image it is noted as damage. A bad code, an unknown extension or an overrun
 * budget raises EGifException, and images finished before that stay in the file object.
 */
#include "graphics/gif/GifReader.h"

#include "graphics/gif/GifBusyCursor.h"
#include "graphics/gif/GifLzw.h"

#include <QBuffer>

#include <cstdio>
#include <cstring>

// Keeps a pointer into bytes rather than a copy, so the array must outlive the reader and stay
// unchanged while it runs. The budget starts afresh with each reader.
TGifReader::TGifReader(TGifFile& file, const QByteArray& bytes)
    : file_(file)
    , data_(reinterpret_cast<const std::uint8_t*>(bytes.constData()))
    , size_(bytes.size())
    , bytesLeft_(file.PixelBudgetBytes())
{
}

namespace {

// What an image or an extension costs besides its pixels and data, so that
// a small file of many empty images or extensions cannot take unbounded
// memory either.
constexpr std::int64_t kImageOverheadBytes = sizeof(TGifSubImage) + sizeof(TColorTable) + 256;
constexpr std::int64_t kExtensionOverheadBytes = sizeof(TExtension) + 64;
constexpr std::int64_t kSubBlockOverheadBytes = sizeof(std::string) + 16;

}  // namespace

void TGifReader::Charge(std::int64_t bytes)
{
    // Only the pixels of an image are checked apart (see ReadImage); what
    // overruns here are many small pieces, each cheap on its own.
    if (bytes > bytesLeft_)
        throw EGifException("Too many images, extensions or data blocks: they need more than the " +
                            std::to_string(file_.PixelBudgetBytes()) + " bytes of memory a GIF file may take");
    // Reached only when the amount fits, so the budget does not drop below zero.
    bytesLeft_ -= bytes;
}

void TGifReader::NoteDamage(const std::string& what)
{
    if (file_.damage_.empty())
        file_.damage_ = what;
}

std::uint8_t TGifReader::ReadByte()
{
    // The 0 at the end matters to the callers: the sub-block loops take it as the terminating
    // empty block, so a truncated file cannot keep them running.
    return AtEnd() ? 0 : data_[position_++];
}

void TGifReader::ReadBytes(std::uint8_t* at, std::int64_t count)
{
    // With 2 bytes left and a count of 6, two are copied and four are zeroed. A count of 0 touches
    // no memory, which lets ReadExtension pass the empty block of a comment.
    const std::int64_t available = std::min(count, size_ - position_);
    if (available > 0) {
        std::memcpy(at, data_ + position_, static_cast<std::size_t>(available));
        position_ += available;
    }
    if (available < count)
        std::memset(at + std::max<std::int64_t>(available, 0), 0,
            static_cast<std::size_t>(count - std::max<std::int64_t>(available, 0)));
}

void TGifReader::ReadColorTable(TColorTable& table, int count)
{
    for (int i = 0; i < count; ++i) {
        std::uint8_t rgb[3];
        ReadBytes(rgb, 3);
        // Each colour is stored twice: Entry holds the triple that ToImage and SaveToBytes read,
        // and SetColor the packed value that colour searches compare.
        table.Entry(i) = {rgb[0], rgb[1], rgb[2]};
        table.SetColor(i, TColorTable::ColorValue(rgb[0], rgb[1], rgb[2]));
    }
}

void TGifReader::ReadSubBlocks(std::vector<std::string>& blocks)
{
    for (;;) {
        const int length = ReadByte();
        if (length == 0)
            return;
        // A block that claims 200 bytes with 50 left becomes a string of 50; the next length then
        // reads as 0 and ends the loop. The charge comes before the copy is made.
        const std::int64_t available = std::min<std::int64_t>(length, size_ - position_);
        Charge(kSubBlockOverheadBytes + available);
        blocks.emplace_back(reinterpret_cast<const char*>(data_ + position_), static_cast<std::size_t>(available));
        position_ += available;
    }
}

std::unique_ptr<TExtension> TGifReader::ReadExtension()
{
    const std::uint8_t label = ReadByte();
    auto extension = std::make_unique<TExtension>();
    std::size_t fixedBytes = 0;
    bool hasSubBlocks = true;
    // The fixed sizes count from the block size byte after the label. The 6 bytes of a graphic
    // control already include its terminator, so no sub-blocks may be read after it; the other
    // kinds run on to an empty block.
    switch (label) {
    case TExtension::kGraphicControlLabel:
        extension->kind = TExtension::GraphicControl;
        fixedBytes = 6;
        hasSubBlocks = false;
        break;
    case TExtension::kPlainTextLabel:
        extension->kind = TExtension::PlainText;
        fixedBytes = 13;
        break;
    case TExtension::kApplicationLabel:
        extension->kind = TExtension::Application;
        fixedBytes = 12;
        break;
    case TExtension::kCommentLabel:
        extension->kind = TExtension::Comment;
        break;
    default: {
        char code[3];
        std::snprintf(code, sizeof code, "%02X", label);
        throw EGifException(std::string("Unrecognized extension block.\r\nCode = $") + code);
    }
    }
    Charge(kExtensionOverheadBytes);
    extension->block.resize(fixedBytes);
    ReadBytes(extension->block.data(), static_cast<std::int64_t>(fixedBytes));
    if (hasSubBlocks)
        ReadSubBlocks(extension->subBlocks);
    return extension;
}

void TGifReader::ReadImage(TGifSubImage& image)
{
    // Width and height are words at offsets 4 and 6, and the packed byte is at 8. A packed byte of
    // 0x87 means a local table, no interlacing and 8 colour bits, so 256 entries.
    ReadBytes(image.descriptor.data(), 9);
    const std::uint8_t packed = image.descriptor[8];
    image.localTable = (packed & 0x80) != 0;
    image.interlaced = (packed & 0x40) != 0;
    image.colorBits = (packed & 7) + 1;
    image.colorTable->SetCount(1 << image.colorBits);
    if (image.localTable)
        ReadColorTable(*image.colorTable, 1 << image.colorBits);

    // The limit is the memory the pixels take, not the length of a side:
    // 65535 x 1 is as cheap as 256 x 256, and the budget is charged before
    // anything is allocated.
    const std::int64_t width = image.Width();
    const std::int64_t height = image.Height();
    // Two sides of 65535 give 4294836225 pixels, more than 32 bits hold as a signed value, hence
    // the 64-bit product.
    const std::int64_t pixelCount = width * height;
    if (pixelCount > bytesLeft_)
        throw EGifException("Image too large");
    // The pixels alone fitted the budget, but the overhead can still exceed it; Charge then raises
    // its own message.
    Charge(kImageOverheadBytes + pixelCount);
    image.pixels = std::make_unique<TByteArray2D>(width, height);

    image.lzwMinCodeSize = ReadByte();
    bool cutShort = false;
    for (;;) {
        // Set anew in each round, so the last round decides. At the end of the data ReadByte gives
        // 0 and the loop leaves with the flag true; a real empty block leaves it false.
        cutShort = AtEnd();  // no terminating empty block
        const int length = ReadByte();
        if (length == 0)
            break;
        const int available = static_cast<int>(std::min<std::int64_t>(length, size_ - position_));
        cutShort = available < length;
        image.data.AddString(data_ + position_, available);
        position_ += available;
    }

    const auto& bytes = image.data.Bytes();
    const auto dataBytes = static_cast<std::int64_t>(bytes.size());
    std::int64_t decoded = 0;
    if (!image.interlaced || height < 2 || pixelCount == 0) {
        decoded = gif_lzw::Decode(bytes.data(), dataBytes, image.lzwMinCodeSize, image.pixels->Data(), pixelCount);
    } else {
        // Interlaced pixels are decoded in stored order first and then copied row by row to their
        // places: with a height of 10, the second stored row goes to row 8. An image of one row
        // needs no reordering.
        TBigByteArray ordered(pixelCount);
        decoded = gif_lzw::Decode(bytes.data(), dataBytes, image.lzwMinCodeSize, ordered.Data(), pixelCount);
        const std::uint8_t* row = ordered.Data();
        for (std::int64_t y : gif_lzw::InterlacedRows(height)) {
            std::memcpy(image.pixels->Data() + y * width, row, static_cast<std::size_t>(width));
            row += width;
        }
    }
    // Read adds the image to the list only after this method returns, so the size plus one is its
    // number, counted from 1 as in SubImage.
    const std::string which = "image " + std::to_string(file_.images_.size() + 1);
    if (decoded < pixelCount)
        NoteDamage("Truncated image data: " + which + " has " + std::to_string(decoded) + " of " +
                   std::to_string(pixelCount) + " pixels");
    else if (cutShort)
        NoteDamage("Truncated image data: the file ends inside the data of " + which);
}

void TGifReader::Read()
{
    TGifBusyCursor busy;
    ReadBytes(reinterpret_cast<std::uint8_t*>(file_.header.data()), 6);
    const std::string version(file_.header.data() + 3, 3);
    // Fewer than six bytes of input leave zeros in the version, so such a file is refused here.
    if (version != "87a" && version != "89a" && version != "87A" && version != "89A")
        throw EGifException("Gif Version must be 87a or 89a");

    ReadBytes(file_.screen.data(), 7);
    file_.globalTable = (file_.screen[4] & 0x80) != 0;
    file_.colorBits = (file_.screen[4] & 7) + 1;
    // The count is set even without a global table, so it is a power of two from 2 to 256, which
    // the image constructor and SaveToBytes depend on.
    file_.globalColorTable->SetCount(1 << file_.colorBits);
    if (file_.globalTable)
        ReadColorTable(*file_.globalColorTable, 1 << file_.colorBits);

    TExtensionList pending;
    std::uint8_t byte = ReadByte();
    std::int64_t previousPosition = -1;
    // A round that reads nothing ends the loop: a byte that is no '!', ',' or ';' leaves position_
    // where it was, so the next test stops there without an error.
    while (byte != ';' && !AtEnd() && position_ != previousPosition) {
        previousPosition = position_;
        while (byte == '!') {
            pending.push_back(ReadExtension());
            byte = ReadByte();
        }
        if (byte == ',') {
            auto image = std::make_unique<TGifSubImage>(file_.globalColorTable->Count(), &file_);
            image->extensions = std::move(pending);
            pending.clear();
            // If several graphic controls precede an image, the last one wins.
            for (const auto& extension : image->extensions) {
                if (extension->kind == TExtension::GraphicControl) {
                    image->disposalMethod = extension->DisposalMethod();
                    image->transparent = extension->HasTransparency();
                }
            }
            ReadImage(*image);
            // Added only once it is fully read, so an exception in ReadImage leaves no half-read
            // image in the list.
            file_.images_.push_back(std::move(image));
            byte = AtEnd() ? ';' : ReadByte();
        } else {
            // Extensions with no image after them are dropped.
            pending.clear();
        }
    }
}

void TGifFile::LoadFromBytes(const QByteArray& bytes)
{
    // The old contents go before anything is parsed, so a load that fails does not bring them
    // back.
    images_.clear();
    damage_.clear();
    globalColorTable = std::make_unique<TColorTable>(0);
    TGifReader(*this, bytes).Read();
}
