/*
 * Writes and runs the SQL behind a dataset over one table. The setters store table, order and
 * collation; BeforeOpen checks the table name and the database, and BuildSelect joins the
 * conditions and the ORDER BY of OrderClause into one statement. filterAndMaster serves both
 * BuildSelect and Locate, so that Locate's probe searches under the same conditions as the SELECT.
 */
#include "engine/data/IBTable2.h"

#include "engine/data/IBDatabase.h"

#include <QSqlQuery>

TIBTable2::TIBTable2(QObject* parent) : tDataSet(parent) {}

void TIBTable2::SetTableName(const QString& name)
{
    if (name == tableName_)
        return;
    // Closed while tableName_ still holds the old name: UpdateTableName returns it, and rows read
    // from one table must not be paired with the name of another.
    Close();
    tableName_ = name;
}

void TIBTable2::SetIndexFieldNames(const QString& names)
{
    if (names == indexFieldNames_)
        return;
    indexFieldNames_ = names;
    reopenIf(true);
}

void TIBTable2::SetCollate(const QString& collate)
{
    if (collate == collate_)
        return;
    collate_ = collate;
    reopenIf(true);
}

bool TIBTable2::Exists() { return Database() && Database()->HasTable(tableName_); }

bool TIBTable2::BeforeOpen(QString& error)
{
    if (!sqltext::IsIdentifier(tableName_)) {
        error = QStringLiteral("%1: invalid table name \"%2\"").arg(objectName(), tableName_);
        return false;
    }
    if (!Database() || !Database()->Connected()) {
        error = Database() ? Database()->Message(QStringLiteral("database is not open"))
                           : QStringLiteral("%1: no database").arg(objectName());
        return false;
    }
    if (!Database()->HasTable(tableName_)) {
        error = Database()->Message(QStringLiteral("table %1 not found").arg(tableName_.toUpper()));
        return false;
    }
    return true;
}

// Order "NAME;CITY" with collation en_us on a text column gives: order by "NAME" collate EN_US,
// "CITY". An invalid list gives an empty clause, as does a table without a key when no order is
// set.
QString TIBTable2::OrderClause()
{
    QStringList fields;
    if (!sqltext::SplitFieldList(indexFieldNames_, fields))
        return {};
    // The key of the table's own metadata when no order is asked for: those
    // names go in as stored, the others were checked as identifiers.
    const bool stored = fields.isEmpty() && Database();
    if (stored)
        fields = Database()->KeyColumns(tableName_);
    if (fields.isEmpty())
        return {};
    QStringList parts;
    for (const QString& f : fields)
        parts << (stored ? sqltext::QuotedAsStored(f) : sqltext::Quoted(f));
    // Firebird accepts a collation on text only, so a numeric or date first field goes without
    // one.
    if (!collate_.isEmpty() && sqltext::IsIdentifier(collate_) && Database()
        && Database()->TextColumns(tableName_).contains(fields.first().toUpper()))
        parts[0] += QStringLiteral(" collate ") + collate_.toUpper();
    return QStringLiteral(" order by ") + parts.join(QStringLiteral(", "));
}

bool TIBTable2::filterAndMaster(QStringList& conditions, QVariantList& params, QString& error) const
{
    sqltext::tSqlFragment filter;
    if (!FilterCondition(filter, error))
        return false;
    for (const sqltext::tSqlFragment& part : {filter, MasterCondition()}) {
        if (!part.IsEmpty()) {
            // Text and values are appended together, which keeps the values in the order of the
            // "?" marks once the conditions are joined.
            conditions << part.Sql;
            params += part.Params;
        }
    }
    return true;
}

bool TIBTable2::BuildSelect(sqltext::tSqlFragment& select, QString& error)
{
    QStringList order;
    // OrderClause passes over an invalid list or collation in silence, so both are refused here
    // with a message; the split names themselves are not used.
    if (!sqltext::SplitFieldList(indexFieldNames_, order)) {
        error = QStringLiteral("%1: invalid order \"%2\"").arg(objectName(), indexFieldNames_);
        return false;
    }
    if (!collate_.isEmpty() && !sqltext::IsIdentifier(collate_)) {
        error = QStringLiteral("%1: invalid collation \"%2\"").arg(objectName(), collate_);
        return false;
    }
    const QString table = sqltext::Quoted(tableName_);
    select = {};
    select.Sql = QStringLiteral("select %1.* from %1").arg(table);
    QStringList conditions;
    if (!filterAndMaster(conditions, select.Params, error))
        return false;
    if (!conditions.isEmpty())
        select.Sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    select.Sql += OrderClause();
    return true;
}

bool TIBTable2::Locate(const QString& keyFields, const QVariantList& values, int options)
{
    if (!Active() || !CheckBrowseMode())
        return false;
    QStringList keys;
    if (!sqltext::SplitFieldList(keyFields, keys) || keys.size() != values.size() || keys.isEmpty())
        return Fail(QStringLiteral("%1: invalid key fields \"%2\"").arg(objectName(), keyFields));
    sqltext::tSqlFragment probe;
    QStringList conditions;
    for (int i = 0; i < keys.size(); ++i) {
        const QString f = sqltext::Quoted(keys[i]);
        // In SQL "= NULL" is never true, so a null value is tested with "is null" and binds
        // nothing.
        if (values[i].isNull()) {
            conditions << f + QStringLiteral(" is null");
            continue;
        }
        const QString lhs = (options & loCaseInsensitive) ? QStringLiteral("upper(%1)").arg(f) : f;
        const QString rhs = (options & loCaseInsensitive) ? QStringLiteral("upper(?)") : QStringLiteral("?");
        conditions << lhs + ((options & loPartialKey) ? QStringLiteral(" starting with ") : QStringLiteral(" = ")) + rhs;
        // UPPER and STARTING WITH work on text, so the value is bound as text; a plain "=" keeps
        // the value's own type.
        probe.Params << ((options & (loCaseInsensitive | loPartialKey)) ? QVariant(values[i].toString()) : values[i]);
    }
    QString error;
    if (!filterAndMaster(conditions, probe.Params, error))
        return Fail(error);
    probe.Sql = QStringLiteral("select first 1 1 from %1 where %2")
                    .arg(sqltext::Quoted(tableName_), conditions.join(QStringLiteral(" and ")));
    QSqlQuery q;
    if (!Run(q, probe, error))
        return Fail(error);
    if (!q.next())
        return false;
    // The probe shows only that a matching row exists in the table; the inherited search has to
    // find it among the dataset's rows.
    return tDataSet::Locate(keyFields, values, options);
}
