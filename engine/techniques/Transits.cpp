#include "engine/techniques/Transits.h"

#include "engine/calc/Angles.h"
#include "engine/calc/Bodies.h"
#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/techniques/Aspects.h"
#include "engine/techniques/SignedDegrees.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <unordered_set>

namespace {

constexpr double kDay = 1.0 / 36525.0;  // one day in centuries
constexpr double kCandidateMargin = 0.3;  // degrees
constexpr double kExactTolerance = 0.01;  // degrees
constexpr int kMaxPasses = 101;
// The parts of a search's work told to Progress, as measured on long
// searches: the planets' positions, the candidates, the exact times; the
// rest brackets the orbs.
constexpr double kPartPositions = 0.05, kPartCandidates = 0.2, kPartRefine = 0.45;
// Planet-months beyond which a search is long: more than a year of every
// planet.
constexpr std::int64_t kLongSearch = 120;

/// Degrees into 0..360 (360 excluded).
double Wrap360(double deg)
{
    deg = std::fmod(deg, 360.0);
    return deg < 0.0 ? deg + 360.0 : deg;
}

/// A difference near a target into -90..90 (as far as one turn allows).
double Wrap90(double deg)
{
    while (deg > 90.0)
        deg -= 360.0;
    while (deg < -90.0)
        deg += 360.0;
    return deg;
}

/// Ayanamsa of the engine's sidereal zodiac, degrees.
double Ayanamsa(double T)
{
    return 23.8530556 + 1.391 * T;
}

double FastLongitude(int planet, double T)
{
    if (planet == 2)
        return transits::tMoon(T).Moon;
    return transits::PlanetLongitude(planet, T);
}

double EngineLongitude(tChart& work, int planet, double T)
{
    CalcBodies(work, planet, T);
    return work.BodyLongitude(planet);
}

std::uint64_t DayKey(const tDateTimeRec& date, int planet, int natalPoint)
{
    return (static_cast<std::uint64_t>(date.Year) << 40) | (static_cast<std::uint64_t>(date.Month) << 32)
           | (static_cast<std::uint64_t>(date.Day) << 24) | (static_cast<std::uint64_t>(planet) << 12)
           | static_cast<std::uint64_t>(natalPoint & 0xfff);
}

tDateTimeRec DateOfT(double T)
{
    tDateTimeRec date;
    TToDate(T, date);
    NormalizeDateTime(date);
    return date;
}

}  // namespace

void tTransitParms::Assign(const tParms& source)
{
    tParms::Assign(source);
    if (const auto* other = dynamic_cast<const tTransitParms*>(&source))
        Selection = other->Selection;
}

int CompareTransits(const tTransitrec* a, const tTransitrec* b)
{
    const auto key = [](const tTransitrec* t) {
        return std::make_tuple(t->exact.Year, t->exact.Month, t->exact.Day, t->planet, t->natalPoint);
    };
    const auto ka = key(a);
    const auto kb = key(b);
    return ka < kb ? -1 : (kb < ka ? 1 : 0);
}

int ArcTest(double startDeg, double endDeg, double targetDeg, double marginDeg)
{
    // The body moves the short way from start to end; the arc is widened by
    // the margin at both ends and the ends themselves are outside.
    const double moved = SignedDegrees(endDeg - startDeg);
    const double width = std::fabs(moved) + 2.0 * marginDeg;
    if (moved >= 0.0) {
        const double offset = Wrap360(targetDeg - (startDeg - marginDeg));
        return offset > 0.0 && offset < width ? 1 : 0;
    }
    const double offset = Wrap360((startDeg + marginDeg) - targetDeg);
    return offset > 0.0 && offset < width ? -1 : 0;
}

void tTransits::ChooseStep()
{
    Step = 16;
    for (int p = 10; p >= 2; --p) {
        if (!Selection[static_cast<std::size_t>(p)])
            continue;
        if (p == 5)
            Step = 8;
        else if (p == 4)
            Step = 6;
        else if (p == 3)
            Step = 4;
        else if (p == 2)
            Step = 1;
    }
}

