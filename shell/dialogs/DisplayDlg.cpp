/*
 * Lets the user pick and order the report sections of one window kind. The lists and their
 * selected lines live in tSectionChoice, which knows nothing of widgets; the dialog only mirrors
 * it. Each button handler follows the same path: takeSelection copies the rows from the list
 * boxes, the choice makes the move, and showChoice refills both boxes. The result goes to the
 * options in done.
 */
#include "shell/dialogs/DisplayDlg.h"

#include "engine/settings/PCOptions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 201;

// Moves the selected line of from to the end of to (see tSectionChoice::Add).
void moveLine(QStringList& from, int& fromIndex, QStringList& to, int& toIndex)
{
    if (fromIndex < 0 || fromIndex >= from.size())
        return;
    to.append(from.takeAt(fromIndex));
    if (fromIndex >= from.size())
        fromIndex = int(from.size()) - 1;
    // The target has at least the appended line by now, so row 0 exists.
    toIndex = 0;
}

}  // namespace

const QStringList& tSectionChoice::Keywords()
{
    static const QStringList keywords = {
        QStringLiteral("name"),     QStringLiteral("header"),     QStringLiteral("table"),
        QStringLiteral("list"),     QStringLiteral("planets"),    QStringLiteral("planetsext"),
        QStringLiteral("planethouse"), QStringLiteral("aspects"), QStringLiteral("signtypes"),
        QStringLiteral("values"),   QStringLiteral("numero"),     QStringLiteral("chinese"),
        QStringLiteral("analysis"),
    };
    return keywords;
}

tSectionChoice::tSectionChoice(const QStringList& chosen) : Chosen(chosen)
{
    // Walking Keywords rather than the stored list gives the available lines a fixed order: with
    // only "table" chosen they start "name", "header", "list".
    for (const QString& keyword : Keywords())
        if (!Chosen.contains(keyword))
            Available.append(keyword);
    AvailableIndex = Available.isEmpty() ? -1 : 0;
    ChosenIndex = Chosen.isEmpty() ? -1 : 0;
}

void tSectionChoice::Add() { moveLine(Available, AvailableIndex, Chosen, ChosenIndex); }

void tSectionChoice::Remove() { moveLine(Chosen, ChosenIndex, Available, AvailableIndex); }

void tSectionChoice::Up()
{
    // Stops at the first line (0) as well as at no selection (-1), since neither has a line above
    // to swap with.
    if (ChosenIndex < 1 || ChosenIndex >= Chosen.size())
        return;
    Chosen.swapItemsAt(ChosenIndex, ChosenIndex - 1);
    --ChosenIndex;
}

void tSectionChoice::Down()
{
    if (ChosenIndex < 0 || ChosenIndex + 1 >= Chosen.size())
        return;
    Chosen.swapItemsAt(ChosenIndex, ChosenIndex + 1);
    ++ChosenIndex;
}

// --- the dialog -------------------------------------------------------------------------

TDisplayDlg::TDisplayDlg(QWidget* owner, int32_t kind) : TDisplayDlg(owner, kind, *Options) {}

// The dialog keeps a reference to options and writes to it in done, so options must outlive the
// dialog. choice_ is filled before the body runs, as showChoice reads it.
TDisplayDlg::TDisplayDlg(QWidget* owner, int32_t kind, TPCOptions& options)
    : tStdDialog(owner, "DisplayDlg", kHelpContext),
      options_(options),
      kind_(kind),
      choice_(options.GetDisplayList(kind))
{
    buildForm();
    showChoice();
}

void TDisplayDlg::buildForm()
{
    setWindowTitle(DialogCommon::Text(109));
    const auto list = [this](const char* name, int caption) {
        auto* box = new QListWidget(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(DialogCommon::Text(caption));
        // takeSelection reads both list boxes, so neither may emit this before both exist; they
        // stay empty until showChoice fills them.
        connect(box, &QListWidget::currentRowChanged, this, [this] { takeSelection(); });
        return box;
    };
    const auto button = [this](const char* name, const QString& caption, void (TDisplayDlg::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Without this, a focused arrow button would take over the Enter key from OkBtn, as Qt
        // makes a dialog's push buttons auto-default.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    ListBox1 = list("ListBox1", 609);
    ListBox2 = list("ListBox2", 610);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TDisplayDlg::AddBtnClick);
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, &TDisplayDlg::RemoveBtnClick);
    AddBtn = button("AddBtn", QStringLiteral(">>"), &TDisplayDlg::AddBtnClick);
    RemoveBtn = button("RemoveBtn", QStringLiteral("<<"), &TDisplayDlg::RemoveBtnClick);
    UpButton = button("UpButton", QString::fromUtf16(u"\u25B2"), &TDisplayDlg::UpButtonClick);
    DownButton = button("DownButton", QString::fromUtf16(u"\u25BC"), &TDisplayDlg::DownButtonClick);

    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(AddBtn);
    middle->addWidget(RemoveBtn);
    middle->addStretch(1);
    auto* order = new QVBoxLayout;
    order->addStretch(1);
    order->addWidget(UpButton);
    order->addWidget(DownButton);
    order->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(ListBox1, 1);
    lists->addLayout(middle);
    lists->addWidget(ListBox2, 1);
    lists->addLayout(order);
    auto* all = new QVBoxLayout(this);
    all->addLayout(lists, 1);
    all->addLayout(ButtonRow());
    resize(420, 320);
}

void TDisplayDlg::showChoice()
{
    showing_ = true;
    ListBox1->clear();
    ListBox1->addItems(choice_.Available);
    ListBox1->setCurrentRow(choice_.AvailableIndex);
    ListBox2->clear();
    ListBox2->addItems(choice_.Chosen);
    ListBox2->setCurrentRow(choice_.ChosenIndex);
    showing_ = false;
}

void TDisplayDlg::takeSelection()
{
    if (showing_)
        return;
    choice_.AvailableIndex = ListBox1->currentRow();
    choice_.ChosenIndex = ListBox2->currentRow();
}

void TDisplayDlg::AddBtnClick()
{
    takeSelection();
    choice_.Add();
    showChoice();
}

void TDisplayDlg::RemoveBtnClick()
{
    takeSelection();
    choice_.Remove();
    showChoice();
}

void TDisplayDlg::UpButtonClick()
{
    takeSelection();
    choice_.Up();
    showChoice();
}

void TDisplayDlg::DownButtonClick()
{
    takeSelection();
    choice_.Down();
    showChoice();
}

void TDisplayDlg::done(int result)
{
    // Accept and reject both end in done, so this one place stores the list for either button,
    // before the base class closes the dialog.
    options_.SetDisplayList(kind_, choice_.Chosen);
    options_.Registry().Flush();
    tStdDialog::done(result);
}
