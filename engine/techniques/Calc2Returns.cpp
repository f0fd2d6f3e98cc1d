#include "engine/techniques/Calc2.h"

#include "engine/calc/Angles.h"
#include "engine/calc/Bodies.h"
#include "engine/chart/Chart.h"
#include "engine/chart/ChartHooks.h"
#include "engine/chart/TextHelpers.h"

#include <cmath>

namespace {

constexpr double kDay = 1.0 / 36525.0;  // one day in centuries
constexpr double kReturnTolerance = 0.0001;  // degrees
constexpr int kSunReturnPasses = 50;
constexpr int kMoonReturnPasses = 31;
constexpr double kMoonRate = 450000.0;  // degrees per century, about the Moon's mean motion

/// Whole hours and decimal minutes of a packed H.MM zone, as decimal hours.
double ZoneHours(double zonePacked)
{
    const double whole = std::trunc(zonePacked);
    return whole + std::round((zonePacked - whole) * 100.0) / 60.0;
}

/// An angle in degrees brought into -180 <= deg < 180 by whole turns.
double HalfTurn(double deg)
{
    while (deg < -180.0)
        deg += 360.0;
    while (deg >= 180.0)
        deg -= 360.0;
    return deg;
}

/// Sets the chart's date and time to the local time of T in the chart's
/// zone (local = universal - zone). The date is Gregorian, so the chart's
/// calendar becomes Gregorian too: a chart of the Julian calendar would
/// otherwise read the new date ten or more days off.
void SetLocalDate(tChart& chart, double T)
{
    tDateTimeRec date;
    TToDate(T - ZoneHours(chart.Zone) / 24.0 * kDay, date);
    NormalizeDateTime(date);
    static_cast<tDateTimeRec&>(chart) = date;
    chart.Calendar = 0;
}

/// Gives a chart dated in universal time (zone 0) the local date and time
/// of that moment at its place, with the zone the zone tables give there and
/// then. Where they are not sure of it, or cannot be asked, the chart stays
/// in universal time and says so (ZoneKnown false). Either way its date,
/// time and zone stand for the same moment.
void ShowAtPlaceTime(tChart& chart)
{
    const tDateTimeRec ut = chart;
    const tPlaceTimeLookup& lookup = PlaceTimeLookup();
    // A chart without a birth time takes any zone the tables give as sure;
    // the moment of a return is exact, so the question is the tables'.
    const std::int32_t houses = chart.HouseSystem;
    chart.HouseSystem = 0;
    chart.ZoneKnown = lookup && lookup(chart);
    chart.HouseSystem = houses;
    if (!chart.ZoneKnown) {
        static_cast<tDateTimeRec&>(chart) = ut;
        chart.Zone = 0.0;
    }
}

}  // namespace

void tcalc2::SiderealBody(tChart& chart, int id, double T) const
{
    if (chart.Zodiac == 0.0)
        return;
    chart.Zodiac = 23.8530556 + 1.391 * T;
    double lon = chart.BodyLongitude(id) - chart.Zodiac;
    while (lon >= 360.0)
        lon -= 360.0;
    while (lon < 0.0)
        lon += 360.0;
    chart.SetBodyLongitude(id, lon);
}

double tcalc2::CalcSunReturn(const tChart& natal, tChart& ret, int years) const
{
    static_cast<tDateTimeRec&>(ret) = static_cast<const tDateTimeRec&>(natal);
    ret.Year = static_cast<std::uint16_t>(ret.Year + years);
    const double utHours = ZoneHours(ret.Zone) + ret.Hour + ret.Minute / 60.0;
    double T = DateToT(ret, DegToDMM(utHours));

    const double natalSun = natal.BodyLongitude(1);
    const auto difference = [&](double t) {
        CalcBodies(ret, 1, t);
        SiderealBody(ret, 1, t);
        double d = natalSun - ret.BodyLongitude(1);
        if (d > 180.0)
            d -= 360.0;
        if (d < -180.0)
            d += 360.0;
        return d;
    };
    // One degree taken as one day; f turns when a step overshoots.
    double f = 1.0;
    for (int pass = 0; pass < kSunReturnPasses; ++pass) {
        const double d = difference(T);
        if (std::fabs(d) < kReturnTolerance)
            break;
        const double T2 = T + d * f * kDay;
        const double d2 = difference(T2);
        if (std::fabs(d2) > std::fabs(d))
            f = -f;
        T = T2 + d2 * f * kDay;
    }
    DateAtPlaceTime(ret, T);
    return T;
}

double tcalc2::CalcMoonReturn(const tChart& natal, tChart& ret) const
{
    CalcChart(ret);
    double T = ret.T;
    const double natalMoon = natal.BodyLongitude(2);
    for (int pass = 1; pass <= kMoonReturnPasses; ++pass) {
        const double d = HalfTurn(natalMoon - ret.BodyLongitude(2));
        T += d / kMoonRate;
        CalcBodies(ret, 2, T);
        SiderealBody(ret, 2, T);
        if (std::fabs(d) < kReturnTolerance)
            break;
    }
    SetLocalDate(ret, T);
    CalcChart(ret);
    return T;
}

void tcalc2::DateAtPlaceTime(tChart& chart) const
{
    CalcChart(chart);
    DateAtPlaceTime(chart, chart.T);
}

void tcalc2::DateAtPlaceTime(tChart& chart, double T) const
{
    chart.Zone = 0.0;
    SetLocalDate(chart, T);
    ShowAtPlaceTime(chart);
    CalcChart(chart);
}

void tcalc2::CalcLunarPhases(tChart& chart, tLunarPhases& out) const
{
    CalcChart(chart);
    double T = chart.T - 28.0 * kDay;
    double rate = kMoonRate;
    double previous = 0.0;
    for (int q = 0; q <= 8; ++q) {
        for (int n = 1; n <= 21; ++n) {
            const double d = HalfTurn(chart.BodyLongitude(1) - chart.BodyLongitude(2) + 90.0 * q);
            if (n > 2 && d * previous < 0.0)
                rate *= 1.1;
            previous = d;
            T += d / rate;
            CalcBodies(chart, 2, T);
            CalcBodies(chart, 1, T);
            if (std::fabs(d) < 0.1)
                break;
        }
        SetLocalDate(chart, T);
        const auto i = static_cast<std::size_t>(q);
        out.Dates[i] = static_cast<const tDateTimeRec&>(chart);
        out.MoonLongitude[i] = chart.BodyLongitude(2);
        out.T[i] = T;
        T += 7.0 * kDay;
        CalcBodies(chart, 2, T);
    }
}

tcalc2& TheCalc()
{
    static tcalc2 calc;
    return calc;
}
