/*
 * Browses the data module's chart table itself, not a copy, so the row the user picks is the row
 * the caller finds afterwards. The constructor notes the table's filter text and order before it
 * changes them; the radio buttons and column titles then go through reorder, the type list sets a
 * filter, and the table's own signals keep the OK button up to date. Closing runs through done,
 * which has restoreTable put the table back before the dialog ends. The destructor makes the same
 * call, and restored_ turns whichever comes second into a no-op.
 */
#include "shell/dialogs/OpenCht.h"

#include "engine/data/Data.h"
#include "shell/dialogs/DBControls.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 102;
const QString kNameOrder = QStringLiteral("NAME");
const QString kReferenceOrder = QStringLiteral("reference");
const QString kDateOrder = QStringLiteral("dt");

}  // namespace

TOpenChartDlg::TOpenChartDlg(QWidget* owner)
    : tStdDialog(owner, "OpenChartDlg", kHelpContext), table_(Data->ChartTable)
{
    // A row left in edit mode elsewhere is posted before the order changes.
    if (!PostPending(&table_))
        table_.Cancel();
    // Both values must be read before the lines below overwrite them, since restoreTable writes
    // them back from here.
    oldFilter_ = table_.Filter();
    oldIndex_ = table_.IndexFieldNames();
    table_.SetFiltered(false);
    table_.SetIndexFieldNames(kNameOrder);
    if (!table_.Active() && !table_.Open())
        DialogCommon::ShowDatabaseError(table_.LastError());
    buildForm();
    TranslateCaptions();
    // The table may have been opened before buildForm connected its signals, so the first state of
    // OK is set by hand.
    updateOk();
}

// Covers a dialog destroyed without done having run. The table is held by reference and therefore
// has to outlive the dialog.
TOpenChartDlg::~TOpenChartDlg() { restoreTable(Rejected); }

void TOpenChartDlg::buildForm()
{
    FindEd = new QLineEdit(this);
    FindEd->setObjectName(QStringLiteral("FindEd"));
    FindEd->setAccessibleName(DialogCommon::Text(208));
    connect(FindEd, &QLineEdit::textChanged, this, &TOpenChartDlg::FindEdChange);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSet(&table_);
    DBGrid1->SetColumns({{QStringLiteral("NAME"), 140},
                         {QStringLiteral("FIRSTNAME"), 110},
                         {QStringLiteral("REFERENCE"), 90},
                         {QStringLiteral("DT"), 85},
                         {QStringLiteral("TM"), 50},
                         {QStringLiteral("BIRTHPLACE"), 120},
                         {QStringLiteral("CHARTTYPE"), 50},
                         {QStringLiteral("COMMENT"), 140}});
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TOpenChartDlg::DBGrid1TitleClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TOpenChartDlg::DBGrid1DblClick);

    DBNavigator1 = new TDBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->SetVisibleButtons(
        {TDBNavigator::nbFirst, TDBNavigator::nbPrior, TDBNavigator::nbNext, TDBNavigator::nbLast});
    DBNavigator1->SetDataSet(&table_);

    IndexBox = new QGroupBox(this);
    IndexBox->setObjectName(QStringLiteral("IndexBox"));
    NameIdxBtn = new QRadioButton(IndexBox);
    NameIdxBtn->setObjectName(QStringLiteral("NameIdxBtn"));
    NameIdxBtn->setChecked(true);
    RefIdxBtn = new QRadioButton(IndexBox);
    RefIdxBtn->setObjectName(QStringLiteral("RefIdxBtn"));
    DateIdxBtn = new QRadioButton(IndexBox);
    DateIdxBtn->setObjectName(QStringLiteral("DateIdxBtn"));
    auto* indexes = new QVBoxLayout(IndexBox);
    for (QRadioButton* b : {NameIdxBtn, RefIdxBtn, DateIdxBtn}) {
        indexes->addWidget(b);
        // A radio button emits clicked even when it is already checked, so after sorting by a
        // column title one click on it brings its order back.
        connect(b, &QRadioButton::clicked, this, &TOpenChartDlg::IdxBtnClick);
    }

    TypeLB = new QListWidget(this);
    TypeLB->setObjectName(QStringLiteral("TypeLB"));
    TypeLB->setAccessibleName(DialogCommon::Text(352));
    // The position in this list matters: TypeLBExit turns row r into chart type r - 1, so the five
    // rows after the first stand for types 0 to 4.
    for (int n : {92, 90, 83, 82, 80, 85})
        TypeLB->addItem(DialogCommon::Text(n));
    TypeLB->setCurrentRow(0);
    // QListWidget has no signal for gaining or losing focus, hence the event filter.
    TypeLB->installEventFilter(this);
    connect(TypeLB, &QListWidget::itemClicked, this, &TOpenChartDlg::TypeLBExit);

    connect(&table_, &tDataSet::DataChanged, this, &TOpenChartDlg::updateOk);
    connect(&table_, &tDataSet::CurrentChanged, this, &TOpenChartDlg::updateOk);

    auto* side = new QVBoxLayout;
    side->addWidget(IndexBox);
    side->addWidget(TypeLB, 1);
    DialogCommon::ArrangeBrowser(this, FindEd, DBGrid1, DBNavigator1, side, ButtonRow());
    resize(860, 480);
}

