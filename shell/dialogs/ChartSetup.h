#pragma once

#include "engine/data/IBTable2.h"
#include "shell/dialogs/DialogCommon.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class TDBCheckBox;
class TDBGrid;
class TOptions;
class tLanguage;

/// Chart setup: which entries of the star catalogue (Arabic parts, fixed
/// stars, ...) are chart points. ">>" copies the chosen catalogue row into
/// the points table, "<<" removes a point added that way (never a built-in
/// point, NUM 99 and below, nor a style row); the check boxes switch the
/// chosen point's visibility and aspects, and Setup opens the chart point
/// dialog on it.
///
/// Additions and removals are committed at once; closing commits the check
/// box changes and empties the settings' display records, so the next chart
/// reads the points afresh. The catalogue is read through a table of the
/// dialog's own, so an open star table is not disturbed.
class TChartSetup : public tStdDialog {
    Q_OBJECT
public:
    /// Opens the chart point dialog on the row of the points table the
    /// setup shows (installed by the main form; without one, Setup is
    /// disabled).
    using tPointDialog = std::function<void(QWidget* owner, TIBTable2& planets)>;
    static void SetPointDialog(tPointDialog dialog);

    /// options: the settings whose display records are emptied on closing;
    /// language: the point names (null: the program's).
    explicit TChartSetup(QWidget* owner, TOptions* options = nullptr, tLanguage* language = nullptr);
    ~TChartSetup() override;

    void done(int result) override;

    void TypeRGClick(int item);
    void FindEdChange(const QString& text);
    /// Appends the chosen catalogue row as a chart point; false when it is
    /// not added (already a point: silently; refused: with the message).
    bool AddBtnClick();
    /// Deletes the chosen point when it was added (NUM above 99).
    bool RemoveBtnClick();
    void SetupBtnClick();

    TIBTable2 StarTable;
    TIBTable2 PlanetTable;
    TDBGrid* DBGrid1 = nullptr;
    TDBGrid* DBGrid2 = nullptr;
    QLineEdit* FindEd = nullptr;
    QGroupBox* TypeRG = nullptr;
    QButtonGroup* TypeButtons = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* RemoveBtn = nullptr;
    TDBCheckBox* VisibleCB = nullptr;
    TDBCheckBox* AspectCB = nullptr;
    QPushButton* SetupBtn = nullptr;

private:
    bool commit(QString& error);

    TOptions* options_;
    tLanguage* language_;
    bool closed_ = false;
};
