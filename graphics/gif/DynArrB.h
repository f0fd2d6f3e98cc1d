#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

// Byte arrays of the GIF codec: a heap block numbered from 1 (TBigByteArray)
// and a width x height matrix stored row after row, top row first
// (TByteArray2D). Sizes are counted in 64 bits so that a large width times
// height never wraps; the arrays are zero-filled when obtained, so pixels a
// damaged file never reaches read as colour index 0.

/// Raised by an index outside the array.
class EIndexOutOfBounds : public std::runtime_error {
public:
    EIndexOutOfBounds();
};

/// Raised when the heap cannot supply the requested block.
class ENotEnoughMemory : public std::runtime_error {
public:
    explicit ENotEnoughMemory(std::int64_t sizeBytes);
};

/// One owned block of bytes, elements 1 to Size().
class TBigByteArray {
public:
    explicit TBigByteArray(std::int64_t sizeBytes);
    ~TBigByteArray();
    TBigByteArray(const TBigByteArray&) = delete;
    TBigByteArray& operator=(const TBigByteArray&) = delete;

    std::int64_t Size() const { return size_; }
    std::uint8_t GetByte(std::int64_t index) const;
    void SetByte(std::int64_t index, std::uint8_t value);

    /// Element 1 as a plain pointer, for bulk copies.
    std::uint8_t* Data() { return data_.get(); }
    const std::uint8_t* Data() const { return data_.get(); }

private:
    struct FreeBytes {
        void operator()(std::uint8_t* bytes) const;
    };
    std::unique_ptr<std::uint8_t[], FreeBytes> data_;
    std::int64_t size_ = 0;
};

/// A matrix of bytes; element (x, y) is byte x + (y - 1) x width.
class TByteArray2D {
public:
    TByteArray2D(std::int64_t width, std::int64_t height);
    ~TByteArray2D();
    TByteArray2D(const TByteArray2D&) = delete;
    TByteArray2D& operator=(const TByteArray2D&) = delete;

    std::int64_t Width() const { return width_; }
    std::int64_t Height() const { return height_; }

    /// Only the combined index is checked, so x beyond the width reaches the next row.
    std::uint8_t GetByte(std::int64_t x, std::int64_t y) const;
    void SetByte(std::int64_t x, std::int64_t y, std::uint8_t value);

    /// A copy of row y, owned by the caller.
    std::unique_ptr<TBigByteArray> GetRow(std::int64_t y) const;
    void SetRow(std::int64_t y, const TBigByteArray& row);

    /// Element (1, 1); rows follow each other without padding.
    std::uint8_t* Data() { return bytes_->Data(); }
    const std::uint8_t* Data() const { return bytes_->Data(); }

private:
    std::unique_ptr<TBigByteArray> bytes_;
    std::int64_t width_ = 0;
    std::int64_t height_ = 0;
};
