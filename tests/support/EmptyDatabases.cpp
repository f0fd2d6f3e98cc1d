/*
 * Supplies the tests with database files: empty ones built from the schema by a shell script, or
 * the full data set found on disk, and copies of either to work on. The empty set is kept in a
 * folder named after a hash of the schema, so a changed schema gets a new folder. A lock file and
 * a marker file let several test programs share that folder: one builds, the others wait and then
 * find it finished.
 */
#include "tests/support/EmptyDatabases.h"

#include "tests/support/TestPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace testpaths {

namespace {

// A fingerprint of what the empty databases are made from: the script and
// every schema file it reads.
QString schemaFingerprint(const QDir& schema)
{
    // Sorting by name keeps the hash the same from run to run. The names are hashed too, so
    // renaming a file changes the result even when its contents stay.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& name : schema.entryList({QStringLiteral("*.sh"), QStringLiteral("*.sql")}, QDir::Files,
                                                QDir::Name)) {
        QFile f(schema.filePath(name));
        if (f.open(QIODevice::ReadOnly)) {
            hash.addData(name.toUtf8());
            hash.addData(f.readAll());
        }
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

}  // namespace

QString EmptyDatabases(QString& why)
{
    // One attempt per process: a failure is remembered like a success, and later calls return the
    // same folder or reason.
    static QString result;
    static QString reason;
    static bool done = false;
    if (!done) {
        done = true;
        const QDir schema(QString::fromStdString(sourceDir()) + QStringLiteral("/data/schema"));
        const QString script = schema.filePath(QStringLiteral("create-empty.sh"));
        // Made once per schema for every test program of the build tree: a
        // test program only reads them (each test copies them first).
        const QString cache = QString::fromStdString(outputDir("empty-databases"));
        const QString folder = cache + QLatin1Char('/') + schemaFingerprint(schema);
        const QString marker = folder + QStringLiteral("/.complete");
        // The lock lies beside the folder, not in it, because the folder is deleted and made again
        // while the lock is held.
        QLockFile lock(folder + QStringLiteral(".lock"));
        // By default QLockFile may treat a lock older than 30 seconds as left over, while the
        // script may take up to 120 seconds; 0 turns that age limit off.
        lock.setStaleLockTime(0);
        if (QStandardPaths::findExecutable(QStringLiteral("isql-fb")).isEmpty()) {
            reason = QStringLiteral("isql-fb is not installed");
        } else if (!QFile::exists(script)) {
            reason = QStringLiteral("no schema script ") + script;
        } else if (!lock.lock()) {
            // The marker is looked for after the lock is taken, so a program that waited for the
            // builder uses its result.
            reason = QStringLiteral("cannot lock ") + folder;
        } else if (QFile::exists(marker)) {
            result = folder;
        } else {
            // A folder without the marker comes from a build that did not finish, so it is cleared
            // first.
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            QProcess p;
            p.start(QStringLiteral("bash"), {script, folder});
            if (!p.waitForFinished(120000) || p.exitCode() != 0) {
                reason = QStringLiteral("create-empty.sh failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
            } else {
                // Written last, once the script has succeeded.
                QFile done(marker);
                done.open(QIODevice::WriteOnly);
                result = folder;
            }
        }
    }
    why = reason;
    return result;
}

}  // namespace testpaths

QString FullDataSetDir()
{
    QStringList candidates;
    const QByteArray env = qgetenv("QUINTARA_DATASET_DIR");
    if (!env.isEmpty())
        candidates << QString::fromLocal8Bit(env);
    // The environment variable is tried first, then the two build folders; the first folder
    // holding astro.adb wins.
    candidates << QString::fromStdString(testpaths::buildDir()) + QStringLiteral("/share/quintara/dbfiles")
               << QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/build/share/quintara/dbfiles");
    for (const QString& c : candidates)
        if (QFile::exists(c + QStringLiteral("/astro.adb")))
            return c;
    return {};
}

void CopyDatabases(const QString& source, const QString& target, std::initializer_list<const char*> names)
{
    const QDir to(target);
    for (const char* f : names) {
        const QString name = QString::fromLatin1(f);
        // QFile::copy does not overwrite, so a file of that name already in the target fails the
        // test.
        ASSERT_TRUE(QFile::copy(source + QLatin1Char('/') + name, to.filePath(name))) << f;
        // A copy takes over the permissions of its source, which may be read-only.
        QFile::setPermissions(to.filePath(name), QFile::ReadOwner | QFile::WriteOwner);
    }
}
