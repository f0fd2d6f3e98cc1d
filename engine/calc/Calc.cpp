#include "engine/calc/Calc.h"

#include <cmath>

#include "engine/calc/Angles.h"
#include "engine/calc/Asteroids.h"
#include "engine/calc/Bodies.h"
#include "engine/calc/Houses.h"
#include "engine/chart/Chart.h"

namespace {

// Ayanamsa (degrees) at J2000 and its rate per Julian century.
constexpr double AyanamsaJ2000Deg = 23.8530556;
constexpr double AyanamsaDegPerCentury = 1.391;

// Days from 1 January of year 0 (proleptic calendars) to J2000.0, minus the
// half day from midnight to noon.
constexpr double DaysToJ2000 = 730485.5;

long long FloorDiv(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Points whose stored longitude is a catalogue or configured value rather
// than a result of this calculation or a derivation from other points.
bool KeepsStoredValue(const tPlanet& p)
{
    if (p.TYP == PointKind::FixedStar)
        return true;
    return p.TYP == PointKind::Computed && (p.NUM < PointId::Sun || p.NUM > PointId::Vesta);
}

// Sidereal shift: the computed points (freshly written by this run) lose
// the ayanamsa; points that keep a stored value are re-based from the shift
// applied last time, so a recalculation never shifts them twice. Derived
// points follow their (shifted) components on every read.
void ApplyZodiac(tChart& chart, double ayanamsaDeg)
{
    for (tPlanet* p : chart.Points) {
        if (KeepsStoredValue(*p)) {
            p->SetLongitude(NormalizeDeg(p->Longitude + p->AppliedAyanamsaDeg - ayanamsaDeg));
            p->AppliedAyanamsaDeg = ayanamsaDeg;
        } else if (p->TYP == PointKind::Computed && ayanamsaDeg != 0.0) {
            p->SetLongitude(NormalizeDeg(p->Longitude - ayanamsaDeg));
        }
    }
}

}  // namespace

void tCalc::SplitSignDegree(double lonDeg, int& sign, double& degreeDMM, int digits) const
{
    sign = SignNumber(lonDeg);
    degreeDMM = RoundDMM(digits, Normalize360(lonDeg) - (sign - 1) * 30.0);
}

double tCalc::RadToHMM(double angleRad, int digits) const
{
    return RoundDMM(digits, angleRad * 12.0 / Pi);
}

void tCalc::Normalize(double& angleDeg) const
{
    angleDeg = NormalizeDeg(angleDeg);
}

double tCalc::DateToT(tChart& chart, double utPacked) const
{
    const long long y = chart.Year;
    const int m = chart.Month;
    long long n = chart.Day + DaysBeforeMonth(m) + 365 * y + FloorDiv(y - 1, 4);
    if (chart.Calendar == 0) {
        if (m >= 3)
            n += IsLeapYear(static_cast<int>(y));
        n += -FloorDiv(y - 1, 100) + FloorDiv(y - 1, 400);
    } else {
        // Julian calendar: every fourth year is a leap year, and the day
        // count is two days behind the proleptic Gregorian one in the
        // third century, where both calendars give the same dates.
        if (m >= 3 && y % 4 == 0)
            n += 1;
        n -= 2;
    }
    const double whole = std::trunc(utPacked);
    const double hours = whole + (utPacked - whole) / 0.6;
    const double t = static_cast<double>(n) - DaysToJ2000 + hours / 24.0;
    chart.JulianDay = t + 2451545.0;
    return t / 36525.0;
}

void tCalc::CalcChart(tChart& chart) const
{
    if (chart.Year < 100)
        chart.Year = 2000;
    if (chart.Month == 0)
        chart.Month = 1;
    if (chart.Day == 0)
        chart.Day = 1;

    const double zoneWhole = std::trunc(chart.Zone);
    const double utHours =
        zoneWhole + chart.Hour + chart.Minute / 60.0 + (chart.Zone - zoneWhole) * 10.0 / 6.0;
    const double utPacked = DegToDMM(utHours);
    const double utAngle = DMMToDeg(utPacked) * RadPerHour;

    const double T = DateToT(chart, utPacked);
    chart.SiderealTime = LocalSiderealTime(utAngle, DMMToRad(chart.Longitude), T);
    chart.T = T;

    CalcBodies(chart, 0, T);
    CalcHouses(chart);
    CalcAsteroids(chart);

    double ayanamsa = 0.0;
    if (chart.Zodiac != 0.0) {
        ayanamsa = AyanamsaJ2000Deg + AyanamsaDegPerCentury * T;
        chart.Zodiac = ayanamsa;
    }
    ApplyZodiac(chart, ayanamsa);
    chart.Calculated = true;
}
