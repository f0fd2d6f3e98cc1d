#include "tests/support/EmptyDatabases.h"

#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testpaths {

QString EmptyDatabases(QString& why)
{
    static QTemporaryDir dir;
    static QString result;
    static QString reason;
    static bool done = false;
    if (!done) {
        done = true;
        const QString script = QString::fromStdString(sourceDir()) + QStringLiteral("/data/schema/create-empty.sh");
        if (QStandardPaths::findExecutable(QStringLiteral("isql-fb")).isEmpty()) {
            reason = QStringLiteral("isql-fb is not installed");
        } else if (!QFile::exists(script)) {
            reason = QStringLiteral("no schema script ") + script;
        } else {
            QProcess p;
            p.start(QStringLiteral("bash"), {script, dir.path()});
            if (!p.waitForFinished(120000) || p.exitCode() != 0)
                reason = QStringLiteral("create-empty.sh failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
            else
                result = dir.path();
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
        ASSERT_TRUE(QFile::copy(source + QLatin1Char('/') + name, to.filePath(name))) << f;
        QFile::setPermissions(to.filePath(name), QFile::ReadOwner | QFile::WriteOwner);
    }
}
