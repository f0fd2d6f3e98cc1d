#pragma once

#include <functional>

class QDialog;

/// Every modal dialog of the program is run through this one replaceable
/// function, like the message boxes: the default calls QDialog::exec(); a
/// test installs a handler that receives the constructed dialog, fills and
/// presses its controls offscreen, and returns the result, so nothing modal
/// blocks.
///
/// Results follow QDialog: QDialog::Accepted (1) for OK, QDialog::Rejected
/// (0) for Cancel, or whatever value the dialog passed to done().
namespace DialogRunner {

/// Receives the dialog to run and returns its result. A handler that drives
/// the dialog should show() it first and return dialog.result() once the
/// dialog closed itself (a dialog that refuses OK stays visible).
using tHandler = std::function<int(QDialog&)>;

/// Runs a dialog modally and returns its result.
int Exec(QDialog& dialog);

/// Replaces the handler (an empty function restores QDialog::exec) and
/// returns the previous handler.
tHandler SetHandler(tHandler handler);

/// Installs a handler for the lifetime of the object and restores the
/// previous one afterwards (for tests).
class tScopedHandler {
public:
    explicit tScopedHandler(tHandler handler) : Previous(SetHandler(std::move(handler))) {}
    ~tScopedHandler() { SetHandler(std::move(Previous)); }
    tScopedHandler(const tScopedHandler&) = delete;
    tScopedHandler& operator=(const tScopedHandler&) = delete;

private:
    tHandler Previous;
};

}  // namespace DialogRunner
