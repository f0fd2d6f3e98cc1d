#pragma once

#include "engine/chart/NewList.h"

#include <cstdint>

class tGPlanet;

/// One glyph to spread: its angle in hundredths of a degree (0 to 36000) and
/// the glyph element whose position the spreader sets (not owned).
class tSpreadRec {
public:
    int32_t Angle = 0;
    tGPlanet* Element = nullptr;
};

/// The glyph spreader of the style-1 wheel: pushes the glyphs of visible
/// points that stand closer than 3 degrees apart until they no longer
/// overlap, then places each glyph on a circle. The list does not free its
/// entries; the wheel that fills it does.
class tSpreadList : public tNewList<tSpreadRec> {
public:
    /// Gap below which two neighbouring glyphs are pushed apart (hundredths
    /// of a degree).
    static constexpr int32_t Gap = 300;

    /// Sorts the entries by angle, ascending (equal angles keep their order).
    virtual void Sort();
    /// Five passes of a forward and a backward sweep over the entries in
    /// list order, then each element's position at the given radius (page
    /// units from the wheel's centre) and its final angle.
    virtual void Spread(double radius);
};
