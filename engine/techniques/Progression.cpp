#include "engine/techniques/Progression.h"

#include "engine/chart/Chart.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/DateSteps.h"

#include <cmath>

namespace {

constexpr int kProgressedChartType = 3;

double YearValue(const tDateTimeRec& rec)
{
    return rec.Year + rec.Month / 12.0 + rec.Day / 365.0;
}

/// The nearest integer, a half going to the even neighbour, whatever the
/// current rounding mode.
double NearestEven(double x)
{
    const double down = std::floor(x);
    const double rest = x - down;
    if (rest > 0.5)
        return down + 1.0;
    if (rest < 0.5)
        return down;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

}  // namespace

double ProgressionAge(const tDateTimeRec& birth, const tDateTimeRec& target)
{
    return YearValue(target) - YearValue(birth);
}

long long ProgressionHours(double ageYears)
{
    if (!std::isfinite(ageYears))
        return 0;
    const double whole = std::trunc(ageYears);
    const double fraction = ageYears - whole;
    return static_cast<long long>(whole) * 24 + static_cast<long long>(NearestEven(fraction * 24.0));
}

bool ProgressedMoment(const tDateTimeRec& birth, const tDateTimeRec& target, tDateTimeRec& out,
                      bool julianCalendar)
{
    return AddHours(birth, ProgressionHours(ProgressionAge(birth, target)), out, julianCalendar);
}

tDateTimeRec InCalendar(const tDateTimeRec& date, bool fromJulian, bool toJulian)
{
    if (fromJulian == toJulian || date.Month < 1 || date.Month > 12 || date.Day < 1)
        return date;
    int year = 0, month = 0, day = 0;
    CivilDate(CivilDayNumber(date.Year, date.Month, date.Day, fromJulian), year, month, day, toJulian);
    if (year < 1 || year > 9999)
        return date;
    tDateTimeRec out = date;
    out.Year = static_cast<std::uint16_t>(year);
    out.Month = static_cast<std::uint16_t>(month);
    out.Day = static_cast<std::uint16_t>(day);
    return out;
}

bool CalcProgressedChart(const tcalc2& calc, const tChart& natal, tChart& chart, tDateTimeRec& target)
{
    const tDateTimeRec wanted = chart;
    // The age is counted between two dates of one calendar: the target, a
    // date of the chart's own calendar (the dialog's, Gregorian), is read
    // in the birth's calendar first.
    const tDateTimeRec wantedInBirthCalendar = InCalendar(wanted, chart.Calendar != 0, natal.Calendar != 0);
    tDateTimeRec moment;
    if (!ProgressedMoment(natal, wantedInBirthCalendar, moment, natal.Calendar != 0))
        return false;
    target = wanted;
    // The progressed moment is a moment of the birth clock: it is read in
    // the natal zone and calendar, wherever the chart is cast.
    static_cast<tDateTimeRec&>(chart) = moment;
    chart.Zone = natal.Zone;
    chart.Calendar = natal.Calendar;
    calc.CalcChart(chart);
    chart.ChartType = kProgressedChartType;
    return true;
}
