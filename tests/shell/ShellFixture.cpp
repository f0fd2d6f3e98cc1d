/*
 * Runs the shell's program on a temporary installed tree and stands in for the user who would
 * answer its windows. SetUp chooses the databases, clears the settings, builds the tree and points
 * env at it; start() then checks the files and creates the data module and the form, and TearDown
 * finishes the form before its data goes. The message and dialog handlers, Data, MainForm and the
 * default locale are process-wide, so two recorders or fixtures alive at once would disturb each
 * other.
 */
#include "tests/shell/ShellFixture.h"

#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/core/RegistryIni.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/OpenFileDialog.h"
#include "platform/widgets/ProgramPrinter.h"
#include "tests/support/EmptyDatabases.h"
#include "shell/Program.h"
#include "shell/qn_main.h"
#include "tests/support/TestPaths.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include <gtest/gtest.h>

namespace shelltest {

tRecorder::tRecorder()
{
    // Both handlers capture this, so the recorder must stay at one address while they are
    // installed.
    MessageBox::SetHandler([this](const MessageBox::tRequest& request) {
        Messages.append({request.Text, request.Caption, request.Buttons, request.Detail});
        // With Answers holding 2 and 7, the first message gets 2, the second 7 and a third its own
        // Buttons.
        return Answers.isEmpty() ? request.Buttons : Answers.takeFirst();
    });
    OpenFileDialog::SetHandler([this](const OpenFileDialog::tRequest& request) {
        DialogTitles << request.Title;
        return DialogAnswer.isEmpty() ? request.FileName : DialogAnswer;
    });
}

tRecorder::~tRecorder()
{
    // Empty handlers replace the capturing ones, so no later message reaches a destroyed recorder.
    MessageBox::SetHandler({});
    OpenFileDialog::SetHandler({});
}

void ClearRegistry(const QString& key)
{
    tRegistryIni registry(key);
    // QSettings takes an empty key to mean everything in the current group.
    registry.KeySettings()->remove(QString());
    registry.KeySettings()->sync();
    registry.Flush();
}

void Store(const QString& key, const QString& section, const QString& name, const QString& value)
{
    tRegistryIni registry(key);
    registry.WriteString(section, name, value);
    registry.Flush();
}

QString StoredValue(const QString& key, const QString& section, const QString& name)
{
    tRegistryIni registry(key);
    // Existence is asked first, so a stored empty text reads as empty and not as "<absent>".
    return registry.ValueExists(section, name) ? registry.ReadString(section, name, QString())
                                               : QStringLiteral("<absent>");
}

QString TemplateSourceDir()
{
    return QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/data/html/cgi-text");
}

namespace {

QString fullDataSetDir()
{
    QStringList candidates;
    candidates << QString::fromStdString(testpaths::buildDir()) + QStringLiteral("/share/quintara/dbfiles")
               << QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/build/share/quintara/dbfiles");
    for (const QString& c : candidates) {
        // One missing file rules the folder out: with only astro.adb and charts.adb present, the
        // next candidate is tried.
        bool complete = true;
        for (const char* f : {"/astro.adb", "/charts.adb", "/analysis.adb"})
            complete = complete && QFileInfo(c + QLatin1String(f)).isFile();
        if (complete)
            return c;
    }
    return {};
}

}  // namespace

// Without a full data set fullDataSetDir() is empty too, so an empty dir would compare equal but
// for the first test.
bool IsFullDataSet(const QString& dir) { return !dir.isEmpty() && dir == fullDataSetDir(); }

QString DatabaseSourceDir(QString& why)
{
    const QString full = fullDataSetDir();
    if (!full.isEmpty())
        return full;
    const QString empty = testpaths::EmptyDatabases(why);
    if (empty.isEmpty())
        why = QStringLiteral("no data set built and ") + why;
    return empty;
}

void MakeInstalledDataSet(const QString& folder, const QString& databases)
{
    QDir().mkpath(folder + QStringLiteral("/dbfiles"));
    QDir().mkpath(folder + QStringLiteral("/html/cgi-text"));
    for (const char* f : {"astro.adb", "charts.adb", "analysis.adb"})
        QFile::link(databases + QLatin1Char('/') + QLatin1String(f), folder + QStringLiteral("/dbfiles/") + QLatin1String(f));
    const QDir templates(TemplateSourceDir());
    for (const QString& name : templates.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        const QString target = folder + QStringLiteral("/html/cgi-text/") + name;
        QFile::copy(templates.filePath(name), target);
        // Only the copied templates lose their write permission; doing the same through the
        // database links would change the source files.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed ASSERT returns from this function only, so the caller's next statements still run.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

QStringList TreeSnapshot(const QString& root)
{
    QStringList lines;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // A folder's size is written as -1, because its real size depends on the file system.
        lines << QStringLiteral("%1 %2:%3:%4")
                     .arg(info.filePath())
                     .arg(info.isDir() ? -1 : info.size())
                     .arg(info.lastModified().toMSecsSinceEpoch())
                     .arg(int(info.permissions()));
    }
    // QDirIterator promises no order; sorting lets two snapshots be compared directly.
    lines.sort();
    return lines;
}

void tProgramFixture::SetUp()
{
    QString why;
    databases = Databases(why);
    ASSERT_FALSE(databases.isEmpty()) << why.toStdString();
    ClearRegistry(TPCOptions::DefaultRegistryKey());
    // Every run starts as on a desktop without a default printer.
    ProgramPrinter::Forget();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    documentsRoot = DocumentsFolder::Personal() + QStringLiteral("quintara/");
    // Charts stored by an earlier test must not remain: TechniqueStorageTest expects exactly three
    // rows in the dbfiles below this folder.
    QDir(documentsRoot).removeRecursively();
    install = dir.filePath(QStringLiteral("share/quintara"));
    MakeInstalledDataSet(install, databases);
    env = DefaultDataFileCheckEnv();
    env.ProgramFolder = dir.filePath(QStringLiteral("bin")) + QLatin1Char('/');
    env.InstalledDataFolder = install + QLatin1Char('/');
    QDir().mkpath(env.ProgramFolder);
}

void tProgramFixture::TearDown()
{
    // form is null if start() was not called or the data check failed. FinishRun comes before
    // data.reset() because the form was built on *data.
    if (form)
        FinishRun(form);
    data.reset();
    Data = nullptr;
    TMainForm::SetNatalOpener({});
    QLocale::setDefault(QLocale::system());
}

QString tProgramFixture::Databases(QString& why) { return DatabaseSourceDir(why); }

bool tProgramFixture::start()
{
    if (!CheckDataFiles(env))
        return false;
    data = std::make_unique<TData>();
    Data = data.get();
    form = new TMainForm(*data);
    // Set before FormCreate, so that code it reaches finds both globals. If FormCreate fails, form
    // stays set and TearDown still finishes it.
    MainForm = form;
    return form->FormCreate();
}

// Bypasses fullDataSetDir(), so these tests use the same empty databases whether or not the full
// set is built.
QString tEmptyProgramFixture::Databases(QString& why) { return testpaths::EmptyDatabases(why); }

}  // namespace shelltest
