#pragma once

#include "shell/dialogs/DialogCommon.h"

#include <QStringList>

#include <cstdint>

class QListWidget;
class TPCOptions;

/// The report sections of a text-window kind as the report sections dialog
/// edits them: the sections still available and those chosen, in report
/// order, each list with its selected line (-1: none). Every move keeps a
/// sensible selection and does nothing without a selected line.
struct tSectionChoice {
    /// The thirteen section keywords a report can show.
    static const QStringList& Keywords();

    /// The keywords not chosen, in their own order, and the chosen ones as
    /// stored (a keyword outside the thirteen stays chosen); both lists
    /// select their first line.
    explicit tSectionChoice(const QStringList& chosen);

    QStringList Available;
    QStringList Chosen;
    int AvailableIndex = -1;
    int ChosenIndex = -1;

    /// The selected available line to the end of the chosen ones; the
    /// available list selects the same index, or the one before it when the
    /// line was the last; the chosen list selects its first line.
    void Add();
    /// The same from the chosen lines to the available ones.
    void Remove();
    /// The selected chosen line one place up or down, staying selected.
    void Up();
    void Down();
};

/// The report sections dialog (Display): which sections a text window of
/// one kind shows, and in which order. Kinds as the settings number them
/// (0 natal, 1 compare to day, 2 synastry, 3 transits, 4 return,
/// 5 progression, 6 mid-points). Whichever button closes it, the chosen
/// list is stored for the kind.
class TDisplayDlg : public tStdDialog {
    Q_OBJECT
public:
    TDisplayDlg(QWidget* owner, int32_t kind);
    TDisplayDlg(QWidget* owner, int32_t kind, TPCOptions& options);

    void AddBtnClick();
    void RemoveBtnClick();
    void UpButtonClick();
    void DownButtonClick();
    void done(int result) override;

    int32_t Kind() const { return kind_; }
    const tSectionChoice& Choice() const { return choice_; }

    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* RemoveBtn = nullptr;
    QPushButton* UpButton = nullptr;
    QPushButton* DownButton = nullptr;

private:
    void buildForm();
    /// The lists as the choice holds them.
    void showChoice();
    /// The user's selections into the choice.
    void takeSelection();

    TPCOptions& options_;
    int32_t kind_;
    tSectionChoice choice_;
    bool showing_ = false;
};
