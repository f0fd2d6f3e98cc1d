// The names every language writes into the points table fit its columns as
// the users' astro.adb copies have them (NAME 30 and SHORTNAME 5
// characters, in the ISO-8859-1 set the database is spoken to in): a name
// that does not fit makes the database refuse the whole rewrite, and every
// report would keep the names of the language before.

#include "engine/texts/BuiltinTexts.h"
#include "engine/texts/PCLanguage.h"
#include "tests/engine/texts/FakePointTable.h"
#include "tests/engine/texts/QStringPrinter.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString sourcePath(const char* relative)
{
    return QString::fromStdString(testpaths::sourceDir()) + QLatin1Char('/') + QLatin1String(relative);
}

// The NUM of every row of the shipped points table (data/points/planets.tsv).
QList<std::int32_t> shippedPointNumbers()
{
    QList<std::int32_t> nums;
    QFile file(sourcePath("data/points/planets.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return nums;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        bool ok = false;
        const int num = line.left(line.indexOf('\t')).toInt(&ok);
        if (ok)
            nums << num;
    }
    std::sort(nums.begin(), nums.end());
    return nums;
}

bool isLatin1(const QString& text) { return QString::fromLatin1(text.toLatin1()) == text; }

TEST(ShippedLanguages, EveryLanguagesNamesFitThePointsTable)
{
    const QList<std::int32_t> nums = shippedPointNumbers();
    ASSERT_FALSE(nums.isEmpty()) << "no rows in data/points/planets.tsv";
    const QString folder = sourcePath("lang");
    const QStringList files = QDir(folder).entryList({QStringLiteral("??.txt")}, QDir::Files, QDir::Name);
    ASSERT_TRUE(files.contains(QStringLiteral("en.txt"))) << folder.toStdString();

    // The shipped files, then every language the dialog offers (most of
    // them without a file of their own: English names, English fallback).
    QList<int> numbers;
    for (const QString& file : files) {
        const QString code = file.left(2);
        const int number = tLanguage::LanguageNumberOfCode(code);
        EXPECT_EQ(tLanguage::LanguageCode(number), code) << "no language reads " << file.toStdString();
        numbers << number;
    }
    for (const QString& line : BuiltinTexts::LanguageNameLines()) {
        const int number = line.section(QLatin1Char('='), 0, 0).toInt();
        if (!numbers.contains(number))
            numbers << number;
    }

    // Without any language file (a program folder that lost them) the
    // built-in names are written: they must fit as well.
    QTemporaryDir empty;
    QList<std::pair<QString, int>> cases;
    for (int number : numbers)
        cases.append({folder, number});
    cases.append({empty.path(), 1});

    for (const auto& [programDir, number] : cases) {
        SCOPED_TRACE("language " + std::to_string(number) + " from " + programDir.toStdString());
        QTemporaryDir user;
        tPCLanguage language(nullptr, programDir, user.path());
        language.SetLanguage(number);
        FakePointTable table;
        for (std::int32_t num : nums)
            table.rows.append({num, num == nums.first() ? -1 : 0, QString(), QString()});
        QString error;
        ASSERT_TRUE(language.WritePointNames(table, error)) << error.toStdString();
        for (const tPointNameTable::tRow& row : table.rows) {
            SCOPED_TRACE("NUM " + std::to_string(row.NUM));
            // Every point, style, aspect and life domain has a name (none
            // for the configured points when no file names them); the rows
            // below the life domains keep their own.
            if (row.NUM >= -39 && (programDir == folder || row.NUM <= 29)) {
                EXPECT_FALSE(row.NAME.isEmpty());
            }
            EXPECT_LE(row.NAME.size(), tPointNameTable::NameLength) << row.NAME.toStdString();
            EXPECT_LE(row.SHORTNAME.size(), tPointNameTable::ShortNameLength) << row.SHORTNAME.toStdString();
            EXPECT_TRUE(isLatin1(row.NAME)) << row.NAME.toStdString();
            EXPECT_TRUE(isLatin1(row.SHORTNAME)) << row.SHORTNAME.toStdString();
        }
    }
}

}  // namespace
