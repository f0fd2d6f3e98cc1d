/*
 * Checks the series of transit scores calculated at regular steps from a start date. The tests
 * begin with the date of a single step and the rule that drops fast points at long steps, then run
 * the whole loop through a fixture. That loop moves one transiting chart from step to step, scores
 * its aspects to the natal chart and adds one record per step. The transiting chart and the
 * aspects keep the state of the last step, which several tests read after the run. Step and Steps
 * are not set by the fixture, so each test sets them before running.
 */
#include "engine/chart/Chart.h"
#include "engine/chart/Parms.h"
#include "engine/techniques/AspectSettings.h"
#include "engine/techniques/Aspects.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Previsions.h"
#include "tests/engine/techniques/TechniqueFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using techfix::SetBirth;

tDateTimeRec At(int y, int m, int d, int h = 0, int min = 0)
{
    // The casts are required: narrowing an int variable inside braces does not compile.
    return {static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(d),
            static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(min)};
}

std::string Text(const tDateTimeRec& r)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", r.Year, r.Month, r.Day, r.Hour, r.Minute);
    return buf;
}

TEST(PrevisionDates, StartPlusIndexTimesStepHours)
{
    // Index 0 is the start itself, and index i lies i * step hours after it. With 1441 hours,
    // which is 60 days and 1 hour, 1 January 2024 leads to 1 March 01:00, because January and the
    // leap February fill exactly 60 days.
    struct Case { const char* name; tDateTimeRec start; int step; std::vector<std::string> dates; };
    const Case cases[] = {
        {"36 hours from 23:00 land at 11:00 two days later", At(2024, 1, 31, 23, 0), 36,
         {"2024-01-31 23:00", "2024-02-02 11:00", "2024-02-03 23:00"}},
        {"a leap day", At(2024, 2, 28, 12, 0), 24, {"2024-02-28 12:00", "2024-02-29 12:00", "2024-03-01 12:00"}},
        {"no leap day in a common year", At(2023, 2, 28, 12, 0), 24, {"2023-02-28 12:00", "2023-03-01 12:00"}},
        {"no leap day in 1900", At(1900, 2, 28, 0, 0), 24, {"1900-02-28 00:00", "1900-03-01 00:00"}},
        {"over the year end, the minute kept", At(2023, 12, 31, 20, 45), 5,
         {"2023-12-31 20:45", "2024-01-01 01:45", "2024-01-01 06:45"}},
        {"a step of 1441 hours carries two months", At(2024, 1, 1, 0, 0), 1441,
         {"2024-01-01 00:00", "2024-03-01 01:00", "2024-04-30 02:00"}},
        {"a step of one week", At(2024, 12, 20, 9, 0), 168, {"2024-12-20 09:00", "2024-12-27 09:00", "2025-01-03 09:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < static_cast<int>(c.dates.size()); ++i) {
            tDateTimeRec got;
            ASSERT_TRUE(PrevisionDate(c.start, c.step, i, got));
            EXPECT_EQ(Text(got), c.dates[static_cast<std::size_t>(i)]) << "step " << i;
        }
    }
}

TEST(PrevisionDates, FastPointsDropOutAboveTheirThresholds)
{
    struct Case { int step; bool moon, mercury, venus; };
    // The limits are inclusive: the Moon is kept up to 168 hours (one week) and Mercury up to 1440
    // hours (60 days). Each limit is tested on both sides, while Venus, body 4, stays even at the
    // longest step.
    const Case cases[] = {
        {1, true, true, true},     {168, true, true, true},    {169, false, true, true},
        {1440, false, true, true}, {1441, false, false, true}, {PrevisionLimits::MaxStepHours, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(PrevisionKeepsPoint(PointId::Moon, c.step), c.moon);
        EXPECT_EQ(PrevisionKeepsPoint(PointId::Mercury, c.step), c.mercury);
        EXPECT_EQ(PrevisionKeepsPoint(4, c.step), c.venus);
        EXPECT_TRUE(PrevisionKeepsPoint(PointId::Sun, c.step));

        // The transiting chart takes the flags; the natal chart keeps its own.
        tChart natal;
        tParms parms;
        parms.Step = c.step;
        tChart transit;
        PreparePrevisionChart(natal, parms, transit);
        // The natal flags must be on after the call, which shows that the points were switched off
        // in the transiting chart alone.
        ASSERT_TRUE(natal.BodyById(PointId::Moon)->Aspects);
        ASSERT_TRUE(natal.BodyById(PointId::Mercury)->Aspects);
        EXPECT_EQ(transit.BodyById(PointId::Moon)->Aspects, c.moon);
        EXPECT_EQ(transit.BodyById(PointId::Mercury)->Aspects, c.mercury);
    }
}

class PrevisionsLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetBirth(natal, 1975, 3, 21, 14, 30, -1.0);
        natal.NAME = "Natal";
        natal.HouseSystem = 3;
        TheCalc().CalcChart(natal);
        // Assigns only the date and time part of parms and leaves its other fields as they are.
        static_cast<tDateTimeRec&>(parms) = At(2024, 1, 31, 23, 0);
        parms.Place = "Lyon";
    }

    // Works on the fixture's members, so transit, aspects and list can be read afterwards. Returns
    // the number of steps that were calculated.
    int Run()
    {
        return CalcPrevisions(TheCalc(), settings, natal, parms, transit, aspects, list);
    }

    tChart natal;
    tParms parms;
    tChart transit;
    tAspectsCollection aspects;
    tPrevCollection list;
    tAspectSettings settings = tAspectSettings::Defaults();
};

