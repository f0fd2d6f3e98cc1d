/*
 * Checks the texts that tAnalysis builds from a chart, a table of texts, fixed technique results
 * and the chosen language. The fixture prepares a chart with known positions, and Make ties it to
 * the in-memory sources; a test then adds rows, calls one entry point and compares the output.
 * Covered are the order of sections, fallback rows, score thresholds, headings of comparisons and
 * transits, and the macros inside texts. Finished texts end in two blanks, which is why the
 * expected strings do.
 */
#include "engine/texts/Analysis.h"

#include "engine/chart/Chart.h"
#include "engine/chart/ChartHooks.h"
#include "engine/techniques/Transits.h"
#include "engine/texts/PCLanguage.h"

#include "tests/engine/texts/AnalysisFixtures.h"
#include "tests/engine/texts/QStringPrinter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kDeg = QString(QChar(0x00B0));

// A fixed chart: equal houses from an Ascendant at 0 Aries, the Sun at
// 125.5 (Leo 5°30, house 5), the Moon at 100 (Cancer, house 4), the other
// planets spread out; Chiron not placed; the asteroids hidden.
class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running with half a fixture.
        ASSERT_TRUE(dir_.isValid());
        // Both paths lie in the new temporary directory, so the tests do not depend on files
        // installed on the machine.
        language_ = std::make_unique<tPCLanguage>(nullptr, dir_.filePath(QStringLiteral("bin")),
                                                  dir_.filePath(QStringLiteral("user")));
        language_->SetLanguage(1);
        chart_ = std::make_unique<tChart>();
        chart_->NAME = "Doe";
        chart_->FIRSTNAME = "Jane";
        // With 0 the second part of [he|she] is chosen; the macro tests set 1 where they want the
        // first.
        chart_->SEX = 0;
        chart_->HouseSystem = 0;
        const double planets[] = {125.5, 100.0, 140.0, 95.0, 200.0, 310.0, 250.0, 20.0, 330.0, 215.0,
                                  60.0, 170.0};
        for (int id = 1; id <= 12; ++id)
            chart_->SetBodyLongitude(id, planets[id - 1]);
        // Cusp n stands at (n - 1) * 30, so house and sign numbers agree: the Sun at 125.5 is in
        // the fifth of both.
        for (int n = 1; n <= 12; ++n)
            chart_->SetCuspLongitude(n, (n - 1) * 30.0);
        // A negative longitude marks a point without a position. The tests add rows for Chiron to
        // show that they are not used.
        chart_->SetBodyLongitude(PointId::Chiron, -1.0);
        for (int id = PointId::Ceres; id <= PointId::Vesta; ++id)
            chart_->BodyById(id)->Visible = false;
        // Points beyond Vesta are hidden so that they add no texts or lookups of their own.
        for (tPlanet* p : chart_->Points) {
            if (p->NUM > PointId::Vesta)
                p->Visible = false;
        }
    }

    // Each call makes a new analysis over the same chart and sources. This matters because an
    // analysis keeps text between calls. The tests use section 0 for the natal chart, 1 for
    // transits and 2 for comparisons.
    tAnalysis Make(int section = 0)
    {
        return tAnalysis(chart_.get(), section, texts_, techniques_, *language_);
    }

    QTemporaryDir dir_;
    std::unique_ptr<tPCLanguage> language_;
    std::unique_ptr<tChart> chart_;
    tFixtureTexts texts_;
    tFixedTechniques techniques_;
};

