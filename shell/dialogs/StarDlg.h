#pragma once

#include "engine/data/IBTable2.h"
#include "shell/dialogs/DialogCommon.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListWidget;
class TDBEdit;
class TDBGrid;
class TDBNavigator;
class TOptions;

/// The type filter of the star catalogue that the chart setup and the star
/// table share: all rows, Arabic parts, fixed stars, chakra points,
/// mid-points, other (TYP above 4).
namespace StarCatalogue {

/// The filter of item 0..5 on table (item 0: none).
void ApplyTypeFilter(TIBTable2& table, int item);
/// The radio group TypeRG with the six items, item 0 chosen; buttons gets
/// the group that numbers them.
QGroupBox* MakeTypeRG(QWidget* parent, QButtonGroup*& buttons);
/// A STARS table of a dialog's own, in the module's star transaction, open.
bool OpenStars(TIBTable2& table);

}  // namespace StarCatalogue

/// The star table: the catalogue of derived points (Arabic parts, fixed
/// stars and others) in an editable grid with its navigator, a find field,
/// the type filter, and the formula PLUS1 + PLUS2 - MINUS + VAL of the
/// current row as three lists of the points 1 to 24 (a double click on a
/// point writes it into the row). Shown without waiting; OK and Cancel both
/// keep what was changed (they commit the star transaction). The dialog
/// reads through a table of its own, so the chart setup can use the
/// catalogue meanwhile.
class TStarFileDlg : public tStdDialog {
    Q_OBJECT
public:
    /// options: the settings that name the points (null: the program's).
    explicit TStarFileDlg(QWidget* owner, TOptions* options = nullptr);
    ~TStarFileDlg() override;

    void accept() override { OkBtnClick(); }
    void reject() override { OkBtnClick(); }
    /// Posts what is being edited, commits and closes.
    void OkBtnClick();
    void TypeRGClick(int item);
    void FindEdChange(const QString& text);
    /// Writes the chosen point of list box 1..3 into PLUS1, PLUS2 or MINUS.
    void ListBoxClick(int box);

    TIBTable2 StarTable;
    QLineEdit* FindEd = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;
    QGroupBox* TypeRG = nullptr;
    QButtonGroup* TypeButtons = nullptr;
    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QListWidget* ListBox3 = nullptr;
    TDBEdit* DBEdit1 = nullptr;

private:
    void followRow();
    QListWidget* box(int n) const;

    bool closed_ = false;
};
