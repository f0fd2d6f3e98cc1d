#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

/// The database files a tool only reads, as private copies. Embedded
/// Firebird writes into every database file it attaches (its header counts
/// attachments and transactions) even when nothing but reads follow, so a
/// tool that opened the user's files, or the installed ones, would change
/// them. It opens copies made in a temporary folder instead, which goes
/// with this object; the files themselves are only read. A copy also
/// opens while the program holds the file.
class tReadOnlyData {
public:
    /// Copies file into the private folder; the copy's path, or empty with
    /// a message naming the file ("FILE: file not found").
    QString Copy(const QString& file, QString& error);
    /// Copies the data set files of folder (astro.adb, analysis.adb,
    /// charts.adb) that are there; the private folder, or empty with a
    /// message.
    QString CopyDataSet(const QString& folder, QString& error);
    /// A message about a copy told of the file it was made from.
    QString Original(QString message) const;

private:
    QTemporaryDir folder_;
    QList<QPair<QString, QString>> copies_;  // copy, original
};
