#pragma once

#include "shell/dialogs/DialogCommon.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QListWidget;

/// The field filter ("Filters"): one row per chart column with a
/// comparison, a value and an upper bound ("<="). OK builds the filter of
/// the data module's chart table from the filled rows (ChartFilter) and
/// switches it on, or off when no row is filled; a number row holding
/// anything but a number keeps the dialog open with a message. Rows that
/// take no part in the filter are shown disabled. Run it with
/// DialogRunner::Exec. Not deleted on close.
class TFilterFieldDlg : public tStdDialog {
    Q_OBJECT
public:
    explicit TFilterFieldDlg(QWidget* owner);

    void accept() override;

    /// Per row, in the order of ChartFilter::Rows: CB1..CB12 and
    /// ComboBox13..ComboBox19, Edit1..Edit19, Edit101..Edit119.
    QList<QComboBox*> Comparisons;
    QList<QLineEdit*> Values;
    QList<QLineEdit*> UpperBounds;
};

/// The planet filter ("Filters"): the chart table shows the charts in
/// which the point chosen in ListBox1 stands in the sign chosen in
/// ListBox2; "<---->" keeps the filter as it is. Run it with
/// DialogRunner::Exec. Not deleted on close.
class TFilterPlanetDlg : public tStdDialog {
    Q_OBJECT
public:
    explicit TFilterPlanetDlg(QWidget* owner);

    void accept() override;

    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
};

/// Puts a filter on the data module's chart table (case-insensitive, on
/// when not empty); false, with the message shown, when the table refuses
/// it (the row being edited is posted first).
bool ApplyChartFilter(const QString& expression);
