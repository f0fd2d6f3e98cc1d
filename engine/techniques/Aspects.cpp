/*
 * Supplies the fixed data of the aspect kinds: signed angles by table index, and the family bit by
 * kind. KindOfIndex links the two, turning an index into the kind.
 */
#include "engine/techniques/Aspects.h"

// The pairs must stay in the order of AspectKind, because the kind is computed from the position:
// index 7, -120, gives (7 + 1) / 2 = 4, trine.
const std::array<double, 25> SignedAngle = {
    0.0,
    0.0,    360.0,                           // conjunction
    -60.0,  60.0,                            // sextile
    -90.0,  90.0,                            // square
    -120.0, 120.0,                           // trine
    -180.0, 180.0,                           // opposition
    -30.0,  30.0,                            // semi-sextile
    -45.0,  45.0,                            // semi-square
    -72.0,  72.0,                            // quintile
    -135.0, 135.0,                           // sesquiquadrate
    -150.0, 150.0,                           // inconjunct
    -144.0, 144.0,                           // biquintile
    -360.0 / 7.0, 360.0 / 7.0,               // septile
};

// The bits are powers of two, so families combine by addition: 3 covers kinds 1 to 5.
int AspectFamilyBit(int kind)
{
    switch (kind) {
    case AspectKind::Conjunction: case AspectKind::Sextile: case AspectKind::Trine:
        return 1;
    case AspectKind::Square: case AspectKind::Opposition:
        return 2;
    case AspectKind::SemiSextile: case AspectKind::Quintile: case AspectKind::Inconjunct:
    case AspectKind::Septile:
        return 4;
    case AspectKind::SemiSquare: case AspectKind::Sesquiquadrate: case AspectKind::Biquintile:
        return 8;
    default:
        return 0;
    }
}

