#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "tests/support/TestPaths.h"

// The time-zone tool's command line: a wrong or out-of-range operand or
// option is status 2 with a line naming it, never status 1, which says
// the database cannot be read.

namespace {

struct tRun {
    int exitCode = -1;
    QString errors;
    QString output;
};

tRun Tzlookup(const QStringList& arguments)
{
    QProcess process;
    process.start(QString::fromStdString(testpaths::buildDir() + "/tools/tzlookup/tzlookup"), arguments);
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError()),
            QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed()};
}

TEST(TzlookupTool, BadArgumentsNameWhatIsWrongWithStatus2)
{
    const struct {
        QStringList arguments;
        const char* named;
    } cases[] = {
        {{"--longitude", "nan", "33", "0", "2000-01-01", "12:00"}, "longitude is out of range"},
        {{"--longitude", "west", "33", "0", "2000-01-01", "12:00"}, "longitude is not a number"},
        {{"--longitude=1e308", "33", "0", "2000-01-01", "12:00"}, "longitude is out of range"},
        {{"33", "-1", "2000-01-01", "12:00"}, "state is out of range"},
        {{"-33", "0", "2000-01-01", "12:00"}, "country is out of range"},
        {{"0", "0", "2000-01-01", "12:00"}, "country is out of range"},
        {{"2147483648", "0", "2000-01-01", "12:00"}, "country is out of range"},
        {{"33", "x", "2000-01-01", "12:00"}, "state is not a whole number"},
        {{"33", "0", "2000-13-01", "12:00"}, "date is no date"},
        {{"33", "0", "0050-01-01", "12:00"}, "date is out of the years"},
        {{"33", "0", "2000-01-01", "25:00"}, "time is no time"},
        {{"33", "0"}, "four operands are needed"},
        {{"--bogus", "33", "0", "2000-01-01", "12:00"}, "Unknown option"},
    };
    for (const auto& c : cases) {
        const tRun run = Tzlookup(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.errors.startsWith(QStringLiteral("tzlookup: ") + QLatin1String(c.named)))
            << c.arguments.join(' ').toStdString() << ": " << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("usage: tzlookup"))) << run.errors.toStdString();
    }
}

TEST(TzlookupTool, AnUnreadableDatabaseIsStatus1)
{
    const tRun run = Tzlookup({"--db", "/nonexistent/astro.adb", "--longitude", "-2.20", "33", "0", "2000-01-01", "12:00"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("/nonexistent/astro.adb"))) << run.errors.toStdString();
}

/// The file's bytes, hashed.
QByteArray Hash(const QString& file)
{
    QFile in(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return in.open(QIODevice::ReadOnly) && hash.addData(&in) ? hash.result() : QByteArray();
}

// Countries of five digits are in the data (Bonaire 59901, Antarctica
// 67201); the lookup reads the installed database and leaves it as it was.
TEST(TzlookupTool, TakesTheCountriesOfTheDataAndOnlyReadsIt)
{
    const QString installed =
        QString::fromStdString(testpaths::buildDir()) + QStringLiteral("/share/quintara/dbfiles/astro.adb");
    const QByteArray before = Hash(installed);
    ASSERT_FALSE(before.isEmpty()) << installed.toStdString();
    const QDateTime modified = QFileInfo(installed).lastModified();
    const struct {
        const char* country;
        const char* zone;
    } cases[] = {{"59901", "4.00 sure"}, {"67201", "-12.00 sure"}, {"33", "-2.00 sure"}};
    for (const auto& c : cases) {
        const tRun run = Tzlookup({QLatin1String(c.country), "0", "2000-06-01", "12:00"});
        EXPECT_EQ(run.exitCode, 0) << c.country << ": " << run.errors.toStdString();
        EXPECT_EQ(run.output, QLatin1String(c.zone)) << c.country;
    }
    EXPECT_EQ(Hash(installed), before);
    EXPECT_EQ(QFileInfo(installed).lastModified(), modified);
}

}  // namespace
