/*
 * Arithmetic on angles, packed sexagesimal numbers, the calendar and sidereal time. The functions
 * keep no state, so they may be called in any order. Each unit must match its function: the
 * packed, degree and radian forms are all plain doubles, and nothing checks which one is passed.
 * The date code works from one day count and a month table for non-leap years, with leap days
 * handled separately.
 */
#include "engine/calc/Angles.h"

#include <algorithm>
#include <cmath>

namespace {

// Index 0 is padding, so a month number indexes directly: DaysBefore[3] is 59.
constexpr int DaysBefore[14] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 366};

}  // namespace

double RoundDMM(int digits, double value)
{
    const double whole = std::trunc(value);
    const double scale = std::pow(10.0, digits);
    // Halves go to the even neighbour (the default IEEE rounding mode).
    double minutes = std::nearbyint((value - whole) * 0.6 * scale);
    // 60 minutes may not appear: 59 for two digits, 594 for three, 5994 for four.
    const double full = std::round(0.6 * scale);
    const double cap = digits <= 2 ? full - 1.0 : full - 6.0;
    if (minutes > cap)
        minutes = cap;
    // trunc keeps the sign in the fraction, so negative values need their own limit: -29.999
    // rounds to -60 minutes and is held at -59, giving -29.59.
    if (minutes < -cap)
        minutes = -cap;
    return whole + minutes / scale;
}

double DMMToDeg(double packed)
{
    const double whole = std::trunc(packed);
    return whole + (packed - whole) * 10.0 / 6.0;
}

double DegToDMM(double deg)
{
    const double whole = std::trunc(deg);
    return whole + (deg - whole) * 6.0 / 10.0;
}

double DMMToRad(double packed) { return DMMToDeg(packed) * Pi / 180.0; }

double RadToDeg(double rad) { return rad * 180.0 / Pi; }

double DegToRad(double deg) { return deg * Pi / 180.0; }

double Normalize360(double angleDeg)
{
    if (!std::isfinite(angleDeg))
        return 0.0;
    double a = std::fmod(angleDeg, 360.0);
    if (a < 0.0)
        a += 360.0;
    // A tiny negative remainder plus 360 can round to exactly 360, which this turns into 0.
    return a >= 360.0 ? 0.0 : a;
}

double Floor(double x)
{
    const double whole = std::trunc(x);
    return x < 0.0 ? whole - 1.0 : whole;
}

double Modulo(double m, double x) { return x - Floor(x / m) * m; }

double TurnsToAngle(double m, double x) { return (x - Floor(x)) * m; }

double Tan(double x) { return std::sin(x) / std::cos(x); }

double ArcSin(double x) { return std::atan(x / std::sqrt(1.0 - x * x)); }

double ArcSinSafe(double x) { return ArcSin(x == 1.0 ? 1e-7 : x); }

int IsLeapYear(int year)
{
    if (year == 0 || year % 400 == 0)
        return 1;
    return year % 4 == 0 && year % 100 != 0 ? 1 : 0;
}

int DaysBeforeMonth(int month)
{
    return month >= 1 && month <= 13 ? DaysBefore[month] : 0;
}

bool MovesBackward(double nowDeg, double nextDeg)
{
    // From 359.9 to 0.1 the raw step is -359.8; adding 360 gives 0.2, so forward.
    double step = std::fmod(nextDeg - nowDeg, 360.0);
    if (step > 180.0)
        step -= 360.0;
    else if (step < -180.0)
        step += 360.0;
    return step < 0.0;
}

void TToDate(double T, tDateTimeRec& out)
{
    // Day count in which day 1 is 1 January of year 0. T = 0 gives 730486.5: five cycles use
    // 730485 days, leaving day 1 of 2000 at 12 hours.
    const double x = T * 36525.0 + 730485.5 + 1.0;
    const double dayFraction = x - std::floor(x);
    const double hours = dayFraction * 24.0;
    out.Hour = static_cast<std::uint16_t>(std::trunc(hours));
    out.Minute = static_cast<std::uint16_t>(std::nearbyint((hours - std::trunc(hours)) * 60.0));
    long long n = std::max(0LL, static_cast<long long>(std::floor(x)));
    // Whole 400-year cycles first (146097 days each), then year by year.
    const long long cycles = n / 146097;
    int year = static_cast<int>(cycles * 400);
    n -= cycles * 146097;
    while (n >= 365 + IsLeapYear(year)) {
        n -= 365 + IsLeapYear(year);
        ++year;
    }
    int dayOfYear = static_cast<int>(n);
    // Days of the year count from 1, so remainder 0 is the last day of the year before.
    if (dayOfYear == 0) {
        out.Year = static_cast<std::uint16_t>(year - 1);
        out.Month = 12;
        out.Day = 31;
        return;
    }
    const bool leap = IsLeapYear(year) == 1;
    out.Year = static_cast<std::uint16_t>(year);
    if (leap && dayOfYear == 60) {
        out.Month = 2;
        out.Day = 29;
        return;
    }
    // Past 29 February the day is moved back by one to fit the table: day 61 becomes 60, and 60 -
    // 59 is 1 March.
    if (leap && dayOfYear > 60)
        --dayOfYear;
    int month = 1;
    while (month < 12 && DaysBefore[month + 1] < dayOfYear)
        ++month;
    out.Month = static_cast<std::uint16_t>(month);
    out.Day = static_cast<std::uint16_t>(dayOfYear - DaysBefore[month]);
}

double LocalSiderealTime(double utAngleRad, double lonRad, double T)
{
    double hours = (24110.5484 + 8640184.81 * T + 0.0931 * T * T) / 3600.0;
    hours = std::fmod(hours, 24.0);
    if (hours < 0.0)
        hours += 24.0;
    double angle = hours * Pi / 12.0 - lonRad + utAngleRad;
    // At most one turn is removed, and a negative angle is left as it is.
    if (angle > 2.0 * Pi)
        angle -= 2.0 * Pi;
    return angle;
}
