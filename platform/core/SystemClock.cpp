/*
 * Reads the time through one replaceable function shared process-wide, using the real UTC clock
 * when that function is empty.
 */
#include "platform/core/SystemClock.h"

namespace SystemClock {

std::function<QDateTime()>& Source()
{
    static std::function<QDateTime()> source = [] { return QDateTime::currentDateTimeUtc(); };
    return source;
}

QDateTime Now()
{
    const std::function<QDateTime()>& source = Source();
    return (source ? source() : QDateTime::currentDateTimeUtc()).toUTC();
}

}  // namespace SystemClock
