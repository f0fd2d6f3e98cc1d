/*
 * Keeps a palette in two parallel arrays, RGB triples and packed colour values. SetBoth fills
 * both, but SetColor changes just the packed value, so ColorsToRGB has to run before the triples
 * reflect such changes. The count limits searching and converting, not what the arrays hold.
 */
#include "graphics/gif/ColorTbl.h"

#include <algorithm>

namespace {

// The sixteen colours of the classic VGA palette, in palette order.
constexpr std::uint8_t kSixteen[16][3] = {
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0},
    {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
    {192, 192, 192}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

}  // namespace

// Kinds without a case keep the zeroed arrays, which read as black.
TColorTable::TColorTable(int kind)
{
    switch (kind) {
    case 0:
    case 2:
        SetBoth(0, 0, 0, 0);
        SetBoth(1, 255, 255, 255);
        break;
    case 16:
        for (int i = 0; i < 16; ++i)
            SetBoth(i, kSixteen[i][0], kSixteen[i][1], kSixteen[i][2]);
        break;
    case 256:
        for (int i = 0; i < 256; ++i)
            SetBoth(i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i));
        break;
    default:
        break;
    }
    SetCount(kind);
}

void TColorTable::SetCount(int count)
{
    // Entries beyond the count are kept, so raising it again brings them back. A count of 300
    // becomes 256, and -1 becomes 0.
    count_ = std::clamp(count, 0, kMaxColors);
}

int TColorTable::IndexOf(std::uint32_t colorValue) const
{
    // Searching downward means that the highest index wins among duplicates.
    for (int i = count_ - 1; i >= 0; --i) {
        if (colors_[static_cast<std::size_t>(i)] == colorValue)
            return i;
    }
    return -1;
}

void TColorTable::AdjustColorCount()
{
    if (count_ <= 2 || count_ >= 256)
        return;
    // A count of 20 passes through 4, 8 and 16 and ends at 32.
    int rounded = 4;
    while (rounded < count_)
        rounded *= 2;
    count_ = rounded;
}

void TColorTable::ColorsToRGB()
{
    for (int i = 0; i < count_; ++i) {
        // The value 0xFF8000 gives red 0, green 128 and blue 255; the top byte is ignored.
        const std::uint32_t c = colors_[static_cast<std::size_t>(i)];
        entries_[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(c & 0xFF),
            static_cast<std::uint8_t>((c >> 8) & 0xFF), static_cast<std::uint8_t>((c >> 16) & 0xFF)};
    }
}

void TColorTable::SetBoth(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    entries_[static_cast<std::size_t>(index)] = {red, green, blue};
    colors_[static_cast<std::size_t>(index)] = ColorValue(red, green, blue);
}
