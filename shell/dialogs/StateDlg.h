#pragma once

#include "shell/dialogs/TableDlg.h"

class TDBLookupListBox;
class TData;

/// The state table and chooser (States): lists the STATE rows by name,
/// searches them by the beginning of the name, edits them (code, name and
/// the country chosen from the country list), and chooses one: after OK the
/// data module's StateTable stands on the chosen row.
///
/// Works in StateTrans; OK posts the row being edited and commits, Cancel
/// takes back only what was changed in this dialog. Not deleted on close.
class TStateFileDlg : public tTableDlg {
    Q_OBJECT
public:
    explicit TStateFileDlg(QWidget* owner);

    TDBEdit* CountryDBEd = nullptr;   // the state's name
    TDBEdit* LanguageDBEd = nullptr;  // the state's country code
    TDBLookupListBox* DBLookupListBox1 = nullptr;
};
