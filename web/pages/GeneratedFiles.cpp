/*
 * Builds the unique-name templates for generated files and recognises the finished names; a prefix
 * or extension newly passed to Template needs its own alternative in the pattern, or
 * IsGeneratedName rejects it.
 */
#include "web/pages/GeneratedFiles.h"

#include <QDir>
#include <QRegularExpression>

namespace GeneratedFiles {

QString Template(const QString& folder, const QString& prefix, const QString& extension)
{
    return QDir(folder).filePath(prefix + QStringLiteral("-XXXXXX.") + extension);
}

bool IsGeneratedName(const QString& fileName)
{
    static const QRegularExpression name(
        QStringLiteral("^(?:page-[A-Za-z0-9]{6}\\.html|(?:daisy\\d{1,2}|prev|transits)-[A-Za-z0-9]{6}\\.gif)$"));
    return name.match(fileName).hasMatch();
}

}  // namespace GeneratedFiles
