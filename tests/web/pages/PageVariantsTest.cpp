// The page variants of the two-chart techniques, on charts and lists the
// engine computes: compare to day, synastry, previsions, transits and the
// lunar and solar returns.

#include "HtmlProbe.h"
#include "PageFixture.h"

#include "engine/chart/Parms.h"
#include "engine/chart/TextHelpers.h"
#include "engine/techniques/Transits.h"
#include "engine/texts/ReportFormat.h"
#include "web/pages/PageVariants.h"

#include <gtest/gtest.h>

namespace {

// Fixture for pages that work with two charts or with a list. Produce creates the page class named
// by the test and fills a scrap of template text; the tests then compare it with aspects, transits
// or returns that they compute themselves with the same engine calls. The expected values
// therefore follow the engine, while labels, row counts and order are fixed here.
class PageVariants : public ::testing::Test {
protected:
    pagefix::tPageFixture fix;
    tChart natal;
    tChart day;

    void SetUp() override
    {
        pagefix::Person(natal, "Anna Maria", "Rosa");
        // The day chart starts as a full copy of the natal chart, names included, and then gets
        // its own moment. It is not computed here, because a test below expects the page to do
        // that.
        day.Assign(natal);
        testcharts::SetBirth(day, 2024, 5, 1, 12, 0, -2.00);
        day.ChartType = 6;
    }
    // The page class is given by hand and the remaining arguments are deduced. They are passed on
    // after the env, so each variant gets its own parameters and lists. There is no request.
    template <class Page, class... Args>
    QString Produce(const QString& text, tChart* first, tChart* second, Args... args)
    {
        auto page = CreatePage<Page>(nullptr, first, second, fix.env, args...);
        return pagefix::Produce(*page, text);
    }
    /// The scored transits of the ten planets in the month from the day
    /// chart's moment.
    void MonthOfTransits(tTransitParms& parms, tTransitsCollection& transits) const
    {
        // Copies the date and time part of the day chart into the parameters and nothing else of
        // it, so the month starts on 1 May 2024 at 12:00.
        static_cast<tDateTimeRec&>(parms) = day;
        parms.Months = 1;
        for (int planet = 1; planet <= 10; ++planet)
            parms.Selection[static_cast<std::size_t>(planet)] = 1;
        tTransits().Calc(natal, transits, parms, AspectSettings());
        // Scoring works on the list that Calc has just filled, so it has to come second.
        TheCalc().ScoreTransits(transits, AspectSettings());
    }
    static QList<QStringList> Rows(const QString& html)
    {
        QList<QStringList> rows;
        for (const tHtmlElement& tr : ParseHtml(html).All(QStringLiteral("tr")))
            rows.append(tr.Cells);
        return rows;
    }
};

TEST_F(PageVariants, CompareToDayTableLabelsAndSums)
{
    const QList<QStringList> rows = Rows(Produce<tCompdayHTMLpage>(QStringLiteral("<#table type=planets>"), &natal, &day));
    ASSERT_GT(rows.size(), 2);
    EXPECT_EQ(rows[0], (QStringList{"01/05/2024", "Aspect", "Anna", "Orb/Value"}));
    EXPECT_TRUE(day.Calculated) << "the day chart is computed when needed";
    // The moment's point first, then the natal point.
    tAspectsCollection aspects;
    // This must follow Produce: it reads the positions of the day chart, which the page has
    // computed by then. In the result planet1 belongs to the natal chart and planet2 to the day
    // chart, the reverse of the columns in the table.
    TheCalc().CalcTransitAspects(natal, day, aspects, AspectSettings());
    TheCalc().ScoreAspectsByOrb(aspects, AspectSettings());
    // Each aspect has one row, and two more rows come on top: the heading and one other.
    ASSERT_EQ(rows.size(), aspects.Count() + 2);
    // The name on the left is cut to 13 characters, the one on the right is not.
    EXPECT_EQ(rows[1][0], QString::fromStdString(day.BodyById(aspects.Items(0)->planet2)->Name()).left(13));
    EXPECT_EQ(rows[1][2], QString::fromStdString(natal.BodyById(aspects.Items(0)->planet1)->Name()));

    // Without a name the column is headed by the birth date, even though the first name is still
    // there.
    natal.NAME.clear();
    EXPECT_EQ(Rows(Produce<tCompdayHTMLpage>(QStringLiteral("<#table>"), &natal, &day))[0][2], QStringLiteral("05/03/1990"));
    EXPECT_EQ(Produce<tCompdayHTMLpage>(QStringLiteral("<#table>"), &natal, nullptr), QString()) << "no second chart";
}

TEST_F(PageVariants, CompareToDayHeaderInTheZoneOfTheComputer)
{
    // The day chart says 12:00 with an adjustment of -2, that is 10:00 GMT. The computer's offset
    // of one hour makes it 11:00 in the header, while the natal line keeps the zone of its own
    // chart.
    fix.options.ZoneOffset = 1.0;
    const QString header = Produce<tCompdayHTMLpage>(QStringLiteral("<#header>"), &natal, &day);
    EXPECT_TRUE(header.startsWith(QStringLiteral("Anna Maria Rosa<br>05/03/1990 14:30 - Adjust -1.00 - Julian day "
                                                 "2447956.06<br>01/05/2024 11:00 - Adjust  1.00 - Julian day ")))
        << header.toStdString();
    day.Month = 6;
    day.Calculated = false;
    EXPECT_TRUE(Produce<tCompdayHTMLpage>(QStringLiteral("<#header>"), &natal, &day)
                    .contains(QStringLiteral("<br>01/06/2024 12:00 GMT - Julian day ")));
    const QString analysis = Produce<tCompdayHTMLpage>(QStringLiteral("<#analysis>"), &natal, &day);
    EXPECT_TRUE(analysis.startsWith(QStringLiteral("<b>Aspects of the moment</b> for Anna Maria"))) << analysis.toStdString();
}

TEST_F(PageVariants, SynastryLabelsAndChartsWithoutBirthTime)
{
    tChart john, doe;
    pagefix::Person(john, "Smith", "John");
    pagefix::Person(doe, "Doe", "");
    testcharts::SetBirth(doe, 1988, 8, 12, 6, 45, -2.00);
    TheCalc().CalcChart(doe);
    const QList<QStringList> rows = Rows(Produce<tComp2HTMLpage>(QStringLiteral("<#table>"), &john, &doe));
    // The label is the name and the initial of the first name. Doe has no first name and stands
    // alone.
    EXPECT_EQ(rows[0], (QStringList{"Smith J", "Aspect", "Doe", "Orb/Value"}));

    // The charts must be computed again after the change, or they would keep the houses of the
    // first calculation.
    for (tChart* chart : {&john, &doe}) {
        chart->HouseSystem = NoHouses;
        TheCalc().CalcChart(*chart);
    }
    const tHtmlPage page = ParseHtml(Produce<tComp2HTMLpage>(QStringLiteral("<#table><#header>"), &john, &doe));
    EXPECT_EQ(page.Errors, QStringList());
    int rowsWithPoints = 0;
    for (const tHtmlElement& tr : page.All(QStringLiteral("tr"))) {
        EXPECT_NE(tr.Cells.value(0), QStringLiteral("Ascendant"));
        EXPECT_NE(tr.Cells.value(2), QStringLiteral("Ascendant"));
        EXPECT_NE(tr.Cells.value(0), QStringLiteral("Midheaven"));
        EXPECT_NE(tr.Cells.value(2), QStringLiteral("Midheaven"));
        // The size is tested first, so Cells[1] is never read from a shorter row. Counting the
        // rows with an aspect makes sure that the checks above had real rows to look at.
        rowsWithPoints += tr.Cells.size() == 5 && !tr.Cells[1].isEmpty();
    }
    EXPECT_GT(rowsWithPoints, 3);
    // The parsed text shows the ampersand and the angle brackets of the country as plain
    // characters, so the page has escaped them.
    EXPECT_TRUE(page.Text.contains(QStringLiteral("Smith John test  Paris France & <Outre-mer> 05/03/1990 14:30  Julian day")))
        << page.Text.toStdString();
}

TEST_F(PageVariants, TransitsPageShowsTheGivenList)
{
    tTransitParms parms;
    tTransitsCollection transits;
    MonthOfTransits(parms, transits);
    ASSERT_GT(transits.Count(), 2);
    // The div marks the place of the analysis, so that an analysis with no text can be seen as an
    // empty pair of tags.
    const QString text = QStringLiteral("<#table><#header><div><#analysis></div>");
    const QList<QStringList> rows = Rows(Produce<tTransHTMLpage>(text, &natal, nullptr, &parms, &transits));
    // One heading and two rows for each transit: three transits would give seven rows.
    EXPECT_EQ(rows.size(), 1 + 2 * transits.Count());
    EXPECT_EQ(rows[1][0], QString::fromStdString(natal.BodyById(transits.Items(0)->planet)->Name()));
    EXPECT_TRUE(Produce<tTransHTMLpage>(QStringLiteral("<#analysis>"), &natal, nullptr, &parms, &transits)
                    .startsWith(QStringLiteral("<b>Aspects of the moment</b> for Anna Maria")));

    // An empty list still gives the heading row and the natal header, while the analysis writes
    // nothing.
    const tTransitsCollection none;
    const QString empty = Produce<tTransHTMLpage>(text, &natal, nullptr, &parms, &none);
    EXPECT_EQ(Rows(empty).size(), 1);
    EXPECT_TRUE(empty.endsWith(QStringLiteral("Julian day 2447956.06<div></div>"))) << empty.toStdString();
}

// A list longer than a browser lays out in reasonable time: the table
// lists its first transits and closes with a row that says how many of how
// many; a list of the limit has no such row.
TEST_F(PageVariants, TransitsTableListsTheFirstTransitsOfALongList)
{
    tTransitParms parms;
    tTransitsCollection month;
    MonthOfTransits(parms, month);
    // Without at least one transit the remainder in the loop below would divide by zero.
    ASSERT_GT(month.Count(), 0);
    tTransitsCollection transits;
    const int limit = tAstroHTMLpage::MaxTransitRows;
    // Repeats the month's transits until the list has exactly the limit. Every entry is a copy of
    // its own, as the same source is used many times.
    for (int i = 0; i < limit; ++i)
        transits.Add(new tTransitrec(*month.Items(i % month.Count())));
    const QString text = QStringLiteral("<#table>");
    EXPECT_EQ(Rows(Produce<tTransHTMLpage>(text, &natal, nullptr, &parms, &transits)).size(), 1 + 2 * limit);
    for (int i = 0; i < 500; ++i)
        transits.Add(new tTransitrec(*month.Items(0)));
    const QList<QStringList> rows = Rows(Produce<tTransHTMLpage>(text, &natal, nullptr, &parms, &transits));
    // The heading, two rows for each of the 2000 listed transits and the closing row make 4002.
    // The 500 transits added above raise the total to 2500 but add no rows of their own.
    ASSERT_EQ(rows.size(), 1 + 2 * limit + 1);
    EXPECT_EQ(rows.last(), QStringList{QStringLiteral("The table lists the first 2000 of the 2500 transits; a "
                                                      "shorter period lists the others.")});
}

TEST_F(PageVariants, PrevisionsHeaderTakesTheParametersMoment)
{
    tParms parms;
    // Sets the date and time part of the parameters alone. The page has no second chart, so the
    // second moment in the header can come from nowhere else.
    static_cast<tDateTimeRec&>(parms) = tDateTimeRec{2024, 7, 14, 6, 30};
    const tPrevCollection previsions;
    const QString header = Produce<tPrevHTMLpage>(QStringLiteral("<#header><#analysis>"), &natal, nullptr, &parms, &previsions);
    EXPECT_TRUE(header.contains(QStringLiteral("<br>14/07/2024 06:30 GMT - Julian day 2460505.73"))) << header.toStdString();
}

TEST_F(PageVariants, ReturnPagesListTheReturnChartUnderTheNatalNames)
{
    tChart solar, lunar;
    solar.Assign(natal);
    // With both names empty in the return charts, the names in the header can come only from the
    // natal chart, which is passed second.
    solar.NAME.clear();
    solar.FIRSTNAME.clear();
    TheCalc().CalcSunReturn(natal, solar, 34);
    solar.ChartType = 1;
    lunar.Assign(natal);
    lunar.NAME.clear();
    lunar.FIRSTNAME.clear();
    // The moon return needs a moment to work from, so the date is set before the call.
    testcharts::SetBirth(lunar, 2024, 5, 1, 12, 0, -2.00);
    TheCalc().CalcMoonReturn(natal, lunar);
    lunar.ChartType = 2;

    // Gives the degree within the sign and drops the sign, in the form the list table shows it.
    // The closing comparison of the two Suns therefore concerns the degree alone.
    const auto sunOf = [](const tChart& chart) {
        int sign = 0;
        double degree = 0;
        TheCalc().SplitSignDegree(chart.BodyLongitude(1), sign, degree, 2);
        return degree;
    };
    for (bool isSolar : {true, false}) {
        SCOPED_TRACE(isSolar ? "solar" : "lunar");
        tChart& ret = isSolar ? solar : lunar;
        const QString text = QStringLiteral("<#table type=list><p><#header></p><#analysis>");
        const QString page = isSolar ? Produce<tSunRetHTMLpage>(text, &ret, &natal) : Produce<tMoonRetHTMLpage>(text, &ret, &natal);
        const QList<QStringList> rows = Rows(page);
        // A heading and twelve points; the Sun is the first of them, in row 1.
        ASSERT_EQ(rows.size(), 13);
        EXPECT_EQ(rows[1][2].trimmed(), ReportFormat::Fixed(sunOf(ret), 5, 2).trimmed()) << "the return chart's Sun";
        const QString header = ParseHtml(page).All(QStringLiteral("p")).value(0).Text;
        EXPECT_TRUE(header.startsWith(QStringLiteral("Anna Maria Rosa"))) << header.toStdString();
        // The two pages differ in order: the solar page gives the moment of the return first, the
        // lunar page the birth.
        const QString firstMoment = QString::fromStdString(FormatDateByCode(isSolar ? ret : natal, 1));
        // The full name, Anna Maria Rosa, has 15 characters and the line break adds none, so the
        // date takes the ten characters from position 15.
        EXPECT_EQ(header.mid(15, 10), firstMoment) << header.toStdString();
    }
    EXPECT_EQ(ReportFormat::Fixed(sunOf(solar), 5, 2), ReportFormat::Fixed(sunOf(natal), 5, 2)) << "the Sun came back";
}

}  // namespace
