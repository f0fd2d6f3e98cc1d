#pragma once

#include "engine/texts/IniFile.h"

#include <QString>

#include <map>

// One language file as the program sees it: the copy shipped beside the
// program (read-only) and the user's own copy in a writable folder, which
// the program writes and which wins, value by value, over the shipped one.
// Both are read once and kept; writes go to the user copy at once.
// Owned by the text object; one per language in use.
class tLanguageFile {
public:
    // shippedPath may name a file that does not exist; so may userPath.
    tLanguageFile(const QString& shippedPath, const QString& userPath);

    // The value of key in section, from the user copy first; empty when
    // neither copy holds a non-empty value.
    QString ReadString(const QString& section, const QString& key) const;
    // The numbered lines of section from both copies, the user's winning;
    // lines whose key is not a whole number are skipped.
    std::map<int, QString> NumberedSection(const QString& section) const;
    // Writes the value into the user copy; false when it cannot be saved.
    bool WriteString(const QString& section, const QString& key, const QString& value);

    const QString& ShippedPath() const { return shippedPath_; }
    const QString& UserPath() const { return userPath_; }

private:
    QString shippedPath_;
    QString userPath_;
    tIniFile shipped_;
    tIniFile user_;
    bool userWritable_ = false;
};
