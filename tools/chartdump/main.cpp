// chartdump: one chart per JSON input line, one JSON result line per chart.
//
// Input (stdin or the file named as the only argument), one object a line:
//   {"year","month","day","hour","minute","zone","lat","lon","house","zodiac","julian"}
// zone, lat and lon packed H.MM / D.MM as the engine keeps them (longitude
// positive west, local time plus zone gives universal time); house is the
// house-system code, zodiac 0 tropical or 1 sidereal, julian 1 for the
// Julian calendar. Other members are ignored.
//
// Output: {"jd","T","lst","zodiac","points":{"id":[lon,lat,retrograde]...},
//          "houses":[12 cusps],"house":final code}; a line that cannot be
// read gives {"error":"..."} and the exit status 1 at the end.

#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/calc/Calc.h"
#include "engine/chart/Chart.h"
#include "tools/chartdump/Json.h"

namespace {

std::uint16_t Word(const tJsonValue& in, const char* key, double fallback)
{
    const double v = in.NumberOr(key, fallback);
    return v < 0.0 || v > 65535.0 ? static_cast<std::uint16_t>(fallback) : static_cast<std::uint16_t>(v);
}

// A whole-number field such as the house-system code; a value no 32-bit
// integer holds gives the fallback instead of an undefined conversion.
std::int32_t Int32(const tJsonValue& in, const char* key, std::int32_t fallback)
{
    const double v = in.NumberOr(key, fallback);
    return std::isfinite(v) && v >= INT32_MIN && v <= INT32_MAX ? static_cast<std::int32_t>(v) : fallback;
}

std::string DumpChart(const tJsonValue& in)
{
    tChart chart;
    chart.Year = Word(in, "year", 2000);
    chart.Month = Word(in, "month", 1);
    chart.Day = Word(in, "day", 1);
    chart.Hour = Word(in, "hour", 0);
    chart.Minute = Word(in, "minute", 0);
    chart.Zone = in.NumberOr("zone", 0.0);
    chart.Latitude = in.NumberOr("lat", 0.0);
    chart.Longitude = in.NumberOr("lon", 0.0);
    chart.HouseSystem = Int32(in, "house", 0);
    chart.Zodiac = in.NumberOr("zodiac", 0.0) != 0.0 ? 1.0 : 0.0;
    chart.Calendar = in.NumberOr("julian", 0.0) != 0.0 ? 1 : 0;

    tCalc().CalcChart(chart);

    std::string out = "{\"jd\":" + JsonNumber(chart.JulianDay) + ",\"T\":" + JsonNumber(chart.T) +
                      ",\"lst\":" + JsonNumber(chart.SiderealTime) + ",\"zodiac\":" + JsonNumber(chart.Zodiac) +
                      ",\"points\":{";
    bool first = true;
    for (const tPlanet* p : chart.Points) {
        if (!first)
            out += ",";
        first = false;
        out += "\"" + std::to_string(p->NUM) + "\":[" + JsonNumber(p->GetLongitude()) + "," +
               JsonNumber(p->Latitude) + "," + (p->Retrograde ? "1" : "0") + "]";
    }
    out += "},\"houses\":[";
    for (int n = 1; n <= 12; ++n)
        out += (n > 1 ? "," : "") + JsonNumber(chart.CuspLongitude(n));
    out += "],\"house\":" + std::to_string(chart.HouseSystem) + "}";
    return out;
}

int Run(std::istream& input)
{
    int status = 0;
    std::string line;
    while (std::getline(input, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        tJsonValue in;
        std::string error;
        if (!ParseJson(line, in, error) || in.kind != tJsonValue::Kind::Object) {
            std::cout << "{\"error\":" << JsonString(error.empty() ? "not an object" : error) << "}\n";
            status = 1;
            continue;
        }
        std::cout << DumpChart(in) << "\n";
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::cerr << "usage: chartdump [file.jsonl]\n";
        return 2;
    }
    if (argc == 2) {
        std::ifstream file(argv[1]);
        if (!file) {
            std::cerr << "chartdump: cannot open " << argv[1] << "\n";
            return 2;
        }
        return Run(file);
    }
    return Run(std::cin);
}
