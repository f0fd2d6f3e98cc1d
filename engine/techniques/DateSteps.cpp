/*
 * Converts civil dates to running day numbers and back, and moves a date and time by hours through
 * them. Both directions count years from 1 March, so the leap day comes last and one formula
 * serves for the month lengths. A constant shift then puts day 0 at 1 January 2000. The same
 * calendar flag must be used in both directions.
 */
#include "engine/techniques/DateSteps.h"

namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
// Julian day numbers of 1 March of the year 0 in each calendar and of
// 1 January 2000 (Gregorian), the origin of the day numbers here.
constexpr std::int64_t kJulianMarchEpoch = 1721118;
constexpr std::int64_t kGregorianMarchEpoch = 1721120;
constexpr std::int64_t kJ2000Day = 2451545;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // C++ division cuts toward zero, which would put times before the origin on the wrong day: -1
    // / 24 is 0, but the floor is -1.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

/// Days from 1 March of year 0 (proleptic) to the date, with March as the
/// first month so that the leap day falls at the end of a counted year.
std::int64_t DaysFromMarchEpoch(std::int64_t year, int month, int day, bool julian)
{
    if (month <= 2)
        --year;
    const int mp = (month + 9) % 12;  // March 0 .. February 11
    // The term (153 * mp + 2) / 5 is the number of days before the month, counted from March: 0
    // for March, 31 for April, 61 for May.
    const std::int64_t dayOfYear = (153 * mp + 2) / 5 + day - 1;
    if (julian)
        return 365 * year + FloorDiv(year, 4) + dayOfYear;
    return 365 * year + FloorDiv(year, 4) - FloorDiv(year, 100) + FloorDiv(year, 400) + dayOfYear;
}

std::int64_t EpochShift(bool julian)
{
    return (julian ? kJulianMarchEpoch : kGregorianMarchEpoch) - kJ2000Day;
}

int MonthDays(int year, int month, bool julian)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = julian ? year % 4 == 0 : (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
    return month == 2 && leap ? 29 : lengths[month - 1];
}

}  // namespace

std::int64_t CivilDayNumber(int year, int month, int day, bool julianCalendar)
{
    // Month 14 of 2023 becomes February 2024 and month 0 December of the year before. The day is
    // simply added, so day 0 is the last day of the previous month.
    std::int64_t y = year + FloorDiv(month - 1, 12);
    const int m = static_cast<int>(month - 1 - FloorDiv(month - 1, 12) * 12) + 1;
    return DaysFromMarchEpoch(y, m, day, julianCalendar) + EpochShift(julianCalendar);
}

void CivilDate(std::int64_t dayNumber, int& year, int& month, int& day, bool julianCalendar)
{
    const std::int64_t n = dayNumber - EpochShift(julianCalendar);
    std::int64_t y;
    std::int64_t doy;
    if (julianCalendar) {
        // 1461 days in each four-year cycle.
        y = FloorDiv(4 * n + 3, 1461);
        doy = n - (365 * y + FloorDiv(y, 4));
    } else {
        // The Gregorian calendar repeats every 146097 days (400 years). Rounding down keeps doe in
        // 0..146096 for dates before the epoch too.
        const std::int64_t era = FloorDiv(n, 146097);
        const std::int64_t doe = n - era * 146097;
        // The quotients take out the leap days before dividing by 365. On the last day of an era,
        // 146096 - 100 + 4 - 1 = 145999 gives year 399, not 400.
        const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        y = yoe + era * 400;
        doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    }
    // Inverts the month formula: day 31 gives mp = 157 / 153 = 1 and day 1, which is 1 April.
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

bool AddHours(const tDateTimeRec& from, std::int64_t hours, tDateTimeRec& out, bool julianCalendar)
{
    // The month is tested first because MonthDays uses it as an array index.
    if (from.Month < 1 || from.Month > 12 || from.Day < 1 || from.Hour > 23 || from.Minute > 59 ||
        from.Year < kFirstYear || from.Year > kLastYear ||
        from.Day > MonthDays(from.Year, from.Month, julianCalendar))
        return false;
    const std::int64_t total =
        CivilDayNumber(from.Year, from.Month, from.Day, julianCalendar) * 24 + from.Hour + hours;
    // From 1 January 2000, 1:00, a step of -2 hours gives total -1, so day -1 and hour 23: 31
    // December 1999.
    const std::int64_t dayNumber = FloorDiv(total, 24);
    const int hour = static_cast<int>(total - dayNumber * 24);
    int year = 0, month = 0, day = 0;
    CivilDate(dayNumber, year, month, day, julianCalendar);
    if (year < kFirstYear || year > kLastYear)
        return false;
    // out is written only after every check has passed, and from and out may be the same record.
    out.Year = static_cast<std::uint16_t>(year);
    out.Month = static_cast<std::uint16_t>(month);
    out.Day = static_cast<std::uint16_t>(day);
    out.Hour = static_cast<std::uint16_t>(hour);
    out.Minute = from.Minute;
    return true;
}
