/*
 * Edits the chart file in a modeless window, working directly on the data module's ChartTable.
 * Because that table is shared, the constructor notes its index, filter and field check before
 * changing anything, and finish() puts them back exactly once, whichever way the window closes.
 * Typed values reach the file through PostPending and commit(). Recalculating, adjusting and
 * choosing a city go through rewrite(), which loads the row into a tChart, changes and calculates
 * it, and stores it again. The window has no undo: OK, Cancel and Escape all lead to OkBtnClick.
 */
#include "shell/dialogs/ChtEddlg.h"

#include "engine/chart/Chart.h"
#include "engine/data/Data.h"
#include "engine/data/DataSetModel.h"
#include "engine/techniques/Calc2.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "shell/dialogs/BirthEntry.h"
#include "shell/dialogs/CityDlg.h"
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/FltField.h"
#include "shell/dialogs/TechniqueEntry.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 106;
constexpr int kColumnWidth = 80;

// One opener shared by every editor window; while none is installed, updateButtons keeps OpenBtn
// disabled.
TChartDBDlg::tChartOpener& chartOpener()
{
    static TChartDBDlg::tChartOpener opener;
    return opener;
}

// The grid's columns, in the editor's order (JULIANCAL is not shown).
QStringList gridColumns()
{
    QStringList columns = {"NAME",   "FIRSTNAME", "COMMENT",   "REFERENCE", "IDX",      "ZODIAC",    "BIRTHPLACE",
                           "CHARTTYPE", "HOUSETYPE", "SEX",   "JULIANDAY", "COUNTRY",  "STATE",     "DT",
                           "TM",     "ADJUST",    "LONGITUDE", "LATITUDE",  "SIDERAL_T", "TEXT"};
    // Each of the first twelve points is followed by its flag, giving P1, R1 up to P12, R12, then
    // P13 to P24 alone: 36 columns after the 20 above, 56 in all.
    for (int n = 1; n <= 24; ++n) {
        columns << QStringLiteral("P%1").arg(n);
        if (n <= 12)
            columns << QStringLiteral("R%1").arg(n);
    }
    return columns;
}

const char* const kRomanHouses[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

}  // namespace

void TChartDBDlg::SetChartOpener(tChartOpener opener) { chartOpener() = std::move(opener); }

TChartDBDlg::TChartDBDlg(QWidget* owner) : tStdDialog(owner, "ChartDBDlg", kHelpContext), table_(Data->ChartTable)
{
    // The window deletes itself when closed, so it has to be created with new and the caller must
    // not use the pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    oldIndex_ = table_.IndexFieldNames();
    oldFilter_ = table_.Filter();
    oldFiltered_ = table_.Filtered();
    // What is typed into a field or a cell is held to the ranges of a new
    // chart, and to the file's own rule (its character set), before it
    // reaches the file.
    oldCheck_ = table_.FieldCheck();
    // The file's own rule runs first and its message wins; where there is none, the range check
    // alone decides. The old check is captured by value, so the lambda does not depend on this
    // window.
    table_.SetFieldCheck([fileCheck = oldCheck_](const tFieldDef& field, const QVariant& value, QString& message) {
        return (!fileCheck || fileCheck(field, value, message))
               && BirthEntry::CheckChartColumn(field.Name, field.DisplayLabel, value, message);
    });
    if (!table_.Active() && !table_.Open())
        DialogCommon::ShowDatabaseError(table_.LastError());
    buildForm();
    TranslateCaptions();
    // A commit elsewhere (a chart stored from a window) closes the table:
    // the editor reads it again.
    connect(&table_, &tDataSet::StateChanged, this, [this] {
        // Reopening waits for the event loop, so that whatever closed the table can finish first.
        // Both conditions are then tested again: finish() may have run, or the table may have been
        // reopened already, as DBGrid1TitleClick does. With this window as context, the timer dies
        // with it.
        if (!finished_ && !table_.Active())
            QTimer::singleShot(0, this, [this] {
                if (!finished_ && !table_.Active() && !table_.Open())
                    DialogCommon::ShowDatabaseError(table_.LastError());
            });
    });
    // Moving to another row and changing data can both make the current row appear or vanish, so
    // either refreshes the buttons.
    connect(&table_, &tDataSet::CurrentChanged, this, &TChartDBDlg::updateButtons);
    connect(&table_, &tDataSet::DataChanged, this, &TChartDBDlg::updateButtons);
    updateButtons();
}

