#pragma once

#include <functional>

/// Turns SIGTERM and SIGINT into a normal end of a desktop run: the signal
/// handler only writes the signal number into a pipe, and a socket notifier
/// on the GUI thread reads it and calls the handler set here (the program
/// closes its main form, the same road as the user's close, so settings are
/// saved and temporary files removed). One set of handlers per process.
///
/// Libraries may set their own handlers for these signals (the database
/// client does when it first attaches a database); installing again after
/// them puts this one back in place.
namespace QuitSignals {

/// Sets the handlers of SIGTERM and SIGINT, creating the pipe on first use.
/// May run before the application object exists: a signal that arrives
/// before SetHandler waits in the pipe. False when the pipe or a handler
/// could not be set.
bool Install();

/// What runs on the GUI thread for each signal received (its number).
/// Needs the application object; the notifier lives with it.
void SetHandler(std::function<void(int signalNumber)> handler);

/// Restores the default handlers, stops the notifier and closes the pipe.
void Uninstall();

/// What a quit signal does to the modal windows, so that no box or dialog
/// holds the end of the run: the ones open now are closed as Cancel would
/// close them, and every later message box, dialog and open-file dialog
/// of the run answers at once (a box with "No" when it has one, so that a
/// question about closing never refuses the end; else Cancel, else OK).
void EndModalWindows();

}  // namespace QuitSignals
