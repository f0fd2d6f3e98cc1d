/*
 * Formats numbers, angles, dates and chart captions as the padded text of reports. Most numeric
 * output ends in Fixed, which sets the decimals and the width, after an angle has been turned into
 * degrees and minutes written as a decimal. Captions take their words from the caller's text
 * function by number, and dates take theirs from the locale. Nothing is kept between calls.
 */
#include "engine/texts/ReportFormat.h"

#include "engine/calc/Angles.h"
#include "engine/calc/Calc.h"
#include "engine/chart/Chart.h"
#include "engine/chart/DateTimeRec.h"
#include "engine/chart/TextHelpers.h"

#include <QDate>

#include <cmath>

namespace ReportFormat {

QString Fixed(double x, int w, int d)
{
    if (!std::isfinite(x))
        x = 0.0;
    // The sign is judged after rounding: with d = 2, -0.004 gives "-0.00" and loses its sign,
    // while -0.006 gives "-0.01" and keeps it.
    QString text = QString::number(x, 'f', d);
    // "-0.00" reads as a negative value that is not there.
    if (text.startsWith(QLatin1Char('-')) && QString::number(std::fabs(x), 'f', d).toDouble() == 0.0)
        text.remove(0, 1);
    // The width is a minimum: a longer number is not cut, so it pushes a column out of line but
    // stays correct.
    return text.rightJustified(w, QLatin1Char(' '));
}

QString FixedInt(long long n, int w)
{
    return QString::number(n).rightJustified(w, QLatin1Char(' '));
}

double DegToDMM2(double x)
{
    if (!std::isfinite(x))
        return 0.0;
    return RoundDMM(2, x);
}

QString DMM(double x, int w)
{
    return Fixed(DegToDMM2(x), w, 2);
}

QString OrbDMM(double x, int w)
{
    if (!std::isfinite(x))
        return Fixed(0.0, w, 2);
    // Rounding to whole minutes before splitting keeps the minutes below 60: 1.9999 degrees is
    // 119.994 minutes, rounded to 120, and gives 2.00, not 1.60. The sign is set aside here and
    // put back at the end, so -1.5 gives -1.30.
    const long long minutes = static_cast<long long>(std::nearbyint(std::fabs(x) * 60.0));
    const double dmm = double(minutes / 60) + double(minutes % 60) / 100.0;
    return Fixed(x < 0 ? -dmm : dmm, w, 2);
}

long long RoundEven(double x)
{
    if (!std::isfinite(x))
        return 0;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<long long>(std::nearbyint(x));
}

QString LongDateTime(const tDateTimeRec& when, bool julian, bool twelveHourClock,
                     const QLocale& locale)
{
    QString text;
    // QDate counts in the Gregorian calendar, so its weekday would be wrong for a Julian date. The
    // weekday is also left out for a day the calendar lacks, such as 30 February.
    const QDate date(when.Year, when.Month, when.Day);
    if (!julian && date.isValid())
        text = locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + QLatin1Char(' ');
    text += QString::number(when.Day) + QLatin1Char(' ');
    // A month outside 1..12 is written as January, so the locale is not asked for a month that
    // does not exist.
    text += locale.monthName(when.Month >= 1 && when.Month <= 12 ? when.Month : 1,
                             QLocale::LongFormat);
    text += QLatin1Char(' ') + QString::number(when.Year) + QLatin1Char(' ');
    int hour = when.Hour;
    QString suffix;
    if (twelveHourClock) {
        // The suffix must be chosen before the hour is reduced: 0 becomes 12 am, 12 becomes 12 pm
        // and 15 becomes 03 pm.
        suffix = hour < 12 ? QStringLiteral(" am") : QStringLiteral(" pm");
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    text += QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(when.Minute, 2, 10,
                                                                          QLatin1Char('0'));
    return text + suffix;
}

QString LongDateTime(const tChart& chart, bool julian, bool twelveHourClock, const QLocale& locale)
{
    // The cast picks the overload for a plain date and time; without it this function would call
    // itself without end.
    return LongDateTime(static_cast<const tDateTimeRec&>(chart), julian, twelveHourClock, locale) +
           QString::fromStdString(ZoneMark(chart));
}

QString ZodiacText(double zodiac, const tTextOf& text)
{
    int sign = 1;
    double inSign = 0;
    tCalc().SplitSignDegree(zodiac, sign, inSign, 2);
    return text(60) + Fixed(inSign, 6, 2);
}

QString HouseSystemText(int houseSystem, bool centered, int houseOrb, bool blankBeforeOrb,
                        const tTextOf& text)
{
    // Systems 0..8 map to texts 16..24, so 3 takes text 19; any other number leaves the name empty
    // but keeps the blank.
    QString result = (houseSystem >= 0 && houseSystem <= 8 ? text(16 + houseSystem) : QString()) + QLatin1Char(' ');
    if (centered)
        return result + text(110);
    if (blankBeforeOrb)
        result += QLatin1Char(' ');
    return result + text(95) + QLatin1Char(':') + QString::number(houseOrb);
}

QString ZoneAndPlaceLine(const tChart& c, const tTextOf& text)
{
    // The sidereal time may lie a little outside one turn; it is shown
    // within 0..24 hours.
    double st = std::fmod(c.SiderealTime, 2.0 * Pi);
    // fmod keeps the sign of its first argument: -0.5 stays -0.5 and needs one turn added, giving
    // about 5.78.
    if (st < 0)
        st += 2.0 * Pi;
    return text(53) + Fixed(c.Zone, 6, 2) + QStringLiteral("  ") + text(57) + QLatin1Char(' ') +
           Fixed(tCalc().RadToHMM(st, 2), 6, 2) + QStringLiteral("  ") + text(54) + QLatin1Char(' ') +
           Fixed(c.Latitude, 6, 2) + QStringLiteral("  ") + text(55) + QLatin1Char(' ') + Fixed(c.Longitude, 6, 2);
}

int ModuleOfChartType(int chartType)
{
    // Types without a case, 5 and 6 among them, share the 0 of the birth chart.
    switch (chartType) {
    case 1: return 7;   // sun return
    case 2: return 9;   // moon return
    case 3: return 5;   // progression
    case 4: return 11;  // mid-points
    case 7: return 4;   // previsions
    default: return 0;  // birth chart
    }
}

}  // namespace ReportFormat
