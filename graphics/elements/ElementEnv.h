#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class TOptions;
class tAspectSettings;
class tChart;
class tcalc2;

/// What the chart elements take from the running program: the settings
/// object (display records, ShowSymbol, ShowDegree, StartGraphic, the text
/// font's character set, the texts sections), the calculation object, the
/// orbs and visible aspect kinds, the interpretation texts and the pixels
/// per inch of the screen, which enter the recorded geometry of degree
/// labels. The program fills the one instance (ChartElementEnv()) at
/// start-up; a test or a tool sets the fields it needs. Nothing here is
/// owned.
struct tChartElementEnv {
    TOptions* Options = nullptr;                  // a bare TOptions (default records) when null
    int ScreenPixelsPerInch = 96;
    const tcalc2* Calc = nullptr;                 // TheCalc() when null
    const tAspectSettings* Aspects = nullptr;     // the program-wide AspectSettings() when null
    /// The interpretation of one point (or cusp) of a chart in a texts
    /// section; nothing to show when empty.
    std::function<QString(const tChart&, int32_t section, int32_t point)> PlanetText;
    /// The interpretation of a chart's aspects in a texts section.
    std::function<QString(const tChart&, int32_t section)> AspectsText;

    TOptions& GetOptions() const;
    const tcalc2& GetCalc() const;
    const tAspectSettings& GetAspects() const;
    /// Text n of the settings' language (built-in English without one).
    QString Text(int32_t n) const;
    /// Number of the current language; -1 without a language object.
    int32_t LanguageNumber() const;
    /// The character set of the settings' font: the one names and
    /// abbreviations are written in.
    int32_t FontCharset() const;
};

/// The program's one element environment.
tChartElementEnv& ChartElementEnv();
