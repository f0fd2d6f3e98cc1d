#pragma once

#include "engine/chart/PointRows.h"
#include "engine/settings/OptionsDatabase.h"

#include <QString>

#include <vector>

/// The points table as the project ships it (data/points/planets.tsv): the
/// rows the chart points are made from and the display records of the
/// points and the drawing styles, as the data set's PLANETS table gives
/// them. Fixed stars whose catalogue place is taken from the star table
/// ("*") get longitude and latitude 0 here.
struct tPointsTable {
    std::vector<tPointRow> Rows;  // NUM 1 and up, ascending
    tOptionItemList Bodies;       // NUM 1 and up, ascending
    tOptionItemList Styles;       // NUM 0, -1, -2, ...: the record of NUM -p at position p

    /// Reads the file; false with a message naming the line on a bad row.
    bool Read(const QString& path, QString& error);
};

/// A settings database that serves the records of a points table and opens
/// and writes nothing: the developer tools and the tests draw with the
/// shipped display records without a database.
class tPointsTableDatabase : public tOptionsDatabase {
public:
    explicit tPointsTableDatabase(tPointsTable table) : table_(std::move(table)) {}

    tPointsTable& Table() { return table_; }

    bool OpenDatabases(const QString& dataBaseDir, QString& error) override;
    void ReadBodyItems(tOptionItemList& items) override;
    void ReadStyleItems(tOptionItemList& items) override;
    bool WritePointValue(int num, tPointColumn column, int value) override;

private:
    tPointsTable table_;
};
