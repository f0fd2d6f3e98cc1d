#pragma once

#include <QList>
#include <QString>

class tIBTransaction;

/// The changes one dialog makes through the data module's transactions,
/// so that its OK keeps them and its Cancel takes back only them.
///
/// Begin sets a savepoint in each transaction; Keep commits the
/// transactions (the data sets keep their rows; a dialog that stays open
/// begins again);
/// Undo drops the rows being edited, rolls each transaction back to the
/// dialog's savepoint and reads the open data sets again. What was
/// committed meanwhile (by this dialog's Keep, or by a dialog opened from
/// it that its user confirmed) stays; Undo of a transaction that was
/// committed or rolled back since the savepoint leaves it alone. A dialog
/// that goes without Keep or Undo is undone.
class tDialogWork {
public:
    explicit tDialogWork(QList<tIBTransaction*> transactions);
    ~tDialogWork();
    tDialogWork(const tDialogWork&) = delete;
    tDialogWork& operator=(const tDialogWork&) = delete;

    /// False, with the database's message, when a savepoint cannot be set.
    bool Begin(QString& error);
    /// Commits every transaction; false with the database's message on the
    /// first that fails (the rest stay as they were).
    bool Keep(QString& error);
    void Undo();
    bool Begun() const { return begun_; }

private:
    struct tMark {
        tIBTransaction* Transaction = nullptr;
        QString Name;
        int Generation = -1;
    };
    QList<tIBTransaction*> transactions_;
    QList<tMark> marks_;
    bool begun_ = false;
};
