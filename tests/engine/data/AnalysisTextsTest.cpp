/*
 * Checks the lookup of reading texts and score values, first with rows inserted by hand, then with
 * the data that the set-up scripts load. The two loading tests take the same path: drop the
 * fixture's data module, move database files into the directory layout the script works on, run
 * the script with bash, then open the databases through a new module. Its answers are compared
 * with the source files, so texts and scores can change there without changes here.
 */
#include "engine/data/AnalysisTexts.h"

#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"
#include "engine/texts/Analysis.h"
#include "engine/texts/AnalysisExchange.h"
#include "engine/texts/PCLanguage.h"

#include "DataFixture.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Supplies no aspects, no numerology and a transit longitude of 0, so the natal reading can be
// built without real calculations.
class tNoTechniques : public tAnalysisTechniques {
public:
    void NatalAspects(const tChart&, tAspectsCollection& list) override { list.Clear(); }
    tNumerologyItems Numerology(const tChart&) override { return {}; }
    void ChineseSign(const tChart&, std::int32_t& a, std::int32_t& e, QString& name) override
    {
        // These results go out through references, so they are set here rather than left with the
        // caller's old values.
        a = e = 0;
        name.clear();
    }
    double TransitLongitude(const tChart&, const tTransitrec&) override { return 0.0; }
};

using AnalysisTextsTest = DataFixture;

TEST_F(AnalysisTextsTest, LooksUpOneRowByItsSixKeysInTheSettingsTable)
{
    Exec("analysis", QStringLiteral("insert into ANALYSIS values (1, 0, 1, 1, 5, 0, ?)"),
         {QStringLiteral("Sun in Leo, 'quoted'")});
    Exec("analysis", QStringLiteral("insert into ANALYSIS values (33, 0, 1, 1, 5, 0, ?)"),
         {QStringLiteral("Soleil en Lion")});
    tAnalysisTexts texts(*data_);
    QString text;
    ASSERT_TRUE(texts.QueryText(1, 0, 1, 1, 5, 0, text));
    EXPECT_EQ(text, QStringLiteral("Sun in Leo, 'quoted'"));
    ASSERT_TRUE(texts.QueryText(33, 0, 1, 1, 5, 0, text));
    EXPECT_EQ(text, QStringLiteral("Soleil en Lion"));
    // One key differs from the stored row in each of these lookups, 0 to 1 and then 5 to 6, and
    // that alone makes it miss.
    EXPECT_FALSE(texts.QueryText(1, 1, 1, 1, 5, 0, text));
    EXPECT_FALSE(texts.QueryText(1, 0, 1, 1, 6, 0, text));

    TOptions options;
    // A table name cannot be bound as an SQL parameter, so a setting that is not a plain name
    // gives way to the default. The lookup below shows that the table still answers.
    options.SetAnalysisTable(QStringLiteral("analysis; drop table ANALYSIS"));
    tAnalysisTexts guarded(*data_, &options);
    EXPECT_EQ(guarded.TableName(), QStringLiteral("analysis"));
    EXPECT_TRUE(guarded.QueryText(1, 0, 1, 1, 5, 0, text));
}

