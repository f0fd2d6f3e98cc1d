/*
 * Decodes packed extension fields, gathers output bytes into length-counted blocks and keeps the
 * prefix and suffix table for LZW compression.
 */
#include "graphics/gif/GifDecl.h"

#include <algorithm>
#include <cstring>

int TExtension::DisposalMethod() const
{
    // Bits 2 to 4 hold the method: a byte of 9 gives method 2, and its lowest bit also reports
    // transparency.
    return block.size() > 1 ? (block[1] >> 2) & 7 : 0;
}

bool TExtension::HasTransparency() const
{
    return block.size() > 1 && (block[1] & 1) != 0;
}

int TExtension::TransparentIndex() const
{
    // 0 is also a valid index, so HasTransparency must be asked first.
    return block.size() > 4 ? block[4] : 0;
}

void TByteBuffer::AddString(const std::uint8_t* data, int length)
{
    if (length <= 0)
        return;
    // Closes the open block first, so the string gets a block of its own. Its length is stored in
    // one byte and must not exceed 255.
    Flush();
    bytes_.insert(bytes_.end(), data, data + length);
    blockLengths_.push_back(static_cast<std::uint8_t>(length));
}

void TByteBuffer::Flush()
{
    // An empty block is not recorded, since a zero length ends the data in a GIF.
    if (currentLength_ == 0)
        return;
    blockLengths_.push_back(static_cast<std::uint8_t>(currentLength_));
    currentLength_ = 0;
}

void TCodeTable::Reset(int minCodeSize)
{
    if (minCodeSize <= kMaxDirectBits) {
        if (suffixBits_ != minCodeSize || direct_.empty()) {
            suffixBits_ = minCodeSize;
            suffixMask_ = (1 << minCodeSize) - 1;
            direct_.assign(static_cast<std::size_t>(kMaxCodes) << minCodeSize, 0);
        } else {
            // Only rows of codes in use hold entries.
            std::fill(direct_.begin(), direct_.begin() + (static_cast<std::ptrdiff_t>(nextCode) << suffixBits_), 0);
        }
    } else {
        direct_.clear();
        slotKey_.fill(0);
    }
    // For minCodeSize 8, codes start 9 bits wide and the first free one is 258.
    codeSize = minCodeSize + 1;
    firstFree = (1 << minCodeSize) + 2;
    nextCode = firstFree;
    tableFull = false;
}

void TCodeTable::Add(int prefix, int suffix)
{
    prefixOf[static_cast<std::size_t>(nextCode)] = static_cast<std::uint16_t>(prefix);
    suffixOf[static_cast<std::size_t>(nextCode)] = static_cast<std::uint8_t>(suffix);
    if (!direct_.empty()) {
        direct_[DirectIndex(prefix, suffix)] = static_cast<std::uint16_t>(nextCode);
        AdvanceNextCode();
        return;
    }
    const std::uint32_t key = Key(prefix, suffix);
    std::uint32_t slot = Hash(key);
    // Key 0 marks a free slot; probing wraps round at the end of the table.
    while (slotKey_[slot] != 0)
        slot = (slot + 1) & (kSlots - 1);
    slotKey_[slot] = key;
    slotCode_[slot] = static_cast<std::uint16_t>(nextCode);
    AdvanceNextCode();
}

void TCodeTable::AdvanceNextCode()
{
    ++nextCode;
    if (nextCode >= kMaxCodes)
        tableFull = true;
    else if (nextCode > (1 << codeSize))
        ++codeSize;
}

void TEncodedBytes::Finish()
{
    // Low bits go out first. With 11 bits pending, two bytes are written (11, 3, 0).
    while (pendingBits_ > 0) {
        output_.AddByte(static_cast<std::uint8_t>(accumulator_));
        accumulator_ >>= 8;
        pendingBits_ = pendingBits_ > 8 ? pendingBits_ - 8 : 0;
    }
    output_.Flush();
}
