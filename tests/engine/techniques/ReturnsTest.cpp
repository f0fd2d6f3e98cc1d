#include "engine/calc/Angles.h"
#include "engine/calc/Bodies.h"
#include "engine/chart/Chart.h"
#include "engine/chart/ChartHooks.h"
#include "engine/chart/TextHelpers.h"
#include "engine/techniques/Calc2.h"
#include "tests/engine/techniques/TechniqueFixtures.h"
#include "tests/support/ChartBirth.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>

namespace {

using techfix::BodyAt;
using techfix::Diff;
using techfix::SetBirth;

// Age 0 gives the birth moment in universal time; a chart of the Julian
// calendar gets its return dated in the Gregorian calendar, and the computed
// chart must stand at that moment.
TEST(SunReturn, AgeZeroReproducesTheBirthMomentInUniversalTime)
{
    struct Case { int year, month, day, hour; double zone; int calendar; int utMonth, utDay, utHour; };
    const Case cases[] = {
        {1975, 3, 21, 14, -1.0, 0, 3, 21, 13},
        {1600, 3, 1, 12, 0.0, 1, 3, 11, 12},  // 1 March 1600 Julian is 11 March Gregorian
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        tChart natal;
        SetBirth(natal, c.year, c.month, c.day, c.hour, 30, c.zone);
        natal.Calendar = static_cast<std::uint8_t>(c.calendar);
        TheCalc().CalcChart(natal);
        tChart ret;
        ret.Assign(natal);
        TheCalc().CalcSunReturn(natal, ret, 0);
        EXPECT_NEAR(Diff(ret.BodyLongitude(1), natal.BodyLongitude(1)), 0.0, 0.0001);
        EXPECT_EQ(ret.Zone, 0.0);
        EXPECT_FALSE(ret.ZoneKnown) << "without zone tables the return stays in universal time";
        EXPECT_EQ(ret.Calendar, 0);
        EXPECT_EQ(ret.Year, c.year);
        EXPECT_EQ(ret.Month, c.utMonth);
        EXPECT_EQ(ret.Day, c.utDay);
        EXPECT_EQ(ret.Hour, c.utHour);
        EXPECT_EQ(ret.Minute, 30);
        EXPECT_TRUE(ret.Calculated);
    }
}

TEST(SunReturn, LaterYearsAndTheSiderealZodiac)
{
    for (const double zodiac : {0.0, 1.0}) {
        tChart natal;
        SetBirth(natal, 1975, 12, 31, 23, 50, 5.0);  // Sun near 280, birth near year end
        natal.Zodiac = zodiac;
        TheCalc().CalcChart(natal);
        tChart ret;
        ret.Assign(natal);
        const double T = TheCalc().CalcSunReturn(natal, ret, 30);
        double sun = BodyAt(1, T);
        if (zodiac != 0.0)
            sun -= 23.8530556 + 1.391 * T;
        EXPECT_NEAR(Diff(sun, natal.BodyLongitude(1)), 0.0, 0.0001) << "zodiac " << zodiac;
        EXPECT_TRUE(ret.Year == 2006 || ret.Year == 2005);
        // The chart is dated to the minute: the Sun moves 0.0007 degrees a minute.
        EXPECT_NEAR(Diff(ret.BodyLongitude(1), natal.BodyLongitude(1)), 0.0, 0.0006);
    }
}

// The solar return is dated in the zone its place keeps at the moment
// found, as the zone tables answer: one hour east of Greenwich here. Where
// the tables are not sure, or there are none, it stays in universal time
// and is marked so. Its moment is the same either way.
TEST(SunReturn, DatedInTheZoneOfItsPlaceOrMarkedUniversalTime)
{
    struct tCase {
        const char* name;
        bool tables;
        bool sure;
        std::int32_t houseSystem;
    };
    const tCase cases[] = {
        {"zone known", true, true, 0},
        {"no birth time, zone known", true, true, NoHouses},
        {"tables not sure", true, false, 0},
        {"no zone tables", false, false, 0},
    };
    tChart natal;
    SetBirth(natal, 1980, 11, 7, 0, 30, -1.0);  // the Sun returns late on 6 November
    TheCalc().CalcChart(natal);
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t askedHouses = -1;
        if (c.tables) {
            PlaceTimeLookup() = [&](tChart& chart) {
                askedHouses = chart.HouseSystem;
                testcharts::SetLocalTime(chart, 1);
                return c.sure;
            };
        }
        tChart ret;
        ret.Assign(natal);
        ret.HouseSystem = c.houseSystem;
        const double T = TheCalc().CalcSunReturn(natal, ret, 46);
        PlaceTimeLookup() = {};

        tDateTimeRec ut;
        TToDate(T, ut);
        NormalizeDateTime(ut);
        ASSERT_EQ(ut.Year, 2026);
        const QDateTime utMoment(QDate(ut.Year, ut.Month, ut.Day), QTime(ut.Hour, ut.Minute), Qt::UTC);
        const QDateTime shown(QDate(ret.Year, ret.Month, ret.Day), QTime(ret.Hour, ret.Minute), Qt::UTC);
        const bool known = c.tables && c.sure;
        EXPECT_EQ(ret.ZoneKnown, known);
        EXPECT_EQ(ret.Zone, known ? -1.0 : 0.0);
        EXPECT_EQ(utMoment.secsTo(shown), known ? 3600 : 0);
        EXPECT_EQ(FormatTime(ret), FormatTime(static_cast<const tDateTimeRec&>(ret)) + (known ? "" : " UT"));
        if (c.tables) {
            EXPECT_EQ(askedHouses, 0) << "the tables are asked as for a chart with a birth time";
        }
        EXPECT_EQ(ret.HouseSystem, c.houseSystem);
        EXPECT_LT(std::fabs(T - ret.T), 1.0 / 1440 / 36525) << "the same moment once the zone is added";
        EXPECT_NEAR(Diff(ret.BodyLongitude(1), natal.BodyLongitude(1)), 0.0, 0.0006);
    }
}

