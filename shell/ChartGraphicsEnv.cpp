/*
 * Fills the shared chart element environment from the options and the screen and, when data is
 * given, adds the functions that write analysis texts and look up a chart's time adjustment. Those
 * functions run later and keep plain pointers to options and data, so both must outlive their use.
 */
#include "shell/ChartGraphicsEnv.h"

#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "engine/texts/Analysis.h"
#include "engine/data/AnalysisTexts.h"
#include "engine/techniques/AnalysisCalc2.h"
#include "engine/texts/Language.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/windows/ClockWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

void InstallChartGraphicsEnv(TPCOptions& options, TData* data)
{
    tChartElementEnv& env = ChartElementEnv();
    // Starts from defaults, so that a repeated call without data does not keep the text functions
    // of an earlier one.
    env = tChartElementEnv();
    env.Options = &options;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        env.ScreenPixelsPerInch = static_cast<int>(screen->logicalDotsPerInch());
    if (data == nullptr)
        return;
    TPCOptions* opts = &options;
    // Held by both text functions below and freed when the last copy of them goes.
    auto texts = std::make_shared<tAnalysisTexts>(*data, &options);
    auto techniques = std::make_shared<tAnalysisCalc2>(tAspectSettings::FromOptions(options));
    env.PlanetText = [opts, texts, techniques](const tChart& chart, int32_t section, int32_t point) {
        // Asked at each call, so the text follows the language the options give then; without one
        // it is empty.
        tLanguage* language = opts->Language();
        if (language == nullptr)
            return QString();
        tAnalysis analysis(&chart, section, *texts, *techniques, *language);
        QString result;
        analysis.AnalysePlanet(point, result);
        return result;
    };
    env.AspectsText = [opts, texts, techniques](const tChart& chart, int32_t section) {
        tLanguage* language = opts->Language();
        if (language == nullptr)
            return QString();
        tAnalysis analysis(&chart, section, *texts, *techniques, *language);
        QString result;
        analysis.AnalyseAspects(result);
        return result;
    };
    TClockWindow::ZoneLookup() = [data](tChart& chart) { data->GetTimeAdjust(chart); };
}
