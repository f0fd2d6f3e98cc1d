#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

/// The database files a tool only reads, as private copies. Embedded
/// Firebird writes into every database file it attaches (its header counts
/// attachments and transactions) even when nothing but reads follow, so a
/// tool that opened the user's files, or the installed ones, would change
/// them. It opens copies instead; the files themselves are only read. A
/// copy also opens while the program holds the file.
///
/// The copies stay in the user's cache folder ($XDG_CACHE_HOME, else
/// ~/.cache, then "Quintara/data-copies"), one folder for each set of
/// originals, so that later runs open them again instead of copying some
/// hundred megabytes each time. A stamp beside the copies names what they
/// were made from (each original's path, size, time of last change and file
/// identity); the copies are made again when an original no longer matches
/// it, and when the run that used them last did not end cleanly (a run
/// takes the stamp away while it has the copies open and puts it back once
/// they are closed). A copy is written under another name and renamed into
/// place, so a run killed while copying leaves a part file that the next
/// copy into that place overwrites.
///
/// Embedded Firebird lets one process at a time attach a file, so a set has
/// a few places for copies (slots), each guarded by a lock file whose lock
/// the system drops when its process ends, however it ends. A run takes the
/// first free slot and waits while all are taken; runs one after the other
/// all use the first. The folder of a set whose originals are all gone is
/// removed when a new set's folder is made. Where the cache folder cannot
/// hold copies, they are made in a temporary folder that goes with this
/// object.
///
/// A termination request (see Termination.h) stops a copy between two of
/// its chunks and a wait for a slot; the call then fails with "interrupted".
class tReadOnlyData {
public:
    tReadOnlyData() = default;
    /// Shuts the embedded database engine down, which closes the copies'
    /// files, and gives the slot back, its copies stamped as good for the
    /// next run: destroy this object only after the databases opened on the
    /// copies are closed, and open none after it.
    ~tReadOnlyData();
    tReadOnlyData(const tReadOnlyData&) = delete;
    tReadOnlyData& operator=(const tReadOnlyData&) = delete;

    /// The private copy of file; empty with a message naming the file
    /// ("FILE: file not found") when it cannot be had.
    QString Copy(const QString& file, QString& error);
    /// Copies of the data set files of folder (astro.adb, analysis.adb,
    /// charts.adb) that are there, side by side; their folder (with a
    /// trailing "/"), or empty with a message.
    QString CopyDataSet(const QString& folder, QString& error);
    /// A message about a copy told of the file it was made from.
    QString Original(QString message) const;

    /// How many slots each set of originals has.
    static constexpr int Slots = 4;

private:
    /// Takes a slot for the originals (existing files) and brings its
    /// copies up to date: once per object.
    bool Take(const QStringList& originals, QString& error);
    bool LockSlot(const QString& entry, QString& error);
    bool Refresh(const QStringList& originals, const QString& stamp, QString& error);

    QString folder_;  // the slot's folder, with a trailing "/"
    int lock_ = -1;   // the slot's lock file, locked while this object lives
    QString stamp_;   // what the copies were made from, written back at the end
    std::unique_ptr<QTemporaryDir> spare_;  // when the cache folder holds no copies
    QList<QPair<QString, QString>> copies_;  // copy, original
};
