/*
 * Keeps one process-wide handler, at first QDialog::exec, which Exec calls and SetHandler swaps.
 */
#include "platform/widgets/DialogRunner.h"

#include <QDialog>

namespace DialogRunner {

namespace {

int execDialog(QDialog& dialog) { return dialog.exec(); }

tHandler& current()
{
    static tHandler handler = execDialog;
    return handler;
}

}  // namespace

int Exec(QDialog& dialog) { return current()(dialog); }

tHandler SetHandler(tHandler handler)
{
    tHandler previous = current();
    // Calling an empty std::function throws, so the default is stored instead.
    current() = handler ? std::move(handler) : tHandler(execDialog);
    return previous;
}

}  // namespace DialogRunner
