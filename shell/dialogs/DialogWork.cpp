/*
 * Gives a dialog its own undo point in each of several transactions. Begin records one mark per
 * transaction; a successful Keep, or an Undo, clears them. begun_ tells the destructor whether an
 * Undo is still owed. The transactions are held by bare pointer and must outlive this object.
 */
#include "shell/dialogs/DialogWork.h"

#include "engine/data/DataSet.h"
#include "engine/data/IBDatabase.h"

namespace {

QString nextSavepointName()
{
    // Shared by all dialogs, so one opened from another gets a different name: DIALOG_WORK_1, then
    // DIALOG_WORK_2.
    static int counter = 0;
    return QStringLiteral("DIALOG_WORK_%1").arg(++counter);
}

}  // namespace

tDialogWork::tDialogWork(QList<tIBTransaction*> transactions) : transactions_(std::move(transactions)) {}

tDialogWork::~tDialogWork()
{
    if (begun_)
        Undo();
}

bool tDialogWork::Begin(QString& error)
{
    marks_.clear();
    for (tIBTransaction* t : transactions_) {
        tMark mark{t, nextSavepointName(), -1};
        if (!t->Savepoint(mark.Name, &error)) {
            // If the second of two savepoints fails, the first is already marked, so begun_
            // becomes true and the destructor undoes it.
            begun_ = !marks_.isEmpty();
            return false;
        }
        mark.Generation = t->Generation();
        marks_.append(mark);
    }
    begun_ = true;
    return true;
}

bool tDialogWork::Keep(QString& error)
{
    for (tIBTransaction* t : transactions_) {
        if (t->InTransaction() && !t->CommitRetaining(&error))
            return false;
    }
    marks_.clear();
    begun_ = false;
    return true;
}

void tDialogWork::Undo()
{
    for (const tMark& mark : marks_) {
        tIBTransaction* t = mark.Transaction;
        for (tDataSet* ds : t->DataSets())
            ds->Cancel();
        // A changed generation means the savepoint belonged to an earlier transaction, so there is
        // nothing of this dialog's to roll back here.
        if (!t->InTransaction() || t->Generation() != mark.Generation)
            continue;
        if (!t->RollbackToSavepoint(mark.Name)) {
            // The savepoint is gone with its transaction's work: end it all
            // rather than leave this dialog's changes for a later commit.
            t->Rollback();
            continue;
        }
        t->ReleaseSavepoint(mark.Name);
        for (tDataSet* ds : t->DataSets())
            if (ds->Active())
                ds->Refresh();
    }
    marks_.clear();
    begun_ = false;
}
