// Chart texts on every page kind: a name with markup characters and a place
// with an apostrophe and an accent show literally wherever they appear
// (text, form values, hidden fields, link queries), while interpretation
// texts keep their own markup; and every link of a page, read back as a
// request, gives the chart's birth data again.

#include "HtmlProbe.h"
#include "PageFixture.h"

#include "engine/chart/Parms.h"
#include "engine/techniques/Transits.h"
#include "web/actions/ChartCGI.h"
#include "web/actions/WebResponse.h"
#include "web/pages/PageVariants.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Each character does harm in some place if written raw: "&" splits a query or starts an entity,
// "<" opens a tag, and the double quote ends an attribute value.
const std::string kName = "A&B <i>\"x\"";
// The accented letter is given as its UTF-8 bytes. The "+" would come back as a space from a query
// that did not encode it.
const std::string kFirstName = "Zo\xc3\xa9 <b>+</b>";
const std::string kPlace = "Saint-Jean-d'Ang\xc3\xa9ly";

// Every tag that writes a chart text.
const char* const kTemplate =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>t</title></head><body>\n"
    "<p class=\"header\"><#header></p>\n"
    "<div class=\"side\"><#menu></div>\n"
    "<p><#link href=\"/cgi-bin/astro/natal\" value=\"Natal\" class=\"go\"></p>\n"
    "<#image type=daisy14 width=600>\n"
    "<#table cellspacing=0>\n<#table type=list>\n<#table type=planethouse>\n<#table type=aspects>\n"
    "<div class=\"analysis\"><#analysis threshold=0></div>\n"
    "<form action=\"/cgi-bin/astro/natal\">\n"
    "<#hidden name=name><#hidden name=birthplace><#hidden name=lang>\n"
    "<#input name=name><#input name=firstname><#input name=city><#input name=date2><#input name=sex>\n"
    "</form>\n<#compareday>\n<#transits>\n</body></html>\n";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Holds two persons and a request. The first has the difficult texts above, the second has other
// ones, so a page that mixes up its two charts is noticed.
class ChartTexts : public ::testing::Test {
protected:
    pagefix::tPageFixture fix;
    tChart natal;
    tChart other;
    tWebRequest request;

    void SetUp() override
    {
        pagefix::Person(natal, kName, kFirstName, kPlace);
        natal.Country = 33;
        // Written raw, this first name would add a script element, which the count of script
        // elements on each page would show.
        pagefix::Person(other, "C&D", "<script>", "L'Isle");
        other.Year = 2024;
        other.Month = 5;
        other.Day = 1;
        // The date was changed after the person was set up, so the positions have to be calculated
        // for the new one.
        TheCalc().CalcChart(other);
        // Encoding keeps the "&" of the name from ending its field. The date value ends with a
        // quote and a tag, so that, copied raw into a form field, it would close the attribute and
        // open an "i" element.
        request.Query = QStringLiteral("name=") + UrlEncodeValue(Q(kName)) + QStringLiteral("&birthplace=") +
                        UrlEncodeValue(Q(kPlace)) + QStringLiteral("&date2=") + UrlEncodeValue(QStringLiteral("1/5/2024\"><i>"));
    }
};

