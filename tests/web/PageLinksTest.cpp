// The pages of the browser windows as a user follows them: every page of
// every in-process action, with the shipped templates, shows only images
// that exist, and each of its links and forms gives a page of the kind it
// names about the chart it names. A window keeps its own second chart
// whatever its opener does next. Pages run no script and reach nothing
// outside their document root.

#include "BrowserFixture.h"

#include "tests/engine/texts/AnalysisFixtures.h"
#include "tests/engine/texts/QStringPrinter.h"
#include "tests/support/HtmlTags.h"

#include "engine/chart/TextHelpers.h"
#include "graphics/windows/TwoChartWindows.h"
#include "platform/widgets/DialogRunner.h"
#include "shell/dialogs/TechniqueDlg.h"
#include "shell/dialogs/xMasks.h"

#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <map>
#include <set>

namespace {

// Pages ask for the current time through env.Page.Now, which SetUp ties to this value. That makes
// today's transits and the year list predictable: a century past 2024 is the 2124 looked for
// below.
const QDateTime kNow(QDate(2024, 5, 1), QTime(10, 0));

using htmltags::Attribute;
using htmltags::Tags;

/// The addresses a user can follow from a page: its links, and each form
/// submitted as it stands (hidden fields and selected options).
QStringList Targets(const QString& html)
{
    // Addresses are returned as the page writes them, links first and then forms. Relative ones
    // stay relative, so the caller has to resolve them against the shown page.
    QStringList targets;
    for (const QString& a : Tags(html, QStringLiteral("a")))
        targets << Attribute(a, QStringLiteral("href"));
    // The body is matched lazily so that two forms on one page stay two matches, and the dot must
    // match line breaks because a form usually spans several lines.
    const QRegularExpression formRe(QStringLiteral("<form\\b[^>]*>(.*?)</form>"),
                                    QRegularExpression::CaseInsensitiveOption |
                                        QRegularExpression::DotMatchesEverythingOption);
    for (auto it = formRe.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch form = it.next();
        QStringList fields;
        // An input without a name, such as a plain submit button, sends nothing in a browser
        // either, so it is left out.
        for (const QString& input : Tags(form.captured(1), QStringLiteral("input")))
            if (!Attribute(input, QStringLiteral("name")).isEmpty())
                fields << Attribute(input, QStringLiteral("name")) + QLatin1Char('=') +
                              Attribute(input, QStringLiteral("value"));
        // The first capture holds the attributes of the list, the second its options. The tag's
        // opening is cut off by the capture, so a '<' is put back before the name is read from it.
        const QRegularExpression selectRe(QStringLiteral("<select\\b([^>]*)>(.*?)</select>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
        for (auto s = selectRe.globalMatch(form.captured(1)); s.hasNext();) {
            const QRegularExpressionMatch select = s.next();
            // Only an option marked as selected adds a field; a list with no marked option adds
            // none.
            for (const QString& option : Tags(select.captured(2), QStringLiteral("option")))
                if (option.contains(QLatin1String("selected")))
                    fields << Attribute(QLatin1Char('<') + select.captured(1), QStringLiteral("name")) +
                                  QLatin1Char('=') + Attribute(option, QStringLiteral("value"));
        }
        // The whole form text starts with its own tag, which is where the action is read. An
        // action "progress" with the fields d2day=5 and d2month=3 becomes
        // "progress?d2day=5&d2month=3".
        targets << Attribute(form.captured(0), QStringLiteral("action")) + QLatin1Char('?') +
                       fields.join(QLatin1Char('&'));
    }
    return targets;
}

/// The heading of a page (its h1), which names its kind.
QString Heading(const QString& html)
{
    // Only a bare h1 on a single line matches, and the first one counts. Without a match the
    // result is empty, so a comparison with the expected heading fails cleanly.
    const QRegularExpression re(QStringLiteral("<h1>(.*?)</h1>"));
    return re.match(html).captured(1);
}

// Runs the browser windows on the shipped templates with a fixed clock. Instead of reaching the
// screen as usual, each child window lands in a list the tests can inspect, and TearDown deletes
// what the list holds.
class PageLinks : public tBrowserFixture {
protected:
    tChart natal;
    // Windows in the order they were opened. The list owns them, so a window may be in it only
    // once: either through the opener or appended by hand, not both.
    QList<QWidget*> opened;

    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so env and root are ready for the
        // changes made here.
        tBrowserFixture::SetUp();
        env.Page.Now = [] { return kNow; };
        const QDir shipped(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/data/html/cgi-text"));
        // QFile::copy neither creates directories nor overwrites files: cgi-text must already
        // exist under the root, and a file of the same name already there would stay as it is.
        for (const QString& name : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(name), root.filePath(QStringLiteral("cgi-text/") + name));
        Person(natal, "Dupont", "Jean");
        // Shown as "Sex M" on the birth chart and progression pages, which the walk over the pages
        // checks.
        natal.SEX = 1;
        // The opener is static and captures this fixture, so it must not outlive the test;
        // TearDown takes it out again.
        TBrowser::SetChildOpener([this](QWidget* window) { opened.append(window); });
    }
    void TearDown() override
    {
        // The opener goes first, since it refers to this fixture. The windows follow before the
        // base is torn down, because they were built with its env.
        TBrowser::SetChildOpener({});
        qDeleteAll(opened);
        tBrowserFixture::TearDown();
    }
    // Compares name, sex and birth time to the minute, enough to tell the native from the partner
    // or from a chart of the day. Place and seconds are not compared.
    static bool SameBirth(const tChart& a, const tChart& b)
    {
        return a.NAME == b.NAME && a.FIRSTNAME == b.FIRSTNAME && a.SEX == b.SEX && a.Year == b.Year &&
               a.Month == b.Month && a.Day == b.Day && a.Hour == b.Hour && a.Minute == b.Minute;
    }
    /// The images of a page: each a GIF file that exists.
    static void ExpectImagesExist(const QString& page, const std::string& where)
    {
        // A relative source has no scheme and so does not count as a local file: the page has to
        // give full file addresses. A failed ASSERT leaves only this helper, and the calling test
        // goes on.
        for (const QString& img : Tags(page, QStringLiteral("img"))) {
            const QUrl source(Attribute(img, QStringLiteral("src")));
            ASSERT_TRUE(source.isLocalFile()) << where << ": " << img.toStdString();
            QImageReader reader(source.toLocalFile());
            // The format is empty when the file is missing or unreadable, so this catches both;
            // the read below also decodes the picture, which a damaged file would not survive.
            EXPECT_EQ(reader.format(), QByteArray("gif")) << where << ": " << img.toStdString();
            EXPECT_FALSE(reader.read().isNull()) << where << ": " << img.toStdString();
        }
        // Searches the whole page, so such an address fails the test in a link or in plain text as
        // well as in an image.
        EXPECT_FALSE(page.contains(QLatin1String("/cgi-bin/graphic/"))) << where;
    }
};

// Walks the pages breadth first: the eight windows opened at the start form a queue, each new link
// or form adds the window it opens, and that window is checked in its turn by the same loop.
TEST_F(PageLinks, EveryLinkAndFormOfEveryPageGivesAPageAboutItsChart)
{
    tChart partner;
    Person(partner, "Doe", "Jane", 1988, 8, 12);
    partner.SEX = 0;
    tParms parms;
    natal.GetWhenWhere(parms);
    // The parameters start from the birth moment and only the year is replaced, so day and month
    // stay those of the birth. The progression target is therefore 5 March 2020, as checked at the
    // end of the loop.
    parms.Year = 2020;
    parms.Months = 30;
    parms.Step = 24;
    parms.Steps = 3;
    const tTransitParms transitParms = TenPlanets(parms);
    // The compared day lies in 2020, away from the fixed clock, so a window opened by the link to
    // today's transits cannot pass by reusing this chart.
    tChart day;
    day.SetWhenWhere(parms);

    const QString natalHeading = language.GetText(90);
    // The heading each action's page carries, by its kind.
    const std::map<QString, QString> headings = {
        {QStringLiteral("natal"), natalHeading},         {QStringLiteral("compd"), language.GetText(76)},
        {QStringLiteral("comp2"), language.GetText(452)}, {QStringLiteral("trans"), language.GetText(75)},
        {QStringLiteral("prev"), language.GetText(77)},   {QStringLiteral("sunret"), language.GetText(83)},
        {QStringLiteral("moonret"), language.GetText(82)}, {QStringLiteral("progress"), language.GetText(80)}};
    // Takes the last part of the address, so one ending in "/natal" gives "natal". The result must
    // be a key of the headings above, as at() throws on an unknown kind.
    const auto kindOf = [](const tAstroBrowser& w) { return w.PageAddress().section(QLatin1Char('/'), -1); };

    QList<tAstroBrowser*> windows = {new tNatalBrowser(natal, env),
                                     new tProgressBrowser(natal, parms, env),
                                     new tSunRetBrowser(natal, parms, env),
                                     new tMoonRetBrowser(natal, parms, env),
                                     new tTransitBrowser(natal, transitParms, env),
                                     new tPrevBrowser(natal, parms, env),
                                     new tCompDayBrowser(natal, day, env),
                                     new tComp2Browser(natal, partner, env)};
    for (tAstroBrowser* w : windows)
        tAstroBrowser::Open(w);

    // The key leaves out the query, so an action is followed once from each kind of page. This
    // also ends the walk: a progression opened by the form offers the same targets again, and they
    // are skipped.
    std::set<QString> followed;  // "window kind > link action", each once
    int links = 0;
    // An index is used and the size read anew on each turn because the body appends to the list,
    // which could invalidate iterators.
    for (qsizetype next = 0; next < opened.size(); ++next) {
        auto* window = dynamic_cast<tAstroBrowser*>(opened[next]);
        ASSERT_NE(window, nullptr);
        const QString kind = kindOf(*window);
        const std::string where = window->windowTitle().toStdString();
        // Has to stop the test here, since the response is dereferenced on the next line.
        ASSERT_TRUE(window->Response) << where << ": " << window->LastError.toStdString();
        const QString page = window->Response->Content;
        // The page of its kind, about the birth chart it names.
        EXPECT_EQ(Heading(page), headings.at(kind)) << where;
        EXPECT_TRUE(SameBirth(window->BirthChart(), natal)) << where;
        const QString names = QStringLiteral("Dupont Jean");
        EXPECT_TRUE(page.contains(names) || page.contains(QStringLiteral("Dupont J"))) << where << page.toStdString();
        if (kind == QLatin1String("natal") || kind == QLatin1String("progress")) {
            EXPECT_TRUE(page.contains(QStringLiteral("Sex M"))) << where;
        }
        ExpectImagesExist(page, where);
        // The wheel of a birth chart or a progression, the graph of the
        // previsions or the transits; the other pages show none.
        const bool drawn = kind == QLatin1String("natal") || kind == QLatin1String("progress") ||
                           kind == QLatin1String("prev") || kind == QLatin1String("trans");
        EXPECT_EQ(Tags(page, QStringLiteral("img")).size(), drawn ? 1 : 0) << where;

        for (const QString& target : Targets(page)) {
            // Resolves a relative target against the file being shown, as a browser would; a
            // complete address passes through unchanged.
            const QUrl url = QUrl::fromLocalFile(window->PendingAddress).resolved(QUrl(target));
            // The path begins with a slash, so part 0 is empty: "/cgi-bin/astro/natal" gives
            // "cgi-bin" as part 1, "astro" as part 2 and "natal" as part 3.
            const QString action = url.path().section(QLatin1Char('/'), 3, 3);
            if (!followed.insert(kind + QStringLiteral(" > ") + action).second)
                continue;
            SCOPED_TRACE(where + " > " + target.toStdString());
            ++links;
            const qsizetype before = opened.size();
            const QString shownBefore = window->PendingAddress;
            // False tells the view not to load the address itself, since the program has dealt
            // with it. The second argument is true for the page as a whole and false for a frame
            // inside it.
            EXPECT_FALSE(window->BeforeNavigate(url, true));
            // Runs the event loop for a moment, so that a message posted for later arrives before
            // the check.
            QTest::qWait(50);
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            // A page about another chart or moment opens a window of its
            // own, which the loop then follows in turn.
            ASSERT_EQ(opened.size(), before + 1) << "shown in place: " << (window->PendingAddress != shownBefore);
            auto* linked = dynamic_cast<tAstroBrowser*>(opened.last());
            ASSERT_NE(linked, nullptr);
            // An action may be longer than the kind it leads to, so only its beginning is
            // compared: "comp201" cut to five letters gives "comp2".
            EXPECT_EQ(kindOf(*linked), action.left(kindOf(*linked).size()));
            EXPECT_TRUE(SameBirth(linked->BirthChart(), natal));
            if (auto* compd = dynamic_cast<tCompDayBrowser*>(linked)) {
                EXPECT_EQ(QDateTime(QDate(compd->SecondChart->Year, compd->SecondChart->Month, compd->SecondChart->Day),
                                    QTime(compd->SecondChart->Hour, compd->SecondChart->Minute)),
                          kNow)
                    << "today's transits";
            }
            if (auto* prev = dynamic_cast<tPrevBrowser*>(linked)) {
                EXPECT_EQ(QDate(prev->Parms.Year, prev->Parms.Month, prev->Parms.Day), kNow.date());
            }
            if (auto* progress = dynamic_cast<tProgressBrowser*>(linked)) {
                EXPECT_EQ(QDate(progress->Parms.Year, progress->Parms.Month, progress->Parms.Day), QDate(2020, 3, 5))
                    << "the form as it stands: the same target";
            }
        }
    }
    // The progression page's menu (birth chart, today's transits,
    // previsions) and its date form; the other pages have none.
    EXPECT_EQ(links, 4);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(PageLinks, TheProgressionFormTakesTargetsAfterThisYear)
{
    tParms parms;
    natal.GetWhenWhere(parms);
    parms.Year = 2020;
    auto* window = new tProgressBrowser(natal, parms, env);
    tAstroBrowser::Open(window);
    const QString page = window->Response->Content;
    // The year list reaches a century past the current year.
    EXPECT_TRUE(page.contains(QStringLiteral("<option value=2124>"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<option value=2020 selected>")));

    // The arguments fill day, month and year in that order. The address carries no hour, so the
    // hour checked below can only come from the window the form belongs to.
    const QString form = QStringLiteral("file:///cgi-bin/astro/progress?lang=en&dformat=1&d2day=%1&d2month=%2&d2year=%3");
    // 2040 is a leap year, so 29 February is a real date and must arrive unchanged.
    EXPECT_FALSE(window->BeforeNavigate(QUrl(form.arg(29).arg(2).arg(2040)), true));
    ASSERT_EQ(opened.size(), 2);
    auto* later = dynamic_cast<tProgressBrowser*>(opened[1]);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(QDate(later->Parms.Year, later->Parms.Month, later->Parms.Day), QDate(2040, 2, 29));
    EXPECT_EQ(later->Parms.Hour, parms.Hour) << "the time of the progression is kept";
    EXPECT_TRUE(later->windowTitle().contains(QString::fromStdString(FormatDate(later->Parms))));
    EXPECT_TRUE(later->Response->Content.contains(QStringLiteral("<option value=2040 selected>")));
    // The first window is left as it was.
    EXPECT_EQ(window->Parms.Year, 2020);

    // A date that is none: a message, no window.
    EXPECT_FALSE(window->BeforeNavigate(QUrl(form.arg(31).arg(2).arg(2041)), true));
    QTest::qWait(50);
    EXPECT_EQ(opened.size(), 2);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("not a valid date"))) << messages[0].toStdString();
}

TEST_F(PageLinks, WhatNoActionServesIsAMessageNeverAnErrorPage)
{
    auto* window = new tNatalBrowser(natal, env);
    tAstroBrowser::Open(window);
    const QString shown = window->PendingAddress;
    // Each address is paired with a part of the message it must give. The comp2 case differs from
    // the others: the action exists, but its second chart has to come from the menu, not from a
    // link.
    const struct {
        const char* address;
        const char* said;
    } cases[] = {
        {"file:///cgi-bin/astro/planetinfo?planet=3", "\"planetinfo\" is not available"},
        {"file:///cgi-bin/graphic/daisy12?x=1", "\"graphic/daisy12\" is not available"},
        {"file:///cgi-bin/other/y", "not one of the program's pages"},
        {"file:///cgi-bin/astro/comp2?name=x", "Chart 2 menu"},
        {"https://example.org/", "is not opened"},
        {"file:///etc/hostname", "is not opened"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so exactly one message must come from the address just tried.
        messages.clear();
        EXPECT_FALSE(window->BeforeNavigate(QUrl(QString::fromLatin1(c.address)), true)) << c.address;
        QTest::qWait(50);
        ASSERT_EQ(messages.size(), 1) << c.address;
        EXPECT_TRUE(messages[0].contains(QString::fromLatin1(c.said))) << c.address << ": " << messages[0].toStdString();
        // Together with the count below, this shows that the refused address neither replaced the
        // page nor opened a window.
        EXPECT_EQ(window->PendingAddress, shown) << c.address;
        EXPECT_EQ(opened.size(), 1) << c.address;
    }
}

// After a compare to day from the natal window that opened a synastry, the
// synastry window still shows the partner: page, wheels and printouts.
TEST_F(PageLinks, EachWindowKeepsItsOwnSecondChart)
{
    std::vector<tTextRequest> asked;
    env.TextSide = [&asked](const tTextRequest& r) { asked.push_back(r); };
    auto* natalWindow = new tNatalBrowser(natal, env);
    // This window is not passed to Open, so it is appended by hand; otherwise TearDown would not
    // delete it.
    opened.append(natalWindow);
    // The partner as the synastry command loads it into the natal window's
    // second chart.
    natalWindow->SecondChart = std::make_shared<tChart>();
    Person(*natalWindow->SecondChart, "Doe", "Jane", 1988, 8, 12);
    auto* synastry = new tComp2Browser(*natalWindow->FirstChart, *natalWindow->SecondChart, env);
    tAstroBrowser::Open(synastry);

    // Answers the date dialog in place of a user while this object is in scope. The cast is to a
    // reference, so any other dialog throws instead of being accepted unnoticed. 01/01 reads the
    // same with day or month first.
    DialogRunner::tScopedHandler answer([](QDialog& dialog) {
        auto& dlg = dynamic_cast<TDateTimeDlg&>(dialog);
        dlg.DateEd->setText(QStringLiteral("01/01/2030"));
        dlg.accept();
        return dlg.result();
    });
    natalWindow->CompareDay();
    auto* day = dynamic_cast<tCompDayBrowser*>(opened.last());
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->SecondChart->Year, 2030);

    EXPECT_EQ(synastry->SecondChart->NAME, "Doe");
    EXPECT_EQ(synastry->SecondChart->Year, 1988);
    // The wheel, the printout and the page are asked for only after the compare to day, when a
    // second chart shared with the opener would already have changed.
    synastry->DisplayGraph(1);
    auto* wheel = dynamic_cast<tCompare2GWindow*>(opened.last());
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->SecondChart->NAME, "Doe");
    EXPECT_EQ(wheel->SecondChart->Year, 1988);
    synastry->PrintChart();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Second->NAME, "Doe");
    EXPECT_EQ(asked[0].Second->Year, 1988);
    ASSERT_TRUE(synastry->RunAstroAction(QStringLiteral("comp201")));
    EXPECT_TRUE(synastry->Response->Content.contains(QStringLiteral("Doe")));
    // The opener may go on: its next compare to day leaves both windows be.
    natalWindow->SecondChart->Year = 1999;
    // The year is written into the opener's chart object itself, so a window holding the same
    // object, and not its own copy, would now show 1999.
    EXPECT_EQ(day->SecondChart->Year, 2030);
    EXPECT_EQ(synastry->SecondChart->Year, 1988);
}

TEST(PageReach, OnlyFilesInsideTheDocumentRoot)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("html"));
    QDir().mkpath(root + QStringLiteral("/tmp"));
    // Opening for writing creates the empty file, and the temporary closes it at the end of the
    // statement. The files must exist, since a missing one is expected to be refused.
    QFile(root + QStringLiteral("/tmp/page.html")).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("secret.txt"))).open(QIODevice::WriteOnly);
    QFile::link(dir.filePath(QStringLiteral("secret.txt")), root + QStringLiteral("/tmp/link.txt"));
    // The cases cover ways a plain text comparison goes wrong: ".." that stays inside or climbs
    // out, a link whose target lies elsewhere, and "html2", which merely begins like the root
    // "html".
    const struct {
        QUrl url;
        bool inside;
    } cases[] = {
        {QUrl::fromLocalFile(root + QStringLiteral("/tmp/page.html")), true},
        {QUrl::fromLocalFile(root + QStringLiteral("/tmp/../tmp/page.html")), true},
        {QUrl::fromLocalFile(root + QStringLiteral("/../secret.txt")), false},
        {QUrl::fromLocalFile(root + QStringLiteral("/tmp/link.txt")), false},  // a link out of the root
        {QUrl::fromLocalFile(root + QStringLiteral("/tmp/missing.html")), false},
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("html2/x"))), false},
        {QUrl(QStringLiteral("file:///etc/hostname")), false},
        {QUrl(QStringLiteral("https://example.org/x.png")), false},
        {QUrl(QStringLiteral("about:blank")), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsideDocumentRoot(c.url, root + QLatin1Char('/')), c.inside) << c.url.toString().toStdString();
    // With no root given, even the page accepted above is refused.
    EXPECT_FALSE(InsideDocumentRoot(QUrl::fromLocalFile(root + QStringLiteral("/tmp/page.html")), QString()));
}

