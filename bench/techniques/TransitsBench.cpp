#include <benchmark/benchmark.h>

#include "engine/calc/Calc.h"
#include "engine/chart/Chart.h"
#include "engine/techniques/Transits.h"

namespace {

// A transit search per iteration: the Sun to Pluto against the 24 natal
// points (planets, node, Lilith, cusps) of a chart of 1975, from 1 January
// 2000 over range(0) months. range(1) = 0 keeps a fresh installation's
// visible aspects (conjunction and opposition), 1 makes the five major
// kinds visible. The counters give the cost per month of period, which must
// stay flat as the period grows, and the number of transits found.
void BM_TransitSearch(benchmark::State& state)
{
    tChart natal;
    natal.Year = 1975;
    natal.Month = 3;
    natal.Day = 21;
    natal.Hour = 13;
    natal.Minute = 30;
    natal.Latitude = 48.52;
    natal.Longitude = -2.20;
    tCalc().CalcChart(natal);
    for (tPlanet* p : natal.Points) {
        p->Visible = true;
        p->Aspects = p->NUM <= 24;
    }
    tAspectSettings settings = tAspectSettings::Defaults();
    if (state.range(1) == 1)
        for (int kind = 1; kind <= 5; ++kind)
            settings.KindVisible[static_cast<std::size_t>(kind)] = true;
    tTransitParms parms;
    parms.Year = 2000;
    parms.Month = 1;
    parms.Day = 1;
    parms.Months = static_cast<std::int32_t>(state.range(0));
    for (int p = 1; p <= 10; ++p)
        parms.Selection[static_cast<std::size_t>(p)] = 1;

    std::size_t found = 0;
    for (auto _ : state) {
        tTransits search;
        tTransitsCollection list;
        search.Calc(natal, list, parms, settings);
        found = static_cast<std::size_t>(list.Count());
        benchmark::DoNotOptimize(found);
    }
    state.counters["transits"] = static_cast<double>(found);
    state.counters["months"] = static_cast<double>(parms.Months);
    state.counters["per_month"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(parms.Months),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TransitSearch)
    ->ArgsProduct({{1, 12, 60, 120}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