// Produces one template, with the same tags, as each of the eight page kinds and parses the
// result. Texts are compared after parsing, so any correct way of escaping passes.
TEST_F(ChartTexts, ShowLiterallyOnEveryPageKind)
{
    tParms parms;
    // The cast copies only the date and time part of the second chart; the other members of the
    // parameters keep their own values.
    static_cast<tDateTimeRec&>(parms) = other;
    tTransitParms transitParms;
    static_cast<tDateTimeRec&>(transitParms) = other;
    transitParms.Months = 1;
    // The entries from 1 to 10 are switched on; index 0 is left alone.
    for (int planet = 1; planet <= 10; ++planet)
        transitParms.Selection[static_cast<std::size_t>(planet)] = 1;
    tTransitsCollection transits;
    tTransits().Calc(natal, transits, transitParms, AspectSettings());
    // Scoring works on the list that Calc has just filled, so the two calls cannot change places.
    TheCalc().ScoreTransits(transits, AspectSettings());
    // An empty list would let the transits page pass without a single transit written on it.
    ASSERT_GT(transits.Count(), 0);
    tPrevCollection previsions;
    // Keeps the addresses of the locals above, which have to live as long as the pages made from
    // it. The previsions list stays empty in this test.
    const tPageInputs inputs{&parms, &previsions, &transitParms, &transits};

    const struct {
        const char* name;
        tPageKind kind;
    } kinds[] = {{"natal", tPageKind::Natal},           {"compare to day", tPageKind::CompareDay},
                 {"synastry", tPageKind::Synastry},     {"transits", tPageKind::Transits},
                 {"previsions", tPageKind::Previsions}, {"lunar return", tPageKind::MoonReturn},
                 {"solar return", tPageKind::SunReturn}, {"progression", tPageKind::Progression}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        // The return pages show the return chart first and the natal person second.
        const bool isReturn = k.kind == tPageKind::MoonReturn || k.kind == tPageKind::SunReturn;
        // Form values and links are compared with whichever chart is first, while the header must
        // show the natal person's name in either place.
        tChart* first = isReturn ? &other : &natal;
        tChart* second = isReturn ? &natal : &other;
        auto page = CreateKindPage(k.kind, &request, first, second, fix.env, inputs);
        const tHtmlPage html = ParseHtml(pagefix::Produce(*page, QString::fromUtf8(kTemplate)));
        // Unbalanced tags or broken attributes would be reported here, whatever chart text caused
        // them.
        EXPECT_EQ(html.Errors, QStringList());

        // No element comes from a chart text: the only "i" and "script"
        // elements are the image map's script.
        EXPECT_TRUE(html.All(QStringLiteral("i")).isEmpty());
        EXPECT_EQ(html.All(QStringLiteral("script")).size(), 1);
        // The header is the first paragraph of the template. Without any paragraph, value(0) gives
        // an empty element and the checks fail instead of reading past the list.
        const QString header = html.All(QStringLiteral("p")).value(0).Text;
        EXPECT_TRUE(header.contains(Q(kName))) << header.toStdString();
        // Leaves natal, synastry, transits and progression as the kinds whose header is checked
        // for the natal place.
        if (k.kind != tPageKind::MoonReturn && k.kind != tPageKind::SunReturn && k.kind != tPageKind::CompareDay &&
            k.kind != tPageKind::Previsions) {
            EXPECT_TRUE(header.contains(Q(kPlace))) << header.toStdString();
        }

        // Form values and hidden fields hold the texts as they are.
        QMap<QString, QString> inputsByName;
        for (const tHtmlElement& e : html.All(QStringLiteral("input")))
            inputsByName.insert(e.Attributes.value(QStringLiteral("name")) + e.Attributes.value(QStringLiteral("type")),
                                e.Attributes.value(QStringLiteral("value")));
        EXPECT_EQ(inputsByName.value(QStringLiteral("nametext")), Q(first->NAME));
        EXPECT_EQ(inputsByName.value(QStringLiteral("firstnametext")), Q(first->FIRSTNAME));
        EXPECT_EQ(inputsByName.value(QStringLiteral("cityTEXT")), Q(first->BIRTHPLACE));
        EXPECT_EQ(inputsByName.value(QStringLiteral("date2TEXT")), QStringLiteral("1/5/2024\"><i>"));
        // Hidden fields repeat the request's values, not the first chart's: on the return pages
        // the first chart is the other person, yet the name expected here is still the natal one.
        EXPECT_EQ(inputsByName.value(QStringLiteral("nameHIDDEN")), Q(kName));
        EXPECT_EQ(inputsByName.value(QStringLiteral("birthplaceHIDDEN")), Q(kPlace));

        // Every link names the chart by a query that reads back to its texts.
        for (const tHtmlElement& a : html.All(QStringLiteral("a"))) {
            const QString href = a.Attributes.value(QStringLiteral("href"));
            // Takes what follows the question mark and decodes it, as a request would; on the
            // return pages the name read back must be "C&D", with its "&" intact.
            const tRequestFields fields = ParseQuery(href.mid(href.indexOf(QLatin1Char('?')) + 1));
            EXPECT_EQ(fields.Value(QStringLiteral("name")), Q(first->NAME)) << href.toStdString();
            EXPECT_EQ(fields.Value(QStringLiteral("birthplace")), Q(first->BIRTHPLACE)) << href.toStdString();
        }
    }
}

