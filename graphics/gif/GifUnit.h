#pragma once

#include "graphics/gif/ColorTbl.h"
#include "graphics/gif/DynArrB.h"
#include "graphics/gif/GifDecl.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QIODevice;
class TGifFile;

/// One image of a GIF file: its descriptor, optional local colour table,
/// the extensions read before it, its pixels (colour indices, one byte
/// each) and its LZW data. Owned by its TGifFile. An image added as a
/// bitmap holds the bitmap (and no owner) until the file converts it.
class TGifSubImage {
public:
    /// A new image for a table of colorCount colours: colour bits 1 for 2
    /// colours up to 7 for 128, else 8; minimum code size the colour bits
    /// but at least 2.
    TGifSubImage(int colorCount, TGifFile* owner);

    int Width() const { return ReadWord(4); }
    int Height() const { return ReadWord(6); }
    int Left() const { return ReadWord(0); }
    int Top() const { return ReadWord(2); }
    void SetSize(int width, int height);

    /// The table the pixels index: the local one when flagged, else the file's.
    const TColorTable& ActiveColorTable() const;
    /// The image as an 8-bit indexed QImage with 256 table entries.
    QImage ToImage() const;

    /// Packs the pixels (in interlace order when interlaced) into LZW data.
    void Encode();

    int lzwMinCodeSize = 2;
    TByteBuffer data;
    TGifFile* owner = nullptr;
    QImage bitmap;
    int disposalMethod = 0;
    TExtensionList extensions;
    bool transparent = false;
    std::array<std::uint8_t, 9> descriptor{};
    bool interlaced = false;
    bool localTable = false;
    int colorBits = 1;
    std::unique_ptr<TByteArray2D> pixels;
    std::unique_ptr<TColorTable> colorTable;

private:
    int ReadWord(int offset) const
    {
        return descriptor[static_cast<std::size_t>(offset)]
            | (descriptor[static_cast<std::size_t>(offset + 1)] << 8);
    }
};

/// A GIF file in memory: header, logical screen, global colour table and
/// its images in file order. Writes GIF87a files from bitmaps and reads
/// GIF87a and GIF89a files. Pixel sizes are in pixels; the reader takes
/// images of any shape the format allows (up to 65535 on a side) as long as
/// all images and extensions together fit PixelBudgetBytes() of memory.
class TGifFile {
public:
    static constexpr std::int64_t kDefaultPixelBudgetBytes = std::int64_t{1} << 28;

    TGifFile();
    ~TGifFile();
    TGifFile(const TGifFile&) = delete;
    TGifFile& operator=(const TGifFile&) = delete;

    /// Appends an image that holds the bitmap; it is converted when the file is written.
    void AddBitmap(const QImage& bitmap);
    /// Image i, from 1; raises EIndexOutOfBounds outside 1 .. ImageCount().
    TGifSubImage& SubImage(int i);
    const TGifSubImage& SubImage(int i) const;
    int ImageCount() const { return static_cast<int>(images_.size()); }

    void SaveToFile(const QString& fileName);
    void SaveToStream(QIODevice& stream);
    QByteArray SaveToBytes();
    void LoadFromStream(QIODevice& stream);
    void LoadFromBytes(const QByteArray& bytes);

    /// What the last load found missing, empty for a whole file: image data
    /// that end before the image is complete ("Image data end early: ..."),
    /// the picture keeping what was decoded and zeros after it. A picture
    /// may still be shown; a converter refuses such a file.
    const std::string& Damage() const { return damage_; }

    std::int64_t PixelBudgetBytes() const { return pixelBudgetBytes_; }
    void SetPixelBudgetBytes(std::int64_t bytes) { pixelBudgetBytes_ = bytes; }

    int ScreenWidth() const { return screen[0] | (screen[1] << 8); }
    int ScreenHeight() const { return screen[2] | (screen[3] << 8); }

    std::array<char, 6> header{};
    std::array<std::uint8_t, 7> screen{};
    bool globalTable = true;
    std::unique_ptr<TColorTable> globalColorTable;
    int colorBits = 1;

private:
    friend class TGifReader;
    void ConvertBitmap(std::size_t index);
    void WriteImage(QByteArray& out, TGifSubImage& image);

    std::vector<std::unique_ptr<TGifSubImage>> images_;
    std::int64_t pixelBudgetBytes_ = kDefaultPixelBudgetBytes;
    std::string damage_;
};
