#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class TData;
class TOptions;
class tAnalysisTextSource;
class tChartImages;
class tLanguage;
class tValueSource;

/// Everything a chart page or a request action reads besides its charts and
/// its request: the settings, the numbered texts, the data module's lookups,
/// the interpretation texts and value rows, the clock, the process's current
/// folder and the image writer. A plain value; the program builds one from
/// its global objects (ProgramPageEnv), tests fill their own. The settings
/// and the text object must be set; nothing is owned but the shared sources.
struct tPageEnv {
    TOptions* Options = nullptr;
    tLanguage* Language = nullptr;
    /// Zone lookup, member charts and cities; none: the lookup fails.
    TData* Data = nullptr;
    /// Country name of a code in the current language; empty when unset.
    std::function<QString(int country)> CountryName;
    std::shared_ptr<tAnalysisTextSource> Texts;   // none: no interpretation texts
    std::shared_ptr<tValueSource> Values;         // none: every value 0
    /// The computer's local date and time; the system clock when unset.
    std::function<QDateTime()> Now;
    /// The process's current folder, which the include and index tags and
    /// the template search read; QDir::currentPath() when empty.
    QString CurrentDir;
    /// A whole number from 0 to bound - 1 (image map names); a standard
    /// generator when unset.
    std::function<int(int bound)> Random;
    /// Draws the chart images of pages shown from files; none: the image
    /// tag writes the address of the chart-image service instead.
    std::shared_ptr<tChartImages> Images;

    QString Text(int n) const;
    QDateTime CurrentDateTime() const;
    QString CurrentFolder() const;
    int RandomBelow(int bound) const;
    /// The current language's two-letter code.
    QString LanguageCode() const;
};

/// The environment of the running program over its settings object, text
/// object and data module (null: no country names, texts, values or zone
/// lookup).
tPageEnv ProgramPageEnv(TOptions& options, tLanguage& language, TData* data);
