/*
 * Lets the user edit two linked tables side by side in grids and holds the changes in one
 * tDialogWork until OK or Cancel. The constructor copies the set-up of the data module's tables
 * onto the dialog's own, opens the first, begins the work and builds the form. Leaving the first
 * grid refilters the second to the TAB of the current row. accept posts pending rows before it
 * commits; reject undoes, and so does the destructor unless closed_ says the work has already
 * ended.
 */
#include "shell/dialogs/TimeDlg.h"

#include "engine/data/Data.h"
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/DialogCommon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 1083;

// A table of the dialog's own over the table the data module shows, with its
// labels and date format, in the module's transaction for that table.
void shadow(TIBTable2& own, const TIBTable2& module, const char* name)
{
    own.setObjectName(QString::fromLatin1(name));
    own.SetTableName(module.TableName());
    own.SetIndexFieldNames(module.IndexFieldNames());
    own.SetTransaction(module.Transaction());
    own.CopyDisplayTexts(module);
}

}  // namespace

TTimeFileDlg::TTimeFileDlg(QWidget* owner)
    : tStdDialog(owner, "TimeFileDlg", kHelpContext), data_(*Data), work_({Data->Time1Trans, Data->Time2Trans})
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    shadow(Time1Table, data_.Time1Table, "Time1Table");
    shadow(Time2Table, data_.Time2Table, "Time2Table");
    QString error;
    // A failure is only remembered here: the work is then not begun, but the form is still built,
    // and the message follows once the widgets exist.
    if (!Time1Table.Open())
        error = Time1Table.LastError();
    if (error.isEmpty())
        work_.Begin(error);
    buildForm();
    // The TIME2 grid starts on the table of the first TIME1 row.
    Time1DBGridExit();
    if (!error.isEmpty())
        DialogCommon::ShowDatabaseError(error);
}

TTimeFileDlg::~TTimeFileDlg()
{
    // Covers a dialog destroyed without OK or Cancel; after either of them the work has ended and
    // must not be undone here.
    if (!closed_)
        work_.Undo();
}

void TTimeFileDlg::buildForm()
{
    setWindowTitle(DialogCommon::Text(187));
    const auto grid = [this](const char* name, TIBTable2* table, const QList<QPair<QString, int>>& columns) {
        auto* g = new TDBGrid(this);
        g->setObjectName(QString::fromLatin1(name));
        g->SetDataSet(table);
        g->SetColumns(columns);
        return g;
    };
    const auto navigator = [this](const char* name, TIBTable2* table) {
        auto* n = new TDBNavigator(this);
        n->setObjectName(QString::fromLatin1(name));
        n->SetDataSet(table);
        return n;
    };
    Time1DBGrid = grid("Time1DBGrid", &Time1Table,
                       {{QStringLiteral("COUNTRY"), 60}, {QStringLiteral("STATE"), 60}, {QStringLiteral("DT"), 100},
                        {QStringLiteral("ADJUST"), 60}, {QStringLiteral("TAB"), 60}});
    Time1DBGrid->installEventFilter(this);
    DBNavigator2 = navigator("DBNavigator2", &Time1Table);
    DBGrid1 = grid("DBGrid1", &Time2Table,
                   {{QStringLiteral("TAB"), 60}, {QStringLiteral("DT"), 100}, {QStringLiteral("TM"), 60},
                    {QStringLiteral("ADJUST"), 70}, {QStringLiteral("ASK"), 60}});
    DBNavigator1 = navigator("DBNavigator1", &Time2Table);


    auto* left = new QVBoxLayout;
    left->addWidget(Time1DBGrid, 1);
    left->addWidget(DBNavigator2);
    auto* right = new QVBoxLayout;
    right->addWidget(DBGrid1, 1);
    right->addWidget(DBNavigator1);
    auto* grids = new QHBoxLayout;
    grids->addLayout(left, 1);
    grids->addLayout(right, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grids, 1);
    all->addLayout(ButtonRow());
    Time1DBGrid->setFocus();
    resize(820, 480);
}

bool TTimeFileDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Time1DBGrid && event->type() == QEvent::FocusOut)
        Time1DBGridExit();
    return QDialog::eventFilter(watched, event);
}

void TTimeFileDlg::Time1DBGridExit()
{
    // Without a current row there is no TAB to filter by, so the second grid keeps what it shows.
    if (!Time1Table.Active() || Time1Table.RecNo() < 1)
        return;
    // A row being edited is posted while its own filter still holds; if that fails, the second
    // grid stays on the old table.
    if (!PostPending(&Time2Table))
        return;
    // A TAB of 3 gives the filter "TAB=3". It is set before the first Open, so the table opens
    // already filtered.
    Time2Table.SetFilter(QStringLiteral("TAB=%1").arg(Time1Table.AsInteger(QStringLiteral("TAB"))));
    Time2Table.SetFiltered(true);
    if (!Time2Table.Active() && !Time2Table.Open())
        DialogCommon::ShowDatabaseError(Time2Table.LastError());
}

void TTimeFileDlg::accept()
{
    if (!PostPending(&Time1Table) || !PostPending(&Time2Table))
        return;
    QString error;
    // When the commit fails the dialog stays open and closed_ stays false, so Cancel can still
    // undo the changes.
    if (!work_.Keep(error)) {
        DialogCommon::ShowDatabaseError(error);
        return;
    }
    closed_ = true;
    QDialog::accept();
}

void TTimeFileDlg::reject()
{
    work_.Undo();
    closed_ = true;
    QDialog::reject();
}