void TOpenChartDlg::TranslateCaptions()
{
    setWindowTitle(DialogCommon::Text(163) + QLatin1Char(' ') + table_.TableName());
    OkBtn->setText(DialogCommon::Text(222));
    CancelBtn->setText(DialogCommon::Text(223));
    HelpBtn->setText(DialogCommon::Text(45));
    DBNavigator1->SetHints(DialogCommon::NavigatorHints());
    IndexBox->setTitle(DialogCommon::Text(270));
    NameIdxBtn->setText(DialogCommon::Text(261));
    RefIdxBtn->setText(DialogCommon::Text(264));
    DateIdxBtn->setText(DialogCommon::Text(265));
}

bool TOpenChartDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TypeLB) {
        if (event->type() == QEvent::FocusIn)
            TypeLBEnter();
        else if (event->type() == QEvent::FocusOut)
            TypeLBExit();
    }
    return tStdDialog::eventFilter(watched, event);
}

void TOpenChartDlg::updateOk() { OkBtn->setEnabled(table_.Active() && table_.RecNo() > 0); }

void TOpenChartDlg::FindEdChange(const QString& text)
{
    // The reference column is searched only in the order chosen by its
    // radio button (the order's name is compared as it was set).
    const QString column = table_.IndexFieldNames() == kReferenceOrder ? QStringLiteral("REFERENCE") : QStringLiteral("NAME");
    // Locate also returns false when no name matches; only a non-empty LastError is reported, so
    // typing letters that match nothing stays silent.
    if (!table_.Locate(column, {text}, tDataSet::loCaseInsensitive | tDataSet::loPartialKey)
        && !table_.LastError().isEmpty())
        DialogCommon::ShowDatabaseError(table_.LastError());
}

void TOpenChartDlg::reorder(const QString& fields)
{
    table_.Close();
    table_.SetIndexFieldNames(fields);
    if (!table_.Open())
        DialogCommon::ShowDatabaseError(table_.LastError());
}

void TOpenChartDlg::IdxBtnClick()
{
    reorder(RefIdxBtn->isChecked() ? kReferenceOrder : DateIdxBtn->isChecked() ? kDateOrder : kNameOrder);
}

void TOpenChartDlg::DBGrid1TitleClick(int column)
{
    if (column >= 0 && column < table_.FieldCount())
        reorder(table_.Field(column).Name);
}

// Serves both a click on a row and the loss of focus. Row 3, for example, gives the filter
// CHARTTYPE=2; row 0, or -1 when no row is current, switches filtering off.
void TOpenChartDlg::TypeLBExit()
{
    const int row = TypeLB->currentRow();
    if (row <= 0) {
        table_.SetFiltered(false);
    } else {
        table_.SetFilter(QStringLiteral("CHARTTYPE=%1").arg(row - 1));
        table_.SetFiltered(true);
    }
    if (!table_.Active() && !table_.Open())
        DialogCommon::ShowDatabaseError(table_.LastError());
}

// setCurrentRow emits no itemClicked, so this does not run TypeLBExit.
void TOpenChartDlg::TypeLBEnter() { TypeLB->setCurrentRow(0); }

void TOpenChartDlg::DBGrid1DblClick()
{
    if (OkBtn->isEnabled())
        accept();
}

int TOpenChartDlg::restoreTable(int result)
{
    if (restored_)
        return result;
    restored_ = true;
    // The chosen row by its record id, found again once the table has its
    // order back and shows every chart.
    const bool chosen = result == Accepted && table_.Active() && table_.RecNo() > 0;
    // The id has to be read before Close, because changing the order and the filter loses the
    // current row.
    const QVariant id = chosen ? table_.Value(QStringLiteral("IDX")) : QVariant();
    const bool wasOpen = table_.Active();
    table_.Close();
    table_.SetFiltered(false);
    table_.SetFilter(oldFilter_);
    table_.SetIndexFieldNames(oldIndex_);
    // A table that was closed on entry stays closed. If reopening fails, an Accepted turns into
    // Rejected, since there is no row for the caller to load.
    if (wasOpen && !table_.Open()) {
        DialogCommon::ShowDatabaseError(table_.LastError());
        return Rejected;
    }
    if (chosen && !table_.Locate(QStringLiteral("IDX"), {id}, 0))
        return Rejected;
    return result;
}

// QDialog's accept and reject both end here. The table is restored first because that step can
// still change the result.
void TOpenChartDlg::done(int result) { tStdDialog::done(restoreTable(result)); }
