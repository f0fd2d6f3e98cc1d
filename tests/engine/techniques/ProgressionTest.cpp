/*
 * Checks secondary progressions, where each year of age stands for one day after birth. The tests
 * follow the calculation upwards: the age between two dates, its conversion to whole hours, the
 * resulting moment, the day numbers behind the date arithmetic, and at last a complete progressed
 * chart. In that last stage the chart passed in first carries the target date and place and comes
 * back holding the progressed moment, while the target date is handed out separately.
 */
#include "engine/chart/Chart.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/DateSteps.h"
#include "engine/techniques/Progression.h"
#include "tests/engine/techniques/TechniqueFixtures.h"

#include <gtest/gtest.h>

namespace {

using techfix::SetBirth;

tDateTimeRec At(int y, int m, int d, int h = 0, int min = 0)
{
    return {static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(d),
            static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(min)};
}

// Takes the date and time base type, so a whole chart can be passed as well. Each field is
// compared on its own, and a failure names the one that differs.
void ExpectMoment(const tDateTimeRec& got, const tDateTimeRec& want)
{
    EXPECT_EQ(got.Year, want.Year);
    EXPECT_EQ(got.Month, want.Month);
    EXPECT_EQ(got.Day, want.Day);
    EXPECT_EQ(got.Hour, want.Hour);
    EXPECT_EQ(got.Minute, want.Minute);
}

TEST(ProgressedMoment, OneDayOfLifeForEachYearOfAge)
{
    struct Case { const char* name; tDateTimeRec birth, target, progressed; };
    // Half a year is 0.5 day, so 14:00 plus 12 hours becomes 02:00 on the next day. Negative ages
    // work the same way backwards: half a year before a birth on 1 July at 06:00 gives 30 June at
    // 18:00.
    const Case cases[] = {
        {"first birthday: one day later", At(1980, 3, 10, 8, 15), At(1981, 3, 10), At(1980, 3, 11, 8, 15)},
        {"the target's hours do not count", At(1980, 3, 10, 8, 15), At(1981, 3, 10, 23, 59),
         At(1980, 3, 11, 8, 15)},
        {"half a year: 12 hours, carried into the next day", At(1980, 1, 10, 14, 0), At(1980, 7, 10),
         At(1980, 1, 11, 2, 0)},
        {"a quarter and a year: one day and 6 hours", At(1990, 5, 20, 6, 30), At(1991, 8, 20),
         At(1990, 5, 21, 12, 30)},
        {"30 days over a leap February", At(1980, 1, 31, 20, 0), At(2010, 1, 31), At(1980, 3, 1, 20, 0)},
        {"30 days over a common February", At(1981, 1, 31, 20, 0), At(2011, 1, 31), At(1981, 3, 2, 20, 0)},
        {"over the year end", At(1999, 12, 20, 22, 5), At(2011, 12, 20), At(2000, 1, 1, 22, 5)},
        {"target equal to the birth", At(1975, 6, 15, 12, 0), At(1975, 6, 15, 12, 0), At(1975, 6, 15, 12, 0)},
        {"target before the birth goes back in days", At(1980, 6, 15, 12, 0), At(1970, 6, 15),
         At(1980, 6, 5, 12, 0)},
        {"half a year before the birth borrows a day", At(1980, 7, 1, 6, 0), At(1980, 1, 1),
         At(1980, 6, 30, 18, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a date that no case expects, so a result that was never written cannot pass.
        tDateTimeRec got = At(1, 1, 1);
        ASSERT_TRUE(ProgressedMoment(c.birth, c.target, got));
        ExpectMoment(got, c.progressed);
    }
}

TEST(ProgressedMoment, HoursOfAFractionRoundHalfToEven)
{
    // The age times 24 is rounded to whole hours, and a tie goes to the even hour: 1.5 becomes 2,
    // but 4.5 becomes 4. Sixteenths are exact in binary, so those rows are true ties. Negative
    // ages mirror the positive ones, as -37.5 gives -38.
    struct Case { double age; long long hours; };
    const Case cases[] = {
        {25.0 / 48.0, 12},          // 12.5 hours
        {1.0 / 16.0, 2},            // 1.5 hours
        {3.0 / 16.0, 4},            // 4.5 hours
        {9.0 / 16.0, 14},           // 13.5 hours
        {2.0 + 7.0 / 16.0, 58},     // 2 days and 10.5 hours
        {-3.0 / 16.0, -4},          // -4.5 hours
        {-1.0 - 9.0 / 16.0, -38},   // -1 day and -13.5 hours
        {0.6, 14},                  // 14.4 hours
        {0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        EXPECT_EQ(ProgressionHours(c.age), c.hours);
    }
}

TEST(ProgressedMoment, AgeCountsMonthsAsTwelfthsAndDaysAs365ths)
{
    // The clock times differ by twelve hours, yet the age is exactly 1, because only year, month
    // and day count.
    EXPECT_DOUBLE_EQ(ProgressionAge(At(1980, 3, 10, 8), At(1981, 3, 10, 20)), 1.0);
    EXPECT_NEAR(ProgressionAge(At(1980, 1, 1), At(1980, 4, 1)), 0.25, 1e-12);
    // Day 74 is no real date. It keeps the month difference at 0, so the result shows the day part
    // alone, 73 / 365.
    EXPECT_NEAR(ProgressionAge(At(1980, 1, 1), At(1980, 1, 74)), 73.0 / 365.0, 1e-12);
    EXPECT_LT(ProgressionAge(At(1980, 6, 1), At(1979, 6, 1)), 0.0);
}

TEST(ProgressedMoment, RefusesAMomentThatCannotBeDated)
{
    struct Case { const char* name; tDateTimeRec birth, target; };
    // The second target lies one year before the birth, which moves the moment back one day, out
    // of the year 1.
    const Case cases[] = {
        {"an invalid birth date", At(1980, 2, 30, 10), At(1990, 1, 1)},
        {"a moment before the year 1", At(1, 1, 1, 10), At(0, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tDateTimeRec untouched = At(2000, 1, 1);
        EXPECT_FALSE(ProgressedMoment(c.birth, c.target, untouched));
        // On failure the output must keep its old value, so a caller can go on using what it had.
        ExpectMoment(untouched, At(2000, 1, 1));
    }
}

TEST(DateSteps, DayNumbersOfBothCalendars)
{
    // Day 0 is 1 January 2000 in the Gregorian calendar, and earlier days are negative.
    EXPECT_EQ(CivilDayNumber(2000, 1, 1), 0);
    EXPECT_EQ(CivilDayNumber(2000, 3, 1) - CivilDayNumber(2000, 2, 28), 2);  // 2000 is leap
    EXPECT_EQ(CivilDayNumber(1900, 3, 1) - CivilDayNumber(1900, 2, 28), 1);  // 1900 is not
    // The Julian calendar has a leap day every fourth year without exception, so 1900 has a 29
    // February there.
    EXPECT_EQ(CivilDayNumber(1900, 3, 1, true) - CivilDayNumber(1900, 2, 28, true), 2);
    // Julian day numbers 2451545 (1 Jan 2000) and 2299161 (15 Oct 1582
    // Gregorian = 5 Oct 1582 Julian), Meeus, Astronomical Algorithms, ch. 7.
    EXPECT_EQ(CivilDayNumber(1582, 10, 15), 2299161 - 2451545);
    // The same day as in the line above, written in the other calendar, so both must give -152384.
    EXPECT_EQ(CivilDayNumber(1582, 10, 5, true), 2299161 - 2451545);
    for (const bool julian : {false, true}) {
        // Converts each number to a date and back. In the Gregorian calendar -146097 is one full
        // 400-year cycle, and 59 and 60 are 29 February and 1 March 2000. The value -800000
        // reaches years before the year 1.
        for (const std::int64_t n : {-800000LL, -146097LL, -1LL, 0LL, 59LL, 60LL, 36524LL, 1000000LL}) {
            int y = 0, m = 0, d = 0;
            CivilDate(n, y, m, d, julian);
            EXPECT_EQ(CivilDayNumber(y, m, d, julian), n) << n << (julian ? " julian" : "");
        }
    }
}

// The progressed chart is cast for the birth clock at the target place.
TEST(ProgressedChart, TakesTheProgressedMomentInTheNatalZoneAtTheTargetPlace)
{
    tChart natal;
    SetBirth(natal, 1970, 4, 12, 9, 40, -1.0);
    TheCalc().CalcChart(natal);
    tChart chart;
    chart.Assign(natal);
    // The chart now carries the target moment and place, which CalcProgressedChart reads before it
    // overwrites the moment.
    SetBirth(chart, 2000, 4, 12, 17, 0, 5.0, 40.43, 74.0);  // New York, another zone
    tDateTimeRec target;
    ASSERT_TRUE(CalcProgressedChart(TheCalc(), natal, chart, target));
    ExpectMoment(target, At(2000, 4, 12, 17, 0));
    // The age is exactly 30, so the moment is 30 days after 12 April at the birth's clock time.
    // The target's 17:00 has no effect.
    ExpectMoment(chart, At(1970, 5, 12, 9, 40));
    EXPECT_EQ(chart.Zone, -1.0);
    EXPECT_EQ(chart.Latitude, 40.43);
    EXPECT_EQ(chart.Longitude, 74.0);
    EXPECT_EQ(chart.ChartType, 3);
    EXPECT_TRUE(chart.Calculated);

    tChart probe;
    probe.Assign(natal);
    // Builds the expected chart by hand from the progressed moment, the natal zone and the
    // target's place. The Sun below confirms the moment, and the first cusp depends on the place
    // as well.
    SetBirth(probe, 1970, 5, 12, 9, 40, -1.0, 40.43, 74.0);
    TheCalc().CalcChart(probe);
    EXPECT_DOUBLE_EQ(chart.BodyLongitude(PointId::Sun), probe.BodyLongitude(PointId::Sun));
    EXPECT_DOUBLE_EQ(chart.CuspLongitude(1), probe.CuspLongitude(1));
}

// A birth of the Julian calendar: the age runs to a target typed as a
// Gregorian date, the progressed moment is a moment of the birth's clock
// and calendar. The thirtieth birthday of 10 March 1642 (Julian) falls on
// 20 March 1672 (Gregorian): age 30, thirty days after the birth.
TEST(ProgressedChart, JulianBirthAndGregorianTarget)
{
    tChart natal;
    SetBirth(natal, 1642, 3, 10, 6, 0, 0.0);
    natal.Calendar = 1;
    TheCalc().CalcChart(natal);
    tChart chart;
    chart.Assign(natal);
    // Assign also copied the natal calendar, so it is set back to Gregorian for the target date.
    chart.Calendar = 0;
    SetBirth(chart, 1672, 3, 20, 12, 0, 0.0);
    tDateTimeRec target;
    ASSERT_TRUE(CalcProgressedChart(TheCalc(), natal, chart, target));
    ExpectMoment(target, At(1672, 3, 20, 12, 0));
    ExpectMoment(chart, At(1642, 4, 9, 6, 0));
    EXPECT_EQ(chart.Calendar, 1);
    // The day count does not depend on either calendar, so it confirms the thirty days directly.
    EXPECT_NEAR(chart.JulianDay - natal.JulianDay, 30.0, 1e-9);

    // The two flags say whether the given date and the wanted date are Julian. The calendars are
    // 10 days apart in both 1582 and 1672, the clock time is kept, and equal flags return the date
    // unchanged.
    ExpectMoment(InCalendar(At(1672, 3, 20, 12, 0), false, true), At(1672, 3, 10, 12, 0));
    ExpectMoment(InCalendar(At(1582, 10, 5), true, false), At(1582, 10, 15));
    ExpectMoment(InCalendar(At(2026, 7, 14), false, false), At(2026, 7, 14));
}

}  // namespace
