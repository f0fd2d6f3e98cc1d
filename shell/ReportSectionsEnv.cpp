/*
 * Supplies the text reports with their surroundings: small getters that fall back to built-in
 * texts, locale, calculator or font, and a builder that ties an environment to the running
 * program. The builder fills the environment with closures over the settings object and, if there
 * is one, the data module. Most closures look up the language object when they are called, so a
 * change of language reaches an environment already built. The closures own neither object, so
 * both must outlive the environment and its copies.
 */
#include "shell/ReportSectionsEnv.h"

#include "engine/data/AnalysisTexts.h"
#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Values.h"
#include "engine/texts/Analysis.h"
#include "engine/techniques/AnalysisCalc2.h"
#include "engine/texts/BuiltinTexts.h"
#include "engine/texts/Language.h"
#include "platform/widgets/DialogRunner.h"
#include "shell/dialogs/OpenCht.h"

#include <QDialog>

QString tReportEnv::GetText(int n) const
{
    return Text ? Text(n) : BuiltinTexts::Text(n);
}

QLocale tReportEnv::NamesLocale() const
{
    // Asked anew at each call, so the names follow the language chosen at that moment.
    return LanguageLocale ? LanguageLocale() : Locale;
}

const tcalc2& tReportEnv::GetCalc() const
{
    return Calc ? *Calc : TheCalc();
}

QFont tReportEnv::Font() const
{
    // A size of 0 or less in the settings also gives 11 points, as Qt accepts only positive point
    // sizes.
    const tFontSpec fontSpec = Options ? Options->Font : tFontSpec();
    QFont font(fontSpec.Name);
    font.setPointSize(fontSpec.Size > 0 ? fontSpec.Size : 11);
    return font;
}

tReportEnv ProgramReportEnv(TPCOptions& options, TData* data)
{
    tReportEnv env;
    env.Options = &options;
    // The closures copy this pointer, which keeps them independent of the parameter once the
    // function has returned.
    TPCOptions* opts = &options;
    env.Text = [opts](int n) {
        tLanguage* language = opts->Language();
        return language ? language->GetText(n) : BuiltinTexts::Text(n);
    };
    if (data) {
        env.CountryName = [opts, data](int code) {
            QString name;
            // Language number 1 is used while there is no language object, here and for the locale
            // below.
            const int language = opts->Language() ? opts->Language()->LanguageNumber() : 1;
            data->GetCountryName(code, language, name);
            return name;
        };
        // The data module is the value source; it outlives every report.
        env.Values = std::shared_ptr<tValueSource>(std::shared_ptr<tValueSource>(), data);
        env.StoreChart = [data](tChart& chart, const ChartStore::tOverwriteQuestion& overwrite, QString& error) {
            return ChartStore::StoreChart(*data, chart, overwrite, error);
        };
        env.StoredText = [data](std::int32_t recordId, QString& text) {
            return ChartStore::LoadText(*data, recordId, text);
        };
        env.LookUpZone = [data](tChart& chart) { return data->GetTimeAdjust(chart); };
        env.ChooseChart = [data](QWidget* owner, tChart& chart) {
            TOpenChartDlg dialog(owner);
            // OK alone is not enough: with a closed or empty chart table there is no row to load,
            // and the answer is false.
            const bool chosen = DialogRunner::Exec(dialog) == QDialog::Accepted && data->ChartTable.Active() &&
                                !data->ChartTable.IsEmpty();
            // The chart is loaded before the commit and before the filter and sort order are
            // reset, while the table still stands as the dialog left it.
            if (chosen)
                data->LoadChart(chart);
            // From here on the steps also run after Cancel, so the shared table is left unfiltered
            // and sorted by NAME either way.
            if (data->ChartTrans->InTransaction())
                data->ChartTrans->Commit();
            data->ChartTable.SetFiltered(false);
            data->ChartTable.SetIndexFieldNames(QStringLiteral("NAME"));
            return chosen;
        };
        env.StoreText = [data](const tChart& chart, const QString& text, QString& error) {
            return ChartStore::StoreText(*data, chart, text, error);
        };
    }
    env.DisplayList = [opts](int kind) { return opts->GetDisplayList(kind); };
    env.Aspects = tAspectSettings::FromOptions(options);
    if (data) {
        // The three interpretation closures share these two objects, which live until the last
        // copy of the last closure is gone. The techniques object is built from env.Aspects, so
        // the aspect settings must be filled in first.
        auto texts = std::make_shared<tAnalysisTexts>(*data, &options);
        auto techniques = std::make_shared<tAnalysisCalc2>(env.Aspects);
        env.NatalAnalysis = [opts, texts, techniques](const tChart& chart, int section) {
            tLanguage* language = opts->Language();
            if (!language)
                return QString();
            // A new analysis is made for each call, so nothing set on it carries over from one
            // chart to the next.
            tAnalysis analysis(&chart, section, *texts, *techniques, *language);
            QString result;
            analysis.AnalyseNatal(result);
            return result;
        };
        env.TransitsAnalysis = [opts, texts, techniques](const tChart& chart, int section,
                                                          const tTransitsCollection& transits) {
            tLanguage* language = opts->Language();
            if (!language)
                return QString();
            tAnalysis analysis(&chart, section, *texts, *techniques, *language);
            QString result;
            analysis.AnalyseTransits(transits, result);
            return result;
        };
        env.CompareAnalysis = [opts, texts, techniques](const tChart& chart, int section,
                                                         tReportEnv::tComparison kind,
                                                         const tAspectsCollection& aspects, const tChart* second) {
            tLanguage* language = opts->Language();
            if (!language)
                return QString();
            tAnalysis analysis(&chart, section, *texts, *techniques, *language);
            QString result;
            // Set for every kind of comparison, because Compare is the one routine below that does
            // not get the second chart as an argument.
            analysis.SecondChart = second;
            switch (kind) {
            case tReportEnv::tComparison::CompareDay: analysis.AnalyseCompareDay(aspects, second, result); break;
            case tReportEnv::tComparison::Compare: analysis.AnalyseCompare(aspects, result); break;
            case tReportEnv::tComparison::ProgCompare: analysis.AnalyseProgCompare(aspects, second, result); break;
            case tReportEnv::tComparison::RevCompare: analysis.AnalyseRevCompare(aspects, second, result); break;
            case tReportEnv::tComparison::RevCompare2: analysis.AnalyseRevCompare2(aspects, second, result); break;
            }
            return result;
        };
    }
    env.LanguageLocale = [opts] {
        tLanguage* language = opts->Language();
        return tLanguage::LocaleOfLanguage(language ? language->LanguageNumber() : 1);
    };
    // Read once, unlike the language: a later change of the date format shows only in a newly
    // built environment.
    env.TwelveHourClock = options.DateFormat() == 0;
    return env;
}