void tTransits::Prune(const std::vector<tTarget>& targets)
{
    // Greatest forward speed (degrees per century) and the allowance for the
    // retrograde loop (degrees) of Saturn, Uranus, Neptune and Pluto.
    const double rates[4] = {1170.0, 450.0, 270.0, 270.0};
    const double margins[4] = {8.0, 6.0, 5.0, 5.0};
    for (int p = 7; p <= 10; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (!Selection[i])
            continue;
        const double startDeg = Positions[0].Longitude[i];
        const double reach = rates[p - 7] * Span;
        const double margin = margins[p - 7];
        if (reach + 2.0 * margin >= 360.0)
            continue;  // the whole circle is within reach
        bool reachable = false;
        for (const tTarget& t : targets) {
            const double offset = Wrap360(t.lonDeg - (startDeg - margin));
            if (offset > 0.0 && offset < reach + 2.0 * margin) {
                reachable = true;
                break;
            }
        }
        Selection[i] = reachable;
    }
}

bool tTransits::IsLong(const tTransitParms& parms)
{
    int planets = 0;
    for (int id = 1; id <= 10; ++id)
        planets += parms.Selection[static_cast<std::size_t>(id)] != 0;
    return std::int64_t(planets) * parms.Months > kLongSearch;
}

bool tTransits::Report(double part, std::size_t item, std::size_t interval) const
{
    return !Progress || item % interval != 0 || Progress(part);
}

bool tTransits::FindCandidates(const std::vector<tTarget>& targets,
                               std::vector<tTransitrec>& candidates)
{
    // Targets by normalised longitude, so that each step looks only at the
    // few that lie near the arc a planet moved through.
    std::vector<std::size_t> byLon(targets.size());
    for (std::size_t i = 0; i < byLon.size(); ++i)
        byLon[i] = i;
    std::sort(byLon.begin(), byLon.end(),
              [&targets](std::size_t a, std::size_t b) { return targets[a].normDeg < targets[b].normDeg; });
    std::vector<double> sortedLon(byLon.size());
    for (std::size_t i = 0; i < byLon.size(); ++i)
        sortedLon[i] = targets[byLon[i]].normDeg;

    std::unordered_set<std::uint64_t> listed;
    std::vector<std::size_t> hits;
    const auto collect = [&](double from, double to) {
        auto it = std::lower_bound(sortedLon.begin(), sortedLon.end(), from);
        for (; it != sortedLon.end() && *it <= to; ++it)
            hits.push_back(byLon[static_cast<std::size_t>(it - sortedLon.begin())]);
    };

    for (int k = 1; k <= StepCount; ++k) {
        if (!Report(kPartPositions + kPartCandidates * k / StepCount, static_cast<std::size_t>(k), 64))
            return false;
        const transits::tPosRec& before = Positions[static_cast<std::size_t>(k - 1)];
        const transits::tPosRec& after = Positions[static_cast<std::size_t>(k)];
        const tDateTimeRec date = DateOfT(before.T);
        for (int p = 1; p <= 10; ++p) {
            const auto i = static_cast<std::size_t>(p);
            if (!Selection[i])
                continue;
            const double b = before.Longitude[i];
            const double a = after.Longitude[i];
            const double moved = SignedDegrees(a - b);
            const double mid = Wrap360(b + moved / 2.0);
            const double half = std::fabs(moved) / 2.0 + kCandidateMargin + 1e-6;
            hits.clear();
            if (half >= 180.0) {
                collect(0.0, 360.0);
            } else {
                const double lo = mid - half;
                const double hi = mid + half;
                collect(std::max(lo, 0.0), std::min(hi, 360.0));
                if (lo < 0.0)
                    collect(lo + 360.0, 360.0);
                if (hi > 360.0)
                    collect(0.0, hi - 360.0);
            }
            // In the order of the aspect index, then the natal point.
            std::sort(hits.begin(), hits.end());
            for (const std::size_t h : hits) {
                const tTarget& t = targets[h];
                if (ArcTest(b, a, t.lonDeg, kCandidateMargin) == 0)
                    continue;
                // One candidate per step, planet, point and aspect angle (the
                // conjunction's 0 and 360 are one): a step of several days
                // may pass two angles of one point (45 and 51.4 degrees),
                // which are two transits on different days. Aspects exact
                // on the same day are merged when the results are listed.
                const int angleIndex = t.index == 2 ? 1 : t.index;
                if (!listed.insert(DayKey(date, p, t.natalPoint) * 32 + static_cast<std::uint64_t>(angleIndex))
                         .second)
                    continue;
                tTransitrec c;
                c.planet = p;
                c.natalPoint = t.natalPoint;
                c.aspectIndex = t.index;
                c.exactT = before.T;
                c.exact = date;
                candidates.push_back(c);
            }
        }
    }
    return true;
}

