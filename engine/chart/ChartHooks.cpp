/*
 * Keeps the chart model's settings, name provider and place-time lookup as one shared object each,
 * handed out by mutable reference so that other layers configure the model by assigning through
 * it. Each object is a function-local static built on first use, so it is ready even when another
 * static initialiser asks for it. The two name functions read a fixed English table keyed by point
 * id.
 */
#include "engine/chart/ChartHooks.h"

#include <map>

tChartSettings& ChartSettings()
{
    static tChartSettings settings;
    return settings;
}

tPointNames& PointNames()
{
    static tPointNames names;
    return names;
}

tPlaceTimeLookup& PlaceTimeLookup()
{
    static tPlaceTimeLookup lookup;
    return lookup;
}

namespace {

// Each entry holds the full name first and the abbreviation second. Ids 30 to 36 have no entry,
// and from 37 to 48 the ordinal is the id minus 36, so 46 reads 10° Dominant.
const std::map<std::int32_t, std::pair<const char*, const char*>>& BuiltInNames()
{
    static const std::map<std::int32_t, std::pair<const char*, const char*>> names = {
        {1, {"Sun", "Sun"}},         {2, {"Moon", "Moon"}},      {3, {"Mercury", "Mer"}},
        {4, {"Venus", "Ven"}},       {5, {"Mars", "Mars"}},      {6, {"Jupiter", "Jup"}},
        {7, {"Saturn", "Sat"}},      {8, {"Uranus", "Ura"}},     {9, {"Neptune", "Nep"}},
        {10, {"Pluto", "Plu"}},      {11, {"Lilith", "Lil"}},    {12, {"N node", "NMN"}},
        {13, {"Ascendant", "Asc"}},  {14, {"II", "II"}},         {15, {"III", "III"}},
        {16, {"IV", "IV"}},          {17, {"V", "V"}},           {18, {"VI", "VI"}},
        {19, {"VII", "VII"}},        {20, {"VIII", "VIII"}},     {21, {"IX", "IX"}},
        {22, {"Midheaven", "MH"}},   {23, {"XI", "XI"}},         {24, {"XII", "XII"}},
        {25, {"Chiron", "Chiron"}},  {26, {"Ceres", "Ceres"}},   {27, {"Pallas", "Pallas"}},
        {28, {"Juno", "Juno"}},      {29, {"Vesta", "Ves"}},
        {37, {"1\u00b0 Dominant", "1\u00b0D"}},   {38, {"2\u00b0 Dominant", "2\u00b0D"}},
        {39, {"3\u00b0 Dominant", "3\u00b0D"}},   {40, {"4\u00b0 Dominant", "4\u00b0D"}},
        {41, {"5\u00b0 Dominant", "5\u00b0D"}},   {42, {"6\u00b0 Dominant", "6\u00b0D"}},
        {43, {"7\u00b0 Dominant", "7\u00b0D"}},   {44, {"8\u00b0 Dominant", "8\u00b0D"}},
        {45, {"9\u00b0 Dominant", "9\u00b0D"}},   {46, {"10\u00b0 Dominant", "10\u00b0D"}},
        {47, {"11\u00b0 Dominant", "11\u00b0D"}}, {48, {"12\u00b0 Dominant", "12\u00b0D"}},
        {49, {"Part of Fortune", "PF"}},
    };
    return names;
}

}  // namespace

std::string BuiltInPointName(std::int32_t id)
{
    const auto& names = BuiltInNames();
    const auto it = names.find(id);
    // An id without an entry, such as 30, gives an empty string; end() must be ruled out before
    // the iterator is dereferenced.
    return it == names.end() ? std::string() : std::string(it->second.first);
}

std::string BuiltInPointShortName(std::int32_t id)
{
    const auto& names = BuiltInNames();
    const auto it = names.find(id);
    return it == names.end() ? std::string() : std::string(it->second.second);
}
