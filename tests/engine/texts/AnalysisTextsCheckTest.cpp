// Checks of the shipped English interpretation texts (data/texts): every
// key the files must hold is there, the files are well formed, every macro
// in them expands, and the readings of a few hundred random charts ask only
// for texts that exist.

#include "engine/chart/Chart.h"
#include "engine/chart/PointRows.h"
#include "engine/chart/TextHelpers.h"
#include "engine/techniques/AnalysisCalc2.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Transits.h"
#include "engine/texts/Analysis.h"
#include "engine/texts/AnalysisExchange.h"
#include "engine/texts/PCLanguage.h"

#include "tests/engine/texts/AnalysisFixtures.h"
#include "tests/engine/texts/QStringPrinter.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <memory>
#include <optional>
#include <random>
#include <set>

namespace {

QString TextsDir()
{
    return QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/data/texts");
}

/// Section of a text file from its name "s<section>-typ<typ>-<words>.txt"; -1 otherwise.
int SectionOfFile(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^s(\\d+)-typ(\\d+)-[a-z0-9-]+\\.txt$"));
    const QRegularExpressionMatch m = pattern.match(name);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString KeyText(int typ, int p1, int p2, int aspect)
{
    return QStringLiteral("%1.%2.%3.%4").arg(typ).arg(p1).arg(p2).arg(aspect);
}

/// The text files as read by the exchange-file reader.
struct tTextFiles {
    std::map<QString, QList<tAnalysisRecord>> records;  // by file name
    std::map<QString, QByteArray> bytes;
    tFixtureTexts table;                                // language 1, every file
};

bool LoadTextFiles(tTextFiles& files)
{
    const QDir dir(TextsDir());
    if (!dir.exists())
        return false;
    for (const QString& name : dir.entryList({QStringLiteral("s*.txt")}, QDir::Files, QDir::Name)) {
        const int section = SectionOfFile(name);
        if (section < 0)
            continue;
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        files.bytes[name] = f.readAll();
        files.records[name] = ReadAnalysisExchange(files.bytes[name]);
        for (const tAnalysisRecord& r : files.records[name])
            files.table.Add(section, r.Typ, r.Planet1, r.Planet2, r.Aspect, r.Text);
    }
    return !files.records.empty();
}

/// Problems of the macros of one text: unknown fields, malformed
/// conditions, alternatives without exactly one bar, nesting, stray brackets.
QStringList MacroProblems(const QString& text)
{
    static const QRegularExpression field(QStringLiteral("^\\$([NFBDT]|PS\\d+|HS\\d+)$"));
    static const QRegularExpression condition(QStringLiteral("^\\?(PS|HS)\\d+[ ,;]\\d+[ ,;].*$"),
                                              QRegularExpression::DotMatchesEverythingOption);
    QStringList problems;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('[')) {
            if (depth++ == 0)
                start = i;
        } else if (text[i] == QLatin1Char(']')) {
            if (depth == 0) {
                problems << QStringLiteral("']' without '['");
                continue;
            }
            if (--depth > 0)
                continue;
            const QString body = text.mid(start + 1, i - start - 1);
            if (body.contains(QLatin1Char('[')))
                problems << QStringLiteral("nested macro [%1]").arg(body);
            else if (body.startsWith(QLatin1Char('$')) && !field.match(body).hasMatch())
                problems << QStringLiteral("unknown field [%1]").arg(body);
            else if (body.startsWith(QLatin1Char('?')) && !condition.match(body).hasMatch())
                problems << QStringLiteral("malformed condition [%1]").arg(body);
            else if (!body.startsWith(QLatin1Char('$')) && !body.startsWith(QLatin1Char('?'))
                     && body.count(QLatin1Char('|')) != 1)
                problems << QStringLiteral("alternatives need one '|': [%1]").arg(body);
        }
    }
    if (depth > 0)
        problems << QStringLiteral("unclosed '['");
    return problems;
}

