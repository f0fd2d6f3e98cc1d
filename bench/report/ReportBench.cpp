// Time to lay out the text of a natal chart window: the window copies and
// computes its chart, writes header, tables (planets, extra points, houses,
// sign types, aspects found and scored, values) and the interpretation
// text assembled by tAnalysis, and the document is laid out at a window's
// width. Every text lookup finds a paragraph of about 350 characters, so
// the reading is as long as the fullest texts section gives.

#include "bench/MedianTime.h"
#include "tests/shell/ReportTestFixture.h"

#include "engine/texts/Analysis.h"
#include "engine/techniques/AnalysisCalc2.h"
#include "engine/texts/PCLanguage.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/qn_w1.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

/// Every row exists; its text names its keys and carries some markup.
class tEveryText : public tAnalysisTextSource {
public:
    bool QueryText(std::int32_t, std::int32_t, std::int32_t typ, std::int32_t planet1,
                   std::int32_t planet2, std::int32_t aspect, QString& text) override
    {
        text = QStringLiteral("<b>Factor %1/%2/%3/%4</b><br>").arg(typ).arg(planet1).arg(planet2).arg(aspect) +
               QStringLiteral("Patience and power work together in you. You can rebuild what has failed "
                              "and persevere through long, <i>demanding</i> processes without losing "
                              "heart. Strategic, organisational or research work benefits from this "
                              "quiet, concentrated strength, and others count on you [$N].<p>");
        return true;
    }
};

struct tBenchSetup {
    reportfix::tFixture fix;
    tEveryText texts;
    tAnalysisCalc2 techniques{tAspectSettings::Defaults(), tNumero(2024, 1, 1)};
    tPCLanguage language;
    tChart chart;

    tBenchSetup()
    {
        reportfix::Paris(chart);
        fix.env.NatalAnalysis = [this](const tChart& c, int section) {
            tAnalysis analysis(&c, section, texts, techniques, language);
            QString result;
            analysis.AnalyseNatal(result);
            return result;
        };
    }

    /// One report laid out; returns its number of characters.
    int Layout()
    {
        TAstroBaseWindow window(nullptr, chart, nullptr, fix.env);
        window.Display();
        QTextDocument* doc = window.RichEdit->document();
        doc->setTextWidth(900);
        benchmark::DoNotOptimize(doc->documentLayout()->documentSize());
        return doc->characterCount();
    }
};

tBenchSetup& Setup()
{
    static tBenchSetup setup;
    return setup;
}

void BM_NatalReportLayout(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Setup().Layout());
}
BENCHMARK(BM_NatalReportLayout)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    int characters = 0;
    const double medianMs = MedianMs(21, [&] { return characters = Setup().Layout(); });
    std::printf("natal report with aspects and interpretation: %d characters, median %.1f ms (limit 100 ms)\n",
                characters, medianMs);
    return medianMs < 100.0 ? 0 : 1;
}
