#include "shell/dialogs/StarDlg.h"

#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "shell/dialogs/DBControls.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 1085;
const char* const kFormulaFields[3] = {"PLUS1", "PLUS2", "MINUS"};

}  // namespace

namespace StarCatalogue {

void ApplyTypeFilter(TIBTable2& table, int item)
{
    if (item <= 0) {
        table.SetFiltered(false);
        return;
    }
    table.SetFilter(item <= 4 ? QStringLiteral("TYP=%1").arg(item) : QStringLiteral("TYP>4"));
    table.SetFiltered(true);
}

QGroupBox* MakeTypeRG(QWidget* parent, QButtonGroup*& buttons)
{
    auto* group = new QGroupBox(parent);
    group->setObjectName(QStringLiteral("TypeRG"));
    buttons = new QButtonGroup(group);
    auto* layout = new QVBoxLayout(group);
    const int texts[6] = {92, 129, 130, 287, 85, 131};
    for (int i = 0; i < 6; ++i) {
        auto* b = new QRadioButton(DialogCommon::Text(texts[i]), group);
        buttons->addButton(b, i);
        layout->addWidget(b);
    }
    buttons->button(0)->setChecked(true);
    return group;
}

bool OpenStars(TIBTable2& table)
{
    table.setObjectName(QStringLiteral("StarTable"));
    table.SetTableName(Data->StarTable.TableName());
    table.SetIndexFieldNames(Data->StarTable.IndexFieldNames());
    table.SetTransaction(Data->StarTrans);
    table.CopyDisplayTexts(Data->StarTable);
    table.SetFiltered(false);
    if (table.Open())
        return true;
    DialogCommon::ShowDatabaseError(table.LastError());
    return false;
}

}  // namespace StarCatalogue

TStarFileDlg::TStarFileDlg(QWidget* owner, TOptions* options) : tStdDialog(owner, "StarFileDlg", kHelpContext)
{
    TOptions* settings = options ? options : Options;
    setWindowTitle(DialogCommon::Text(283));
    StarCatalogue::OpenStars(StarTable);

    FindEd = new QLineEdit(this);
    FindEd->setObjectName(QStringLiteral("FindEd"));
    FindEd->setAccessibleName(DialogCommon::Text(208));
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&StarTable);
    DBGrid1->setMinimumWidth(460);
    DBNavigator1 = new TDBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->SetDataSet(&StarTable);
    DBNavigator1->SetVisibleButtons({TDBNavigator::nbFirst, TDBNavigator::nbPrior, TDBNavigator::nbNext,
                                     TDBNavigator::nbLast, TDBNavigator::nbInsert, TDBNavigator::nbDelete,
                                     TDBNavigator::nbEdit, TDBNavigator::nbPost, TDBNavigator::nbCancel});
    DBNavigator1->SetHints(DialogCommon::NavigatorHints());
    TypeRG = StarCatalogue::MakeTypeRG(this, TypeButtons);

    auto* formula = new QHBoxLayout;
    for (int n = 1; n <= 3; ++n) {
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("ListBox%1").arg(n));
        // The point added, the second one added and the one taken away.
        list->setAccessibleName(DialogCommon::Text(612 + n));
        for (int k = 1; k <= 24; ++k)
            list->addItem(settings ? settings->BodyItem(k).NAME : QString::number(k));
        connect(list, &QListWidget::itemDoubleClicked, this, [this, n] { ListBoxClick(n); });
        formula->addWidget(list);
        formula->addWidget(new QLabel(n == 2 ? QStringLiteral("-") : QStringLiteral("+"), this));
        (n == 1 ? ListBox1 : n == 2 ? ListBox2 : ListBox3) = list;
    }
    DBEdit1 = new TDBEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->SetDataSet(&StarTable);
    DBEdit1->SetDataField(QStringLiteral("VAL"));
    DBEdit1->setReadOnly(true);

    connect(FindEd, &QLineEdit::textChanged, this, &TStarFileDlg::FindEdChange);
    connect(TypeButtons, &QButtonGroup::idClicked, this, &TStarFileDlg::TypeRGClick);
    connect(&StarTable, &tDataSet::CurrentChanged, this, &TStarFileDlg::followRow);
    connect(&StarTable, &tDataSet::DataChanged, this, &TStarFileDlg::followRow);

    auto* side = new QVBoxLayout;
    side->addWidget(TypeRG);
    side->addLayout(formula, 1);
    side->addWidget(DBEdit1);
    DialogCommon::ArrangeBrowser(this, FindEd, DBGrid1, DBNavigator1, side, ButtonRow());
    FindEd->setFocus();
    resize(900, 560);
    followRow();
}

TStarFileDlg::~TStarFileDlg()
{
    if (!closed_)
        OkBtnClick();
}

QListWidget* TStarFileDlg::box(int n) const { return n == 1 ? ListBox1 : n == 2 ? ListBox2 : ListBox3; }

void TStarFileDlg::followRow()
{
    const bool row = StarTable.Active() && !StarTable.IsEmpty();
    for (int n = 1; n <= 3; ++n) {
        const int k = row ? StarTable.AsInteger(QString::fromLatin1(kFormulaFields[n - 1])) : 0;
        QListWidget* list = box(n);
        const QSignalBlocker quiet(list);
        if (k >= 1 && k <= 24) {
            list->setCurrentRow(k - 1);
        } else {
            list->setCurrentRow(-1);
            list->clearSelection();
        }
    }
}

void TStarFileDlg::ListBoxClick(int n)
{
    if (!StarTable.Active() || StarTable.IsEmpty())
        return;
    QListWidget* list = box(n);
    const int value = list->currentRow() >= 0 && list->currentItem()->isSelected() ? list->currentRow() + 1 : 0;
    if (StarTable.State() == tDataSetState::Browse && !StarTable.Edit()) {
        DialogCommon::ShowDatabaseError(StarTable.LastError());
        return;
    }
    StarTable.SetValue(QString::fromLatin1(kFormulaFields[n - 1]), value);
    PostPending(&StarTable);
}

void TStarFileDlg::TypeRGClick(int item)
{
    if (!PostPending(&StarTable))
        return;
    StarCatalogue::ApplyTypeFilter(StarTable, item);
    if (!StarTable.Active() && !StarTable.Open())
        DialogCommon::ShowDatabaseError(StarTable.LastError());
}

void TStarFileDlg::FindEdChange(const QString& text)
{
    if (text.isEmpty() || !StarTable.Active() || !PostPending(&StarTable))
        return;
    StarTable.Locate(QStringLiteral("NAME"), {text.toUpper()},
                     tDataSet::loPartialKey | tDataSet::loCaseInsensitive);
}

void TStarFileDlg::OkBtnClick()
{
    if (closed_)
        return;
    if (!PostPending(&StarTable))
        return;
    if (Data->StarTrans->InTransaction()) {
        QString error;
        if (!Data->StarTrans->Commit(&error)) {
            DialogCommon::ShowDatabaseError(error);
            return;
        }
    }
    closed_ = true;
    StarTable.Close();
    if (isVisible())
        QDialog::done(QDialog::Accepted);
}
