#pragma once

#include "engine/techniques/Calc2.h"
#include "graphics/elements/ChartElement.h"

#include <cstdint>

class tChart;
class tPlanet;
class tRecordElement;

/// The lunar-phase calendar: nine successive quarter phases of the Moon as
/// a wave of phase symbols along a time axis (new moons low, full moons
/// high), each with its date, and a marker at the chart's moment. The
/// names live in a namespace of their own: the engine's lunar series is a
/// tMoon as well.
namespace moonchart {

/// One phase of the calendar: its symbol and date, at x = 1000 x index -
/// 4000 from the grid and a height by the quarter. Holds a copy of the
/// phases; the Moon point (of the grid's first chart) is not owned.
class tMoon : public tChartElement {
public:
    tMoon(tElement* Parent, tPlanet* MoonPoint, int32_t Index, const tLunarPhases& Phases);

    /// The Moon's name with its chart's name; the phase's sign and degree,
    /// its longitude and its date and time.
    void GetInfo(QString& Title, QString& Text) override;
    void GetExInfo(QString& Title, QString& Text) override;
    void Compose() override;

    /// Records the symbol of the phase: a filled disc (new), a circle
    /// (full) or a crescent lit on the right (first quarter) or left (last).
    virtual void DrawPhase(tRecordElement& recorder);

    tPlanet* MoonPoint;
    tLunarPhases Phases;
    int32_t Index;  // 0..8
};

/// The axis, the ticks of the phases and the marker of the second chart's
/// moment, placed linearly in time between phases 0 and 8; owns the nine
/// tMoon. Stands at (5500, 5000) on its page; the charts are not owned.
class tMoonGrid : public tChartElement {
public:
    tMoonGrid(tElement* Parent, const tChartPair& Charts, const tLunarPhases& Phases);

    void Build() override;
    /// Phases that were never computed (all moments equal) leave out the
    /// marker: it has no place on an axis of no length.
    void Compose() override;

    /// The marker's x for a moment T, relative to the grid; false when the
    /// phases span no time.
    bool MarkerX(double T, int32_t& x) const;

    tChart* Chart1;
    tChart* Chart2;
    tLunarPhases Phases;
};

}  // namespace moonchart