// Works without a request, a second chart or lists, which a natal page with only an analysis does
// not need.
TEST_F(ChartTexts, InterpretationTextsKeepTheirMarkupAndNamesInThemAreText)
{
    auto page = CreateKindPage(tPageKind::Natal, nullptr, &natal, nullptr, fix.env, {});
    const tHtmlPage html = ParseHtml(pagefix::Produce(*page, QStringLiteral("<div><#analysis></div>")));
    EXPECT_EQ(html.Errors, QStringList());
    const QList<tHtmlElement> bold = html.All(QStringLiteral("b"));
    ASSERT_FALSE(bold.isEmpty());
    // The interpretation text brings this bold title itself, so its markup has to survive while
    // the names put into the text are escaped.
    EXPECT_EQ(bold[0].Text, QStringLiteral("Birth chart"));
    EXPECT_TRUE(html.Text.contains(QStringLiteral("Welcome ") + Q(kFirstName) + QLatin1Char(' ') + Q(kName) +
                                   QStringLiteral(" of ") + Q(kPlace)))
        << html.Text.toStdString();
    // The first name's "<b>+</b>" made no element of its own.
    for (const tHtmlElement& b : bold)
        EXPECT_NE(b.Text, QStringLiteral("+"));
    // The chart's texts are its own again after the production.
    EXPECT_EQ(natal.NAME, kName);
    EXPECT_EQ(natal.FIRSTNAME, kFirstName);
}

