#include "platform/core/SystemTimeZone.h"

namespace SystemTimeZone {

double OffsetHours(const QTimeZone& zone, const QDateTime& at)
{
    if (!zone.isValid())
        return 0.0;
    // offsetFromUtc is local minus UT in seconds, daylight saving included.
    return -zone.offsetFromUtc(at) / 3600.0;
}

double CurrentOffsetHours()
{
    return OffsetHours(QTimeZone::systemTimeZone(), QDateTime::currentDateTimeUtc());
}

}  // namespace SystemTimeZone
