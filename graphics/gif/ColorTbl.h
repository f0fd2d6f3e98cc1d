#pragma once

#include <array>
#include <cstdint>

/// One colour of a GIF table as the file stores it.
struct TRGBTriple {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

/// The colour table of a GIF file or of one of its images: up to 256
/// colours, kept both as the file's RGB triples and as 32-bit colour values
/// with red in the low byte, green in the middle and blue in the high byte
/// (the form used while a bitmap is converted). Owned by its file or image.
class TColorTable {
public:
    static constexpr int kMaxColors = 256;

    /// kind 0: empty (entries 0 and 1 black and white); 2: black and white;
    /// 16: the sixteen standard colours; 256: the grey ramp; any other kind:
    /// that many black entries. The count ends equal to kind.
    explicit TColorTable(int kind);

    int Count() const { return count_; }
    void SetCount(int count);

    /// Index of the colour value, searched from the newest entry down; -1 if absent.
    int IndexOf(std::uint32_t colorValue) const;

    /// Rounds the count up to the next power of two (3 gives 4, 129 gives 256);
    /// 2 or less and 256 or more stay.
    void AdjustColorCount();

    /// Copies the first Count() colour values into the RGB entries.
    void ColorsToRGB();

    TRGBTriple& Entry(int index) { return entries_[static_cast<std::size_t>(index)]; }
    const TRGBTriple& Entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }
    std::uint32_t Color(int index) const { return colors_[static_cast<std::size_t>(index)]; }
    void SetColor(int index, std::uint32_t colorValue) { colors_[static_cast<std::size_t>(index)] = colorValue; }

    /// Colour value (red low) of an RGB triple.
    static std::uint32_t ColorValue(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8)
            | (static_cast<std::uint32_t>(blue) << 16);
    }

private:
    void SetBoth(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    int count_ = 0;
    std::array<TRGBTriple, kMaxColors> entries_{};
    std::array<std::uint32_t, kMaxColors> colors_{};
};