bool tTransits::IterateToExact(int p, double target, double candidateT,
                               const std::function<double(double)>& lonAt, double& T) const
{
    // Fixed-rate iteration from the candidate's step with a growing rate and
    // a restart the other way when it leaves the period: it also settles
    // near misses at a station, where no sign change brackets the target.
    T = candidateT;
    double rate = 0.0;  // degrees per century
    if (p < 5) {
        rate = p == 2 ? 474000.0 : 40000.0;
    } else {
        const double moved = Wrap90(lonAt(T + 4.0 * kDay) - lonAt(T));
        rate = moved / (4.0 * kDay);
        while (std::fabs(rate) < 600.0)
            rate = rate * 2.0 + 1.0;
    }
    double d = Wrap90(target - lonAt(T));
    T += d / rate;
    for (int n = 1; n <= kMaxPasses; ++n) {
        const double measured = Wrap90(target - lonAt(T));
        d = measured;
        if (n % 4 == 0 && n < 21 && std::fabs(rate) < 50000.0)
            rate *= 1.2;
        while (std::fabs(rate) < 400.0)
            rate = rate * 2.0 + 1.0;
        while (std::fabs(d) > 15.0)
            d /= 2.0;
        if (T < StartT - 0.001 || T > EndT + 0.001) {
            T = candidateT;
            d = p == 2 ? 7.0 : 1.0;
            rate = -rate;
        }
        T += d / rate;
        if (std::fabs(measured) < kExactTolerance)
            return true;
    }
    return false;
}

