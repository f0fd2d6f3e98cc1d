#pragma once

#include "shell/dialogs/DialogCommon.h"
#include "shell/dialogs/DialogWork.h"

#include <QDialog>
#include <QVariant>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDBGrid;
class TDBNavigator;
class TData;
class TPCOptions;
class tIBQuery2;

/// The localities table and chooser (Localities), the locality chooser of
/// every dialog that asks for a birthplace: browses CITY through the data
/// module's CityQuery, finds a locality by the beginning of its name,
/// filters by country, edits rows in its grid, and adds or modifies one in
/// the new locality dialog. After OK the query stands on the chosen row
/// (CITY, COUNTRY, STATE, LATITUDE, LONGITUDE).
///
/// Works in CityTrans: Add and Modify commit when the new locality dialog
/// is confirmed (and the query is read again, on that row); OK posts the
/// row being edited and commits; Cancel takes back only what was changed
/// here since the last commit. The query's filter and country switch stay
/// for the next chooser. Not deleted on close.
class TCityFileDlg : public tStdDialog {
    Q_OBJECT
public:
    /// name: the locality typed so far; the search starts with it, less its
    /// last character.
    explicit TCityFileDlg(QWidget* owner, const QString& name = QString());
    ~TCityFileDlg() override;

    void accept() override;
    void reject() override;

    void FindEdChange(const QString& text);
    void AllCBClick(bool checked);
    void FilterBtnClick();
    void AddBtnClick();
    void ModifyBtnClick();

    QLineEdit* FindEd = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;
    QCheckBox* AllCB = nullptr;
    QPushButton* FilterBtn = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* ModifyBtn = nullptr;

private:
    void buildForm();
    void editRow(bool append);

    TData& data_;
    tDialogWork work_;
    bool closed_ = false;
};

/// Puts the locality query back on the row with this CITY, COUNTRY and
/// STATE, reading the localities that begin with the name when the row is
/// not among the rows read. False when no such row is found.
bool RelocateCity(tIBQuery2& query, const QVariantList& key);
/// The CITY, COUNTRY and STATE of the query's current row.
QVariantList CityKey(const tIBQuery2& query);

/// Shows the locality chooser, searching for name, and fills choice from
/// the chosen row (city, country, state, latitude, longitude). False, with
/// choice untouched, when the chooser is cancelled or stands on no row.
bool ChooseLocality(QWidget* owner, const QString& name, struct tPlaceChoice& choice);

/// Makes the settings ask the locality chooser for the default birthplace
/// when they have none (TPCOptions::GetBirthplace).
void InstallBirthplaceChooser(TPCOptions& options);
