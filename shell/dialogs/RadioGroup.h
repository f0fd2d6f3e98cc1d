#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

/// A titled group of radio buttons of which at most one is chosen, read and
/// set by index (-1: none), the way the settings dialogs keep their choices.
/// The buttons are named after the group with their index appended
/// ("ZodiacRG0", "ZodiacRG1"), so that tests find them.
class tRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    tRadioGroup(QWidget* parent, const char* name, int columns = 1);

    /// Replaces the buttons; the chosen index stays when it still exists.
    void SetItems(const QStringList& captions);
    /// Renames the existing buttons (a shorter list leaves the rest).
    void SetCaptions(const QStringList& captions);
    int Count() const { return int(buttons_.size()); }
    QRadioButton* Button(int index) const;

    int ItemIndex() const;
    /// Chooses the button of index; any other value chooses none.
    void SetItemIndex(int index);

signals:
    /// The user chose the button of index.
    void Clicked(int index);

private:
    QButtonGroup* group_;
    QList<QRadioButton*> buttons_;
    int columns_;
};
