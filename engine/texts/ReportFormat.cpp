#include "engine/texts/ReportFormat.h"

#include "engine/calc/Angles.h"
#include "engine/chart/DateTimeRec.h"

#include <QDate>

#include <cmath>

namespace ReportFormat {

QString Fixed(double x, int w, int d)
{
    if (!std::isfinite(x))
        x = 0.0;
    QString text = QString::number(x, 'f', d);
    // "-0.00" reads as a negative value that is not there.
    if (text.startsWith(QLatin1Char('-')) && QString::number(std::fabs(x), 'f', d).toDouble() == 0.0)
        text.remove(0, 1);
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

long long RoundEven(double x)
{
    if (!std::isfinite(x))
        return 0;
    return static_cast<long long>(std::nearbyint(x));
}

QString LongDateTime(const tDateTimeRec& when, bool julian, bool twelveHourClock,
                     const QLocale& locale)
{
    QString text;
    const QDate date(when.Year, when.Month, when.Day);
    if (!julian && date.isValid())
        text = locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + QLatin1Char(' ');
    text += QString::number(when.Day) + QLatin1Char(' ');
    text += locale.monthName(when.Month >= 1 && when.Month <= 12 ? when.Month : 1,
                             QLocale::LongFormat);
    text += QLatin1Char(' ') + QString::number(when.Year) + QLatin1Char(' ');
    int hour = when.Hour;
    QString suffix;
    if (twelveHourClock) {
        suffix = hour < 12 ? QStringLiteral(" am") : QStringLiteral(" pm");
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    text += QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(when.Minute, 2, 10,
                                                                          QLatin1Char('0'));
    return text + suffix;
}

}  // namespace ReportFormat
