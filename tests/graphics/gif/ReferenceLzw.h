#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

// A plain, independent LZW coder for the tests: the encoder searches its
// table by a plain linear scan, so it pins the
// exact output bytes of the hash-table encoder; it can also defer the clear
// code after the table fills, as some other encoders do.
namespace reference_lzw {

/// deferredCodes: how many codes follow a full table before the clear code
/// (-1: never clear).
std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& pixels, int minCodeSize, int deferredCodes = 0);

/// The codes of a data stream read with the decoder's width rules up to the
/// end code. complete is false when the data run out first.
struct CodeWalk {
    std::vector<int> codes;
    std::vector<int> widths;
    bool complete = false;
};
CodeWalk Walk(const std::vector<std::uint8_t>& data, int minCodeSize);

/// Codes packed least significant bit first at the given widths.
std::vector<std::uint8_t> Pack(const std::vector<int>& codes, const std::vector<int>& widths);

/// A GIF89a file of one image with a grey global table of 2^minCodeSize
/// entries around the given LZW data (split into 255-byte sub-blocks).
QByteArray Wrap(int width, int height, int minCodeSize, const std::vector<std::uint8_t>& data,
    bool trailer = true);

/// The LZW data of the first image of a GIF file written by the codec
/// (global table only, no extensions).
std::vector<std::uint8_t> ImageData(const QByteArray& gif, int* minCodeSize = nullptr);

}  // namespace reference_lzw
