/*
 * Builds a modeless find or replace dialog that does no searching itself: its buttons call OnFind
 * and OnReplace, and the owner reads the texts back through FindText and ReplaceText. The mode
 * given to the constructor decides whether the replace field and its two buttons exist, so later
 * code tests those pointers before use. Each change of the search text passes through
 * updateButtons, which enables or disables the action buttons.
 */
#include "platform/widgets/FindReplaceDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

/// Labels of the dialog in the languages the program ships; English for
/// any other.
struct tLabels {
    const char* Code;
    const char* FindWhat;
    const char* ReplaceWith;
    const char* FindNext;
    const char* Replace;
    const char* ReplaceAll;
    const char* Cancel;
};

constexpr tLabels kLabels[] = {
    {"en", "Find what:", "Replace with:", "Find next", "Replace", "Replace all", "Cancel"},
    {"fr", "Rechercher :", "Remplacer par :", "Suivant", "Remplacer", "Remplacer tout", "Annuler"},
    {"de", "Suchen nach:", "Ersetzen durch:", "Weitersuchen", "Ersetzen", "Alle ersetzen", "Abbrechen"},
};

// The code must match exactly, so "de" finds German while "de_AT" falls through to the first
// entry, which must therefore stay English.
const tLabels& labelsOf(const QString& code)
{
    for (const tLabels& labels : kLabels)
        if (code == QLatin1String(labels.Code))
            return labels;
    return kLabels[0];
}

}  // namespace

TFindReplaceDialog::TFindReplaceDialog(QWidget* owner, tMode mode, const QString& title,
                                       const QString& languageCode)
    : QDialog(owner), mode_(mode)
{
    const tLabels& labels = labelsOf(languageCode);
    setObjectName(mode == tMode::Find ? QStringLiteral("FindDialog1") : QStringLiteral("ReplaceDialog1"));
    setWindowTitle(title);
    setModal(false);

    auto* form = new QFormLayout;
    FindEdit = new QLineEdit(this);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    form->addRow(QString::fromUtf8(labels.FindWhat), FindEdit);
    if (mode == tMode::Replace) {
        ReplaceEdit = new QLineEdit(this);
        ReplaceEdit->setObjectName(QStringLiteral("ReplaceEdit"));
        form->addRow(QString::fromUtf8(labels.ReplaceWith), ReplaceEdit);
    }

    auto* buttons = new QVBoxLayout;
    const auto makeButton = [this, buttons](const char* name, const char* text) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        button->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
        // then take the Enter key. Turning this off leaves Enter with the find button.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    FindBtn = makeButton("FindBtn", labels.FindNext);
    FindBtn->setDefault(true);
    if (mode == tMode::Replace) {
        ReplaceBtn = makeButton("ReplaceBtn", labels.Replace);
        ReplaceAllBtn = makeButton("ReplaceAllBtn", labels.ReplaceAll);
    }
    CancelBtn = makeButton("CancelBtn", labels.Cancel);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);

    connect(FindEdit, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    connect(FindBtn, &QPushButton::clicked, this, [this] {
        // The callback is tested at each click, so it may be set after construction or left empty,
        // in which case the click does nothing.
        if (OnFind)
            OnFind();
    });
    // Both replace buttons are created together, so testing one covers the other.
    if (ReplaceBtn) {
        connect(ReplaceBtn, &QPushButton::clicked, this, [this] {
            if (OnReplace)
                OnReplace(false);
        });
        connect(ReplaceAllBtn, &QPushButton::clicked, this, [this] {
            if (OnReplace)
                OnReplace(true);
        });
    }
    // Hiding keeps the dialog and its texts, so it can be shown again with the last search still
    // filled in.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::hide);
    // The edit starts empty without sending textChanged, so the first state has to be set by hand.
    updateButtons();
}

QString TFindReplaceDialog::FindText() const { return FindEdit->text(); }

QString TFindReplaceDialog::ReplaceText() const { return ReplaceEdit ? ReplaceEdit->text() : QString(); }

// A text that differs from the current one sends textChanged, which updates the buttons too.
void TFindReplaceDialog::SetFindText(const QString& text) { FindEdit->setText(text); }

void TFindReplaceDialog::updateButtons()
{
    // Searching for nothing finds nothing: the buttons wait for a text.
    const bool any = !FindEdit->text().isEmpty();
    FindBtn->setEnabled(any);
    if (ReplaceBtn) {
        ReplaceBtn->setEnabled(any);
        ReplaceAllBtn->setEnabled(any);
    }
}
