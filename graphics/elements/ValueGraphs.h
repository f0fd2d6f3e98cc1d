#pragma once

#include "engine/techniques/Values.h"
#include "graphics/elements/ChartElement.h"

#include <array>
#include <cstdint>

/// The chart values of the eight life domains (1 intellect ... 8 money) as
/// a fan-shaped pie of the net values and as stacked bars. Both keep the
/// caller's positive and negative records (not owned) and the net record
/// (positive + negative per domain) computed when they are created.
class tValueElement : public tChartElement {
public:
    tValueElement(tElement* Parent, const tValueRec* Positive, const tValueRec* Negative);

    /// Counter d (1..8) of each record; 0 without a record.
    int32_t PositiveOf(int d) const;
    int32_t NegativeOf(int d) const;
    int32_t NetOf(int d) const { return Net.GetValue(d); }

    const tValueRec* Positive;  // counters 0 or more
    const tValueRec* Negative;  // counters 0 or less
    tValueRec Net;
};

/// The pie: a fan of 252 degrees open at the bottom, one slice per domain
/// whose net value is not 0, from the smallest net value at the lower left
/// clockwise over the top to the largest at the lower right, each slice as
/// wide as its share of the absolute net values, with its net value outside
/// and its domain's name inside. Stands at (5500, 6500).
class tVPie : public tValueElement {
public:
    tVPie(tElement* Parent, const tValueRec* Positive, const tValueRec* Negative);

    /// Each slice is filled by its own brush as it is drawn, so that no
    /// fill can run out of a slice too thin to close on a small picture.
    void Compose() override;

    /// Domains by ascending net value, equal values in domain order.
    std::array<uint8_t, 8> Order{};
};

/// The bars: per domain its negative counter below the zero line, its net
/// value and the rest of its positive counter stacked in the four bar
/// colours, with its name under the bars. Stands at (500, 400).
class tVBar : public tValueElement {
public:
    tVBar(tElement* Parent, const tValueRec* Positive, const tValueRec* Negative);

    /// With every counter 0 there is no scale to draw bars on: the zero
    /// line and the names alone are drawn.
    void Compose() override;
};
