#include "engine/techniques/ChartPairs.h"

#include "engine/chart/Chart.h"

#include <cmath>

namespace {

constexpr int kCompositeChartType = 4;

}  // namespace

double MidpointLongitude(double aDeg, double bDeg)
{
    double m = aDeg + bDeg;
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
    composite.ChartType = kCompositeChartType;
}

void SwapBirthData(tChart& first, tChart& second)
{
    tChart held;
    held.Assign(first);
    first.Assign(second);
    second.Assign(held);
}
