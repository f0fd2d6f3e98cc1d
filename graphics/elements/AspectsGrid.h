#pragma once

#include "engine/techniques/Aspects.h"
#include "graphics/elements/ChartElement.h"

#include <array>
#include <cstdint>

class tChart;

/// The twelve points of the grids: the Sun to Pluto, the Ascendant and the
/// Midheaven, in grid index order.
inline constexpr std::array<int32_t, 12> kGridPoints = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 22};
/// Grid index (0..11) of a point id, -1 for a point that is not in the grids.
int GridIndex(int32_t id);

/// The triangular aspect grid of a chart: the glyphs of the twelve grid
/// points on the diagonal (the ten planets of a chart without a birth
/// time) and, where the column of one point meets the row of another, the
/// glyph of the aspect between them. Page units relative to the element;
/// clicks reach only its glyphs. Owns its aspect list.
class tAspectsGrid : public tChartElement {
public:
    /// Computes and scores the first chart's aspects; GlyphSize is the size
    /// factor of the aspect glyphs.
    tAspectsGrid(tElement* Parent, const tChartPair& Charts, int32_t GlyphSize);

    void GetInfo(QString& Title, QString& Text) override;
    void Build() override;
    /// The staircase of cell lines.
    void Compose() override;

    tChart* Chart;
    tAspectsCollection Aspects;
    int32_t CellWidth = 818;
    int32_t CellHeight = 750;
    int32_t GlyphSize;
    int32_t PointCount = 12;  // 10 for a chart without houses
};

/// The table of the twelve grid points: glyph, name, sign glyph and degree
/// in the sign, in a frame of 13 x 13 cells. The names take six cells, or
/// more where the longest name and a blank need it: the sign glyphs and
/// the degrees then move right, first into the half cell beside the
/// degrees, then with the frame's right edge as far as MaxWidth lets the
/// table grow; a name that still does not fit is shortened where it is
/// drawn. Page units relative to the element; clicks reach only its
/// glyphs.
class tDataGrid : public tChartElement {
public:
    tDataGrid(tElement* Parent, const tChartPair& Charts);

    void GetInfo(QString& Title, QString& Text) override;
    void Build() override;
    void Compose() override;

    tChart* Chart;
    int32_t ColWidth = 500;
    int32_t RowHeight = 500;
    /// How wide the table may grow for long names, page units; at most 13
    /// columns where it is smaller.
    int32_t MaxWidth = 0;

private:
    /// The grid point shown in a row; none when the chart lacks it, and
    /// none for the Ascendant and the Midheaven of a chart without houses
    /// (its cusps then belong to no real birth time).
    tPlanet* RowPoint(int index) const;
};
