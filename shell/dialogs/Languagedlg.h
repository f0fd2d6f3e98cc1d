#pragma once

#include "shell/dialogs/DialogCommon.h"

#include <QString>

#include <map>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class TPCOptions;
class tLanguage;
class tPCLanguage;
class tPointNameTable;

/// The national and language dialog: the language of the program's texts,
/// the date, time and measure formats, and the translations of the numbered
/// texts, edited side by side with the built-in English ones.
///
/// Choosing a language in the list makes it current at once (and stored),
/// Cancel included. OK takes the formats and the language, writes the point
/// names of that language into the points table and saves the settings; the
/// caller then hands the new formats to the rest of the program.
///
/// Translations: only the lines the user changed are written, into the
/// user's copy of the file of the language they belong to (before another
/// language is chosen, or on OK); a line emptied on purpose is written empty
/// and the text falls back to the shipped one. A language that has no file
/// of its own (its texts come from the English file) cannot be edited here,
/// so that English never changes by mistake. Not deleted on close.
class TLanguageDlg : public tStdDialog {
    Q_OBJECT
public:
    /// Works on the program's text object, settings and data module.
    explicit TLanguageDlg(QWidget* owner);
    /// names: where the point names go on OK (null: nowhere).
    TLanguageDlg(QWidget* owner, tPCLanguage& language, TPCOptions& options, tPointNameTable* names);

    /// The language number of a name line such as "49=Deutsch"; none
    /// (false) when the line does not begin with a number and "=".
    static bool NumberOfLine(const QString& line, int& number);
    /// Whether the language has a file of its own (English has "en.txt";
    /// any other language whose file code falls back to "en" has none).
    static bool HasOwnFile(int number);
    /// Writes the point, style and aspect names of the current language
    /// into the points and fixed-star tables (tLanguage::WritePointNames).
    /// When the tables do not take them, a warning says so and why, since
    /// every report, chart and page then keeps the names of the language
    /// the table had; false then.
    static bool WritePointNames(tLanguage& language, tPointNameTable& table);

    void FormShow();
    void EnglishLBClick();
    void TranslateLBClick();
    void Edit1Change(const QString& text);
    void LanguageNamesLBClick();
    void done(int result) override;

    /// A translation was edited and not written yet.
    bool Modified() const { return !edited_.empty(); }

    QListWidget* LanguageNamesLB = nullptr;
    QGroupBox* DateGB = nullptr;
    QRadioButton* USDate = nullptr;
    QRadioButton* EUDate = nullptr;
    QGroupBox* TimeGB = nullptr;
    QRadioButton* USTime = nullptr;
    QRadioButton* EUTime = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* Inches = nullptr;
    QRadioButton* Centimeters = nullptr;
    QListWidget* EnglishLB = nullptr;
    QListWidget* TranslateLB = nullptr;
    QLineEdit* Edit1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void setCaptions();
    void fillTranslations();
    /// Selects line index in both text lists and shows its translation.
    void selectLine(int index);
    /// Writes the edited lines into the current language's file.
    void writeEdits();
    /// The number of the selected name line, or the current language when
    /// no line is selected.
    int chosenNumber() const;

    tPCLanguage& language_;
    TPCOptions& options_;
    tPointNameTable* names_;
    std::map<int, QString> edited_;  // text number -> the edited line
    bool filling_ = false;
};
