/*
 * Supplies the table rows that chart points are loaded from. ChartPointRows asks the installed
 * source each time it is called, or builds the default list when none is installed, then filters
 * and sorts the result. A newly installed source therefore affects later calls only, not rows
 * already returned.
 */
#include "engine/chart/PointRows.h"

#include <algorithm>
#include <utility>

#include "engine/chart/Chart.h"

namespace {

tPointRowSource& CurrentSource()
{
    static tPointRowSource source;
    return source;
}

tPointRow Computed(int num, bool aspects)
{
    tPointRow row;
    row.NUM = num;
    row.TYPE = 0;
    row.ASPECTS = aspects ? 1 : 0;
    return row;
}

}  // namespace

std::vector<tPointRow> DefaultPointRows()
{
    std::vector<tPointRow> rows;
    for (int id = PointId::Sun; id <= PointId::Vesta; ++id) {
        const bool angle = id == PointId::Ascendant || id == PointId::Midheaven;
        const bool cusp = id >= PointId::FirstCusp && id <= PointId::LastCusp;
        // The two angles take part in aspects even where they count as cusps; the other cusps do
        // not.
        rows.push_back(Computed(id, angle || !cusp));
    }
    // Modern rulers of Aries to Pisces: Mars, Venus, Mercury, Moon, Sun,
    // Mercury, Venus, Pluto, Jupiter, Saturn, Uranus, Neptune.
    static constexpr int rulers[12] = {5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};
    for (int s = 0; s < 12; ++s) {
        tPointRow row;
        // The row's place encodes the sign and PLUS1 its ruler: s = 3 is sign 4 with point 2, the
        // Moon. The house ruler case in tPlanet looks rows up by this layout, so the order
        // matters.
        row.NUM = PointId::FirstHouseRuler + s;
        row.TYPE = PointKind::HouseRuler;
        row.VISIBLE = 0;
        row.ASPECTS = 0;
        row.PLUS1 = rulers[s];
        rows.push_back(row);
    }
    tPointRow fortune;
    fortune.NUM = 49;
    fortune.TYPE = PointKind::ArabicPart;
    fortune.ASPECTS = 0;
    fortune.PLUS1 = PointId::Ascendant;
    fortune.PLUS2 = PointId::Moon;
    fortune.MINUS = PointId::Sun;
    rows.push_back(fortune);
    return rows;
}

void SetPointRowSource(tPointRowSource source)
{
    CurrentSource() = std::move(source);
}

std::vector<tPointRow> ChartPointRows()
{
    const tPointRowSource& source = CurrentSource();
    std::vector<tPointRow> rows = source ? source() : DefaultPointRows();
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const tPointRow& r) { return r.NUM < 1; }),
               rows.end());
    // A stable sort keeps rows with the same NUM in the order the source gave them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const tPointRow& a, const tPointRow& b) { return a.NUM < b.NUM; });
    return rows;
}
