/*
 * Runs the open and save dialogs through two separately replaceable handlers, kept in slot(). The
 * public Execute and SetHandler functions pick one by a flag; the default handlers share
 * runDialog, which turns a request into a QFileDialog and differs by accept mode and by the answer
 * on cancel.
 */
#include "platform/widgets/OpenFileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace {

/// A file dialog of the platform on a request; returns the chosen file,
/// or cancelled when the user cancels.
QString runDialog(const OpenFileDialog::tRequest& request, QFileDialog::AcceptMode mode, const QString& cancelled)
{
    QFileDialog dialog(QApplication::activeWindow(), request.Title, request.InitialDir,
                       OpenFileDialog::QtFilter(request.Filter));
    dialog.setAcceptMode(mode);
    // Opening demands a file that exists; saving must also accept a name not yet there.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(request.DefaultSuffix);
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    // Cleared before the dialog runs, so a cancel leaves it empty and not with an earlier choice.
    if (request.SelectedFilter != nullptr)
        request.SelectedFilter->clear();
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        if (request.SelectedFilter != nullptr) {
            // Back to the program's form: the pair whose Qt form was chosen.
            const QStringList parts = request.Filter.split(QLatin1Char('|'));
            // Each pair is converted with QtFilter and compared with Qt's choice: "Data files
            // (*.adb)" leads back to "Data files|*.adb". If two pairs convert alike, the later one
            // wins.
            for (int i = 0; i + 1 < parts.size(); i += 2)
                if (OpenFileDialog::QtFilter(parts[i] + QLatin1Char('|') + parts[i + 1]) == dialog.selectedNameFilter())
                    *request.SelectedFilter = parts[i] + QLatin1Char('|') + parts[i + 1];
        }
        return dialog.selectedFiles().first();
    }
    return cancelled;
}

// Cancelling returns the initial name, so a caller cannot tell it from choosing that same file;
// showSave returns an empty name instead.
QString showOpen(const OpenFileDialog::tRequest& request)
{
    return runDialog(request, QFileDialog::AcceptOpen, request.FileName);
}

QString showSave(const OpenFileDialog::tRequest& request)
{
    return runDialog(request, QFileDialog::AcceptSave, QString());
}

/// The handler in use of one dialog kind; fallback shows the real dialog.
OpenFileDialog::tHandler& slot(bool save)
{
    static OpenFileDialog::tHandler open = showOpen;
    static OpenFileDialog::tHandler saveHandler = showSave;
    return save ? saveHandler : open;
}

OpenFileDialog::tHandler replace(bool save, OpenFileDialog::tHandler handler)
{
    OpenFileDialog::tHandler previous = slot(save);
    // An empty handler restores the default of the same kind.
    slot(save) = handler ? std::move(handler) : OpenFileDialog::tHandler(save ? showSave : showOpen);
    return previous;
}

}  // namespace

namespace OpenFileDialog {

QString Execute(const tRequest& request) { return slot(false)(request); }

tHandler SetHandler(tHandler handler) { return replace(false, std::move(handler)); }

// "Charts|*.a;*.b|All|*.*" becomes "Charts (*.a *.b);;All (*.*)". A last description without a
// pattern is dropped, and an empty filter gives an empty result.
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

namespace SaveFileDialog {

QString Execute(const tRequest& request) { return slot(true)(request); }

tHandler SetHandler(tHandler handler) { return replace(true, std::move(handler)); }

}  // namespace SaveFileDialog
