/*
 * Turns the kind and orb of an aspect into a signed score, and counts how a chart's planets spread
 * over the signs. A score multiplies a weight from the two points, a closeness from the orb and a
 * factor for the kind; the natal and the two-chart formulas differ in all three, sharing only the
 * minor kinds. The list methods overwrite the score in each record and never read the old one, so
 * they can be run again after the settings change.
 */
#include "engine/techniques/Calc2.h"

#include "engine/chart/Chart.h"
#include "engine/techniques/Transits.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsPair(int p, int q, int a, int b)
{
    return (p == a && q == b) || (p == b && q == a);
}

/// Dignity factors by planet 1..10 and sign 1..12 (traditional rulerships,
/// exaltations and their opposites; the outer planets by their modern
/// rulerships only).
double DignityFactor(int planet, int sign)
{
    struct tDignity { int domicile[2]; int exaltation; int detriment[2]; int fall; };
    static const tDignity table[11] = {
        {{0, 0}, 0, {0, 0}, 0},
        {{5, 0}, 1, {11, 0}, 7},    // Sun
        {{4, 0}, 2, {10, 0}, 8},    // Moon
        {{3, 6}, 0, {9, 12}, 0},    // Mercury
        {{2, 7}, 12, {1, 8}, 6},    // Venus
        {{1, 8}, 10, {2, 7}, 4},    // Mars
        {{9, 12}, 4, {3, 6}, 10},   // Jupiter
        {{10, 11}, 7, {4, 5}, 1},   // Saturn
        {{11, 0}, 0, {5, 0}, 0},    // Uranus
        {{12, 0}, 0, {6, 0}, 0},    // Neptune
        {{8, 0}, 0, {2, 0}, 0},     // Pluto
    };
    // The range check also keeps sign 0 from matching the zeros that fill empty places in the
    // table. Points beyond Pluto leave a score as it is.
    if (planet < 1 || planet > 10 || sign < 1 || sign > 12)
        return 1.0;
    const tDignity& d = table[planet];
    if (sign == d.domicile[0] || sign == d.domicile[1])
        return 1.5;
    if (sign == d.exaltation)
        return 1.3;
    if (sign == d.detriment[0] || sign == d.detriment[1])
        return 0.7;
    if (sign == d.fall)
        return 0.5;
    return 1.0;
}

/// Factor of the minor kinds, the same for one chart and for two: half for
/// the semi-sextile, quintile and inconjunct, minus half for the semi-square
/// and sesquiquadrate, 1 for the biquintile and septile.
double MinorKindFactor(int kind)
{
    switch (kind) {
    case AspectKind::SemiSextile: case AspectKind::Quintile: case AspectKind::Inconjunct:
        return 0.5;
    case AspectKind::SemiSquare: case AspectKind::Sesquiquadrate:
        return -0.5;
    default:
        return 1.0;
    }
}

}  // namespace

double tcalc2::AspectScore(int p, int q, double orb, int kind,
                           const tAspectSettings& settings) const
{
    const double m = (p < 14 && q < 14)
                         ? std::max(settings.GetOrb(p, kind), settings.GetOrb(q, kind))
                         : settings.GetOrb(13, kind);
    // Closeness runs from 10 for an exact aspect down to 0 at the limit: orb 2 with limit 8 gives
    // 7.5. A limit of zero or below counts as exact, which avoids the division.
    const double e = m <= 0.0 ? 10.0 : std::fabs(1.0 - orb / m) * 10.0;
    double w = 0.0;
    // Low ids weigh most: 1 adds 10, 10 adds 1, 11 adds nothing and 12 takes one away. Sun and
    // Moon make 19, so their square at closeness 7.5 scores -142.5.
    if (p >= 1 && p <= 12)
        w += 11 - p;
    if (q >= 1 && q <= 12)
        w += 11 - q;
    if (p == 13)
        w += 10;
    if (q == 18)
        w += 8;
    double s = w * e;
    switch (kind) {
    case AspectKind::Conjunction:
        s *= 4.0;
        // The reductions stack on the factor 4: Moon and Saturn end at 4 * 0.3 * 0.5 = 0.6, Sun
        // and Mars at 2.8.
        if (IsPair(p, q, 1, 7) || IsPair(p, q, 2, 5) || IsPair(p, q, 2, 7) || IsPair(p, q, 5, 7))
            s *= 0.3;
        if (IsPair(p, q, 2, 7))
            s *= 0.5;
        if (IsPair(p, q, 1, 5))
            s *= 0.7;
        break;
    case AspectKind::Sextile: s *= 2.0; break;
    case AspectKind::Square: s *= -1.0; break;
    case AspectKind::Trine: break;
    case AspectKind::Opposition: s *= -2.0; break;
    default:
        s *= MinorKindFactor(kind);
        break;
    }
    return s;
}

