#include "tests/support/EmptyDatabases.h"

#include "tests/support/TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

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
