/*
 * Provides a simple LZW encoder, a reader that recovers codes and widths, and helpers that put LZW
 * data into a GIF file or take it out. Encode and Pack share one bit writer, which fills bytes
 * from the lowest bit. Encode and Walk must agree on when the code width grows: the encoder's next
 * free code runs one ahead of the decoder's, so their comparisons differ by one. Changing one of
 * them means changing the other.
 */
#include "ReferenceLzw.h"

#include <algorithm>

namespace reference_lzw {

namespace {

// Fewer than 8 bits stay pending between calls, so a 12-bit code needs at most 19 bits of the
// accumulator. A code must fit its width, or it spills into the next one. Finish pads the last
// byte with zero bits and is called once, at the end.
struct BitWriter {
    std::vector<std::uint8_t> bytes;
    std::uint32_t accumulator = 0;
    int bits = 0;
    void Put(int code, int width)
    {
        accumulator |= static_cast<std::uint32_t>(code) << bits;
        bits += width;
        while (bits >= 8) {
            bytes.push_back(static_cast<std::uint8_t>(accumulator & 0xFF));
            accumulator >>= 8;
            bits -= 8;
        }
    }
    void Finish()
    {
        if (bits > 0)
            bytes.push_back(static_cast<std::uint8_t>(accumulator & 0xFF));
    }
};

}  // namespace

// Pixels must be below 1 << minCodeSize. For pixels 0 0 0 and code size 2 the codes are 4 (clear),
// 0, 6, 5 (end), each 3 bits wide, which pack into the bytes 0x84 0x0B.
std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& px, int minCodeSize, int deferredCodes)
{
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    std::vector<int> prefix(4096), suffix(4096);
    int size = 0, firstFree = 0, next = 0;
    bool full = false;
    // The old entries can stay in the arrays because find looks only between firstFree and next.
    auto reset = [&] {
        size = minCodeSize + 1;
        firstFree = next = clear + 2;
        full = false;
    };
    auto find = [&](int current, int d) {
        // An entry always has a higher number than its prefix, so the search can begin just after
        // current.
        for (int k = std::max(firstFree, current + 1); k < next; ++k) {
            if (prefix[k] == current && suffix[k] == d)
                return k;
        }
        return -1;
    };
    BitWriter out;
    reset();
    out.Put(clear, size);
    std::size_t i = 0;
    const std::size_t n = px.size();
    if (n > 0) {
        int previous = px[i++];
        out.Put(previous, size);
        int sinceFull = 0;
        while (i < n) {
            const int c = px[i++];
            if (!full) {
                // The entry is added before the match for c is searched, so that match may use it
                // at once. This is how 0 0 0 becomes 0, 6.
                prefix[next] = previous;
                suffix[next] = c;
                ++next;
                if (next == 4096)
                    full = true;
                else if (next > (1 << size))
                    ++size;
            }
            int current = c;
            while (i < n) {
                const int k = find(current, px[i]);
                if (k < 0)
                    break;
                current = k;
                ++i;
            }
            out.Put(current, size);
            previous = current;
            // Counting starts with the first code written after the table fills, so 0 clears right
            // after that code and 2 lets two more pass. With no pixels left the end code follows
            // directly.
            if (full && i < n && deferredCodes >= 0 && sinceFull++ >= deferredCodes) {
                out.Put(clear, size);
                reset();
                sinceFull = 0;
                // As at the start, the first pixel after a clear goes out alone and adds no entry.
                previous = px[i++];
                out.Put(previous, size);
            }
        }
    }
    // The decoder still adds an entry for the last code and may widen because of it, while the
    // loop above has no further pixel to do the same. The width is corrected here for the end
    // code.
    if (next == (1 << size) && size < 12)
        ++size;
    out.Put(end, size);
    out.Finish();
    return out.bytes;
}

std::vector<std::uint8_t> Pack(const std::vector<int>& codes, const std::vector<int>& widths)
{
    BitWriter out;
    for (std::size_t i = 0; i < codes.size(); ++i)
        out.Put(codes[i], widths[i]);
    out.Finish();
    return out.bytes;
}

CodeWalk Walk(const std::vector<std::uint8_t>& data, int minCodeSize)
{
    CodeWalk walk;
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    int size = minCodeSize + 1;
    int next = end + 1;
    bool afterClear = true;
    std::size_t bitPosition = 0;
    for (;;) {
        // Too few bits for a whole code ends the walk with complete still false, keeping the codes
        // read so far.
        if (bitPosition + static_cast<std::size_t>(size) > data.size() * 8)
            return walk;
        int code = 0;
        for (int b = 0; b < size; ++b, ++bitPosition)
            code |= ((data[bitPosition / 8] >> (bitPosition % 8)) & 1) << b;
        walk.codes.push_back(code);
        walk.widths.push_back(size);
        if (code == end) {
            walk.complete = true;
            return walk;
        }
        if (code == clear) {
            size = minCodeSize + 1;
            next = end + 1;
            afterClear = true;
            continue;
        }
        // The first code after a clear has no predecessor and so adds no entry. At 4096 the table
        // stops growing and the width stays at 12.
        if (!afterClear && next < 4096) {
            ++next;
            if (next == (1 << size) && size < 12)
                ++size;
        }
        afterClear = false;
    }
}

QByteArray Wrap(int width, int height, int minCodeSize, const std::vector<std::uint8_t>& data, bool trailer)
{
    QByteArray gif("GIF89a");
    auto word = [&gif](int v) { gif.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8)); };
    word(width);
    word(height);
    // The low three bits hold minCodeSize - 1, which stands for 2 << (minCodeSize - 1) entries.
    gif.append(static_cast<char>(0x80 | 0x70 | (minCodeSize - 1))).append('\0').append('\0');
    const int colors = 1 << minCodeSize;
    for (int c = 0; c < colors; ++c) {
        // Spreads the greys evenly from 0 to 255: code size 2 gives 0, 85, 170 and 255.
        const char grey = static_cast<char>(c * 255 / (colors - 1));
        gif.append(grey).append(grey).append(grey);
    }
    gif.append(',');
    word(0);
    word(0);
    word(width);
    word(height);
    gif.append('\0').append(static_cast<char>(minCodeSize));
    // 300 bytes become blocks of 255 and 45. The zero length written after the loop ends the data,
    // and stands alone if there is none.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - at);
        gif.append(static_cast<char>(n)).append(reinterpret_cast<const char*>(data.data() + at), static_cast<qsizetype>(n));
    }
    gif.append('\0');
    if (trailer)
        gif.append(';');
    return gif;
}

std::vector<std::uint8_t> ImageData(const QByteArray& gif, int* minCodeSize)
{
    const auto* b = reinterpret_cast<const std::uint8_t*>(gif.constData());
    qsizetype at = 13;
    // For a packed byte of 145 the table takes 3 * 4 = 12 bytes, which puts the comma at offset 25
    // and the code size at 35. The file must be complete up to there, as these reads are not
    // checked against its size.
    if (b[10] & 0x80)
        at += 3 * (2 << (b[10] & 7));
    at += 1;  // ','
    const std::uint8_t packed = b[at + 8];
    at += 9;
    if (packed & 0x80)
        at += 3 * (2 << (packed & 7));
    if (minCodeSize != nullptr)
        *minCodeSize = b[at];
    ++at;
    std::vector<std::uint8_t> data;
    while (at < gif.size() && b[at] != 0) {
        const int n = b[at++];
        data.insert(data.end(), b + at, b + at + n);
        at += n;
    }
    return data;
}

}  // namespace reference_lzw
