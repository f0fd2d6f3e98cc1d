#pragma once

#include "engine/data/Data.h"
#include "tests/support/EmptyDatabases.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

/// Three empty databases made from the schema in data/schema (by its
/// create-empty.sh) once per test program, copied into a fresh folder for
/// each test and opened by a TData. Rows are added by Exec, which commits
/// each statement at once.
class DataFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs one statement on a database ("astro", "charts" or "analysis").
    void Exec(const QString& database, const QString& sql, const QVariantList& params = {});
    /// The handful of rows the tests share: countries, localities, points
    /// and zone tables.
    void SeedAstro();

    QString Dir() const { return dir_->path(); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TData> data_;
};

/// Copies the full data set's astro.adb into folder (a test works on a copy:
/// the embedded engine writes into every file it opens). Fails the test when
/// the data set has not been built; wrap the call in ASSERT_NO_FATAL_FAILURE.
inline void CopyFullAstro(const QString& folder)
{
    const QString dir = FullDataSetDir();
    ASSERT_FALSE(dir.isEmpty()) << "the full data set has not been built";
    ASSERT_NO_FATAL_FAILURE(CopyDatabases(dir, folder, {"astro.adb"}));
}

/// Opens the astro.adb of folder in data; fails the test when it cannot.
inline void OpenAstro(TData& data, const QString& folder)
{
    data.AstroDatabase.SetFileName(folder + QStringLiteral("/astro.adb"));
    QString error;
    ASSERT_TRUE(data.AstroDatabase.Open(error)) << error.toStdString();
}
