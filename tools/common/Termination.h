#pragma once

/// A tool's end at a user's request (SIGTERM, SIGINT, SIGHUP), taken
/// between two steps of its own work instead of wherever the signal finds
/// it: its databases are closed, its private copies given back and no file
/// is left half-written. The embedded database engine installs handlers of
/// its own for these signals, which start its shutdown in a thread of their
/// own while the tool goes on using it; held back, the signals never reach
/// them.
///
/// The signals stay held back in the programs a tool starts, as a signal
/// mask does; no tool starts one.

/// Holds the signals back in the calling thread and every thread started
/// after it: the first call of main, before anything starts a thread.
void HoldTerminationSignals();

/// The number of a termination signal that arrived and waits, else 0.
int PendingTerminationSignal();

/// The exit status after such a signal, else 0: 128 plus its number, as a
/// shell reports a program the signal ended (143 for SIGTERM, 130 for SIGINT).
inline int TerminationExitStatus()
{
    const int signal = PendingTerminationSignal();
    return signal != 0 ? 128 + signal : 0;
}
