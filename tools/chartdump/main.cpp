// chartdump: one chart per JSON input line, one JSON result line per chart.
//
// Input (stdin or the file named as the only argument), one object a line:
//   {"year","month","day","hour","minute","zone","lat","lon","house","zodiac","julian"}
// zone, lat and lon packed H.MM / D.MM as the engine keeps them (longitude
// positive west, local time plus zone gives universal time); house is the
// house-system code, zodiac 0 tropical or 1 sidereal, julian 1 for the
// Julian calendar; each within its range (tools/common/ChartInput.h).
// Other members are ignored.
//
// Output: {"jd","T","lst","zodiac","points":{"id":[lon,lat,retrograde]...},
//          "houses":[12 cusps],"house":final code}; a line that cannot be
// read or holds a value out of range gives {"error":"..."} naming the field,
// the other lines still run, and the exit status is 1 at the end. A file
// that cannot be opened or read (a folder, say) gives status 2.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/calc/Calc.h"
#include "engine/chart/Chart.h"
#include "tools/common/ChartInput.h"
#include "tools/common/Json.h"

namespace {

std::string ErrorLine(const std::string& error) { return "{\"error\":" + JsonString(error) + "}"; }

std::string DumpChart(tChart& chart)
{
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
        tChart chart;
        std::string error;
        if (!ParseJson(line, in, error) || in.kind != tJsonValue::Kind::Object) {
            std::cout << ErrorLine(error.empty() ? "not an object" : error) << "\n";
            status = 1;
        } else if (!ChartFromJson(in, chart, error)) {
            std::cout << ErrorLine(error) << "\n";
            status = 1;
        } else {
            std::cout << DumpChart(chart) << "\n";
        }
    }
    if (input.bad()) {
        std::cerr << "chartdump: the input cannot be read\n";
        return 2;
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
        // A folder opens as a stream on Linux and then reads nothing.
        std::error_code ignored;
        std::ifstream file(argv[1]);
        if (std::filesystem::is_directory(argv[1], ignored) || !file) {
            std::cerr << "chartdump: cannot open " << argv[1]
                      << (std::filesystem::is_directory(argv[1], ignored) ? ": it is a folder" : "") << "\n";
            return 2;
        }
        return Run(file);
    }
    return Run(std::cin);
}