// A row whose planets and aspect are all 0 is a heading. Some rows are there to stay unused: those
// for the unplaced Chiron, for an aspect that rounds to 0 and for another section.
void AddNatalRows(tFixtureTexts& t)
{
    t.Add(0, 0, 0, 0, 0, "<b>Birth chart</b><br>");
    t.Add(0, 1, 0, 0, 0, "<b>Signs</b><br>");
    t.Add(0, 1, 1, 5, 0, "Sun in Leo at [$PS1] for [$F] [$N].<br>");
    t.Add(0, 1, 2, 4, 0, "Moon in Cancer: [he|she] feels deeply.<br>");
    t.Add(0, 1, 25, 12, 0, "Chiron in Pisces.<br>");  // Chiron is not placed
    t.Add(0, 5, 0, 0, 0, "<b>Sun and rising</b><br>");
    t.Add(0, 5, 5, 1, 0, "Leo Sun, Aries rising.<br>");
    t.Add(0, 2, 0, 0, 0, "<b>Houses</b><br>");
    // Both conditions compare the sign of the Sun, which is 5, so the first text is kept and the
    // second vanishes. One blank after the number is a separator, and the second blank belongs to
    // the text.
    t.Add(0, 2, 1, 5, 0, "Sun in house 5[?PS1,5  (fifth indeed)][?PS1,6  (sixth?)].<br>");
    t.Add(0, 2, 25, 12, 0, "Chiron in house 12.<br>");
    t.Add(0, 4, 0, 0, 0, "<b>Cusps</b><br>");
    t.Add(0, 4, 1, 1, 0, "Ascendant in Aries at [$HS1].<br>");
    t.Add(0, 3, 0, 0, 0, "<b>Aspects</b><br>");
    t.Add(0, 3, 1, 2, 1, "Sun conjunct Moon.<br>");
    // This row is for kind 5, while the aspect set up below is of kind 3. Its negative score leads
    // to this row as the fallback.
    t.Add(0, 3, 1, 5, 5, "Sun opposite Mars.<br>");
    t.Add(0, 3, 4, 6, 1, "Venus conjunct Jupiter.<br>");
    t.Add(0, 3, 3, 4, 1, "Mercury conjunct Venus.<br>");
    t.Add(0, 3, 2, 7, 2, "Moon sextile Saturn.<br>");
    t.Add(1, 1, 1, 5, 0, "wrong section<br>");
}

// The list is not in order of size, so the reading must sort it by magnitude: 1204.6, then -340
// and 340, then 120.5. The first entry also names Mars before the Sun, though its row has the Sun
// first.
void SetNatalAspects(tFixedTechniques& t)
{
    t.aspects = {
        {5, 1, 3, -340.0},   // square without its own text: Sun/Mars opposition text
        {1, 2, 1, 1204.6},   // above 800: written first
        {4, 6, 4, 340.0},    // trine without its own text: conjunction text
        {2, 7, 2, 0.4},      // rounds to 0: never written
        {3, 4, 1, 120.5},    // a half rounds to the even neighbour
        {8, 9, 1, 50.0},     // no text at all
    };
}

TEST_F(AnalysisTest, NatalReadingIsTheGoldenTextInSectionOrder)
{
    AddNatalRows(texts_);
    SetNatalAspects(techniques_);
    QString result;
    Make().AnalyseNatal(result);
    // The Sun's degree shows minutes and the cusp's does not, hence the two different arguments.
    // 1204.6 is written as 1205. The aspect of score 50 has no text and so leaves no score or name
    // behind either.
    const QString golden = QStringLiteral(
        "<b>Birth chart</b><br>"
        "<b>Signs</b><br>"
        "Sun in Leo at Leo 5%1 for Jane Doe.<br>"
        "Moon in Cancer: she feels deeply.<br>"
        "<b>Sun and rising</b><br>"
        "Leo Sun, Aries rising.<br>"
        "<b>Houses</b><br>"
        "Sun in house 5 (fifth indeed).<br>"
        "<b>Cusps</b><br>"
        "Ascendant in Aries at Aries 0%2.<br>"
        "<b>Aspects</b><br>"
        "1205 Conjunction Sun conjunct Moon.<br>"
        "-340 Square Sun opposite Mars.<br>"
        " 340 Trine Venus conjunct Jupiter.<br>"
        " 120 Conjunction Mercury conjunct Venus.<br>"
        "  ").arg(kDeg + QStringLiteral("30"), kDeg);
    EXPECT_EQ(result, golden);
}

TEST_F(AnalysisTest, WithoutBirthTimeOnlySignsAndAspects)
{
    AddNatalRows(texts_);
    SetNatalAspects(techniques_);
    // The rows for houses, cusps and the rising sign are in the table, so their absence below is
    // due to this setting alone.
    chart_->HouseSystem = NoHouses;
    QString result;
    Make().AnalyseNatal(result);
    EXPECT_TRUE(result.startsWith(QStringLiteral("<b>Birth chart</b><br><b>Signs</b><br>Sun in Leo")));
    EXPECT_FALSE(result.contains(QStringLiteral("Houses")));
    EXPECT_FALSE(result.contains(QStringLiteral("rising")));
    EXPECT_FALSE(result.contains(QStringLiteral("Cusps")));
    EXPECT_TRUE(result.contains(QStringLiteral("<b>Aspects</b><br>1205 Conjunction")));
}