bool tTransits::Refine(tTransitrec& tr, const tChart& natal, const tAspectSettings& settings,
                       tChart& work)
{
    const int p = tr.planet;
    const double shift = natal.Zodiac != 0.0 ? 1.0 : 0.0;
    const bool fast = p < 5;
    const auto lonAt = [&](double t) {
        const double lon = fast ? FastLongitude(p, t) : EngineLongitude(work, p, t);
        return lon - shift * Ayanamsa(t);
    };
    const auto engineAt = [&](double t) {
        return EngineLongitude(work, p, t) - shift * Ayanamsa(t);
    };
    const double orb = settings.GetTransitOrb(p, KindOfIndex(tr.aspectIndex));
    const double target = natal.BodyById(tr.natalPoint)->GetLongitude()
                          + SignedAngle[static_cast<std::size_t>(tr.aspectIndex)];
    const double candidateT = tr.exactT;
    double T = candidateT;

    // The crossing lies between the candidate's two steps, or in a step next
    // to them when the target was caught by the margin: where the difference
    // changes sign there, it is solved by regula falsi (Illinois variant),
    // which holds in retrograde loops too.
    const double stepT = Step * kDay;
    const auto offset = [&](double t) { return SignedDegrees(lonAt(t) - target); };
    std::array<double, 4> gridT{};
    std::array<double, 4> gridF{};
    for (std::size_t i = 0; i < 4; ++i) {
        gridT[i] = candidateT + (static_cast<double>(i) - 1.0) * stepT;
        gridF[i] = offset(gridT[i]);
    }
    bool bracketed = false;
    for (const std::size_t i : {std::size_t{1}, std::size_t{0}, std::size_t{2}}) {
        double a = gridT[i], b = gridT[i + 1], fa = gridF[i], fb = gridF[i + 1];
        if (fa * fb > 0.0 || std::fabs(fa - fb) > 90.0)
            continue;
        for (int n = 0; n < 100 && std::fabs(fb) > 1e-7 && fa != fb; ++n) {
            const double c = b - fb * (b - a) / (fb - fa);
            const double fc = offset(c);
            if (fc * fb < 0.0) {
                a = b;
                fa = fb;
            } else {
                fa *= 0.5;
            }
            b = c;
            fb = fc;
        }
        T = b;
        bracketed = std::fabs(fb) < kExactTolerance;
        if (bracketed)
            break;
    }
    if (!bracketed && !IterateToExact(p, target, candidateT, lonAt, T))
        return false;

    // The last hundredths of a degree are settled with the engine's own
    // series (which every report shows; the fast bodies were refined with
    // the fast model) and its local speed, so that the same crossing reached
    // from two steps ends at the same moment even for the slowest planets.
    double remaining = SignedDegrees(target - engineAt(T));
    for (int pass = 0; pass < 8 && std::fabs(remaining) > 1e-6; ++pass) {
        const double h = 0.02 * kDay;
        const double localRate = SignedDegrees(engineAt(T + h) - engineAt(T - h)) / (2.0 * h);
        double step = std::fabs(localRate) > 1.0 ? remaining / localRate : 0.0;
        step = std::clamp(step, -kDay, kDay);
        if (step == 0.0)
            break;
        T += step;
        remaining = SignedDegrees(target - engineAt(T));
    }
    if (std::fabs(remaining) >= kExactTolerance || std::fabs(remaining) >= orb)
        return false;
    if (!(T > StartT - kDay && T < EndT + kDay))
        return false;

    tr.exactT = T;
    tr.orb = orb;
    tr.exact = DateOfT(T);
    tr.retrograde = 0;
    if (p >= 3)
        tr.retrograde = SignedDegrees(engineAt(T + kDay) - engineAt(T)) < 0.0 ? 1 : 0;
    return true;
}

void tTransits::BracketOrb(tTransitrec& tr, tChart& work) const
{
    const int p = tr.planet;
    const int q = p <= 2 ? 8 : (p <= 4 ? 6 : (p <= 6 ? 2 : 1));
    const double h = static_cast<double>(p) / q * kDay;
    const double exactLon = EngineLongitude(work, p, tr.exactT);
    const double orb = tr.orb;
    const auto beyond = [&](double t) {
        const double diff = SignedDegrees(EngineLongitude(work, p, t) - exactLon);
        return diff > 0.0 ? diff - orb : diff + orb;
    };
    for (const double direction : {-1.0, 1.0}) {
        double t = tr.exactT;
        for (int i = 0; i < kMaxPasses; ++i) {
            t += direction * h;
            if (std::fabs(SignedDegrees(EngineLongitude(work, p, t) - exactLon)) > orb)
                break;
        }
        double m = beyond(t);
        double s = -direction * h / 3.0;
        for (int i = 0; i < kMaxPasses && std::fabs(m) >= kExactTolerance; ++i) {
            t += s;
            const double next = beyond(t);
            if (std::fabs(next) > std::fabs(m))
                s = -s / 2.1;
            m = next;
        }
        (direction < 0.0 ? tr.start : tr.end) = DateOfT(t);
    }
}

