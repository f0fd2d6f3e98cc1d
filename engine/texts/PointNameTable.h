#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// The columns of the points table and the fixed-star table that carry
// names, as the text object reads and writes them. Declared here so the
// text layer builds and tests without a database client; the data module
// (engine/data) implements it over its PLANETS and star tables.
//
// Every operation returns false, with the cause in error, when the table
// cannot be read or does not take what is written.
class tPointNameTable {
public:
    struct tRow {
        std::int32_t NUM = 0;
        std::int32_t TYP = 0;  // on the first row: the language of the names
        QString NAME;
        QString SHORTNAME;
    };

    // Characters NAME and SHORTNAME hold in the points table (as every
    // astro.adb has them, also the users' older copies).
    static constexpr qsizetype NameLength = 30;
    static constexpr qsizetype ShortNameLength = 5;

    virtual ~tPointNameTable() = default;

    // Every row of the points table in ascending NUM.
    virtual bool ReadPointRows(QList<tRow>& rows, QString& error) = 0;
    // Posts NAME, SHORTNAME and TYP of the given rows (located by NUM) in
    // one transaction: all of them or, on a failure, none.
    virtual bool WritePointRows(const QList<tRow>& rows, QString& error) = 0;
    // The NUM of every row of the fixed-star table.
    virtual bool StarNumbers(QList<std::int32_t>& numbers, QString& error) = 0;
    // Posts the name of the fixed star num.
    virtual bool WriteStarName(std::int32_t num, const QString& name, QString& error) = 0;
};
