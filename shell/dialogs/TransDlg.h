#pragma once

#include "shell/dialogs/TechniqueDlg.h"

class QCheckBox;
class QTreeWidget;
class tChart;
class tTransitsCollection;

/// Transit line graph: the start date and time (today and now), the step
/// in days and hours ("dd.hh", 7.00 when the record has none) and the
/// chart point whose transits are drawn, or "All planets". The chosen
/// point is written on OK with the rest.
class TTransLineGraphDlg : public tTechniqueDlg {
    Q_OBJECT
public:
    TTransLineGraphDlg(QWidget* owner, tChart* chart, tTransitParms* parms);

    /// A click on a list row chooses its point and clears "All planets".
    void PlanetLBClick();
    /// Ticked: all planets, no row chosen; cleared: the first row shows
    /// chosen when none is (the point stays as it was).
    void AllCBClick(bool checked);
    /// The point id that OK writes (0 for all planets).
    std::int32_t ChosenPoint() const { return chosen_; }

    tMaskDate* DateED = nullptr;
    tMaskTime* TimeED = nullptr;
    QLineEdit* StepED = nullptr;
    QListWidget* PlanetLB = nullptr;
    QCheckBox* AllCB = nullptr;

protected:
    bool Check() override;
    void Write() override;

private:
    tChart* chart_;
    tTransitParms* parms_;
    tDateTimeRec when_{};
    int step_ = 0;
    std::int32_t chosen_ = 0;
};

/// The transit chooser ("Transits"): one row per transit of the list
/// (planet, aspect, natal point, exact date and time, "R" when
/// retrograde, score). OK, or a double click, writes the chosen row's
/// index into the record's number of steps; with no row chosen it writes
/// -1 and closes as Cancel.
class TTransChooseDlg : public tStdDialog {
    Q_OBJECT
public:
    TTransChooseDlg(QWidget* owner, tChart* chart, tTransitsCollection* transits, tParms* parms);

    void accept() override;
    /// The text of a row, its columns separated by tabs.
    QString RowText(int row) const;

    QTreeWidget* ListBox1 = nullptr;

private:
    tParms* parms_;
};
