/*
 * Runs a browse-and-edit dialog directly on a caller's table, with a tDialogWork around the edits.
 * The constructor opens the table and begins the work; the search, Add and OK post a half-edited
 * row before going on; accept keeps the work and reject undoes it. closed_ records that one of the
 * two has happened, which the destructor relies on.
 */
#include "shell/dialogs/TableDlg.h"

#include "engine/data/IBTable2.h"
#include "shell/dialogs/DBControls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

tTableDlg::tTableDlg(QWidget* owner, const char* name, int helpContext, TIBTable2& table,
                     tIBTransaction* transaction, const QString& column)
    : tStdDialog(owner, name, helpContext), table_(table), work_({transaction}), column_(column)
{
    constexpr int kColumnWidth = 220;
    FindEd = new QLineEdit(this);
    FindEd->setObjectName(QStringLiteral("FindEd"));
    FindEd->setAccessibleName(DialogCommon::Text(208));
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSet(&table);
    DBGrid1->SetColumns({{column, kColumnWidth}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBNavigator1 = new TDBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->SetVisibleButtons({TDBNavigator::nbFirst, TDBNavigator::nbPrior, TDBNavigator::nbNext,
                                     TDBNavigator::nbLast, TDBNavigator::nbInsert, TDBNavigator::nbDelete});
    DBNavigator1->SetDataSet(&table);
    connect(FindEd, &QLineEdit::textChanged, this, &tTableDlg::FindEdChange);
    CodeDBEd = MakeFieldEdit(this, "CodeDBEd", &table, QStringLiteral("CODE"));
    AddBtn = new QPushButton(DialogCommon::Text(218), this);
    AddBtn->setObjectName(QStringLiteral("AddBtn"));
    connect(AddBtn, &QPushButton::clicked, this, &tTableDlg::AddBtnClick);
    QString error;
    // When opening reports an error the work is not begun and that error alone is shown; the
    // dialog is built either way.
    if (!table.Active() && !table.Open())
        error = table.LastError();
    if (error.isEmpty())
        work_.Begin(error);
    if (!error.isEmpty())
        DialogCommon::ShowDatabaseError(error);
}

tTableDlg::~tTableDlg()
{
    // A dialog destroyed without OK or Cancel counts as cancelled. Closed is not called on this
    // path.
    if (!closed_)
        work_.Undo();
}

void tTableDlg::Arrange(QLayout* fields)
{
    DialogCommon::ArrangeBrowser(this, FindEd, DBGrid1, DBNavigator1, fields, ButtonRow());
}

// Runs with closed_ already set and before QDialog ends the dialog; the default does nothing.
void tTableDlg::Closed(bool) {}

void tTableDlg::FindEdChange(const QString& text)
{
    // Locate moves off the current row, so an edit that cannot be posted stops the search.
    if (PostPending(&table_))
        table_.Locate(column_, {text}, tDataSet::loCaseInsensitive | tDataSet::loPartialKey);
}

void tTableDlg::AddBtnClick()
{
    if (!PostPending(&table_))
        return;
    if (!table_.Append()) {
        DialogCommon::ShowDatabaseError(table_.LastError());
        return;
    }
    CodeDBEd->setFocus();
}

void tTableDlg::accept()
{
    if (!PostPending(&table_))
        return;
    QString error;
    // A failed commit leaves closed_ false and the dialog open, so the user can retry or cancel.
    if (!work_.Keep(error)) {
        DialogCommon::ShowDatabaseError(error);
        return;
    }
    hasChoice_ = table_.Active() && table_.RecNo() > 0;
    closed_ = true;
    Closed(true);
    QDialog::accept();
}

void tTableDlg::reject()
{
    work_.Undo();
    hasChoice_ = false;
    closed_ = true;
    Closed(false);
    QDialog::reject();
}