/// The points table as shipped (data/points/planets.tsv): id, visibility,
/// aspects flag and derivation of each point.
bool LoadShippedPoints(std::vector<tPointRow>& rows)
{
    QFile f(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/data/points/planets.tsv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
            continue;
        const QStringList c = line.split(QLatin1Char('\t'));
        if (c.size() < 17 || c[0].toInt() < 1)
            continue;
        tPointRow row;
        row.NUM = c[0].toInt();
        row.VISIBLE = c[3].toInt();
        row.ASPECTS = c[4].toInt();
        row.TYPE = c[12].toInt();
        row.PLUS1 = c[13].toInt();
        row.PLUS2 = c[14].toInt();
        row.MINUS = c[15].toInt();
        row.DIVIDER = c[16].toInt();
        rows.push_back(row);
    }
    return !rows.empty();
}

class AnalysisTextsCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTextFiles(files_)) << "no text files under " << TextsDir().toStdString();
        ASSERT_TRUE(dir_.isValid());
        language_ = std::make_unique<tPCLanguage>(nullptr, dir_.filePath(QStringLiteral("bin")),
                                                  dir_.filePath(QStringLiteral("user")));
        language_->SetLanguage(1);
    }

    tTextFiles files_;
    QTemporaryDir dir_;
    std::unique_ptr<tPCLanguage> language_;
};

