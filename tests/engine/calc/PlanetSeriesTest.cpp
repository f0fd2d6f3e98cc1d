/*
 * Reads the published tables from markdown into tPublished, once per process, and holds the
 * compiled terms, the fundamental arguments, SeriesSums and CalcPlanetSeries against them. The raw
 * rows are compared first; DirectSum then evaluates the same rows one sine at a time and
 * DirectPosition turns those sums into geocentric angles, so a wrong table entry and a wrong
 * evaluation show up in different tests. Tests that need the tables start with REQUIRE_PUBLISHED,
 * which stops them when the file cannot be read. The last two tests do without the tables: one
 * checks which bodies a mode writes, the other compares positions with reference charts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/calc/PlanetSeries.h"
#include "engine/calc/PlanetSeriesTerms.h"
#include "tests/engine/calc/ReferencePositions.h"
#include "tests/support/TestPaths.h"

// The compiled-in series are checked against the published tables in
// tests/data/planetary-series.md (van Flandern & Pulkkinen, ApJS 41, 1979): row by
// row as data, and by an independent direct evaluation of the parsed rows.

namespace {

using series::tSeriesArg;
using series::tSeriesFn;
using series::tSeriesPart;

constexpr double kPi = 3.14159265358979323846;
constexpr double kArcsecToRad = kPi / (180.0 * 3600.0);

// Keys are spelled as in the tables. LoadPublished tests for a key before using it, but
// ParseArgument calls at(), so a name its pattern accepts and this map lacks, such as F5, throws
// instead of being skipped.
const std::map<std::string, tSeriesArg> kArgByName = {
    {"Ls", series::Ls}, {"Gs", series::Gs}, {"Lm", series::Lm}, {"Gm", series::Gm},
    {"Fm", series::Fm}, {"D", series::D},   {"Ωm", series::Om}, {"L1", series::L1},
    {"G1", series::G1}, {"F1", series::F1}, {"L2", series::L2}, {"G2", series::G2},
    {"F2", series::F2}, {"L4", series::L4}, {"G4", series::G4}, {"F4", series::F4},
    {"L5", series::L5}, {"G5", series::G5}, {"L6", series::L6}, {"G6", series::G6},
    {"L7", series::L7}, {"G7", series::G7}, {"F7", series::F7}, {"L8", series::L8},
    {"G8", series::G8}, {"F8", series::F8}, {"L9", series::L9}, {"G9", series::G9},
    {"F9", series::F9}};

// The index is the body number used throughout. Entry 0 stays empty because 0 means "no table"
// while the file is read.
const char* const kBodyNames[11] = {"",        "Sun",    "Moon",   "Mercury", "Venus", "Mars",
                                    "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};

// One published row: coefficient x T^power x fn(sum of multiple x argument).
struct tRow {
    // Arc seconds for longitude and latitude, 1e-5 astronomical units for distance, as the
    // conversions in DirectPosition show.
    double coefficient = 0.0;
    int tPower = 0;
    tSeriesFn fn = tSeriesFn::Const;
    std::map<tSeriesArg, int> multiples;  // argument -> multiple, zeros dropped
    std::string text;                     // the row as published, for messages
};

struct tPublished {
    // Keyed by body number and part. The vector keeps the order of the file, which matters because
    // compiled terms are compared index by index.
    std::map<std::pair<int, tSeriesPart>, std::vector<tRow>> rows;
    std::map<tSeriesArg, std::pair<double, double>> arguments;  // rev0, rev per day
};

// The blank string returns before the length is computed, since b is then npos. The trailing set
// includes the carriage return, so files with Windows line ends give the same cells.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    const auto e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Splits a table line at its bars: "| 7 | 12.5 | T | sin | Gs |" gives five cells. Empty cells in
// the middle are kept, because LoadPublished reads columns by position and an empty power cell
// means T^0.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    std::getline(in, cell, '|');  // before the first bar
    while (std::getline(in, cell, '|'))
        cells.push_back(Trim(cell));
    // Spaces after the closing bar would otherwise count as one more cell and upset the size
    // checks in LoadPublished.
    if (!cells.empty() && cells.back().empty())
        cells.pop_back();
    return cells;
}

// "4Gs - 8G4 + 3G5" -> {Gs: 4, G4: -8, G5: 3}; false when not fully understood.
bool ParseArgument(std::string text, std::map<tSeriesArg, int>& out) {
    // With the spaces gone, the tokens of a well-formed argument join without gaps, which the
    // final comparison with the rebuilt text relies on.
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    static const std::regex token(R"(([+-]?)(\d*)(Ωm|[LGF][0-9]|[LGF][sm]|D))");
    std::string rebuilt;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        // The iterator silently jumps over text that matches nothing. Collecting the matched
        // pieces exposes that: "4Gs-8G4+3G5" is rebuilt from 4Gs, -8G4 and +3G5, while a stray
        // character would be missing from the result.
        rebuilt += m.str(0);
        int k = m.str(2).empty() ? 1 : std::stoi(m.str(2));
        if (m.str(1) == "-")
            k = -k;
        // Adding rather than assigning lets a name that occurs twice accumulate its multiples.
        out[kArgByName.at(m.str(3))] += k;
    }
    std::erase_if(out, [](const auto& kv) { return kv.second == 0; });
    return rebuilt == text && !out.empty();
}

// Reads the file in one pass as a small state machine: headings set the current body and part or
// switch the argument table on, and the table lines that follow are filed under that state. An
// unreadable file gives empty maps and found = false.
tPublished LoadPublished(bool& found) {
    tPublished pub;
    std::ifstream in(testpaths::testDataDir() + "/planetary-series.md");
    found = in.good();
    static const std::regex heading(R"(^### (\w+): (longitude correction|latitude|distance))");
    static const std::regex pair(R"(([0-9.]+) \+ ([0-9.]+) t)");
    static const std::regex negativePair(R"(([0-9.]+) - ([0-9.]+) t)");
    // Body 0 means that no series table is open, so table rows met in this state are ignored.
    std::pair<int, tSeriesPart> current{0, tSeriesPart::Longitude};
    bool inArguments = false;
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_search(line, m, heading)) {
            // A name that is not in the list gives index 11, so its rows would get a key of their
            // own and not mix with those of a real body.
            const auto name = std::find(std::begin(kBodyNames), std::end(kBodyNames), m.str(1));
            const std::string part = m.str(2);
            current = {static_cast<int>(name - std::begin(kBodyNames)),
                       part == "latitude" ? tSeriesPart::Latitude
                       : part == "distance" ? tSeriesPart::Distance
                                            : tSeriesPart::Longitude};
            continue;
        }
        // Both kinds of line close the current series table, so that later tables are not taken
        // for its rows. Headings with three hashes do not match here, as their third character is
        // not a space.
        if (line.rfind("## ", 0) == 0 || line.rfind("**Check", 0) == 0) {
            current.first = 0;
            inArguments = line.find("fundamental arguments") != std::string::npos;
            continue;
        }
        if (line.empty() || line[0] != '|')
            continue;
        const std::vector<std::string> cells = Cells(line);
        if (inArguments && cells.size() == 2) {
            // "Mercury L1, G1, F1 | a + b t; c + d t; e + f t"; "Moon elongation D | Lm - Ls (= a + b t)"
            std::vector<tSeriesArg> names;
            // Words that are not argument names are passed over: "Mercury L1, G1, F1" leaves L1,
            // G1, F1 in that order, ready to be paired with the values by position.
            std::stringstream words(cells[0]);
            std::string word;
            while (words >> word) {
                if (word.back() == ',')
                    word.pop_back();
                if (kArgByName.count(word))
                    names.push_back(kArgByName.at(word));
            }
            std::vector<std::pair<double, double>> values;
            for (auto it = std::sregex_iterator(cells[1].begin(), cells[1].end(), pair);
                 it != std::sregex_iterator(); ++it)
                values.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
            // The positive pattern cannot match a falling rate, so such a pair is read separately
            // and its rate stored negative. The test for " - 0." keeps "Lm - Ls" from counting as
            // one.
            if (cells[1].find(" - 0.") != std::string::npos)  // the node: a - b t
                for (auto it = std::sregex_iterator(cells[1].begin(), cells[1].end(), negativePair);
                     it != std::sregex_iterator(); ++it)
                    values.push_back({std::stod((*it)[1]), -std::stod((*it)[2])});
            // Names and values are matched by position alone, so a line with unequal counts is
            // dropped whole instead of giving an argument its neighbour's numbers. Header lines
            // fall out here too, having no names.
            if (!names.empty() && names.size() == values.size())
                for (std::size_t i = 0; i < names.size(); ++i)
                    pub.arguments[names[i]] = values[i];
            continue;
        }
        // Only data rows have five cells and a row number in front, which rules out column titles
        // and the dashed line. The cast is needed because isdigit is undefined for negative char
        // values, as bytes of UTF-8 text can be.
        if (current.first == 0 || cells.size() != 5 || !std::isdigit(static_cast<unsigned char>(cells[0][0])))
            continue;
        tRow row;
        row.text = line;
        row.coefficient = std::stod(cells[1]);
        row.tPower = cells[2].empty() ? 0 : cells[2] == "T" ? 1 : 2;
        row.fn = cells[3] == "sin" ? tSeriesFn::Sin : cells[3] == "cos" ? tSeriesFn::Cos : tSeriesFn::Const;
        // NaN equals nothing, not even itself, so EXPECT_EQ on the coefficient must fail and
        // prints the row. Const rows have no argument to parse and keep an empty map.
        if (row.fn != tSeriesFn::Const && !ParseArgument(cells[4], row.multiples))
            row.coefficient = std::nan("");  // an unreadable row fails the comparison
        pub.rows[current].push_back(row);
    }
    return pub;
}

// Parses on the first call and afterwards hands out the same object. The flag has to be static as
// well, because the loader sets it only that once while each caller still needs the answer.
const tPublished& Published(bool& found) {
    static bool wasFound = false;
    static const tPublished pub = LoadPublished(wasFound);
    found = wasFound;
    return pub;
}

// A macro and not a function, because ASSERT_TRUE leaves only the function it stands in and here
// that must be the test itself. It declares found_ and the named reference, so it fits once per
// scope.
#define REQUIRE_PUBLISHED(pub)                                                   \
    bool found_ = false;                                                         \
    const tPublished& pub = Published(found_);                                   \
    ASSERT_TRUE(found_) << "cannot read tests/data/planetary-series.md"

constexpr tSeriesPart kParts[] = {tSeriesPart::Longitude, tSeriesPart::Latitude,
                                  tSeriesPart::Distance};

const char* PartName(tSeriesPart part) {
    return part == tSeriesPart::Longitude ? "longitude"
           : part == tSeriesPart::Latitude ? "latitude"
                                           : "distance";
}

// Direct evaluation of the published rows, every sine taken of its own
// argument; angles from the published fundamental arguments.
double DirectSum(const tPublished& pub, int body, tSeriesPart part, double julianDay) {
    // A body without a table for this part counts as zero, as with the Moon's distance and the
    // Sun's latitude.
    const auto it = pub.rows.find({body, part});
    if (it == pub.rows.end())
        return 0.0;
    const double t = julianDay - 2451545.0;
    // Centuries counted from 1900: JD 2415020.0 gives 0 and JD 2451545.0 gives 1. The arguments
    // below run on days from JD 2451545.0 instead, so both times are needed.
    const double T = t / 36525.0 + 1.0;
    double sum = 0.0;
    for (const tRow& row : it->second) {
        // pow(0, 0) is 1, so at T = 0 the plain rows keep their full value while rows with T or
        // T^2 vanish.
        double value = row.coefficient * std::pow(T, row.tPower);
        if (row.fn != tSeriesFn::Const) {
            double x = 0.0;
            for (const auto& [arg, k] : row.multiples) {
                const auto [rev0, rate] = pub.arguments.at(arg);
                const double rev = rev0 + rate * t;
                // Whole turns can be dropped before multiplying because k is an integer, and the
                // smaller angle keeps more digits. With floor a negative phase also lands in 0..1:
                // -0.25 becomes 0.75.
                x += k * 2.0 * kPi * (rev - std::floor(rev));
            }
            value *= row.fn == tSeriesFn::Sin ? std::sin(x) : std::cos(x);
        }
        sum += value;
    }
    return sum;
}

// Geocentric longitude and latitude (degrees) from the direct sums, by the
// paper's reduction; Pluto without its empirical correction.
std::pair<double, double> DirectPosition(const tPublished& pub, int body, double julianDay) {
    auto meanLon = [&](tSeriesArg arg) {
        const auto [rev0, rate] = pub.arguments.at(arg);
        const double rev = rev0 + rate * (julianDay - 2451545.0);
        return 2.0 * kPi * (rev - std::floor(rev));
    };
    const double sunLon = meanLon(series::Ls) +
                          DirectSum(pub, 1, tSeriesPart::Longitude, julianDay) * kArcsecToRad;
    const double sunR = DirectSum(pub, 1, tSeriesPart::Distance, julianDay) * 1e-5;
    // Adding two turns before fmod keeps a slightly negative angle in range: -0.01 becomes 719.99
    // and then 359.99.
    if (body == 1)
        return {std::fmod(sunLon * 180.0 / kPi + 720.0, 360.0), 0.0};
    const double lon = meanLon(series::kMeanLongitude[body]) +
                       DirectSum(pub, body, tSeriesPart::Longitude, julianDay) * kArcsecToRad;
    const double lat = DirectSum(pub, body, tSeriesPart::Latitude, julianDay) * kArcsecToRad;
    // The Moon's series is geocentric already, so it returns before the Sun's vector is added.
    if (body == 2)
        return {std::fmod(lon * 180.0 / kPi + 720.0, 360.0), lat * 180.0 / kPi};
    const double r = DirectSum(pub, body, tSeriesPart::Distance, julianDay) * 1e-5;
    // The planet's vector from the Sun plus the Sun's vector from the Earth gives the planet as
    // seen from the Earth. The Sun's latitude is taken as 0, so z has no share from it.
    const double x = r * std::cos(lat) * std::cos(lon) + sunR * std::cos(sunLon);
    const double y = r * std::cos(lat) * std::sin(lon) + sunR * std::sin(sunLon);
    const double z = r * std::sin(lat);
    const double geoLon = std::atan2(y, x) * 180.0 / kPi;
    // atan2 answers in -180..180, so a negative longitude moves up a turn: -10 becomes 350.
    // Latitude needs no such step.
    return {geoLon < 0.0 ? geoLon + 360.0 : geoLon, std::atan2(z, std::hypot(x, y)) * 180.0 / kPi};
}

// Sample dates 1800 to 2100, and both ends of Pluto's correction window.
constexpr double kDates[] = {2378496.5, 2414806.5, 2415020.0, 2424151.25, 2433282.5,
                             2444000.75, 2451545.0, 2452061.5, 2460000.5, 2488069.5};

}  // namespace

TEST(PlanetSeries, EveryCompiledRowMatchesThePublishedTable) {
    REQUIRE_PUBLISHED(pub);
    int compared = 0;
    for (int body = 1; body <= 10; ++body)
        for (tSeriesPart part : kParts) {
            SCOPED_TRACE(std::string(kBodyNames[body]) + " " + PartName(part));
            const auto compiled = series::SeriesTerms(body, part);
            const auto it = pub.rows.find({body, part});
            const std::size_t publishedCount = it == pub.rows.end() ? 0 : it->second.size();
            // Has to stop the test on a mismatch: the loop indexes the published rows with the
            // compiled count, and a missing table leaves the iterator at the end, which is
            // harmless only with zero terms.
            ASSERT_EQ(compiled.size(), publishedCount);
            for (std::size_t i = 0; i < compiled.size(); ++i) {
                const tRow& row = it->second[i];
                const series::tSeriesTerm& term = compiled[i];
                std::map<tSeriesArg, int> multiples;
                // Collecting the multiples in a map makes the comparison independent of the order
                // in which a term lists its arguments.
                for (int a = 0; a < term.argCount; ++a)
                    multiples[term.args[a].arg] += term.args[a].multiple;
                // Exact equality is intended: the same decimal read twice gives the same double,
                // so any difference means a different number.
                EXPECT_EQ(term.coefficient, row.coefficient) << row.text;
                EXPECT_EQ(term.tPower, row.tPower) << row.text;
                EXPECT_EQ(term.fn, row.fn) << row.text;
                EXPECT_EQ(multiples, row.multiples) << row.text;
                ++compared;
            }
        }
    // Every body but the Moon's distance and the Sun's latitude has rows.
    EXPECT_EQ(pub.rows.size(), 28u);
    // Guards against a reader that finds next to nothing and so compares next to nothing.
    EXPECT_GT(compared, 500);
}

TEST(PlanetSeries, FundamentalArgumentsMatchThePublishedTable) {
    REQUIRE_PUBLISHED(pub);
    ASSERT_EQ(pub.arguments.size(), static_cast<std::size_t>(series::kArgCount));
    for (const auto& [arg, value] : pub.arguments) {
        const series::tFundamentalArg& compiled = series::kFundamentalArgs[arg];
        SCOPED_TRACE("argument index " + std::to_string(arg));
        // The phase counts modulo whole revolutions (D and the node are
        // differences of two arguments).
        const double phase = compiled.rev0 - value.first;
        // A compiled phase of -0.3 against a published 0.7 differs by -1.0, which rounds away to
        // 0; a real error leaves its fraction behind.
        EXPECT_NEAR(phase - std::round(phase), 0.0, 1e-12);
        // The rate gets no allowance for whole turns and a tighter bound, because its error is
        // multiplied by tens of thousands of days.
        EXPECT_NEAR(compiled.revPerDay, value.second, 1e-15);
    }
}

TEST(PlanetSeries, SumsAgreeWithDirectEvaluationOfEachRow) {
    REQUIRE_PUBLISHED(pub);
    for (double jd : kDates)
        for (int body = 1; body <= 10; ++body) {
            SCOPED_TRACE(std::string(kBodyNames[body]) + " at JD " + std::to_string(jd));
            const tSeriesSums sums = SeriesSums(body, jd);
            EXPECT_NEAR(sums.lonArcsec, DirectSum(pub, body, tSeriesPart::Longitude, jd), 1e-6);
            EXPECT_NEAR(sums.latArcsec, DirectSum(pub, body, tSeriesPart::Latitude, jd), 1e-6);
            EXPECT_NEAR(sums.dist1e5Au, DirectSum(pub, body, tSeriesPart::Distance, jd), 1e-6);
        }
    // There is no body 11; asking for it must give zero sums.
    const tSeriesSums none = SeriesSums(11, kDates[0]);
    EXPECT_EQ(none.lonArcsec, 0.0);
    EXPECT_EQ(none.dist1e5Au, 0.0);
}

// Positions agree with the paper's reduction done directly; Pluto's
// correction applies exactly for 0 < T1900 <= 1 (1950 and JD 2451545.0 in,
// 1899 and 2001 out).
TEST(PlanetSeries, GeocentricPositionsAndPlutoCorrection) {
    REQUIRE_PUBLISHED(pub);
    for (double jd : kDates) {
        tBodyValues lon{}, lat{};
        CalcPlanetSeries(lon, lat, 0, jd);
        const double T = (jd - 2451545.0) / 36525.0 + 1.0;
        for (int body = 1; body <= 10; ++body) {
            SCOPED_TRACE(std::string(kBodyNames[body]) + " at JD " + std::to_string(jd));
            const auto [directLon, directLat] = DirectPosition(pub, body, jd);
            double expectedLon = directLon;
            // In degrees, on the longitude only. At T = 1 the three parts are 0.0544 + 0.0598 -
            // 0.0080, about 0.106, which is the step checked at the end of this test.
            if (body == 10 && T > 0.0 && T <= 1.0)
                expectedLon += -(0.68 - T) * 0.17 + 0.083 * std::sin((1.17 - T - T * T) * 6.6) -
                               0.018 * std::sin((0.02 - T) * 16.5);
            EXPECT_NEAR(SignedDiffDeg(lon[body], expectedLon), 0.0, 1e-9);
            EXPECT_NEAR(lat[body], directLat, 1e-9);
            // The lower bound for Pluto leaves room for a correction that takes a longitude close
            // to 0 slightly below it.
            EXPECT_GE(lon[body], body == 10 ? -1.0 : 0.0);
            EXPECT_LT(lon[body], 360.0);
        }
    }
    // The correction is worth about 0.1 degree at its upper end.
    tBodyValues at{}, after{}, lat{};
    CalcPlanetSeries(at, lat, 10, 2451545.0);
    // A ten-millionth of a day puts T just above 1 and switches the correction off, while Pluto
    // itself has not measurably moved. The difference is therefore the correction alone.
    CalcPlanetSeries(after, lat, 10, 2451545.0 + 1e-7);
    EXPECT_NEAR(SignedDiffDeg(at[10], after[10]), 0.1063, 0.001);
}

TEST(PlanetSeries, ModeChoosesTheBodies) {
    const double jd = 2448000.5;
    tBodyValues allLon{}, allLat{};
    CalcPlanetSeries(allLon, allLat, 0, jd);
    for (int mode = 1; mode <= 10; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        tBodyValues lon, lat;
        // No real position can be -999, so a slot still holding it was not written.
        lon.fill(-999.0);
        lat.fill(-999.0);
        CalcPlanetSeries(lon, lat, mode, jd);
        for (int id = 1; id <= 10; ++id) {
            // The Sun is written in each of these modes, whichever body is asked for; mode 1 gives
            // the Sun alone.
            if (id == 1 || id == mode) {
                EXPECT_DOUBLE_EQ(lon[id], allLon[id]);
                EXPECT_DOUBLE_EQ(lat[id], allLat[id]);
            } else {
                EXPECT_EQ(lon[id], -999.0);
                EXPECT_EQ(lat[id], -999.0);
            }
        }
    }
    // Modes outside 0..10 must write nothing, not even the Sun, so all eleven slots keep the
    // marker. Numbers 11 and 12 are Lilith and the node in the reference charts, which have no
    // series here.
    for (int mode : {-1, 11, 12, 99}) {
        tBodyValues lon, lat;
        lon.fill(-999.0);
        lat.fill(-999.0);
        CalcPlanetSeries(lon, lat, mode, jd);
        EXPECT_EQ(std::count(lon.begin(), lon.end(), -999.0), 11) << "mode " << mode;
        EXPECT_EQ(std::count(lat.begin(), lat.end(), -999.0), 11) << "mode " << mode;
    }
}

// Agreement with a high-precision ephemeris (Swiss Ephemeris 2.10, mean
// equinox of date) within the accuracy of the published series.
TEST(PlanetSeries, AccuracyAgainstReferenceEphemeris) {
    const std::vector<tReferenceChart> charts = LoadReferenceCharts();
    // Without charts the loop below would check nothing and the test would pass.
    ASSERT_FALSE(charts.empty());
    double worstLon[11] = {};
    double worstLat[11] = {};
    for (const tReferenceChart& chart : charts) {
        tBodyValues lon{}, lat{};
        CalcPlanetSeries(lon, lat, 0, chart.julianDay);
        for (int body = 1; body <= 10; ++body) {
            const auto [refLon, refLat] = chart.points.at(body);
            SCOPED_TRACE(std::string(kBodyNames[body]) + " for " + chart.place + " " +
                         std::to_string(chart.year));
            // Taken around the circle, so 359.99 against 0.01 counts as -0.02 and not as nearly a
            // full turn. Latitudes do not wrap and are simply subtracted.
            const double dLon = SignedDiffDeg(lon[body], refLon);
            const double dLat = lat[body] - refLat;
            worstLon[body] = std::max(worstLon[body], std::abs(dLon));
            worstLat[body] = std::max(worstLat[body], std::abs(dLat));
            double lonTolerance = body == 1 ? 0.02 : 0.1;
            // Pluto is held to the narrow bound only in the years its correction covers, 1900 to
            // 1999; outside them ten times as much is allowed.
            if (body == 10)
                lonTolerance = chart.year >= 1900 && chart.year < 2000 ? 0.05 : 0.5;
            // The chart takes the Moon's longitude from tMoon; the series' own
            // is held to the paper's accuracy (about 1 arc minute).
            if (body == 2)
                lonTolerance = 0.05;
            EXPECT_NEAR(dLon, 0.0, lonTolerance);
            EXPECT_NEAR(dLat, 0.0, body == 10 ? 0.15 : 0.02);
        }
    }
    // EXPECT_NEAR does not end the test, so this summary is printed even after failures and shows
    // how much of each tolerance is used.
    for (int body = 1; body <= 10; ++body)
        std::printf("%-8s worst longitude %.4f deg, latitude %.4f deg\n", kBodyNames[body],
                    worstLon[body], worstLat[body]);
}
