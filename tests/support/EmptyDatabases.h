#pragma once

#include <QString>

namespace testpaths {

/// The folder of empty astro.adb, charts.adb and analysis.adb made from the
/// project's schema (data/schema/create-empty.sh), built once per test
/// program in a temporary folder that lives until it ends. Empty, with the
/// reason in why, when they cannot be made (no isql-fb, no script, failure).
QString EmptyDatabases(QString& why);

}  // namespace testpaths
