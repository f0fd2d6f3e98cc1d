#pragma once

#include "shell/dialogs/TableDlg.h"

#include <QVariant>

class QComboBox;
class QListWidget;
class TDBEdit;

/// The language entries of the country dialog's two language boxes, and
/// their language numbers (telephone codes; 0 for all languages).
namespace CountryLanguages {
/// The fixed entries: "All Languages", "English", "Français", "Dutch",
/// "German".
int Count();
QString EntryText(int entry);
int EntryNumber(int entry);
/// The entry of a language number, -1 for a number not among them (the
/// boxes then show the number itself, never another language).
int EntryOf(int number);
}  // namespace CountryLanguages

/// The country table and chooser (Countries): lists the COUNTRY rows of
/// one language (and of language 1, or of every language), searches them
/// by the beginning of the name, edits them, and chooses one.
///
/// Works on the data module's CountryTable in CountryTrans; OK posts the
/// row being edited and commits, Cancel takes back only what was changed
/// in this dialog. The table's filter is restored when the dialog closes,
/// and the table then stands on the chosen row. Not deleted on close
/// (the caller owns it; the main form may set WA_DeleteOnClose).
class TCountryDlg : public tTableDlg {
    Q_OBJECT
public:
    /// language: whose countries are listed (0: the table's filter stays).
    TCountryDlg(QWidget* owner, int language);
    /// For the database menu: the language of the program's text object.
    explicit TCountryDlg(QWidget* owner);
    ~TCountryDlg() override;

    /// After OK: the CODE of the chosen row (see HasChoice).
    int ChosenCode() const { return chosenCode_; }

    void LanguageCBChange(int entry);

    QComboBox* LanguageCB = nullptr;
    TDBEdit* CountryDBEd = nullptr;
    TDBEdit* LangDBEd = nullptr;
    QListWidget* LanguageDBLB = nullptr;

protected:
    void Closed(bool kept) override;

private:
    void showRowLanguage();
    void languageChosen(int row);
    void restoreTable();

    int FLanguage = 0;
    QString savedFilter_;
    bool savedFiltered_ = false;
    int chosenCode_ = 0;
    QVariantList chosenKey_;
    bool showing_ = false;
};