// A language shows its own text for a factor where it has one and the
// English text where it has none: French with English rows alone reads the
// whole English reading; a French row replaces its English one. Every key
// is asked in French first. The long date of a macro is in French too.
TEST_F(AnalysisTest, LanguageWithoutItsOwnTextShowsTheEnglishOne)
{
    AddNatalRows(texts_);
    SetNatalAspects(techniques_);
    QString english;
    Make().AnalyseNatal(english);

    language_->SetLanguage(33);
    // The log still holds the keys of the English reading, which would upset the checks on order.
    texts_.asked.clear();
    QString result;
    Make().AnalyseNatal(result);
    EXPECT_EQ(result, english);
    ASSERT_FALSE(texts_.asked.empty());
    EXPECT_EQ(std::get<0>(texts_.asked.front()), 33);
    // Starts at 1 because each English key is compared with the one before it; the first key has
    // just been shown to be French.
    for (std::size_t i = 1; i < texts_.asked.size(); ++i)
        if (std::get<0>(texts_.asked[i]) == 1) {
            // The same key with only the language changed must have been asked directly before.
            tAnaKey french = texts_.asked[i];
            std::get<0>(french) = 33;
            EXPECT_EQ(texts_.asked[i - 1], french) << "English asked without French first";
        }

    texts_.Add(0, 1, 1, 5, 0, "Soleil en Lion, le [$D].<br>", 33);
    // 7 November 1867 was a Thursday, so the French long date must begin with jeudi.
    chart_->Year = 1867;
    chart_->Month = 11;
    chart_->Day = 7;
    // The assignment yields the variable itself, so this empties it and passes it on in one step.
    Make().AnalyseNatal(result = QString());
    EXPECT_TRUE(result.contains(QStringLiteral("Soleil en Lion, le jeudi 7 novembre 1867.<br>"))) << result.toStdString();
    EXPECT_FALSE(result.contains(QStringLiteral("Sun in Leo")));
    EXPECT_TRUE(result.contains(QStringLiteral("Moon in Cancer")));

    language_->SetLanguage(49);
    EXPECT_EQ(Make().Locale.monthName(11), QStringLiteral("November"));
    // Days count from Monday as 1, so 4 is Thursday.
    EXPECT_EQ(Make().Locale.dayName(4), QStringLiteral("Donnerstag"));
}

TEST_F(AnalysisTest, SecondEntryPointRepeatsTheFirstText)
{
    texts_.Add(0, 0, 0, 0, 0, "intro<br>");
    texts_.Add(0, 3, 1, 2, 1, "conj<br>");
    techniques_.aspects = {{1, 2, 1, 300.0}};
    // One object serves both calls, unlike in most other tests, since the point is what it keeps
    // between them.
    tAnalysis analysis = Make();
    QString first;
    QString second;
    analysis.AnalyseAspects(first);
    analysis.AnalysePlanets(second);
    EXPECT_EQ(first, QStringLiteral(" 300 Conjunction conj<br>  "));
    // The earlier text comes back without the two closing blanks, so these are added to the result
    // and not to the text that is kept.
    EXPECT_TRUE(second.startsWith(QStringLiteral(" 300 Conjunction conj<br>intro<br>")));
}

TEST_F(AnalysisTest, ThresholdWritesTheFirstAspectBelowItThenStops)
{
    // By size the scores are 800, 400, 100, 99 and 98. With a threshold of 100, the equal score
    // does not end the list; 99 is the first one below and is still written, and 98 is not.
    techniques_.aspects = {{1, 2, 1, 99.0}, {1, 3, 1, 800.0}, {1, 4, 1, 98.0},
                           {1, 5, 1, 100.0}, {1, 6, 1, 400.0}};
    for (int p = 2; p <= 6; ++p)
        texts_.Add(0, 3, 1, p, 1, QStringLiteral("S%1;").arg(p));
    tAnalysis analysis = Make();
    analysis.Threshold = 100;
    QString result;
    analysis.AnalyseAspects(result);
    EXPECT_EQ(result, QStringLiteral(" 800 Conjunction S3; 400 Conjunction S6; 100 Conjunction S5;"
                                     "  99 Conjunction S2;  "));
}

