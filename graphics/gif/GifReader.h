#pragma once

#include "graphics/gif/GifUnit.h"

#include <QByteArray>

/// Reads one GIF87a or GIF89a file from memory into a TGifFile: header,
/// logical screen, global table, then extensions and images up to the
/// trailer or the end of the data. Used by TGifFile::LoadFromBytes only.
class TGifReader {
public:
    TGifReader(TGifFile& file, const QByteArray& bytes);
    void Read();

private:
    bool AtEnd() const { return position_ >= size_; }
    /// The next byte, or 0 at the end of the data.
    std::uint8_t ReadByte();
    /// Reads count bytes into at; bytes past the end of the data read as 0.
    void ReadBytes(std::uint8_t* at, std::int64_t count);
    void ReadColorTable(TColorTable& table, int count);
    void ReadSubBlocks(std::vector<std::string>& blocks);
    std::unique_ptr<TExtension> ReadExtension();
    void ReadImage(TGifSubImage& image);

    TGifFile& file_;
    const std::uint8_t* data_;
    std::int64_t size_;
    std::int64_t position_ = 0;
    /// Takes bytes from the file's memory budget; past it raises an
    /// EGifException that names the budget.
    void Charge(std::int64_t bytes);
    /// Records the first damage of the file (see TGifFile::Damage).
    void NoteDamage(const std::string& what);

    std::int64_t bytesLeft_ = 0;
};
