#pragma once

#include "engine/data/DataSet.h"

/// A table of one of the databases, shown whole or filtered, in the order of
/// IndexFieldNames (by default its primary key). Collate names the Firebird
/// collation (for the ISO8859_1 character set) applied to the first order
/// field when that field holds text, so that localities and names sort as
/// the user's language does. Locate asks the server first, so a key the
/// table does not hold is answered without searching the rows.
///
/// Owned by the data module; the table name and collation are checked
/// identifiers before they reach SQL.
class TIBTable2 : public tDataSet {
    Q_OBJECT
public:
    explicit TIBTable2(QObject* parent = nullptr);

    /// Takes effect at the next opening.
    void SetTableName(const QString& name);
    const QString& TableName() const { return tableName_; }
    /// "A;B": order fields; empty orders by the primary key. Reopens an open
    /// table.
    void SetIndexFieldNames(const QString& names);
    const QString& IndexFieldNames() const { return indexFieldNames_; }
    /// Collation of the order, empty for none. Reopens an open table.
    void SetCollate(const QString& collate);
    const QString& Collate() const { return collate_; }

    /// Whether the table exists in the database.
    bool Exists();

    bool Locate(const QString& keyFields, const QVariantList& values, int options) override;

    /// The ORDER BY clause this table would use, for inspection.
    QString OrderClause();

protected:
    bool BuildSelect(sqltext::tSqlFragment& select, QString& error) override;
    QString UpdateTableName() const override { return tableName_; }
    bool BeforeOpen(QString& error) override;

private:
    bool filterAndMaster(QStringList& conditions, QVariantList& params, QString& error) const;

    QString tableName_;
    QString indexFieldNames_;
    QString collate_;
};
