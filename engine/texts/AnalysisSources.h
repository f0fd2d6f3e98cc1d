#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "engine/techniques/Aspects.h"

class tChart;
class tTransitrec;

/// Where the interpretation texts come from: one row per language, section,
/// text kind (TYP), two factor numbers and an aspect kind. The data module
/// implements it over the texts table of the analysis database
/// (tAnalysisTexts); tests over fixture rows.
class tAnalysisTextSource {
public:
    virtual ~tAnalysisTextSource() = default;
    /// True when the row exists; its TEXT (markup) then goes into text.
    virtual bool QueryText(std::int32_t language, std::int32_t section, std::int32_t typ,
                           std::int32_t planet1, std::int32_t planet2, std::int32_t aspect,
                           QString& text) = 0;
};

/// The numbers of the numerology texts, by item: 1 birth number, 2 the
/// number of the current life period, 3 to 8 the expression, vowel,
/// consonant, initials, first-consonant and first-vowel numbers.
using tNumerologyItems = std::array<std::int32_t, 8>;

/// The techniques an interpretation asks for. The text layer sits below the
/// techniques library, so it reaches them through this interface;
/// tAnalysisCalc2 (engine/techniques/AnalysisCalc2.h) is the program's implementation
/// over the calculation object, tests use fixed results.
class tAnalysisTechniques {
public:
    virtual ~tAnalysisTechniques() = default;
    /// The aspects within one computed chart, found with the natal orbs and
    /// scored by the natal scorer (dignities included). Clears the list.
    virtual void NatalAspects(const tChart& chart, tAspectsCollection& list) = 0;
    /// The numerology of the chart's first name and name and birth date.
    virtual tNumerologyItems Numerology(const tChart& chart) = 0;
    /// The Chinese year sign of the birth date: animal 1..12, element 1..5
    /// and the sign's name.
    virtual void ChineseSign(const tChart& chart, std::int32_t& animal, std::int32_t& element,
                             QString& name) = 0;
    /// Longitude in degrees (0..360, the natal chart's zodiac) of the
    /// transiting planet at the transit's exact moment.
    virtual double TransitLongitude(const tChart& natal, const tTransitrec& transit) = 0;
};
