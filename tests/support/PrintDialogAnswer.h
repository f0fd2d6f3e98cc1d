#pragma once

// Answering the system's print dialog as a user does: "Print to File (PDF)"
// in the printer list, a file name, then the dialog's own OK button (which
// checks the file as it does for a user). Header only: the test programs
// that print link Qt's print support through the program's libraries.

#include "platform/widgets/DialogRunner.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <functional>

namespace printtest {

/// In a print dialog: chooses "Print to File (PDF)" with file and presses
/// OK; the dialog's result. A dialog of another kind is left alone (-1).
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
    name->setText(file);
    buttons->button(QDialogButtonBox::Ok)->click();
    print->hide();
    return print->result();
}

/// Answers every print dialog run while it lives with the file given
/// (File), or with Cancel when File is empty; other dialogs go to Other (or
/// are rejected). Asked counts the print dialogs, Titles keeps their titles.
struct tPrintDialogAnswer {
    QString File;
    int Asked = 0;
    QStringList Titles;
    std::function<int(QDialog&)> Other;
    DialogRunner::tScopedHandler Handler{[this](QDialog& dialog) {
        if (qobject_cast<QPrintDialog*>(&dialog)) {
            ++Asked;
            Titles << dialog.windowTitle();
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
