/*
 * Checks the angle, calendar and time helpers on which chart calculation rests, mostly by running
 * tables of inputs against known results. Many values are packed: whole degrees or hours stand
 * before the decimal point and minutes in the first two places after it, so 2.30 means 2 degrees
 * 30 minutes, or 2.5 degrees. Angles also appear as plain degrees and as radians, so each
 * expectation depends on the unit its helper takes. The date tests go from calendar fields to
 * Julian centuries since J2000 and back again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/calc/Angles.h"
#include "engine/calc/Calc.h"
#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"

namespace {

TEST(Angles, RoundDMMNeverWritesSixtyMinutes)
{
    const struct {
        int digits;
        // The value is in decimal degrees and the expected result is packed. With two digits,
        // 29.999 is 29 degrees 59.94 minutes; rounding the minutes would give 60, so 29.59 is
        // expected.
        double value, packed;
    } cases[] = {
        {2, 12.5, 12.30}, {2, -2.5, -2.30}, {2, 29.999, 29.59}, {3, 29.9999, 29.594},
        {4, 29.99999, 29.5994}, {2, 0.0, 0.0}, {2, 48.8666667, 48.52},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(RoundDMM(c.digits, c.value), c.packed, 1e-9) << c.value << " with " << c.digits;
}

TEST(Angles, FloorModuloAndArcSin)
{
    // Unlike std::floor, a negative whole number also goes down by one, so -2.0 and -2.5 share a
    // result.
    EXPECT_EQ(Floor(-2.0), -3.0);
    EXPECT_EQ(Floor(-2.5), -3.0);
    EXPECT_EQ(Floor(2.5), 2.0);
    // The modulus comes first, and a negative angle wraps into the positive range.
    EXPECT_DOUBLE_EQ(Modulo(360.0, -30.0), 330.0);
    EXPECT_DOUBLE_EQ(Modulo(360.0, 725.0), 5.0);
    // Whole turns drop out: 2.25 turns leave 0.25 * 360 = 90.
    EXPECT_DOUBLE_EQ(TurnsToAngle(360.0, 2.25), 90.0);
    EXPECT_NEAR(ArcSinSafe(1.0), 1e-7, 1e-12);
    EXPECT_NEAR(ArcSin(0.5), Pi / 6.0, 1e-12);
    EXPECT_NEAR(ArcSin(-0.5), -Pi / 6.0, 1e-12);
    EXPECT_DOUBLE_EQ(Normalize360(360.0), 0.0);
    EXPECT_DOUBLE_EQ(Normalize360(-30.0), 330.0);
    double a = 360.0;
    // Normalize changes its argument in place and keeps exactly 360, where Normalize360 gives 0.
    // The -370 case needs two turns added to reach 350.
    tCalc().Normalize(a);
    EXPECT_DOUBLE_EQ(a, 360.0);
    a = -370.0;
    tCalc().Normalize(a);
    EXPECT_DOUBLE_EQ(a, 350.0);
    EXPECT_NEAR(DMMToRad(2.30), 2.5 * Pi / 180.0, 1e-12);
    EXPECT_NEAR(DMMToDeg(-2.30), -2.5, 1e-12);
}

TEST(Angles, LeapYears)
{
    // Century years are leap only when divisible by 400, which year 0 also satisfies.
    const struct {
        int year, leap;
    } cases[] = {{0, 1}, {1900, 0}, {2000, 1}, {2004, 1}, {2001, 0}, {1600, 1}, {2100, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
}

TEST(Angles, SplitSignDegree)
{
    // Signs count from 1 in steps of 30 degrees, and the degree within the sign is packed: 45.5
    // lies 15.5 degrees into sign 2, giving 15.30. A full 360 wraps to sign 1.
    const struct {
        double lon;
        int sign;
        double degree;
    } cases[] = {{359.99, 12, 29.59}, {30.0, 2, 0.0}, {360.0, 1, 0.0}, {0.0, 1, 0.0}, {45.5, 2, 15.30}};
    for (const auto& c : cases) {
        // Neither start value is a valid result, so an output left unwritten fails the test.
        int sign = 0;
        double degree = -1.0;
        tCalc().SplitSignDegree(c.lon, sign, degree, 2);
        EXPECT_EQ(sign, c.sign) << c.lon;
        EXPECT_NEAR(degree, c.degree, 1e-9) << c.lon;
    }
    EXPECT_NEAR(tCalc().RadToHMM(Pi, 2), 12.0, 1e-9);
}

TEST(Angles, DateToTGivesTheJulianDayOfBothCalendars)
{
    // Julian days from J. Meeus, Astronomical Algorithms, ch. 7 (algorithm
    // and examples 7.a, 7.b).
    const struct {
        const char* name;
        // Calendar 0 selects Gregorian and 1 Julian; 4 October 1582 Julian and 15 October
        // Gregorian are consecutive days.
        int calendar, year, month, day;
        double utPacked, julianDay;
    } cases[] = {
        {"J2000", 0, 2000, 1, 1, 12.00, 2451545.0},
        {"first Gregorian day", 0, 1582, 10, 15, 0.0, 2299160.5},
        {"last Julian day", 1, 1582, 10, 4, 0.0, 2299159.5},
        {"Meeus 7.a", 0, 1957, 10, 4, 19.26, 2436116.309722},
        {"Meeus 7.b", 1, 333, 1, 27, 12.00, 1842713.0},
        {"Julian year 1", 1, 1, 1, 1, 0.0, 1721423.5},
        {"Julian century year, January", 1, 1500, 1, 15, 0.0, 2268946.5},
        {"Julian century year, leap day", 1, 1500, 2, 29, 0.0, 2268991.5},
        {"Julian century year, March", 1, 1500, 3, 1, 0.0, 2268992.5},
        {"Julian 1700 February", 1, 1700, 2, 10, 0.0, 2342022.5},
        {"Julian 900", 1, 900, 1, 1, 0.0, 2049782.5},
        {"Gregorian leap day 1600", 0, 1600, 2, 29, 0.0, 2305506.5},
        {"Gregorian 1900 March", 0, 1900, 3, 1, 0.0, 2415079.5},
    };
    for (const auto& c : cases) {
        tChart chart;
        chart.Calendar = static_cast<std::uint8_t>(c.calendar);
        chart.Year = static_cast<std::uint16_t>(c.year);
        chart.Month = static_cast<std::uint16_t>(c.month);
        chart.Day = static_cast<std::uint16_t>(c.day);
        // DateToT returns the centuries and also stores the Julian day in the chart, so both are
        // checked.
        const double T = tCalc().DateToT(chart, c.utPacked);
        EXPECT_NEAR(chart.JulianDay, c.julianDay, 1e-6) << c.name;
        EXPECT_NEAR(T, (c.julianDay - 2451545.0) / 36525.0, 1e-10) << c.name;
    }
}

TEST(Angles, TToDateInvertsDateToT)
{
    tDateTimeRec noon;
    TToDate(0.0, noon);
    EXPECT_EQ(FormatDateByCode(noon, 2) + " " + FormatTime(noon), "2000/01/01 12:00");
    const tDateTimeRec dates[] = {
        {1900, 3, 1, 0, 0},  {2000, 2, 29, 23, 59}, {1999, 12, 31, 0, 0}, {2024, 12, 31, 13, 37},
        {1600, 1, 1, 6, 1},  {2100, 2, 28, 18, 30}, {1, 1, 2, 0, 0},      {1582, 10, 15, 12, 0},
    };
    for (const tDateTimeRec& d : dates) {
        tChart chart;
        // Assigns only the date and time base of the chart; its other members keep their defaults.
        static_cast<tDateTimeRec&>(chart) = d;
        // Packs the time, so 23:59 becomes 23.59.
        const double T = tCalc().DateToT(chart, d.Hour + d.Minute / 100.0);
        tDateTimeRec back;
        TToDate(T, back);
        NormalizeDateTime(back);
        EXPECT_EQ(FormatDateByCode(back, 2) + " " + FormatTime(back), FormatDateByCode(d, 2) + " " + FormatTime(d));
    }
}

TEST(Angles, LocalSiderealTimeAtJ2000)
{
    // Greenwich mean sidereal time at 2000-01-01 12:00 UT: 18.697374558 h
    // (Meeus, Astronomical Algorithms, eq. 12.4).
    const double gmst = 18.697374558 * Pi / 12.0;
    EXPECT_NEAR(LocalSiderealTime(12.0 * RadPerHour, 0.0, 0.0), gmst, 1e-6);
    // West longitudes lie earlier in sidereal time.
    EXPECT_NEAR(LocalSiderealTime(12.0 * RadPerHour, DegToRad(15.0), 0.0), gmst - Pi / 12.0, 1e-6);
}

TEST(Angles, MovesBackwardUsesTheSignedDifference)
{
    // The plain difference would be -359.8, but the signed one is +0.2.
    EXPECT_FALSE(MovesBackward(359.9, 0.1));  // forward across 0 degrees
    EXPECT_TRUE(MovesBackward(0.1, 359.9));
    EXPECT_FALSE(MovesBackward(10.0, 11.0));
    EXPECT_TRUE(MovesBackward(11.0, 10.0));
    EXPECT_FALSE(MovesBackward(10.0, 10.0));
}

}  // namespace
