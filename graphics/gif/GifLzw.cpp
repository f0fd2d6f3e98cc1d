/*
 * Turns pixel indices into LZW codes of growing width and back, and gives the row order of
 * interlaced pictures. Encode finds strings through a TCodeTable and packs their codes through
 * TEncodedBytes. Decode reads codes through CodeReader and keeps its own DecodeTable, because it
 * looks strings up by code, not by prefix and suffix. While a code is read, the decoder's table is
 * one entry behind the encoder's, so the two width rules differ by one and must be changed
 * together. No state outlives a call.
 */
#include "graphics/gif/GifLzw.h"

#include <algorithm>
#include <array>
#include <memory>

namespace gif_lzw {

void Encode(const std::uint8_t* pixels, std::int64_t count, int minCodeSize, TByteBuffer& output)
{
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    // The table's fixed arrays take about 60 KB, so it lives on the heap rather than the stack.
    auto table = std::make_unique<TCodeTable>();
    TEncodedBytes bits(output);
    output.Reserve(output.Bytes().size() + static_cast<std::size_t>(count / 4) + 16);

    table->Reset(minCodeSize);
    bits.AddCode(clearCode, table->codeSize);
    std::int64_t i = 0;
    if (count > 0) {
        int prefix = pixels[i++];
        bits.AddCode(prefix, table->codeSize);
        while (i < count) {
            const int c = pixels[i++];
            // The new string is the last code written plus the pixel that ended its match. It is
            // entered before the search, so it can be matched at once: pixels 1 1 1 at minimum
            // code size 2 give the codes 4 (clear), 1, 6 and 5 (end), where 6 is the entry just
            // made.
            table->Add(prefix, c);
            int current = c;
            while (i < count) {
                const int code = table->Find(current, pixels[i]);
                if (code < 0)
                    break;
                current = code;
                ++i;
            }
            bits.AddCode(current, table->codeSize);
            prefix = current;
            // The clear code still goes out at the old width, because the decoder narrows only
            // after reading it. With no pixels left, the end code follows instead, and Add is not
            // called again on the full table.
            if (table->tableFull && i < count) {
                bits.AddCode(clearCode, table->codeSize);
                table->Reset(minCodeSize);
                prefix = pixels[i++];
                bits.AddCode(prefix, table->codeSize);
            }
        }
    }
    // The decoder enters the last string after reading the last code; when
    // that entry brings its next code to 2 to the power of the code size, it
    // reads the end code one bit wider.
    if (table->nextCode == (1 << table->codeSize) && table->codeSize < TCodeTable::kMaxCodeSize)
        ++table->codeSize;
    // For example, at minimum code size 2 a table that ends with nextCode 8 and 3-bit codes sends
    // end code 5 in 4 bits.
    bits.AddCode(endCode, table->codeSize);
    bits.Finish();
}

namespace {

/// Reads codes least significant bit first from contiguous data.
class CodeReader {
public:
    CodeReader(const std::uint8_t* data, std::int64_t size) : data_(data), size_(size) {}

