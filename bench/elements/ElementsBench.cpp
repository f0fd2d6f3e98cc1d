// Chart wheel pages from the chart to pixels: building the elements,
// composing them (aspects, spreading, every recorded primitive) and drawing
// them on a 760 x 760 bitmap, the size of a web page's chart image. The
// four-ring wheel with its aspects must take at most 5 ms (median).

#include "bench/MedianTime.h"
#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"
#include "engine/techniques/AspectSettings.h"
#include "engine/techniques/Calc2.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/elements/Wheel.h"
#include "graphics/elements/Wheel3.h"
#include "platform/gui/PainterCanvas.h"
#include "tests/support/ChartBirth.h"
#include "tools/common/PointsTable.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The shipped display records and a chart of many aspects.
struct tSetting {
    tSetting()
    {
        QString error;
        if (!table.Read(QStringLiteral(QUINTARA_POINTS_TABLE), error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(1);
        }
        const std::vector<tPointRow> rows = table.Rows;
        SetPointRowSource([rows]() { return rows; });
        database = std::make_unique<tPointsTableDatabase>(table);
        options = std::make_unique<TOptions>(nullptr, database.get());
        aspects = tAspectSettings::FromOptions(*options);
        ChartElementEnv().Options = options.get();
        ChartElementEnv().Aspects = &aspects;
        testcharts::SetBirth(chart, 1990, 6, 15, 14, 30, -2.0);  // Paris
        TheCalc().CalcChart(chart);
    }
    tPointsTable table;
    std::unique_ptr<tPointsTableDatabase> database;
    std::unique_ptr<TOptions> options;
    tAspectSettings aspects;
    tChart chart;
};

tSetting& Setting()
{
    static tSetting setting;
    return setting;
}

using tMakeWheel = std::function<tElement*(tElement*, const tChartPair&)>;

// One page from nothing to pixels; returns a pixel so nothing is left out.
QRgb DrawPage(const tMakeWheel& make, QImage& image)
{
    tDrawing page(QString{});
    page.X = page.Y = 5000;
    page.AddChild(make(&page, {&Setting().chart, nullptr}));
    page.Build();
    page.Compose();
    image.fill(Qt::white);
    tRasterCanvas canvas(image);
    page.Draw(&canvas, 0, 0, image.width() / 10, image.height() / 10, 100, 100, -1);
    canvas.Finish();
    return image.pixel(380, 380);
}

const tMakeWheel kWheel4 = [](tElement* p, const tChartPair& c) {
    return new tWheel4(p, c, 400, 2400, 4000, 4800, 5000);
};
const tMakeWheel kWheel1 = [](tElement* p, const tChartPair& c) { return new tWheel(p, c, 2400, 3400); };

void BM_Wheel4Page760(benchmark::State& state)
{
    QImage image(760, 760, QImage::Format_RGB32);
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawPage(kWheel4, image));
}
BENCHMARK(BM_Wheel4Page760)->Unit(benchmark::kMillisecond);

void BM_Wheel1Page760(benchmark::State& state)
{
    QImage image(760, 760, QImage::Format_RGB32);
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawPage(kWheel1, image));
}
BENCHMARK(BM_Wheel1Page760)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    QImage image(760, 760, QImage::Format_RGB32);
    std::printf("aspects in the chart: %d\n", [] {
        tAspectsCollection list;
        TheCalc().CalcAspects(Setting().chart, list, Setting().aspects);
        return list.Count();
    }());
    const double median = MedianMs(101, [&] { return DrawPage(kWheel4, image); });
    std::printf("four-ring wheel page with aspects, 760 x 760: median %.3f ms (limit 5 ms)\n", median);
    benchmark::Shutdown();
    return median <= 5.0 ? 0 : 1;
}