// The English texts as the data set-up loads them, read back through the
// data module into a reading.
TEST_F(AnalysisTextsTest, LoadedEnglishTextsServeANatalReading)
{
    const QString script = QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/data/texts/load-texts.sh");
    // The module goes before its database files are moved and another process writes to them.
    data_.reset();
    const QString dbDir = Dir() + QStringLiteral("/build/share/quintara/dbfiles");
    QDir().mkpath(dbDir);
    for (const char* f : {"astro.adb", "charts.adb", "analysis.adb"})
        ASSERT_TRUE(QFile::rename(Dir() + QLatin1Char('/') + QLatin1String(f), dbDir + QLatin1Char('/') + QLatin1String(f)));
    QProcess load;
    load.start(QStringLiteral("bash"), {script, Dir() + QStringLiteral("/build")});
    // False also covers a script that did not start or ran longer than a minute; the exit code
    // means something only after this has passed.
    ASSERT_TRUE(load.waitForFinished(60000));
    ASSERT_EQ(load.exitCode(), 0) << load.readAllStandardError().toStdString();
    data_ = std::make_unique<TData>();
    QString error;
    ASSERT_TRUE(data_->OpenDatabases(Dir() + QStringLiteral("/build/share/quintara/dbfiles/"), error))
        << error.toStdString();

    QTemporaryDir langDir;
    tPCLanguage language(nullptr, langDir.filePath(QStringLiteral("bin")), langDir.filePath(QStringLiteral("user")));
    language.SetLanguage(1);
    tChart chart;
    chart.SetBodyLongitude(PointId::Sun, 10.0);  // Aries
    tAnalysisTexts texts(*data_);
    tNoTechniques techniques;
    tAnalysis analysis(&chart, 0, texts, techniques, language);
    QString result;
    analysis.AnalyseNatal(result);
    // The reading begins with the section's introduction and holds the Sun
    // in Aries, both as the files have them, macros expanded.
    const auto fileText = [&](const char* file, int typ, int p1, int p2) {
        // Finds one row in a source file and expands its macros with the same object that made the
        // reading. The last two characters are left out of the comparison, so the expanded text
        // must have at least two. A file that cannot be opened and a missing row both give an
        // empty string.
        QFile f(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/data/texts/") + QLatin1String(file));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        for (const tAnalysisRecord& r : ReadAnalysisExchange(f.readAll())) {
            if (r.Typ == typ && r.Planet1 == p1 && r.Planet2 == p2)
                return analysis.ExpandMacros(r.Text).chopped(2);
        }
        return QString();
    };
    const QString intro = fileText("s0-typ0-section.txt", 0, 0, 0);
    const QString sunInAries = fileText("s0-typ1-planet-in-sign.txt", 1, 1, 1);
    // Every string starts with and contains the empty string, so without these two checks a failed
    // search would let the comparisons pass.
    ASSERT_FALSE(intro.isEmpty());
    ASSERT_FALSE(sunInAries.isEmpty());
    EXPECT_TRUE(result.startsWith(intro)) << result.toStdString();
    EXPECT_TRUE(result.contains(sunInAries)) << result.toStdString();
}

// The life-domain rows as the data set-up loads them answer the score
// lookup of the chart values with the numbers of the readable table.
TEST_F(AnalysisTextsTest, LoadedValuesAnswerTheScoreLookup)
{
    const QString source = QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/data/values");
    QFile table(source + QStringLiteral("/val-rows.tsv"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList marsInAries;
    int rows = 0;
    while (!table.atEnd()) {
        const QString line = QString::fromLatin1(table.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('S')))
            continue;
        ++rows;
        // The first five columns are the keys used in the lookup below. The closing tab makes the
        // fifth key match as a whole, and mid(5) leaves the eight scores.
        if (line.startsWith(QStringLiteral("0\t1\t5\t1\t0\t")))
            marsInAries = line.split(QLatin1Char('\t')).mid(5);
    }
    ASSERT_EQ(marsInAries.size(), 8);

    data_.reset();
    const QString dbDir = Dir() + QStringLiteral("/build/share/quintara/dbfiles");
    QDir().mkpath(dbDir);
    // The script needs just astro.adb in place. The other two follow afterwards, because
    // OpenDatabases takes one directory for all three.
    ASSERT_TRUE(QFile::rename(Dir() + QStringLiteral("/astro.adb"), dbDir + QStringLiteral("/astro.adb")));
    QProcess load;
    load.start(QStringLiteral("bash"), {source + QStringLiteral("/load-values.sh"), Dir() + QStringLiteral("/build")});
    ASSERT_TRUE(load.waitForFinished(60000));
    ASSERT_EQ(load.exitCode(), 0) << load.readAllStandardError().toStdString();
    for (const char* f : {"charts.adb", "analysis.adb"})
        ASSERT_TRUE(QFile::rename(Dir() + QLatin1Char('/') + QLatin1String(f), dbDir + QLatin1Char('/') + QLatin1String(f)));
    data_ = std::make_unique<TData>();
    QString error;
    ASSERT_TRUE(data_->OpenDatabases(dbDir + QLatin1Char('/'), error)) << error.toStdString();

    // Selects the row that GetValueRow then reads, so the order of the two calls matters.
    ASSERT_TRUE(data_->OpenValueSQL(0, 1, 5, 1, 0));
    std::array<int, 8> counters{};
    data_->GetValueRow(counters);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(counters[static_cast<std::size_t>(i)], marsInAries[i].toInt()) << "domain " << i + 1;
    EXPECT_EQ(counters[1], 6) << "Mars in Aries: action 3, domicile 2, fire 1";
    // The fourth key is the sign, and there is no thirteenth.
    EXPECT_FALSE(data_->OpenValueSQL(0, 1, 5, 13, 0));
    EXPECT_GT(rows, 2000);
}

}  // namespace