// A template and an interpretation text that hold scripts, and a page that
// reaches for files outside its root and for a remote address: nothing
// runs, nothing outside is read or asked for, the page's own image shows.
TEST_F(PageLinks, PagesRunNoScriptAndReachNothingOutside)
{
    // Stands in for a remote host on a port picked by the system. Any request for the page's
    // remote image would show up here as a connection.
    QTcpServer remote;
    ASSERT_TRUE(remote.listen(QHostAddress::LocalHost));
    QTemporaryDir outside;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(outside.filePath(QStringLiteral("outside.png"))));
    QDir(root.path()).mkpath(QStringLiteral("tmp"));
    ASSERT_TRUE(picture.save(root.filePath(QStringLiteral("tmp/inside.png"))));
    // Replaces the shipped birth chart template. Its script and the one in the text below each set
    // the title, so a title still reading "Natal" shows that neither ran.
    Write(QStringLiteral("natal.html"), QStringLiteral(
        "<html><head><title>Natal</title><script>document.title='template ran'</script></head><body>"
        "<div id=text><#analysis></div>"
        "<img id=inside src=\"inside.png\"><img id=outside src=\"%1\">"
        "<img id=remote src=\"http://127.0.0.1:%2/x.png\">"
        "<iframe id=frame src=\"file:///etc/hostname\"></iframe></body></html>")
                           .arg(QUrl::fromLocalFile(outside.filePath(QStringLiteral("outside.png"))).toString())
                                            .arg(remote.serverPort())
                                            .toUtf8());
    auto texts = std::make_shared<tFixtureTexts>();
    texts->Add(0, 0, 0, 0, 0, QStringLiteral("<b>Birth chart</b><script>document.title='text ran'</script>"));
    env.Page.Texts = texts;

    auto* window = new tNatalBrowser(natal, env);
    // Created before the window opens, so the signal cannot be missed.
    QSignalSpy shown(window, &TBrowser::pageShown);
    tAstroBrowser::Open(window);
    ASSERT_TRUE(shown.wait(20000));
    QTest::qWait(500);
    // Without this check the title test could pass merely because the text and its script never
    // got into the page.
    ASSERT_TRUE(window->Response->Content.contains(QStringLiteral("text ran"))) << "the text reached the page";
    // The answer comes back asynchronously into the local variables, so the call keeps the event
    // loop running until it arrives, for at most 200 times 50 ms, about ten seconds.
    const auto script = [window](const QString& code) {
        QVariant result;
        bool done = false;
        // The program's own look at the page, in a world of its own: the
        // page's scripts are off.
        window->Page->runJavaScript(code, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        for (int i = 0; i < 200 && !done; ++i)
            QTest::qWait(50);
        return result;
    };
    EXPECT_EQ(script(QStringLiteral("document.title")).toString(), QStringLiteral("Natal"));
    // A width above 0 proves that images load and that the query works, which gives the two zeros
    // below their meaning: those images did not load.
    EXPECT_GT(script(QStringLiteral("document.getElementById('inside').naturalWidth")).toInt(), 0);
    EXPECT_EQ(script(QStringLiteral("document.getElementById('outside').naturalWidth")).toInt(), 0);
    EXPECT_EQ(script(QStringLiteral("document.getElementById('remote').naturalWidth")).toInt(), 0);
    EXPECT_FALSE(remote.hasPendingConnections());
    // Gives a late request another 200 ms to arrive before concluding that none was made.
    EXPECT_FALSE(remote.waitForNewConnection(200));
    EXPECT_FALSE(window->BeforeNavigate(QUrl(QStringLiteral("file:///etc/hostname")), false)) << "the frame";
}

}  // namespace
