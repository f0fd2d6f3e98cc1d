/*
 * Blocks the termination signals, then polls for a pending one without consuming it, so later
 * calls still find it.
 */
#include "tools/common/Termination.h"

#include <csignal>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

void HoldTerminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kSignals)
        sigaddset(&set, signal);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int PendingTerminationSignal()
{
    sigset_t pending;
    if (sigpending(&pending) != 0)
        return 0;
    // With several pending, the order of kSignals decides: SIGTERM wins over SIGINT.
    for (const int signal : kSignals)
        if (sigismember(&pending, signal) == 1)
            return signal;
    return 0;
}
