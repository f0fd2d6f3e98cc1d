/*
 * Asks Qt for the documents and program folders and passes both through WithSlash, so that a file
 * name can be appended directly.
 */
#include "platform/core/DocumentsFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace DocumentsFolder {

QString WithSlash(const QString& path)
{
    if (path.isEmpty())
        return path;
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The size test preserves a root: "///" shrinks to "/" and gets nothing added, while "a//"
    // becomes "a" and then "a/".
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    if (result != QLatin1String("/"))
        result += QLatin1Char('/');
    return result;
}

QString Personal()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    return WithSlash(folder);
}

QString ProgramFolder() { return WithSlash(QCoreApplication::applicationDirPath()); }

}  // namespace DocumentsFolder
