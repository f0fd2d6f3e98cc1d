/*
 * Builds the SELECT for a data set and finds rows by the beginning of a text field. Statements
 * come from a maker object holding table, collation and base condition, or from fixed SQL when the
 * maker produces nothing. The prefix searches share one condition builder; two of them store their
 * condition in the maker and reopen the data set, so the narrowing outlasts the call, while
 * BestPrefixRow runs a separate query.
 */
#include "engine/data/IBQuery2.h"

#include <QSqlQuery>

tIBQuery2::tIBQuery2(QObject* parent) : tDataSet(parent) {}

void tIBQuery2::SetCollate(const QString& collate)
{
    if (collate == maker_.Collation)
        return;
    maker_.Collation = collate;
    reopenIf(true);
}

void tIBQuery2::SetUpdateKeyFields(const QString& fields)
{
    // A list that cannot be split leaves no keys, which makes KeyFields fall back to the base
    // class.
    if (!sqltext::SplitFieldList(fields, updateKeys_))
        updateKeys_.clear();
}

QStringList tIBQuery2::KeyFields() const
{
    return updateKeys_.isEmpty() ? tDataSet::KeyFields() : updateKeys_;
}

bool tIBQuery2::BuildSelect(sqltext::tSqlFragment& select, QString& error)
{
    // Works on a copy, so the current filter is not stored in the lasting maker_.
    tSQLMaker maker = maker_;
    if (!FilterCondition(maker.Filter, error))
        return false;
    maker.FilterOn = Filtered();
    if (!maker.BuildSQL(select, error)) {
        error = QStringLiteral("%1: %2").arg(objectName(), error);
        return false;
    }
    if (select.IsEmpty())
        select = sql_;
    if (select.IsEmpty()) {
        error = QStringLiteral("%1: no statement").arg(objectName());
        return false;
    }
    return true;
}

// Field and collation go into the SQL text and must be identifiers; the searched text is bound. An
// empty collation is replaced in maker_ itself, and LocatePrefix relies on that afterwards.
bool tIBQuery2::prefixCondition(const QString& field, const QString& text, sqltext::tSqlFragment& condition)
{
    if (!sqltext::IsIdentifier(field))
        return Fail(QStringLiteral("%1: invalid key field \"%2\"").arg(objectName(), field));
    if (maker_.Collation.isEmpty())
        maker_.Collation = QStringLiteral("EN_US");
    if (!sqltext::IsIdentifier(maker_.Collation))
        return Fail(QStringLiteral("%1: invalid collation \"%2\"").arg(objectName(), maker_.Collation));
    const QString collate = maker_.Collation.toUpper();
    condition = {
        QStringLiteral("upper(%1 collate %2) starting with upper(cast(? as varchar(255) character set ISO8859_1) collate %2)")
            .arg(sqltext::Quoted(field), collate),
        {text}};
    return true;
}

bool tIBQuery2::LocatePrefix(const QString& keyFields, const QString& text, int options)
{
    const QString field = keyFields.section(QLatin1Char(';'), 0, 0).trimmed();
    sqltext::tSqlFragment anyCase;
    // Built before anything is closed, so an invalid field leaves the open rows alone.
    if (!prefixCondition(field, text, anyCase))
        return false;
    if (!Active() && !Open())
        return false;
    if (Locate(field, {text}, options))
        return true;

    // The search widens in steps: the rows already open, then a reopening restricted to the
    // exact-case prefix, then one ignoring case.
    const QString f = sqltext::Quoted(field);
    const QString collate = maker_.Collation.toUpper();
    Close();
    maker_.BaseCondition = {QStringLiteral("(%1 collate %2) starting with ?").arg(f, collate), {text}};
    if (!Open())
        return false;
    if (Locate(field, {text}, options))
        return true;

    Close();
    maker_.BaseCondition = anyCase;
    if (!Open())
        return false;
    return Locate(field, {text}, options);
}

bool tIBQuery2::NarrowToPrefix(const QString& field, const QString& text)
{
    sqltext::tSqlFragment anyCase;
    if (!prefixCondition(field.trimmed(), text, anyCase))
        return false;
    Close();
    maker_.BaseCondition = anyCase;
    if (!Open())
        return false;
    // False can also mean that the data set opened but has no matching row; it stays open and
    // narrowed.
    if (IsEmpty())
        return false;
    First();
    return true;
}

// True with an empty key means the query ran but found nothing. Without a rank, which of several
// matches is returned is undefined.
bool tIBQuery2::BestPrefixRow(const QString& field, const QString& text, const sqltext::tSqlFragment& rank,
                              const QStringList& keyFields, QVariantList& key)
{
    key.clear();
    sqltext::tSqlFragment where;
    if (!prefixCondition(field.trimmed(), text, where))
        return false;
    QStringList columns;
    for (const QString& k : keyFields) {
        if (!sqltext::IsIdentifier(k))
            return Fail(QStringLiteral("%1: invalid key field \"%2\"").arg(objectName(), k));
        columns << sqltext::Quoted(k);
    }
    if (columns.isEmpty() || !sqltext::IsIdentifier(maker_.Table))
        return Fail(QStringLiteral("%1: no table or key to search").arg(objectName()));
    QString error;
    sqltext::tSqlFragment filter;
    if (!FilterCondition(filter, error))
        return Fail(error);
    sqltext::tSqlFragment select{QStringLiteral("select first 1 %1 from %2 where %3")
                                     .arg(columns.join(QStringLiteral(", ")), sqltext::Quoted(maker_.Table), where.Sql),
                                 where.Params};
    // Parameters are added in the order of their placeholders: prefix text, filter values, rank
    // values. The parentheses stop an "or" in the filter from bypassing the prefix condition.
    if (!filter.IsEmpty()) {
        select.Sql += QStringLiteral(" and (%1)").arg(filter.Sql);
        select.Params += filter.Params;
    }
    if (!rank.IsEmpty()) {
        select.Sql += QStringLiteral(" order by ") + rank.Sql;
        select.Params += rank.Params;
    }
    QSqlQuery query;
    if (!Run(query, select, error))
        return Fail(error);
    if (query.next())
        for (int i = 0; i < columns.size(); ++i)
            key << query.value(i);
    return true;
}
