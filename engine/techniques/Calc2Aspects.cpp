/*
 * Finds aspects by comparing the signed difference of two points' longitudes with a table of
 * angles. Three methods choose which pairs of positions to try and which orb table applies; one
 * shared test reads the longitudes, picks the orb and appends a record for each hit. Aspect
 * families and the orb percentage come from the first chart of a pair, so the order of the
 * arguments matters. Scores are not set here.
 */
#include "engine/techniques/Calc2.h"

#include "engine/chart/Chart.h"

#include <algorithm>
#include <cmath>

namespace {

enum class tOrbKind { Natal, Compare, Transit };

/// Tests one pair of points against every enabled entry of the signed angle
/// table and appends a record per entry whose orb holds the separation.
/// i and j are the 1-based positions in the first and second chart.
void TestPair(const tChart& first, const tChart& second, int i, int j, tOrbKind orbKind,
              const tAspectSettings& settings, tAspectsCollection& list)
{
    const tPlanet* p = first.BodyByIndex(i);
    const tPlanet* q = second.BodyByIndex(j);
    if (p == nullptr || q == nullptr || !p->InAspects() || !q->InAspects())
        return;
    double s = p->GetLongitude() - q->GetLongitude();
    if (s > 180.0)
        s = 360.0 - s;
    if (s < -180.0)
        s = 360.0 + s;
    const std::int32_t families = first.AspectTypes();
    for (int k = 1; k <= 24; ++k) {
        const int kind = KindOfIndex(k);
        if ((families & AspectFamilyBit(kind)) == 0)
            continue;
        std::int32_t orbDeg = 0;
        switch (orbKind) {
        // A pair with a position from 14 on takes the orb of row 13; otherwise the wider orb of
        // the two points counts.
        case tOrbKind::Natal:
            orbDeg = (i < 14 && j < 14)
                         ? std::max(settings.GetOrb(i, kind), settings.GetOrb(j, kind))
                         : settings.GetOrb(13, kind);
            break;
        case tOrbKind::Compare:
            orbDeg = (i < 14 && j < 14) ? std::max(settings.GetCompareOrb(i, kind),
                                                   settings.GetCompareOrb(j, kind))
                                        : settings.GetCompareOrb(13, kind);
            break;
        case tOrbKind::Transit:
            // The transiting point j alone sets the orb. Its caller skips 12 to 24, so j from 25
            // on reads row 12.
            orbDeg = settings.GetTransitOrb(j < 14 ? j : 12, kind);
            break;
        }
        const double o = orbDeg * first.OrbPercent / 100.0;
        const double angle = SignedAngle[static_cast<std::size_t>(k)];
        // The lower edge is open and the upper one closed: with angle 90 and an orb of 8 at 50
        // percent, 86 is out and 94 is in. An orb of 0 matches nothing.
        if (angle - o < s && s <= angle + o) {
            auto* rec = new tAspectrec;
            // Ids are stored, not the positions i and j that chose the orb; the scoring works on
            // ids.
            rec->planet1 = p->NUM;
            rec->planet2 = q->NUM;
            rec->kind = kind;
            rec->orb = std::fabs(s - angle);
            list.Add(rec);
        }
    }
}

bool IsNodeOrCusp(int position)
{
    return position >= 12 && position <= 24;
}

}  // namespace

void tcalc2::CalcAspects(const tChart& chart, tAspectsCollection& list,
                         const tAspectSettings& settings) const
{
    list.Clear();
    const int n = chart.Count();
    const bool houses = chart.HasHouses();
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (IsNodeOrCusp(i) && IsNodeOrCusp(j))
                continue;
            if (!houses && (IsNodeOrCusp(i) || IsNodeOrCusp(j)))
                continue;
            TestPair(chart, chart, i, j, tOrbKind::Natal, settings, list);
        }
    }
}

void tcalc2::CalcCompareAspects(const tChart& chart1, const tChart& chart2,
                                tAspectsCollection& list, const tAspectSettings& settings) const
{
    for (int i = 1; i <= chart1.Count(); ++i)
        for (int j = 1; j <= chart2.Count(); ++j)
            TestPair(chart1, chart2, i, j, tOrbKind::Compare, settings, list);
}

void tcalc2::CalcTransitAspects(const tChart& natal, const tChart& transit,
                                tAspectsCollection& list, const tAspectSettings& settings) const
{
    for (int j = 1; j <= transit.Count(); ++j) {
        if (IsNodeOrCusp(j))
            continue;
        // The natal chart goes in first, so its families and orb percentage apply.
        for (int i = 1; i <= natal.Count(); ++i)
            TestPair(natal, transit, i, j, tOrbKind::Transit, settings, list);
    }
}
