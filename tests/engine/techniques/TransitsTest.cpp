#include "engine/calc/Angles.h"
#include "engine/calc/Bodies.h"
#include "engine/chart/Chart.h"
#include "engine/techniques/Aspects.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Transits.h"
#include "tests/engine/techniques/TechniqueFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

using techfix::BodyAt;
using techfix::Diff;

auto Stamp(const tDateTimeRec& r)
{
    return std::make_tuple(r.Year, r.Month, r.Day, r.Hour, r.Minute);
}

/// A natal chart of 21 March 1975, 13:30 UT, in which only the given points
/// take part in the aspect search (all of 1..24 when none are given);
/// sidereal when zodiac is not 0.
void MakeNatal(tChart& natal, std::initializer_list<int> points = {}, double zodiac = 0.0)
{
    techfix::SetBirth(natal, 1975, 3, 21, 13, 30, 0.0);
    natal.Zodiac = zodiac;
    TheCalc().CalcChart(natal);
    for (tPlanet* p : natal.Points) {
        const bool chosen = points.size() == 0 ? p->NUM <= 24
                                               : std::find(points.begin(), points.end(), p->NUM) != points.end();
        p->Visible = true;
        p->Aspects = chosen;
    }
}

tTransitParms Parms(int y, int m, int d, int months, std::initializer_list<int> planets)
{
    tTransitParms parms;
    parms.Year = static_cast<std::uint16_t>(y);
    parms.Month = static_cast<std::uint16_t>(m);
    parms.Day = static_cast<std::uint16_t>(d);
    parms.Months = months;
    for (int p : planets)
        parms.Selection[static_cast<std::size_t>(p)] = 1;
    return parms;
}

TEST(ArcTest, ShortArcWithMarginBothWays)
{
    struct Case { const char* name; double b, a, t, o; int expected; };
    const Case cases[] = {
        {"forward inside", 10, 20, 15, 0, 1},
        {"forward outside", 10, 20, 25, 0, 0},
        {"forward end itself is outside", 10, 20, 20, 0, 0},
        {"forward, margin widens", 10, 20, 20.2, 0.3, 1},
        {"backward inside", 20, 10, 15, 0, -1},
        {"forward across 0", 359.5, 0.5, 0.1, 0.3, 1},
        {"forward across 0, target below 360", 359.5, 0.5, 359.6, 0.3, 1},
        {"backward across 0, target above 0", 5, 355, 2, 0.3, -1},
        {"backward across 0, target written above 360", 5, 355, 362, 0.3, -1},
        {"negative target", 320, 330, -35, 0, 1},
        {"opposite side", 10, 20, 195, 0.3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArcTest(c.b, c.a, c.t, c.o), c.expected) << c.name;
}

TEST(TransitSearch, StepFollowsTheFastestPlanetAndZeroMonths)
{
    tChart natal;
    MakeNatal(natal, {1});
    const tAspectSettings settings = tAspectSettings::Defaults();
    const struct { std::initializer_list<int> planets; int step; } cases[] = {
        {{1}, 16}, {{1, 2}, 1}, {{1, 5, 9}, 8}, {{4, 6}, 6}, {{3, 4}, 4}, {{6, 7}, 16},
    };
    for (const auto& c : cases) {
        tTransits search;
        tTransitsCollection list;
        search.Calc(natal, list, Parms(2000, 1, 1, 12, c.planets), settings);
        EXPECT_EQ(search.Step, c.step);
    }
    tTransits search;
    tTransitsCollection list;
    search.Calc(natal, list, Parms(2000, 1, 1, 0, {1}), settings);
    EXPECT_EQ(search.StepCount, 1);
    EXPECT_EQ(search.Positions.size(), 2u);
    EXPECT_EQ(search.Span, 0.0);
    // A negative period searches like an empty one.
    search.Calc(natal, list, Parms(2000, 1, 1, -3, {1}), settings);
    EXPECT_EQ(search.StepCount, 1);
    EXPECT_EQ(search.Positions.size(), 2u);
}

// The transiting Sun meets the natal Sun at the solar return; a sidereal
// natal chart is searched in its own zodiac, so there it meets it at the
// sidereal return, some eight hours after the tropical one in 2000.
TEST(TransitSearch, SunAloneFindsTheSolarReturn)
{
    for (const double zodiac : {0.0, 1.0}) {
        SCOPED_TRACE(zodiac);
        tChart natal;
        MakeNatal(natal, {1}, zodiac);
        tTransits search;
        tTransitsCollection list;
        search.Calc(natal, list, Parms(2000, 1, 1, 13, {1}), tAspectSettings::Defaults());
        tChart ret;
        ret.Assign(natal);
        const double returnT = TheCalc().CalcSunReturn(natal, ret, 25);
        int conjunctions = 0;
        for (const tTransitrec* t : list) {
            ASSERT_EQ(t->planet, 1);
            ASSERT_EQ(t->natalPoint, 1);
            if (KindOfIndex(t->aspectIndex) != AspectKind::Conjunction)
                continue;
            ++conjunctions;
            EXPECT_NEAR((t->exactT - returnT) * 36525 * 24, 0.0, 1.0) << "hours from the return";
            EXPECT_EQ(t->retrograde, 0);
        }
        EXPECT_EQ(conjunctions, 1);
        // The opposition of September 2000 is listed once, through +180.
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list.Items(1)->aspectIndex, 10);
    }
}