// Each record is the step's moment and the scores of the transits found
// then, split by sign; the transiting chart keeps the natal zone and houses.
TEST_F(PrevisionsLoop, EachRecordScoresTheTransitsOfItsMoment)
{
    parms.Step = 36;
    parms.Steps = 3;
    // Stops the test here if a step is missing, because the lines below read records by index.
    ASSERT_EQ(Run(), 3);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(Text(At(list.Items(1)->Year, list.Items(1)->Month, list.Items(1)->Day, list.Items(1)->Hour,
                      list.Items(1)->Minute)),
              "2024-02-02 11:00");
    EXPECT_EQ(transit.Zone, natal.Zone);
    EXPECT_EQ(transit.HouseSystem, 3);
    EXPECT_EQ(transit.BIRTHPLACE, "Lyon");
    EXPECT_EQ(Text(transit), "2024-02-03 23:00");

    for (int i = 0; i < list.Count(); ++i) {
        SCOPED_TRACE(i);
        const tPrevisionRec& rec = *list.Items(i);
        // Recalculates the step independently. The probe takes zone, place and house system from
        // the natal chart, and only its date and time are then replaced.
        tChart probe;
        probe.Assign(natal);
        static_cast<tDateTimeRec&>(probe) = At(rec.Year, rec.Month, rec.Day, rec.Hour, rec.Minute);
        TheCalc().CalcChart(probe);
        tAspectsCollection expected;
        TheCalc().CalcTransitAspects(natal, probe, expected, settings);
        // Scoring has to come before the sums, which read each aspect's score.
        TheCalc().ScoreAspectsByOrb(expected, settings);
        double positive = 0.0, negative = 0.0;
        for (const tAspectrec* a : expected)
            (a->score > 0.0 ? positive : negative) += a->score;
        // Guards against an empty comparison, where every sum would be 0 and the checks would
        // prove nothing.
        EXPECT_GT(expected.Count(), 0);
        EXPECT_DOUBLE_EQ(rec.positive, positive);
        EXPECT_DOUBLE_EQ(rec.negative, negative);
        EXPECT_DOUBLE_EQ(rec.total, positive + negative);
        EXPECT_GE(rec.positive, 0.0);
        EXPECT_LE(rec.negative, 0.0);
        if (i == list.Count() - 1) {
            EXPECT_EQ(aspects.Count(), expected.Count());  // the last step's aspects stay
        }
    }
}

TEST_F(PrevisionsLoop, ADroppedMoonMakesNoTransit)
{
    // One hour above the Moon's limit of 168. The transiting point of an aspect is planet2, so
    // that is the field to search.
    parms.Step = 169;
    parms.Steps = 6;
    ASSERT_EQ(Run(), 6);
    for (const tAspectrec* a : aspects)
        EXPECT_NE(a->planet2, PointId::Moon);

    // With a week's step the Moon of the same moment still takes part.
    tParms weekly = parms;
    weekly.Step = 168;
    weekly.Steps = 1;
    // The transiting chart still stands at the last step of the first run. Starting there with a
    // single step repeats that moment, so the step length decides whether the Moon takes part.
    static_cast<tDateTimeRec&>(weekly) = static_cast<const tDateTimeRec&>(transit);
    tChart other;
    tAspectsCollection moonAspects;
    tPrevCollection one;
    settings.PointTransitOrb[PointId::Moon] = 100;  // a wide orb so that the Moon surely aspects something
    ASSERT_EQ(CalcPrevisions(TheCalc(), settings, natal, weekly, other, moonAspects, one), 1);
    bool moonSeen = false;
    for (const tAspectrec* a : moonAspects)
        moonSeen = moonSeen || a->planet2 == PointId::Moon;
    EXPECT_TRUE(moonSeen);
}

TEST_F(PrevisionsLoop, CountsAndStepsOutOfRange)
{
    struct Case { const char* name; int step, steps, run; };
    // A step or count out of range gives no records at all, whereas too large a count is cut down
    // to MaxSteps and still runs.
    const Case cases[] = {
        {"no steps", 24, 0, 0},
        {"a negative count", 24, -5, 0},
        {"a negative step", -24, 5, 0},
        {"a zero step", 0, 5, 0},
        {"a step beyond the longest", PrevisionLimits::MaxStepHours + 1, 2, 0},
        {"a huge count stops at the maximum", 1, 1000000, PrevisionLimits::MaxSteps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each case so that Count covers this run alone.
        list.Clear();
        parms.Step = c.step;
        parms.Steps = c.steps;
        EXPECT_EQ(Run(), c.run);
        EXPECT_EQ(list.Count(), c.run);
    }
}

TEST_F(PrevisionsLoop, StopsWhereTheDatesEnd)
{
    static_cast<tDateTimeRec&>(parms) = At(9999, 12, 29, 0, 0);
    parms.Step = 24;
    parms.Steps = 10;
    // 29, 30 and 31 December fit. The fourth step would fall in the year 10000, so the loop ends
    // early and returns the steps it completed.
    EXPECT_EQ(Run(), 3);
    EXPECT_EQ(Text(At(list.Items(2)->Year, list.Items(2)->Month, list.Items(2)->Day)), "9999-12-31 00:00");
}

}  // namespace
