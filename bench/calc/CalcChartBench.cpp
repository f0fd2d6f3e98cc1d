#include <benchmark/benchmark.h>

#include "engine/calc/Calc.h"
#include "engine/chart/Chart.h"

namespace {

// One full chart calculation per iteration: Julian day, sidereal time, the
// Sun to Pluto with latitudes and retrograde flags, Moon, Lilith, node,
// twelve cusps, the five asteroids with flags, and every derived point
// (house rulers, Part of Fortune) read once. The minute moves each time so
// nothing is served from a previous result.
void BM_CalcChart(benchmark::State& state)
{
    tChart chart;
    chart.Year = 1987;
    chart.Month = 6;
    chart.Day = 21;
    chart.Zone = -1.0;
    chart.Latitude = 48.52;
    chart.Longitude = -2.20;
    chart.HouseSystem = static_cast<std::int32_t>(state.range(0));
    const tCalc calc;
    int minute = 0;
    for (auto _ : state) {
        chart.Hour = static_cast<std::uint16_t>(minute / 60 % 24);
        chart.Minute = static_cast<std::uint16_t>(minute % 60);
        ++minute;
        calc.CalcChart(chart);
        double sum = 0.0;
        for (const tPlanet* p : chart.Points)
            sum += p->GetLongitude();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["charts_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_CalcChart)->Arg(0)->Arg(4)->Arg(8)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
