#include "graphics/gif/GifDecl.h"

#include <cstring>

int TExtension::DisposalMethod() const
{
    return block.size() > 1 ? (block[1] >> 2) & 7 : 0;
}

bool TExtension::HasTransparency() const
{
    return block.size() > 1 && (block[1] & 1) != 0;
}

int TExtension::TransparentIndex() const
{
    return block.size() > 4 ? block[4] : 0;
}

void TByteBuffer::AddString(const std::uint8_t* data, int length)
{
    if (length <= 0)
        return;
    Flush();
    bytes_.insert(bytes_.end(), data, data + length);
    blockLengths_.push_back(static_cast<std::uint8_t>(length));
}

void TByteBuffer::Flush()
{
    if (currentLength_ == 0)
        return;
    blockLengths_.push_back(static_cast<std::uint8_t>(currentLength_));
    currentLength_ = 0;
}

void TCodeTable::Reset(int minCodeSize)
{
    codeSize = minCodeSize + 1;
    firstFree = (1 << minCodeSize) + 2;
    nextCode = firstFree;
    tableFull = false;
    slotKey_.fill(0);
}

void TCodeTable::Add(int prefix, int suffix)
{
    prefixOf[static_cast<std::size_t>(nextCode)] = static_cast<std::uint16_t>(prefix);
    suffixOf[static_cast<std::size_t>(nextCode)] = static_cast<std::uint8_t>(suffix);
    const std::uint32_t key = Key(prefix, suffix);
    std::uint32_t slot = Hash(key);
    while (slotKey_[slot] != 0)
        slot = (slot + 1) & (kSlots - 1);
    slotKey_[slot] = key;
    slotCode_[slot] = static_cast<std::uint16_t>(nextCode);
    ++nextCode;
    if (nextCode >= kMaxCodes)
        tableFull = true;
    else if (nextCode > (1 << codeSize))
        ++codeSize;
}

void TEncodedBytes::Finish()
{
    while (pendingBits_ > 0) {
        output_.AddByte(static_cast<std::uint8_t>(accumulator_));
        accumulator_ >>= 8;
        pendingBits_ = pendingBits_ > 8 ? pendingBits_ - 8 : 0;
    }
    output_.Flush();
}
