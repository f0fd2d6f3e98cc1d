#include "tools/common/ReadOnlyData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString tReadOnlyData::Copy(const QString& file, QString& error)
{
    if (!QFileInfo(file).isFile()) {
        error = file + QStringLiteral(": file not found");
        return {};
    }
    if (!folder_.isValid()) {
        error = QStringLiteral("%1: no folder for a copy to read: %2").arg(file, folder_.errorString());
        return {};
    }
    const QString copy = QDir(folder_.path()).filePath(QFileInfo(file).fileName());
    QFile source(file);
    if (QFileInfo::exists(copy) || !source.copy(copy)) {
        error = QStringLiteral("%1: cannot be copied to be read: %2").arg(file, source.errorString());
        return {};
    }
    // The engine opens its databases for writing, whatever the original's
    // permissions were.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    copies_.append({copy, QFileInfo(file).absoluteFilePath()});
    return copy;
}

QString tReadOnlyData::CopyDataSet(const QString& folder, QString& error)
{
    const QDir dir(folder);
    for (const char* name : {"astro.adb", "analysis.adb", "charts.adb"}) {
        const QString file = dir.filePath(QString::fromLatin1(name));
        if (QFileInfo(file).isFile() && Copy(file, error).isEmpty())
            return {};
    }
    return folder_.path() + QLatin1Char('/');
}

QString tReadOnlyData::Original(QString message) const
{
    for (const auto& [copy, original] : copies_)
        message.replace(copy, original);
    return message;
}
