#pragma once

#include <QString>

#include <initializer_list>

namespace testpaths {

/// The folder of empty astro.adb, charts.adb and analysis.adb made from the
/// project's schema (data/schema/create-empty.sh), built once per schema
/// under the build tree's test-output folder and shared by every test
/// program, which only reads them (tests open copies). Empty, with the
/// reason in why, when they cannot be made (no isql-fb, no script, failure).
QString EmptyDatabases(QString& why);

}  // namespace testpaths

/// Copies the database files named from folder source into folder target,
/// each writable by its owner (the embedded engine lets one process at a
/// time open a file, so tests work on copies). Fails the test on a file
/// that cannot be copied; wrap the call in ASSERT_NO_FATAL_FAILURE.
void CopyDatabases(const QString& source, const QString& target,
                   std::initializer_list<const char*> names = {"astro.adb", "charts.adb", "analysis.adb"});

/// The folder of the full data set (astro.adb, charts.adb, analysis.adb),
/// empty when it has not been built.
QString FullDataSetDir();
