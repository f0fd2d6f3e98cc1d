// Time to produce the natal chart page: the template with the chart header,
// the planets, extra points, sign types, list, houses, aspects and values
// tables and the full interpretation, read from the data set's texts
// database (a copy of build/share/quintara/dbfiles). The wheel image is
// left out, as it is drawn elsewhere.

#include "bench/MedianTime.h"
#include "tests/support/ChartBirth.h"

#include "engine/chart/Chart.h"
#include "engine/data/Data.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "engine/texts/PCLanguage.h"
#include "engine/texts/PlanetNameProvider.h"
#include "web/pages/ChartImages.h"
#include "web/pages/PageKinds.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The tags opened by <# are filled in by the page's Producer on each call of ContentFromString.
// The image tag stays in the template although no wheel is drawn: the setup gives the page an
// image source for that case.
const QString kTemplate = QStringLiteral(
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Birth chart</title></head><body>\n"
    "<h1><#text value=90></h1><p class=\"header\"><#header></p><div><#menu natal=no></div>\n"
    "<#image type=daisy14 width=600>\n"
    "<h2><#text value=216></h2><#table cellspacing=0>\n<#table type=list>\n<#table type=planethouse>\n"
    "<h2><#text value=74></h2><#table type=aspects>\n<#table type=values>\n"
    "<h2><#text value=73></h2><div class=\"analysis\"><#analysis threshold=0></div>\n</body></html>\n");

// Member order matters: options is built from language and data and, being declared after them, is
// destroyed before them. The directory comes first, so it outlives the databases opened in it.
struct tBenchSetup {
    QTemporaryDir dir;
    TData data;
    tPCLanguage language{nullptr, QStringLiteral(QUINTARA_SOURCE_DIR "/lang")};
    std::unique_ptr<TOptions> options;
    tPageEnv env;
    tChart chart;
    // Stays false when the constructor returns early; main must test it before producing a page,
    // since options, env and chart are not set up then.
    bool ready = false;

    tBenchSetup()
    {
        const QString dataSet = QStringLiteral(QUINTARA_BUILD_DIR "/share/quintara/dbfiles/");
        for (const char* name : {"astro.adb", "charts.adb", "analysis.adb"}) {
            const QString target = dir.filePath(QString::fromLatin1(name));
            if (!QFile::copy(dataSet + QString::fromLatin1(name), target)) {
                std::fprintf(stderr, "the data set is missing: run scripts/setup.sh\n");
                return;
            }
            // The copies inherit the permissions of the originals, which may be read-only; the
            // owner gets write access before the databases are opened.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
        QString error;
        // The directory is handed over with its closing slash, which QTemporaryDir::path() does
        // not supply.
        if (!data.OpenDatabases(dir.path() + QLatin1Char('/'), error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return;
        }
        language.SetLanguage(1);
        InstallPlanetNameProvider(language);
        options = std::make_unique<TOptions>(&language, &data);
        options->FDateFormat = 1;
        options->ApplyChartSettings();
        options->ClearItems();
        data.SetOptions(options.get());
        // Comes after the options, language and databases are ready, because the page environment
        // is made from them.
        env = ProgramPageEnv(*options, language, &data);
        // Replaces the image source of the program's environment, which keeps drawing out of the
        // measured time.
        env.Images = std::make_shared<tNoChartImages>();
        chart.NAME = "Dupont";
        chart.FIRSTNAME = "Marie";
        chart.BIRTHPLACE = "Paris";
        chart.Country = 33;
        testcharts::SetBirth(chart, 1990, 3, 5, 14, 30, -1.00);
        // The birth data alone gives no positions, so the chart is calculated once here and each
        // page only reads the result.
        TheCalc().CalcChart(chart);
        ready = true;
    }

    /// One natal page produced; returns its number of characters.
    int Produce()
    {
        // A new page for each call, so creating it, working through the template and reading the
        // texts are all timed; env and chart are shared by the calls.
        auto page = CreateKindPage(tPageKind::Natal, nullptr, &chart, nullptr, env, {});
        return static_cast<int>(page->Producer.ContentFromString(kTemplate).size());
    }
};

tBenchSetup& Setup()
{
    static tBenchSetup setup;
    return setup;
}

void BM_NatalPage(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Setup().Produce());
}
BENCHMARK(BM_NatalPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // This first call of Setup does the copying and opening, ahead of all timing. Code 2 tells a
    // failed setup from code 1, a missed limit.
    if (!Setup().ready)
        return 2;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    int characters = 0;
    // The assignment is also the lambda's result: MedianMs consumes it, and characters keeps the
    // length from the last run for the report.
    const double medianMs = MedianMs(21, [&] { return characters = Setup().Produce(); });
    std::printf("natal page with tables and the full analysis: %d characters, median %.1f ms (limit 20 ms)\n",
                characters, medianMs);
    // The median is the 11th of 21 sorted times; exactly 20.0 ms still passes.
    return medianMs <= 20.0 ? 0 : 1;
}
