#pragma once

#include "engine/chart/NewList.h"

#include <cstdint>
#include <vector>

class tGPlanet;

/// One glyph to spread: its angle in hundredths of a degree (0 to 36000) and
/// the glyph element whose position the spreader sets (not owned). An
/// entry without an element is placed by whoever filled the list from its
/// final angle (a house cusp's label); a fixed one stands for a label or a
/// line that the others keep away from and that never moves.
class tSpreadRec {
public:
    int32_t Angle = 0;
    tGPlanet* Element = nullptr;
    bool Fixed = false;
    /// How wide the entry stands around its angle, hundredths of a degree:
    /// two neighbours keep half the sum of their widths apart. -1 (a glyph
    /// or a label) stands as wide as the spread's gap; a line drawn across
    /// the glyphs' circle gives the angles it covers there.
    int32_t Width = -1;
};

/// The glyph spreader of the wheels: pushes the glyphs of visible points
/// that stand closer than a gap apart, then places each glyph on a circle.
/// The list does not free its entries; the wheel that fills it does.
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
    /// The same passes with the given gap (at least Gap), then, while two
    /// entries still stand closer than they must (a crowd the passes could
    /// not open, or a glyph next to a fixed entry), moves them apart until
    /// no two do; then places the elements. Only visible and fixed entries
    /// take part. A glyph that stood beside a fixed line stays on its side
    /// of it, unless the room between that line and the next fixed entry
    /// cannot hold the glyphs on that side.
    void SpreadApart(double radius, int32_t gap);

private:
    void Sweeps(int32_t gap);
    void KeepApart(int32_t gap);
    void KeepOffFixed(int32_t gap, const std::vector<int32_t>& before);
    void Place(double radius);
};

/// The gap (hundredths of a degree, at least tSpreadList::Gap) that keeps
/// glyphs of the given size (page units across) apart on a circle of the
/// given radius.
int32_t SpreadGap(double glyphSize, double radius);