TEST_F(AnalysisTest, PlanetsListsPointTextsAndAspectsAboveTheThreshold)
{
    texts_.Add(0, 0, 0, 0, 0, "I;");
    texts_.Add(0, 6, 1, 0, 0, "SunMeans;");
    texts_.Add(0, 1, 1, 5, 0, "SunLeo;");
    texts_.Add(0, 5, 5, 1, 0, "LeoAries;");
    texts_.Add(0, 2, 1, 5, 0, "SunH5;");
    texts_.Add(0, 3, 1, 2, 1, "SunMoon;");
    texts_.Add(0, 3, 1, 3, 5, "SunMercOpp;");   // fallback of a tense aspect
    texts_.Add(0, 4, 1, 1, 0, "AscAries;");
    texts_.Add(0, 6, 13, 0, 0, "AscMeans;");
    // The Sun and the Moon appear twice, in either order, yet their line is expected once. The
    // square has no row of kind 3, and its negative score leads to the row of kind 5.
    techniques_.aspects = {{1, 2, 1, 500.0}, {1, 3, 3, -150.0}, {2, 1, 1, 500.0}, {1, 4, 1, 20.0}};
    tAnalysis analysis = Make();
    analysis.Threshold = 100;
    QString result;
    analysis.AnalysePlanets(result);
    // A point begins with its own text, followed by sign, rising sign, house and aspects as far as
    // rows exist. The text for the Sun with the rising sign comes twice, once under the Sun and
    // once under the Ascendant.
    EXPECT_EQ(result, QStringLiteral("I;SunMeans;SunLeo;LeoAries;SunH5;"
                                     " 500 Conjunction  SunMoon;-150 Square  SunMercOpp;"
                                     "AscMeans;LeoAries;AscAries;  "));
}

TEST_F(AnalysisTest, PlanetOfACuspBringsThePlanetsInItsHouse)
{
    // Point 16 is cusp 4 (16 - 12), just as point 13 is the Ascendant. The cusp rows of type 4 use
    // the house number 4 instead.
    texts_.Add(0, 6, 16, 0, 0, "Cusp4;");
    texts_.Add(0, 4, 4, 4, 0, "H4Cancer;");
    texts_.Add(0, 2, 2, 4, 0, "MoonH4;");  // the Moon at 100 lies in house 4
    texts_.Add(0, 2, 4, 4, 0, "VenusH4;");  // Venus at 95 as well
    texts_.Add(0, 2, 1, 4, 0, "SunH4;");   // the Sun does not
    QString result;
    Make().AnalysePlanet(16, result);
    // The planets follow by id and not by longitude: the Moon, number 2, comes before Venus,
    // number 4, although it stands further on in the house.
    EXPECT_EQ(result, QStringLiteral("Cusp4;H4Cancer;MoonH4;VenusH4;  "));
}

TEST_F(AnalysisTest, CompareHeadingsNameTheSecondChartOrItsDate)
{
    texts_.Add(2, 3, 0, 0, 0, "H;");
    texts_.Add(2, 3, 1, 2, 1, "SunMoon;");
    tAspectsCollection aspects;
    // The Moon is named first here, but the text is found under the Sun and the Moon, smaller id
    // first.
    techniques_.aspects = {{2, 1, 1, 250.0}};
    // Only turns the fixed aspects into a list; nothing is calculated from the chart.
    techniques_.NatalAspects(*chart_, aspects);
    tChart other;
    other.NAME = "Roe";
    other.Year = 2024;
    other.Month = 3;
    other.Day = 9;
    // The heading shows just the first word of the name, so Smith must not appear.
    chart_->NAME = "Doe Smith";

    tAnalysis synastry = Make(2);
    // AnalyseCompare takes no second chart, so it has to be set beforehand. AnalyseProgCompare
    // below receives it as an argument.
    synastry.SecondChart = &other;
    QString result;
    synastry.AnalyseCompare(aspects, result);
    EXPECT_EQ(result, QStringLiteral("H; 250 Doe Conjunction Roe SunMoon;  "));

    // With this chart type the heading shows the date of the second chart in place of its name.
    other.ChartType = 3;
    // This setting is shared by the whole program. It is put back before the comparison, so that
    // even a failure leaves the month-first form that the transit test expects.
    ChartSettings().ShortDateFormat = "dd/mm/yyyy";
    tAnalysis progression = Make(2);
    // The variable still holds the synastry text; the expected string shows that it is replaced
    // and not extended.
    progression.AnalyseProgCompare(aspects, &other, result);
    ChartSettings().ShortDateFormat = "mm/dd/yyyy";
    EXPECT_EQ(result, QStringLiteral("H; 250 Doe Conjunction 09/03/2024 SunMoon;  "));
}

