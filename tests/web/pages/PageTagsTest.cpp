// The chart page's tags one by one: tables of a chart with and without
// houses, the planet, analysis, transits, compare-to-day and options tags,
// the image tag and its map, links, menu, hidden fields and the input
// writers.

#include "HtmlProbe.h"
#include "PageFixture.h"

#include "engine/settings/PCOptions.h"
#include "platform/core/RegistryIni.h"
#include "web/pages/ChartImages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test feeds a scrap of template text to Produce and compares the string that comes back, or
// the cells that Rows parses out of it. Chart, request and env are members, and the page gets the
// addresses of the first two, so a change made between two Produce calls shows in the next one.
// GoogleTest builds a new fixture for each test, so such changes last for the rest of that test
// and no longer.
class PageTags : public ::testing::Test {
protected:
    pagefix::tPageFixture fix;
    tChart chart;
    tChart second;
    tWebRequest request;

    void SetUp() override
    {
        pagefix::Person(chart);
        pagefix::Person(second, "", "");
        // The second chart gets its own birth moment after Person has filled it, so its positions
        // have to be computed again. Its names are empty and its hour, 21:07, differs from the
        // first chart's, so a field filled from the wrong chart shows.
        testcharts::SetBirth(second, 2015, 7, 4, 21, 7, -2.00);
        TheCalc().CalcChart(second);
    }
    // Builds a new natal page on every call, so nothing a page remembers reaches the next one.
    // Without a second argument the page has no second chart.
    QString Produce(const QString& text, tChart* secondChart = nullptr)
    {
        auto page = CreateKindPage(tPageKind::Natal, &request, &chart, secondChart, fix.env, {});
        return pagefix::Produce(*page, text);
    }
    // Collects the cells of every row in the whole output, across tables. A heading row counts
    // too: where a table has one, the first data row has index 1.
    QList<QStringList> Rows(const QString& text)
    {
        QList<QStringList> rows;
        for (const tHtmlElement& tr : ParseHtml(Produce(text)).All(QStringLiteral("tr")))
            rows.append(tr.Cells);
        return rows;
    }
};

TEST_F(PageTags, TablesOfAChartWithoutBirthTime)
{
    // The house system is set before CalcChart, so the chart is computed without houses. The
    // expected heading then says that the time is unknown and the house columns shrink to one
    // blank cell across three columns.
    chart.HouseSystem = NoHouses;
    TheCalc().CalcChart(chart);
    const QString planets = Produce(QStringLiteral("<#table type=planets>"));
    EXPECT_TRUE(planets.startsWith(QStringLiteral("<table ><tr><th colspan=\"3\">Zodiac in degrees  0.00</th><th>&nbsp;</th>"
                                                  "<th colspan=\"3\">Time unknown</th></tr>")))
        << planets.toStdString();
    EXPECT_TRUE(planets.contains(QStringLiteral("<tr><td>Sun</td><td>Pisces</td><td align=\"right\">14.43</td>"
                                                "<td>&nbsp;</td><td colspan=\"3\">&nbsp;</td></tr>")));
    // With no houses there is no planet to place, yet the table's own tags are still written.
    EXPECT_EQ(Produce(QStringLiteral("<#table type=planethouse>")), QStringLiteral("<table ></table>"));
    // value(1) gives an empty string for a row with fewer cells, so a short row passes instead of
    // stopping the test.
    for (const QStringList& row : Rows(QStringLiteral("<#table type=list>")))
        EXPECT_FALSE(row.value(1) == QLatin1String("Ascendant") || row.value(1) == QLatin1String("XII"));
}