TEST(TransitSearch, ChartWithoutHousesHasNoCuspTargets)
{
    for (const std::int32_t houses : {std::int32_t{0}, NoHouses}) {
        tChart natal;
        techfix::SetBirth(natal, 1975, 3, 21, 13, 30, 0.0);
        natal.HouseSystem = houses;
        TheCalc().CalcChart(natal);
        for (tPlanet* p : natal.Points)
            p->Aspects = p->NUM == 1 || p->NUM == 12 || p->NUM == 13 || p->NUM == 22;
        tTransits search;
        tTransitsCollection list;
        search.Calc(natal, list, Parms(2000, 1, 1, 12, {1, 5}), tAspectSettings::Defaults());
        int toCusps = 0, toNode = 0;
        for (const tTransitrec* t : list) {
            toCusps += t->natalPoint >= 13 ? 1 : 0;
            toNode += t->natalPoint == 12 ? 1 : 0;
        }
        EXPECT_EQ(toCusps > 0, houses == 0) << "house system " << houses;
        EXPECT_GT(toNode, 0) << "the node needs no birth time";
    }
}

TEST(TransitSearch, ExtraDayBeforeTheStartIsSearched)
{
    tChart natal;
    MakeNatal(natal, {1});
    tChart ret;
    ret.Assign(natal);
    const double returnT = TheCalc().CalcSunReturn(natal, ret, 25);
    tDateTimeRec day;
    TToDate(returnT + 1.0 / 36525, day);  // the search starts the day after
    tTransits search;
    tTransitsCollection list;
    search.Calc(natal, list, Parms(day.Year, day.Month, day.Day, 1, {1}), tAspectSettings::Defaults());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_NEAR((list.Items(0)->exactT - returnT) * 36525 * 24, 0.0, 1.0);
}

TEST(TransitParms, AssignCopiesTheSelectionButNotTheChosenPoint)
{
    tTransitParms a = Parms(2001, 2, 3, 7, {2, 9});
    a.ChosenPoint = 5;
    a.Place = "Lyon";
    tTransitParms b;
    b.Assign(a);
    EXPECT_EQ(b.Selection, a.Selection);
    EXPECT_EQ(b.ChosenPoint, 0);
    EXPECT_EQ(b.Place, "Lyon");
    EXPECT_EQ(b.Months, 7);
    tParms plain;
    plain.Months = 3;
    b.Assign(plain);
    EXPECT_EQ(b.Months, 3);
    EXPECT_EQ(b.Selection, a.Selection) << "a plain record leaves the flags";
}

TEST(TransitSearch, SlowPlanetOutOfReachIsNotSearched)
{
    tChart natal;
    MakeNatal(natal, {1});
    tTransits search;
    tTransitsCollection list;
    // Pluto near 250 degrees in 2000 against a natal Sun near 0: only the
    // conjunction and opposition are visible, neither reachable in a year.
    search.Calc(natal, list, Parms(2000, 1, 1, 12, {10, 1}), tAspectSettings::Defaults());
    EXPECT_FALSE(search.Selection[10]);
    EXPECT_TRUE(search.Selection[1]);
}