TEST_F(AnalysisTest, CompareDayLooksUpTheTransitingPointFirst)
{
    // The planet of the day comes first even though 7 is greater than 1. The second row would be
    // found if the ids were sorted as in the natal reading.
    texts_.Add(1, 3, 7, 1, 5, "SaturnOppSun;");
    texts_.Add(1, 3, 1, 7, 5, "wrong order;");
    tAspectsCollection aspects;
    techniques_.aspects = {{1, 7, 5, -420.0}};  // the natal Sun, Saturn of the day
    techniques_.NatalAspects(*chart_, aspects);
    tChart day;
    QString result;
    Make(1).AnalyseCompareDay(aspects, &day, result);
    EXPECT_EQ(result, QStringLiteral("-420 Opposition SaturnOppSun;  "));
}

TEST_F(AnalysisTest, TransitBlocksCarryTheirDateLineAndThePlanetAtTheExactMoment)
{
    texts_.Add(1, 3, 0, 0, 0, "<b>Transits</b><br>");
    texts_.Add(1, 3, 7, 1, 1, "Saturn meets the Sun.<br>");
    texts_.Add(1, 3, 6, 2, 5, "Jupiter faces the Moon.<br>");
    texts_.Add(1, 1, 7, 5, 0, "Saturn in Leo.<br>");
    texts_.Add(1, 1, 7, 6, 0, "Saturn in Virgo.<br>");
    texts_.Add(1, 2, 7, 5, 0, "Saturn in house 5.<br>");
    texts_.Add(1, 2, 7, 6, 0, "Saturn in house 6.<br>");
    texts_.Add(1, 1, 6, 10, 0, "Jupiter in Capricorn.<br>");
    chart_->SetBodyLongitude(1, 149.5);  // Sun at Leo 29°30
    // Saturn exact on the Sun stands at 149.5; the sign of natal point +
    // angle + orb limit (151.5) would be Virgo, one sign off.
    techniques_.transitLongitude = {{7, 149.5}, {6, 280.0}};
    tTransitsCollection transits;
    const auto add = [&](int planet, int natal, int index, double score, int month, int day) {
        auto* t = new tTransitrec;
        t->planet = planet;
        t->natalPoint = natal;
        // This index is not the kind used in the text keys: 1 and 2 both lead to kind 1 here, and
        // 10 leads to kind 5.
        t->aspectIndex = index;
        t->score = score;
        t->orb = 2.0;
        // The casts are needed because braces do not allow an int variable to be narrowed.
        t->exact = {2027, static_cast<std::uint16_t>(month), static_cast<std::uint16_t>(day), 4, 0};
        transits.Add(t);
    };
    add(7, 1, 2, 650.0, 1, 14);   // conjunction
    add(6, 2, 10, -240.0, 5, 2);  // opposition
    add(5, 3, 5, 80.0, 9, 30);    // square, no text of its own nor a fallback
    add(7, 1, 1, 650.0, 11, 3);   // the same transit again later in the year
    QString result;
    Make(1).AnalyseTransits(transits, result);
    // Blocks keep the order of the list and are not sorted by score. The square without a text
    // leaves no date line. Jupiter at 280 is in sign 10 (280 / 30 is 9 and a rest), and with no
    // row for its house that line is simply missing.
    EXPECT_EQ(result,
              QStringLiteral("<b>Transits</b><br>"
                             " 650 01/14/2027 Conjunction Doe Saturn meets the Sun.<br>"
                             "Saturn in Leo.<br>Saturn in house 5.<br>\r\n"
                             "-240 05/02/2027 Opposition Doe Jupiter faces the Moon.<br>"
                             "Jupiter in Capricorn.<br>\r\n"
                             " 650 11/03/2027 Conjunction Doe Saturn meets the Sun.<br>"
                             "Saturn in Leo.<br>Saturn in house 5.<br>\r\n"
                             "  "));
}

