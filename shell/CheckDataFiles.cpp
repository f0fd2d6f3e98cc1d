/*
 * Settles at start-up which folder the databases and page templates are used from, and stops the
 * start when something is lacking. CheckDataFiles tests the database client before it touches a
 * file, then tries the recorded root; if that is incomplete it turns to the documents folder,
 * filled from the installed set when needed, or to a file the user picks. Whatever branch supplied
 * the root, firstMissing judges it once more at the end, so the branches report no failures of
 * their own. Only a root that passes is recorded in the settings and kept for CheckedDocumentRoot.
 */
#include "shell/CheckDataFiles.h"

#include "engine/settings/SettingsTable.h"
#include "engine/texts/PCLanguage.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/core/RegistryIni.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/OpenFileDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QSqlDatabase>

namespace {

namespace ST = SettingsTable;

// This one file decides whether a folder counts as holding a data set. A folder that has it is not
// copied into, even when other files of the table are missing there.
const QString kMarker = QStringLiteral("dbfiles/astro.adb");
const QString kTemplates = QStringLiteral("html/cgi-text/");

QString& checkedRoot()
{
    // Empty until a check passes, and made on first use, so it depends on no construction order
    // among static objects.
    static QString root;
    return root;
}

/// The absolute form of a folder, relative ones taken from base; ends with "/".
QString absoluteFolder(const QString& folder, const QString& base)
{
    // An absolute folder ignores base. cleanPath resolves ".." and drops a trailing slash, which
    // is why the slash is added a second time.
    const QString slashed = DocumentsFolder::WithSlash(folder);
    return DocumentsFolder::WithSlash(QDir::cleanPath(QDir(base).absoluteFilePath(slashed)));
}

/// The first file of the table that is missing under root, empty when none.
QString firstMissing(const QString& root)
{
    // Root and name are simply joined, so root must end with "/". A folder that bears the name of
    // a data file counts as missing.
    for (const QString& file : DataFileTable())
        if (!QFileInfo(root + file).isFile())
            return file;
    return QString();
}

/// The documents root of a stored "html" folder: its parent. A value that
/// names no "html" folder gives no root; an empty value the program folder.
QString rootOfStoredValue(const QString& value, const QString& programFolder)
{
    if (value.isEmpty())
        return programFolder;
    const QString html = absoluteFolder(value, programFolder);
    QString trimmed = html;
    // With its trailing slash the path would have an empty file name. For "/home/u/quintara/html/"
    // the shortened path gives the name "html" and the parent "/home/u/quintara", which becomes
    // the root.
    trimmed.chop(1);
    if (QFileInfo(trimmed).fileName().compare(QLatin1String("html"), Qt::CaseInsensitive) != 0)
        return QString();
    return DocumentsFolder::WithSlash(QFileInfo(trimmed).path());
}

/// Copies the installed data set under root without overwriting anything,
/// and makes every file of it under root writable by its owner (the
/// installed files are read-only; the databases must be written to).
/// Failures of single copies show up in the final test.
void copyInstalledDataSet(const QString& from, const QString& root)
{
    QDir dir;
    // The folders must exist first because QFile::copy creates none. The empty entry stands for
    // root itself, and html/tmp is made although no file is copied into it.
    for (const QString& sub : {QString(), QStringLiteral("dbfiles"), QStringLiteral("html/cgi-text"),
                               QStringLiteral("html/tmp")})
        dir.mkpath(root + sub);

    QStringList files = DataFileTable();
    // Templates the table does not name (page variants) travel along.
    const QStringList extra = QDir(from + kTemplates).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : extra)
        if (!files.contains(kTemplates + name))
            files << kTemplates + name;

    for (const QString& file : files) {
        const QString target = root + file;
        // The permission step below stands outside this test, so a file left by an earlier copy
        // keeps its content but still becomes writable.
        if (!QFileInfo::exists(target))
            QFile::copy(from + file, target);
        if (QFileInfo(target).isFile()) {
            const QFile::Permissions perms = QFile::permissions(target);
            // Bits are only added, so what group and others may do stays as it was.
            const QFile::Permissions wanted = perms | QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                              | QFile::WriteUser;
            if (perms != wanted)
                QFile::setPermissions(target, wanted);
        }
    }
}

}  // namespace

const QStringList& DataFileTable()
{
    static const QStringList table = {
        QStringLiteral("dbfiles/astro.adb"),
        QStringLiteral("dbfiles/charts.adb"),
        QStringLiteral("dbfiles/analysis.adb"),
        QStringLiteral("html/cgi-text/comp2.html"),
        QStringLiteral("html/cgi-text/comp2f.html"),
        QStringLiteral("html/cgi-text/compd.html"),
        QStringLiteral("html/cgi-text/compdf.html"),
        QStringLiteral("html/cgi-text/moonret.html"),
        QStringLiteral("html/cgi-text/natal02.html"),
        QStringLiteral("html/cgi-text/natal.html"),
        QStringLiteral("html/cgi-text/now.html"),
        QStringLiteral("html/cgi-text/planetinfo.html"),
        QStringLiteral("html/cgi-text/progress.html"),
        QStringLiteral("html/cgi-text/sunret.html"),
        QStringLiteral("html/cgi-text/trans.html"),
    };
    return table;
}

