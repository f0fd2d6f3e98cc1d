/*
 * Holds the short date and time patterns for the whole run and writes moments in the program's own
 * pattern language. Apply replaces both patterns together; FormatDateTime expands "t" from the
 * current time pattern, then walks the result run by run.
 */
#include "shell/FormatSettings.h"

#include <QLocale>

namespace FormatSettings {

namespace {

QString& shortDate()
{
    static QString format = QStringLiteral("mm/dd/yyyy");
    return format;
}

QString& shortTime()
{
    static QString format = QStringLiteral("hh:nn am/pm");
    return format;
}

QString padded(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

/// How many times the character at i repeats, from i on.
int runLength(const QString& text, qsizetype i)
{
    // Case is ignored, so "Dd" is a run of two. The caller must pass an i inside the text.
    int n = 1;
    while (i + n < text.size() && text[i + n].toLower() == text[i].toLower())
        ++n;
    return n;
}

}  // namespace

void Apply(int dateFormat)
{
    if (dateFormat == 0) {
        shortDate() = QStringLiteral("mm/dd/yyyy");
        shortTime() = QStringLiteral("hh:nn am/pm");
    } else {
        shortDate() = QStringLiteral("dd/mm/yyyy");
        shortTime() = QStringLiteral("hh:nn");
    }
}

const QString& ShortDateFormat() { return shortDate(); }
const QString& ShortTimeFormat() { return shortTime(); }

QString QtShortDateFormat()
{
    // In a Qt date format "mm" means minutes and "MM" the month, so "dd/mm/yyyy" becomes
    // "dd/MM/yyyy".
    QString format = shortDate();
    format.replace(QStringLiteral("mm"), QStringLiteral("MM"));
    return format;
}

QString FormatDateTime(const QString& pattern, const QDateTime& moment)
{
    QString format = pattern;
    // Done before the scan, so that the inserted letters are read as pattern too. It replaces each
    // lower-case t, also one inside literal text.
    format.replace(QLatin1Char('t'), shortTime());
    const bool twelveHour = format.contains(QStringLiteral("am/pm"), Qt::CaseInsensitive);
    const QLocale locale;
    const QDate date = moment.date();
    const QTime time = moment.time();
    int hour = time.hour();
    if (twelveHour) {
        // Hour 0 becomes 12 and 13 becomes 1, so 00:05 reads "12:05 am" and 13:05 "01:05 pm" under
        // "hh:nn am/pm".
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }

    QString out;
    for (qsizetype i = 0; i < format.size();) {
        // Tested before the single letters, as the m in it would otherwise be taken for the month.
        // The choice uses the unconverted hour.
        if (format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        const QChar c = format[i].toLower();
        const int n = runLength(format, i);
        switch (c.unicode()) {
        case 'd':
            out += n >= 4   ? locale.dayName(date.dayOfWeek(), QLocale::LongFormat)
                   : n == 3 ? locale.dayName(date.dayOfWeek(), QLocale::ShortFormat)
                            : padded(date.day(), n);
            break;
        case 'm':
            out += n >= 4   ? locale.monthName(date.month(), QLocale::LongFormat)
                   : n == 3 ? locale.monthName(date.month(), QLocale::ShortFormat)
                            : padded(date.month(), n);
            break;
        // Three or more letters give four digits; fewer give the last two, so 2024 becomes "24".
        case 'y': out += n >= 3 ? padded(date.year(), 4) : padded(date.year() % 100, 2); break;
        case 'h': out += padded(hour, n >= 2 ? 2 : 1); break;
        case 'n': out += padded(time.minute(), n >= 2 ? 2 : 1); break;
        case 's': out += padded(time.second(), n >= 2 ? 2 : 1); break;
        // Separators and other characters are copied with their whole run, in their original case.
        default: out += format.mid(i, n); break;
        }
        i += n;
    }
    return out;
}

}  // namespace FormatSettings
