#pragma once

#include "graphics/elements/ChartElement.h"

#include <cstdint>

class tChart;
class tPrevCollection;

/// The line chart of a previsions run: the positive, negative and total
/// score of every time step as three curves over a dotted grid, a scale in
/// thousands of score points with a solid zero line, and under the steps
/// their dates (or, for steps within one day, their times), as many as fit
/// side by side in the picture drawn. Stands at (500, 0) on its page;
/// neither the chart nor the list is owned.
class tPrevGrid : public tChartElement {
public:
    tPrevGrid(tElement* Parent, const tChartPair& Charts, const tPrevCollection* Previsions);

    /// Draws a run of fewer than two steps as its frame and scale alone:
    /// there is no column width and no day change to read then.
    void Compose() override;

    tChart* Chart;                     // kept, not drawn
    const tPrevCollection* Previsions;

    /// The scale of a run: the lowest and highest label in thousands, the
    /// row height and column width (page units) and the zero line's y.
    struct tScale {
        int32_t Low = -1;
        int32_t High = 1;
        int32_t RowHeight = 4500;
        int32_t ColWidth = 0;  // 0 with fewer than two steps
        int32_t ZeroY = 5000;
        /// The y of a score.
        int32_t Y(double score) const;
    };
    static tScale ScaleOf(const tPrevCollection* previsions);
};