QString MissingDatabaseClient()
{
    // The versioned library is tried first, then the plain name. A library that loads stays loaded
    // after this object is gone.
    QLibrary client(QStringLiteral("fbclient"), 2);
    if (!client.load()) {
        client.setFileName(QStringLiteral("fbclient"));
        if (!client.load())
            return QStringLiteral("libfbclient.so.2 (%1)").arg(RecordedLanguageText(DefaultDataFileCheckEnv(), 653));
    }
    // Tested after the client, because the driver itself needs the client library; this way the
    // message names the underlying cause.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE")))
        return QStringLiteral("libqsqlibase.so (%1)").arg(RecordedLanguageText(DefaultDataFileCheckEnv(), 654));
    return QString();
}

tDataFileCheckEnv DefaultDataFileCheckEnv()
{
    tDataFileCheckEnv env;
    env.ProgramFolder = DocumentsFolder::ProgramFolder();
    env.InstalledDataFolder = absoluteFolder(QStringLiteral("../share/quintara"), env.ProgramFolder);
    env.DocumentsFolder = DocumentsFolder::Personal();
    env.RegistryKey = QStringLiteral("Software\\Quintara8");
    // The function is stored here, not called, so MissingDatabaseClient can itself ask for this
    // environment without endless recursion.
    env.MissingClient = MissingDatabaseClient;
    return env;
}

bool CheckDataFiles() { return CheckDataFiles(DefaultDataFileCheckEnv()); }

QString RecordedLanguageText(const tDataFileCheckEnv& env, int n)
{
    tRegistryIni registry(env.RegistryKey);
    tPCLanguage language(nullptr, env.ProgramFolder);
    language.SetLanguage(ST::Read(registry, ST::Find(ST::Language, "Current")).toInt());
    return language.GetText(n);
}

bool CheckDataFiles(const tDataFileCheckEnv& env)
{
    const QString programFolder = absoluteFolder(env.ProgramFolder, QDir::currentPath());
    // This changes the current folder of the whole process and is not undone on return. A relative
    // ProgramFolder has to be resolved before it, against the old current folder.
    QDir::setCurrent(programFolder);

    // An environment without this function skips the client test.
    if (env.MissingClient) {
        const QString missing = env.MissingClient();
        if (!missing.isEmpty()) {
            MessageBox::Warning(RecordedLanguageText(env, 538).arg(missing));
            return false;
        }
    }

    tRegistryIni registry(env.RegistryKey);
    const tSettingDef& rootDef = ST::Find(ST::Parameters, "DocumentRoot");
    const QString stored = ST::Read(registry, rootDef).toString();

    QString root = rootOfStoredValue(stored, programFolder);
    // The empty root is caught first, since firstMissing would then look for the files relative to
    // the current folder. One missing file is enough to give up the recorded root.
    if (root.isEmpty() || !firstMissing(root).isEmpty()) {
        const QString documentsRoot = env.DocumentsFolder.isEmpty()
                                          ? absoluteFolder(QStringLiteral("quintara"), QDir::homePath())
                                          : absoluteFolder(env.DocumentsFolder + QStringLiteral("quintara"),
                                                           programFolder);
        root = documentsRoot;
        const QString installed = env.InstalledDataFolder.isEmpty()
                                      ? QString()
                                      : absoluteFolder(env.InstalledDataFolder, programFolder);
        if (!QFileInfo(root + kMarker).isFile()) {
            if (!installed.isEmpty() && QFileInfo(installed + kMarker).isFile()) {
                copyInstalledDataSet(installed, root);
            } else {
                const QString chosen = OpenFileDialog::Execute({RecordedLanguageText(env, 544),
                                                                env.DocumentsFolder, QStringLiteral("astro.adb"),
                                                                RecordedLanguageText(env, 545)});
                // The chosen file is taken to lie at dbfiles/astro.adb of its root.
                const QFileInfo file(QDir(programFolder).absoluteFilePath(chosen));
                // Two steps up from the chosen file: "/data/q/dbfiles/astro.adb" gives
                // "/data/q/dbfiles", then the root "/data/q/".
                root = DocumentsFolder::WithSlash(QFileInfo(file.absolutePath()).absolutePath());
            }
        }
    }

    const QString missing = firstMissing(root);
    if (!missing.isEmpty()) {
        MessageBox::Warning(RecordedLanguageText(env, 538).arg(root + missing));
        return false;
    }

    const QString html = root + QStringLiteral("html/");
    // The texts are compared as stored, so a relative or empty value is replaced by the absolute
    // form even when it led to this same root.
    if (stored != html) {
        ST::Write(registry, rootDef, html);
        registry.Flush();
    }
    // Reached only on success, so a later check that fails leaves the earlier root in place.
    checkedRoot() = root;
    return true;
}

QString CheckedDocumentRoot() { return checkedRoot(); }