    /// False at the end of the data.
    bool Read(int codeSize, int& code)
    {
        // Fewer than codeSize bits are left over here, so with 12-bit codes the buffer holds at
        // most 19 bits. If the data ends in the middle of a code, its bits are dropped and Read
        // returns false.
        while (bitCount_ < codeSize) {
            if (position_ >= size_)
                return false;
            buffer_ |= static_cast<std::uint64_t>(data_[position_++]) << bitCount_;
            bitCount_ += 8;
        }
        // The bytes 0x8C 0x0B, for instance, yield the 3-bit codes 4, 1, 6 and 5.
        code = static_cast<int>(buffer_ & ((1u << codeSize) - 1));
        buffer_ >>= codeSize;
        bitCount_ -= codeSize;
        return true;
    }

private:
    const std::uint8_t* data_;
    std::int64_t size_;
    std::int64_t position_ = 0;
    std::uint64_t buffer_ = 0;
    int bitCount_ = 0;
};

/// The decoder's string table: each code's prefix, last byte, first byte and length.
struct DecodeTable {
    // A string is a chain: suffix is its last byte and prefix the code of the rest. Keeping first
    // and length for each code spares a walk down the chain to find them.
    std::array<std::uint16_t, TCodeTable::kMaxCodes> prefix{};
    std::array<std::uint8_t, TCodeTable::kMaxCodes> suffix{};
    std::array<std::uint8_t, TCodeTable::kMaxCodes> first{};
    std::array<std::uint16_t, TCodeTable::kMaxCodes> length{};
};

/// Writes the string of code at out[0 .. length - 1], keeping only the
/// first room bytes.
void PutString(const DecodeTable& table, int code, std::uint8_t* out, std::int64_t room)
{
    // The chain gives the last byte first, so the string is filled in from its end backwards.
    const int length = table.length[static_cast<std::size_t>(code)];
    if (length <= room) {
        for (int k = length - 1; k >= 0; --k) {
            out[k] = table.suffix[static_cast<std::size_t>(code)];
            code = table.prefix[static_cast<std::size_t>(code)];
        }
        return;
    }
    // The chain has to be followed even where nothing is stored: with length 5 and room 2, the
    // first three steps only move to the prefix.
    for (int k = length - 1; k >= 0; --k) {
        if (k < room)
            out[k] = table.suffix[static_cast<std::size_t>(code)];
        code = table.prefix[static_cast<std::size_t>(code)];
    }
}

}  // namespace

std::int64_t Decode(const std::uint8_t* data, std::int64_t dataBytes, int minCodeSize, std::uint8_t* pixels,
    std::int64_t count)
{
    if (minCodeSize < 2 || minCodeSize > 8)
        throw EGifException("Bad code Size");
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    constexpr int kNone = -1;

    auto table = std::make_unique<DecodeTable>();
    for (int c = 0; c < clearCode; ++c) {
        table->suffix[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
        table->first[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
        table->length[static_cast<std::size_t>(c)] = 1;
    }

    CodeReader reader(data, dataBytes);
    int codeSize = minCodeSize + 1;
    int nextCode = endCode + 1;
    int limit = 1 << codeSize;
    int previous = kNone;
    std::int64_t out = 0;
    int code = 0;

    while (out < count && reader.Read(codeSize, code)) {
        if (code == clearCode) {
            codeSize = minCodeSize + 1;
            nextCode = endCode + 1;
            limit = 1 << codeSize;
            previous = kNone;
            continue;
        }
        // An end code with no pixel code before it counts as an error. A count of 0 never gets
        // here, since the loop then reads nothing.
        if (code == endCode) {
            if (previous == kNone)
                throw EGifException("Bad code");
            break;
        }
        // The first code after a clear must be a single pixel and makes no entry, as there is no
        // earlier string to extend. Clear and end codes are already handled, so a code below
        // nextCode is a pixel value here; anything larger is taken as 0.
        if (previous == kNone) {
            if (code >= nextCode)
                code = 0;
            pixels[out++] = static_cast<std::uint8_t>(code);
            previous = code;
            continue;
        }
        const std::int64_t room = count - out;
        std::uint8_t firstByte = 0;
        if (code < nextCode) {
            PutString(*table, code, pixels + out, room);
            out += std::min<std::int64_t>(table->length[static_cast<std::size_t>(code)], room);
            firstByte = table->first[static_cast<std::size_t>(code)];
        } else if (code == nextCode && nextCode < TCodeTable::kMaxCodes) {
            // The code names the entry that is only about to be made. That string is the previous
            // one plus its own first byte: after code 1, code 6 at minimum code size 2 stands for
            // 1 1.
            const int length = table->length[static_cast<std::size_t>(previous)];
            firstByte = table->first[static_cast<std::size_t>(previous)];
            PutString(*table, previous, pixels + out, room);
            if (length < room)
                pixels[out + length] = firstByte;
            out += std::min<std::int64_t>(length + 1, room);
        } else {
            throw EGifException("Bad code");
        }
        // A full table takes no more entries: the stream goes on at 12 bits
        // until the encoder's clear code, which it may defer.
        if (nextCode < TCodeTable::kMaxCodes) {
            const auto n = static_cast<std::size_t>(nextCode);
            const auto p = static_cast<std::size_t>(previous);
            table->prefix[n] = static_cast<std::uint16_t>(previous);
            table->suffix[n] = firstByte;
            table->first[n] = table->first[p];
            table->length[n] = static_cast<std::uint16_t>(table->length[p] + 1);
            ++nextCode;
            // At minimum code size 2, entries 6 and 7 bring nextCode to 8, so the next code is
            // read with 4 bits and the limit becomes 16.
            if (nextCode == limit && codeSize < TCodeTable::kMaxCodeSize) {
                ++codeSize;
                limit <<= 1;
            }
        }
        previous = code;
    }
    return out;
}

std::vector<std::int64_t> InterlacedRows(std::int64_t height)
{
    std::vector<std::int64_t> rows;
    rows.reserve(static_cast<std::size_t>(std::max<std::int64_t>(height, 0)));
    constexpr std::int64_t kStart[4] = {0, 4, 2, 1};
    constexpr std::int64_t kStep[4] = {8, 8, 4, 2};
    // A height of 10 gives 0 8, then 4, then 2 6, then 1 3 5 7 9. Passes that start beyond the
    // height add nothing.
    for (int pass = 0; pass < 4; ++pass) {
        for (std::int64_t y = kStart[pass]; y < height; y += kStep[pass])
            rows.push_back(y);
    }
    return rows;
}

}  // namespace gif_lzw
