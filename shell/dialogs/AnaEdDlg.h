#pragma once

#include "engine/data/IBTable2.h"
#include "shell/dialogs/DialogWork.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDBGrid;
class TDBNavigator;
class TOptions;

/// The key of an interpretation-text row within its language and section.
struct tAnalysisKey {
    std::int32_t Typ = 0;
    std::int32_t Planet1 = 0;
    std::int32_t Planet2 = 0;
    std::int32_t Aspect = 0;

    bool operator==(const tAnalysisKey&) const = default;
    /// The key proposed for a row inserted after this one: the next aspect
    /// kind for an aspect (TYP 3), else the next second factor.
    tAnalysisKey Next() const;
};

/// The interpretation-text editor of one section in the current language:
/// key lists (text kind, first and second factor, aspect) that find a row,
/// the text in an edit field with the markup and macros written in, the
/// rows' keys in a grid with a navigator, and the eight life-domain scores
/// of the chosen key in a second grid.
///
/// Each key-list entry carries its number (point numbers are not the list
/// positions). Choosing a key that has no row shows an empty text; Accept
/// then stores the text as a new row of that key and changes no other.
/// The dialog works through texts and scores tables of its own in the data
/// module's texts and scores transactions: OK commits both, any other way
/// of closing takes back what was changed while it was open.
class TAnaEditDlg : public QDialog {
    Q_OBJECT
public:
    /// options: the settings whose display records name the points
    /// (null: the program's).
    TAnaEditDlg(QWidget* owner, std::int32_t section, TOptions* options = nullptr);
    ~TAnaEditDlg() override;

    void accept() override;
    void reject() override;

    /// Stores the text of Edit into the row of the chosen key (a new row
    /// when the key has none); false, with a message, when it cannot.
    bool AcceptBtnClick();
    /// Finds the row of the key the lists show.
    void KeyChanged();
    void TypeChanged();
    void BoldBtnClick() { wrapSelection(QStringLiteral("<b>"), QStringLiteral("</b>")); }
    void ItalicBtnClick() { wrapSelection(QStringLiteral("<i>"), QStringLiteral("</i>")); }
    void FontBtnClick();
    void MacroChosen(int index);

    /// The key the lists show.
    tAnalysisKey ListKey() const;
    std::int32_t Section() const { return section_; }

    TIBTable2 AnaTable;
    TIBTable2 ValueTable;
    QComboBox* TypeCB = nullptr;
    QComboBox* Planet1CB = nullptr;
    QComboBox* Planet2CB = nullptr;
    QComboBox* AspectCB = nullptr;
    QPlainTextEdit* Edit = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TDBGrid* DBGrid2 = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;
    QToolButton* CutBtn = nullptr;
    QToolButton* CopyBtn = nullptr;
    QToolButton* PasteBtn = nullptr;
    QToolButton* FontBtn = nullptr;
    QToolButton* BoldBtn = nullptr;
    QToolButton* ItalicBtn = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* AcceptBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    /// The macros offered by ComboBox1, in order.
    static QStringList Macros();

private:
    void buildForm();
    void fillLists(std::int32_t typ);
    void showRow();
    void showKey(const tAnalysisKey& key);
    void stateChanged();
    void lookUpValues(const tAnalysisKey& key);
    void valueStateChanged();
    void wrapSelection(const QString& open, const QString& close);
    tAnalysisKey rowKey() const;
    bool setKeyFields(tDataSet& table, const tAnalysisKey& key);

    TOptions* options_;
    std::int32_t section_;
    std::int32_t language_;
    tDialogWork work_;
    tAnalysisKey lastKey_;                  // key of the row last shown while browsing
    std::optional<tAnalysisKey> missing_;   // chosen key that has no row
    tAnalysisKey valueKey_;                 // key the score grid shows
    bool loading_ = false;
    bool closed_ = false;
};

/// The raw view of one section's texts: the rows in a grid and the text of
/// the current row in a field. Closing it, by OK or otherwise, commits the
/// texts transaction.
class TAnalysisTable : public QDialog {
    Q_OBJECT
public:
    TAnalysisTable(QWidget* owner, std::int32_t section);
    ~TAnalysisTable() override;

    void done(int result) override;

    TIBTable2 AnaTable;
    TDBGrid* Grid = nullptr;
    QPlainTextEdit* TextField = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

private:
    void showText();
    void textEdited();

    bool loading_ = false;
    bool closed_ = false;
};

/// The language id the texts are edited in (English without a text object).
std::int32_t AnalysisLanguage();
/// Opens a texts table of a dialog's own on the rows of one language and
/// section, in key order, in the data module's texts transaction; false,
/// with the database's message shown, when it cannot.
bool OpenAnalysisSection(TIBTable2& table, std::int32_t language, std::int32_t section, TOptions* options);
/// Commits the texts transaction when it runs, showing a failure.
void CommitAnalysisTexts();
