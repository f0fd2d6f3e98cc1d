/*
 * Exercises the aspect calculations from the angle table through finding to scoring, on charts cut
 * down to a few points. Place sets the longitudes, a finder fills a collection with records, and
 * the tests read pairs, kinds and orbs from it; scoring is a separate step over the same records.
 * The chart's AspectSet and OrbPercent and the settings passed in steer the search. CalcAspects
 * starts its list afresh while CalcCompareAspects appends, so a reused list must be cleared before
 * the latter.
 */
#include "engine/chart/Chart.h"
#include "engine/chart/PointRows.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Transits.h"

#include <gtest/gtest.h>

#include <map>

namespace {

/// A chart whose points all stay out of the aspect search except the
/// longitudes given (id -> degrees).
void Place(tChart& chart, const std::map<int, double>& lons)
{
    // Switching everything off first lets a test call Place again on the same chart: points of the
    // earlier call drop out of the search.
    for (tPlanet* p : chart.Points)
        p->Aspects = false;
    for (const auto& [id, lon] : lons) {
        tPlanet* p = chart.BodyById(id);
        p->Visible = true;
        p->Aspects = true;
        p->SetLongitude(lon);
    }
}

tAspectSettings Orbs(int conjunctionOrb)
{
    tAspectSettings s = tAspectSettings::Defaults();
    // The Sun and Moon have a factor of 10 in the defaults, so the number given here is the orb
    // they really get.
    s.KindOrb[1] = conjunctionOrb;
    return s;
}

TEST(AspectTable, SignedAnglesAndFamilies)
{
    // Angles are kept with their sign and a full turn counts as a conjunction, so one kind can
    // have several indexes; the opposition has -180 at 9 and +180 at 10.
    EXPECT_EQ(SignedAngle[2], 360.0);
    EXPECT_EQ(SignedAngle[9], -180.0);
    EXPECT_NEAR(SignedAngle[24], 51.428571, 1e-6);
    EXPECT_EQ(KindOfIndex(24), 12);
    EXPECT_EQ(KindOfIndex(1), 1);
    // Entry 0 is filler, as kinds start at 1. The bits add up to a chart's AspectSet: 3 = 1 + 2
    // admits kinds 1 to 5, and 15 admits all twelve.
    const int bits[13] = {0, 1, 1, 2, 1, 2, 4, 8, 4, 8, 4, 8, 4};
    for (int kind = 1; kind <= 12; ++kind)
        EXPECT_EQ(AspectFamilyBit(kind), bits[kind]) << kind;
}

TEST(CalcAspects, PairTestAcrossZeroAndAtTheOrbBounds)
{
    struct Case { const char* name; double sun, moon; int conjOrb; int percent; bool found; double orb; };
    // The orb interval is open at one end: Sun minus Moon of +10 still counts with an orb of 10,
    // -10 does not. At 50 percent the orb of 10 becomes 5, so 6 degrees apart fails and 4.5
    // passes.
    const Case cases[] = {
        {"wraps at 0 degrees, within 16", 10.0, 355.0, 16, 100, true, 15.0},
        {"wraps at 0 degrees, orb 10 too small", 10.0, 355.0, 10, 100, false, 0.0},
        {"exactly angle + orb is an aspect", 15.0, 5.0, 10, 100, true, 10.0},
        {"exactly angle - orb is not", 5.0, 15.0, 10, 100, false, 0.0},
        {"50 percent halves the orb", 10.0, 4.0, 10, 50, false, 0.0},
        {"50 percent, within the half", 10.0, 5.5, 10, 50, true, 4.5},
    };
    for (const Case& c : cases) {
        tChart chart;
        chart.AspectSet = 3;
        chart.OrbPercent = c.percent;
        Place(chart, {{1, c.sun}, {2, c.moon}});
        tAspectsCollection list;
        TheCalc().CalcAspects(chart, list, Orbs(c.conjOrb));
        ASSERT_EQ(list.Count(), c.found ? 1 : 0) << c.name;
        if (c.found) {
            EXPECT_EQ(list.Items(0)->planet1, 1) << c.name;
            EXPECT_EQ(list.Items(0)->planet2, 2) << c.name;
            EXPECT_EQ(list.Items(0)->kind, AspectKind::Conjunction) << c.name;
            EXPECT_NEAR(list.Items(0)->orb, c.orb, 1e-9) << c.name;
            // The finder leaves the score at 0; a scoring call has to follow before scores mean
            // anything.
            EXPECT_EQ(list.Items(0)->score, 0.0);
        }
    }
}

TEST(CalcAspects, AspectTypeSetsChooseTheKinds)
{
    // Mercury is placed at the exact angle of one kind from the Sun at 0.
    const struct { int kind; double angle; } kinds[] = {
        {1, 0.5}, {2, 60}, {3, 90}, {4, 120}, {5, 180}, {6, 30}, {7, 45},
        {8, 72}, {9, 135}, {10, 150}, {11, 144}, {12, 360.0 / 7.0},
    };
    const struct { int set; std::vector<int> kinds; } sets[] = {
        {1, {1, 2, 4}}, {3, {1, 2, 3, 4, 5}}, {15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    // The defaults hide the square, yet set 3 must find it: here the chart's AspectSet chooses the
    // kinds, not their visibility.
    tAspectSettings settings = tAspectSettings::Defaults();
    for (int k = 6; k <= 12; ++k)
        settings.KindOrb[static_cast<std::size_t>(k)] = 1;  // keep the minor kinds apart
    for (const auto& s : sets) {
        std::vector<int> found;
        for (const auto& k : kinds) {
            tChart chart;
            chart.AspectSet = s.set;
            Place(chart, {{1, 0.0}, {3, k.angle}});
            tAspectsCollection list;
            TheCalc().CalcAspects(chart, list, settings);
            // Hits of other kinds are passed over, since an angle may also fall within a
            // neighbouring kind's orb.
            for (const tAspectrec* a : list)
                if (a->kind == k.kind)
                    found.push_back(k.kind);
        }
        EXPECT_EQ(found, s.kinds) << "set " << s.set;
    }
}

TEST(CalcAspects, AsteroidTakesTheAscendantsOrb)
{
    tAspectSettings settings = tAspectSettings::Defaults();
    settings.PointOrb[1] = 20;   // Sun doubles the conjunction orb: 20 degrees
    settings.PointOrb[13] = 5;   // the Ascendant halves it: 5 degrees
    tChart chart;
    chart.AspectSet = 3;
    // The Sun's 20 degrees would cover a distance of 8. Finding nothing shows that the larger-orb
    // rule for two planets does not extend to the asteroid.
    Place(chart, {{1, 0.0}, {25, 8.0}});
    tAspectsCollection list;
    TheCalc().CalcAspects(chart, list, settings);
    EXPECT_EQ(list.Count(), 0) << "8 degrees lies beyond the Ascendant's 5";
    Place(chart, {{1, 0.0}, {25, 4.0}});
    TheCalc().CalcAspects(chart, list, settings);
    EXPECT_EQ(list.Count(), 1);

    // Two planets take the larger of their orbs, whichever point has it.
    for (const int wide : {1, 2}) {
        // Fresh settings for each round, so that one point alone is wide: 10 x 20 div 10 = 20
        // degrees covers the 15 between them, the other point's 10 would not.
        tAspectSettings pair = tAspectSettings::Defaults();
        pair.PointOrb[static_cast<std::size_t>(wide)] = 20;
        Place(chart, {{1, 0.0}, {2, 15.0}});
        TheCalc().CalcAspects(chart, list, pair);
        EXPECT_EQ(list.Count(), 1) << "wide orb of point " << wide;
    }
}

TEST(CalcAspects, CuspsAndNodeWithinOneChartNeverButAcrossCharts)
{
    tChart chart;
    chart.AspectSet = 3;
    // The node and both angles share one degree, which would give three conjunctions if such pairs
    // counted. The Sun, 100 degrees away, is too far off a square to add one.
    Place(chart, {{12, 100.0}, {13, 100.0}, {22, 100.0}, {1, 200.0}});
    tAspectsCollection list;
    TheCalc().CalcAspects(chart, list, tAspectSettings::Defaults());
    EXPECT_EQ(list.Count(), 0);

    tChart other;
    other.AspectSet = 3;
    // 100.5 puts Ascendant on Ascendant, and 280 is exactly opposite the first chart's point 22 at
    // 100.
    Place(other, {{13, 100.5}, {22, 280.0}});
    TheCalc().CalcCompareAspects(chart, other, list, tAspectSettings::Defaults());
    bool ascToAsc = false, mcToMc = false;
    for (const tAspectrec* a : list) {
        ascToAsc |= a->planet1 == 13 && a->planet2 == 13 && a->kind == 1;
        mcToMc |= a->planet1 == 22 && a->planet2 == 22 && a->kind == 5;
    }
    EXPECT_TRUE(ascToAsc);
    EXPECT_TRUE(mcToMc);
    const int once = list.Count();
    TheCalc().CalcCompareAspects(chart, other, list, tAspectSettings::Defaults());
    EXPECT_EQ(list.Count(), 2 * once) << "the compare finder appends";
}

TEST(CalcAspects, NoHousesDropsEveryPairWithTheNodeOrACusp)
{
    tChart chart;
    chart.AspectSet = 3;
    chart.HouseSystem = NoHouses;
    // All four points lie within half a degree, so six pairs are in orb; only Sun and Moon may
    // remain. A planet's pair with the node or Ascendant goes too, not just the pairs among those
    // points.
    Place(chart, {{1, 10.0}, {12, 10.0}, {13, 10.0}, {2, 10.5}});
    tAspectsCollection list;
    TheCalc().CalcAspects(chart, list, tAspectSettings::Defaults());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->planet2, 2);
}

// A chart without a birth time: the Part of Fortune (built on the
// Ascendant) would read 0 Aries; it takes part in no aspect, within the
// chart or across charts, while the Sun/Moon mid-point aspects from its real
// place. With houses the part takes part again.
TEST(CalcAspects, NoHousesLeavesOutPointsBuiltOnTheAngles)
{
    std::vector<tPointRow> rows = DefaultPointRows();
    tPointRow midpoint;
    midpoint.NUM = 34;
    midpoint.TYPE = 5;
    midpoint.PLUS1 = PointId::Sun;
    midpoint.PLUS2 = PointId::Moon;
    midpoint.DIVIDER = 2;
    rows.push_back(midpoint);
    // The chart takes its point rows while it is constructed, so the source must be set before the
    // declaration and is cleared straight after, to keep the extra row out of later charts. The
    // lambda holds its own copy of the rows.
    SetPointRowSource([rows] { return rows; });
    tChart chart;
    SetPointRowSource({});
    chart.AspectSet = 3;
    chart.HouseSystem = NoHouses;
    // Sun 100 and Moon 200: mid-point 150, Mars on it. Venus at 0.5 would
    // meet a part read as 0, and a part with the Ascendant at 270 at 10.
    Place(chart, {{1, 100.0}, {2, 200.0}, {4, 0.5}, {5, 150.5}, {13, 270.0}, {34, 0.0}, {49, 0.0}});
    const auto pairs = [](const tAspectsCollection& list) {
        std::map<std::pair<int, int>, int> found;
        for (const tAspectrec* a : list)
            found[{a->planet1, a->planet2}] = a->kind;
        return found;
    };
    tAspectsCollection list;
    TheCalc().CalcAspects(chart, list, tAspectSettings::Defaults());
    auto found = pairs(list);
    EXPECT_EQ(found.count({5, 34}), 1u) << "Mars on the Sun/Moon mid-point";
    for (const tAspectrec* a : list)
        EXPECT_TRUE(a->planet1 != 49 && a->planet2 != 49) << a->planet1 << "/" << a->planet2;

    tChart timed;
    timed.AspectSet = 3;
    // Venus and the Ascendant near 0 Aries would catch a part read as 0. This chart has houses, so
    // its own Ascendant may appear as planet2; the check concerns planet1, the chart without them.
    Place(timed, {{4, 0.5}, {13, 0.2}, {1, 90.0}});
    list.Clear();
    TheCalc().CalcCompareAspects(chart, timed, list, tAspectSettings::Defaults());
    for (const tAspectrec* a : list)
        EXPECT_TRUE(a->planet1 != 49 && a->planet1 != 13) << "across charts: " << a->planet1 << "/" << a->planet2;
    // Keeps the loop above from passing on an empty list: Venus stands at 0.5 in both charts.
    EXPECT_GT(list.Count(), 0);

    chart.HouseSystem = 0;
    // Venus moves to 10.5 to meet the part at its real place, 370 degrees less a full turn.
    chart.SetBodyLongitude(4, 10.5);
    TheCalc().CalcAspects(chart, list, tAspectSettings::Defaults());
    found = pairs(list);
    EXPECT_EQ(found.count({4, 49}), 1u) << "with houses the part (270 + 200 - 100 = 10) meets Venus";
}

TEST(CalcTransitAspects, NatalFirstTransitOrbsOfTheTransitingPoint)
{
    tChart natal, transit;
    natal.AspectSet = 3;
    Place(natal, {{1, 100.0}});
    Place(transit, {{5, 102.5}, {13, 100.0}});  // the transiting Ascendant never counts
    tAspectsCollection list;
    TheCalc().CalcTransitAspects(natal, transit, list, tAspectSettings::Defaults());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->planet1, 1);
    EXPECT_EQ(list.Items(0)->planet2, 5);
    EXPECT_NEAR(list.Items(0)->orb, 2.5, 1e-9);

    // The natal point's transit orb plays no part: the Sun's factor of 20
    // (a 6-degree conjunction orb) does not widen Mars's 3 degrees; an
    // asteroid (position 25) transits with the node's orb.
    tAspectSettings settings = tAspectSettings::Defaults();
    settings.PointTransitOrb[1] = 20;
    settings.PointTransitOrb[12] = 20;
    // With a conjunction transit orb of 3, Mars's factor of 10 leaves 3 degrees: 4.5 away fails,
    // 2.9 passes. The asteroid uses the node's factor, 3 x 20 div 10 = 6, so 5.5 passes and 6.5
    // fails. Within one chart the same asteroid goes by the Ascendant's factor instead.
    const struct { int id; double lon; int found; } cases[] = {
        {5, 104.5, 0}, {5, 102.9, 1}, {25, 105.5, 1}, {25, 106.5, 0}};
    for (const auto& c : cases) {
        Place(transit, {{c.id, c.lon}});
        list.Clear();
        TheCalc().CalcTransitAspects(natal, transit, list, settings);
        EXPECT_EQ(list.Count(), c.found) << "point " << c.id << " at " << c.lon;
    }
}

TEST(AspectScore, WeightsExactnessKindsAndDignities)
{
    const tAspectSettings s = tAspectSettings::Defaults();
    // Sun 10 plus Moon 9 is 19, times 10 for exactness and 4 for the conjunction. Hard kinds turn
    // the same 190 negative: times -2 for the opposition, -0.5 for kind 7.
    EXPECT_DOUBLE_EQ(TheCalc().AspectScore(1, 2, 0.0, 1, s), 760.0);
    EXPECT_DOUBLE_EQ(TheCalc().AspectScore(1, 2, 10.0, 1, s), 0.0) << "full orb scores 0";
    EXPECT_GT(TheCalc().AspectScore(12, 11, 0.0, 3, s), 0.0) << "node (-1) square Lilith (0)";
    EXPECT_DOUBLE_EQ(TheCalc().AspectScore(13, 18, 0.0, 4, s), (10 + 8) * 10.0) << "cusp bonuses";
    EXPECT_DOUBLE_EQ(TheCalc().AspectScore(2, 7, 0.0, 1, s), (9 + 4) * 10 * 4 * 0.3 * 0.5);
    EXPECT_DOUBLE_EQ(TheCalc().AspectScore(5, 1, 0.0, 1, s), (6 + 10) * 10 * 4 * 0.7);
    EXPECT_DOUBLE_EQ(TheCalc().AspectScore(1, 2, 0.0, 5, s), -2 * 190.0);
    EXPECT_DOUBLE_EQ(TheCalc().AspectScore(1, 2, 0.0, 7, s), -0.5 * 190.0);

    tChart chart;
    Place(chart, {{1, 125.0}, {2, 215.0}});  // Sun in Leo, Moon in Scorpio
    tAspectsCollection list;
    list.Add(new tAspectrec{1, 2, 1, 0.0, 0.0});
    // Dignities multiply the plain score: 760 x 1.5 for the Sun in Leo x 0.5 for the Moon in
    // Scorpio = 570. ScoreAspectsByOrb then replaces that score and leaves signs out, giving 760
    // again.
    TheCalc().ScoreAspects(chart, list, s);
    EXPECT_DOUBLE_EQ(list.Items(0)->score, 570.0);
    TheCalc().ScoreAspectsByOrb(list, s);
    EXPECT_DOUBLE_EQ(list.Items(0)->score, 760.0);
}

TEST(AspectScore, DignityTable)
{
    struct Case { int planet, sign; double factor; };
    const Case cases[] = {{1, 5, 1.5}, {1, 1, 1.3}, {1, 11, 0.7}, {1, 7, 0.5}, {3, 6, 1.5},
                          {3, 1, 1.0}, {4, 12, 1.3}, {7, 1, 0.5}, {10, 2, 0.7}, {11, 5, 1.0}};
    for (const Case& c : cases) {
        // Starting from 2 rather than 1 tells multiplying the score from overwriting it with the
        // factor. Pairs without a dignity, such as Mercury in Aries, must leave it unchanged.
        double score = 2.0;
        TheCalc().SignDignityFactor(c.planet, c.sign, score);
        EXPECT_DOUBLE_EQ(score, 2.0 * c.factor) << c.planet << " in " << c.sign;
    }
}

TEST(AspectScore, TransitsScoreAsExactAspects)
{
    tTransitsCollection list;
    auto* t = new tTransitrec;
    t->planet = 1;
    t->natalPoint = 2;
    t->aspectIndex = 10;  // +180: opposition
    t->orb = 2.0;
    // The collection keeps this very pointer, so the score written through the list can be read
    // from t afterwards.
    list.Add(t);
    TheCalc().ScoreTransits(list, tAspectSettings::Defaults());
    // The orb of 2 does not lower the score: -380 is the value of an exact Sun-Moon opposition,
    // and the stored orb stays as it was.
    EXPECT_DOUBLE_EQ(t->score, -2 * 190.0);
    EXPECT_EQ(t->orb, 2.0);
}

TEST(CompareAspectScore, PairsAndReferenceOrbs)
{
    const tAspectSettings s = tAspectSettings::Defaults();
    // The base of 320 is divided by the sum of the two point numbers: 1 + 1 gives 160, 3 + 3 gives
    // 320 / 6. The last factor depends on the pair as well as the kind, as an opposition counts 2
    // for Sun and Moon but -3 for Sun and Mars.
    EXPECT_DOUBLE_EQ(TheCalc().CompareAspectScore(1, 1, 0.0, 1, s), 160.0);
    EXPECT_DOUBLE_EQ(TheCalc().CompareAspectScore(3, 3, 0.0, 1, s), 320.0 / 6 * 2);
    EXPECT_DOUBLE_EQ(TheCalc().CompareAspectScore(1, 2, 0.0, 5, s), 320.0 / 3 * 2);
    EXPECT_DOUBLE_EQ(TheCalc().CompareAspectScore(1, 5, 0.0, 5, s), 320.0 / 6 * -3);
    // Ascendant with the Sun: D = 13 + 1 - 7; compare orb 5 halves t at orb 5.
    EXPECT_DOUBLE_EQ(TheCalc().CompareAspectScore(13, 1, 5.0, 1, s), 320.0 * 0.5 / 7 * 5);
}

TEST(CountSignQualities, AllInAriesAndSpread)
{
    tChart chart;
    for (int id = 1; id <= 10; ++id)
        chart.SetBodyLongitude(id, 5.0);
    tSignQualities counters{};
    TheCalc().CountSignQualities(chart, counters);
    // The counters run odd and even signs, then cardinal, fixed and mutable, then fire, earth, air
    // and water. Each group adds up to the ten bodies, so Aries puts 10 in the first place of
    // each.
    EXPECT_EQ(counters, (tSignQualities{10, 0, 10, 0, 0, 10, 0, 0, 0}));
    for (int id = 1; id <= 10; ++id)
        chart.SetBodyLongitude(id, (id - 1) * 30.0 + 1.0);  // Aries .. Capricorn
    // Counters are not cleared in between, so the call must start from zero itself. Aries to
    // Capricorn holds four cardinal signs but three fixed and three mutable; air and water get two
    // each because Aquarius and Pisces stay empty.
    TheCalc().CountSignQualities(chart, counters);
    EXPECT_EQ(counters, (tSignQualities{5, 5, 4, 3, 3, 3, 3, 2, 2}));
}

}  // namespace
