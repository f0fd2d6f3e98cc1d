// Text reports of the text chart window: golden plain-text reports for a
// table of charts, the order of the settings' section lists, and the
// number formats of the report columns.

#include "ReportTestFixture.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/TestPaths.h"

#include "engine/chart/Chart.h"
#include "engine/chart/ChartHooks.h"
#include "engine/settings/PCOptions.h"
#include "engine/texts/PCLanguage.h"
#include "engine/techniques/Chinese.h"
#include "shell/dialogs/QVRICH.h"
#include "engine/texts/ReportFormat.h"
#include "shell/qn_w1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

using namespace reportfix;

namespace {

const QStringList AllSections = {
    "name", "header", "list", "planets", "planetsext", "planethouse", "aspects",
    "signtypes", "values", "numero", "chinese", "analysis"};

struct tChartCase {
    const char* name;
    std::function<void(tChart&)> fill;
};

const tChartCase ChartCases[] = {
    {"with_houses", [](tChart& c) { Paris(c); }},
    {"no_houses", [](tChart& c) { Paris(c); c.HouseSystem = NoHouses; }},
    {"julian_calendar",
     [](tChart& c) {
         Paris(c);
         c.Calendar = 1;
         SetBirth(c, 1600, 6, 15, 12, 0, -0.09, 48.52, -2.20);
     }},
    {"empty_name", [](tChart& c) { Paris(c); c.NAME.clear(); c.FIRSTNAME.clear(); }},
    {"retrograde_mercury",
     [](tChart& c) {
         Paris(c);
         c.NAME = "Martin";
         SetBirth(c, 2023, 4, 28, 9, 15, -2.00, 48.52, -2.20);
     }},
    {"sidereal", [](tChart& c) { Paris(c); c.Zodiac = 1; c.HouseSystem = 4; }},
};

/// A window of kind 0 on the chart, laid out with the given sections.
std::unique_ptr<TAstroBaseWindow> Report(tFixture& fix, const tChart& chart, const QStringList& sections)
{
    fix.sections = sections;
    auto window = std::make_unique<TAstroBaseWindow>(nullptr, chart, nullptr, fix.env);
    window->Display();
    return window;
}

QString GoldenPath(const QString& name)
{
    return QString::fromStdString(testpaths::sourceDir()) + "/tests/shell/golden/" + name + ".txt";
}

QStringList Lines(const QString& text)
{
    return text.split('\n');
}

QString LineStartingWith(const QString& text, const QString& start)
{
    for (const QString& line : Lines(text))
        if (line.startsWith(start))
            return line;
    return {};
}

class ReportSectionsTest : public ::testing::Test {
protected:
    void SetUp() override { ChartSettings().ShortDateFormat = "mm/dd/yyyy"; }
    tFixture fix;
};

}  // namespace

// Every section of the report for each chart of the table, compared with
// its reviewed plain text. QUINTARA_UPDATE_GOLDEN=1 rewrites the files.
TEST_F(ReportSectionsTest, GoldenReportsOfTheChartTable)
{
    const bool update = qEnvironmentVariableIsSet("QUINTARA_UPDATE_GOLDEN");
    for (const tChartCase& chartCase : ChartCases) {
        SCOPED_TRACE(chartCase.name);
        tChart chart;
        chartCase.fill(chart);
        const QString text = Report(fix, chart, AllSections)->PlainText();
        QFile file(GoldenPath(chartCase.name));
        if (update) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text.toUtf8());
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(), text.toStdString());
    }
}

