// The in-process road of the browser windows: the routing of the addresses
// they are about to open, the template path rule, the in-process actions on
// the window's own request and response, and the charts the technique
// browsers compute when they open.

#include "tests/engine/texts/QStringPrinter.h"
#include "tests/support/ChartBirth.h"
#include "tests/support/TestPaths.h"

#include "engine/chart/Chart.h"
#include "engine/chart/ChartHooks.h"
#include "engine/chart/Parms.h"
#include "engine/techniques/Aspects.h"
#include "engine/techniques/Transits.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "engine/texts/PCLanguage.h"
#include "web/actions/BrowserCharts.h"
#include "web/actions/BrowserRoute.h"
#include "web/actions/FileActions.h"
#include "web/actions/FileRequest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Runs RouteAddress over one table of addresses and compares the route it gives. A single segment
// after the group serves as both action and path info, so ".../astro/natal01" gives natal01 twice.
// With two segments they part: ".../astro/natal/x" gives action natal and path info x. The query
// stays encoded in the route, "%26" and "+" included, because decoding belongs to the request's
// fields.
TEST(BrowserRoute, AddressesOfTheBrowserWindows)
{
    using K = tBrowserRoute;
    const struct {
        const char* name;
        const char* address;
        // The same natal01 address is Astro in the main frame and Pass in a frame, so this flag
        // alone can change the outcome.
        bool mainFrame;
        K::tKind kind;
        const char* action;
        const char* pathInfo;
        const char* query;
    } cases[] = {
        {"a window's first page", "cgi-bin/astro/natal01", true, K::Astro, "natal01", "natal01", ""},
        {"an in-page link of a page file", "file:///cgi-bin/astro/natal01", true, K::Astro, "natal01", "natal01", ""},
        {"action, path info and an encoded query", "file:///cgi-bin/astro/natal/x?planet=3&name=A+B%26C", true,
         K::Astro, "natal", "x", "planet=3&name=A+B%26C"},
        {"backslash separators", "cgi-bin\\astro\\compd07", true, K::Astro, "compd07", "compd07", ""},
        {"a group nobody serves", "file:///cgi-bin/other/y", true, K::Cancel, "", "", ""},
        {"a group without action", "file:///cgi-bin/astro", true, K::Cancel, "", "", ""},
        {"chart images", "file:///cgi-bin/graphic/daisy14?w=3", true, K::Graphic, "daisy14", "daisy14", "w=3"},
        {"a page under a folder named cgi-bin", "file:///home/u/cgi-bin/q/html/tmp/page-1.html", true, K::Pass, "",
         "", ""},
        {"about:blank", "about:blank", true, K::Pass, "", "", ""},
        {"a frame's request", "file:///cgi-bin/astro/natal01", false, K::Pass, "", "", ""},
        {"a web address", "https://example.org/index.html", true, K::Pass, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const tBrowserRoute route = RouteAddress(QUrl(QString::fromLatin1(c.address)), c.mainFrame);
        EXPECT_EQ(route.Kind, c.kind);
        // Action, path info and query are compared for the served kinds only; the empty strings in
        // the Cancel and Pass rows state no expectation.
        if (c.kind == K::Astro || c.kind == K::Graphic) {
            EXPECT_EQ(route.Action, QLatin1String(c.action));
            EXPECT_EQ(route.PathInfo, QLatin1String(c.pathInfo));
            EXPECT_EQ(route.Query, QLatin1String(c.query));
        }
    }
}

// Gives each test a temporary document root with three templates, a calculated chart, and one
// request and response. Run reuses that same pair, so two runs in one test show whether anything
// of the first page stays in the second.
class InProcess : public ::testing::Test {
protected:
    // Declared before the options, which take its address in their constructor; members are built
    // in the order of their declaration.
    tPCLanguage language{nullptr, QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/lang")};
    TOptions options{&language, nullptr};
    tPageEnv env;
    QTemporaryDir root;
    tChart chart;
    tFileRequest request;
    tFileResponse response;

    void SetUp() override
    {
        language.SetLanguage(1);
        options.FDateFormat = 0;
        // The root ends in a slash here, as it does where TemplatePathRule passes it;
        // QTemporaryDir gives its path without one.
        options.FDocumentRoot = root.path() + QLatin1Char('/');
        env.Options = &options;
        env.Language = &language;
        // The folder must exist before the first Write, since opening a QFile for writing creates
        // the file but not its folder.
        QDir(root.path()).mkpath(QStringLiteral("cgi-text"));
        // There is no natal01.html, so a page asked for as natal01 comes from this template, while
        // natal07 has one of its own.
        Write(QStringLiteral("natal.html"), "<p>natal <#header></p><#menu><#hidden name=x><#input name=name>");
        Write(QStringLiteral("natal07.html"), "<p>seven</p>");
        Write(QStringLiteral("compdf.html"), "<p>compare <#header></p>");
        chart.NAME = "Dupont & <Fils>";
        chart.FIRSTNAME = "Marie";
        chart.BIRTHPLACE = "Paris";
        testcharts::SetBirth(chart, 1990, 3, 5, 14, 30, -1);
        // Comes last because the calculation works from the birth data set just above.
        TheCalc().CalcChart(chart);
    }
    // The chart settings live outside the fixture and outlast it, so defaults are put back for the
    // next test.
    void TearDown() override { ChartSettings() = tChartSettings(); }

    // A failed ASSERT here leaves only this helper; SetUp goes on with the failure recorded. The
    // file is flushed and closed when it goes out of scope.
    void Write(const QString& name, const QByteArray& text)
    {
        QFile file(root.filePath(QStringLiteral("cgi-text/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QString Folder() const { return root.path() + QStringLiteral("/cgi-text/"); }
    /// Runs the action of an address as a browser window does.
    bool Run(const QString& address, QString* error = nullptr)
    {
        // The route's kind is not looked at, so the address has to be one that names an action,
        // such as "cgi-bin/astro/natal01".
        const tBrowserRoute route = RouteAddress(QUrl(address));
        request.SetStringVariable(tFileRequest::PathInfoVariable, route.PathInfo);
        request.SetStringVariable(tFileRequest::QueryVariable, route.Query);
        // The inputs hold plain pointers to the fixture's members, which outlive the action. Only
        // a first chart is given, and no lists.
        tFileActionInputs inputs;
        inputs.Request = &request;
        inputs.Response = &response;
        inputs.First = &chart;
        auto action = MakeFileAction(route.Action, inputs, env);
        // False can mean that no action has this name or that the action failed. The error text is
        // written only in the second case, so a test can tell them apart.
        if (!action)
            return false;
        const bool ok = action->Run();
        if (error)
            *error = action->LastError;
        return ok;
    }
};

// The file of the path info wins if it exists; otherwise the action's file is named, whether it
// exists or not. The default is for a path info that is empty or climbs out of the folder, and
// then the action does not count: "../../etc/passwd" with natal gives compdf.html, not natal.html.
TEST_F(InProcess, TemplatePathRule)
{
    const struct {
        const char* name;
        const char* pathInfo;
        const char* action;
        const char* expected;
    } cases[] = {
        {"the template of the number", "natal07", "natal", "natal07.html"},
        {"no such number: the action's template", "natal01", "natal", "natal.html"},
        {"the action's template even when missing", "planet01", "planet", "planet.html"},
        {"empty: the default name", "", "trans", "compdf.html"},
        {"a climb out of the folder: the default", "../../etc/passwd", "natal", "compdf.html"},
        {"only what follows a backslash", "x\\natal07", "natal", "natal07.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileTemplatePath(root.path() + QLatin1Char('/'), QLatin1String(c.pathInfo), QLatin1String(c.action),
                                   QStringLiteral("compdf.html")),
                  Folder() + QLatin1String(c.expected))
            << c.name;
}

// An action is found by the start of the name: natal01 and natalxyz both give natal, while comp2
// is a name of its own beside compd. The trans and prev actions are made only when the inputs
// bring the lists.
TEST_F(InProcess, ActionsByTheirNames)
{
    tTransitParms transitParms;
    tTransitsCollection transits;
    tParms parms;
    tPrevCollection previsions;
    // Its list pointers stay unset, unlike those of the other inputs, which point to empty
    // objects. The presence of the pointers decides, not their contents.
    tFileActionInputs plain;
    tFileActionInputs lists;
    lists.TransitParms = &transitParms;
    lists.Transits = &transits;
    lists.Parms = &parms;
    lists.Previsions = &previsions;
    const struct {
        const char* name;
        bool withLists;
        const char* action;  // null: none
    } cases[] = {
        {"natal01", false, "natal"},   {"natalxyz", false, "natal"},   {"compd04", false, "compd"},
        {"comp2", false, "comp2"},     {"moonret01", false, "moonret"}, {"sunret01", false, "sunret"},
        {"progress01", false, "progress"}, {"planetinfo", false, nullptr}, {"trans01", false, nullptr},
        {"trans01", true, "trans"},    {"prev01", true, "prev"},       {"prev01", false, nullptr},
    };
    for (const auto& c : cases) {
        auto action = MakeFileAction(QLatin1String(c.name), c.withLists ? lists : plain, env);
        // A missing action becomes the word "none", so both outcomes go through one comparison of
        // strings.
        const QString made = action ? action->ActionName : QStringLiteral("none");
        EXPECT_EQ(made, c.action ? QLatin1String(c.action) : QLatin1String("none")) << c.name;
    }
}

TEST_F(InProcess, EachRunHoldsItsOwnPageOnly)
{
    ASSERT_TRUE(Run(QStringLiteral("cgi-bin/astro/natal01")));
    EXPECT_TRUE(response.Content.startsWith(QStringLiteral("<p>natal ")));
    // Chart texts are HTML text; the form tags of a web form are left out.
    EXPECT_TRUE(response.Content.contains(QStringLiteral("Dupont &amp; &lt;Fils&gt;")));
    EXPECT_FALSE(response.Content.contains(QStringLiteral("<Fils>")));
    // The template asks for a hidden field and an input field, so their absence here shows that
    // both tags were dropped.
    EXPECT_FALSE(response.Content.contains(QStringLiteral("INPUT"), Qt::CaseInsensitive));
    EXPECT_FALSE(response.Content.contains(QStringLiteral("<table border=1>")));

    ASSERT_TRUE(Run(QStringLiteral("file:///cgi-bin/astro/natal07")));
    // Equality over the whole content, not a search: a response that kept the natal page and
    // appended to it would fail here.
    EXPECT_EQ(response.Content, QStringLiteral("<p>seven</p>"));
}

TEST_F(InProcess, MissingTemplateIsAFailureThatNamesIt)
{
    // With the default gone and no compd template written, no comparison page can be read. The
    // message must still name compd.html, the action's template, rather than compdf.html.
    QFile::remove(Folder() + QStringLiteral("compdf.html"));
    QString error;
    EXPECT_FALSE(Run(QStringLiteral("cgi-bin/astro/compd01"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(response.Content.startsWith(QStringLiteral("error reading template file: ") + Folder() +
                                            QStringLiteral("compd.html")))
        << response.Content.toStdString();
}

TEST_F(InProcess, QueryFieldsAreDecoded)
{
    request.SetStringVariable(tFileRequest::QueryVariable, QStringLiteral("planet=3&name=A+B%26C"));
    // A number that stands for neither variable used here; setting it must leave the query and the
    // method as they were.
    request.SetStringVariable(30, QStringLiteral("ignored"));
    EXPECT_EQ(request.GetStringVariable(tFileRequest::QueryVariable), QStringLiteral("planet=3&name=A+B%26C"));
    EXPECT_TRUE(request.Method.isEmpty());
    const tRequestFields fields = request.Fields();
    EXPECT_EQ(fields.Value(QStringLiteral("planet")), QStringLiteral("3"));
    // The query is split at "&" before its values are decoded: "A+B%26C" holds no bare "&", so it
    // stays one value and becomes "A B&C".
    EXPECT_EQ(fields.Value(QStringLiteral("name")), QStringLiteral("A B&C"));
}

TEST_F(InProcess, TechniqueChartsOfTheBrowsers)
{
    tParms parms;
    // Starts from the birth moment and place, so that changing the year alone makes the distance
    // exactly thirty years.
    chart.GetWhenWhere(parms);
    parms.Year = 2020;
    chart.SEX = 1;
    // Thirty years of age: thirty days after birth, at the same hour.
    const auto progressed = BrowserCharts::Progressed(chart, parms);
    // One day stands for one year: 5 March plus 30 days passes the 31 days of March and ends on 4
    // April.
    EXPECT_EQ(QDate(progressed->Year, progressed->Month, progressed->Day), QDate(1990, 4, 4));
    EXPECT_EQ(QTime(progressed->Hour, progressed->Minute), QTime(14, 30));
    EXPECT_EQ(progressed->ChartType, 3);
    EXPECT_EQ(progressed->Zone, chart.Zone);
    EXPECT_TRUE(progressed->Calculated);
    // The same person: the texts of a man's progression or return speak of a man.
    EXPECT_EQ(progressed->SEX, 1);
    EXPECT_EQ(BrowserCharts::SolarReturn(chart, parms)->SEX, 1);
    EXPECT_EQ(BrowserCharts::LunarReturn(chart, parms)->SEX, 1);

    // Steps of 169 hours from 1 May 2024 08:00; the Moon leaves the aspects.
    parms.Year = 2024;
    parms.Month = 5;
    parms.Day = 1;
    parms.Hour = 8;
    parms.Minute = 0;
    // 169 hours are seven days and one hour, so a single step from 1 May 08:00 must move both the
    // date and the hour, to 8 May 09:00.
    parms.Step = 169;
    parms.Steps = 3;
    tChart transit;
    tPrevCollection list;
    BrowserCharts::Previsions(chart, parms, transit, list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(QDateTime(QDate(list.Items(1)->Year, list.Items(1)->Month, list.Items(1)->Day),
                        QTime(list.Items(1)->Hour, list.Items(1)->Minute)),
              QDateTime(QDate(2024, 5, 8), QTime(9, 0)));
    EXPECT_FALSE(transit.BodyById(PointId::Moon)->Aspects);
    EXPECT_TRUE(transit.BodyById(PointId::Mercury)->Aspects);
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_DOUBLE_EQ(list.Items(i)->total, list.Items(i)->positive + list.Items(i)->negative);
    // The list still holds the three items of the call before, so a count of zero shows that the
    // call empties it first.
    parms.Steps = 0;
    BrowserCharts::Previsions(chart, parms, transit, list);
    EXPECT_EQ(list.Count(), 0);
    // A step backwards in time runs nothing rather than inventing dates.
    parms.Steps = 3;
    parms.Step = -24;
    BrowserCharts::Previsions(chart, parms, transit, list);
    EXPECT_EQ(list.Count(), 0);

    // A target ten years before the birth: ten days before it, a valid date.
    chart.GetWhenWhere(parms);
    parms.Year = static_cast<std::uint16_t>(chart.Year - 10);
    const auto before = BrowserCharts::Progressed(chart, parms);
    EXPECT_EQ(QDate(before->Year, before->Month, before->Day), QDate(chart.Year, chart.Month, chart.Day).addDays(-10));
    EXPECT_EQ(before->ChartType, 3);
}

}  // namespace
