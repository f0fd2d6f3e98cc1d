/*
 * Keeps the points table in a map keyed by row number, so settings tests run without a database.
 * Numbers from 1 up are points and are read in rising order; 0 and below are style rows, read from
 * 0 downwards. Opens, reads and successful writes are counted or logged for the tests to check.
 */
#include "tests/engine/settings/FakePointsTable.h"

FakePointsTable FakePointsTable::Standard()
{
    FakePointsTable table;
    auto add = [&table](int num) {
        tOptionItem item;
        item.NUM = num;
        item.NAME = QStringLiteral("row %1").arg(num);
        item.LINEWIDTH = 2;
        item.FONTSIZE = 10;
        table.rows[num] = item;
    };
    for (int num = 1; num <= 13; ++num)
        add(num);
    add(22);
    for (int num = 0; num >= -41; --num)
        add(num);
    return table;
}

bool FakePointsTable::OpenDatabases(const QString& dataBaseDir, QString& error)
{
    openedFolders.push_back(dataBaseDir);
    error = failOpeningWith;
    return failOpeningWith.isEmpty();
}

void FakePointsTable::ReadBodyItems(tOptionItemList& items)
{
    ++bodyReads;
    items.clear();
    for (const auto& [num, item] : rows)
        if (num >= 1)
            items.push_back(item);
}

void FakePointsTable::ReadStyleItems(tOptionItemList& items)
{
    ++styleReads;
    items.clear();
    // Walking the sorted map backwards gives 0, -1, -2 and so on, so row -5 of the standard set
    // lands at list position 5.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (it->first <= 0)
            items.push_back(it->second);
}

bool FakePointsTable::WritePointValue(int num, tPointColumn column, int value)
{
    auto row = rows.find(num);
    // An unknown row is refused before it is logged, so the log holds no change that was turned
    // down.
    if (row == rows.end())
        return false;
    writes.emplace_back(num, column, value);
    switch (column) {
    case tPointColumn::VISIBLE: row->second.VISIBLE = value != 0; break;
    case tPointColumn::ORB: row->second.ORB = value; break;
    case tPointColumn::COMPAREORB: row->second.COMPAREORB = value; break;
    case tPointColumn::TRANSITORB: row->second.TRANSITORB = value; break;
    }
    return true;
}
