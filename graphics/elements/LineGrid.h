#pragma once

#include "graphics/elements/ChartElement.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class tChart;

/// The line graph of one chart: the tracks of its points 1 to 12 over 21
/// dates Step minutes apart, on a grid of the twelve signs (rows, 0 Aries at
/// the top) against time (columns). The element stands at (0, RowHeight) on
/// its page; a date i lies at x = i x ColWidth and a longitude L at
/// y = L x 12 x RowHeight / 360 (page units). The chart is the page's, not
/// owned; Build computes it again, so the graph starts at its moment.
class tLineGrid : public tChartElement {
public:
    tLineGrid(tElement* Parent, const tChartPair& Charts, int32_t Step);

    /// Computes the chart, makes the twelve tracks and steps a working copy
    /// of the chart through the 21 dates.
    void Build() override;
    /// The tracks, then the dotted grid, the sign labels and the dates.
    void Compose() override;

    static constexpr int kDates = 21;

    tChart* Chart;       // the chart whose points move; not owned
    int32_t Step;        // minutes between two dates
    int32_t ColWidth = 454;   // page units per date
    int32_t RowHeight = 714;  // page units per sign
    std::array<QString, kDates> DateLabels;  // the label of each date (DateAxisLabels)

protected:
    /// Makes the tracks of points 1 to 12 of Chart over the dates and adds
    /// them as children.
    void BuildTracks();
    /// Moves the glyphs of the children, which stand at the left edge at
    /// their point's first place, apart along the edge so that none
    /// overlaps another.
    void SpreadGlyphs();
};

/// The transit line graph of all transiting points: the tracks of the
/// second chart's points and every natal point (list positions 1 to 24,
/// the natal cusps hidden) as a flat line.
class tTransAllGrid : public tLineGrid {
public:
    tTransAllGrid(tElement* Parent, const tChartPair& Charts, int32_t Step);

    void Build() override;

    tChart* Natal;  // the first chart of the pair; not owned
    /// A natal point that stays shown and gets its line whatever its id
    /// (the one point of the one-planet graph); 0 for none.
    int32_t ChosenPoint = 0;

protected:
    /// The flat line of one natal point.
    virtual tElement* MakeNatalLine(tPlanet* point);
};

/// The transit line graph of one natal point: as tTransAllGrid, but each
/// natal line carries the lines of the aspects a transit can make to it.
class tTransOneGrid : public tTransAllGrid {
public:
    using tTransAllGrid::tTransAllGrid;

protected:
    tElement* MakeNatalLine(tPlanet* point) override;
};

/// The point ids a line graph hides for its step: the faster a point, the
/// smaller the step above which its track would cross the grid too often
/// (strictly above 21600 minutes the Moon, 50400 Mercury, 64800 Venus,
/// 136800 the Sun, 180000 Mars, 518400 Lilith and the node).
std::vector<int32_t> FastPointsForStep(int32_t stepMinutes);
/// Hides those points in the chart. The pages call it once, when they are
/// created, so that a point shown again later (the window's tool panel)
/// stays shown when the page is rebuilt.
void HideFastPoints(tChart& chart, int32_t stepMinutes);
/// The shortest step a line graph accepts, in minutes: a shorter one would
/// put all 21 dates on one moment.
constexpr int32_t kMinLineGraphStep = 1;