// The section lists the settings keep for each kind of window, read through
// the program's environment: natal "header,table,analysis"; compare to day,
// synastry and transits "name,aspects,analysis"; returns, progression and
// mid-points "header,planets".
TEST_F(ReportSectionsTest, GoldenReportsOfEachKindsSectionList)
{
    const bool update = qEnvironmentVariableIsSet("QUINTARA_UPDATE_GOLDEN");
    shelltest::ClearRegistry(TPCOptions::DefaultRegistryKey());  // US defaults: 12-hour clock
    TPCOptions settings(nullptr, &fix.styles, tRegionalSettings(QLocale(QStringLiteral("en_US"))));
    tReportEnv env = ProgramReportEnv(settings, nullptr);
    env.Locale = fix.env.Locale;
    env.NatalAnalysis = fix.env.NatalAnalysis;
    env.CountryName = fix.env.CountryName;
    env.Aspects = fix.env.Aspects;  // the style table carries no orbs
    tChart chart;
    Paris(chart);
    const char* golden[] = {"kind_natal", "kind_two_charts", "kind_two_charts", "kind_two_charts",
                            "kind_one_chart", "kind_one_chart", "kind_one_chart"};
    for (uint8_t kind = 0; kind <= 6; ++kind) {
        SCOPED_TRACE(int(kind));
        TAstroBaseWindow window(nullptr, chart, nullptr, env);
        window.FDisplayKind = kind;
        window.Display();
        QFile file(GoldenPath(golden[kind]));
        if (update) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(window.PlainText().toUtf8());
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(), window.PlainText().toStdString());
    }
}

// The header writes the day and month names of the language chosen now,
// whatever the system's: French, then English after a change of language.
TEST_F(ReportSectionsTest, HeaderNamesDayAndMonthInTheChosenLanguage)
{
    shelltest::ClearRegistry(TPCOptions::DefaultRegistryKey());
    TPCOptions settings(nullptr, &fix.styles, tRegionalSettings(QLocale(QStringLiteral("en_US"))));
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    tPCLanguage language(nullptr, files.filePath(QStringLiteral("program")), files.filePath(QStringLiteral("user")));
    language.SetSystemLocale(QLocale::c());
    language.SetLanguage(33);
    settings.SetLanguageObject(&language);
    tReportEnv env = ProgramReportEnv(settings, nullptr);
    env.Aspects = fix.env.Aspects;
    tChart chart;
    Paris(chart);
    SetBirth(chart, 1867, 11, 7, 10, 0, -0.09);
    TAstroBaseWindow window(nullptr, chart, nullptr, env);
    window.DisplayHeader();
    EXPECT_TRUE(Lines(window.PlainText())[1].contains(QStringLiteral(" jeudi 7 novembre 1867 10:00")))
        << window.PlainText().toStdString();
    language.SetLanguage(1);
    window.RichEdit->clear();
    window.DisplayHeader();
    EXPECT_TRUE(Lines(window.PlainText())[1].contains(QStringLiteral(" Thursday 7 November 1867 ")))
        << window.PlainText().toStdString();
    settings.SetLanguageObject(nullptr);
}

TEST_F(ReportSectionsTest, ChartWithoutHousesHasNoCuspsNoHouseColumnsAndTimeUnknown)
{
    tChart chart;
    ChartCases[1].fill(chart);
    const QString list = Report(fix, chart, {"list"})->PlainText();
    EXPECT_FALSE(list.contains("Ascendant"));
    EXPECT_FALSE(list.contains("Placidus"));
    // Each point line: id, name, sign, position, longitude, latitude
    // (empty for the Sun), each column closed by a tab; no house columns.
    const QString sun = LineStartingWith(list, " 1\t");
    EXPECT_EQ(sun.count('\t'), 6) << sun.toStdString();
    EXPECT_TRUE(sun.endsWith("\t\t"));

    const QString planets = Report(fix, chart, {"planets"})->PlainText();
    EXPECT_TRUE(Lines(planets)[0].endsWith("\t\tTime unknown"));
    EXPECT_EQ(LineStartingWith(planets, "Sun\t").count('\t'), 2);

    EXPECT_EQ(Report(fix, chart, {"planethouse"})->PlainText(), "\n");
}

