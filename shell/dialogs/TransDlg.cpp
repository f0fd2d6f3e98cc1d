/*
 * Holds two dialogs that hand their result back through a parameter record owned by the caller.
 * The line graph dialog fills its fields from the record, collects the entries in when_, step_ and
 * chosen_ while it checks them, and copies them to the record only in Write. The chooser lists the
 * transits in collection order, so that the row number picked in accept is also the index of the
 * transit. Both accept a null chart: the first then lists no points, the second takes its names
 * from TechniqueEntry.
 */
#include "shell/dialogs/TransDlg.h"

#include "engine/chart/Chart.h"
#include "engine/techniques/Transits.h"
#include "shell/dialogs/TechniqueEntry.h"
#include "shell/dialogs/xMasks.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kWeekHours = 168;

}  // namespace

// --- transit line graph -------------------------------------------------------------

TTransLineGraphDlg::TTransLineGraphDlg(QWidget* owner, tChart* chart, tTransitParms* parms)
    : tTechniqueDlg(owner, "TransLineGraphDlg", 905, 101, parms), chart_(chart), parms_(parms),
      chosen_(parms->ChosenPoint)
{
    const tDateTimeRec now = NowAt(*parms);
    DateED = MakeDateEd("DateED", now);
    TimeED = MakeTimeEd("TimeED", now.Hour, now.Minute);
    // A step of 0 in the record means none was set; 168 hours is then proposed, shown as " 7.00".
    StepED = new QLineEdit(TechniqueEntry::StepDaysText(parms->Step != 0 ? parms->Step : kWeekHours), this);
    StepED->setObjectName(QStringLiteral("StepED"));
    StepED->setAlignment(Qt::AlignRight);

    PlanetLB = new QListWidget(this);
    PlanetLB->setObjectName(QStringLiteral("PlanetLB"));
    PlanetLB->setAccessibleName(DialogCommon::Text(301));
    for (int i = 1; chart && i <= chart->Count(); ++i) {
        const tPlanet* point = chart->BodyByIndex(i);
        auto* item = new QListWidgetItem(QString::fromStdString(point->Name()), PlanetLB);
        // The row carries the point's NUM, so the choice is kept as an id and does not depend on
        // the row's position.
        item->setData(Qt::UserRole, point->NUM);
    }
    connect(PlanetLB, &QListWidget::itemClicked, this, &TTransLineGraphDlg::PlanetLBClick);
    AllCB = new QCheckBox(DialogCommon::Text(281), this);
    AllCB->setObjectName(QStringLiteral("AllCB"));
    AllCB->setChecked(true);
    // clicked comes only from the user, unlike toggled, so the setChecked(false) in PlanetLBClick
    // does not run AllCBClick.
    connect(AllCB, &QCheckBox::clicked, this, &TTransLineGraphDlg::AllCBClick);

    auto* grid = new QGridLayout;
    DialogCommon::AddFieldRows(grid, {{DialogCommon::Text(265), DateED},
                                      {DialogCommon::Text(266), TimeED},
                                      {DialogCommon::Text(253), StepED}});
    auto* fields = new QVBoxLayout;
    fields->addLayout(grid);
    fields->addWidget(AllCB);
    fields->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(fields);
    body->addWidget(PlanetLB, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(body, 1);
    all->addLayout(ButtonRow());
}

void TTransLineGraphDlg::PlanetLBClick()
{
    if (QListWidgetItem* item = PlanetLB->currentItem()) {
        chosen_ = item->data(Qt::UserRole).toInt();
        AllCB->setChecked(false);
    }
}

void TTransLineGraphDlg::AllCBClick(bool checked)
{
    if (checked) {
        chosen_ = 0;
        PlanetLB->clearSelection();
        // clearSelection leaves the current item in place; row -1 removes that too, so PlanetLB
        // has no current item while all planets are meant.
        PlanetLB->setCurrentRow(-1);
    } else if (PlanetLB->selectedItems().isEmpty() && PlanetLB->count() > 0) {
        PlanetLB->setCurrentRow(0);
    }
}

bool TTransLineGraphDlg::Check()
{
    QString message;
    if (!ReadDate(DateED, when_) || !ReadTime(TimeED, when_))
        return false;
    // The text "3.06" gives 3 * 24 + 6 = 78 hours in step_. Refused text puts the message on this
    // field and leaves the record untouched.
    if (!TechniqueEntry::ParseStepDays(StepED->text(), step_, message))
        return Refuse(StepED, message);
    return true;
}

// Relies on a Check that succeeded: before one, when_ and step_ are still zero and would overwrite
// the record's values.
void TTransLineGraphDlg::Write()
{
    parms_->Year = when_.Year;
    parms_->Month = when_.Month;
    parms_->Day = when_.Day;
    parms_->Hour = when_.Hour;
    parms_->Minute = when_.Minute;
    parms_->Step = step_;
    parms_->ChosenPoint = chosen_;
}

// --- transit chooser ---------------------------------------------------------------------

TTransChooseDlg::TTransChooseDlg(QWidget* owner, tChart* chart, tTransitsCollection* transits, tParms* parms)
    : tStdDialog(owner, "TransChooseDlg", 511), parms_(parms)
{
    setWindowTitle(DialogCommon::Text(75));
    ListBox1 = new QTreeWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(DialogCommon::Text(75));
    ListBox1->setColumnCount(6);
    ListBox1->setHeaderHidden(true);
    ListBox1->setRootIsDecorated(false);
    ListBox1->setUniformRowHeights(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The chart's own name for the point comes first; an id the chart does not hold, or a null
    // chart, falls back to the general name.
    const auto nameOf = [chart](int id) {
        const tPlanet* point = chart ? chart->BodyById(id) : nullptr;
        return point ? QString::fromStdString(point->Name()) : TechniqueEntry::PointName(id);
    };
    for (int i = 0; transits && i < transits->Count(); ++i) {
        const tTransitrec& t = *transits->Items(i);
        // Two neighbouring aspect indexes share one aspect kind: 1 and 2 give kind 1, 3 and 4 give
        // kind 2.
        const QString row = TechniqueEntry::TransitRowText(t, nameOf(t.planet),
                                                           TechniqueEntry::AspectName((t.aspectIndex + 1) / 2),
                                                           nameOf(t.natalPoint));
        // Each transit gets exactly one row, in order and without sorting; accept depends on this
        // when it returns the row number as the transit's index.
        auto* item = new QTreeWidgetItem(ListBox1, row.split(QLatin1Char('\t')));
        item->setTextAlignment(5, Qt::AlignRight);
    }
    for (int c = 0; c < ListBox1->columnCount(); ++c)
        ListBox1->resizeColumnToContents(c);
    connect(ListBox1, &QTreeWidget::itemDoubleClicked, this, &TTransChooseDlg::accept);

    auto* all = new QVBoxLayout(this);
    all->addWidget(ListBox1, 1);
    all->addLayout(ButtonRow());
    resize(620, 420);
}

QString TTransChooseDlg::RowText(int row) const
{
    // A row number outside the list gives a null item, and the result is then an empty string.
    const QTreeWidgetItem* item = ListBox1->topLevelItem(row);
    QStringList columns;
    for (int c = 0; item && c < ListBox1->columnCount(); ++c)
        columns << item->text(c);
    return columns.join(QLatin1Char('\t'));
}

void TTransChooseDlg::accept()
{
    QTreeWidgetItem* item = ListBox1->currentItem();
    // An item can be current without being selected, for example after the selection was cleared,
    // so both are required before it counts as chosen.
    const int index = item && item->isSelected() ? ListBox1->indexOfTopLevelItem(item) : -1;
    parms_->Steps = index;
    if (index < 0)
        QDialog::reject();
    else
        QDialog::accept();
}
