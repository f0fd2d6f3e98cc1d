#pragma once

#include <array>
#include <cstdint>

#include "engine/chart/NewList.h"
#include "engine/techniques/OwningList.h"

/// Aspect kinds 1..12 and their exact angles in degrees: 1 conjunction (0),
/// 2 sextile (60), 3 square (90), 4 trine (120), 5 opposition (180),
/// 6 semi-sextile (30), 7 semi-square (45), 8 quintile (72),
/// 9 sesquiquadrate (135), 10 inconjunct (150), 11 biquintile (144),
/// 12 septile (360/7).
namespace AspectKind {
constexpr int Conjunction = 1, Sextile = 2, Square = 3, Trine = 4, Opposition = 5;
constexpr int SemiSextile = 6, SemiSquare = 7, Quintile = 8, Sesquiquadrate = 9;
constexpr int Inconjunct = 10, Biquintile = 11, Septile = 12;
constexpr int Count = 12;
}  // namespace AspectKind

/// The signed angle table, indexed 1..24 (index 0 unused): each kind twice,
/// the negative angle first; the conjunction as 0 and 360. Index k belongs
/// to kind (k + 1) / 2.
extern const std::array<double, 25> SignedAngle;

/// Kind (1..12) of an index (1..24) of the signed angle table.
constexpr int KindOfIndex(int index) { return (index + 1) / 2; }

/// The bit of the aspect-family set that enables a kind: 1 conjunction,
/// sextile, trine; 2 square, opposition; 4 semi-sextile, quintile,
/// inconjunct, septile; 8 semi-square, sesquiquadrate, biquintile. 0 for
/// any other kind.
int AspectFamilyBit(int kind);

/// One aspect between two points: ids of the points (the first chart's and
/// the second's, or both of one chart), kind 1..12, orb in degrees (the
/// distance of the separation from the exact angle, never negative) and the
/// score (0 until scored).
class tAspectrec {
public:
    std::int32_t planet1 = 0;
    std::int32_t planet2 = 0;
    std::int32_t kind = 0;
    double orb = 0.0;    // degrees
    double score = 0.0;
};

/// A list of aspects; owns its records (see tOwningList).
class tAspectsCollection : public tOwningList<tAspectrec> {
};

/// The summed scores of one time step of the previsions technique and the
/// step's local date and time.
class tPrevisionRec {
public:
    double positive = 0.0;  // sum of the scores above 0
    double negative = 0.0;  // sum of the scores of 0 and below
    double total = 0.0;     // positive + negative
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;
    std::uint16_t Hour = 0;
    std::uint16_t Minute = 0;
};

/// A list of prevision steps; owns its records.
class tPrevCollection : public tOwningList<tPrevisionRec> {
};
