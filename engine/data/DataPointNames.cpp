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

QList<tPointNameTable::tRow> TData::ReadPointRows()
{
    QList<tRow> rows;
    if (!readPlanetRows())
        return rows;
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
    std::stable_sort(rows.begin(), rows.end(), [](const tRow& a, const tRow& b) { return a.NUM < b.NUM; });
    return rows;
}

void TData::WritePointRows(const QList<tRow>& rows)
{
    if (!readPlanetRows())
        return;
    const auto failed = [this] {
        const QString message = PlanetTable.LastError();
        PlanetTable.Cancel();
        PlanetTrans->Rollback();
        fail(message);
    };
    for (const tRow& row : rows) {
        if (!PlanetTable.Locate(kNum, {row.NUM}, 0))
            continue;
        if (!PlanetTable.Edit() || !PlanetTable.SetValue(kTyp, row.TYP)
            || (!row.NAME.isEmpty() && !PlanetTable.SetValue(kName, row.NAME))
            || (!row.SHORTNAME.isEmpty() && !PlanetTable.SetValue(kShortName, row.SHORTNAME))
            || !PlanetTable.Post()) {
            failed();
            return;
        }
    }
    QString error;
    if (!PlanetTrans->CommitRetaining(&error)) {
        PlanetTrans->Rollback();
        fail(error);
    }
}

QList<std::int32_t> TData::StarNumbers()
{
    QList<std::int32_t> numbers;
    if (!ensureOpen(StarTable)) {
        fail(StarTable.LastError());
        return numbers;
    }
    const int cNum = StarTable.FieldIndex(kNum);
    for (int r = 0; r < StarTable.RecordCount(); ++r)
        numbers.append(StarTable.ValueAt(r, cNum).toInt());
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void TData::WriteStarName(std::int32_t num, const QString& name)
{
    if (name.isEmpty())
        return;
    if (!ensureOpen(StarTable)) {
        fail(StarTable.LastError());
        return;
    }
    const int cNum = StarTable.FieldIndex(kNum);
    for (int r = 0; r < StarTable.RecordCount(); ++r) {
        if (StarTable.ValueAt(r, cNum).toInt() != num)
            continue;
        StarTable.SetRecNo(r + 1);
        if (!StarTable.Edit() || !StarTable.SetValue(kName, name) || !StarTable.Post()) {
            const QString message = StarTable.LastError();
            StarTable.Cancel();
            StarTrans->Rollback();
            fail(message);
            return;
        }
    }
    QString error;
    if (!StarTrans->CommitRetaining(&error)) {
        StarTrans->Rollback();
        fail(error);
    }
}
