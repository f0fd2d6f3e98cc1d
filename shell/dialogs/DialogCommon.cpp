/*
 * Supplies the texts, help wiring, error box and layouts that the dialogs build on, plus a base
 * class with the standard buttons. One handler slot links the help functions: SetHelpHandler fills
 * it, and HelpAvailable, BindHelpButton and ShowHelp go by its content. tStdDialog creates and
 * connects its buttons in the constructor but sets no layout, so a derived class builds its own
 * and adds ButtonRow to it.
 */
#include "shell/dialogs/DialogCommon.h"

#include "engine/texts/BuiltinTexts.h"
#include "engine/texts/PCLanguage.h"
#include "platform/widgets/MessageBox.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace DialogCommon {

namespace {

tHelpHandler& helpHandler()
{
    // Built on first use, so a caller that runs during static initialization still finds it
    // constructed.
    static tHelpHandler handler;
    return handler;
}

}  // namespace

QString Text(int n) { return Language ? Language->GetText(n) : BuiltinTexts::Text(n); }

QStringList NavigatorHints()
{
    if (Language)
        return Language->NavigatorHints();
    QStringList hints;
    for (int n : {235, 236, 237, 238, 218, 230, 133, 41, 223, 239})
        hints << BuiltinTexts::Text(n);
    return hints;
}

void SetHelpHandler(tHelpHandler handler) { helpHandler() = std::move(handler); }

bool HelpAvailable() { return bool(helpHandler()); }

void ShowHelp(QWidget* owner, int context)
{
    if (helpHandler())
        helpHandler()(owner, context);
}

void BindHelpButton(QPushButton* button, QWidget* owner, int context)
{
    // The enabled state is fixed here: a handler installed later does not enable a button that is
    // already bound.
    button->setEnabled(HelpAvailable());
    // owner is also the connection's context, so Qt drops the connection when owner is destroyed
    // and the lambda cannot run on a deleted one.
    QObject::connect(button, &QPushButton::clicked, owner, [owner, context] { ShowHelp(owner, context); });
}

void ShowDatabaseError(const QString& message)
{
    MessageBox::tRequest request;
    request.Text = message.isEmpty() ? Text(602) : message;
    request.Icon = MessageBox::tIcon::Error;
    MessageBox::Show(request);
}

void ArrangeBrowser(QDialog* dialog, QWidget* find, QWidget* grid, QWidget* navigator, QLayout* side,
                    QLayout* buttons)
{
    auto* browser = new QVBoxLayout;
    browser->addWidget(find);
    browser->addWidget(grid, 1);
    browser->addWidget(navigator);
    auto* body = new QHBoxLayout;
    body->addLayout(browser, 1);
    body->addLayout(side);
    // Becomes the dialog's top layout, so the dialog must not have one yet; adding the nested
    // layouts makes their widgets children of the dialog.
    auto* all = new QVBoxLayout(dialog);
    all->addLayout(body, 1);
    all->addLayout(buttons);
}

void AddFieldRows(QGridLayout* grid, const QList<QPair<QString, QWidget*>>& rows)
{
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(new QLabel(rows[r].first, grid->parentWidget()), r, 0);
        grid->addWidget(rows[r].second, r, 1);
    }
}

}  // namespace DialogCommon

tStdDialog::tStdDialog(QWidget* owner, const char* name, int helpContext) : QDialog(owner)
{
    setObjectName(QString::fromLatin1(name));
    OkBtn = new QPushButton(DialogCommon::Text(222), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(DialogCommon::Text(223), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(DialogCommon::Text(45), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    DialogCommon::BindHelpButton(HelpBtn, this, helpContext);
    // accept is virtual, so a derived dialog's override runs on this click and can keep the dialog
    // open.
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

QHBoxLayout* tStdDialog::ButtonRow()
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(OkBtn);
    row->addWidget(CancelBtn);
    row->addWidget(HelpBtn);
    return row;
}
