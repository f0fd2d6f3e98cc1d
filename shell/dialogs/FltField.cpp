/*
 * Two dialogs that turn the user's input into a filter expression and put it on the chart table.
 * Each accept override collects its widgets' values, lets ChartFilter build the expression and
 * hands it to ApplyChartFilter, the one place here that touches the table. The base accept, which
 * closes the dialog, is reached only when no step has failed, so a failure leaves the input on
 * screen for correction.
 */
#include "shell/dialogs/FltField.h"

#include "engine/data/Data.h"
#include "platform/widgets/MessageBox.h"
#include "shell/dialogs/ChartFilter.h"
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/TechniqueEntry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr int kFieldHelp = 1087;
constexpr int kPlanetHelp = 1088;
constexpr int kFiltersText = 224;
constexpr int kTextRows = 12;  // rows named CB1..CB12, then ComboBox13..

}  // namespace

bool ApplyChartFilter(const QString& expression)
{
    TIBTable2& table = Data->ChartTable;
    // Comes first, so that a row still being edited is posted before the filter changes; if that
    // fails the filter is left as it was.
    if (!PostPending(&table))
        return false;
    // Filtering is off while the case option and the expression change, and goes on again only
    // with the new expression in place.
    table.SetFiltered(false);
    table.SetFilterCaseInsensitive(true);
    table.SetFilter(expression);
    table.SetFiltered(!expression.isEmpty());
    // A table that is already open skips Open; a closed one is opened here with the filter already
    // set.
    if (!table.Active() && !table.Open()) {
        DialogCommon::ShowDatabaseError(table.LastError());
        return false;
    }
    return true;
}

// --- field filter ---------------------------------------------------------------------

TFilterFieldDlg::TFilterFieldDlg(QWidget* owner) : tStdDialog(owner, "FilterFieldDlg", kFieldHelp)
{
    setWindowTitle(DialogCommon::Text(kFiltersText));
    auto* grid = new QGridLayout;
    const QList<ChartFilter::tRow>& rows = ChartFilter::Rows();
    for (int i = 0; i < rows.size(); ++i) {
        const ChartFilter::tRow& row = rows[i];
        const int n = i + 1;
        auto* comparison = new QComboBox(this);
        // Row 12 is named CB12 and row 13 ComboBox13; the value and upper bound fields of row 13
        // are Edit13 and Edit113.
        comparison->setObjectName(n <= kTextRows ? QStringLiteral("CB%1").arg(n) : QStringLiteral("ComboBox%1").arg(n));
        comparison->addItems(ChartFilter::Comparisons());
        comparison->setCurrentText(QString::fromLatin1(row.Comparison));
        auto* value = new QLineEdit(this);
        value->setObjectName(QStringLiteral("Edit%1").arg(n));
        auto* upper = new QLineEdit(this);
        upper->setObjectName(QStringLiteral("Edit%1").arg(100 + n));
        // Disabled rows still get their three widgets in the lists, so that index i means the same
        // row here, in ChartFilter::Rows and in accept.
        const bool used = row.Kind != ChartFilter::tKind::Shown;
        for (QWidget* w : std::initializer_list<QWidget*>{comparison, value, upper})
            w->setEnabled(used);
        grid->addWidget(new QLabel(QString::fromLatin1(row.Label), this), i, 0);
        grid->addWidget(comparison, i, 1);
        grid->addWidget(value, i, 2);
        grid->addWidget(new QLabel(QStringLiteral("<="), this), i, 3);
        grid->addWidget(upper, i, 4);
        Comparisons << comparison;
        Values << value;
        UpperBounds << upper;
    }
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(ButtonRow());
}

void TFilterFieldDlg::accept()
{
    QList<ChartFilter::tEntry> entries;
    for (int i = 0; i < Values.size(); ++i)
        entries << ChartFilter::tEntry{Comparisons[i]->currentText(), Values[i]->text(), UpperBounds[i]->text()};
    QString expression, message;
    int bad = -1;
    if (!ChartFilter::FieldFilter(entries, expression, bad, message)) {
        MessageBox::Warning(message, windowTitle());
        // bad starts at -1 and is range-checked, so an error that names no row shows its message
        // without moving the focus.
        if (bad >= 0 && bad < Values.size())
            Values[bad]->setFocus();
        return;
    }
    if (ApplyChartFilter(expression))
        QDialog::accept();
}

// --- planet filter ------------------------------------------------------------------------

TFilterPlanetDlg::TFilterPlanetDlg(QWidget* owner) : tStdDialog(owner, "FilterPlanetDlg", kPlanetHelp)
{
    setWindowTitle(DialogCommon::Text(kFiltersText));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(DialogCommon::Text(301));
    // Ids start at 1 and list rows at 0, so id 1 sits in row 0; accept adds the 1 back.
    for (int id = 1; id <= 24; ++id)
        ListBox1->addItem(TechniqueEntry::BodyItemName(id));
    ListBox1->setCurrentRow(0);
    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setAccessibleName(DialogCommon::Text(26));
    // This entry takes row 0, which puts sign 1 in row 1 and sign 12 in row 12, so accept can pass
    // the row as the sign number.
    ListBox2->addItem(QStringLiteral("<---->"));
    for (int sign = 1; sign <= 12; ++sign)
        ListBox2->addItem(TechniqueEntry::SignName(sign));
    ListBox2->setCurrentRow(0);
    auto* lists = new QHBoxLayout;
    lists->addWidget(ListBox1);
    lists->addWidget(ListBox2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(lists, 1);
    all->addLayout(ButtonRow());
}

void TFilterPlanetDlg::accept()
{
    const QString expression = ChartFilter::PlanetFilter(ListBox1->currentRow() + 1, ListBox2->currentRow());
    // An empty expression closes the dialog without calling ApplyChartFilter, which would
    // otherwise switch an existing filter off.
    if (expression.isEmpty() || ApplyChartFilter(expression))
        QDialog::accept();
}