bool tTransits::Calc(const tChart& natal, tTransitsCollection& result, const tTransitParms& parms,
                     const tAspectSettings& settings)
{
    for (int p = 0; p <= 24; ++p)
        Selection[static_cast<std::size_t>(p)] = p >= 1 && p <= 10 && parms.Selection[static_cast<std::size_t>(p)] != 0;

    tChart work;
    work.Year = parms.Year;
    work.Month = parms.Month;
    work.Day = parms.Day;
    work.Hour = 0;
    work.Minute = 0;
    work.Latitude = parms.Latitude;
    work.Longitude = parms.Longitude;
    const double T0 = DateToT(work, 0.0);
    StartT = T0 - kDay;
    // A negative period (a hand-edited request) searches nothing rather than
    // sizing the step list from it.
    const std::int32_t months = std::max(parms.Months, std::int32_t{0});
    Span = months * 32.0 * kDay;
    EndT = StartT + Span;

    ChooseStep();
    StepCount = static_cast<std::int32_t>(std::nearbyint(months * 32.0 / Step)) + 1;

    // Targets: every natal point 1..24 in the aspect search, every index of
    // a visible kind except the -180 entry (the +180 one stands for it). A
    // chart without houses (no birth time) has no cusps to aim at: they have
    // no place in it, so they are not in its aspect search.
    std::vector<tTarget> targets;
    for (int m = 1; m <= 24; ++m) {
        if (m == 9 || !settings.AspectVisible(KindOfIndex(m)))
            continue;
        for (int j = 1; j <= 24; ++j) {
            const tPlanet* point = natal.BodyById(j);
            if (point == nullptr || !point->InAspects())
                continue;
            const double lon = point->GetLongitude() + SignedAngle[static_cast<std::size_t>(m)];
            targets.push_back({lon, Wrap360(lon), m, j});
        }
    }

    const double shift = natal.Zodiac != 0.0 ? 1.0 : 0.0;
    const auto positionsAt = [&](transits::tPosRec& rec, double T) {
        transits::CalcPositions(rec, T, Selection, false);
        if (shift != 0.0)
            for (double& lon : rec.Longitude)
                lon = Wrap360(lon - Ayanamsa(T));
    };
    Positions.assign(static_cast<std::size_t>(StepCount) + 1, transits::tPosRec{});
    positionsAt(Positions[0], StartT);
    Prune(targets);
    for (int k = 1; k <= StepCount; ++k)
        positionsAt(Positions[static_cast<std::size_t>(k)], StartT + k * Step * kDay);

    std::vector<tTransitrec> candidates;
    if (!Report(kPartPositions, 0, 1) || !FindCandidates(targets, candidates))
        return false;

    std::unordered_set<std::uint64_t> listed;
    std::map<std::tuple<int, int, int>, std::vector<double>> exactTimes;
    const double refineFrom = kPartPositions + kPartCandidates;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!Report(refineFrom + kPartRefine * i / candidates.size(), i, 1024)) {
            result.Clear();
            return false;
        }
        tTransitrec& c = candidates[i];
        if (!Refine(c, natal, settings, work))
            continue;
        if (listed.count(DayKey(c.exact, c.planet, c.natalPoint)) != 0)
            continue;
        // The same crossing found from two steps (or through both entries of
        // the conjunction, 0 and 360) may refine to either side of midnight:
        // it is still one transit.
        const int target = c.aspectIndex == 2 ? 1 : c.aspectIndex;
        std::vector<double>& times = exactTimes[{c.planet, c.natalPoint, target}];
        const bool again = std::any_of(times.begin(), times.end(),
                                       [&c](double t) { return std::fabs(t - c.exactT) < kDay; });
        if (again)
            continue;
        times.push_back(c.exactT);
        listed.insert(DayKey(c.exact, c.planet, c.natalPoint));
        result.Add(new tTransitrec(c));
    }
    const double bracketFrom = refineFrom + kPartRefine;
    for (int i = 0; i < result.Count(); ++i) {
        if (!Report(bracketFrom + (1.0 - bracketFrom) * i / result.Count(), static_cast<std::size_t>(i), 1024)) {
            result.Clear();
            return false;
        }
        BracketOrb(*result.Items(i), work);
    }
    result.Sort(CompareTransits);
    return true;
}
