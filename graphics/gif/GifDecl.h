#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Building blocks of the GIF codec (GIF87a and GIF89a, CompuServe's
// "Graphics Interchange Format" specifications of 1987 and 1990): the
// codec's exception, extension blocks, the data sub-block buffer and the
// LZW encoder's code table and bit packer.

/// Every error of the GIF codec; carries only its message.
class EGifException : public std::runtime_error {
public:
    explicit EGifException(const std::string& message) : std::runtime_error(message) {}
};

/// One extension block as read from a file, kept for its image.
class TExtension {
public:
    enum Kind : std::uint8_t { GraphicControl = 0, PlainText = 1, Application = 2, Comment = 3 };

    static constexpr std::uint8_t kGraphicControlLabel = 0xF9;
    static constexpr std::uint8_t kPlainTextLabel = 0x01;
    static constexpr std::uint8_t kApplicationLabel = 0xFF;
    static constexpr std::uint8_t kCommentLabel = 0xFE;

    Kind kind = Comment;
    /// The fixed part after the label: 6 bytes for a graphic control
    /// (block size, packed, delay low and high, transparent index,
    /// terminator), 13 for a plain text, 12 for an application, none for a comment.
    std::vector<std::uint8_t> block;
    /// The data sub-blocks, one string per sub-block.
    std::vector<std::string> subBlocks;

    /// Graphic control only: disposal method (bits 2 to 4 of the packed byte).
    int DisposalMethod() const;
    /// Graphic control only: bit 0 of the packed byte.
    bool HasTransparency() const;
    /// Graphic control only: the transparent colour index.
    int TransparentIndex() const;
};

/// The extensions read before one image; owns them.
using TExtensionList = std::vector<std::unique_ptr<TExtension>>;

/// Image data as GIF sub-blocks of 1 to 255 bytes. The bytes of all blocks
/// lie one after the other; the block lengths say where each ends.
class TByteBuffer {
public:
    static constexpr int kMaxBlock = 255;

    /// Appends to the current block; a full 255-byte block is completed first.
    void AddByte(std::uint8_t value)
    {
        if (currentLength_ == kMaxBlock)
            Flush();
        bytes_.push_back(value);
        ++currentLength_;
    }
    /// Appends one whole block (an empty string adds nothing).
    void AddString(const std::uint8_t* data, int length);
    /// Completes the current block.
    void Flush();

    std::int64_t TotalBytes() const { return static_cast<std::int64_t>(bytes_.size()); }
    bool Empty() const { return bytes_.empty(); }
    /// The bytes of every block, in order, without the length bytes.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    /// The lengths of the completed blocks.
    const std::vector<std::uint8_t>& BlockLengths() const { return blockLengths_; }
    void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }

private:
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint8_t> blockLengths_;
    int currentLength_ = 0;
};

/// The LZW encoder's string table: each code is a prefix code plus a
/// suffix byte. Strings are found through a direct (prefix, suffix) index
/// for minimum code sizes up to 4, else through a hash; both find the code a
/// scan of the table would, since every pair is entered at most once
/// between two clears. Suffixes must lie below 2 to the minimum code size.
class TCodeTable {
public:
    static constexpr int kMaxCodes = 4096;
    static constexpr int kMaxCodeSize = 12;

    /// Empties the table for the given minimum code size.
    void Reset(int minCodeSize);
    /// The code of (prefix, suffix), or -1.
    int Find(int prefix, int suffix) const
    {
        if (!direct_.empty()) {
            const int code = direct_[DirectIndex(prefix, suffix)];
            return code != 0 ? code : -1;
        }
        const std::uint32_t key = Key(prefix, suffix);
        for (std::uint32_t slot = Hash(key);; slot = (slot + 1) & (kSlots - 1)) {
            const std::uint32_t stored = slotKey_[slot];
            if (stored == 0)
                return -1;
            if (stored == key)
                return slotCode_[slot];
        }
    }
    /// Enters (prefix, suffix) at the next code and advances it; the code
    /// size grows when the next code passes 2 to its power, and the table
    /// is full at 4096 codes.
    void Add(int prefix, int suffix);

    int codeSize = 0;
    bool tableFull = false;
    int firstFree = 0;
    int nextCode = 0;
    std::array<std::uint16_t, kMaxCodes> prefixOf{};
    std::array<std::uint8_t, kMaxCodes> suffixOf{};

private:
    void AdvanceNextCode();
    static constexpr std::uint32_t kSlots = 8192;
    static constexpr int kMaxDirectBits = 4;
    std::size_t DirectIndex(int prefix, int suffix) const
    {
        return (static_cast<std::size_t>(prefix) << suffixBits_) | static_cast<std::size_t>(suffix & suffixMask_);
    }
    static std::uint32_t Key(int prefix, int suffix)
    {
        return ((static_cast<std::uint32_t>(prefix) << 8) | static_cast<std::uint32_t>(suffix)) + 1;
    }
    static std::uint32_t Hash(std::uint32_t key) { return (key * 2654435761u) >> 19; }

    std::array<std::uint32_t, kSlots> slotKey_{};
    std::array<std::uint16_t, kSlots> slotCode_{};
    std::vector<std::uint16_t> direct_;
    int suffixBits_ = 0;
    int suffixMask_ = 0;
};

/// Packs codes least significant bit first into a byte buffer.
class TEncodedBytes {
public:
    explicit TEncodedBytes(TByteBuffer& output) : output_(output) {}

    void AddCode(int code, int bits)
    {
        accumulator_ |= static_cast<std::uint64_t>(code) << pendingBits_;
        pendingBits_ += bits;
        while (pendingBits_ >= 8) {
            output_.AddByte(static_cast<std::uint8_t>(accumulator_));
            accumulator_ >>= 8;
            pendingBits_ -= 8;
        }
    }
    /// Writes the last partial byte and completes the last block.
    void Finish();

private:
    TByteBuffer& output_;
    int pendingBits_ = 0;
    std::uint64_t accumulator_ = 0;
};
