#pragma once

#include "engine/data/Data.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QDialog;
class TNewChartDlg;
class QWidget;

/// The dialogs' tests: copies of the empty databases made from the schema,
/// seeded with a few countries, states, localities and zone tables, opened
/// by a data module that is the program's `Data` while the test runs. Dates
/// are read in "dd/mm/yyyy" with today fixed at 1 June 2025; every message
/// box is recorded and answered with its first button (OK, or Yes).
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A fresh data module over the same files, as after a restart.
    void Restart();
    /// Runs one statement on astro.adb in a transaction of its own.
    void Exec(const QString& sql, const QVariantList& params = {});
    /// The first column of the first row of a query on astro.adb, read in a
    /// transaction of its own (what another program would see).
    QVariant Scalar(const QString& sql, const QVariantList& params = {});
    /// The same on any of the three databases.
    void ExecOn(tIBDatabase& database, const QString& sql, const QVariantList& params = {});
    QVariant ScalarOn(tIBDatabase& database, const QString& sql, const QVariantList& params = {});
    int CityCount(const QString& city) { return Scalar(QStringLiteral("select count(*) from CITY where CITY = ?"), {city}).toInt(); }

    QString Dir() const { return dir_->path(); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TData> data_;
    QStringList Messages;
    int Answer = 0;  // 0: the first button offered

private:
    void open();
    void seed();
};

/// Runs every modal dialog of the program through step while it lives (the
/// fixture fails a test on any other): step gets the dialog, shown, and
/// presses what it likes; the dialog's result is returned (a dialog left
/// open is rejected).
class DialogScript {
public:
    using tStep = std::function<void(QDialog&)>;
    explicit DialogScript(tStep step);
    ~DialogScript();
    int Runs = 0;

private:
    tStep step_;
    std::function<int(QDialog&)> previous_;
};

/// A locality typed in the new chart dialog by a user whose default place
/// lies in DefaultCountry, and what it must find.
struct tLocalityCase {
    const char* Name;
    int DefaultCountry;
    const char* Typed;
    const char* Country;   // the country shown beside the locality
    const char* Latitude;  // as the latitude field shows it
};

/// Shows the dialog, waits until it is active and types text over its
/// locality key by key; fails the test when it cannot be made active.
void TypeLocality(TNewChartDlg& dialog, const QString& text);

/// Types text into a widget key by key (as a user does).
void Type(QWidget* widget, const QString& text);
/// Clicks a widget with the mouse.
void Click(QWidget* widget);
/// Runs a developer tool of the build tree (tools/NAME/NAME) with arguments
/// and standard input; its standard output, trimmed.
QString RunTool(const QString& name, const QStringList& args, const QByteArray& input = {});