TEST_F(PageTags, TableKindsAndTheirAttributes)
{
    // No type: planets, extra points and sign types; every other parameter
    // stays an attribute.
    const QString three = Produce(QStringLiteral("<#TABLE class=\"a b\">"));
    EXPECT_EQ(three.count(QStringLiteral("<table class=\"a b\" >")), 3);
    // Three tables with two breaks: the break stands between tables and does not follow the last
    // one.
    EXPECT_EQ(three.count(QStringLiteral("</table><br>")), 2);
    // The capital in the type's value does not matter, and type itself is left out of the
    // attributes. The first 27 characters are the 20 of the table tag, the 4 of the row tag and
    // the first 3 of the heading cell.
    EXPECT_EQ(Produce(QStringLiteral("<#table type=\"Aspects\" class=\"a b\">")).left(27),
              QStringLiteral("<table class=\"a b\" ><tr><th"));
    const QList<QStringList> houses = Rows(QStringLiteral("<#table type=planethouse>"));
    // This table has no heading row, so the Sun already stands at index 0.
    ASSERT_EQ(houses.size(), 12);
    EXPECT_EQ(houses[0], (QStringList{"Sun", "in", "IX"}));
    // Values: eight domains; no value rows give zeros.
    const QList<QStringList> values = Rows(QStringLiteral("<#table type=values>"));
    ASSERT_EQ(values.size(), 8);
    EXPECT_EQ(values[0], (QStringList{"Intellect", "0", "0", "0"}));
    // A score of exactly 0 counts to the negative sum: the totals add up.
    const QList<QStringList> aspects = Rows(QStringLiteral("<#table type=aspects>"));
    long long positive = 0, negative = 0;
    // Starts after the heading and stops before the last row, which holds the sums. Scores are
    // padded with blanks, so they are trimmed before they are read as numbers.
    for (int i = 1; i + 1 < aspects.size(); ++i)
        (aspects[i][4].trimmed().toLongLong() > 0 ? positive : negative) += aspects[i][4].trimmed().toLongLong();
    // After its label the last row holds the positive sum, the negative sum and the total, each
    // padded to seven characters. Scores of 12, 0 and -5 would give 12, -5 and 7.
    EXPECT_EQ(aspects.last().mid(1), (QStringList{QString::number(positive).rightJustified(7),
                                                  QString::number(negative).rightJustified(7),
                                                  QString::number(positive + negative).rightJustified(7)}));
}

TEST_F(PageTags, DegreesAndMinutesNeverReadSixty)
{
    // The values are set by hand with no CalcChart afterwards, since computing the chart would
    // replace them. 0.9999 of a degree is 59.994 minutes, which would round to 60 and read as
    // 10.60; the table has to cut it to 10.59.
    chart.SetBodyLongitude(1, 10.9999);
    // The same edge below zero: 0.99999 of a degree is 59.9994 minutes, and the sign must not push
    // the text to -2.60 or on to -3.00.
    chart.BodyById(3)->Latitude = -2.99999;
    const QList<QStringList> rows = Rows(QStringLiteral("<#table type=list>"));
    // Guards the access to rows[3]. Row 0 is the heading, so the body with number n stands in row
    // n here.
    ASSERT_GT(rows.size(), 3);
    EXPECT_EQ(rows[1].value(3).trimmed(), QStringLiteral("10.59"));
    EXPECT_EQ(rows[1].value(4).trimmed(), QStringLiteral("10.59"));
    EXPECT_EQ(rows[3].value(5).trimmed(), QStringLiteral("-2.59"));
}

