#pragma once

#include "graphics/gif/GifDecl.h"

#include <cstdint>
#include <vector>

// The variable-length LZW coding of GIF image data (Welch, "A Technique for
// High-Performance Data Compression", IEEE Computer 17(6), 1984, in the
// form the GIF89a format definition, appendix F, prescribes): codes of
// minimum code size + 1 up to 12 bits, least significant bit first, with a
// clear code and an end-of-information code.

namespace gif_lzw {

/// Encodes count pixel indices. The first pixel after every clear code is
/// written as a code of its own; a full table (4096 codes) is followed by a
/// clear code while pixels remain.
void Encode(const std::uint8_t* pixels, std::int64_t count, int minCodeSize, TByteBuffer& output);

/// Decodes codes from data into pixels[0 .. count - 1] (which the caller has
/// zero-filled) and returns how many pixels were written. Decoding stops at
/// the end code, at the end of the data or once count pixels are out; what
/// is not reached keeps its zeros. Raises EGifException "Bad code Size" for
/// a minimum code size outside 2 to 8 and "Bad code" for a code beyond the
/// table.
std::int64_t Decode(const std::uint8_t* data, std::int64_t dataBytes, int minCodeSize, std::uint8_t* pixels,
    std::int64_t count);

/// Rows (from 0) in the order an interlaced image stores them: every 8th
/// row from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
std::vector<std::int64_t> InterlacedRows(std::int64_t height);

}  // namespace gif_lzw
