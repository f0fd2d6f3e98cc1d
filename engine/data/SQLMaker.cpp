/*
 * Assembles one SELECT from the maker's fields, refusing a name that is not an identifier before
 * any SQL is written, and collects the values of the conditions in the order of their "?" marks.
 */
#include "engine/data/SQLMaker.h"

namespace {
// An invalid list leaves out untouched; an empty one succeeds with no names, which BuildSQL turns
// into "*" or into no ORDER BY.
bool quotedList(const QString& list, QStringList& out, QString& error)
{
    QStringList names;
    if (!sqltext::SplitFieldList(list, names)) {
        error = QStringLiteral("invalid field list \"%1\"").arg(list);
        return false;
    }
    out.clear();
    for (const QString& n : names)
        out << sqltext::Quoted(n);
    return true;
}
}  // namespace

bool tSQLMaker::BuildSQL(sqltext::tSqlFragment& select, QString& error) const
{
    select = {};
    error.clear();
    if (Table.isEmpty())
        return true;
    if (!sqltext::IsIdentifier(Table)) {
        error = QStringLiteral("invalid table name \"%1\"").arg(Table);
        return false;
    }
    if (!Collation.isEmpty() && !sqltext::IsIdentifier(Collation)) {
        error = QStringLiteral("invalid collation \"%1\"").arg(Collation);
        return false;
    }
    QStringList fields, order;
    if (!quotedList(FieldList, fields, error) || !quotedList(Order, order, error))
        return false;
    QString sql = QStringLiteral("select ");
    if (FirstRecords > 0)
        sql += QStringLiteral("first %1 ").arg(FirstRecords);
    sql += fields.isEmpty() ? QStringLiteral("* ") : fields.join(QStringLiteral(", ")) + QLatin1Char(' ');
    sql += QStringLiteral("from ") + sqltext::Quoted(Table) + QLatin1Char(' ');
    const bool useFilter = FilterOn && !Filter.IsEmpty();
    // AND binds tighter than OR, hence the parentheses: "A = ? or B = ?" with the filter "C = ?"
    // becomes "(A = ? or B = ?) and (C = ?)". The base values go first, as their marks do.
    if (!BaseCondition.IsEmpty() && useFilter) {
        sql += QStringLiteral("where (%1) and (%2) ").arg(BaseCondition.Sql, Filter.Sql);
        select.Params = BaseCondition.Params + Filter.Params;
    } else if (!BaseCondition.IsEmpty()) {
        sql += QStringLiteral("where %1 ").arg(BaseCondition.Sql);
        select.Params = BaseCondition.Params;
    } else if (useFilter) {
        sql += QStringLiteral("where %1 ").arg(Filter.Sql);
        select.Params = Filter.Params;
    }
    if (!order.isEmpty()) {
        // Only the first field takes the collation; without an order it is checked above but not
        // written.
        if (!Collation.isEmpty())
            order[0] += QStringLiteral(" collate ") + Collation.toUpper();
        sql += QStringLiteral("order by ") + order.join(QStringLiteral(", "));
    }
    select.Sql = sql.trimmed();
    return true;
}