// One year of all ten planets against every natal point with the major
// aspects: the exact times, the orb brackets, the order and uniqueness.
TEST(TransitSearch, OneYearAllPlanetsExactSortedAndUnique)
{
    tChart natal;
    MakeNatal(natal);
    tAspectSettings settings = tAspectSettings::Defaults();
    for (int kind = 1; kind <= 5; ++kind)
        settings.KindVisible[static_cast<std::size_t>(kind)] = true;
    tTransits search;
    tTransitsCollection list;
    search.Calc(natal, list, Parms(2000, 1, 1, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), settings);
    ASSERT_GT(list.Count(), 500);

    std::array<int, 11> perPlanet{};
    for (int i = 0; i < list.Count(); ++i) {
        const tTransitrec* t = list.Items(i);
        ++perPlanet[static_cast<std::size_t>(t->planet)];
        const double target = natal.BodyLongitude(t->natalPoint)
                              + SignedAngle[static_cast<std::size_t>(t->aspectIndex)];
        EXPECT_NEAR(Diff(BodyAt(t->planet, t->exactT), target), 0.0, 0.01)
            << "planet " << t->planet << " to " << t->natalPoint << " index " << t->aspectIndex;
        EXPECT_NE(t->aspectIndex, 9) << "the opposition comes through +180";
        EXPECT_LE(Stamp(t->start), Stamp(t->exact));
        EXPECT_GE(Stamp(t->end), Stamp(t->exact));
        EXPECT_LT(Stamp(t->start), Stamp(t->end));
        if (i > 0) {
            EXPECT_LE(CompareTransits(list.Items(i - 1), t), 0) << "at " << i;
        }
        for (int j = 0; j < i; ++j) {
            const tTransitrec* u = list.Items(j);
            const bool same = u->planet == t->planet && u->natalPoint == t->natalPoint
                              && Diff(SignedAngle[static_cast<std::size_t>(u->aspectIndex)],
                                      SignedAngle[static_cast<std::size_t>(t->aspectIndex)]) == 0.0
                              && std::fabs(u->exactT - t->exactT) * 36525 < 1.0;
            EXPECT_FALSE(same) << "listed twice: planet " << t->planet << " to " << t->natalPoint;
        }
    }
    for (int p = 1; p <= 7; ++p)
        EXPECT_GT(perPlanet[static_cast<std::size_t>(p)], 0) << "planet " << p;
    EXPECT_GT(perPlanet[2], 200) << "the Moon forms dozens of transits a month";
}

// The planets the fast model steps (Sun, Moon, Mercury, Venus) are settled
// on the engine's own series: at the exact moment they stand on an angle's
// target as closely as on a planet's, for a birth in local mean time
// (-0.094: seconds of time in the zone) as for one in a whole-hour zone.
TEST(TransitSearch, ExactMomentsOnAnglesAsOnPlanets)
{
    for (const double zone : {-0.094, 5.0}) {
        SCOPED_TRACE(zone);
        tChart natal;
        MakeNatal(natal, {1, 5, 13, 22});
        techfix::SetBirth(natal, 1867, 11, 7, 10, 0, zone, 48.51, -2.21);
        TheCalc().CalcChart(natal);
        tTransits search;
        tTransitsCollection list;
        search.Calc(natal, list, Parms(2026, 1, 1, 12, {1, 2, 3, 4}), tAspectSettings::Defaults());
        int angles = 0;
        for (const tTransitrec* t : list) {
            const double target = natal.BodyLongitude(t->natalPoint)
                                  + SignedAngle[static_cast<std::size_t>(t->aspectIndex)];
            EXPECT_NEAR(Diff(BodyAt(t->planet, t->exactT), target), 0.0, 0.001)
                << "planet " << t->planet << " to " << t->natalPoint << " index " << t->aspectIndex;
            angles += t->natalPoint >= 13 ? 1 : 0;
        }
        EXPECT_GT(angles, 20);
    }
}

// The search tells its progress, forward from 0 to 1, and stops when told
// to, leaving nothing; a search told to go on finds what one without a
// listener does.
// More than a year of every planet is a long search; a year is not.
TEST(TransitSearch, LongSearchesAreThoseBeyondAYearOfEveryPlanet)
{
    EXPECT_FALSE(tTransits::IsLong(Parms(2026, 3, 1, 12, {5, 6, 7, 8, 9, 10})));
    EXPECT_FALSE(tTransits::IsLong(Parms(2026, 3, 1, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})));
    EXPECT_TRUE(tTransits::IsLong(Parms(2026, 3, 1, 13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})));
    EXPECT_TRUE(tTransits::IsLong(Parms(2026, 3, 1, 600, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})));
    EXPECT_FALSE(tTransits::IsLong(Parms(2026, 3, 1, 600, {})));
}

