#pragma once

#include <QDateTime>

#include <functional>

/// The system clock as the program reads it: the current moment in
/// universal time. Every "now" of the program (the chart of now, File New,
/// the dates and times the technique dialogs propose) comes from here, so
/// a test that puts a fixed clock in its place fixes them all.
namespace SystemClock {

/// Where the current moment comes from; tests assign a fixed one and put
/// the previous one back.
std::function<QDateTime()>& Source();

/// The current moment, universal time.
QDateTime Now();

}  // namespace SystemClock
