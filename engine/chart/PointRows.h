#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// One row of the points table as a chart point needs it. The data module
/// installs its own source of rows; until then a built-in list of the
/// standard points serves (the Sun to Vesta, the twelve house rulers and
/// the Part of Fortune).
struct tPointRow {
    std::int32_t NUM = 0;
    std::int32_t TYPE = 0;
    std::int32_t VISIBLE = 1;
    std::int32_t ASPECTS = 1;
    double LONGITUDE = 0.0;   // degrees
    double LATITUDE = 0.0;    // degrees
    std::string FONTCHAR;
    std::string FONTNAME;
    std::int32_t FONTSIZE = 0;
    std::int32_t OFFSET = 0;
    std::int32_t LINEWIDTH = 1;
    std::int32_t PLUS1 = 0;
    std::int32_t PLUS2 = 0;
    std::int32_t MINUS = 0;
    std::int32_t DIVIDER = 0;
    double VALUE = 0.0;       // degrees added to a sum
    std::int32_t COLORNATAL = 0;
    std::int32_t COLORUPPER = 0;
    std::int32_t COLORLOWER = 0;
};

using tPointRowSource = std::function<std::vector<tPointRow>()>;

/// The built-in rows: ids 1 to 29, the house rulers 37 to 48 (PLUS1 the
/// ruler of sign 1 to 12) and the Part of Fortune (49, Ascendant + Moon - Sun).
std::vector<tPointRow> DefaultPointRows();

/// Installs the source that new charts read their points from; an empty
/// function restores the built-in rows.
void SetPointRowSource(tPointRowSource source);

/// The rows with NUM 1 or more from the current source, in NUM order.
std::vector<tPointRow> ChartPointRows();