TEST_F(AnalysisTextsCheck, EveryRequiredKeyIsWritten)
{
    QFile f(TextsDir() + QStringLiteral("/required-keys.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << "required-keys.txt is missing";
    QTextStream in(&f);
    int required = 0;
    QStringList missing;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '));
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        ++required;
        bool present = false;
        for (const tAnalysisRecord& r : files_.records[parts[0]])
            present = present || KeyText(r.Typ, r.Planet1, r.Planet2, r.Aspect) == parts[1];
        if (!present)
            missing << line;
    }
    EXPECT_GT(required, 2000);
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << required
                                   << " required keys missing, the first: "
                                   << missing.mid(0, 15).join(QStringLiteral(", ")).toStdString();
}

TEST_F(AnalysisTextsCheck, FilesAreWellFormed)
{
    QStringList problems;
    for (const auto& [name, records] : files_.records) {
        const QByteArray& bytes = files_.bytes[name];
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c > 126 || (c < 32 && c != '\n')) {
                problems << QStringLiteral("%1: byte %2 at offset %3 is not plain ASCII")
                                .arg(name).arg(c).arg(i);
                break;
            }
        }
        std::set<QString> keys;
        for (const tAnalysisRecord& r : records) {
            const QString where = QStringLiteral("%1:%2 %3").arg(name).arg(r.Line)
                                      .arg(KeyText(r.Typ, r.Planet1, r.Planet2, r.Aspect));
            if (!keys.insert(KeyText(r.Typ, r.Planet1, r.Planet2, r.Aspect)).second)
                problems << where + QStringLiteral(": key written twice");
            if (!r.Text.endsWith(QStringLiteral("<br><br>")))
                problems << where + QStringLiteral(": no empty line after the record");
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST_F(AnalysisTextsCheck, EveryMacroExpands)
{
    tChart chart;
    chart.NAME = "Doe";
    chart.FIRSTNAME = "Jane";
    for (int n = 1; n <= 12; ++n)
        chart.SetCuspLongitude(n, (n - 1) * 30.0 + 7.0);
    tFixedTechniques techniques;
    QStringList problems;
    int macros = 0;
    for (const auto& [name, records] : files_.records) {
        for (const tAnalysisRecord& r : records) {
            const QString where = QStringLiteral("%1:%2").arg(name).arg(r.Line);
            for (const QString& p : MacroProblems(r.Text))
                problems << where + QStringLiteral(": ") + p;
            macros += static_cast<int>(r.Text.count(QLatin1Char('[')));
            for (int sex = 0; sex <= 1; ++sex) {
                chart.SEX = static_cast<std::uint8_t>(sex);
                tAnalysis analysis(&chart, 0, files_.table, techniques, *language_);
                const QString out = analysis.ExpandMacros(r.Text);
                if (out.contains(QLatin1Char('[')) || out.contains(QLatin1Char(']')))
                    problems << where + QStringLiteral(": brackets left after expansion");
            }
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    RecordProperty("macros", macros);
}

/// Aspects of a random chart as the natal finder reports them: each pair of
/// points that take part in aspects, in list order, within 8 degrees of a
/// conjunction, sextile, square, trine or opposition (the kinds a fresh
/// installation shows), scored positive for the harmonious kinds and
/// negative for the tense ones.
class tRandomAspects : public tFixedTechniques {
public:
    explicit tRandomAspects(std::mt19937& random) : random_(random) {}

    void NatalAspects(const tChart& chart, tAspectsCollection& list) override
    {
        static constexpr double kAngle[6] = {0, 0, 60, 90, 120, 180};
        std::uniform_real_distribution<double> strength(1.0, 1500.0);
        list.Clear();
        std::vector<const tPlanet*> points;
        for (const tPlanet* p : chart.Points) {
            if (p->InAspects())
                points.push_back(p);
        }
        for (std::size_t i = 0; i < points.size(); ++i) {
            for (std::size_t j = i + 1; j < points.size(); ++j) {
                double d = std::fabs(points[i]->GetLongitude() - points[j]->GetLongitude());
                if (d > 180.0)
                    d = 360.0 - d;
                for (int kind = 1; kind <= 5; ++kind) {
                    if (std::fabs(d - kAngle[kind]) > 8.0)
                        continue;
                    auto* rec = new tAspectrec;
                    rec->planet1 = points[i]->NUM;
                    rec->planet2 = points[j]->NUM;
                    rec->kind = kind;
                    rec->score = (kind == 3 || kind == 5 ? -1.0 : 1.0) * strength(random_);
                    list.Add(rec);
                }
            }
        }
    }

private:
    std::mt19937& random_;
};

/// Keys a reading asked for and did not find, a failed aspect lookup
/// counting only when its fallback failed too.
class tMissRecorder : public tAnalysisTextSource {
public:
    explicit tMissRecorder(tAnalysisTextSource& table) : table_(table) {}

    bool QueryText(std::int32_t language, std::int32_t section, std::int32_t typ,
                   std::int32_t planet1, std::int32_t planet2, std::int32_t aspect,
                   QString& text) override
    {
        const bool found = table_.QueryText(language, section, typ, planet1, planet2, aspect, text);
        const bool fallback = typ == 3 && pending_ && pendingPair_ == std::make_pair(planet1, planet2);
        if (pending_ && !fallback)
            missed.insert(*pending_);
        pending_.reset();
        const QString key = QStringLiteral("s%1 %2").arg(section).arg(KeyText(typ, planet1, planet2, aspect));
        if (!found) {
            if (typ == 3 && planet1 > 0 && !fallback) {
                pending_ = key;  // decided by the next lookup
                pendingPair_ = {planet1, planet2};
            } else {
                missed.insert(key);
            }
        }
        return found;
    }

    void Flush()
    {
        if (pending_)
            missed.insert(*pending_);
        pending_.reset();
    }

    std::set<QString> missed;

private:
    tAnalysisTextSource& table_;
    std::optional<QString> pending_;
    std::pair<int, int> pendingPair_;
};

TEST_F(AnalysisTextsCheck, RandomChartsAskOnlyForWrittenTexts)
{
    std::vector<tPointRow> rows;
    ASSERT_TRUE(LoadShippedPoints(rows)) << "data/points/planets.tsv is missing";
    SetPointRowSource([rows]() { return rows; });
    std::mt19937 random(20261212);
    std::uniform_real_distribution<double> degrees(0.0, 360.0);
    std::uniform_real_distribution<double> width(18.0, 45.0);
    static constexpr int kNumbers[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 22};
    tRandomAspects techniques(random);
    tMissRecorder recorder(files_.table);
    int readings = 0;
    for (int n = 0; n < 300; ++n) {
        tChart chart;
        chart.NAME = "Doe";
        chart.FIRSTNAME = "Jane";
        chart.SEX = static_cast<std::uint8_t>(random() % 2);
        chart.HouseSystem = n % 10 == 9 ? NoHouses : 0;
        for (tPlanet* p : chart.Points) {
            if (p->TYP == PointKind::Computed && (p->NUM < PointId::FirstCusp || p->NUM > PointId::LastCusp))
                p->SetLongitude(degrees(random));
        }
        // Cusps of unequal houses all round the circle from a random Ascendant.
        std::array<double, 12> w{};
        double sum = 0.0;
        for (double& x : w)
            sum += x = width(random);
        double cusp = degrees(random);
        for (int h = 1; h <= 12; ++h) {
            chart.SetCuspLongitude(h, NormalizeDeg(cusp));
            cusp += w[static_cast<std::size_t>(h - 1)] * 360.0 / sum;
        }
        for (std::int32_t& number : techniques.numbers)
            number = kNumbers[random() % 11];
        techniques.animal = static_cast<int>(random() % 12) + 1;
        techniques.element = static_cast<int>(random() % 5) + 1;

        tAnalysis natal(&chart, 0, recorder, techniques, *language_);
        QString result;
        natal.AnalyseNatal(result);
        EXPECT_FALSE(result.contains(QLatin1Char('['))) << "chart " << n;
        tAnalysis planets(&chart, 0, recorder, techniques, *language_);
        planets.AnalysePlanets(result);
        tAnalysis numbers(&chart, 0, recorder, techniques, *language_);
        numbers.AnalyseNumerology(result);
        numbers.AnalyseChinese(result);
        recorder.Flush();
        readings += 4;
    }
    SetPointRowSource({});
    QStringList missed;
    for (const QString& key : recorder.missed)
        missed << key;
    EXPECT_TRUE(missed.isEmpty()) << readings << " readings asked for " << missed.size()
                                  << " texts that are not written, the first: "
                                  << missed.mid(0, 20).join(QStringLiteral(", ")).toStdString();
}

}  // namespace

namespace {

QString GoldenPath()
{
    return QString::fromStdString(testpaths::sourceDir())
           + QStringLiteral("/tests/engine/texts/golden-natal-reading.txt");
}

// A fixed chart over the shipped points table: Leo rising with the
// Midheaven in Aries, the Sun in Aries in the ninth house, Chiron shown and
// placed, Pallas shown but not placed. Its aspects are fixed too: one above
// 800, two whose kind has no text of its own (they take the conjunction or
// the opposition text of the same points), one that rounds to 0 and one
// with a point that has no aspect texts.
void FixedChart(tChart& chart)
{
    chart.NAME = "Doe";
    chart.FIRSTNAME = "Jane";
    chart.SEX = 0;
    chart.HouseSystem = 0;
    const double cusps[12] = {130, 155, 185, 208, 240, 275, 310, 335, 5, 28, 60, 100};
    for (int h = 1; h <= 12; ++h)
        chart.SetCuspLongitude(h, cusps[h - 1]);
    const double planets[12] = {15.25, 200, 2, 40.5, 195, 100.2, 330, 250, 280, 225, 160, 90};
    for (int id = 1; id <= 12; ++id)
        chart.SetBodyLongitude(id, planets[id - 1]);
    chart.BodyById(PointId::Chiron)->Visible = true;
    chart.SetBodyLongitude(PointId::Chiron, 70.0);
    chart.BodyById(PointId::Pallas)->Visible = true;
    chart.SetBodyLongitude(PointId::Pallas, -1.0);
}

void FixedAspects(tFixedTechniques& techniques)
{
    techniques.aspects = {
        {2, 5, 1, 412.0},    // Moon conjunct Mars
        {1, 2, 5, -960.4},   // Sun opposite Moon, above 800: read first
        {1, 6, 3, -250.0},   // Sun square Jupiter
        {4, 7, 7, -130.0},   // semi-square: the opposition text of Venus/Saturn
        {3, 4, 8, 130.0},    // quintile: the conjunction text of Mercury/Venus
        {8, 9, 3, 0.4},      // rounds to 0: never read
        {1, 25, 2, 300.0},   // Chiron has no aspect texts
    };
}

TEST_F(AnalysisTextsCheck, NatalReadingOfAFixedChartIsTheGoldenText)
{
    std::vector<tPointRow> rows;
    ASSERT_TRUE(LoadShippedPoints(rows)) << "data/points/planets.tsv is missing";
    SetPointRowSource([rows]() { return rows; });
    tChart chart;
    FixedChart(chart);
    SetPointRowSource({});
    tFixedTechniques techniques;
    FixedAspects(techniques);

    tAnalysis natal(&chart, 0, files_.table, techniques, *language_);
    QString result;
    natal.AnalyseNatal(result);

    QFile golden(GoldenPath());
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << GoldenPath().toStdString();
    // The golden file holds the reading with a line break after every
    // "<br>", so that it reads and diffs line by line.
    QString expected = QString::fromUtf8(golden.readAll());
    expected.replace(QStringLiteral("<br>\n"), QStringLiteral("<br>"));
    if (expected.endsWith(QLatin1Char('\n')))
        expected.chop(1);
    if (result != expected) {
        // Left in the build tree for a diff against the golden file.
        QFile actual(QString::fromStdString(testpaths::buildDir()) + QStringLiteral("/natal-reading.actual.txt"));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(QString(result).replace(QStringLiteral("<br>"), QStringLiteral("<br>\n")).toUtf8() + '\n');
        qsizetype at = 0;
        while (at < result.size() && at < expected.size() && result[at] == expected[at])
            ++at;
        ADD_FAILURE() << "the reading differs from the golden text at character " << at
                      << ":\n  golden: " << expected.mid(at, 120).toStdString()
                      << "\n  actual: " << result.mid(at, 120).toStdString();
    }

    // French asked for, no French rows: the whole English reading, never
    // an empty one.
    language_->SetLanguage(33);
    tAnalysis french(&chart, 0, files_.table, techniques, *language_);
    QString fallback;
    french.AnalyseNatal(fallback);
    EXPECT_EQ(fallback, result);
}

}  // namespace

namespace {

// A year of transits to a birth chart, as the transits window reads them from
// the shipped section 1: every transit has a text (its own kind, else the
// conjunction or opposition of the same two points), so every one gets a
// block, in list order, opened by its line of score, date of the exact
// aspect, aspect name and name, and closed by a line break.
TEST_F(AnalysisTextsCheck, OneYearOfTransitsGivesOneBlockPerTransit)
{
    tChart natal;
    natal.NAME = "Curie";
    natal.FIRSTNAME = "Marie";
    natal.Year = 1975;
    natal.Month = 3;
    natal.Day = 21;
    natal.Hour = 13;
    natal.Minute = 30;
    natal.Latitude = 48.52;
    natal.Longitude = -2.20;
    natal.HouseSystem = 0;
    TheCalc().CalcChart(natal);

    const tAspectSettings settings = tAspectSettings::Defaults();
    tTransitParms parms;
    parms.Year = 2027;
    parms.Month = 1;
    parms.Day = 1;
    parms.Months = 12;
    for (int p = 1; p <= 10; ++p)
        parms.Selection[static_cast<std::size_t>(p)] = 1;
    tTransitsCollection transits;
    tTransits search;
    search.Calc(natal, transits, parms, settings);
    TheCalc().ScoreTransits(transits, settings);
    ASSERT_GT(transits.Count(), 10) << "a year holds many transits of the Sun to Pluto";

    tAnalysisCalc2 techniques(settings, tNumero(2006, 1, 1));
    tAnalysis reading(&natal, 1, files_.table, techniques, *language_);
    QString result;
    reading.AnalyseTransits(transits, result);

    QString heading;
    ASSERT_TRUE(files_.table.QueryText(1, 1, 3, 0, 0, 0, heading));
    ASSERT_TRUE(result.startsWith(heading));
    QStringList blocks = result.mid(heading.size()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(blocks.takeLast(), QStringLiteral("  ")) << "the two blanks of the expansion end it";
    ASSERT_EQ(blocks.size(), transits.Count());
    int n = 0;
    for (const tTransitrec* t : transits) {
        const QString& block = blocks[n++];
        const int kind = (t->aspectIndex + 1) / 2;
        const QString line = AnalysisScoreText(t->score) + QLatin1Char(' ')
                             + QString::fromStdString(FormatDate(t->exact)) + QLatin1Char(' ')
                             + language_->AspectName(kind) + QStringLiteral(" Curie ");
        EXPECT_TRUE(block.startsWith(line)) << n << ": " << block.left(80).toStdString();
        // The transiting planet's sign where it stands when exact.
        const int sign = SignNumber(NormalizeDeg(techniques.TransitLongitude(natal, *t)));
        QString signText;
        ASSERT_TRUE(files_.table.QueryText(1, 1, 1, t->planet, sign, 0, signText));
        EXPECT_TRUE(block.contains(signText.left(40))) << n << ": planet " << t->planet << " sign " << sign;
    }
}

}  // namespace
