/*
 * Layers the user's copy of a language file over the shipped one. The constructor loads both,
 * reads ask the user copy first, and a write changes the user copy in memory and saves it at once.
 * An empty value counts as absent, so a blank line in the user copy does not hide a shipped text.
 */
#include "engine/texts/LanguageFile.h"

#include <QFileInfo>

tLanguageFile::tLanguageFile(const QString& shippedPath, const QString& userPath)
    : shippedPath_(shippedPath), userPath_(userPath)
{
    shipped_.Load(shippedPath_);
    // A user copy that exists but cannot be read is never overwritten.
    userWritable_ = userPath_.isEmpty() ? false
                                        : user_.Load(userPath_) || !QFileInfo::exists(userPath_);
}

QString tLanguageFile::ReadString(const QString& section, const QString& key) const
{
    const QString own = user_.ReadString(section, key);
    return own.isEmpty() ? shipped_.ReadString(section, key) : own;
}

std::map<int, QString> tLanguageFile::NumberedSection(const QString& section) const
{
    std::map<int, QString> result;
    for (const tIniFile* file : {&user_, &shipped_}) {
        for (const auto& [key, value] : file->SectionValues(section)) {
            bool ok = false;
            const int n = key.toInt(&ok);
            // The user copy is walked first and emplace leaves an existing number alone: with 5=A
            // there and 5=B shipped, 5 gives A.
            if (ok && !value.isEmpty()) result.emplace(n, value);  // keeps the first
        }
    }
    return result;
}

bool tLanguageFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (!userWritable_) return false;
    user_.WriteString(section, key, value);
    return user_.Save(userPath_);
}
