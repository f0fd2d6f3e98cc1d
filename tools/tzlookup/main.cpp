// tzlookup: prints the zone (packed H.MM hours, west positive: local time
// plus zone gives UT) and whether the tables are sure of it, for a country
// and state code and a local date and time, as the new-chart dialog would
// fill it in.
//
//   tzlookup [--db ASTRO.ADB] [--longitude D.MM] [--no-time] COUNTRY STATE YYYY-MM-DD HH:MM
//
// Output: "-2.00 sure" or "0.20 not sure". Exit code 1 when the database
// cannot be read, 2 on bad arguments.

#include "engine/chart/Chart.h"
#include "engine/data/Data.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QTextStream>
#include <QTime>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Time zone of a place and local time from astro.adb"));
    parser.addHelpOption();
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
    parser.process(app);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    bool okCountry = false, okState = false, okLon = false;
    const int country = args.value(0).toInt(&okCountry);
    const int state = args.value(1).toInt(&okState);
    const QDate date = QDate::fromString(args.value(2), Qt::ISODate);
    const QTime time = QTime::fromString(args.value(3), QStringLiteral("H:mm"));
    const double lon = parser.value(lonOption).toDouble(&okLon);
    if (args.size() != 4 || !okCountry || !okState || !date.isValid() || !time.isValid() || !okLon) {
        err << "usage: tzlookup [--db ASTRO.ADB] [--longitude D.MM] [--no-time] COUNTRY STATE YYYY-MM-DD HH:MM\n";
        return 2;
    }

    TData data;
    QString error;
    data.AstroDatabase.SetFileName(parser.value(dbOption));
    if (!data.AstroDatabase.Open(error)) {
        err << error << '\n';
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
    if (!data.LastError().isEmpty()) {
        err << data.LastError() << '\n';
        return 1;
    }
    QTextStream(stdout) << QString::number(chart.Zone, 'f', 2) << (sure ? " sure" : " not sure") << '\n';
    return 0;
}
