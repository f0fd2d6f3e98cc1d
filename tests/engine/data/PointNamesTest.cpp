// The text object writes the point names of its language into PLANETS and
// STARS through the data module, and reads them back.

#include "DataFixture.h"

#include "engine/texts/Language.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

class PointNames : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SeedAstro();
        // A fixed star row, and the language of the table's names (the
        // first row's TYP): English.
        Exec("astro", QStringLiteral("insert into STARS (NAME, NUM, TYP, LONGITUDE) values (?, ?, ?, ?)"),
             {QStringLiteral("Regulus"), 1001, 2, 149.83});
        Exec("astro", QStringLiteral("update PLANETS set TYP = 1 where NUM = -2"));
        ASSERT_TRUE(QDir().mkpath(languageDir_.filePath(QStringLiteral("bin"))));
    }

    // A shipped French file with names for the Sun, Moon and Regulus only.
    std::unique_ptr<tLanguage> French()
    {
        QFile f(languageDir_.filePath(QStringLiteral("bin/fr.txt")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[PlanetName]\n1=Soleil\n2=Lune\n1001=R\xe9gulus\n[PlanetShortName]\n1=Sol\n");
        f.close();
        auto lang = std::make_unique<tLanguage>(languageDir_.filePath(QStringLiteral("bin")),
                                                languageDir_.filePath(QStringLiteral("user")));
        lang->SetLanguage(33);
        return lang;
    }

    QVariant Column(const char* table, const char* column, int num)
    {
        QSqlQuery q(data_->AstroDatabase.DefaultTransaction()->Connection());
        q.prepare(QStringLiteral("select %1 from %2 where NUM = ?").arg(QLatin1String(column), QLatin1String(table)));
        q.addBindValue(num);
        if (!q.exec() || !q.next())
            return {};
        return q.value(0);
    }

    QTemporaryDir languageDir_;
};

TEST_F(PointNames, ReadPointRowsListsEveryRowInNumOrder)
{
    QList<tPointNameTable::tRow> rows;
    QString error;
    ASSERT_TRUE(data_->ReadPointRows(rows, error)) << error.toStdString();
    QList<int> nums;
    for (const auto& r : rows)
        nums << r.NUM;
    EXPECT_EQ(nums, (QList<int>{-2, -1, 0, 1, 2, 30, 40}));
    EXPECT_EQ(rows.first().TYP, 1);
    EXPECT_EQ(rows[3].NAME, QStringLiteral("Sun"));
    EXPECT_EQ(rows[3].SHORTNAME, QStringLiteral("Sun"));
    QList<std::int32_t> stars;
    ASSERT_TRUE(data_->StarNumbers(stars, error)) << error.toStdString();
    EXPECT_EQ(stars, QList<std::int32_t>{1001});
}

TEST_F(PointNames, WritingALanguageKeepsTheNamesItLacks)
{
    auto lang = French();
    QString error;
    ASSERT_TRUE(lang->WritePointNames(*data_, error)) << error.toStdString();

    EXPECT_EQ(Column("PLANETS", "TYP", -2).toInt(), 33) << "the table now records French";
    EXPECT_EQ(Column("PLANETS", "NAME", 1).toString(), QStringLiteral("Soleil"));
    EXPECT_EQ(Column("PLANETS", "SHORTNAME", 1).toString(), QStringLiteral("Sol"));
    EXPECT_EQ(Column("PLANETS", "NAME", 2).toString(), QStringLiteral("Lune"));
    EXPECT_EQ(Column("PLANETS", "SHORTNAME", 2).toString(), QStringLiteral("Lun"));
    // No French (nor English) name for 30 and 40, no texts for the styles:
    // the stored names stay.
    EXPECT_EQ(Column("PLANETS", "NAME", 30).toString(), QStringLiteral("Thirty"));
    EXPECT_EQ(Column("PLANETS", "NAME", 40).toString(), QStringLiteral("Regulus"));
    EXPECT_EQ(Column("PLANETS", "NAME", -1).toString(), QStringLiteral("base"));
    EXPECT_EQ(Column("STARS", "NAME", 1001).toString(), QString::fromLatin1("R\xe9gulus"));
}

// Firebird refuses an abbreviation longer than SHORTNAME: the whole rewrite
// goes, the table keeps its language and its names, and the cause names
// the row.
TEST_F(PointNames, ANameTooLongForItsColumnKeepsTheWholeTable)
{
    QFile f(languageDir_.filePath(QStringLiteral("bin/fr.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[PlanetName]\n1=Soleil\n2=Lune\n[PlanetShortName]\n1=Sol\n2=Lunette\n");
    f.close();
    tLanguage lang(languageDir_.filePath(QStringLiteral("bin")), languageDir_.filePath(QStringLiteral("user")));
    lang.SetLanguage(33);
    QString error;
    EXPECT_FALSE(lang.WritePointNames(*data_, error));
    EXPECT_TRUE(error.contains(QStringLiteral("NUM 2"))) << error.toStdString();
    EXPECT_FALSE(lang.Changed());
    EXPECT_EQ(Column("PLANETS", "TYP", -2).toInt(), 1);
    EXPECT_EQ(Column("PLANETS", "NAME", 1).toString(), QStringLiteral("Sun"));
    EXPECT_EQ(Column("STARS", "NAME", 1001).toString(), QStringLiteral("Regulus"));
    // The module reads the table as it is again.
    QList<tPointNameTable::tRow> rows;
    ASSERT_TRUE(data_->ReadPointRows(rows, error)) << error.toStdString();
    ASSERT_GE(rows.size(), 4);
    EXPECT_EQ(rows[3].NAME, QStringLiteral("Sun"));
}

TEST_F(PointNames, ReadingTheTableMakesItsLanguageCurrentAndStoresItsNames)
{
    Exec("astro", QStringLiteral("update PLANETS set TYP = 33 where NUM = -2"));
    Exec("astro", QStringLiteral("update PLANETS set NAME = 'Trente' where NUM = 30"));
    tLanguage lang(languageDir_.filePath(QStringLiteral("bin")), languageDir_.filePath(QStringLiteral("user")));
    lang.SetLanguage(1);
    QString error;
    ASSERT_TRUE(lang.ReadPointNames(*data_, error)) << error.toStdString();
    EXPECT_EQ(lang.LanguageNumber(), 33);
    EXPECT_EQ(lang.PlanetName(30), QStringLiteral("Trente"));
}

}  // namespace
