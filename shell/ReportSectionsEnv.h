#pragma once

#include "engine/techniques/AspectSettings.h"
#include "shell/ChartStore.h"

#include <QFont>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
class tChart;
class tAspectsCollection;
class tTransitsCollection;
class tcalc2;
class tValueSource;
class TData;
class TOptions;
class TPCOptions;

/// Everything a text report reads besides its chart: the settings (font,
/// house orb, sign and aspect records, texts sections), the numbered texts,
/// the country names, the interpretation text of a birth chart, the value
/// rows (shared), the orbs, the names of days and months and the section lists of
/// the window kinds. A plain value: the program builds one from its global
/// objects (ProgramReportEnv), tests fill their own. Nothing is owned.
struct tReportEnv {
    TOptions* Options = nullptr;
    std::function<QString(int)> Text;                       // built-in English when empty
    std::function<QString(int country)> CountryName;        // "" when empty
    /// The interpretation text (markup) of a computed birth chart in a
    /// texts section; none when empty.
    std::function<QString(const tChart&, int section)> NatalAnalysis;
    std::function<QStringList(int kind)> DisplayList;       // section keywords of a kind
    /// Stores a chart in the chart file in use (ChartStore::StoreChart);
    /// false, with the cause, when nothing was stored. None when empty.
    std::function<bool(tChart&, const ChartStore::tOverwriteQuestion&, QString& error)> StoreChart;
    /// Stores a text with the stored chart (ChartStore::StoreText).
    std::function<ChartStore::tTextResult(const tChart&, const QString& text, QString& error)> StoreText;
    /// The text stored with the chart file's row of a record id; false
    /// when that row holds none (or there is no such row). None when empty.
    std::function<bool(std::int32_t recordId, QString& text)> StoredText;
    /// The open-chart dialog: true, with the chosen stored chart loaded
    /// into chart, on OK. None when empty.
    std::function<bool(QWidget* owner, tChart& chart)> ChooseChart;
    /// Fills the chart's zone from its place, local date and hour; false
    /// when the zone is not sure (or could not be looked up). The zone
    /// stays as it was when empty.
    std::function<bool(tChart&)> LookUpZone;
    /// The transit interpretation (markup) of a chart in a texts section.
    std::function<QString(const tChart&, int section, const tTransitsCollection&)> TransitsAnalysis;
    /// The interpretation (markup) of an aspect list between a chart and a
    /// second chart in a texts section, by the routine of the comparison.
    enum class tComparison { CompareDay, Compare, ProgCompare, RevCompare, RevCompare2 };
    std::function<QString(const tChart&, int section, tComparison, const tAspectsCollection&, const tChart* second)>
        CompareAnalysis;
    std::shared_ptr<tValueSource> Values;                   // none: every total 0
    tAspectSettings Aspects = tAspectSettings::Defaults();
    const tcalc2* Calc = nullptr;                           // the program's when null
    QLocale Locale = QLocale::system();
    /// The locale of the language chosen now, whose day and month names the
    /// reports write; Locale when empty.
    std::function<QLocale()> LanguageLocale;
    bool TwelveHourClock = false;

    QString GetText(int n) const;
    /// The locale of the day and month names: LanguageLocale's, else Locale.
    QLocale NamesLocale() const;
    const tcalc2& GetCalc() const;
    /// The settings font as a screen font (Liberation Serif 11 without settings).
    QFont Font() const;
};

/// The environment of the running program: the settings object and its
/// text object, and the data module (may be null: no country names, value
/// rows, stored charts or interpretation texts).
tReportEnv ProgramReportEnv(TPCOptions& options, TData* data);