TEST_F(PageTags, IndexOfTheInternetFolder)
{
    QTemporaryDir dir;
    fix.env.CurrentDir = dir.path();
    // Two folders belong in the index. The folders images and Template do not, and neither does
    // the plain file created next.
    for (const char* folder : {"internet/Moon_Phases", "internet/astro_basics", "internet/images", "internet/Template"})
        QDir(dir.path()).mkpath(QString::fromLatin1(folder));
    // Opening the temporary QFile for writing creates an empty file, and its destructor closes it
    // at the end of the statement.
    QFile(dir.filePath(QStringLiteral("internet/notes.txt"))).open(QIODevice::WriteOnly);
    QFile templateFile(dir.filePath(QStringLiteral("internet/template.html")));
    ASSERT_TRUE(templateFile.open(QIODevice::WriteOnly));
    templateFile.write("<ul><#index class=i></ul>");
    // Closing writes the buffered text to disk; WriteIndexPage reads this file further down.
    templateFile.close();
    // Underscores become blanks in the link text but stay in the address. The expected order puts
    // the capital M before the small a.
    EXPECT_EQ(Produce(QStringLiteral("<#index class=i>")),
              QStringLiteral("<a href=\"Moon_Phases/index.html\" class=i >Moon Phases</a><br>\r\n"
                             "<a href=\"astro_basics/index.html\" class=i >astro basics</a><br>\r\n"));
    auto page = CreateKindPage(tPageKind::Natal, nullptr, &chart, nullptr, fix.env, {});
    QString error;
    // WriteIndexPage fills template.html and stores the result as index.html in the same folder.
    // It works on a page without a request.
    ASSERT_TRUE(page->WriteIndexPage(error)) << error.toStdString();
    QFile index(dir.filePath(QStringLiteral("internet/index.html")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    EXPECT_TRUE(index.readAll().startsWith("<ul><a href=\"Moon_Phases/index.html\""));
}

TEST_F(PageTags, PlanetTag)
{
    // Degrees read as degrees, a point and minutes. The Sun stands at 14.43, that is 14 degrees 43
    // minutes; decimals=0 drops the minutes and gives 14, although 15 is the nearest whole degree.
    // A bare f counts as false just as the full word does. A number with no planet behind it, or
    // no number, gives empty text.
    const struct {
        const char* tag;
        const char* text;
    } cases[] = {
        {"<#planet number=3>", "Mercury in Pisces  3.10"},
        {"<#planet number=3 label=false degree=false>", "Pisces"},
        {"<#planet number=1 decimals=0>", "Sun in Pisces  14"},
        {"<#planet number=13 label=f>", "Leo  0.24"},
        {"<#planet number=25>", ""},
        {"<#planet number=0>", ""},
        {"<#planet>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Produce(QString::fromLatin1(c.tag)), QString::fromLatin1(c.text)) << c.tag;
}

TEST_F(PageTags, AnalysisTagFollowsTheRequestsPlanet)
{
    EXPECT_FALSE(Produce(QStringLiteral("<#analysis planet=1>")).contains(QStringLiteral("Welcome"))) << "the Sun alone";
    // The page holds the address of this request, so the new query counts from the next Produce
    // call. Its planet=3 wins over the tag's own planet=1, and the text is about Mercury.
    request.Query = QStringLiteral("planet=3");
    const QString mercury = Produce(QStringLiteral("<#analysis planet=1>"));
    EXPECT_TRUE(mercury.contains(QStringLiteral("<b>Mercury in Pisces</b> dreams in images."))) << mercury.toStdString();
    // While the request names a planet the analysis is limited to it, so the query has to be
    // emptied before the whole text is asked for.
    request.Query.clear();
    EXPECT_TRUE(Produce(QStringLiteral("<#analysis>")).startsWith(QStringLiteral("<b>Birth chart</b>")));
    // Without interpretation texts there is nothing to write.
    fix.env.Texts.reset();
    EXPECT_EQ(Produce(QStringLiteral("<#analysis>")), QString());
}

TEST_F(PageTags, TransitsAndCompareToDayAreEmptyOnTheBirthday)
{
    // The fixture's clock stands on 1 May 2024, the date in the heading of the comparison below. A
    // birth on that day leaves nothing to compare, and both tags write nothing at all, not even an
    // empty table.
    testcharts::SetBirth(chart, 2024, 5, 1, 8, 0, -2.00);
    TheCalc().CalcChart(chart);
    EXPECT_EQ(Produce(QStringLiteral("<#transits>")), QString());
    EXPECT_EQ(Produce(QStringLiteral("<#compareday>")), QString());

    // Back to a birth long before the clock's day. The positions must be computed again, as
    // SetBirth is followed by CalcChart throughout.
    testcharts::SetBirth(chart, 1990, 3, 5, 14, 30, -1.00);
    TheCalc().CalcChart(chart);
    const tHtmlPage transits = ParseHtml(Produce(QStringLiteral("<#transits border=1>")));
    EXPECT_EQ(transits.Errors, QStringList());
    const QList<tHtmlElement> rows = transits.All(QStringLiteral("tr"));
    ASSERT_GT(rows.size(), 1);
    EXPECT_EQ(rows[0].Cells, (QStringList{"Transit", "Aspect", "Radix", "Angle/orb/retro", "Worth"}));
    // Without the heading the count has to be even: three transits would give seven rows.
    EXPECT_EQ((rows.size() - 1) % 2, 0) << "two rows per transit";
    // Row 2 is the second row of the first pair, the one that carries the exact moment in GMT.
    EXPECT_TRUE(rows[2].Cells.value(2).contains(QStringLiteral(" GMT = 0\u00b0")));

    const tHtmlPage day = ParseHtml(Produce(QStringLiteral("<#compareday>")));
    const QList<tHtmlElement> dayRows = day.All(QStringLiteral("tr"));
    // A heading and three closing rows are the least to expect. This also keeps the index size - 3
    // from reaching the heading.
    ASSERT_GE(dayRows.size(), 4);
    EXPECT_EQ(dayRows[0].Cells.value(0), QStringLiteral("01/05/2024"));
    EXPECT_EQ(dayRows[0].Cells.value(2), QStringLiteral("Dupont"));
    EXPECT_EQ(dayRows[dayRows.size() - 3].Cells.value(1), QStringLiteral("Positive points"));
    EXPECT_EQ(dayRows.last().Cells.value(1), QStringLiteral("Total points"));
}

TEST_F(PageTags, ImageTagAndItsMap)
{
    const QString plain = Produce(QStringLiteral("<#image>"));
    const tHtmlPage html = ParseHtml(plain);
    EXPECT_EQ(html.Errors, QStringList());
    const tHtmlElement img = html.All(QStringLiteral("img")).value(0);
    // The parser has already turned the escaped ampersands into plain ones; the raw output checked
    // further down still has them escaped. The date travels with the year first and dformat=2,
    // although the pages show dates with the day first.
    EXPECT_EQ(img.Attributes.value(QStringLiteral("src")),
              QStringLiteral("/cgi-bin/graphic/daisy14?dformat=2&date=1990/3/5&time=14.30&lat=48.52&long=-2.20"
                             "&adjust=-1.00&lang=en"));
    EXPECT_EQ(img.Attributes.value(QStringLiteral("usemap")), QStringLiteral("#42"));
    EXPECT_TRUE(plain.startsWith(QStringLiteral("<b>Click on a planet for more information</b><br>\r\n<img")));
    const QList<tHtmlElement> areas = html.All(QStringLiteral("area"));
    // Ten areas in the order of the planet numbers, so areas[2] belongs to planet 3.
    ASSERT_EQ(areas.size(), 10);
    // daisy14 without a size: W 800, H 600, centre (500, 276).
    const QStringList sun = areas[0].Attributes.value(QStringLiteral("coords")).split(QLatin1Char(','));
    // 800 * 0.28 is 224. Of that, 0.63 gives 141.12, rounded to 141, and 0.09 gives 20.16, rounded
    // to 20, so the planets lie 161 pixels from the centre.
    const double r0 = std::nearbyint(800 * 0.28 * 0.63), dr = std::nearbyint(800 * 0.28 * 0.09);
    // The angle is counted from the first house cusp, which lies to the left of the centre. At 0
    // degrees the point is (500 - 161, 276) = (339, 276); at 90 degrees it is (500, 276 + 161) =
    // (500, 437), straight below the centre.
    const double a = (chart.BodyLongitude(1) - chart.CuspLongitude(1)) * M_PI / 180.0;
    EXPECT_EQ(sun[0].toInt(), 500 - int(std::nearbyint(std::cos(a) * (dr + r0))));
    EXPECT_EQ(sun[1].toInt(), int(std::nearbyint(std::sin(a) * (dr + r0))) + 276);
    EXPECT_EQ(sun[2], QStringLiteral("12"));
    EXPECT_TRUE(areas[2].Attributes.value(QStringLiteral("href")).startsWith(
        QStringLiteral("/cgi-bin/astro/planetinfo?planet=3&name=Dupont")));

    // Only the width is given and the height follows from it: 400 * 4 / 3 = 533.33, written as
    // 533. For daisy12 below the proportion is turned round, and a height of 300 gives a width of
    // 400.
    const QString portrait = Produce(QStringLiteral("<#image type=daisy21 width=400 showsymbol=False>"));
    EXPECT_TRUE(portrait.contains(QStringLiteral("&amp;lang=en&amp;x=400&amp;y=533&amp;showsymbol=false\"")))
        << portrait.toStdString();
    // The address takes nohouses from the chart's HouseSystem, so no new calculation is needed.
    // The setting stays, which is why the address with the member ends in nohouses=true as well.
    chart.HouseSystem = NoHouses;
    EXPECT_TRUE(Produce(QStringLiteral("<#image height=300 type=daisy12>"))
                    .contains(QStringLiteral("&amp;x=400&amp;y=300&amp;nohouses=true\"")));
    // A member in the request takes the place of the birth data in the address. Its value is m&e,
    // and the ampersand has to be encoded again as %26, or it would start a new parameter.
    request.Query = QStringLiteral("member=m%26e");
    EXPECT_TRUE(Produce(QStringLiteral("<#image>")).contains(QStringLiteral("daisy14?member=m%26e&amp;lang=en&amp;nohouses=true\"")));

    // A page shown from a file draws its images itself; one that cannot
    // leaves them out.
    fix.env.Images = std::make_shared<tNoChartImages>();
    // The tag vanishes without a trace, and the text on both sides of it closes up.
    EXPECT_EQ(Produce(QStringLiteral("a<#image type=daisy14>b")), QStringLiteral("ab"));
}

TEST_F(PageTags, LinksMenuAndHiddenFields)
{
    const tHtmlPage link = ParseHtml(Produce(QStringLiteral("<#link href=\"/CGI-BIN/astro/natal?x=1\" value=\"Go ON\" class=k>")));
    const tHtmlElement a = link.All(QStringLiteral("a")).value(0);
    EXPECT_TRUE(a.Attributes.value(QStringLiteral("href")).startsWith(QStringLiteral("/cgi-bin/astro/natal?x=1name=Dupont&")))
        << a.Attributes.value(QStringLiteral("href")).toStdString();
    // The value parameter becomes the text of the link, in small letters, and is therefore not
    // passed on as an attribute. Parameters the tag does not use itself, such as class, are passed
    // on.
    EXPECT_EQ(a.Text, QStringLiteral("go on"));
    EXPECT_EQ(a.Attributes.value(QStringLiteral("class")), QStringLiteral("k"));
    EXPECT_FALSE(a.Attributes.contains(QStringLiteral("value")));

    const QStringList menu = ParseHtml(Produce(QStringLiteral("<#menu prev=no>"))).AttributeValues(QStringLiteral("href"));
    // Stops the test if an entry is missing, since the four entries are then read by their place
    // in the menu.
    ASSERT_EQ(menu.size(), 4);
    EXPECT_TRUE(menu[0].startsWith(QStringLiteral("/cgi-bin/astro/compd?date2=now&name=")));
    EXPECT_TRUE(menu[1].startsWith(QStringLiteral("/cgi-bin/astro/comp2?")));
    EXPECT_TRUE(menu[2].startsWith(QStringLiteral("/cgi-bin/astro/comp2f?")));
    EXPECT_TRUE(menu[3].startsWith(QStringLiteral("/cgi-bin/astro/natal?")));

    // Without a request lang and dformat fall back to the language and date format in use. The
    // city stays empty although the chart has a birthplace: this field repeats the request, not
    // the chart.
    EXPECT_EQ(Produce(QStringLiteral("<#hidden name=lang><#hidden name=dformat><#hidden name=city>")),
              QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"lang\" value=\"en\"><INPUT TYPE=\"HIDDEN\" NAME=\"dformat\" "
                             "value=\"1\"><INPUT TYPE=\"HIDDEN\" NAME=\"city\" value=\"\">"));
    // %27 is decoded to an apostrophe when the query is read, and the apostrophe is escaped again
    // for HTML when the field is written.
    request.Query = QStringLiteral("lang=fr&city=L%27Isle");
    EXPECT_EQ(Produce(QStringLiteral("<#hidden name=lang><#hidden name=city>")),
              QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"lang\" value=\"fr\"><INPUT TYPE=\"HIDDEN\" NAME=\"city\" "
                             "value=\"L&#39;Isle\">"));
}

TEST_F(PageTags, InputWriters)
{
    // The input writers read these fields directly, so the chart need not be computed again. The
    // minute is padded to two digits: 9:05 reads 9.05, not 9.5.
    chart.Hour = 9;
    chart.Minute = 5;
    EXPECT_EQ(Produce(QStringLiteral("<#input name=time>")),
              QStringLiteral("<INPUT TYPE=\"TEXT\" NAME=\"time\" value=\"9.05\">"));
    // The 2 in time2 and in the d2 names asks for the second chart, and the 1 in the d1 names for
    // the first.
    EXPECT_EQ(Produce(QStringLiteral("<#input name=time2>"), &second),
              QStringLiteral("<INPUT TYPE=\"TEXT\" NAME=\"time2\" value=\"21.07\">"));
    // Each hour has its own form of label: 0 is midnight, 12 is noon, and from 13 on the
    // twelve-hour time follows, 13 - 12 = 1 pm.
    const QString hours = Produce(QStringLiteral("<#input name=d1hour>"));
    EXPECT_TRUE(hours.contains(QStringLiteral("<option value=0>0 midnight")));
    EXPECT_TRUE(hours.contains(QStringLiteral("<option value=9 selected>9 am")));
    EXPECT_TRUE(hours.contains(QStringLiteral("<option value=12>12 noon")));
    EXPECT_TRUE(hours.contains(QStringLiteral("<option value=13>13 = 1 pm")));
    EXPECT_TRUE(Produce(QStringLiteral("<#input name=d2hour>"), &second).contains(QStringLiteral("<option value=21 selected>")));
    EXPECT_TRUE(Produce(QStringLiteral("<#input name=d2min>")).contains(QStringLiteral("<option value=0 selected>")))
        << "no second chart: the default";

    // The year list covers the chart's year and a century past the current
    // one (2024): a target date may lie ahead.
    const QString years = Produce(QStringLiteral("<#input name=d2year>"), &second);
    // The list normally starts at 1920; its end is 2024 + 100 = 2124. A chart born earlier moves
    // the start back to its own year, as 1890 does below.
    EXPECT_TRUE(years.startsWith(QStringLiteral("<select name=d2year><option value=1920>1920")));
    EXPECT_TRUE(years.contains(QStringLiteral("<option value=2015 selected>2015")));
    EXPECT_TRUE(years.endsWith(QStringLiteral("<option value=2124>2124</select>")));
    chart.Year = 1890;
    EXPECT_TRUE(Produce(QStringLiteral("<#input name=d1year>")).startsWith(
        QStringLiteral("<select name=d1year><option value=1890 selected>1890<option value=1891>")));
    // A year of 0 means that the chart has none, and the list then selects its default, 2002.
    chart.Year = 0;
    EXPECT_TRUE(Produce(QStringLiteral("<#input name=d1year>")).contains(QStringLiteral("<option value=2002 selected>")));
    // The date field further down expects this year again.
    chart.Year = 1990;
    EXPECT_TRUE(Produce(QStringLiteral("<#input name=d1month>")).contains(QStringLiteral("<option value=3 selected>March")));

    // Format 0 puts the month first. It stays set, so the dformat list below must show its option
    // 0 as selected.
    fix.options.FDateFormat = 0;
    // Flag 1 puts a message above the date field. The message is looked up by its number, so a new
    // wording does not break the test.
    chart.ErrorFlags = 1;
    EXPECT_EQ(Produce(QStringLiteral("<#input name=date>")),
              fix.env.Text(448) + QStringLiteral("<br><INPUT TYPE=\"TEXT\" NAME=\"date\" value=\"3/5/1990\">"));
    chart.ErrorFlags = 0;
    EXPECT_EQ(Produce(QStringLiteral("<#input name=dformat>")),
              QStringLiteral("<select name=\"dformat\" size=\"2\"><option value=\"0\" selected>mm/dd/yyyy"
                             "<option value=\"1\">dd/mm/yyyy<option value=\"2\">yyyy/mm/dd</select>"));
    EXPECT_TRUE(Produce(QStringLiteral("<#input name=langmenu>")).contains(QStringLiteral("<option value=\"en\" selected>English")));
    // The man's button has an empty value and the woman's has f, so a form sent with the first one
    // checked carries an empty sex.
    chart.SEX = 1;
    EXPECT_EQ(Produce(QStringLiteral("<#input name=sex>")),
              QStringLiteral("Man <INPUT type=\"radio\" name=\"sex\" value=\"\" checked> Woman<INPUT type=\"radio\" "
                             "name=\"sex\" value=\"f\">"));
    // Three tags and one checkbox: the other two names write nothing.
    EXPECT_EQ(Produce(QStringLiteral("<#input name=nohouses><#input name=housestype><#input name=other>")),
              QStringLiteral("<INPUT type=\"CHECKBOX\" name=\"nohouses\" value=\"true\">"));
    // Without cities the city stays a text field.
    EXPECT_EQ(Produce(QStringLiteral("<#input name=city>")),
              QStringLiteral("<INPUT TYPE=\"TEXT\" NAME=\"city\" SIZE=20 MAXLENGTH=20 value=\"Paris\">"));
    EXPECT_EQ(Produce(QStringLiteral("<#input name=citylist>")), QString());
    // The zone field appears for a place without zone tables only.
    request.Query = QStringLiteral("citylist=Paris");
    // Flag 8 is the zone's counterpart of the date's flag 1. The field shows the plain number -1,
    // not the -1.00 of the image address.
    chart.ErrorFlags = 8;
    EXPECT_EQ(Produce(QStringLiteral("<#input name=adjust>")),
              QStringLiteral("Time zone not sure<br><INPUT TYPE=\"TEXT\" NAME=\"adjust\" value=\"-1\">"));
}

TEST_F(PageTags, OptionsTagKeepsCaseAndHoldsForTheRunOnly)
{
    {
        // Lyon is stored beforehand so that the end of the test can tell whether a value from the
        // tag got into the registry. The block flushes and ends this registry object before the
        // options are built.
        tRegistryIni registry(TPCOptions::DefaultRegistryKey());
        registry.EraseSection(QString());
        registry.WriteString(QStringLiteral("Parameters"), QStringLiteral("Birthplace"), QStringLiteral("Lyon"));
        registry.Flush();
    }
    TPCOptions options(&fix.language, &fix.styles, tRegionalSettings(QLocale::c()));
    // The env holds no more than a pointer, so the local options object has to live through every
    // Produce call that follows.
    fix.env.Options = &options;
    // The tag writes no text of its own. Its values go into the options, and the house system goes
    // on from there into both charts.
    EXPECT_EQ(Produce(QStringLiteral("<#options birthplace=\"Saint-Jean-d'Angély\" database=\"/Data/Base/\" housetype=4 "
                                     "zoom=1.5 long=-2.20 dbanatable=\"x;drop\" zodiac=1>"),
                      &second),
              QString());
    // The value keeps its capitals, its apostrophe and its accented letter, unlike the value of
    // the link tag, which is turned into small letters.
    EXPECT_EQ(options.Birthplace, QStringLiteral("Saint-Jean-d'Angély"));
    EXPECT_EQ(options.DataBaseDir, QStringLiteral("/Data/Base/"));
    EXPECT_EQ(options.HouseType, 4);
    EXPECT_EQ(chart.HouseSystem, 4);
    EXPECT_EQ(second.HouseSystem, 4);
    EXPECT_DOUBLE_EQ(options.Zoom, 1.5);
    EXPECT_DOUBLE_EQ(options.Longitude, -2.20);
    EXPECT_EQ(options.GetAnalysisTable(), QStringLiteral("analysis")) << "no SQL identifier";
    // The new house system and zodiac must not leave the chart with its positions uncomputed.
    EXPECT_TRUE(chart.Calculated);
    EXPECT_NE(chart.Zodiac, 0.0);
    // Even an explicit Save after the tag has to leave the stored birthplace and house type as
    // they were.
    options.Save();
    tRegistryIni registry(TPCOptions::DefaultRegistryKey());
    EXPECT_EQ(registry.ReadString(QStringLiteral("Parameters"), QStringLiteral("Birthplace"), QString()), QStringLiteral("Lyon"));
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("Parameters"), QStringLiteral("HouseType"), -1), 0);
}

}  // namespace
