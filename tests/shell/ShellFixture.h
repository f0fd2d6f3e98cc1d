#pragma once

#include "shell/CheckDataFiles.h"
#include "tests/engine/texts/QStringPrinter.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class TData;
class TMainForm;

/// Helpers of the shell tests: message boxes and the open dialog answered
/// without windows, a registry key cleared for each test, and an installed
/// data set assembled from the project's templates and databases.
namespace shelltest {

/// Every message shown while it lives; the open dialog answers with a
/// fixed file name (or the initial name, as a cancelled dialog does).
class tRecorder {
public:
    tRecorder();
    ~tRecorder();
    tRecorder(const tRecorder&) = delete;
    tRecorder& operator=(const tRecorder&) = delete;

    struct tMessage {
        QString Text;
        QString Caption;
        int Buttons = 0;
        QString Detail;
    };
    QList<tMessage> Messages;
    /// Answers to the messages, in order; once used up, a message gets its
    /// whole button mask back (the OK of a warning).
    QList<int> Answers;
    QStringList DialogTitles;
    QString DialogAnswer;  // empty: the dialog is cancelled
};

/// Removes every value under key.
void ClearRegistry(const QString& key);
/// Stores a text value under key.
void Store(const QString& key, const QString& section, const QString& name, const QString& value);
/// The stored text of section/name under key, or "<absent>".
QString StoredValue(const QString& key, const QString& section, const QString& name);

/// The folder of the project's HTML templates.
QString TemplateSourceDir();
/// The folder holding astro.adb, charts.adb and analysis.adb: the full
/// data set when it has been built, else empty databases made from the
/// schema; empty (with why) when neither can be had.
QString DatabaseSourceDir(QString& why);
/// True when DatabaseSourceDir is the full data set.
bool IsFullDataSet(const QString& dir);

/// An installed data set (read-only files, as an install leaves them)
/// under folder: dbfiles from databases (links to them, so that the big
/// files are not copied twice) and html/cgi-text from the templates.
void MakeInstalledDataSet(const QString& folder, const QString& databases);

/// Writes content to the file at path, making its folder first; fails the
/// test when the file cannot be written.
void WriteFile(const QString& path, const QByteArray& content = "x");

/// Path -> "size:modified:permissions" of every file and folder below root.
QStringList TreeSnapshot(const QString& root);

/// The program block up to its message loop, on an installed data set in a
/// temporary folder, with a cleared registry key, English (UK) formats and
/// messages answered by the recorder. The databases are the full data set
/// when it is built (else empty ones), or those the derived fixture picks.
class tProgramFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// The folder of the three databases to install; empty skips the test.
    virtual QString Databases(QString& why);

    /// The data check, the data module and the main form's creation; false
    /// when the form failed.
    bool start();

    QTemporaryDir dir;
    QString databases;
    QString install;
    QString documentsRoot;
    tDataFileCheckEnv env;
    std::unique_ptr<TData> data;
    TMainForm* form = nullptr;
    tRecorder recorder;
};

/// tProgramFixture on empty databases made from the schema, which are
/// small to copy: for tests of the menus and commands.
class tEmptyProgramFixture : public tProgramFixture {
protected:
    QString Databases(QString& why) override;
};

}  // namespace shelltest
