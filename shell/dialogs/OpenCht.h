#pragma once

#include "shell/dialogs/DialogCommon.h"

#include <QString>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class TDBGrid;
class TDBNavigator;
class TIBTable2;

/// The open-chart dialog ("Open" and the chart file's name): browses the
/// chart file in use (the data module's ChartTable) in a read-only grid,
/// ordered by name, reference or date (or by a clicked column title), finds
/// a chart by the first letters of its name (or of its reference in the
/// reference order) and shows all charts or those of one chart type.
///
/// Run it with DialogRunner::Exec; QDialog::Accepted means a chart was
/// chosen, and the chart table then stands on its row for TData::LoadChart.
/// However it closes, the table gets back the order it had before the
/// dialog and no chart-type filter, so that later look-ups of a chart by
/// its record id see every row. Not deleted on close.
class TOpenChartDlg : public tStdDialog {
    Q_OBJECT
public:
    explicit TOpenChartDlg(QWidget* owner);
    ~TOpenChartDlg() override;

    void TranslateCaptions();

    void FindEdChange(const QString& text);
    void IdxBtnClick();
    /// Orders the table by the field of a grid column.
    void DBGrid1TitleClick(int column);
    /// Applies the type list's row: row 0 shows all charts, row r the charts
    /// of chart type r - 1.
    void TypeLBExit();
    /// Selects "All" again; the filter stays until a row is clicked or the
    /// list is left.
    void TypeLBEnter();
    void DBGrid1DblClick();

    void done(int result) override;

    QLineEdit* FindEd = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;
    QGroupBox* IndexBox = nullptr;
    QRadioButton* NameIdxBtn = nullptr;
    QRadioButton* RefIdxBtn = nullptr;
    QRadioButton* DateIdxBtn = nullptr;
    QListWidget* TypeLB = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void reorder(const QString& fields);
    void updateOk();
    /// Gives the table its order back and no filter, on the chosen row;
    /// the result to close with (Rejected when that row is gone).
    int restoreTable(int result);

    TIBTable2& table_;
    QString oldFilter_;       // the table's filter text before the dialog
    QString oldIndex_;        // and its order
    bool restored_ = false;
};
