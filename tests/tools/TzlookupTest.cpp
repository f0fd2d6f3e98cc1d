#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>
#include <utility>

#include <sys/stat.h>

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

/// Starts tzlookup; with cache, that is the user's cache folder, where it
/// keeps its copy of the database.
void Start(QProcess& process, const QStringList& arguments, const QString& cache = {})
{
    if (!cache.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
        process.setProcessEnvironment(environment);
    }
    process.start(QString::fromStdString(testpaths::buildDir() + "/tools/tzlookup/tzlookup"), arguments);
}

tRun Tzlookup(const QStringList& arguments, const QString& cache = {})
{
    QProcess process;
    Start(process, arguments, cache);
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

const QStringList kParis = {"33", "0", "2000-06-01", "12:00"};

/// The files of at least a megabyte under folder: copies of the database
/// and parts of one.
QStringList LargeFiles(const QString& folder)
{
    QStringList files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        if (it.fileInfo().size() >= (1 << 20))
            files << it.filePath();
    }
    files.sort();
    return files;
}

/// The parts of copies under folder, which a copy still being written is.
QStringList Parts(const QString& folder)
{
    QStringList files;
    for (QDirIterator it(folder, {"*.part"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    return files;
}

/// The file's identity (device and inode): a copy made again has another.
std::pair<quint64, quint64> Identity(const QString& file)
{
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino};
}

/// Polls until the condition holds, at most timeoutMs.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(2);
    }
    return true;
}

/// Waits until the process has ended; true at once when it already had
/// (QProcess's own wait says false for a process that is no longer running).
bool Ended(QProcess& process)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(30000);
}

/// Whether the process holds SIGTERM back, as the tool does from the start
/// of its main; before that a signal ends any program the system's way.
bool HoldsTermination(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigBlk:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

// Runs killed outright, while copying or later, leave nothing but the one
// copy that the next run opens again: the copy lives in the user's cache
// folder, not in a temporary folder of each run.
TEST(TzlookupTool, KilledRunsLeaveOneCopyThatTheNextRunsUse)
{
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    for (int run = 0; run < 5; ++run) {
        QProcess process;
        Start(process, kParis, cache.path());
        ASSERT_TRUE(process.waitForStarted());
        // The first three are killed in the middle of their copy, the others
        // wherever they are after a while.
        if (run < 3)
            WaitFor([&] { return !Parts(cache.path()).isEmpty() || process.state() == QProcess::NotRunning; }, 30000);
        else
            process.waitForFinished(run == 3 ? 150 : 400);
        process.kill();
        ASSERT_TRUE(Ended(process));
    }
    const tRun whole = Tzlookup(kParis, cache.path());
    EXPECT_EQ(whole.exitCode, 0) << whole.errors.toStdString();
    EXPECT_EQ(whole.output, QStringLiteral("-2.00 sure"));
    const QStringList copies = LargeFiles(cache.path());
    ASSERT_EQ(copies.size(), 1) << copies.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(Parts(cache.path()).isEmpty());

    const auto identity = Identity(copies.first());
    const tRun again = Tzlookup(kParis, cache.path());
    EXPECT_EQ(again.output, QStringLiteral("-2.00 sure")) << again.errors.toStdString();
    EXPECT_EQ(LargeFiles(cache.path()), copies);
    EXPECT_EQ(Identity(copies.first()), identity) << "the copy was made again";
}

// SIGTERM and SIGINT end a run between two of its steps: an exit status of
// 128 plus the signal's number (or 0 when the run was done), never a crash,
// and no part of a copy left behind.
TEST(TzlookupTool, TerminationEndsARunWithAStatus)
{
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    const struct {
        int signal;
        int afterMs;
    } cases[] = {{SIGTERM, 0}, {SIGINT, 0}, {SIGTERM, 60}, {SIGTERM, 150}, {SIGINT, 250}, {SIGTERM, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "signal " << c.signal << " after " << c.afterMs << " ms");
        QProcess process;
        Start(process, kParis, cache.path());
        ASSERT_TRUE(process.waitForStarted());
        ASSERT_TRUE(WaitFor([&] { return HoldsTermination(process.processId()); }, 30000));
        if (c.afterMs > 0)
            process.waitForFinished(c.afterMs);
        if (process.state() == QProcess::Running)
            ::kill(static_cast<pid_t>(process.processId()), c.signal);
        ASSERT_TRUE(Ended(process));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "ended by a signal";
        const int status = process.exitCode();
        if (c.afterMs == 0)
            EXPECT_EQ(status, 128 + c.signal) << process.readAllStandardError().toStdString();
        else
            EXPECT_TRUE(status == 0 || status == 128 + c.signal) << status;
        EXPECT_TRUE(Parts(cache.path()).isEmpty());
    }
    const tRun whole = Tzlookup(kParis, cache.path());
    EXPECT_EQ(whole.output, QStringLiteral("-2.00 sure")) << whole.errors.toStdString();
    EXPECT_EQ(LargeFiles(cache.path()).size(), 1);
}

}  // namespace
