/*
 * Checks, splits and quotes names for SQL text: SplitFieldList passes each name through
 * IsIdentifier, and Quoted upper-cases a name before handing it to QuotedAsStored.
 */
#include "engine/data/SqlText.h"

namespace sqltext {

namespace {
// Compared by range because QChar::isLetter would also accept letters outside ASCII, such as
// accented ones.
bool isAsciiLetter(QChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

bool IsIdentifier(const QString& name)
{
    if (name.isEmpty() || name.size() > 31 || !isAsciiLetter(name[0]))
        return false;
    for (QChar c : name) {
        if (!isAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '$')
            return false;
    }
    return true;
}

QString Quoted(const QString& name) { return QuotedAsStored(name.toUpper()); }

QString QuotedAsStored(const QString& name)
{
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

bool SplitFieldList(const QString& list, QStringList& names)
{
    names.clear();
    QString normal = list;
    normal.replace(QLatin1Char(','), QLatin1Char(';'));
    for (const QString& part : normal.split(QLatin1Char(';'))) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        // On failure names keeps the parts accepted so far, so a caller must test the result
        // before using it.
        if (!IsIdentifier(name))
            return false;
        names << name;
    }
    return true;
}

}  // namespace sqltext
