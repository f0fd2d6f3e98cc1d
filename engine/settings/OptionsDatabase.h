#pragma once

#include "engine/settings/OptionItem.h"

#include <QString>

/// What the settings object needs from the three databases, declared here so
/// that the settings layer builds and tests without a database client.
///
/// The data module (engine/data) implements it over its connections and its
/// PLANETS table and hands the object to the settings (TOptions::SetDatabase);
/// the settings object never owns it. Until then the settings use
/// tNullOptionsDatabase, which opens nothing and reads no rows, so every item
/// accessor answers with the default record.
///
/// Every call runs on the one GUI thread; none shows a message.
class tOptionsDatabase {
public:
    /// The PLANETS columns the settings write back one value at a time.
    enum class tPointColumn { VISIBLE, ORB, COMPAREORB, TRANSITORB };

    virtual ~tOptionsDatabase() = default;

    /// Closes the three connections, points them at dataBaseDir + "astro.adb",
    /// + "analysis.adb" and + "charts.adb" (dataBaseDir ends with "/") and
    /// opens them again. Returns false and a readable message in error when a
    /// file cannot be opened; the caller decides what to show.
    virtual bool OpenDatabases(const QString& dataBaseDir, QString& error) = 0;

    /// Clears items, then appends one record per PLANETS row with NUM 1 or
    /// more, in ascending NUM. Opens the points table when it is closed and
    /// leaves it open.
    virtual void ReadBodyItems(tOptionItemList& items) = 0;

    /// Clears items, then appends the style records: from the first row with
    /// NUM 0 or more backwards to the first row of the table, so that the
    /// record of row NUM -p stands at position p (NUM 0, -1, -2, ...).
    virtual void ReadStyleItems(tOptionItemList& items) = 0;

    /// Locates the PLANETS row whose NUM is num, sets column to value (VISIBLE
    /// as 1 or 0) and posts the row in its own transaction. Returns false and
    /// writes nothing when no row has that NUM.
    virtual bool WritePointValue(int num, tPointColumn column, int value) = 0;
};

/// The stand-in used until a data module is attached: opening succeeds,
/// reading yields empty lists, writing finds no row.
class tNullOptionsDatabase final : public tOptionsDatabase {
public:
    bool OpenDatabases(const QString& dataBaseDir, QString& error) override;
    void ReadBodyItems(tOptionItemList& items) override;
    void ReadStyleItems(tOptionItemList& items) override;
    bool WritePointValue(int num, tPointColumn column, int value) override;

    /// The folder of the last OpenDatabases call.
    const QString& OpenedFolder() const { return openedFolder_; }

private:
    QString openedFolder_;
};
