/*
 * Answers an interpretation's requests by handing each to the calculation class concerned and
 * converting the result to the interface's types. The natal chart is only read; aspects go into
 * the caller's list. The numerology object is kept between calls, while the Chinese sign and the
 * transit use a fresh local object each time.
 */
#include "engine/techniques/AnalysisCalc2.h"

#include "engine/calc/Bodies.h"
#include "engine/chart/Chart.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Chinese.h"
#include "engine/techniques/Transits.h"

tAnalysisCalc2::tAnalysisCalc2(const tAspectSettings& settings, std::optional<tNumero> numero)
    : settings_(settings), numero_(numero ? *numero : tNumero())
{
}

void tAnalysisCalc2::NatalAspects(const tChart& chart, tAspectsCollection& list)
{
    TheCalc().CalcAspects(chart, list, settings_);
    TheCalc().ScoreAspects(chart, list, settings_);
}

tNumerologyItems tAnalysisCalc2::Numerology(const tChart& chart)
{
    tNumeroRec rec;
    // Trimming removes the joining blank when either name is empty.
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

void tAnalysisCalc2::ChineseSign(const tChart& chart, std::int32_t& animal, std::int32_t& element,
                                 QString& name)
{
    int a = 0;
    int e = 0;
    tChinese chinese;
    chinese.GetSign(chart.Year, chart.Month, chart.Day, a, e);
    animal = a;
    element = e;
    name = QString::fromStdString(chinese.SignName(a, e));
}

double tAnalysisCalc2::TransitLongitude(const tChart& natal, const tTransitrec& transit)
{
    // A scratch chart keeps the natal one untouched. It takes over the natal zodiac before the
    // calculation, so that the longitude is measured in the same zodiac as the natal positions.
    tChart work;
    work.Zodiac = natal.Zodiac;
    CalcBodies(work, transit.planet, transit.exactT);
    TheCalc().SiderealBody(work, transit.planet, transit.exactT);
    return work.BodyLongitude(transit.planet);
}
