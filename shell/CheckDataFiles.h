#pragma once

#include <QString>
#include <QStringList>

#include <functional>

/// Where the start-up data check looks. The program's own values come from
/// DefaultDataFileCheckEnv(); tests hand in temporary folders.
struct tDataFileCheckEnv {
    QString ProgramFolder;        // the executable's folder, ends with "/"
    QString InstalledDataFolder;  // the read-only data set of the install, ends with "/"
    QString DocumentsFolder;      // the user's documents folder, ends with "/"; may be empty
    QString RegistryKey;          // the settings key ("Software\Quintara8")
    /// Empty when the database client can be loaded, else what is missing.
    std::function<QString()> MissingClient;
};

/// The program's environment: the installed data set is
/// <program folder>/../share/quintara/.
tDataFileCheckEnv DefaultDataFileCheckEnv();

/// Empty when the Firebird client library and Qt's QIBASE driver can be
/// loaded, else the name of what is missing.
QString MissingDatabaseClient();

/// The data files every later part of the program takes for granted,
/// relative to the documents root, in the order they are tested, copied and
/// reported: the three databases, then the twelve HTML templates.
const QStringList& DataFileTable();

/// The start-up data check: the database client must be loadable and the
/// fifteen data files must lie under one documents root, found in this
/// order: the root stored in the settings ("Parameters"/"DocumentRoot" holds
/// root + "html/"), the user's documents folder + "quintara/", a copy of the
/// installed data set into that folder (never overwriting, made writable),
/// and last the file the user picks in the "Find file astro.adb" dialog.
/// A missing file shows "File not found: " with what is missing and the
/// check returns false, writing nothing. On success the root that passed
/// is the one recorded in the settings, so that the settings object opens
/// the databases the check has seen. Runs before any form exists; its
/// messages are in the language the settings record.
bool CheckDataFiles();
bool CheckDataFiles(const tDataFileCheckEnv& env);

/// Text n in the language the settings under env.RegistryKey record (the
/// system's when they record none), from the language files in
/// env.ProgramFolder: for the messages shown while the program has no text
/// object, before the main form makes it or after it is gone.
QString RecordedLanguageText(const tDataFileCheckEnv& env, int n);

/// The absolute documents root (ends with "/") of the last check that
/// passed; empty before.
QString CheckedDocumentRoot();