// A list longer than a reader can use is interpreted from its start, and the
// text says how much of it.
TEST_F(AnalysisTest, ALongTransitListIsInterpretedFromItsStartWithANote)
{
    texts_.Add(1, 3, 7, 1, 1, "Saturn meets the Sun.<br>");
    // Builds a list of equal transits, so that counting one sentence in the result tells how many
    // were interpreted.
    const auto interpret = [this](int count) {
        tTransitsCollection transits;
        for (int i = 0; i < count; ++i) {
            auto* t = new tTransitrec;
            t->planet = 7;
            t->natalPoint = 1;
            t->aspectIndex = 2;
            t->score = 100.0;
            t->exact = {2027, 1, 14, 4, 0};
            transits.Add(t);
        }
        QString result;
        Make(1).AnalyseTransits(transits, result);
        return result;
    };
    const int most = tAnalysis::MaxTransitsInterpreted;
    // Three more than the bound must be left out, and the note has to give both numbers.
    const QString longList = interpret(most + 3);
    EXPECT_EQ(longList.count(QStringLiteral("Saturn meets the Sun.")), most);
    EXPECT_TRUE(longList.contains(
        QStringLiteral("The texts above interpret the first %1 of the %2 transits").arg(most).arg(most + 3)))
        << longList.right(300).toStdString();
    // A list within the bound has no such line.
    const QString shortList = interpret(most);
    // A list of exactly the greatest length is still complete, so an error of one in the limit
    // would show here.
    EXPECT_EQ(shortList.count(QStringLiteral("Saturn meets the Sun.")), most);
    EXPECT_FALSE(shortList.contains(QStringLiteral("The texts above interpret")));
}

TEST_F(AnalysisTest, NumerologyAndChineseTexts)
{
    // The key holds the place in this list, counted from 1, and then the number itself: the third
    // number 11 is looked up as 20, 3, 11. Both 11 and 22 are used as they are and not reduced to
    // one digit. Places without a row add nothing.
    techniques_.numbers = {1, 2, 11, 4, 5, 6, 22, 8};
    texts_.Add(0, 20, 1, 1, 0, "Birth1;");
    texts_.Add(0, 20, 3, 11, 0, "Expr11;");
    texts_.Add(0, 20, 7, 22, 0, "FirstCons22;");
    texts_.Add(0, 20, 8, 8, 0, "FirstVowel8;");
    QString numerology;
    Make().AnalyseNumerology(numerology);
    EXPECT_EQ(numerology, QStringLiteral("Birth1;Expr11;FirstCons22;FirstVowel8;  "));

    techniques_.animal = 5;
    techniques_.element = 1;
    techniques_.chineseName = QStringLiteral("Dragon de m\u00e9tal");
    // This row names the animal alone, with 0 for the element, and is used as long as there is
    // none for both.
    texts_.Add(0, 10, 5, 0, 0, "<br>The Dragon.");
    QString chinese;
    Make().AnalyseChinese(chinese);
    EXPECT_EQ(chinese, QStringLiteral("Dragon de m\u00e9tal<br>The Dragon.  "));
    // Now that a row for animal and element exists, it takes the place of the general one; the two
    // are not joined.
    texts_.Add(0, 10, 5, 1, 0, "<br>The Metal Dragon.");
    Make().AnalyseChinese(chinese);
    EXPECT_EQ(chinese, QStringLiteral("Dragon de m\u00e9tal<br>The Metal Dragon.  "));
}

// --- macros -----------------------------------------------------------------

