// tzlookup: prints the zone (packed H.MM hours, west positive: local time
// plus zone gives UT) and whether the tables are sure of it, for a country
// and state code and a local date and time, as the new-chart dialog would
// fill it in.
//
//   tzlookup [--db ASTRO.ADB] [--longitude D.MM] [--no-time] COUNTRY STATE YYYY-MM-DD HH:MM
//
// Output: "-2.00 sure" or "0.20 not sure". The database is only read: the
// tool opens a private copy of it, kept in the user's cache folder for the
// next run (see ReadOnlyData.h). Exit code 1 when the database cannot be
// read, 2 on bad arguments: a line naming the operand or option
// that is wrong or out of range, then the usage. A negative number is an
// operand (a state of -1 is out of range, not an unknown option). SIGTERM,
// SIGINT and SIGHUP end it with 128 plus the signal's number, its copy
// closed and kept.

#include "engine/chart/Chart.h"
#include "engine/data/Data.h"
#include "tools/common/ChartInput.h"
#include "tools/common/ReadOnlyData.h"
#include "tools/common/Termination.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QTextStream>
#include <QTime>

#include <cstdint>
#include <limits>

namespace {

const char* const kUsage =
    "usage: tzlookup [--db ASTRO.ADB] [--longitude D.MM] [--no-time] COUNTRY STATE YYYY-MM-DD HH:MM\n";

bool LooksLikeNumber(const QString& text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

/// The arguments with the options first and every operand after "--", so
/// that a negative number ("-1" for the state) is read as an operand, not
/// as an option; an option's value stays with it.
QStringList OperandsLast(const QStringList& arguments, const QStringList& optionsWithValue)
{
    QStringList options, operands;
    bool rest = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (rest || !argument.startsWith(QLatin1Char('-')) || LooksLikeNumber(argument)) {
            operands << argument;
        } else if (argument == QLatin1String("--")) {
            rest = true;
        } else {
            options << argument;
            if (optionsWithValue.contains(argument) && i + 1 < arguments.size())
                options << arguments[++i];
        }
    }
    return QStringList{arguments.value(0)} + options + QStringList{QStringLiteral("--")} + operands;
}

/// An error line naming what is wrong, then the usage; the exit status of
/// bad arguments.
int BadArguments(const QString& what)
{
    QTextStream err(stderr);
    err << "tzlookup: " << what << '\n' << kUsage;
    return 2;
}

/// The operand as a whole number within min..max, else a message naming it.
bool WholeNumber(const QString& text, const char* name, int min, int max, int& value, QString& error)
{
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (!ok)
        error = QStringLiteral("%1 is not a whole number (%2)").arg(QLatin1String(name), text);
    else if (number < min || number > max)
        error = QStringLiteral("%1 is out of range %2 to %3 (%4)").arg(QLatin1String(name)).arg(min).arg(max).arg(text);
    else
        value = static_cast<int>(number);
    return error.isEmpty();
}

}  // namespace

int main(int argc, char** argv)
{
    HoldTerminationSignals();
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Time zone of a place and local time from astro.adb"));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("The astro database."),
                                      QStringLiteral("file"), QStringLiteral(QUINTARA_DEFAULT_ASTRO));
    const QCommandLineOption lonOption(QStringLiteral("longitude"),
                                       QStringLiteral("Longitude of the place, packed D.MM, west positive."),
                                       QStringLiteral("D.MM"), QStringLiteral("0"));
    const QCommandLineOption noTimeOption(QStringLiteral("no-time"), QStringLiteral("The chart has no birth time."));
    parser.addOption(dbOption);
    parser.addOption(lonOption);
    parser.addOption(noTimeOption);
    parser.addPositionalArgument(QStringLiteral("country"), QStringLiteral("Country code."));
    parser.addPositionalArgument(QStringLiteral("state"), QStringLiteral("State code (0 for none)."));
    parser.addPositionalArgument(QStringLiteral("date"), QStringLiteral("Local date, YYYY-MM-DD."));
    parser.addPositionalArgument(QStringLiteral("time"), QStringLiteral("Local time, HH:MM."));
    // Not process(): it ends a bad command line with status 1, which means
    // an unreadable database here.
    if (!parser.parse(OperandsLast(app.arguments(), {QStringLiteral("--db"), QStringLiteral("--longitude")})))
        return BadArguments(parser.errorText());
    if (parser.isSet(helpOption))
        parser.showHelp(0);

    const QStringList args = parser.positionalArguments();
    if (args.size() != 4)
        return BadArguments(QStringLiteral("four operands are needed, %1 given").arg(args.size()));
    QString error;
    int country = 0, state = 0;
    // Codes are whole numbers of the tables' INTEGER columns: every
    // positive one is a code the data may hold (it holds countries up to
    // 67201 and states of them).
    constexpr int kMaxCode = std::numeric_limits<std::int32_t>::max();
    if (!WholeNumber(args[0], "country", 1, kMaxCode, country, error) ||
        !WholeNumber(args[1], "state", 0, kMaxCode, state, error))
        return BadArguments(error);
    const QDate date = QDate::fromString(args[2], Qt::ISODate);
    if (!date.isValid())
        return BadArguments(QStringLiteral("date is no date of the form YYYY-MM-DD (%1)").arg(args[2]));
    if (date.year() < ChartInputMinYear || date.year() > ChartInputMaxYear)
        return BadArguments(QStringLiteral("date is out of the years %1 to %2 (%3)")
                                .arg(ChartInputMinYear).arg(ChartInputMaxYear).arg(args[2]));
    const QTime time = QTime::fromString(args[3], QStringLiteral("H:mm"));
    if (!time.isValid())
        return BadArguments(QStringLiteral("time is no time of the form HH:MM (%1)").arg(args[3]));
    bool okLon = false;
    const double lon = parser.value(lonOption).toDouble(&okLon);
    if (!okLon)
        return BadArguments(QStringLiteral("longitude is not a number (%1)").arg(parser.value(lonOption)));
    if (!(lon >= -180.0 && lon <= 180.0))
        return BadArguments(QStringLiteral("longitude is out of range -180 to 180 (%1)").arg(parser.value(lonOption)));

    // Only read: the database opens as a private copy, which leaves the
    // file itself as it was.
    tReadOnlyData readOnly;
    const QString astro = readOnly.Copy(parser.value(dbOption), error);
    if (const int status = TerminationExitStatus())
        return status;
    TData data;
    data.AstroDatabase.SetFileName(astro);
    if (astro.isEmpty() || !data.AstroDatabase.Open(error)) {
        QTextStream(stderr) << readOnly.Original(error) << '\n';
        return 1;
    }
    tChart chart;
    chart.Country = country;
    chart.State = state;
    chart.Year = std::uint16_t(date.year());
    chart.Month = std::uint16_t(date.month());
    chart.Day = std::uint16_t(date.day());
    chart.Hour = std::uint16_t(time.hour());
    chart.Minute = std::uint16_t(time.minute());
    chart.Longitude = lon;
    if (parser.isSet(noTimeOption))
        chart.HouseSystem = NoHouses;
    const bool sure = data.GetTimeAdjust(chart);
    if (const int status = TerminationExitStatus())
        return status;
    if (!data.LastError().isEmpty()) {
        QTextStream(stderr) << readOnly.Original(data.LastError()) << '\n';
        return 1;
    }
    QTextStream(stdout) << QString::number(chart.Zone, 'f', 2) << (sure ? " sure" : " not sure") << '\n';
    return 0;
}
