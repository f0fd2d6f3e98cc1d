#pragma once

#include "engine/data/DataSet.h"
#include "shell/dialogs/DialogCommon.h"

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBNavigator;
class TDBText;
class TIBTable2;
class tChart;

/// The chart file editor ("Edit chart file"): a tool window over the chart
/// file in use (the data module's ChartTable) with an editable grid of its
/// columns, field edits and read-only fields of the current chart, find by
/// name, order by a clicked column title, and the commands: open the chart
/// in a natal window, recalculate its stored positions, look its zone up,
/// choose its place, delete it or every chart shown, and filter the file by
/// field or by the sign of a point.
///
/// Every command that writes a chart (recalculate, zone, place, delete,
/// remove all) posts and commits at once; OK posts the row being edited
/// and commits; closing by any other road drops the row being edited.
/// However it closes, the table gets back the order it had and no filter.
/// A commit elsewhere that closes the table (a chart stored from a window)
/// has the editor read it again, with its filter.
/// Shown without waiting; deletes itself when closed.
class TChartDBDlg : public tStdDialog {
    Q_OBJECT
public:
    explicit TChartDBDlg(QWidget* owner);
    ~TChartDBDlg() override;

    /// Opens a chart in a natal window (the main form installs it; the Open
    /// button is disabled without one). The chart is the caller's.
    using tChartOpener = std::function<void(tChart& chart)>;
    static void SetChartOpener(tChartOpener opener);

    void TranslateCaptions();

    void FindEdChange(const QString& text);
    void DBGrid1TitleClick(int column);
    void OpenBtnClick();
    void OkBtnClick();
    void ReCalcBtnClick();
    void AdjustBtnClick();
    void CityBtnClick();
    void ByFieldClick();
    void ByplanetClick();
    void Delete1Click();
    void Remove1Click();

    QMenuBar* ChartDBMenu = nullptr;
    QMenu* Filters1 = nullptr;
    QAction* ByField = nullptr;
    QAction* Byplanet = nullptr;
    QAction* ByAspect = nullptr;
    QMenu* Database1 = nullptr;
    QAction* Add1 = nullptr;
    QAction* Remove1 = nullptr;
    QAction* Delete1 = nullptr;

    TDBGrid* DBGrid1 = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;
    QLineEdit* FindEd = nullptr;
    QPushButton* OpenBtn = nullptr;
    QPushButton* ReCalcBtn = nullptr;
    QPushButton* AdjustBtn = nullptr;
    QPushButton* CityBtn = nullptr;
    /// NAME, FIRSTNAME, COMMENT, REFERENCE, TM, DT, ADJUST, SEX.
    QList<TDBEdit*> Edits;
    /// BIRTHPLACE .. HOUSETYPE, then P1..P24.
    QList<TDBText*> Texts;
    /// R1..R12, read-only.
    QList<TDBCheckBox*> RetroBoxes;

    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    QWidget* buildFields();
    /// Asks text 41 ("Confirm") under the question as caption, OK and
    /// Cancel with Cancel the default; true for OK.
    bool confirm(int question);
    /// Loads the current row into a chart, lets change alter it, computes
    /// it and writes it back into the row, posted and committed.
    bool rewrite(const std::function<void(tChart&)>& change);
    /// Commits the chart transaction; false with the message shown.
    bool commit();
    void updateButtons();
    /// Drops a pending edit and gives the table its order and filter back.
    void finish();

    TIBTable2& table_;
    QString oldIndex_;
    QString oldFilter_;
    bool oldFiltered_ = false;
    tDataSet::tFieldCheck oldCheck_;
    bool finished_ = false;
};
