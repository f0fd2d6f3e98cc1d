#pragma once

// The techniques of an interpretation over the program's calculation
// object. Header-only on purpose: the text library sits below the
// techniques library and must not need it to link; include this file only
// from a target that links engine_techniques (the windows, the web pages,
// the checks of the texts).

#include "engine/calc/Bodies.h"
#include "engine/chart/Chart.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Chinese.h"
#include "engine/techniques/Numero.h"
#include "engine/techniques/Transits.h"
#include "engine/texts/AnalysisSources.h"

#include <optional>

/// tAnalysisTechniques over tcalc2 (natal aspects and their scores),
/// tNumero, tChinese and the planetary series. The aspect settings are
/// copied at construction; "today" of the numerology is the system date
/// unless given.
class tAnalysisCalc2 : public tAnalysisTechniques {
public:
    explicit tAnalysisCalc2(const tAspectSettings& settings, std::optional<tNumero> numero = {})
        : settings_(settings), numero_(numero ? *numero : tNumero())
    {
    }

    void NatalAspects(const tChart& chart, tAspectsCollection& list) override
    {
        TheCalc().CalcAspects(chart, list, settings_);
        TheCalc().ScoreAspects(chart, list, settings_);
    }

    tNumerologyItems Numerology(const tChart& chart) override
    {
        tNumeroRec rec;
        rec.Name = QString::fromStdString(chart.FIRSTNAME + " " + chart.NAME).trimmed().toStdString();
        rec.Year = chart.Year;
        rec.Month = chart.Month;
        rec.Day = chart.Day;
        rec.Hour = chart.Hour;
        rec.Minute = chart.Minute;
        numero_.Calc(rec);
        return {rec.Birth, rec.Pinnacle, rec.Expression, rec.Vowel,
                rec.Consonant, rec.Initials, rec.FirstConsonant, rec.FirstVowel};
    }

    void ChineseSign(const tChart& chart, std::int32_t& animal, std::int32_t& element,
                     QString& name) override
    {
        int a = 0;
        int e = 0;
        tChinese chinese;
        chinese.GetSign(chart.Year, chart.Month, chart.Day, a, e);
        animal = a;
        element = e;
        name = QString::fromStdString(chinese.SignName(a, e));
    }

    double TransitLongitude(const tChart& natal, const tTransitrec& transit) override
    {
        tChart work;
        work.Zodiac = natal.Zodiac;
        CalcBodies(work, transit.planet, transit.exactT);
        TheCalc().SiderealBody(work, transit.planet, transit.exactT);
        return work.BodyLongitude(transit.planet);
    }

private:
    tAspectSettings settings_;
    tNumero numero_;
};
