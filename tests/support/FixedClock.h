#pragma once

// The program's clock fixed at one moment, and the machine's own time zone
// set to one unlike the places the tests use: the "now" the program
// proposes must come from the clock and the place, never from the machine.
// Header only: the tests that use it link the platform layer through the
// program's libraries.

#include "platform/core/SystemClock.h"

#include <QByteArray>
#include <QDateTime>

#include <ctime>
#include <functional>

namespace clocktest {

/// While it lives, the program's clock reads utc.
class tFixedClock {
public:
    explicit tFixedClock(const QDateTime& utc) : saved_(SystemClock::Source())
    {
        SystemClock::Source() = [utc] { return utc; };
    }
    ~tFixedClock() { SystemClock::Source() = saved_; }
    tFixedClock(const tFixedClock&) = delete;
    tFixedClock& operator=(const tFixedClock&) = delete;

private:
    std::function<QDateTime()> saved_;
};

/// While it lives, the machine runs in zone (an IANA name).
class tMachineZone {
public:
    explicit tMachineZone(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), saved_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~tMachineZone()
    {
        if (had_)
            qputenv("TZ", saved_);
        else
            qunsetenv("TZ");
        tzset();
    }
    tMachineZone(const tMachineZone&) = delete;
    tMachineZone& operator=(const tMachineZone&) = delete;

private:
    bool had_;
    QByteArray saved_;
};

}  // namespace clocktest