TEST_F(ReportSectionsTest, ChartWithHousesListsCuspsAndHouseOfEachPoint)
{
    tChart chart;
    ChartCases[0].fill(chart);
    auto window = Report(fix, chart, {"list"});
    const QString list = window->PlainText();
    EXPECT_TRUE(list.contains("\nPlacidus  Orb:2\n\n13\tAscendant\t"));
    // The Sun's line ends with the cusp that opens its house and the number.
    const QString sun = LineStartingWith(list, " 1\t");
    const QStringList cols = sun.split('\t');
    ASSERT_EQ(cols.size(), 9) << sun.toStdString();
    const int house = window->Chart1->BodyById(PointId::Sun)->HousePosition();
    EXPECT_EQ(cols[7].toStdString(), window->Chart1->HouseCusp(house)->Name());
    EXPECT_EQ(cols[8], QString::number(house));
    // Latitude only for list positions 3 to 10 (Mercury to Pluto).
    EXPECT_TRUE(cols[5].isEmpty());
    EXPECT_FALSE(LineStartingWith(list, " 3\t").split('\t')[5].isEmpty());
}

// A house-system code beyond the nine systems (computed by the Placidus
// rule) has no name: never a text that follows the house names.
TEST_F(ReportSectionsTest, UnknownHouseCodeNamesNoText)
{
    tChart chart;
    ChartCases[0].fill(chart);
    chart.HouseSystem = 99;
    const QString list = Report(fix, chart, {"list"})->PlainText();
    EXPECT_TRUE(list.contains("\n  Orb:2\n")) << list.toStdString();
    EXPECT_FALSE(list.contains("Change"));
}

TEST_F(ReportSectionsTest, JulianDateHasNoWeekdayAndTheWordJulian)
{
    tChart chart;
    ChartCases[2].fill(chart);
    const QStringList lines = Lines(Report(fix, chart, {"header"})->PlainText());
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith("Paris 75 France 15 June 1600 12:00 Julian  Julian day "))
        << lines[1].toStdString();

    tChart gregorian;
    ChartCases[0].fill(gregorian);
    EXPECT_TRUE(Lines(Report(fix, gregorian, {"header"})->PlainText())[1].startsWith(
        "Paris 75 France Monday 5 March 1990 14:30  Julian day "));
}

TEST_F(ReportSectionsTest, EmptyNameTakesDateAndTimeEverywhere)
{
    tChart chart;
    ChartCases[3].fill(chart);
    auto window = Report(fix, chart, {"name", "header"});
    const QStringList lines = Lines(window->PlainText());
    EXPECT_EQ(lines[0], "03/05/1990 14:30");
    EXPECT_TRUE(lines[2].startsWith("03/05/1990 14:30 test  Sex F"));
    // The window's copy keeps it, so the printed header shows the same.
    EXPECT_EQ(window->Chart1->NAME, "03/05/1990");
    EXPECT_EQ(window->Chart1->FIRSTNAME, "14:30");
    EXPECT_TRUE(chart.NAME.empty());  // the caller's chart is untouched
}

TEST_F(ReportSectionsTest, RetrogradeMercuryReadsR)
{
    tChart chart;
    ChartCases[4].fill(chart);
    auto window = Report(fix, chart, {"list", "planets", "planetsext"});
    ASSERT_TRUE(window->Chart1->Retrograde(PointId::Mercury));
    ASSERT_FALSE(window->Chart1->Retrograde(PointId::Sun));
    const QString text = window->PlainText();
    EXPECT_TRUE(LineStartingWith(text, " 3\tMercury\t").contains(" R\t"));
    EXPECT_FALSE(LineStartingWith(text, " 1\tSun\t").contains(" R"));
    EXPECT_TRUE(LineStartingWith(text, "Mercury\t").contains(" R"));
}

