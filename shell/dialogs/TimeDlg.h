#pragma once

#include "engine/data/IBTable2.h"
#include "shell/dialogs/DialogCommon.h"
#include "shell/dialogs/DialogWork.h"

#include <QDialog>

class QPushButton;
class TDBGrid;
class TDBNavigator;
class TData;

/// The time-zone tables dialog (Time files): TIME1, which gives per country
/// and state from which date which standard offset and which daylight-saving
/// table apply, and TIME2, the rows of the daylight-saving table of the
/// TIME1 row last left, both editable in grids with their navigators.
///
/// The dialog reads and writes through tables of its own on the data
/// module's Time1Trans and Time2Trans, so that a zone lookup meanwhile
/// (which closes and unfilters the module's zone tables) leaves its grids
/// alone and sees its changes. OK posts the rows being edited and commits;
/// Cancel takes back only what was changed here. Not deleted on close.
class TTimeFileDlg : public tStdDialog {
    Q_OBJECT
public:
    explicit TTimeFileDlg(QWidget* owner);
    ~TTimeFileDlg() override;

    void accept() override;
    void reject() override;

    /// Shows in the TIME2 grid the daylight-saving table of the current
    /// TIME1 row (on leaving the TIME1 grid).
    void Time1DBGridExit();

    TIBTable2 Time1Table;
    TIBTable2 Time2Table;
    TDBGrid* Time1DBGrid = nullptr;
    TDBNavigator* DBNavigator2 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();

    TData& data_;
    tDialogWork work_;
    bool closed_ = false;
};