TEST(TransitSearch, ProgressMovesForwardAndCanStopTheSearch)
{
    tChart natal;
    MakeNatal(natal);
    const tTransitParms parms = Parms(2000, 1, 1, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const tAspectSettings settings = tAspectSettings::Defaults();
    tTransitsCollection plain;
    ASSERT_TRUE(tTransits().Calc(natal, plain, parms, settings));

    std::vector<double> told;
    tTransits watched;
    watched.Progress = [&told](double done) {
        told.push_back(done);
        return true;
    };
    tTransitsCollection list;
    ASSERT_TRUE(watched.Calc(natal, list, parms, settings));
    EXPECT_EQ(list.Count(), plain.Count());
    ASSERT_GT(told.size(), 3u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GE(told.front(), 0.0);
    EXPECT_LE(told.back(), 1.0);
    EXPECT_GT(told.back(), 0.7);

    // Stopped at each point it tells, from the first to the last.
    for (const std::size_t stopAt : {std::size_t(0), told.size() / 2, told.size() - 1}) {
        std::size_t calls = 0;
        tTransits stopped;
        stopped.Progress = [&calls, stopAt](double) { return calls++ < stopAt; };
        tTransitsCollection none;
        EXPECT_FALSE(stopped.Calc(natal, none, parms, settings)) << stopAt;
        EXPECT_EQ(none.Count(), 0) << stopAt;
        EXPECT_EQ(calls, stopAt + 1) << "asked again after it was told to stop";
    }
}

TEST(TransitSearch, OrbBracketsHoldTheOrbLimit)
{
    tChart natal;
    MakeNatal(natal, {1, 2, 10});
    tTransits search;
    tTransitsCollection list;
    search.Calc(natal, list, Parms(2000, 1, 1, 6, {1, 2, 5, 6}), tAspectSettings::Defaults());
    ASSERT_GT(list.Count(), 0);
    // At the minute of orb entry and of orb exit the planet stands the orb
    // limit away from its exact-time position, before and after it.
    const auto tOfDate = [](const tDateTimeRec& date) {
        tChart probe;
        probe.Year = date.Year;
        probe.Month = date.Month;
        probe.Day = date.Day;
        return TheCalc().DateToT(probe, date.Hour + date.Minute / 100.0);
    };
    for (const tTransitrec* t : list) {
        EXPECT_EQ(t->orb, tAspectSettings::Defaults().GetTransitOrb(t->planet, KindOfIndex(t->aspectIndex)));
        const double exactLon = BodyAt(t->planet, t->exactT);
        const double startT = tOfDate(t->start);
        const double endT = tOfDate(t->end);
        EXPECT_LT(startT, t->exactT);
        EXPECT_GT(endT, t->exactT);
        // The Moon moves 0.01 degrees in a minute.
        EXPECT_NEAR(std::fabs(Diff(BodyAt(t->planet, startT), exactLon)), t->orb, 0.02)
            << "entry of planet " << t->planet << " to " << t->natalPoint;
        EXPECT_NEAR(std::fabs(Diff(BodyAt(t->planet, endT), exactLon)), t->orb, 0.02)
            << "exit of planet " << t->planet << " to " << t->natalPoint;
    }
}

/// One crossing of a target (natal longitude + signed angle) by a planet,
/// found by a fine scan of the engine's own series.
struct tCrossing {
    int planet;
    int point;
    int index;      // of the signed angle table
    double exactT;  // interpolated between two scan steps
};

/// Every crossing of the targets of the natal points by the planets between
/// two moments, scanning the series every stepDays.
std::vector<tCrossing> FineScan(const tChart& natal, std::initializer_list<int> planets,
                                std::initializer_list<int> points, const std::vector<int>& indices,
                                double from, double to, double stepDays)
{
    const double step = stepDays / 36525;
    std::vector<tCrossing> found;
    for (const int p : planets) {
        double previousT = from;
        double previous = BodyAt(p, from);
        for (double T = from + step; T <= to; T += step) {
            const double lon = BodyAt(p, T);
            for (const int j : points) {
                for (const int m : indices) {
                    const double target = natal.BodyLongitude(j) + SignedAngle[static_cast<std::size_t>(m)];
                    const double d0 = Diff(previous, target);
                    const double d1 = Diff(lon, target);
                    if (!(d0 < 0.0) == !(d1 < 0.0) || std::fabs(d0 - d1) > 90.0)
                        continue;
                    found.push_back({p, j, m, previousT + (T - previousT) * d0 / (d0 - d1)});
                }
            }
            previousT = T;
            previous = lon;
        }
    }
    return found;
}

/// The listed transit of the crossing's planet, point and angle exact within
/// a hundredth of a day of it.
bool Listed(const tTransitsCollection& list, const tCrossing& c)
{
    for (const tTransitrec* t : list)
        if (t->planet == c.planet && t->natalPoint == c.point
            && Diff(SignedAngle[static_cast<std::size_t>(t->aspectIndex)],
                    SignedAngle[static_cast<std::size_t>(c.index)]) == 0.0
            && std::fabs(t->exactT - c.exactT) < 0.01 / 36525)
            return true;
    return false;
}

// Every crossing that a fine scan of the engine's own series finds for the
// Sun to Mars (Mercury's and Venus's retrograde loops included) is listed,
// and nothing else is.
TEST(TransitSearch, MatchesAFineScanOfTheSeries)
{
    tChart natal;
    MakeNatal(natal, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    tAspectSettings settings = tAspectSettings::Defaults();
    for (int kind = 1; kind <= 5; ++kind)
        settings.KindVisible[static_cast<std::size_t>(kind)] = true;
    tTransits search;
    tTransitsCollection list;
    search.Calc(natal, list, Parms(2000, 1, 1, 12, {1, 3, 4, 5}), settings);

    const double day = 1.0 / 36525;
    const double from = search.StartT + 2 * day;
    const double to = search.EndT - 2 * day;
    const std::vector<int> indices = {1, 3, 4, 5, 6, 7, 8, 10};  // 0, -+60, -+90, -+120, 180
    const auto crossings = FineScan(natal, {1, 3, 4, 5}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, indices,
                                    from, to, 0.05);
    for (const tCrossing& c : crossings)
        EXPECT_TRUE(Listed(list, c)) << "planet " << c.planet << " index " << c.index << " to "
                                     << c.point << " at JD " << c.exactT * 36525 + 2451545;
    int inside = 0;
    for (const tTransitrec* t : list)
        inside += t->exactT > from && t->exactT < to ? 1 : 0;
    EXPECT_EQ(inside, static_cast<int>(crossings.size()));
}

// With every kind visible the Sun, stepping 16 days, passes several aspect
// angles of one natal point within a step (45 and 51.4 degrees lie 6.4
// apart): each crossing is its own transit unless another aspect of the
// same planet to the same point is exact on the same day.
TEST(TransitSearch, EveryKindOfASlowStepIsListed)
{
    tChart natal;
    MakeNatal(natal, {1, 2});
    tAspectSettings settings = tAspectSettings::Defaults();
    for (int kind = 1; kind <= 12; ++kind)
        settings.KindVisible[static_cast<std::size_t>(kind)] = true;
    tTransits search;
    tTransitsCollection list;
    search.Calc(natal, list, Parms(2000, 1, 1, 12, {1}), settings);
    ASSERT_EQ(search.Step, 16);

    const double day = 1.0 / 36525;
    std::vector<int> indices;
    for (int m = 1; m <= 24; ++m)
        if (m != 2 && m != 9)
            indices.push_back(m);  // 360 and -180 repeat 0 and +180
    const auto crossings = FineScan(natal, {1}, {1, 2}, indices, search.StartT + 2 * day,
                                    search.EndT - 2 * day, 0.05);
    EXPECT_GT(crossings.size(), 40u);
    for (const tCrossing& c : crossings) {
        tDateTimeRec date;
        TToDate(c.exactT, date);
        bool sameDay = false;
        for (const tTransitrec* t : list)
            sameDay |= t->natalPoint == c.point && t->exact.Year == date.Year
                       && t->exact.Month == date.Month && t->exact.Day == date.Day;
        EXPECT_TRUE(Listed(list, c) || sameDay) << "index " << c.index << " to " << c.point
                                                << " at JD " << c.exactT * 36525 + 2451545;
    }
    for (int i = 1; i < list.Count(); ++i)
        for (int k = 0; k < i; ++k)
            EXPECT_FALSE(list.Items(k)->natalPoint == list.Items(i)->natalPoint
                         && list.Items(k)->exact.Day == list.Items(i)->exact.Day
                         && list.Items(k)->exact.Month == list.Items(i)->exact.Month
                         && list.Items(k)->exact.Year == list.Items(i)->exact.Year)
                << "two aspects to one point on one day are one transit, at " << i;
}

}  // namespace
