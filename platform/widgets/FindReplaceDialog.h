#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

/// The program's own non-modal find and replace dialog, in place of the
/// common dialogs of the platform. It searches nothing itself: Find next
/// calls OnFind, Replace and Replace all call OnReplace, and the owner reads
/// the texts. The search has no options (case and word boundaries are
/// always ignored by the program), so the dialog offers none.
class TFindReplaceDialog : public QDialog {
public:
    enum class tMode { Find, Replace };

    /// languageCode ("en", "fr", "de"...) chooses the labels of the
    /// buttons that the program's text table has no number for; title is
    /// the caption. Closing only hides the dialog.
    TFindReplaceDialog(QWidget* owner, tMode mode, const QString& title, const QString& languageCode);

    tMode Mode() const { return mode_; }
    QString FindText() const;
    QString ReplaceText() const;
    void SetFindText(const QString& text);

    QLineEdit* FindEdit = nullptr;
    QLineEdit* ReplaceEdit = nullptr;  // null in find mode
    QPushButton* FindBtn = nullptr;
    QPushButton* ReplaceBtn = nullptr;     // null in find mode
    QPushButton* ReplaceAllBtn = nullptr;  // null in find mode
    QPushButton* CancelBtn = nullptr;

    std::function<void()> OnFind;
    /// all: Replace all was pressed, else Replace.
    std::function<void(bool all)> OnReplace;

private:
    void updateButtons();

    tMode mode_;
};
