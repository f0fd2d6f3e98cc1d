#pragma once

#include "engine/data/DataSet.h"
#include "engine/data/SQLMaker.h"

/// A query over one table whose SELECT a tSQLMaker builds from Table, Order,
/// Collate, FirstRecords, Filter and a base condition, and which finds a key
/// by its first letters (LocatePrefix), narrowing its rows to those that
/// begin with them. Without a table it runs the statement given by SetSQL.
///
/// Edits go to Table; KeyFields (for the localities: CITY;COUNTRY;STATE)
/// identify the row to change. Owned by the data module.
class tIBQuery2 : public tDataSet {
    Q_OBJECT
public:
    explicit tIBQuery2(QObject* parent = nullptr);

    /// Take effect at the next opening.
    void SetTable(const QString& table) { maker_.Table = table; }
    const QString& Table() const { return maker_.Table; }
    void SetOrder(const QString& order) { maker_.Order = order; }
    const QString& Order() const { return maker_.Order; }
    void SetFirstRecords(int count) { maker_.FirstRecords = count; }
    int FirstRecords() const { return maker_.FirstRecords; }
    /// Reopens an open query.
    void SetCollate(const QString& collate);
    const QString& Collate() const { return maker_.Collation; }
    /// Statement used when there is no table; its values are bound.
    void SetSQL(const sqltext::tSqlFragment& sql) { sql_ = sql; }
    /// The columns that identify a row for edits ("A;B"); empty: the table's key.
    void SetUpdateKeyFields(const QString& fields);
    /// The base condition that LocatePrefix leaves in force; cleared here.
    void ClearBaseCondition() { maker_.BaseCondition = {}; }
    const tSQLMaker& Maker() const { return maker_; }

    /// Moves to the first row whose first key field begins with text: first
    /// among the rows read, then by asking the server for the rows that begin
    /// with text (in the query's collation, "EN_US" when none is set), then
    /// for those that do so in any letter case. The text is a bound value,
    /// taken literally ("%", "_" and quotes included). True when found.
    bool LocatePrefix(const QString& keyFields, const QString& text, int options);
    /// Reads the rows whose field begins with text in any letter case (in
    /// the query's collation), as the last step of LocatePrefix does, and
    /// moves to the first of them. True when there is one.
    bool NarrowToPrefix(const QString& field, const QString& text);
    /// The values of keyFields of the row that comes first, by the ORDER BY
    /// terms of rank (with their bound values), among all rows of the table
    /// whose field begins with text in any letter case, within the filter
    /// while it is on. The rows read and the current row stay as they are.
    /// key is empty when no row begins with text; false on a failure.
    bool BestPrefixRow(const QString& field, const QString& text, const sqltext::tSqlFragment& rank,
                       const QStringList& keyFields, QVariantList& key);

protected:
    bool BuildSelect(sqltext::tSqlFragment& select, QString& error) override;
    QString UpdateTableName() const override { return maker_.Table; }
    QStringList KeyFields() const override;

private:
    /// "upper(field collate C) starting with upper(? collate C)" with text
    /// bound; false when a name is not an identifier.
    bool prefixCondition(const QString& field, const QString& text, sqltext::tSqlFragment& condition);

    tSQLMaker maker_;
    sqltext::tSqlFragment sql_;
    QStringList updateKeys_;
};