TEST_F(ReportSectionsTest, SiderealChartShowsItsZodiacOffset)
{
    tChart tropical, sidereal;
    ChartCases[0].fill(tropical);
    ChartCases[5].fill(sidereal);
    EXPECT_EQ(Lines(Report(fix, tropical, {"list"})->PlainText())[0], "Zodiac in degrees  0.00");
    const QString first = Lines(Report(fix, sidereal, {"list"})->PlainText())[0];
    const double offset = first.mid(QString("Zodiac in degrees").size()).toDouble();
    // Ayanamsa of 1990: about 23 degrees 40 minutes (positive: subtracted).
    EXPECT_GT(offset, 23.0);
    EXPECT_LT(offset, 24.5);
    EXPECT_TRUE(LineStartingWith(Report(fix, sidereal, {"list"})->PlainText(), "Koch ").startsWith("Koch  Orb:2"));
}

// The natal default "header,table,analysis" is the header, then planets,
// extra points, planets in houses, sign types, aspects and values, then the
// interpretation text; unknown words (a capital letter included) are skipped
// and a keyword listed twice runs twice.
TEST_F(ReportSectionsTest, SectionListsRunInOrderAndSkipUnknownWords)
{
    tChart chart;
    ChartCases[0].fill(chart);
    const QString natal = Report(fix, chart, {"header", "table", "analysis"})->PlainText();
    const QString expanded = Report(fix, chart, {"header", "planets", "planetsext", "planethouse",
                                                 "signtypes", "aspects", "values", "analysis"})
                                 ->PlainText();
    EXPECT_EQ(natal.toStdString(), expanded.toStdString());

    const QString list = Report(fix, chart, {"list"})->PlainText();
    EXPECT_EQ(Report(fix, chart, {"Header", "bogus", "list", "LIST", ""})->PlainText(), list);

    const QString chinese = Report(fix, chart, {"chinese"})->PlainText();
    // 5 March 1990 lies in the lunar year of the metal horse (7, 1).
    EXPECT_EQ(chinese, "\nChinese sign " + QString::fromStdString(tChinese().SignName(7, 1)) + "\n\n");
    EXPECT_EQ(Report(fix, chart, {"chinese", "chinese"})->PlainText(), chinese + chinese);

    const QString twice = Report(fix, chart, {"analysis", "analysis"})->PlainText();
    EXPECT_EQ(twice.count("Second paragraph"), 2);
}

TEST_F(ReportSectionsTest, AspectsTableCutsSecondNameAndSumsRoundedScores)
{
    tChart chart;
    ChartCases[0].fill(chart);
    auto window = Report(fix, chart, {"aspects"});
    const QStringList lines = Lines(window->PlainText());
    EXPECT_EQ(lines[0], "Planet 1\tAspect\tPlanet 2\tOrb/Value");
    ASSERT_GT(window->Aspects.Count(), 0);
    long long positive = 0, negative = 0;
    for (int i = 0; i < window->Aspects.Count(); ++i) {
        const tAspectrec& a = *window->Aspects.Items(i);
        const QStringList cols = lines[i + 1].split('\t');
        ASSERT_EQ(cols.size(), 5);
        EXPECT_LE(cols[2].size(), 13);
        EXPECT_EQ(cols[4], ReportFormat::FixedInt(ReportFormat::RoundEven(a.score), 4));
        // The list keeps its orbs in degrees.
        EXPECT_EQ(cols[3], ReportFormat::OrbDMM(a.orb, 5));
        (a.score > 0 ? positive : negative) += ReportFormat::RoundEven(a.score);
    }
    const QStringList sums = lines[window->Aspects.Count() + 1].split('\t');
    ASSERT_EQ(sums.size(), 4);
    EXPECT_EQ(sums[1].trimmed().toLongLong(), positive);
    EXPECT_EQ(sums[2].trimmed().toLongLong(), negative);
    EXPECT_EQ(sums[3].trimmed().toLongLong(), positive + negative);
}

