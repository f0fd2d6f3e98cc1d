#pragma once

#include "engine/texts/PointNameTable.h"

#include <QMap>

// Points and fixed-star tables in memory, keeping what is written. With
// checkWidths set, a rewrite with a name longer than the columns of the
// points table is refused whole, as the database refuses it.
class FakePointTable : public tPointNameTable {
public:
    QList<tRow> rows;
    QMap<std::int32_t, QString> stars;
    int writes = 0;
    bool checkWidths = false;

    bool ReadPointRows(QList<tRow>& out, QString&) override
    {
        out = rows;
        return true;
    }
    bool WritePointRows(const QList<tRow>& changed, QString& error) override
    {
        ++writes;
        for (const tRow& row : changed) {
            if (checkWidths && (row.NAME.size() > NameLength || row.SHORTNAME.size() > ShortNameLength)) {
                error = QStringLiteral("string right truncation, NUM %1").arg(row.NUM);
                return false;
            }
        }
        rows = changed;
        return true;
    }
    bool StarNumbers(QList<std::int32_t>& numbers, QString&) override
    {
        numbers = stars.keys();
        return true;
    }
    bool WriteStarName(std::int32_t num, const QString& name, QString&) override
    {
        stars[num] = name;
        return true;
    }
};
