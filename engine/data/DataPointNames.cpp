/*
 * Copies names between the in-memory rows of the two tables and plain lists. Reading walks the
 * rows by index without moving the current one; writing goes through Edit, SetValue and Post, and
 * becomes lasting with one retaining commit at the end or is rolled back.
 */
#include "engine/data/Data.h"

// The point and star names of the current language, written into and read
// from PLANETS and STARS for the text object.

namespace {

const QString kNum = QStringLiteral("NUM");
const QString kTyp = QStringLiteral("TYP");
const QString kName = QStringLiteral("NAME");
const QString kShortName = QStringLiteral("SHORTNAME");

// Opens a table that may be closed; false when it cannot be read.
bool ensureOpen(TIBTable2& table) { return table.Active() || table.Open(); }

}  // namespace

bool TData::ReadPointRows(QList<tRow>& rows, QString& error)
{
    rows.clear();
    if (!readPlanetRows()) {
        error = error_;
        return false;
    }
    const int cNum = PlanetTable.FieldIndex(kNum), cTyp = PlanetTable.FieldIndex(kTyp),
              cName = PlanetTable.FieldIndex(kName), cShort = PlanetTable.FieldIndex(kShortName);
    for (int r = 0; r < PlanetTable.RecordCount(); ++r) {
        tRow row;
        row.NUM = PlanetTable.ValueAt(r, cNum).toInt();
        row.TYP = PlanetTable.ValueAt(r, cTyp).toInt();
        row.NAME = PlanetTable.ValueAt(r, cName).toString();
        row.SHORTNAME = PlanetTable.ValueAt(r, cShort).toString();
        rows.append(row);
    }
    // The stable sort leaves rows that share a NUM in table order.
    std::stable_sort(rows.begin(), rows.end(), [](const tRow& a, const tRow& b) { return a.NUM < b.NUM; });
    return true;
}

bool TData::WritePointRows(const QList<tRow>& rows, QString& error)
{
    if (!readPlanetRows()) {
        error = error_;
        return false;
    }
    // Nothing of a rewrite that fails half-way is kept: the table stays in
    // the one language its first row records.
    const auto failed = [this, &error](const QString& message) {
        PlanetTable.Cancel();
        PlanetTrans->Rollback();
        error = message;
        return fail(message);
    };
    for (const tRow& row : rows) {
        // An unknown NUM is passed over without failing the rewrite, so a list may name points
        // this table lacks.
        if (!PlanetTable.Locate(kNum, {row.NUM}, 0))
            continue;
        // The chain stops at the first step that fails, so LastError still belongs to that step
        // when the message is built.
        if (!PlanetTable.Edit() || !PlanetTable.SetValue(kTyp, row.TYP)
            || (!row.NAME.isEmpty() && !PlanetTable.SetValue(kName, row.NAME))
            || (!row.SHORTNAME.isEmpty() && !PlanetTable.SetValue(kShortName, row.SHORTNAME))
            || !PlanetTable.Post())
            return failed(QStringLiteral("PLANETS, NUM %1: %2").arg(row.NUM).arg(PlanetTable.LastError()));
    }
    QString commitError;
    // A retaining commit makes the changes lasting while the transaction goes on, so the open
    // table can be used further.
    if (!PlanetTrans->CommitRetaining(&commitError))
        return failed(commitError);
    return true;
}

bool TData::StarNumbers(QList<std::int32_t>& numbers, QString& error)
{
    numbers.clear();
    if (!ensureOpen(StarTable)) {
        error = StarTable.LastError();
        return fail(error);
    }
    const int cNum = StarTable.FieldIndex(kNum);
    for (int r = 0; r < StarTable.RecordCount(); ++r)
        numbers.append(StarTable.ValueAt(r, cNum).toInt());
    // The table's own order need not follow NUM, so the numbers are sorted here.
    std::sort(numbers.begin(), numbers.end());
    return true;
}

bool TData::WriteStarName(std::int32_t num, const QString& name, QString& error)
{
    if (name.isEmpty())
        return true;
    if (!ensureOpen(StarTable)) {
        error = StarTable.LastError();
        return fail(error);
    }
    const int cNum = StarTable.FieldIndex(kNum);
    // The loop goes on after a match, since several rows may carry the same NUM and each gets the
    // name.
    for (int r = 0; r < StarTable.RecordCount(); ++r) {
        if (StarTable.ValueAt(r, cNum).toInt() != num)
            continue;
        // SetRecNo counts from 1, the loop from 0.
        StarTable.SetRecNo(r + 1);
        if (!StarTable.Edit() || !StarTable.SetValue(kName, name) || !StarTable.Post()) {
            error = QStringLiteral("STARS, NUM %1: %2").arg(num).arg(StarTable.LastError());
            // The pending edit is dropped before the rollback; otherwise the next move in the
            // table would try to post it again.
            StarTable.Cancel();
            StarTrans->Rollback();
            return fail(error);
        }
    }
    if (!StarTrans->CommitRetaining(&error)) {
        StarTrans->Rollback();
        return fail(error);
    }
    return true;
}