void tcalc2::SignDignityFactor(int planet, int sign, double& score) const
{
    score *= DignityFactor(planet, sign);
}

void tcalc2::ScoreAspects(const tChart& chart, tNewList<tAspectrec>& list,
                          const tAspectSettings& settings) const
{
    for (tAspectrec* rec : list) {
        double score = AspectScore(rec->planet1, rec->planet2, rec->orb, rec->kind, settings);
        int sign = 0;
        double degree = 0.0;
        SplitSignDegree(chart.BodyLongitude(rec->planet1), sign, degree, 2);
        // Both dignities multiply the score, so they change its size and not its sign: -100 with
        // one point in domicile and the other in fall becomes -75. The longitudes are read from
        // chart, which must be the computed chart the list was made from.
        SignDignityFactor(rec->planet1, sign, score);
        SplitSignDegree(chart.BodyLongitude(rec->planet2), sign, degree, 2);
        SignDignityFactor(rec->planet2, sign, score);
        rec->score = score;
    }
}

void tcalc2::ScoreAspectsByOrb(tNewList<tAspectrec>& list, const tAspectSettings& settings) const
{
    for (tAspectrec* rec : list)
        rec->score = AspectScore(rec->planet1, rec->planet2, std::fabs(rec->orb), rec->kind, settings);
}

void tcalc2::ScoreTransits(tNewList<tTransitrec>& list, const tAspectSettings& settings) const
{
    for (tTransitrec* rec : list)
        rec->score = AspectScore(rec->planet, rec->natalPoint, 0.0, KindOfIndex(rec->aspectIndex),
                                 settings);
}

double tcalc2::CompareAspectScore(int p, int q, double orb, int kind,
                                  const tAspectSettings& settings) const
{
    const double m = (p > 13 || q > 13)
                         ? settings.GetCompareOrb(13, kind)
                         : std::max(settings.GetCompareOrb(p, kind), settings.GetCompareOrb(q, kind));
    // Dividing by twice the limit leaves half the strength at the edge of the orb: limit 6 gives
    // 0.75 at orb 3 and 0.5 at orb 6.
    const double t = m == 0.0 ? 1.0 : 1.0 - orb / (2.0 * m);
    // The score falls as the sum of the ids grows. Ids 13 and 18 count as 6 and 11, which lifts
    // them above their plain numbers.
    double d = p + q;
    if (p == 13 || p == 18)
        d -= 7;
    if (q == 13 || q == 18)
        d -= 7;
    // Ids from 1 on give a sum of at least 2; this keeps smaller ids from dividing by zero or
    // turning the sign.
    if (d <= 0.0)
        return 0.0;
    // An exact aspect of 1 and 2 starts at 320 / 3, about 106.7; as a trine it ends at 320.
    double s = 320.0 * t / d;
    switch (kind) {
    case AspectKind::Conjunction:
        if ((p == 1 && q == 1) || (p == 5 && q == 5))
            break;
        s *= ((p == 3 && q == 3) || (p == 4 && q == 4)) ? 2.0 : 5.0;
        break;
    case AspectKind::Sextile: case AspectKind::Trine: s *= 3.0; break;
    case AspectKind::Square: s *= -5.0; break;
    case AspectKind::Opposition:
        // The listed pairs make an opposition count in favour; any other pair counts against.
        s *= (IsPair(p, q, 1, 2) || IsPair(p, q, 1, 4) || IsPair(p, q, 2, 2) || IsPair(p, q, 2, 3)
              || IsPair(p, q, 2, 4) || IsPair(p, q, 3, 3))
                 ? 2.0
                 : -3.0;
        break;
    default:
        s *= MinorKindFactor(kind);
        break;
    }
    return s;
}

void tcalc2::ScoreCompareAspects(tNewList<tAspectrec>& list, const tAspectSettings& settings) const
{
    for (tAspectrec* rec : list)
        rec->score = CompareAspectScore(rec->planet1, rec->planet2, rec->orb, rec->kind, settings);
}

void tcalc2::CountSignQualities(const tChart& chart, tSignQualities& counters) const
{
    counters.fill(0);
    for (int id = 1; id <= 10; ++id) {
        // A missing planet is left out of all three groups, so each group still adds up to the
        // same number of planets.
        if (chart.BodyById(id) == nullptr)
            continue;
        const int sign = SignNumber(chart.BodyLongitude(id));
        // Sign 5 is odd and adds to counter 0, then to 2 + 4 % 3 = 3 (fixed) and 5 + 4 % 4 = 5
        // (fire).
        ++counters[sign % 2 == 1 ? 0 : 1];
        ++counters[static_cast<std::size_t>(2 + (sign - 1) % 3)];
        ++counters[static_cast<std::size_t>(5 + (sign - 1) % 4)];
    }
}