TEST_F(AnalysisTest, MacrosExpandAgainstTheChart)
{
    struct tCase {
        const char* name;
        int sex;
        QString text;
        QString expected;
    };
    // For sex 1 the part before the bar is used, for 0 the part after it; a text without a bar
    // counts as the first part. Conditions compare the sign's number. Minutes are written without
    // a leading zero, so the Moon at 100 degrees reads Cancer 10, degree sign, 0. An unclosed
    // bracket acts as if closed at the end of the text.
    const tCase cases[] = {
        {"name", 1, "[$N]", "Doe  "},
        {"first name, lower-case code", 1, "[$f]!", "Jane!  "},
        {"sign and degree of the Sun", 1, "[$PS1]", "Leo 5" + kDeg + "30  "},
        {"cusp without minutes", 1, "[$HS4]", "Cancer 0" + kDeg + "  "},
        {"unplaced point gives nothing", 1, "<[$PS25]>", "<>  "},
        {"point 0 gives nothing", 1, "<[$PS0]>", "<>  "},
        {"unknown codes give nothing", 1, "<[$C]><[$XY3]><[$N2]>", "<><><>  "},
        {"state code", 1, "[$S]", "0  "},
        {"alternatives for a man", 1, "[he|she] is", "he is  "},
        {"alternatives for a woman", 0, "[he|she] is", "she is  "},
        {"empty alternatives", 1, "<[|]>", "<>  "},
        {"empty alternatives, woman", 0, "<[|]>", "<>  "},
        {"text without bar for a man", 1, "<[only him]>", "<only him>  "},
        {"text without bar for a woman", 0, "<[only him]>", "<>  "},
        {"condition true", 1, "[?PS1,5 fifth]", "fifth  "},
        {"condition false", 1, "<[?PS1,1 first]>", "<>  "},
        {"cusp condition", 1, "[?HS4,4 yes]", "yes  "},
        {"nested macros", 0, "[[$F] wins|[$F] wins too]", "Jane wins too  "},
        {"macro inside a condition", 1, "[?PS2,4 [he|she] at [$PS2]]", "he at Cancer 10" + kDeg + "0  "},
        {"unclosed bracket takes the rest", 1, "abc [he|she", "abc he  "},
        {"unclosed bracket, woman", 0, "abc [he|she", "abc she  "},
        {"stray closing bracket stays", 1, "a] b", "a] b  "},
        {"no macro", 1, "plain", "plain  "},
        {"empty text", 1, "", "  "},
    };
    for (const tCase& c : cases) {
        chart_->SEX = static_cast<std::uint8_t>(c.sex);
        // A new analysis per case keeps the text of one case out of the next.
        EXPECT_EQ(Make().ExpandMacros(c.text), c.expected) << c.name;
    }
}

// Names may themselves contain brackets and must come out as typed. If inserted values were
// scanned again, a name reading [$N] would expand to itself without end.
TEST_F(AnalysisTest, UserValuesAreExpandedOnceAndNeverRescanned)
{
    const struct {
        const char* name;
        const char* firstName;
    } cases[] = {
        {"[$N]", "[$F]"},
        {"[he|she]", "[?PS1,5 x]"},
        {"[", "]"},
        {"[[[[$N]", "[$N][$N]"},
    };
    for (const auto& c : cases) {
        chart_->NAME = c.name;
        chart_->FIRSTNAME = c.firstName;
        // Joined by plain concatenation, so the expected text cannot be affected by the expansion
        // under test.
        const QString expected = QString::fromUtf8(c.firstName) + QLatin1Char(' ')
                                 + QString::fromUtf8(c.name) + QStringLiteral(" ok  ");
        chart_->SEX = 0;
        // The last macro must still work after the names: with sex 0 it gives ok. A name that is a
        // single opening bracket would otherwise swallow it.
        EXPECT_EQ(Make().ExpandMacros(QStringLiteral("[$F] [$N] [|ok]")), expected) << c.name;
    }
}

TEST(AnalysisScoreText, RoundsHalfToEvenAndRightAligns)
{
    EXPECT_EQ(AnalysisScoreText(340.0), QStringLiteral(" 340"));
    EXPECT_EQ(AnalysisScoreText(-340.0), QStringLiteral("-340"));
    // A half goes to the even neighbour, so 120.5 goes down to 120 while 121.5 goes up to 122.
    EXPECT_EQ(AnalysisScoreText(120.5), QStringLiteral(" 120"));
    EXPECT_EQ(AnalysisScoreText(121.5), QStringLiteral(" 122"));
    // A small negative score is written as 0 without a minus sign, padded to four characters.
    EXPECT_EQ(AnalysisScoreText(-0.4), QStringLiteral("   0"));
    // Four characters is the least width and not a limit, so a longer number is not cut.
    EXPECT_EQ(AnalysisScoreText(12345.0), QStringLiteral("12345"));
}

}  // namespace