// For a window destroyed without closing: the shared table gets its settings back, but nothing is
// committed here.
TChartDBDlg::~TChartDBDlg() { finish(); }

void TChartDBDlg::buildForm()
{
    ChartDBMenu = new QMenuBar(this);
    ChartDBMenu->setObjectName(QStringLiteral("ChartDBMenu"));
    Filters1 = ChartDBMenu->addMenu(QString());
    Filters1->setObjectName(QStringLiteral("Filters1"));
    // Captions stay empty until TranslateCaptions sets them; a null handler leaves the action
    // without effect, and the two such entries are hidden.
    const auto item = [this](QMenu* menu, const char* name, void (TChartDBDlg::*handler)()) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        if (handler)
            connect(a, &QAction::triggered, this, handler);
        return a;
    };
    ByField = item(Filters1, "ByField", &TChartDBDlg::ByFieldClick);
    Byplanet = item(Filters1, "Byplanet", &TChartDBDlg::ByplanetClick);
    ByAspect = item(Filters1, "ByAspect", nullptr);
    ByAspect->setVisible(false);
    Database1 = ChartDBMenu->addMenu(QString());
    Database1->setObjectName(QStringLiteral("Database1"));
    Add1 = item(Database1, "Add1", nullptr);
    Add1->setVisible(false);
    Remove1 = item(Database1, "Remove1", &TChartDBDlg::Remove1Click);
    Delete1 = item(Database1, "Delete1", &TChartDBDlg::Delete1Click);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&table_);
    QList<QPair<QString, int>> columns;
    for (const QString& c : gridColumns())
        columns.append({c, kColumnWidth});
    DBGrid1->SetColumns(columns);
    DBGrid1->Model()->SetReadOnlyFields({QStringLiteral("IDX")});
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TChartDBDlg::DBGrid1TitleClick);

    DBNavigator1 = new TDBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->SetDataSet(&table_);
    FindEd = new QLineEdit(this);
    FindEd->setObjectName(QStringLiteral("FindEd"));
    connect(FindEd, &QLineEdit::textChanged, this, &TChartDBDlg::FindEdChange);

    const auto button = [this](const char* name, void (TChartDBDlg::*handler)()) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    OpenBtn = button("OpenBtn", &TChartDBDlg::OpenBtnClick);
    ReCalcBtn = button("ReCalcBtn", &TChartDBDlg::ReCalcBtnClick);
    AdjustBtn = button("AdjustBtn", &TChartDBDlg::AdjustBtnClick);
    CityBtn = button("CityBtn", &TChartDBDlg::CityBtnClick);
    // OK and Cancel both keep what was done (the editor has no undo).
    disconnect(OkBtn, nullptr, this, nullptr);
    disconnect(CancelBtn, nullptr, this, nullptr);
    connect(OkBtn, &QPushButton::clicked, this, &TChartDBDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TChartDBDlg::OkBtnClick);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(new QLabel(DialogCommon::Text(208), this));
    findRow->addWidget(FindEd, 1);
    findRow->addWidget(DBNavigator1);
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {OpenBtn, ReCalcBtn, AdjustBtn})
        commands->addWidget(b);
    commands->addStretch(1);
    auto* all = new QVBoxLayout(this);
    all->setMenuBar(ChartDBMenu);
    all->addLayout(findRow);
    all->addWidget(DBGrid1, 1);
    // Has to come after CityBtn is created, because buildFields moves that button onto its panel
    // beside the birthplace.
    all->addWidget(buildFields());
    all->addLayout(commands);
    all->addLayout(ButtonRow());
    resize(980, 720);
}

