#include "web/actions/BrowserCharts.h"

#include "engine/chart/Chart.h"
#include "engine/chart/Parms.h"
#include "engine/chart/TextHelpers.h"
#include "engine/techniques/AspectSettings.h"
#include "engine/techniques/Aspects.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Previsions.h"
#include "engine/techniques/Progression.h"

namespace {

/// A new chart at the parameters' moment and place.
std::unique_ptr<tChart> ChartAt(const tParms& parms)
{
    auto chart = std::make_unique<tChart>();
    chart->SetWhenWhere(parms);
    return chart;
}

/// The chart of a technique of natal's person: a new chart at the
/// parameters' moment and place, of the person's sex, which the
/// interpretation texts follow.
std::unique_ptr<tChart> PersonAt(const tChart& natal, const tParms& parms)
{
    auto chart = ChartAt(parms);
    chart->SEX = natal.SEX;
    return chart;
}

}  // namespace

void BrowserCharts::Previsions(const tChart& natal, const tParms& parms, tChart& transit, tPrevCollection& list)
{
    // The same rule as the previsions text window: steps, limits and the
    // fast points that drop out.
    list.Clear();
    transit.Assign(*ChartAt(parms));
    tAspectsCollection aspects;
    CalcPrevisions(TheCalc(), AspectSettings(), natal, parms, transit, aspects, list);
}

std::unique_ptr<tChart> BrowserCharts::Progressed(const tChart& natal, const tParms& parms)
{
    // The same rule as the progression text window, counted through the day
    // number so that a target before the birth gives a valid moment.
    auto p = PersonAt(natal, parms);
    tDateTimeRec target;
    if (!CalcProgressedChart(TheCalc(), natal, *p, target)) {
        p->Zone = natal.Zone;
        TheCalc().CalcChart(*p);
    }
    p->ChartType = 3;
    return p;
}

std::unique_ptr<tChart> BrowserCharts::SolarReturn(const tChart& natal, const tParms& parms)
{
    auto r = PersonAt(natal, parms);
    TheCalc().CalcSunReturn(natal, *r, parms.Months);
    r->ChartType = 1;
    return r;
}

std::unique_ptr<tChart> BrowserCharts::LunarReturn(const tChart& natal, const tParms& parms)
{
    auto r = PersonAt(natal, parms);
    TheCalc().CalcMoonReturn(natal, *r);
    // A new chart has no zone of its own: the search ends in universal
    // time, which the page shows in the zone of the place at that moment.
    TheCalc().DateAtPlaceTime(*r);
    r->ChartType = 2;
    return r;
}
