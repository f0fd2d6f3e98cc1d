/*
 * Provides zero-filled byte storage numbered from 1, and a matrix that maps its rows onto one such
 * block. Single-byte access goes through the block's range check, while whole rows are checked by
 * row number and then copied in bulk. Failures are reported by exceptions.
 */
#include "graphics/gif/DynArrB.h"

#include <cstdlib>
#include <cstring>

EIndexOutOfBounds::EIndexOutOfBounds()
    : std::runtime_error("Dynamic array index out of bounds")
{
}

ENotEnoughMemory::ENotEnoughMemory(std::int64_t sizeBytes)
    : std::runtime_error(
          "error in TBigByteArray.create: Not enough contiguous memory available requested memory block: "
          + std::to_string(sizeBytes) + " bytes")
{
}

TBigByteArray::TBigByteArray(std::int64_t sizeBytes)
{
    // A size of zero or less gives an empty array: Data() is null and every index throws.
    if (sizeBytes <= 0)
        return;
    // Matters where size_t is narrower than 64 bits, as the cast below would cut the size short.
    if (static_cast<std::uint64_t>(sizeBytes) > SIZE_MAX)
        throw ENotEnoughMemory(sizeBytes);
    // calloc hands large blocks over as zero pages without touching them.
    data_.reset(static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(sizeBytes), 1)));
    if (!data_)
        throw ENotEnoughMemory(sizeBytes);
    size_ = sizeBytes;
}

void TBigByteArray::FreeBytes::operator()(std::uint8_t* bytes) const
{
    // The block comes from calloc, so it must go back through free, not delete[].
    std::free(bytes);
}

TBigByteArray::~TBigByteArray()
{
    size_ = 0;
}

std::uint8_t TBigByteArray::GetByte(std::int64_t index) const
{
    if (index < 1 || index > size_)
        throw EIndexOutOfBounds();
    return data_[index - 1];
}

void TBigByteArray::SetByte(std::int64_t index, std::uint8_t value)
{
    if (index < 1 || index > size_)
        throw EIndexOutOfBounds();
    data_[index - 1] = value;
}

TByteArray2D::TByteArray2D(std::int64_t width, std::int64_t height)
{
    if (width < 0 || height < 0)
        throw EIndexOutOfBounds();
    // Dividing tests for overflow before multiplying; the width check avoids division by zero. The
    // true product doesn't fit, so INT64_MAX is reported.
    if (width > 0 && height > INT64_MAX / width)
        throw ENotEnoughMemory(INT64_MAX);
    bytes_ = std::make_unique<TBigByteArray>(width * height);
    width_ = width;
    height_ = height;
}

TByteArray2D::~TByteArray2D()
{
    width_ = 0;
    height_ = 0;
}

std::uint8_t TByteArray2D::GetByte(std::int64_t x, std::int64_t y) const
{
    // With width 10, element (3, 2) is byte 3 + 10 = 13, stored at offset 12.
    return bytes_->GetByte(x + (y - 1) * width_);
}

void TByteArray2D::SetByte(std::int64_t x, std::int64_t y, std::uint8_t value)
{
    bytes_->SetByte(x + (y - 1) * width_, value);
}

std::unique_ptr<TBigByteArray> TByteArray2D::GetRow(std::int64_t y) const
{
    if (y < 1 || y > height_)
        throw EIndexOutOfBounds();
    auto row = std::make_unique<TBigByteArray>(width_);
    // An empty matrix has null data pointers, which memcpy must not receive even for zero bytes.
    if (width_ > 0)
        std::memcpy(row->Data(), Data() + (y - 1) * width_, static_cast<std::size_t>(width_));
    return row;
}

void TByteArray2D::SetRow(std::int64_t y, const TBigByteArray& row)
{
    if (y < 1 || y > height_)
        throw EIndexOutOfBounds();
    // Checked before copying, so a row of the wrong length leaves the matrix unchanged.
    if (row.Size() != width_)
        throw std::runtime_error("Row doesn't have equal number of elements as Matrix row");
    if (width_ > 0)
        std::memcpy(Data() + (y - 1) * width_, row.Data(), static_cast<std::size_t>(width_));
}