// The lunar return of a chart of the Julian calendar is dated in the
// Gregorian calendar and computed at that moment.
TEST(MoonReturn, JulianCalendarChart)
{
    tChart natal;
    SetBirth(natal, 1600, 3, 1, 12, 0, 0.0);
    natal.Calendar = 1;
    TheCalc().CalcChart(natal);
    tChart moon;
    moon.Assign(natal);
    SetBirth(moon, 1600, 4, 1, 0, 0, 0.0);
    moon.Calendar = 1;
    TheCalc().CalcMoonReturn(natal, moon);
    EXPECT_EQ(moon.Calendar, 0);
    EXPECT_NEAR(Diff(moon.BodyLongitude(2), natal.BodyLongitude(2)), 0.0, 0.006) << "to the minute";
}

TEST(MoonReturn, ConvergesFromDaysAwayAndKeepsTheLocalZone)
{
    tChart natal;
    SetBirth(natal, 1975, 3, 21, 14, 30, 5.30);
    TheCalc().CalcChart(natal);

    tChart same;
    same.Assign(natal);
    TheCalc().CalcMoonReturn(natal, same);
    EXPECT_NEAR(Diff(same.BodyLongitude(2), natal.BodyLongitude(2)), 0.0, 0.0001);

    tChart ret;
    ret.Assign(natal);
    SetBirth(ret, 2001, 6, 10, 12, 0, 5.30);
    const double T = TheCalc().CalcMoonReturn(natal, ret);
    EXPECT_NEAR(Diff(BodyAt(2, T), natal.BodyLongitude(2)), 0.0, 0.0001);
    EXPECT_NEAR(Diff(ret.BodyLongitude(2), natal.BodyLongitude(2)), 0.0, 0.006) << "to the minute";
    EXPECT_EQ(ret.Zone, 5.30);
    // The local date is universal time minus 5 hours 30 minutes.
    tDateTimeRec ut;
    TToDate(T, ut);
    const int utMinutes = ut.Hour * 60 + ut.Minute;
    const int localMinutes = ret.Hour * 60 + ret.Minute;
    const int shift = ((utMinutes - localMinutes) % 1440 + 1440) % 1440;
    EXPECT_NEAR(shift, 330, 1);
    EXPECT_LT(std::fabs(T - ret.T), 1.0 / 1440 / 36525) << "the same moment once the zone is added";
}