QWidget* TChartDBDlg::buildFields()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // The order counts: these become Edits[0] to Edits[7], and AdjustBtnClick focuses ADJUST by
    // its index 6.
    const struct {
        int Caption;
        const char* Field;
    } edits[] = {{261, "NAME"}, {262, "FIRSTNAME"}, {263, "COMMENT"}, {264, "REFERENCE"},
                 {266, "TM"},   {265, "DT"},        {53, "ADJUST"},   {51, "SEX"}};
    int row = 0;
    for (const auto& e : edits) {
        TDBEdit* edit = MakeFieldEdit(panel, (QStringLiteral("DBEdit") + QString::fromLatin1(e.Field)).toLatin1().constData(),
                                      &table_, QString::fromLatin1(e.Field));
        grid->addWidget(new QLabel(DialogCommon::Text(e.Caption), panel), row, 0);
        grid->addWidget(edit, row++, 1);
        Edits << edit;
    }
    const auto text = [this, panel](const QString& field) {
        auto* t = new TDBText(panel);
        t->setObjectName(QStringLiteral("DBText") + field);
        t->SetDataSet(&table_);
        t->SetDataField(field);
        // Stored text that happens to contain markup is shown as it was typed instead of being
        // rendered.
        t->setTextFormat(Qt::PlainText);
        Texts << t;
        return t;
    };
    const struct {
        int Caption;
        const char* Field;
    } shown[] = {{242, "BIRTHPLACE"}, {54, "LATITUDE"}, {55, "LONGITUDE"}, {241, "COUNTRY"}, {249, "STATE"},
                 {52, "JULIANDAY"},   {57, "SIDERAL_T"}, {103, "ZODIAC"},  {25, "HOUSETYPE"}};
    row = 0;
    for (const auto& s : shown) {
        grid->addWidget(new QLabel(DialogCommon::Text(s.Caption), panel), row, 2);
        grid->addWidget(text(QString::fromLatin1(s.Field)), row, 3);
        if (row == 0) {
            CityBtn->setParent(panel);
            grid->addWidget(CityBtn, row, 4);
        }
        ++row;
    }
    // The stored positions: points 1 to 12 with their retrograde flags,
    // then the cusps of the houses I to XII.
    for (int n = 1; n <= 24; ++n) {
        // Two blocks of twelve rows: n = 12 is row 11 of the block at column 5, with its flag in
        // column 7, and n = 13 is row 0 of the block at column 8, labelled "I".
        const int r = (n - 1) % 12;
        const int column = n <= 12 ? 5 : 8;
        const QString label = n <= 12 ? TechniqueEntry::PointName(n) : QString::fromLatin1(kRomanHouses[n - 13]);
        grid->addWidget(new QLabel(label, panel), r, column);
        grid->addWidget(text(QStringLiteral("P%1").arg(n)), r, column + 1);
        if (n <= 12) {
            auto* box = new TDBCheckBox(panel);
            box->setObjectName(QStringLiteral("DBCheckBoxR%1").arg(n));
            box->setText(QStringLiteral("R"));
            box->SetDataSet(&table_);
            box->SetDataField(QStringLiteral("R%1").arg(n));
            // The flags are results of the calculation, so neither mouse nor keyboard may toggle
            // them; unlike a disabled box, they are not greyed out.
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            box->setFocusPolicy(Qt::NoFocus);
            grid->addWidget(box, r, column + 2);
            RetroBoxes << box;
        }
    }
    return panel;
}

// Needs the widgets of buildForm, so the constructor calls it afterwards.
void TChartDBDlg::TranslateCaptions()
{
    setWindowTitle(DialogCommon::Text(182));
    OkBtn->setText(DialogCommon::Text(222));
    CancelBtn->setText(DialogCommon::Text(223));
    HelpBtn->setText(DialogCommon::Text(45));
    DBNavigator1->SetHints(DialogCommon::NavigatorHints());
    OpenBtn->setText(DialogCommon::Text(163));
    ReCalcBtn->setText(DialogCommon::Text(651));
    AdjustBtn->setText(DialogCommon::Text(267));
    CityBtn->setText(QStringLiteral(">>>"));
    Filters1->setTitle(DialogCommon::Text(224));
    ByField->setText(DialogCommon::Text(225));
    Byplanet->setText(DialogCommon::Text(226));
    ByAspect->setText(DialogCommon::Text(227));
    Database1->setTitle(DialogCommon::Text(123));
    Add1->setText(DialogCommon::Text(218));
    Remove1->setText(DialogCommon::Text(228));
    Delete1->setText(DialogCommon::Text(230));
}

void TChartDBDlg::updateButtons()
{
    // Records count from 1, so a RecNo of 0 means there is no current row to act on.
    const bool row = table_.Active() && table_.RecNo() > 0;
    OpenBtn->setEnabled(row && bool(chartOpener()));
    for (QPushButton* b : {ReCalcBtn, AdjustBtn, CityBtn})
        b->setEnabled(row);
    Delete1->setEnabled(row);
    Remove1->setEnabled(row);
}

