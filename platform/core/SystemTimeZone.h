#pragma once

#include <QDateTime>
#include <QTimeZone>

/// The system's time-zone offset as the program keeps it: decimal hours of
/// universal time minus local time (so Paris in winter is -1, New York in
/// summer 4), daylight saving included when it is in force at the moment
/// asked.
namespace SystemTimeZone {

/// Offset of zone at the instant at, in decimal hours (UT - local).
double OffsetHours(const QTimeZone& zone, const QDateTime& at);

/// Offset of the system's zone now.
double CurrentOffsetHours();

}  // namespace SystemTimeZone