// A chart dated in any zone (a lunar return in the zone of the day it was
// asked for, a transit's moment in universal time) is dated again in the
// zone its place keeps at that moment: across a change of summer time too.
// Where the tables are not sure or not there, in universal time, marked.
TEST(PlaceTime, ChartsAreDatedInTheZoneOfTheirPlaceAtTheirMoment)
{
    // Zone tables of a place with the summer time of 2026 in central
    // Europe: two hours east of Greenwich from 29 March 01:00 UT to
    // 25 October 01:00 UT, one hour otherwise.
    const auto summerTime = [](tChart& chart) {
        const QDateTime ut(QDate(chart.Year, chart.Month, chart.Day), QTime(chart.Hour, chart.Minute), Qt::UTC);
        const bool summer = ut >= QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC) &&
                            ut < QDateTime(QDate(2026, 10, 25), QTime(1, 0), Qt::UTC);
        testcharts::SetLocalTime(chart, summer ? 2 : 1);
        return chart.Country == 33;
    };
    const struct {
        const char* name;
        int month, day, hour;
        double zone;
        bool tables;
        int country;
        int shownDay, shownHour;
        double shownZone;
    } cases[] = {
        {"summer time kept past its end", 10, 30, 12, -2.0, true, 33, 30, 11, -1.0},
        {"a transit in universal time", 7, 1, 10, 0.0, true, 33, 1, 12, -2.0},
        {"across midnight", 12, 31, 23, 0.0, true, 33, 1, 0, -1.0},
        {"tables not sure", 7, 1, 12, -2.0, true, 99, 1, 10, 0.0},
        {"no zone tables", 7, 1, 12, -2.0, false, 33, 1, 10, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tables)
            PlaceTimeLookup() = summerTime;
        tChart chart;
        SetBirth(chart, 2026, c.month, c.day, c.hour, 15, c.zone);
        chart.Country = c.country;
        TheCalc().CalcChart(chart);
        const double before = chart.T;
        TheCalc().DateAtPlaceTime(chart);
        PlaceTimeLookup() = {};
        EXPECT_EQ(chart.Day, c.shownDay);
        EXPECT_EQ(chart.Hour, c.shownHour);
        EXPECT_EQ(chart.Minute, 15);
        EXPECT_EQ(chart.Zone, c.shownZone);
        EXPECT_EQ(chart.ZoneKnown, c.shownZone != 0.0);
        EXPECT_EQ(FormatTime(chart).ends_with(" UT"), c.shownZone == 0.0);
        EXPECT_LT(std::fabs(chart.T - before), 0.5 / 1440 / 36525) << "the same moment";
    }
}

TEST(LunarPhases, AroundJanuary2000)
{
    tChart chart;
    SetBirth(chart, 2000, 1, 15, 0, 0, 0.0);
    tLunarPhases phases;
    TheCalc().CalcLunarPhases(chart, phases);
    // Published phase times (UT): new Moon 2000-01-06 18:14, full Moon
    // 2000-01-21 04:40, new Moon 2000-02-05 13:03.
    const struct { int entry; double jd; } expected[] = {
        {4, 2451549.5 + (18 + 14 / 60.0) / 24},
        {6, 2451564.5 + (4 + 40 / 60.0) / 24},
        {8, 2451579.5 + (13 + 3 / 60.0) / 24},
    };
    for (const auto& e : expected) {
        const double jd = phases.T[static_cast<std::size_t>(e.entry)] * 36525 + 2451545.0;
        EXPECT_NEAR(jd, e.jd, 3.0 / 24) << "entry " << e.entry;
    }
    for (int q = 0; q <= 8; ++q) {
        const double T = phases.T[static_cast<std::size_t>(q)];
        const double elongation = Diff(BodyAt(2, T), BodyAt(1, T));
        EXPECT_NEAR(Diff(elongation, 90.0 * q), 0.0, 0.1) << "entry " << q;
        if (q >= 4) {
            EXPECT_NEAR((T - phases.T[static_cast<std::size_t>(q - 4)]) * 36525, 29.5, 0.6);
        }
    }
    EXPECT_EQ(phases.Dates[6].Day, 21);
    EXPECT_EQ(phases.Dates[6].Hour, 4);
}

}  // namespace
