#pragma once

#include "shell/dialogs/DialogCommon.h"
#include "shell/dialogs/DialogWork.h"

class QLayout;
class QLineEdit;
class TDBEdit;
class TDBGrid;
class TDBNavigator;
class TIBTable2;
class tIBTransaction;

/// What the country and state dialogs share: a table of the data module,
/// searched by the beginning of a name (FindEd), browsed in a one-column
/// grid with its navigator, edited in field edits, a row added with Add
/// (the focus then on CodeDBEd); OK posts the row being edited and commits
/// the table's transaction, Cancel takes back only what was changed in the
/// dialog. After OK the table stands on the chosen row.
class tTableDlg : public tStdDialog {
    Q_OBJECT
public:
    ~tTableDlg() override;

    /// After OK: whether the table stood on a row.
    bool HasChoice() const { return hasChoice_; }

    void accept() override;
    void reject() override;

    void FindEdChange(const QString& text);
    void AddBtnClick();

    QLineEdit* FindEd = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;
    TDBEdit* CodeDBEd = nullptr;
    QPushButton* AddBtn = nullptr;

protected:
    /// column: the name column the grid shows and the search looks in.
    tTableDlg(QWidget* owner, const char* name, int helpContext, TIBTable2& table, tIBTransaction* transaction,
              const QString& column);
    /// The browser at the left, fields at the right, the buttons below.
    void Arrange(QLayout* fields);
    /// After the dialog's work was kept (OK) or taken back (Cancel).
    virtual void Closed(bool kept);
    bool IsClosed() const { return closed_; }

    TIBTable2& table_;

private:
    tDialogWork work_;
    QString column_;
    bool hasChoice_ = false;
    bool closed_ = false;
};