TEST_F(ReportSectionsTest, ValuesSignTypesAndNumerology)
{
    tChart chart;
    ChartCases[0].fill(chart);
    const QStringList values = Lines(Report(fix, chart, {"values"})->PlainText());
    EXPECT_EQ(values[0], "Intellect\t3\t0\t3");
    EXPECT_EQ(values[1], "Action\t0\t-2\t-2");
    EXPECT_EQ(values[7], "Money\t2\t0\t2");

    const QStringList types = Lines(Report(fix, chart, {"signtypes"})->PlainText());
    EXPECT_TRUE(types[0].startsWith("Signs masculine\t"));
    EXPECT_EQ(types[0].count('\t'), 1);
    EXPECT_TRUE(types[1].contains("\tSigns of fire\t"));
    EXPECT_TRUE(types[4].contains("\tSigns of water\t"));
    int total = 0;
    for (int k = 0; k < 2; ++k)
        total += types[k].split('\t')[1].trimmed().toInt();
    EXPECT_EQ(total, 10);  // the ten planets are either masculine or feminine

    const QStringList numero = Lines(Report(fix, chart, {"numero"})->PlainText());
    EXPECT_TRUE(numero[0].startsWith("Numero name "));
    // 5 March 1990: 5 + 3 + 1 + 9 + 9 + 0 = 27 -> 9.
    EXPECT_EQ(numero[1], "Numero birthdate 9");
}

// Each section sets the tab stops of its columns from "mm mm nnnm"; "table"
// after "list" writes with the widths of its own parts.
TEST_F(ReportSectionsTest, TabStopsFollowTheColumnWidthsOfEachSection)
{
    tChart chart;
    ChartCases[0].fill(chart);
    auto window = Report(fix, chart, {"list", "planets"});
    const double unit = window->Report().CharUnit();
    ASSERT_GT(unit, 1.0);
    QTextDocument* doc = window->RichEdit->document();
    const auto stopsOf = [doc](const QString& start) {
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            if (b.text().startsWith(start))
                return b.blockFormat().tabPositions();
        return QList<QTextOption::Tab>();
    };
    const auto listStops = stopsOf(" 1\tSun");
    ASSERT_EQ(listStops.size(), 8);
    const int listWidths[] = {3, 16, 10, 8, 6, 6, 8, 8};
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        sum += listWidths[i];
        EXPECT_DOUBLE_EQ(listStops[i].position, std::round(sum * unit));
    }
    const auto planetStops = stopsOf("Sun\t");
    ASSERT_EQ(planetStops.size(), 8);
    EXPECT_DOUBLE_EQ(planetStops[0].position, std::round(8 * unit));
    EXPECT_DOUBLE_EQ(planetStops[5].position, std::round(54 * unit));
    // Widths 7 and 8 stay as "list" left them.
    EXPECT_DOUBLE_EQ(planetStops[7].position, std::round((54 + 8 + 8) * unit));
}

TEST(ReportFormatTest, FixedWidthsAndDegreesMinutes)
{
    using namespace ReportFormat;
    struct Row {
        const char* name;
        double x;
        int w;
        const char* dmm;
    };
    const Row rows[] = {
        {"half a degree is 30 minutes", 1.5, 5, " 1.30"},
        {"whole degree", 12.0, 6, " 12.00"},
        {"59.94 minutes never read 60", 10.999, 6, " 10.59"},
        {"negative latitude keeps its sign", -1.5, 6, " -1.30"},
        {"small negative", -0.25, 6, " -0.15"},
        {"zero", 0.0, 5, " 0.00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DMM(row.x, row.w).toStdString(), row.dmm);
    }
    EXPECT_EQ(Fixed(2451545.0, 10, 2), "2451545.00");
    EXPECT_EQ(Fixed(-0.001, 6, 2), "  0.00");
    EXPECT_EQ(Fixed(-1.0, 6, 2), " -1.00");
    EXPECT_EQ(FixedInt(-12, 4), " -12");
    EXPECT_EQ(RoundEven(2.5), 2);
    EXPECT_EQ(RoundEven(-3.5), -4);
    EXPECT_EQ(RoundEven(3.5), 4);
}