// A chart text carrying NUL and other control characters (an import can
// bring them): none reaches any page; tab and line breaks may stay.
TEST_F(ChartTexts, ControlCharactersNeverReachAPage)
{
    // The explicit length of 9 keeps the bytes after the NUL, where a plain literal would end. The
    // pieces are joined with "+" because "\x1b" directly followed by "De" would be read as one
    // longer hex code. The bytes c2 85 are U+0085, a control character above the ASCII range.
    pagefix::Person(natal, std::string("Nul\0Bell\x07", 9) + "Esc\x1b" + "Del\x7f", "Next\xc2\x85Line",
                    "Tab\there");
    natal.COMMENT = std::string("c\0\x01\x1f", 4);
    tParms parms;
    static_cast<tDateTimeRec&>(parms) = other;
    tTransitParms transitParms;
    static_cast<tDateTimeRec&>(transitParms) = other;
    transitParms.Months = 1;
    // Nothing is calculated into the two lists here; the pages are made with both of them empty.
    tTransitsCollection transits;
    tPrevCollection previsions;
    const tPageInputs inputs{&parms, &previsions, &transitParms, &transits};
    // Collects forbidden characters: those below 0x20 except tab, line feed and carriage return,
    // and those from 0x7f to 0x9f. It returns their codes instead of a yes or no, so a failure
    // shows which ones got through, for instance "U+0085".
    const auto controls = [](const QString& page) {
        QString found;
        for (const QChar c : page)
            if ((c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r')) ||
                (c.unicode() >= 0x7f && c.unicode() <= 0x9f))
                found += QStringLiteral("U+%1 ").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        return found;
    };
    for (tPageKind kind : {tPageKind::Natal, tPageKind::CompareDay, tPageKind::Synastry, tPageKind::Transits,
                           tPageKind::Previsions, tPageKind::MoonReturn, tPageKind::SunReturn,
                           tPageKind::Progression}) {
        auto page = CreateKindPage(kind, &request, &natal, &other, fix.env, inputs);
        const QString produced = pagefix::Produce(*page, QString::fromUtf8(kTemplate));
        EXPECT_EQ(controls(produced), QString()) << int(kind);
        // Control characters are removed and not replaced by a space or a sign, so the text around
        // them closes up.
        EXPECT_TRUE(produced.contains(QStringLiteral("NulBellEscDel"))) << int(kind);
    }
    EXPECT_EQ(HtmlEscape(QStringLiteral("a\tb\r\nc")), QStringLiteral("a\tb\r\nc"));
}

// --- links read back ------------------------------------------------------------------

/// The first chart a request with this query gives, as the natal action reads it.
void ReadChart(const QString& query, pagefix::tPageFixture& fix, tChart& chart)
{
    // The request and the response are local and the action points to them, so the chart is the
    // only result that outlasts the call. The same fixture that wrote the link reads it, so both
    // sides work under the same date format.
    tWebRequest request;
    request.Query = query;
    tWebResponse response;
    tNatal action(&request, &response, &chart, nullptr, fix.env);
    action.ReadOptions();
    action.ChartFromRequest();
}

TEST_F(ChartTexts, EveryLinkReadsBackToTheSameBirthData)
{
    // South and west of Greenwich, east of it, and a name with every
    // character a query or a page must carry.
    tChart rio;
    pagefix::Person(rio, "O'Neil & <Sons> \"+\" \xc3\xa9t\xc3\xa9", "J+P", "Rio de Janeiro, RJ");
    // Signs count south as negative and west as positive, and the zone follows the longitude: Rio
    // has 3.00 and 43.12, Tokyo -9.00 and -139.46. Read in the wrong order, 5 March becomes 3 May,
    // a valid date that only the comparison catches.
    testcharts::SetBirth(rio, 1990, 3, 5, 14, 30, 3.00, -22.54, 43.12);
    rio.Country = 55;
    rio.State = 21;
    rio.SEX = 0;
    tChart tokyo;
    pagefix::Person(tokyo, "\xe5\xb1\xb1\xe7\x94\xb0", "Taro", "T\xc5\x8dky\xc5\x8d");
    // Day 23 cannot pass for a month, and five past midnight tests an hour of zero and a minute of
    // one digit.
    testcharts::SetBirth(tokyo, 2015, 11, 23, 0, 5, -9.00, 35.41, -139.46);
    for (tChart* chart : {&rio, &tokyo}) {
        TheCalc().CalcChart(*chart);
        for (int format : {0, 1, 2}) {
            SCOPED_TRACE(chart->FIRSTNAME + " date format " + std::to_string(format));
            fix.options.FDateFormat = format;
            auto page = CreateKindPage(tPageKind::Natal, nullptr, chart, nullptr, fix.env, {});
            const tHtmlPage html = ParseHtml(pagefix::Produce(
                *page, QStringLiteral("<#menu><#link href=/cgi-bin/astro/natal value=x><#image type=daisy12>")));
            QStringList hrefs = html.AttributeValues(QStringLiteral("href"));
            // Stops the test when links are missing; otherwise the loop below would run fewer
            // times, or not at all, and still pass.
            ASSERT_EQ(hrefs.size(), 6 + 10) << "menu, link and the ten points of the image map";
            for (const QString& href : hrefs) {
                // A new chart for each link, so that no value read from the link before can hide
                // one that is missing.
                tChart back;
                ReadChart(href.mid(href.indexOf(QLatin1Char('?')) + 1), fix, back);
                EXPECT_EQ(back.NAME, chart->NAME) << href.toStdString();
                EXPECT_EQ(back.FIRSTNAME, chart->FIRSTNAME);
                EXPECT_EQ(back.BIRTHPLACE, chart->BIRTHPLACE);
                EXPECT_EQ(back.SEX, chart->SEX);
                EXPECT_EQ(QDate(back.Year, back.Month, back.Day), QDate(chart->Year, chart->Month, chart->Day));
                EXPECT_EQ(QTime(back.Hour, back.Minute), QTime(chart->Hour, chart->Minute));
                // The comparison allows only a few units in the last place, so the link must carry
                // the coordinate without rounding it.
                EXPECT_DOUBLE_EQ(back.Latitude, chart->Latitude);
                EXPECT_DOUBLE_EQ(back.Longitude, chart->Longitude);
                EXPECT_DOUBLE_EQ(back.Zone, chart->Zone);
                EXPECT_EQ(back.Country, chart->Country);
                EXPECT_EQ(back.State, chart->State);
                EXPECT_EQ(back.ErrorFlags, 0);
            }
            // The image address carries the moment and the place as well.
            const QString src = html.All(QStringLiteral("img")).value(0).Attributes.value(QStringLiteral("src"));
            tChart image;
            // The query is taken still encoded because ReadChart decodes it. Decoded here already,
            // the "&" in Rio's name would split the field.
            ReadChart(QUrl(src).query(QUrl::FullyEncoded), fix, image);
            EXPECT_EQ(QDate(image.Year, image.Month, image.Day), QDate(chart->Year, chart->Month, chart->Day));
            EXPECT_EQ(QTime(image.Hour, image.Minute), QTime(chart->Hour, chart->Minute));
            EXPECT_DOUBLE_EQ(image.Latitude, chart->Latitude);
            EXPECT_DOUBLE_EQ(image.Longitude, chart->Longitude);
        }
    }
}

}  // namespace
