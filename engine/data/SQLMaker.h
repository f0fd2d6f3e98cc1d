#pragma once

#include "engine/data/SqlText.h"

#include <QString>

/// Builds the SELECT of a tIBQuery2 from a few parts: how many rows at most,
/// the table, the columns, the order, a base condition, a filter and a
/// collation for the order. Names are checked identifiers; the conditions
/// arrive as fragments whose values are bound parameters. Owned by its query.
class tSQLMaker {
public:
    int FirstRecords = 0;                // 0: all rows
    QString Table;
    QString FieldList;                   // "A;B"; empty: every column
    QString Order;                       // "A;B"
    sqltext::tSqlFragment BaseCondition;
    sqltext::tSqlFragment Filter;        // used while FilterOn is set
    QString Collation;                   // applied to the first order field
    bool FilterOn = false;

    /// The statement; empty when there is no table. False and a message when
    /// a name is not an identifier.
    bool BuildSQL(sqltext::tSqlFragment& select, QString& error) const;
};
