/*
 * Reads and rewrites the names of points and fixed stars directly in the data module's tables,
 * opening a table when it is not open yet. Points are written as one batch in one transaction,
 * while each star is committed by itself. When a table cannot be opened, reading gives an empty
 * list and writing does nothing.
 */
#include "shell/DataPointNames.h"

#include "engine/data/Data.h"

namespace {

bool ensureOpen(tDataSet& table) { return table.Active() || table.Open(); }

}  // namespace

QList<tPointNameTable::tRow> tDataPointNames::ReadPointRows()
{
    QList<tRow> rows;
    TIBTable2& table = data_.PlanetTable;
    if (!ensureOpen(table))
        return rows;
    // The columns are looked up once here and then used by index for each row.
    const int num = table.FieldIndex(QStringLiteral("NUM"));
    const int typ = table.FieldIndex(QStringLiteral("TYP"));
    const int name = table.FieldIndex(QStringLiteral("NAME"));
    const int shortName = table.FieldIndex(QStringLiteral("SHORTNAME"));
    for (int r = 0; r < table.RecordCount(); ++r) {
        tRow row;
        row.NUM = table.ValueAt(r, num).toInt();
        row.TYP = table.ValueAt(r, typ).toInt();
        row.NAME = table.ValueAt(r, name).toString();
        row.SHORTNAME = table.ValueAt(r, shortName).toString();
        rows.append(row);
    }
    return rows;
}

void tDataPointNames::WritePointRows(const QList<tRow>& rows)
{
    TIBTable2& table = data_.PlanetTable;
    if (!ensureOpen(table))
        return;
    bool failed = false;
    for (const tRow& row : rows) {
        // A number the table does not hold is skipped; no row is added for it.
        if (!table.Locate(QStringLiteral("NUM"), {row.NUM}, 0))
            continue;
        // Locate has put the table on this row, so these reads see its present values.
        if (table.AsString(QStringLiteral("NAME")) == row.NAME
            && table.AsString(QStringLiteral("SHORTNAME")) == row.SHORTNAME
            && table.AsInteger(QStringLiteral("TYP")) == row.TYP)
            continue;
        if (!table.Edit() || !table.SetValue(QStringLiteral("NAME"), row.NAME)
            || !table.SetValue(QStringLiteral("SHORTNAME"), row.SHORTNAME)
            || !table.SetValue(QStringLiteral("TYP"), row.TYP) || !table.Post()) {
            // The half-edited row is given up before the transaction is rolled back, and the
            // remaining rows are not tried.
            table.Cancel();
            failed = true;
            break;
        }
    }
    // All rows or none: the first row's TYP says which language the names are in.
    if (failed)
        data_.PlanetTrans->Rollback();
    else
        data_.PlanetTrans->CommitRetaining();
}

QList<std::int32_t> tDataPointNames::StarNumbers()
{
    QList<std::int32_t> numbers;
    TIBTable2& table = data_.StarTable;
    if (!ensureOpen(table))
        return numbers;
    const int num = table.FieldIndex(QStringLiteral("NUM"));
    for (int r = 0; r < table.RecordCount(); ++r)
        numbers.append(table.ValueAt(r, num).toInt());
    return numbers;
}

void tDataPointNames::WriteStarName(std::int32_t num, const QString& name)
{
    TIBTable2& table = data_.StarTable;
    if (!ensureOpen(table) || !table.Locate(QStringLiteral("NUM"), {num}, 0))
        return;
    if (table.AsString(QStringLiteral("NAME")) == name)
        return;
    if (!table.Edit() || !table.SetValue(QStringLiteral("NAME"), name) || !table.Post()) {
        // The rollback covers this star alone; names of stars written by earlier calls are already
        // committed.
        table.Cancel();
        data_.StarTrans->Rollback();
        return;
    }
    data_.StarTrans->CommitRetaining();
}
