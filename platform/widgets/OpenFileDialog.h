#pragma once

#include <QString>

#include <functional>

/// The open-file dialog behind a replaceable function, like the message
/// boxes: a test installs a handler that answers without a modal window.
namespace OpenFileDialog {

/// What the dialog starts with. Filter uses the "Description|*.ext" form
/// of the program's filters.
struct tRequest {
    QString Title;
    QString InitialDir;
    QString FileName;
    QString Filter;
    /// Save dialog only: added ("rtf") to a name typed without a suffix.
    QString DefaultSuffix = {};
    /// When set, receives the filter the user chose, in the program's
    /// "Description|*.ext" form ("" when the dialog was cancelled).
    QString* SelectedFilter = nullptr;
};

/// Returns the file name the dialog holds when it closes: the chosen file,
/// or the initial FileName when the user cancels.
using tHandler = std::function<QString(const tRequest&)>;

QString Execute(const tRequest& request);

/// Replaces the handler (empty: the QFileDialog one) and returns the previous.
tHandler SetHandler(tHandler handler);

/// "Data files|*.adb" as a QFileDialog filter ("Data files (*.adb)").
QString QtFilter(const QString& filter);

}  // namespace OpenFileDialog

/// The save-file counterpart, in the same shape: its handler returns the
/// chosen file name, or an empty name when the user cancels.
namespace SaveFileDialog {

using tRequest = OpenFileDialog::tRequest;
using tHandler = OpenFileDialog::tHandler;

QString Execute(const tRequest& request);
tHandler SetHandler(tHandler handler);

}  // namespace SaveFileDialog
