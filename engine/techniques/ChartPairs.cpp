/*
 * Averages two charts point by point, makes computed copies and exchanges birth data. Points are
 * matched by id, not by position, so the charts may hold them in different order.
 */
#include "engine/techniques/ChartPairs.h"

#include "engine/calc/Calc.h"
#include "engine/chart/Chart.h"

#include <cmath>

double MidpointLongitude(double aDeg, double bDeg)
{
    double m = aDeg + bDeg;
    // Adding 360 to the sum turns the mean by half a circle onto the shorter arc: 350 and 20 give
    // 730 / 2 = 365, then 5. Points exactly 180 apart keep the plain mean.
    if (std::fabs(aDeg - bDeg) > 180.0)
        m += 360.0;
    m /= 2.0;
    // 360 is 0 Aries: keeping it would make a thirteenth sign.
    if (m >= 360.0)
        m -= 360.0;
    return m;
}

void MakeComposite(const tChart& a, const tChart& b, tChart& composite)
{
    for (int i = 1; i <= composite.Count(); ++i) {
        tPlanet* point = composite.BodyByIndex(i);
        const tPlanet* pa = a.BodyById(point->NUM);
        const tPlanet* pb = b.BodyById(point->NUM);
        if (pa == nullptr || pb == nullptr)
            continue;
        point->SetLongitude(MidpointLongitude(pa->GetLongitude(), pb->GetLongitude()));
    }
    composite.ChartType = CompositeChartType;
}

std::unique_ptr<tChart> ComputedCopy(const tChart& source, const tCalc& calc)
{
    auto copy = std::make_unique<tChart>();
    copy->Assign(source);
    calc.CalcChart(*copy);
    if (source.ChartType != CompositeChartType)
        return copy;
    // This has to follow CalcChart, which would otherwise replace the composite's points with ones
    // computed from the birth data.
    for (tPlanet* point : copy->Points) {
        const tPlanet* given = source.BodyById(point->NUM);
        if (given == nullptr)
            continue;
        point->Longitude = given->Longitude;
        point->Latitude = given->Latitude;
        point->Retrograde = given->Retrograde;
        point->AppliedAyanamsaDeg = given->AppliedAyanamsaDeg;
    }
    return copy;
}

void SwapBirthData(tChart& first, tChart& second)
{
    tChart held;
    held.Assign(first);
    first.Assign(second);
    second.Assign(held);
}