void TChartDBDlg::FindEdChange(const QString& text)
{
    // Runs at each keystroke. A row being edited has to be posted before the search moves away
    // from it; if that fails, the search is skipped.
    if (!PostPending(&table_))
        return;
    // Finding no match is not an error: a message appears only when the table reports one.
    if (!table_.Locate(QStringLiteral("NAME"), {text}, tDataSet::loCaseInsensitive | tDataSet::loPartialKey)
        && !table_.LastError().isEmpty())
        DialogCommon::ShowDatabaseError(table_.LastError());
}

void TChartDBDlg::DBGrid1TitleClick(int column)
{
    if (column < 0 || column >= table_.FieldCount() || !PostPending(&table_))
        return;
    // The table is closed while its index changes and opened again in the new order.
    table_.Close();
    table_.SetIndexFieldNames(table_.Field(column).Name);
    if (!table_.Open())
        DialogCommon::ShowDatabaseError(table_.LastError());
}

bool TChartDBDlg::commit()
{
    QString error;
    // The retaining commit keeps the transaction and with it the open table, so the user can go on
    // editing; with no transaction open there is nothing to do and the result is true.
    if (Data->ChartTrans->InTransaction() && !Data->ChartTrans->CommitRetaining(&error)) {
        DialogCommon::ShowDatabaseError(error);
        return false;
    }
    return true;
}

void TChartDBDlg::OpenBtnClick()
{
    // Posting first makes the opened chart include what was just typed.
    if (!chartOpener() || table_.RecNo() < 1 || !PostPending(&table_))
        return;
    tChart chart;
    Data->LoadChart(chart);
    // The chart is local to this handler, so the opener must not hold on to a reference to it. It
    // is loaded before OkBtnClick, because finish() closes the table and may leave it on another
    // row.
    chartOpener()(chart);
    OkBtnClick();
}

void TChartDBDlg::OkBtnClick()
{
    // Posting and committing come before finish(), which cancels a pending edit. If either fails,
    // the window stays open with the row as typed.
    if (!PostPending(&table_) || !commit())
        return;
    finish();
    // Called on the base class by name, since this class's accept() leads back here and would
    // recurse without end.
    QDialog::accept();
}

void TChartDBDlg::accept() { OkBtnClick(); }

// Qt turns Escape into reject(), so Escape keeps the changes too.
void TChartDBDlg::reject() { OkBtnClick(); }

void TChartDBDlg::closeEvent(QCloseEvent* event)
{
    // The window's own close keeps what was posted and drops a row left
    // half edited.
    finish();
    // QDialog answers the close of a visible dialog with reject(), so control can come back
    // through OkBtnClick; finished_ then stops a second restore.
    commit();
    tStdDialog::closeEvent(event);
}

void TChartDBDlg::finish()
{
    if (finished_)
        return;
    // Set before the table closes, since the StateChanged handler would otherwise open it again
    // for this window.
    finished_ = true;
    table_.Cancel();
    table_.SetFieldCheck(oldCheck_);
    const bool wasOpen = table_.Active();
    table_.Close();
    // Filtering is off while the text is replaced, so the old text and the old switch take effect
    // together.
    table_.SetFiltered(false);
    table_.SetFilter(oldFilter_);
    table_.SetFiltered(oldFiltered_);
    table_.SetIndexFieldNames(oldIndex_);
    // Reopened only if it was open before, so other users of the table find it in the state it
    // had, under its former order and filter.
    if (wasOpen && !table_.Open())
        DialogCommon::ShowDatabaseError(table_.LastError());
}

// Applies a change to the current row as a whole chart: load, change, calculate, store, post,
// commit. The calculation comes after the change, so the stored positions fit the new data. A
// failure before the commit is shown and the edit cancelled, which leaves the row as last posted.
// False also when there is no row.
bool TChartDBDlg::rewrite(const std::function<void(tChart&)>& change)
{
    if (table_.RecNo() < 1)
        return false;
    tChart chart;
    Data->LoadChart(chart);
    change(chart);
    TheCalc().CalcChart(chart);
    if (!table_.Edit() || !Data->SaveChart(chart)) {
        // SaveChart reports through Data and Edit through the table, so the table's message serves
        // when Data has none.
        DialogCommon::ShowDatabaseError(Data->LastError().isEmpty() ? table_.LastError() : Data->LastError());
        table_.Cancel();
        return false;
    }
    if (!table_.Post()) {
        DialogCommon::ShowDatabaseError(table_.LastError());
        table_.Cancel();
        return false;
    }
    return commit();
}

