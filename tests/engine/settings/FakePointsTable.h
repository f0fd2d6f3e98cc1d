#pragma once

#include "engine/settings/OptionsDatabase.h"

#include <map>
#include <tuple>
#include <vector>

/// An in-memory PLANETS table for the settings tests: rows by NUM, read the
/// way the data module reads them, with a log of what was opened, read and
/// written.
class FakePointsTable : public tOptionsDatabase {
public:
    /// Points 1..13 and 22 and the 42 style rows 0..-41, each NAME "row <NUM>".
    static FakePointsTable Standard();

    bool OpenDatabases(const QString& dataBaseDir, QString& error) override;
    void ReadBodyItems(tOptionItemList& items) override;
    void ReadStyleItems(tOptionItemList& items) override;
    bool WritePointValue(int num, tPointColumn column, int value) override;

    tOptionItem& Row(int num) { return rows[num]; }

    std::map<int, tOptionItem> rows;
    std::vector<QString> openedFolders;
    QString failOpeningWith;  // non-empty: OpenDatabases fails with this message
    int bodyReads = 0;
    int styleReads = 0;
    std::vector<std::tuple<int, tPointColumn, int>> writes;
};
