#include "web/actions/BrowserCharts.h"

#include "engine/chart/Chart.h"
#include "engine/chart/Parms.h"
#include "engine/chart/TextHelpers.h"
#include "engine/techniques/AspectSettings.h"
#include "engine/techniques/Aspects.h"
#include "engine/techniques/Calc2.h"
#include "engine/texts/ReportFormat.h"

#include <cmath>

namespace {

/// A new chart at the parameters' moment and place.
std::unique_ptr<tChart> ChartAt(const tParms& parms)
{
    auto chart = std::make_unique<tChart>();
    chart->SetWhenWhere(parms);
    return chart;
}

}  // namespace

void BrowserCharts::Previsions(const tChart& natal, const tParms& parms, tChart& transit, tPrevCollection& list)
{
    list.Clear();
    transit.Assign(*ChartAt(parms));
    const int step = parms.Step;
    for (int i = 0; i < parms.Steps; ++i) {
        TheCalc().CalcChart(transit);
        if (step > 168)
            if (tPlanet* moon = transit.BodyById(PointId::Moon))
                moon->Aspects = false;
        if (step > 1440)
            if (tPlanet* mercury = transit.BodyById(PointId::Mercury))
                mercury->Aspects = false;
        tAspectsCollection aspects;
        TheCalc().CalcTransitAspects(natal, transit, aspects, AspectSettings());
        TheCalc().ScoreAspectsByOrb(aspects, AspectSettings());
        auto* rec = new tPrevisionRec();
        for (const tAspectrec* a : aspects) {
            if (a->score > 0)
                rec->positive += a->score;
            else
                rec->negative += a->score;
        }
        rec->total = rec->positive + rec->negative;
        rec->Year = transit.Year;
        rec->Month = transit.Month;
        rec->Day = transit.Day;
        rec->Hour = transit.Hour;
        rec->Minute = transit.Minute;
        list.Add(rec);
        transit.Hour = static_cast<std::uint16_t>(transit.Hour + step % 24);
        transit.Day = static_cast<std::uint16_t>(transit.Day + step / 24);
        NormalizeDateTime(transit);
    }
}

std::unique_ptr<tChart> BrowserCharts::Progressed(const tChart& natal, const tParms& parms)
{
    auto p = ChartAt(parms);
    p->Zone = natal.Zone;
    const double age = (parms.Year + parms.Month / 12.0 + parms.Day / 365.0) -
                       (natal.Year + natal.Month / 12.0 + natal.Day / 365.0);
    const double whole = std::trunc(age);
    p->Year = natal.Year;
    p->Month = natal.Month;
    p->Day = static_cast<std::uint16_t>(natal.Day + static_cast<int>(whole));
    p->Hour = static_cast<std::uint16_t>(natal.Hour + ReportFormat::RoundEven((age - whole) * 24.0));
    p->Minute = natal.Minute;
    NormalizeDateTime(*p);
    TheCalc().CalcChart(*p);
    p->ChartType = 3;
    return p;
}

std::unique_ptr<tChart> BrowserCharts::SolarReturn(const tChart& natal, const tParms& parms)
{
    auto r = ChartAt(parms);
    TheCalc().CalcSunReturn(natal, *r, parms.Months);
    r->ChartType = 1;
    return r;
}

std::unique_ptr<tChart> BrowserCharts::LunarReturn(const tChart& natal, const tParms& parms)
{
    auto r = ChartAt(parms);
    TheCalc().CalcMoonReturn(natal, *r);
    r->ChartType = 2;
    return r;
}
