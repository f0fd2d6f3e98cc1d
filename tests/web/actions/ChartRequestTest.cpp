// The request actions: settings and birth data read from the form fields of
// a request, the date check, the need-input test, the template search, the
// natal production with its cookies, and the member files.

#include "tests/engine/texts/QStringPrinter.h"
#include "tests/support/TestPaths.h"

#include "engine/chart/ChartHooks.h"
#include "engine/settings/PCOptions.h"
#include "engine/techniques/Calc2.h"
#include "engine/texts/PCLanguage.h"
#include "platform/core/RegistryIni.h"
#include "web/actions/ChartCGI.h"
#include "web/actions/WebResponse.h"
#include "web/pages/WebRequest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixed moment handed out as the current time, so results that depend on the clock can be stated
// exactly: 10:00 UT on 1 May 2024.
const QDateTime kNow(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);

// Gives each test a private document root, a fixed clock and one set of request, response and
// charts. Tests set PathInfo and CookieHeader on the request directly, and these stay set from one
// Read to the next within a test.
class ChartRequest : public ::testing::Test {
protected:
    // Declared before options and env because both keep its address; members are destroyed in
    // reverse order, so the language outlives them.
    tPCLanguage language{nullptr, QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/lang")};
    TOptions options{&language, nullptr};
    tPageEnv env;
    QTemporaryDir root;  // html: cgi-bin (the current folder), cgi-text, tmp
    tChart chart;
    tChart second;
    tWebRequest request;
    tWebResponse response;

    void SetUp() override
    {
        // Language 1 is the one whose templates carry the en_ prefix, which the template tests
        // count on.
        language.SetLanguage(1);
        // Format 0 reads month/day/year, so 1/2/1990 in the queries below means 2 January.
        options.FDateFormat = 0;
        // Starts at 1 so that a request without a time can be seen to turn it to 0.
        options.StartGraphic = 1;
        env.Options = &options;
        env.Language = &language;
        env.Now = [] { return kNow; };
        env.CurrentDir = root.filePath(QStringLiteral("cgi-bin"));
        // The root ends in a slash here, while CurrentDir above has none.
        options.FDocumentRoot = root.path() + QLatin1Char('/');
        // The folders must exist before the files are written, since opening a QFile for writing
        // does not create missing directories.
        for (const char* folder : {"cgi-bin", "cgi-text", "tmp", "forms"})
            QDir(root.path()).mkpath(QString::fromLatin1(folder));
        // Each template contains its own path, so a produced page shows which file it came from.
        // The <#header> tag is there to be replaced during production.
        for (const char* name : {"cgi-text/natal.html", "cgi-text/dnatal.html", "cgi-text/compdf.html",
                                 "cgi-text/dcompdf.html", "cgi-text/en_natal.html", "cgi-text/natal07.html",
                                 "forms/page.html", "forms/dpage.html", "forms/fr_page.html"})
            Write(QString::fromLatin1(name), QByteArray("<p>") + name + " <#header></p>");
    }
    // ChartSettings() returns state shared by the whole process, so it goes back to defaults
    // before the next test.
    void TearDown() override { ChartSettings() = tChartSettings(); }

    // Writes a file below the temporary root. A failed ASSERT leaves only this helper: the failure
    // is recorded, but the calling test goes on. The QFile destructor closes the file and flushes
    // the text.
    void Write(const QString& name, const QByteArray& text)
    {
        QFile file(root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    /// The first chart read from a query by the natal action.
    template <class Action = tNatal>
    std::unique_ptr<Action> Read(const QString& query, tChart* secondChart = nullptr)
    {
        // A fresh chart for each request, as the actions get them.
        chart.Assign(tChart());
        // Assigning an empty chart is followed by loading the points again, then by clearing the
        // two results that the tests look at. Only the first chart is reset here; a second chart
        // keeps what an earlier Read left in it.
        chart.LoadPoints();
        chart.Calculated = false;
        chart.ErrorFlags = 0;
        request.Query = query;
        auto action = std::make_unique<Action>(&request, &response, &chart, secondChart, env);
        // The options come first because the query can carry dformat, which decides how the date
        // in the same query is read.
        action->ReadOptions();
        action->ChartFromRequest();
        return action;
    }
    // Gives an invalid QDate when the fields hold a day that the calendar lacks, such as 30
    // February.
    QDate Date(const tDateTimeRec& rec) const { return QDate(rec.Year, rec.Month, rec.Day); }
    QTime Time(const tDateTimeRec& rec) const { return QTime(rec.Hour, rec.Minute); }
};

// Checks the three field orders, two-digit years and the limits. In the rows, 70 becomes 1970 and
// 05 becomes 2005. A month of 13 or a year of 2101 sets BadDate and puts 1 January 2002 in the
// chart, whereas an impossible day sets the flag without that replacement.
TEST_F(ChartRequest, DatesByTheDateFormat)
{
    const struct {
        const char* date;
        int format;
        QDate expected;
        bool bad;
    } cases[] = {
        {"12/25/70", 0, QDate(1970, 12, 25), false},
        {"25/12/05", 1, QDate(2005, 12, 25), false},
        {"1999.12.31", 2, QDate(1999, 12, 31), false},
        {"2-29-2001", 0, QDate(2001, 2, 29), false},  // February 29 is taken in every year
        {"2/30/1999", 0, QDate(), true},
        {"13/01/1999", 0, QDate(2002, 1, 1), true},
        {"1/1/2101", 0, QDate(2002, 1, 1), true},
        {"4/31/1999", 0, QDate(), true},
        {"1/1/99999", 0, QDate(2002, 1, 1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        // The first arg fills %1 with the format, the second fills %2 with the date text.
        auto action = Read(QStringLiteral("birthplace=X&time=10:00&adjust=-1&dformat=%1&date=%2")
                               .arg(c.format)
                               .arg(QString::fromLatin1(c.date)));
        EXPECT_EQ((chart.ErrorFlags & ChartError::BadDate) != 0, c.bad);
        // A date that was given but is wrong counts as BadDate, not as NoDate; the two flags are
        // kept apart.
        EXPECT_EQ(chart.ErrorFlags & ChartError::NoDate, 0);
        // An invalid expected date skips the comparison. That holds for the rows with QDate() and
        // also for 29 February 2001, which QDate cannot represent, so those rows check the flags
        // alone.
        if (c.expected.isValid()) {
            EXPECT_EQ(Date(chart), c.expected);
        }
        if (!c.bad) {
            EXPECT_TRUE(chart.Calculated);
        }
    }
    Read(QStringLiteral("dformat=0&date=2/30/1999&time=1:00&birthplace=X"));
    // Compares the raw fields, since QDate cannot hold 30 February: 2 * 100 + 30 = 230.
    EXPECT_EQ(chart.Month * 100 + chart.Day, 230) << "an impossible day keeps the date";
    // The date selects of the input pages, when there is no date field.
    Read(QStringLiteral("d1year=1984&d1month=2&d1day=29&time=6:00&birthplace=X&adjust=0"));
    EXPECT_EQ(Date(chart), QDate(1984, 2, 29));
}

TEST_F(ChartRequest, TimesAndTheirWritings)
{
    // The part after a dot is minutes, not a fraction, so 9.5 is 9:05. 12:30 am is half past
    // midnight. A plus sign and %20 both arrive as the space before pm. The d1hour and d1min
    // fields count only when there is no time field, as the last row shows.
    const struct {
        const char* query;
        QTime expected;
    } cases[] = {
        {"time=12:30 am", QTime(0, 30)},   {"time=12:30+pm", QTime(12, 30)}, {"time=2:15%20PM", QTime(14, 15)},
        {"time=14h15", QTime(14, 15)},     {"time=9", QTime(9, 0)},          {"time=9.5", QTime(9, 5)},
        {"d1hour=7&d1min=5", QTime(7, 5)}, {"time=8:10&d1hour=7", QTime(8, 10)},
    };
    for (const auto& c : cases) {
        Read(QStringLiteral("birthplace=X&adjust=0&date=1/2/1990&") + QString::fromLatin1(c.query));
        EXPECT_EQ(Time(chart), c.expected) << c.query;
        EXPECT_NE(chart.HouseSystem, NoHouses) << c.query;
        // With a known time the first and tenth cusps take part in aspects.
        EXPECT_TRUE(chart.HouseCusp(1)->Aspects && chart.HouseCusp(10)->Aspects);
    }
    // No time at all: noon, no houses, and wheels that start at Aries.
    Read(QStringLiteral("birthplace=X&adjust=0&date=1/2/1990"));
    EXPECT_EQ(Time(chart), QTime(12, 0));
    EXPECT_EQ(chart.HouseSystem, NoHouses);
    // SetUp put 1 here, so the 0 comes from the request without a time.
    EXPECT_EQ(options.StartGraphic, 0);
    // The joined condition is false only if body 13 is hidden and body 24 has no aspects.
    EXPECT_FALSE(chart.BodyById(13)->Visible || chart.BodyById(24)->Aspects);
    // Houses can also be refused by the request itself; the given time is then kept instead of
    // becoming noon.
    Read(QStringLiteral("birthplace=X&adjust=0&date=1/2/1990&time=10:00&nohouses=true"));
    EXPECT_EQ(chart.HouseSystem, NoHouses);
    EXPECT_EQ(Time(chart), QTime(10, 0));
}

TEST_F(ChartRequest, PlaceZoneAndTexts)
{
    // An encoded %26 stays inside the name, where a bare ampersand would start a new field, and
    // %C3%A9 is one UTF-8 letter of two bytes. Rio lies south and west, so south is negative while
    // west is positive, for the longitude as for the zone.
    Read(QStringLiteral("name=A+%26+B&firstname=Zo%C3%A9&sex=f&birthplace=Rio&country=55&state=21&"
                        "date=1/2/1990&time=10:00&lat=-22.54&long=43.12&adjust=3.00&zodiac=1"));
    EXPECT_EQ(chart.NAME, "A & B");
    EXPECT_EQ(chart.FIRSTNAME, "Zo\xc3\xa9");
    EXPECT_EQ(chart.SEX, 0);
    EXPECT_EQ(chart.BIRTHPLACE, "Rio");
    EXPECT_EQ(chart.Country, 55);
    EXPECT_EQ(chart.State, 21);
    EXPECT_DOUBLE_EQ(chart.Latitude, -22.54);
    EXPECT_DOUBLE_EQ(chart.Longitude, 43.12);
    EXPECT_DOUBLE_EQ(chart.Zone, 3.00);
    EXPECT_NE(chart.Zodiac, 0.0);
    EXPECT_EQ(chart.ErrorFlags, 0);
    // There is no lat or long field, so lt and lg are tried. 1e400 is beyond the range of a
    // double.
    Read(QStringLiteral("date=1/2/1990&time=10:00&lt=10.30&lg=1e400&adjust=abc"));
    EXPECT_DOUBLE_EQ(chart.Latitude, 10.30) << "the short names when the long ones give 0";
    EXPECT_DOUBLE_EQ(chart.Longitude, 0.0) << "a number out of range reads as 0";
    // Without a sex field the chart gets 1; the query above gave f and got 0.
    EXPECT_EQ(chart.SEX, 1);
}

TEST_F(ChartRequest, NeedInputSendsToTheInputTemplate)
{
    // No place: flag 4. No zone tables (no data module): flag 8.
    auto natal = Read(QStringLiteral("date=1/2/1990&time=10:00&adjust=auto"));
    // Reading the request sets only NoZone; the missing place is added by NeedsInput, so the flags
    // are complete only after that call.
    EXPECT_EQ(chart.ErrorFlags, ChartError::NoZone);
    EXPECT_TRUE(natal->NeedsInput());
    EXPECT_EQ(chart.ErrorFlags, ChartError::NoZone | ChartError::NoPlace);
    natal->FindTemplate();
    // The leading d marks the input form of a template: natal.html becomes dnatal.html.
    EXPECT_EQ(QFileInfo(natal->TemplatePath).fileName(), QStringLiteral("dnatal.html"));

    auto fast = Read<tCompdayfast>(QStringLiteral("date=1/2/1990&time=10:00&adjust=auto&birthplace=X&date2=3/4/2024"),
                                   &second);
    EXPECT_FALSE(fast->NeedsInput()) << "the fast compare accepts a place without zone tables";
    // The query is the same as for the fast compare, so the different answer comes from the action
    // class alone.
    auto slow = Read<tCompday>(QStringLiteral("date=1/2/1990&time=10:00&adjust=auto&birthplace=X&date2=3/4/2024"),
                               &second);
    EXPECT_TRUE(slow->NeedsInput());
    // A zone of 0 and a place make the first chart complete, which leaves the missing date2 as the
    // reason for input.
    auto noDay = Read<tCompdayfast>(QStringLiteral("date=1/2/1990&time=10:00&adjust=0&birthplace=X"), &second);
    EXPECT_TRUE(noDay->NeedsInput()) << "the second chart has no date";
}

TEST_F(ChartRequest, NowIsTheCurrentMoment)
{
    // Local time is UT minus the zone, because zones east of Greenwich are negative: 10:00 - (-2)
    // = 12:00.
    Read(QStringLiteral("date=now&adjust=-2.00&birthplace=X"));
    EXPECT_EQ(Date(chart), QDate(2024, 5, 1));
    EXPECT_EQ(Time(chart), QTime(12, 0)) << "10:00 UT in the chart's zone";
    EXPECT_TRUE(chart.Calculated);
    EXPECT_EQ(chart.ErrorFlags, 0);

    Read<tCompday>(QStringLiteral("date=12/25/1970&time=8:00&adjust=1.00&birthplace=X&date2=now"), &second);
    EXPECT_EQ(Date(second), QDate(2024, 5, 1));
    // The query gives the first chart zone 1.00, so 10:00 UT becomes 9:00.
    EXPECT_EQ(Time(second), QTime(9, 0)) << "at the first chart's zone";
    EXPECT_EQ(second.ErrorFlags & ChartError::NoDate, 0);
    EXPECT_FALSE(second.HouseCusp(1)->Aspects);

    Read<tCompday>(QStringLiteral("date=12/25/1970&time=8:00&adjust=0&birthplace=X&date2=3/4/2024&time2=17h45"), &second);
    EXPECT_EQ(Date(second), QDate(2024, 3, 4));
    EXPECT_EQ(Time(second), QTime(17, 45));
    // The second chart has select fields of its own, with the prefix d2, which are used when date2
    // and time2 are absent.
    Read<tCompday>(QStringLiteral("date=12/25/1970&time=8:00&adjust=0&birthplace=X&d2year=2023&d2month=11&d2day=9&"
                                  "d2hour=6&d2min=7"),
                   &second);
    EXPECT_EQ(Date(second), QDate(2023, 11, 9));
    EXPECT_EQ(Time(second), QTime(6, 7));
    // Without a second chart the action makes one.
    auto action = Read<tCompday>(QStringLiteral("date=12/25/1970&time=8:00&adjust=0&birthplace=X&date2=1/2/2020"));
    // Stops the test here if there is no chart, since the next line dereferences the pointer.
    ASSERT_NE(action->SecondChart, nullptr);
    EXPECT_EQ(Date(*action->SecondChart), QDate(2020, 1, 2));
}

// A member file is asked for by its bare name, and on disk it has a tilde in front: m1.txt is read
// from tmp/~m1.txt. Names with path parts, and a link that leads out of tmp, must read nothing.
TEST_F(ChartRequest, MemberFilesOnlyByBareNameInsideTmp)
{
    // One record with fields split by backslashes, doubled here for C++: name, first name, sex,
    // house system, place, then year, month, day, hour and minute. The last two fields are
    // latitude and longitude.
    Write(QStringLiteral("tmp/~m1.txt"), "Smith\\John\\True\\4\\Bern\\1977\\6\\9\\22\\5\\-1.00\\46.57\\-7.26\r\n");
    Write(QStringLiteral("secret.txt"), "Leak\\Leak\\True\\0\\X\\1950\\1\\1\\0\\0\\0\\0\\0\n");
    // The link itself lies in tmp under a proper name but points to a file outside, so checking
    // the name alone would not stop the row "link".
    QFile::link(root.filePath(QStringLiteral("secret.txt")), root.filePath(QStringLiteral("tmp/~link")));
    EXPECT_TRUE(IsMemberFileName(QStringLiteral("m1.txt")));
    for (const char* name : {"../x", "/etc/passwd", "a/b", "..", ".", "", "a\\b", "m 1", "link"}) {
        SCOPED_TRACE(name);
        // Encoding lets slashes, spaces and backslashes reach the action as part of the value.
        Read(QStringLiteral("filename=") + UrlEncodeValue(QString::fromLatin1(name)));
        EXPECT_EQ(chart.NAME, "") << "nothing read";
        // The filename is the only field in the query, so a refused file leaves the chart without
        // a date.
        EXPECT_NE(chart.ErrorFlags & ChartError::NoDate, 0);
    }
    Read(QStringLiteral("filename=m1.txt"));
    EXPECT_EQ(chart.NAME, "Smith");
    EXPECT_EQ(chart.FIRSTNAME, "John");
    EXPECT_EQ(chart.SEX, 1);
    EXPECT_EQ(chart.HouseSystem, 4);
    EXPECT_EQ(chart.BIRTHPLACE, "Bern");
    EXPECT_EQ(Date(chart), QDate(1977, 6, 9));
    EXPECT_EQ(Time(chart), QTime(22, 5));
    EXPECT_DOUBLE_EQ(chart.Latitude, 46.57);
    EXPECT_DOUBLE_EQ(chart.Longitude, -7.26);
    // The record supplies place, date and zone, so no flag is left although the query has none of
    // these fields.
    EXPECT_EQ(chart.ErrorFlags, 0);
}

TEST_F(ChartRequest, TemplateSearch)
{
    // A language prefix is preferred when such a file exists: en_natal.html for language 1,
    // fr_page.html for lang=fr, but plain page.html because there is no en_page.html. Requests
    // without a place get the d form. A path that climbs out of the root falls back to the natal
    // template.
    const struct {
        const char* pathInfo;
        const char* query;
        const char* expected;
    } cases[] = {
        {"", "birthplace=X&date=1/2/1990&time=1:00&adjust=0", "cgi-text/en_natal.html"},
        {"/natal07", "birthplace=X&date=1/2/1990&time=1:00&adjust=0", "cgi-text/natal07.html"},
        {"/natal", "date=1/2/1990&time=1:00&adjust=0", "cgi-text/dnatal.html"},
        {"/natal/forms/page.html", "birthplace=X&date=1/2/1990&time=1:00&adjust=0&lang=fr", "forms/fr_page.html"},
        {"/natal/forms/page.html", "birthplace=X&date=1/2/1990&time=1:00&adjust=0", "forms/page.html"},
        {"/natal/forms/page.html", "date=1/2/1990&time=1:00&adjust=0", "forms/dpage.html"},
        {"/natal/../../etc/passwd", "birthplace=X&date=1/2/1990&time=1:00&adjust=0", "cgi-text/en_natal.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pathInfo);
        // Must be set before Read, which fills only the query and builds the action from this
        // request.
        request.PathInfo = QString::fromLatin1(c.pathInfo);
        auto action = Read(QString::fromLatin1(c.query));
        action->FindTemplate();
        EXPECT_EQ(QDir(root.path()).relativeFilePath(action->TemplatePath), QString::fromLatin1(c.expected));
        // The language object is shared by the rows, so French is undone before the next row,
        // which expects page.html and not fr_page.html.
        language.SetLanguage(1);
    }
    // The default names by path info, only for a template that exists.
    request.PathInfo = QStringLiteral("/natal07");
    EXPECT_EQ(tNatal(&request, &response, &chart, nullptr, env).DefaultTemplate(), QStringLiteral("natal07.html"));
    request.PathInfo = QStringLiteral("/natal99");
    EXPECT_EQ(tNatal(&request, &response, &chart, nullptr, env).DefaultTemplate(), QStringLiteral("natal.html"));
    // The path info still names natal99, and each of these classes falls back to its own default
    // name.
    EXPECT_EQ(tPrevision(&request, &response, &chart, nullptr, env).DefaultTemplate(), QStringLiteral("prev.html"));
    EXPECT_EQ(tChartAction(&request, &response, &chart, nullptr, env).DefaultTemplate(), QStringLiteral("default.html"));
}

TEST_F(ChartRequest, NatalRunProducesThePageAndItsCookies)
{
    request.PathInfo = QStringLiteral("/natal07");
    request.Query = QStringLiteral("name=Dupont&birthplace=L%27Isle&date=3/5/1990&time=14:30&adjust=-1&country=33&dformat=0");
    tNatal natal(&request, &response, &chart, nullptr, env);
    // Run does the whole job, from reading the request to filling the response, so Read is not
    // used here.
    ASSERT_TRUE(natal.Run());
    EXPECT_EQ(response.ContentType, QStringLiteral("text/html"));
    // The header tag has been replaced by text that begins with the name from the query.
    EXPECT_TRUE(response.Content.startsWith(QStringLiteral("<p>cgi-text/natal07.html Dupont ")))
        << response.Content.toStdString();
    // The size is asserted first because the lines below index the list: date, time, place, in
    // that order.
    ASSERT_EQ(response.Cookies.size(), 3);
    EXPECT_EQ(response.Cookies[0].Name, QStringLiteral("birthdate"));
    EXPECT_EQ(response.Cookies[0].Value, QStringLiteral("1990-03-05"));
    EXPECT_EQ(response.Cookies[1].Value, QStringLiteral("14-30"));
    EXPECT_EQ(response.Cookies[2].Value, QStringLiteral("L'Isle"));
    EXPECT_EQ(response.Cookies[0].Path, QStringLiteral("/"));
    // 100 days after the fixed clock is 9 August 2024, 10:00 UT.
    EXPECT_EQ(response.Cookies[0].Expires, kNow.addDays(100));

    // Cookies give the date when the request has none; it still needs input.
    request.Query = QStringLiteral("birthplace=X");
    request.CookieHeader = QStringLiteral("birthdate=1984-02-29; birthtime=06-45");
    Read(request.Query);
    EXPECT_EQ(Date(chart), QDate(1984, 2, 29));
    EXPECT_EQ(Time(chart), QTime(6, 45));
    // The flag stays although the chart now holds the cookie's date, so the visitor is still asked
    // to confirm it through the input page.
    EXPECT_NE(chart.ErrorFlags & ChartError::NoDate, 0);

    // A missing template: the error line, and no page.
    QFile::remove(root.filePath(QStringLiteral("cgi-text/en_natal.html")));
    // Both files have to go, since the search falls back from en_natal.html to natal.html. The
    // path info is cleared below because natal07.html still exists.
    QFile::remove(root.filePath(QStringLiteral("cgi-text/natal.html")));
    request.PathInfo.clear();
    request.Query = QStringLiteral("birthplace=X&date=3/5/1990&time=14:30&adjust=-1");
    tNatal missing(&request, &response, &chart, nullptr, env);
    EXPECT_FALSE(missing.Run());
    EXPECT_TRUE(response.Content.startsWith(QStringLiteral("error reading template file: "))) << response.Content.toStdString();
    EXPECT_FALSE(missing.LastError.isEmpty());

    // Setting the flag by hand selects the message: with BadDate alone, text 464 follows the
    // heading, text 448.
    chart.ErrorFlags = ChartError::BadDate;
    EXPECT_EQ(missing.ErrorPage(), QStringLiteral("<html><head><title>Error!</title></head><body><h1>") + env.Text(448) +
                                       QStringLiteral("</h1>") + env.Text(464) + QStringLiteral("</body></html>"));
}

// Values from a query change the options in memory, while Save must write back what was stored
// before. The registry starts with house type 2, the request asks for 4, and 2 must still be there
// after saving.
TEST_F(ChartRequest, OptionsOfARequestHoldForTheRunOnly)
{
    {
        tRegistryIni registry(TPCOptions::DefaultRegistryKey());
        registry.EraseSection(QString());
        registry.WriteInteger(QStringLiteral("Parameters"), QStringLiteral("HouseType"), 2);
        // Written out before the options object is built, so that it loads the 2; the inner block
        // also ends this registry object first.
        registry.Flush();
    }
    // The C locale keeps the regional defaults independent of the machine.
    TPCOptions stored(&language, nullptr, tRegionalSettings(QLocale::c()));
    env.Options = &stored;
    Read(QStringLiteral("housetype=4&showsymbol=false&dformat=1&lang=fr&anatable=texts2&ssi=true&date=5/3/1990&time=1:00"));
    EXPECT_EQ(stored.HouseType, 4);
    EXPECT_EQ(chart.HouseSystem, 4);
    EXPECT_FALSE(stored.ShowSymbol);
    EXPECT_EQ(stored.DateFormat(), 1);
    // With dformat=1 the day comes first, so 5/3/1990 is 5 March.
    EXPECT_EQ(Date(chart), QDate(1990, 3, 5));
    EXPECT_EQ(language.LanguageNumber(), 33);
    EXPECT_EQ(stored.GetAnalysisTable(), QStringLiteral("texts2"));
    EXPECT_EQ(response.ContentType, QString()) << "ssi leaves the content type";
    Read(QStringLiteral("housetype=99&anatable=a%20b;drop&date=5/3/1990&time=1:00"));
    // The 4 is left from the previous request, as both use the same options object; a refused
    // value changes nothing.
    EXPECT_EQ(stored.HouseType, 4) << "no such house system";
    EXPECT_EQ(stored.GetAnalysisTable(), QStringLiteral("texts2")) << "no SQL identifier";
    stored.Save();
    tRegistryIni registry(TPCOptions::DefaultRegistryKey());
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("Parameters"), QStringLiteral("HouseType"), -1), 2);
    // The fallback is false, so a true result shows that the key was really written, and not with
    // the request's false.
    EXPECT_TRUE(registry.ReadBool(QStringLiteral("Parameters"), QStringLiteral("ShowSymbol"), false));
    EXPECT_NE(registry.ReadString(QStringLiteral("Parameters"), QStringLiteral("AnalysisTable"), QString()),
              QStringLiteral("texts2"));
    EXPECT_NE(registry.ReadInteger(QStringLiteral("Language"), QStringLiteral("Current"), -1), 33);
}

}  // namespace
