/*
 * Times the position calculation in layers, from the planet series and the Moon on their own,
 * through CalcBodies, to a complete chart with CalcChart. Each benchmark keeps its own date and
 * moves it on inside the loop, so the small cost of stepping is included. Comparing the layers
 * shows which part a change in speed comes from.
 */
#include <benchmark/benchmark.h>

#include "engine/calc/Bodies.h"
#include "engine/calc/Calc.h"
#include "engine/calc/Moon.h"
#include "engine/calc/PlanetSeries.h"
#include "engine/chart/Chart.h"

// Dates step by a little over a day so that no two calls see the same
// arguments.
namespace {

constexpr double kStartJd = 2440000.5;
constexpr double kStepDays = 1.37;

void BM_PlanetSeriesAll(benchmark::State& state) {
    tBodyValues lon{}, lat{};
    double jd = kStartJd;
    for (auto _ : state) {
        CalcPlanetSeries(lon, lat, 0, jd);
        benchmark::DoNotOptimize(lon);
        jd += kStepDays;
    }
}
BENCHMARK(BM_PlanetSeriesAll);

void BM_PlanetSeriesOneBody(benchmark::State& state) {
    tBodyValues lon{}, lat{};
    double jd = kStartJd;
    // Passed on as the mode, where BM_PlanetSeriesAll passes 0.
    const int mode = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CalcPlanetSeries(lon, lat, mode, jd);
        benchmark::DoNotOptimize(lon);
        jd += kStepDays;
    }
}
BENCHMARK(BM_PlanetSeriesOneBody)->Arg(1)->Arg(3)->Arg(7);

void BM_Moon(benchmark::State& state) {
    // T counts Julian centuries of 36525 days, so the start is 10957.5 days before T = 0 and each
    // step is again 1.37 days.
    double T = -0.3;
    for (auto _ : state) {
        double moon, lilith, node;
        tMoon(T, moon, lilith, node);
        benchmark::DoNotOptimize(moon);
        benchmark::DoNotOptimize(lilith);
        benchmark::DoNotOptimize(node);
        T += kStepDays / 36525.0;
    }
}
BENCHMARK(BM_Moon);

void BM_CalcBodies(benchmark::State& state) {
    tChart chart;
    double T = -0.3;
    for (auto _ : state) {
        CalcBodies(chart, 0, T);
        // The results are written into the chart, not returned; this makes the compiler treat them
        // as used.
        benchmark::ClobberMemory();
        T += kStepDays / 36525.0;
    }
}
BENCHMARK(BM_CalcBodies);

// The whole chart: positions, retrograde flags, houses and asteroids.
void BM_CalcChart(benchmark::State& state) {
    tChart chart;
    chart.Latitude = 48.52;
    chart.Longitude = -2.20;
    const tCalc calc;
    int day = 0;
    for (auto _ : state) {
        // Each field wraps on its own: iteration 100 gives 17 May 1970, 4 h. Days stop at 28, so
        // the date is valid in every month.
        chart.Year = static_cast<std::uint16_t>(1950 + day % 80);
        chart.Month = static_cast<std::uint16_t>(1 + day % 12);
        chart.Day = static_cast<std::uint16_t>(1 + day % 28);
        chart.Hour = static_cast<std::uint16_t>(day % 24);
        calc.CalcChart(chart);
        benchmark::ClobberMemory();
        ++day;
    }
}
BENCHMARK(BM_CalcChart);

}  // namespace

BENCHMARK_MAIN();
