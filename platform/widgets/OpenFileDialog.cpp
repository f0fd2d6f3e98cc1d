#include "platform/widgets/OpenFileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace OpenFileDialog {

namespace {

QString showDialog(const tRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.Title, request.InitialDir,
                       QtFilter(request.Filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().first();
    return request.FileName;
}

tHandler& current()
{
    static tHandler handler = showDialog;
    return handler;
}

}  // namespace

QString Execute(const tRequest& request) { return current()(request); }

tHandler SetHandler(tHandler handler)
{
    tHandler previous = current();
    current() = handler ? std::move(handler) : tHandler(showDialog);
    return previous;
}

QString QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        result << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return result.join(QStringLiteral(";;"));
}

}  // namespace OpenFileDialog
