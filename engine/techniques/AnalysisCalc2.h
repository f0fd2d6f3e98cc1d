#pragma once

#include "engine/techniques/AspectSettings.h"
#include "engine/techniques/Numero.h"
#include "engine/texts/AnalysisSources.h"

#include <optional>

/// The techniques an interpretation (tAnalysis) asks for, over the program's
/// calculation object: the natal aspects found and scored by tcalc2, the
/// numerology of tNumero, the Chinese sign of tChinese and the transiting
/// planet's longitude from the planetary series. The aspect settings are
/// copied at construction; "today" of the numerology is the system date
/// unless a tNumero is given. Longitudes in degrees.
class tAnalysisCalc2 : public tAnalysisTechniques {
public:
    explicit tAnalysisCalc2(const tAspectSettings& settings, std::optional<tNumero> numero = {});

    void NatalAspects(const tChart& chart, tAspectsCollection& list) override;
    tNumerologyItems Numerology(const tChart& chart) override;
    void ChineseSign(const tChart& chart, std::int32_t& animal, std::int32_t& element,
                     QString& name) override;
    double TransitLongitude(const tChart& natal, const tTransitrec& transit) override;

private:
    tAspectSettings settings_;
    tNumero numero_;
};
