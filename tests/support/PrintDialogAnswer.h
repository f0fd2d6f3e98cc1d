#pragma once

// Answering the system's print dialog as a user does: "Print to File (PDF)"
// in the printer list, a file name (or the one the dialog proposes), then
// the dialog's own OK button (which checks the file as it does for a user,
// and asks before it replaces one). Header only: the test programs that
// print link Qt's print support through the program's libraries.

#include "platform/widgets/DialogRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace printtest {

/// The file name a print dialog proposes ("Print to File (PDF)"'s field);
/// empty for a dialog of another kind.
inline QString ProposedFile(QDialog& dialog)
{
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    return qobject_cast<QPrintDialog*>(&dialog) && name ? name->text() : QString();
}

/// In a print dialog: chooses "Print to File (PDF)" with file (a null file
/// keeps the name the dialog proposes) and presses OK; the dialog's result.
/// Where a file of that name is there, the dialog's question whether to
/// replace it is answered Yes: the user typed that name. A warning of the
/// dialog (a file that cannot be written) is closed with OK, and the dialog
/// then stays unanswered (rejected). A dialog of another kind is left alone
/// (-1).
inline int ChoosePdf(QDialog& dialog, const QString& file)
{
    auto* print = qobject_cast<QPrintDialog*>(&dialog);
    if (!print)
        return -1;
    print->show();
    auto* printers = print->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* name = print->findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = print->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (!printers || !name || !buttons || !buttons->button(QDialogButtonBox::Ok))
        return -1;
    printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)", always the last
    if (!file.isNull())
        name->setText(file);
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            if (yes || ok)
                (yes ? yes : ok)->click();
        }
    });
    answer.start();
    buttons->button(QDialogButtonBox::Ok)->click();
    answer.stop();
    if (print->isVisible()) {
        print->reject();  // it refused the file
        print->hide();
    }
    return print->result();
}

/// Answers every print dialog run while it lives with the file given
/// (File), with the name the dialog proposes (TakeProposal), or with Cancel
/// when File is empty; other dialogs go to Other (or are rejected). Asked
/// counts the print dialogs, Titles keeps their titles and Proposed the
/// file names they proposed.
struct tPrintDialogAnswer {
    QString File;
    bool TakeProposal = false;
    int Asked = 0;
    QStringList Titles;
    QStringList Proposed;
    std::function<int(QDialog&)> Other;
    DialogRunner::tScopedHandler Handler{[this](QDialog& dialog) {
        if (qobject_cast<QPrintDialog*>(&dialog)) {
            ++Asked;
            Titles << dialog.windowTitle();
            Proposed << ProposedFile(dialog);
            if (TakeProposal)
                return ChoosePdf(dialog, QString());
            if (File.isEmpty()) {
                dialog.reject();
                return dialog.result();
            }
            return ChoosePdf(dialog, File);
        }
        if (Other)
            return Other(dialog);
        dialog.reject();
        return dialog.result();
    }};
    explicit tPrintDialogAnswer(QString file = QString()) : File(std::move(file)) {}
};

}  // namespace printtest
