#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// The columns of the points table and the fixed-star table that carry
// names, as the text object reads and writes them. Declared here so the
// text layer builds and tests without a database client; the data module
// (engine/data) implements it over its PLANETS and star tables.
class tPointNameTable {
public:
    struct tRow {
        std::int32_t NUM = 0;
        std::int32_t TYP = 0;  // on the first row: the language of the names
        QString NAME;
        QString SHORTNAME;
    };

    virtual ~tPointNameTable() = default;

    // Every row of the points table in ascending NUM.
    virtual QList<tRow> ReadPointRows() = 0;
    // Posts NAME, SHORTNAME and TYP of the given rows (located by NUM) in
    // one transaction.
    virtual void WritePointRows(const QList<tRow>& rows) = 0;
    // The NUM of every row of the fixed-star table.
    virtual QList<std::int32_t> StarNumbers() = 0;
    // Posts the name of the fixed star num.
    virtual void WriteStarName(std::int32_t num, const QString& name) = 0;
};