void TChartDBDlg::ReCalcBtnClick()
{
    // The change is empty on purpose: the calculation inside rewrite is all that is wanted.
    if (PostPending(&table_))
        rewrite([](tChart&) {});
}

void TChartDBDlg::AdjustBtnClick()
{
    // Does not post first, unlike ReCalcBtnClick: CityBtnClick arrives with the row in edit, and
    // rewrite then posts the new place together with the recalculated values. Only a table at rest
    // without a row is turned away.
    if (table_.State() == tDataSetState::Browse && table_.RecNo() < 1)
        return;
    rewrite([](tChart& chart) {
        // A failure is reported, as a database error or as text 269 when no error is recorded, but
        // rewrite carries on and stores the chart with the adjustment it then holds.
        if (!Data->GetTimeAdjust(chart)) {
            if (!Data->LastError().isEmpty())
                DialogCommon::ShowDatabaseError(Data->LastError());
            else
                MessageBox::Warning(DialogCommon::Text(269));
        }
    });
    if (!Edits.isEmpty())
        Edits[6]->setFocus();  // ADJUST
}

void TChartDBDlg::CityBtnClick()
{
    if (table_.RecNo() < 1 || !PostPending(&table_))
        return;
    tIBQuery2& query = Data->CityQuery;
    if (!query.Active() && !query.Open()) {
        DialogCommon::ShowDatabaseError(query.LastError());
        return;
    }
    TCityFileDlg chooser(this);
    // The chosen city is the row the query stands on after the dialog, so acceptance alone is not
    // enough.
    const bool chosen = DialogRunner::Exec(chooser) == QDialog::Accepted && query.Active() && query.RecNo() > 0;
    if (chosen) {
        if (!table_.Edit()) {
            DialogCommon::ShowDatabaseError(table_.LastError());
        } else {
            const QStringList from = {"CITY", "COUNTRY", "STATE", "LATITUDE", "LONGITUDE"};
            // Paired by position with the list above; only CITY changes its name, to BIRTHPLACE.
            const QStringList to = {"BIRTHPLACE", "COUNTRY", "STATE", "LATITUDE", "LONGITUDE"};
            for (int i = 0; i < from.size(); ++i)
                table_.SetValue(to[i], query.Value(from[i]));
            // A new place can mean another time adjustment, so it is looked up at once; this call
            // also posts and commits the fields set above.
            AdjustBtnClick();
        }
    }
    // Closed whether or not a city was chosen, and only after its values have been copied.
    query.Close();
}

void TChartDBDlg::ByFieldClick()
{
    TFilterFieldDlg dlg(parentWidget());
    DialogRunner::Exec(dlg);
}

void TChartDBDlg::ByplanetClick()
{
    TFilterPlanetDlg dlg(this);
    DialogRunner::Exec(dlg);
}

// The question's number selects the caption, while the text is the same for all. Cancel is the
// default, so a stray Enter deletes nothing.
bool TChartDBDlg::confirm(int question)
{
    MessageBox::tRequest ask;
    ask.Text = DialogCommon::Text(41);
    ask.Caption = DialogCommon::Text(question);
    ask.Icon = MessageBox::tIcon::Question;
    ask.Buttons = QMessageBox::Ok | QMessageBox::Cancel;
    ask.DefaultButton = QMessageBox::Cancel;
    return MessageBox::Show(ask) == QMessageBox::Ok;
}

void TChartDBDlg::Delete1Click()
{
    if (table_.RecNo() < 1 || !confirm(43))
        return;
    if (!table_.Delete()) {
        DialogCommon::ShowDatabaseError(table_.LastError());
        return;
    }
    commit();
}

// Deletes every row the table currently shows: with a filter that lets 30 of 200 charts through,
// those 30 go and 170 remain; without a filter the whole file is emptied.
void TChartDBDlg::Remove1Click()
{
    if (table_.RecNo() < 1 || !confirm(42))
        return;
    table_.Cancel();
    table_.First();
    // Each deletion brings up a further row, so the loop needs no Next. It stops at the first
    // failure, and the rows deleted until then are still committed.
    while (!table_.IsEmpty()) {
        if (!table_.Delete()) {
            DialogCommon::ShowDatabaseError(table_.LastError());
            break;
        }
    }
    if (commit()) {
        // The filter has no rows left to show, so it is switched off to bring the remaining charts
        // into view.
        table_.SetFiltered(false);
        if (!table_.Active() && !table_.Open())
            DialogCommon::ShowDatabaseError(table_.LastError());
    }
}
