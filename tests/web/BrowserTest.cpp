// The browser windows offscreen: a chart browser opens its page from an
// in-process request, in-page links open the next page in the same window
// and Back returns, chart texts never run as script, find, print with our
// header and footer, save, failures as messages, and the kinds' titles.

#include "BrowserFixture.h"

#include "tests/engine/texts/QStringPrinter.h"
#include "tests/support/ChartBirth.h"
#include "tests/support/PrintDialogAnswer.h"
#include "tests/support/TestPaths.h"

#include "engine/chart/Chart.h"
#include "engine/chart/ChartHooks.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "engine/texts/PCLanguage.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PrintPreviewDlg.h"
#include "platform/widgets/ProgramPrinter.h"
#include "platform/widgets/ProgressDlg.h"
#include "shell/dialogs/TechniqueDlg.h"
#include "shell/dialogs/xMasks.h"
#include "shell/dialogs/TransDlg.h"
#include "graphics/windows/DiagramWindows.h"
#include "graphics/windows/TwoChartWindows.h"
#include "graphics/windows/qn_gw.h"
#include "web/AstroBrowser.h"
#include "web/BrowserPrint.h"
#include "web/pages/GeneratedFiles.h"
#include "web/pages/LocalImages.h"

#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace {

/// Answers the print preview as a user does: looks at it (look), then
/// presses Print; previews counts the previews shown.
std::function<int(QDialog&)> PrintFromThePreview(int& previews, std::function<void(tPrintPreviewDlg&)> look = {})
{
    // The counter is held by reference and must outlive the returned handler; look is moved in, so
    // the caller's function may go.
    return [&previews, look = std::move(look)](QDialog& dialog) {
        auto* preview = dynamic_cast<tPrintPreviewDlg*>(&dialog);
        // Another dialog is turned down and not counted, so a test that waits for a preview fails
        // on its count.
        if (!preview)
            return int(QDialog::Rejected);
        ++previews;
        // Shown without exec, so no nested event loop waits here for a user.
        preview->show();
        if (look)
            look(*preview);
        // The button's own click handling sets the result that is handed back to the dialog
        // runner.
        preview->PrintBtn->click();
        return preview->result();
    };
}

// Adds a computed chart and a set of small templates to the shared fixture, and the helpers that
// turn the asynchronous work of a web view (loading, scripts) into calls a test can wait for.
class Browser : public tBrowserFixture {
protected:
    tChart chart;

    void SetUp() override
    {
        // First, because the base makes the document root and its "cgi-text" folder, into which
        // Write puts the templates.
        tBrowserFixture::SetUp();
        // The link carries a query with an escaped space and ampersand, for the test of links. The
        // block of 2500 pixels makes the page too tall for one sheet, which the printing tests
        // need, and its word "tall" is what the find bar looks for.
        Write(QStringLiteral("natal.html"),
              "<html><head><title>Natal</title></head><body><#header><p id=q>[<#analysis>]</p>"
              "<a id=next href=\"/cgi-bin/astro/natal02?planet=3&amp;name=A+B%26C\">next</a>"
              "<div style=\"height:2500px\">tall</div><p>end</p></body></html>");
        Write(QStringLiteral("natal02.html"), "<html><body><p id=second>second page</p></body></html>");
        Write(QStringLiteral("compdf.html"), "<html><body><#header></body></html>");
        // Born on 5 March 1990, the helper's default day; later tests count on that date.
        Person(chart, "Dupont", "Marie");
    }
    /// Opens a browser window and waits for its page.
    template <class Window>
    bool OpenAndWait(Window* window)
    {
        // The spy has to exist before the window is opened, or a signal sent early would be
        // missed.
        QSignalSpy shown(window, &TBrowser::pageShown);
        tAstroBrowser::Open(window);
        // True only when the signal came within 20 seconds and its first argument, the success of
        // the load, is true.
        return shown.wait(20000) && shown.first().first().toBool();
    }
    // Runs a script in the shown page and waits for its value. Without an answer in time the
    // result is an invalid QVariant, which reads as an empty string or 0, so the caller's
    // comparison decides.
    static QVariant Script(TBrowser& window, const QString& script)
    {
        QVariant result;
        bool done = false;
        // In a world of the test's own: the page's scripts are off.
        window.Page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        // At most 200 turns of 50 ms, ten seconds; qWait runs the event loop, without which the
        // callback could not arrive.
        for (int i = 0; i < 200 && !done; ++i)
            QTest::qWait(50);
        return result;
    }
    // Counts the pages written to the document root's "tmp" folder, so that a test can tell
    // whether a request made a new one. A folder that does not exist counts as 0.
    int PageFiles() const
    {
        return QDir(root.filePath(QStringLiteral("tmp"))).entryList({QStringLiteral("*.html")}, QDir::Files).size();
    }
};

TEST_F(Browser, NatalPageLinksAndBack)
{
    auto* window = new tNatalBrowser(chart, env);
    // Owns the window from here on, so an ASSERT that leaves the test early still deletes it.
    std::unique_ptr<tNatalBrowser> owner(window);
    ASSERT_TRUE(OpenAndWait(window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Marie Dupont"));
    // Kept to tell the second page from the first and to recognise the first when Back returns to
    // it.
    const QUrl first = window->WebBrowser->url();
    EXPECT_TRUE(first.isLocalFile());
    EXPECT_TRUE(first.toLocalFile().startsWith(root.filePath(QStringLiteral("tmp/"))));
    // A name the end of a run knows for the program's own.
    EXPECT_TRUE(GeneratedFiles::IsGeneratedName(first.fileName())) << first.fileName().toStdString();
    EXPECT_TRUE(Script(*window, QStringLiteral("document.body.innerText")).toString().contains("Dupont"));

    // A link of the page runs the next request in the same window, with
    // its query; the first page stays in its own file.
    QSignalSpy shown(window, &TBrowser::pageShown);
    // The click comes from the test's script, but the navigation it starts is the page's own link,
    // so it goes the way of a user's click. The spy is already in place.
    Script(*window, QStringLiteral("document.getElementById('next').click()"));
    ASSERT_TRUE(shown.wait(20000));
    EXPECT_EQ(window->Request.PathInfo, QStringLiteral("natal02"));
    // The query's A+B%26C decodes to "A B&C": the plus is a space and %26 an ampersand that does
    // not end the field.
    EXPECT_EQ(window->Request.Fields().Value(QStringLiteral("name")), QStringLiteral("A B&C"));
    EXPECT_NE(window->WebBrowser->url(), first);
    EXPECT_EQ(Script(*window, QStringLiteral("document.getElementById('second').innerText")).toString(),
              QStringLiteral("second page"));
    // One file for the first page and one for the second: following a link does not overwrite the
    // page it came from, which Back still needs.
    EXPECT_EQ(PageFiles(), 2);
    EXPECT_TRUE(window->CanGoBack());
    window->IntBackBtnClick();
    // The same spy serves again, since wait looks for a new signal and not for one already
    // recorded.
    ASSERT_TRUE(shown.wait(20000));
    EXPECT_EQ(window->WebBrowser->url(), first);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(Browser, RefusedAndFailedRequestsShowNoPage)
{
    auto* window = new tNatalBrowser(chart, env);
    std::unique_ptr<tNatalBrowser> owner(window);
    ASSERT_TRUE(OpenAndWait(window));
    // The address on show before the refused requests; it must still be there at the end.
    const QUrl shown = window->WebBrowser->url();

    // An address of no group the program serves: a message, no page.
    EXPECT_FALSE(window->BeforeNavigate(QUrl(QStringLiteral("file:///cgi-bin/other/y")), true));
    // Nothing is left waiting to run: the address was refused at once, not put off.
    EXPECT_FALSE(window->Pending);
    // The event loop has to turn before the message is looked for.
    QTest::qWait(100);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("not one of the program's pages"))) << messages[0].toStdString();

    // No template at all: a message once the callback has returned, no page.
    messages.clear();
    // The page shown was made from this template, so the window has a good page to keep when the
    // next request fails.
    QFile::remove(root.filePath(QStringLiteral("cgi-text/natal.html")));
    const int files = PageFiles();
    // False here too, though this address belongs to a group that is served: the program makes the
    // page itself, later.
    EXPECT_FALSE(window->BeforeNavigate(QUrl(QStringLiteral("file:///cgi-bin/astro/natal01")), true));
    // Nothing may be shown while the navigation callback is still running, hence the check before
    // the event loop turns.
    EXPECT_TRUE(messages.isEmpty());
    QTest::qWait(100);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("natal.html"))) << messages[0].toStdString();
    // Neither a file nor a new address came of the failed request.
    EXPECT_EQ(PageFiles(), files);
    EXPECT_EQ(window->WebBrowser->url(), shown);
}

TEST_F(Browser, ChartTextsNeverRunAsScript)
{
    // The chart is computed again under names that hold markup. Each would change the document's
    // title if it were taken as HTML, one by a script and the other by the error of an image that
    // does not load.
    Person(chart, "<script>document.title='pwned'</script>", "<img src=x onerror=\"document.title='img'\">");
    auto* window = new tNatalBrowser(chart, env);
    std::unique_ptr<tNatalBrowser> owner(window);
    ASSERT_TRUE(OpenAndWait(window));
    // The image's error would come after the load has ended, so it is given time to show itself.
    QTest::qWait(200);
    // Still the title of the template, so neither name ran.
    EXPECT_EQ(Script(*window, QStringLiteral("document.title")).toString(), QStringLiteral("Natal"));
    // The tag is there as visible text, which shows that the name was escaped and not just
    // dropped.
    EXPECT_TRUE(Script(*window, QStringLiteral("document.body.innerText")).toString().contains("<script>"));
    // Holds because the template has no script element of its own.
    EXPECT_EQ(Script(*window, QStringLiteral("document.scripts.length")).toInt(), 0);
}

TEST_F(Browser, FindBarHighlightsMatches)
{
    auto* window = new tNatalBrowser(chart, env);
    std::unique_ptr<tNatalBrowser> owner(window);
    ASSERT_TRUE(OpenAndWait(window));
    window->Find();
    EXPECT_TRUE(window->FindBar->isVisibleTo(window));
    // The search answers later through this signal; Matches is read after it, as before it the
    // count would be the old one.
    QSignalSpy searched(window->FindBar, &tFindBar::searched);
    // Setting the text is enough to start a search; no key or button is needed.
    window->FindBar->FindEdit->setText(QStringLiteral("tall"));
    ASSERT_TRUE(searched.wait(10000));
    EXPECT_EQ(window->FindBar->Matches, 1);
    window->FindBar->FindEdit->setText(QStringLiteral("nowhere-to-be-found"));
    ASSERT_TRUE(searched.wait(10000));
    // The count goes back to 0 and does not keep the 1 of the search before.
    EXPECT_EQ(window->FindBar->Matches, 0);
}

// An unnamed chart (the chart of now) goes by its date and time, as its
// text window does, in the title bar, the Window menu and the printed header.
TEST_F(Browser, AnUnnamedChartGoesByItsDateAndTime)
{
    tChart now;
    // No name is set, so the title has to fall back on the date followed by hours and minutes,
    // here 12:05.
    testcharts::SetBirth(now, 2025, 7, 1, 12, 5, -2.00);
    tNatalBrowser window(now, env);
    EXPECT_EQ(window.windowTitle(), QString::fromStdString(FormatDate(now)) + QStringLiteral(" 12:05"));
    // The printed header takes its text from ChartTitle, so the two must agree.
    EXPECT_EQ(tAstroBrowser::ChartTitle(now), window.windowTitle());
}

// Control characters a name brought from an import reach no caption, so
// neither the title bar nor the Window menu, of any kind.
TEST_F(Browser, ControlCharactersOfANameReachNoCaption)
{
    // A copy, so that the fixture's chart keeps its clean names.
    tChart named;
    named.Assign(chart);
    named.NAME = std::string("Du\x01pont\x7f");
    // The tab is taken out and not turned into a space: the expected name is "Marie" in one word.
    named.FIRSTNAME = "Ma\trie\x1b";
    tParms parms;
    named.GetWhenWhere(parms);
    // The birth's day and place in another year, a target date for the progression and the return.
    parms.Year = 2024;
    tNatalBrowser natal(named, env);
    EXPECT_EQ(natal.windowTitle(), QStringLiteral("Marie Dupont"));
    tProgressBrowser progress(named, parms, env);
    // Only the start is compared, since the rest is a computed moment.
    EXPECT_TRUE(progress.windowTitle().startsWith(QStringLiteral("Progression: Marie Dupont -> ")));
    tSunRetBrowser sun(named, parms, env);
    EXPECT_TRUE(sun.windowTitle().startsWith(QStringLiteral("Sun return: Marie Dupont -> ")));
}

// Follows the two stages of a print by hand: the web page becomes a PDF in memory, then PaintPages
// puts its pages on the printer with the header and footer. The text of the result is read back
// with pdftotext, which must be installed.
TEST_F(Browser, PrintedPagesCarryHeaderAndPageNumbers)
{
    auto* window = new tNatalBrowser(chart, env);
    std::unique_ptr<tNatalBrowser> owner(window);
    ASSERT_TRUE(OpenAndWait(window));
    options.Margins = {1500, 1500, 1500, 1500};
    // The same layout serves the web engine's PDF and the printer, so that the pages of one fit
    // the other.
    tBrowserPrintLayout layout = tBrowserPrintLayout::FromMargins(options.Margins);
    layout.Header = tAstroBrowser::ChartTitle(*window->FirstChart);
    layout.Footer = QStringLiteral("Quintara");
    QByteArray bytes;
    bool done = false;
    // Returns at once; the bytes arrive in the callback, which is why the loop below runs the
    // event loop for up to 20 seconds.
    window->Page->printToPdf([&](const QByteArray& b) {
        bytes = b;
        done = true;
    }, layout.Layout);
    for (int i = 0; i < 400 && !done; ++i)
        QTest::qWait(50);
    ASSERT_FALSE(bytes.isEmpty());
    // The document reads from the buffer and the buffer from bytes, so both are declared before
    // the document and outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    const int pages = pdf.pageCount();
    // With a single page, a header or number printed just on the first would pass unnoticed.
    ASSERT_GE(pages, 2);

    const QString out = root.filePath(QStringLiteral("print.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(300);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out);
    // Places the origin at the paper's edge and not inside the margins, so that the margins can be
    // painted on.
    printer.setFullPage(true);
    printer.setPageLayout(layout.Layout);
    QString error;
    ASSERT_TRUE(tBrowserPrint::PaintPages(pdf, printer, layout, error)) << error.toStdString();
    QProcess text;
    // The last argument, a dash, sends the text to standard output; -layout keeps it placed as on
    // the page.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), out, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // Exactly one header for each page, so one that is missing or printed twice fails.
    EXPECT_EQ(printed.count(QStringLiteral("Marie Dupont")), pages) << printed.toStdString();
    EXPECT_EQ(printed.count(QStringLiteral("Quintara")), pages);
    // With two pages the texts looked for are "1/2" and "2/2".
    for (int page = 1; page <= pages; ++page) {
        EXPECT_TRUE(printed.contains(QStringLiteral("%1/%2").arg(page).arg(pages))) << page;
    }
    // The settings' margins are untouched by a print.
    EXPECT_EQ(options.Margins, (tPageMargins{1500, 1500, 1500, 1500}));
}

// File > Print > Window on a chart browser, on a desktop without a default
// printer: the print dialog asks first ("Print to File (PDF)" and a name),
// the preview shows the page, and its Print button writes the PDF with the
// header and the page numbers on every page. Cancelling the print dialog
// prints nothing and shows nothing.
TEST_F(Browser, PrintCommandAsksForAPrinterAndPrintsFromThePreview)
{
    auto* window = new tNatalBrowser(chart, env);
    std::unique_ptr<tNatalBrowser> owner(window);
    ASSERT_TRUE(OpenAndWait(window));
    options.Header = true;
    options.Footer = QStringLiteral("Quintara");
    // The test counts on the print dialog being asked for, so no printer may be left from an
    // earlier print.
    ProgramPrinter::Forget();
    {
        // Lives in a block of its own, so this answer is gone before the next one is set up.
        printtest::tPrintDialogAnswer cancel;
        window->DoCommand(0);
        EXPECT_EQ(cancel.Asked, 1);
    }
    const QString out = root.filePath(QStringLiteral("page.pdf"));
    // This answer prints to the file named here, which pdftotext reads afterwards.
    printtest::tPrintDialogAnswer answer(out);
    int previews = 0;
    // Takes the dialogs other than the print dialog, here the preview. The page count is checked
    // while the preview is open.
    answer.Other = PrintFromThePreview(previews, [](tPrintPreviewDlg& preview) {
        EXPECT_GE(preview.Preview->pageCount(), 2);
    });
    window->DoCommand(0);
    // The preview may come after the command has returned, so it is waited for, at most 400 turns
    // of 50 ms.
    for (int i = 0; i < 400 && previews == 0; ++i)
        QTest::qWait(50);
    EXPECT_EQ(answer.Asked, 1);
    // ASSERT, because without a preview no file was written for pdftotext to read.
    ASSERT_EQ(previews, 1);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), out, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so their number is the number of pages.
    const int pages = int(printed.count(QLatin1Char('\f')));
    ASSERT_GE(pages, 2) << printed.toStdString();
    EXPECT_EQ(printed.count(QStringLiteral("Marie Dupont")), pages);
    EXPECT_TRUE(printed.contains(QStringLiteral("tall")));
    for (int page = 1; page <= pages; ++page) {
        EXPECT_TRUE(printed.contains(QStringLiteral("%1/%2").arg(page).arg(pages))) << page;
    }
    // The cancelled print and the finished one both went without a message.
    EXPECT_TRUE(messages.isEmpty()) << messages.value(0).toStdString();
    ProgramPrinter::Forget();
}

// Printed from the preview to /dev/full (the print dialog's question
// whether to replace it answered Yes), the page says that it could not be
// written and why; the next print, to a file, writes every page.
TEST_F(Browser, APrintThatCannotBeWrittenIsToldAndTheNextIsWhole)
{
    auto* window = new tNatalBrowser(chart, env);
    std::unique_ptr<tNatalBrowser> owner(window);
    ASSERT_TRUE(OpenAndWait(window));
    ProgramPrinter::Forget();
    // A device that takes no data: a write to it fails with ENOSPC, as on a full disk.
    printtest::tPrintDialogAnswer answer(QStringLiteral("/dev/full"));
    int previews = 0;
    answer.Other = PrintFromThePreview(previews);
    // The count of previews runs on over the whole test, so the first print expects 1 and the
    // second 2. The result is false when the preview did not come in 20 seconds or came once too
    // often.
    const auto print = [&](int expectedPreviews) {
        window->DoCommand(0);
        for (int i = 0; i < 400 && previews < expectedPreviews; ++i)
            QTest::qWait(50);
        return previews == expectedPreviews;
    };
    ASSERT_TRUE(print(1));
    ASSERT_EQ(messages.size(), 1);
    // The reason is taken from strerror and not written out, so that the test holds in other
    // languages of the system.
    EXPECT_EQ(messages[0].toStdString(), QStringLiteral("The print could not be written to /dev/full:\n%1")
                                             .arg(QString::fromLocal8Bit(std::strerror(ENOSPC)))
                                             .toStdString());

    // The same answer goes on with another file; the handler for the preview stays in place.
    answer.File = root.filePath(QStringLiteral("page.pdf"));
    ASSERT_TRUE(print(2));
    // Still the one message of the failed print: the second print added none.
    EXPECT_EQ(messages.size(), 1);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), answer.File, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    const int pages = int(printed.count(QLatin1Char('\f')));
    ASSERT_GE(pages, 2) << printed.toStdString();
    // Both places take the same number, so with two pages this is "2/2", the mark of the last
    // page.
    EXPECT_TRUE(printed.contains(QStringLiteral("%1/%1").arg(pages)));
    ProgramPrinter::Forget();
}

TEST_F(Browser, SaveAsWritesTheWholePage)
{
    auto* window = new tNatalBrowser(chart, env);
    std::unique_ptr<tNatalBrowser> owner(window);
    ASSERT_TRUE(OpenAndWait(window));
    QTemporaryDir saved;
    const QString file = saved.filePath(QStringLiteral("marie.html"));
    // Saving ends later and reports through this signal; the file is not read before it has come.
    QSignalSpy done(window, &TBrowser::saved);
    window->SaveTo(file);
    ASSERT_TRUE(done.wait(20000));
    // The signal alone is not enough: its argument tells whether the save succeeded.
    EXPECT_TRUE(done.first().first().toBool());
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The name comes from the chart and not from the template, so the page as filled in was saved.
    EXPECT_TRUE(in.readAll().contains("Dupont"));
}

// Builds the kinds of browser without opening them: titles and charts are ready once the
// constructor is done.
TEST_F(Browser, KindTitlesAndTheirSecondCharts)
{
    // The made charts have no name: they go by their moment.
    const auto momentOf = [](const tChart& c) { return QString::fromStdString(FormatMoment(c)); };
    tParms parms;
    chart.GetWhenWhere(parms);
    parms.Year = 2024;
    parms.Months = 34;

    tSunRetBrowser sun(chart, parms, env);
    // The title joins the birth chart's name and the moment of the return, which is the window's
    // first chart.
    EXPECT_EQ(sun.windowTitle(), QStringLiteral("Sun return: Marie Dupont -> ") + momentOf(*sun.FirstChart));
    EXPECT_EQ(sun.FirstChart->ChartType, 1);
    // The birth chart is in second place here, since the return itself is the first.
    EXPECT_EQ(sun.SecondChart->NAME, "Dupont");
    tMoonRetBrowser moon(chart, parms, env);
    EXPECT_TRUE(moon.windowTitle().startsWith(QStringLiteral("Moon return: Marie Dupont -> ")));
    tProgressBrowser progress(chart, parms, env);
    // Holds two dates: the one asked for, then the moment of the progressed chart.
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Progression: Marie Dupont -> ") +
                                          QString::fromStdString(FormatDate(parms)) + QStringLiteral(" = ") +
                                          momentOf(*progress.FirstChart));
    parms.Step = 24;
    parms.Steps = 2;
    tPrevBrowser prev(chart, parms, env);
    EXPECT_EQ(prev.windowTitle(), QStringLiteral("Previsions: Marie Dupont"));
    // One prevision for each of the two steps asked for.
    EXPECT_EQ(prev.PrevisionList.Count(), 2);

    // Compare-to-day windows keep their own copy of their opener's second
    // chart, which may go before them.
    auto natal = std::make_unique<tNatalBrowser>(chart, env);
    natal->SecondChart = std::make_shared<tChart>();
    natal->SecondChart->SetWhenWhere(parms);
    tCompDayBrowser day1(*natal->FirstChart, *natal->SecondChart, env);
    // Changed after the first window was made: that window must keep 2024 and just the later one
    // see 2030.
    natal->SecondChart->Year = 2030;
    tCompDayBrowser day2(*natal->FirstChart, *natal->SecondChart, env);
    EXPECT_EQ(day1.windowTitle(), QStringLiteral("Compare to day: Marie Dupont"));
    EXPECT_NE(day1.SecondChart.get(), day2.SecondChart.get());
    EXPECT_EQ(day1.SecondChart->Year, 2024);
    EXPECT_EQ(day2.SecondChart->Year, 2030);
    EXPECT_EQ(day1.SecondChart->ChartType, 6);
    // From here the opener and its second chart are gone; the page made next must come from the
    // window's own copies.
    natal.reset();
    EXPECT_TRUE(day1.RunAstroAction(QStringLiteral("compd01")));
    EXPECT_TRUE(day1.Response->Content.contains(QStringLiteral("Dupont")));
}

// A Moon return page is dated in the zone its place keeps at the return, as
// the text window dates it: the page and the window's title read that local
// time. A place whose zone is not known reads universal time, marked "UT".
// The moment is the same either way.
TEST_F(Browser, MoonReturnIsShownInTheZoneOfItsPlace)
{
    Write(QStringLiteral("moonret.html"), "<html><body><#header></body></html>");
    // Zone tables that know France alone, one hour east of Greenwich as
    // Paris is in December.
    PlaceTimeLookup() = [](tChart& c) {
        testcharts::SetLocalTime(c, 1);
        return c.Country == 33;
    };
    // Takes the lookup away when the test ends, also when an ASSERT ends it early, so that later
    // tests do not meet it.
    struct tNoZoneTables {
        ~tNoZoneTables() { PlaceTimeLookup() = {}; }
    } restore;
    // The title's date in the page's order too (the fixture's date format).
    ChartSettings().ShortDateFormat = "dd/mm/yyyy";
    tChart paris;
    Person(paris, "Dupont", "Marie", 1980, 11, 6);
    // Person computed the chart for 14:30; the time is changed here, so the chart has to be
    // computed again.
    paris.Hour = 20;
    paris.Minute = 20;
    TheCalc().CalcChart(paris);
    // Zones count as negative to the east: 10:21 in universal time with zone -1.0 reads 11:21 in
    // Paris.
    const struct {
        const char* name;
        int country;
        const char* shown;
        double zone;
    } cases[] = {
        {"Paris", 33, "05/12/2026 11:21", -1.0},
        {"a place without zone tables", 9999, "05/12/2026 10:21 UT", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tParms parms;
        paris.GetWhenWhere(parms);
        parms.Country = c.country;
        parms.Year = 2026;
        parms.Month = 12;
        // The date asked for is the 1st; the return comes on the 5th.
        parms.Day = 1;
        tMoonRetBrowser moon(paris, parms, env);
        const tChart& ret = *moon.FirstChart;
        EXPECT_DOUBLE_EQ(ret.Zone, c.zone);
        // Zone 0.0 stands for "not known" in this table, which works because neither place really
        // keeps universal time there.
        EXPECT_EQ(ret.ZoneKnown, c.zone != 0.0);
        EXPECT_TRUE(moon.windowTitle().endsWith(QString::fromLatin1(c.shown))) << moon.windowTitle().toStdString();
        ASSERT_TRUE(moon.RunAstroAction(QStringLiteral("moonret01")));
        // The two spaces after the time end it, so a "UT" behind the Paris time would fail.
        EXPECT_TRUE(moon.Response->Content.contains(QString::fromLatin1(c.shown) + QStringLiteral("  ")))
            << moon.Response->Content.toStdString();
        // The Moon back at its natal longitude at the moment shown.
        EXPECT_NEAR(std::remainder(ret.BodyLongitude(2) - paris.BodyLongitude(2), 360.0), 0.0, 0.02);
    }
}

// Only the transits browser offers the transit line graph: it is the one
// with a transit list to draw.
TEST_F(Browser, TransitLineGraphOnlyWhereThereAreTransits)
{
    tParms parms;
    chart.GetWhenWhere(parms);
    parms.Year = 2024;
    tTransitParms transitParms;
    chart.GetWhenWhere(transitParms);
    transitParms.Year = 2024;
    transitParms.Months = 1;
    auto second = std::make_shared<tChart>();
    Person(*second, "Doe", "Jane");
    tTransitBrowser transits(chart, transitParms, env);
    tComp2Browser synastry(chart, *second, env);
    tProgressBrowser progress(chart, parms, env);
    tMenuRef flags;
    // The menu flags are reached through a global pointer. It is turned to the local flags for the
    // loop and put back after it, since they end with the test.
    tMenuRef* const before = MenuRef;
    MenuRef = &flags;
    const struct {
        tAstroBrowser* browser;
        bool lineGraph;
    } rows[] = {{&transits, true}, {&synastry, false}, {&progress, false}};
    // The checks inside are EXPECTs, which do not leave the test, so the pointer is put back even
    // after a failure.
    for (const auto& row : rows) {
        // Without it a flag set for the transits would still be set for the synastry.
        flags.Reset();
        row.browser->UpdateMenuItems();
        EXPECT_EQ(flags.Transitslinegraph, row.lineGraph) << row.browser->windowTitle().toStdString();
        EXPECT_TRUE(flags.Sidebyside);
    }
    MenuRef = before;
}

TEST_F(Browser, ModifiedNatalBrowserAsksBeforeClosing)
{
    tNatalBrowser window(chart, env);
    window.Modified = true;
    // The handler reads this by reference, so assigning to it changes the reply to the next
    // question.
    int answer = QMessageBox::Cancel;
    MessageBox::tRequest asked;
    // Takes the place of the fixture's handler to keep the whole request, not just its text.
    // TearDown puts back the one from before the test.
    MessageBox::SetHandler([&](const MessageBox::tRequest& r) {
        messages.append(r.Text);
        asked = r;
        return answer;
    });
    // Cancel keeps the window open.
    EXPECT_FALSE(window.CanClose());
    EXPECT_EQ(messages.last(), QStringLiteral("Save chart data?"));
    // The chart is named under the question too, where a desktop shows no
    // caption on the box.
    EXPECT_EQ(asked.Detail, QStringLiteral("Marie Dupont"));
    EXPECT_EQ(asked.Caption, window.windowTitle());
    EXPECT_EQ(asked.Buttons, int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
    answer = QMessageBox::No;
    // No lets it close without storing.
    EXPECT_TRUE(window.CanClose());
    // Yes without a chart file: nothing stored, the window stays.
    answer = QMessageBox::Yes;
    // The reply is Yes, but no function to store a chart is set yet, so closing is refused and the
    // changes are not lost.
    EXPECT_FALSE(window.CanClose());
    // A chart without a name is stored under its date.
    tChart stored;
    // Set before the next window is made, which gets it with env. It keeps a copy of what it is
    // given, so that the name can be looked at.
    env.StoreChart = [&stored](tChart& c, const std::function<bool()>&, QString&) {
        stored.Assign(c);
        return true;
    };
    chart.NAME.clear();
    tNatalBrowser unnamed(chart, env);
    unnamed.Modified = true;
    EXPECT_TRUE(unnamed.CanClose());
    EXPECT_EQ(stored.NAME, FormatDate(chart));
    // Storing succeeded, so the window no longer counts as changed.
    EXPECT_FALSE(unnamed.Modified);
}

}  // namespace

namespace {

TEST_F(Browser, ChartNamesAreTextInEveryKind)
{
    // Previsions have a template of their own, which the fixture does not write.
    Write(QStringLiteral("prev.html"), "<html><body><#header></body></html>");
    // A name with markup for the first chart, and below another for the second, so that a page
    // naming either one is put to the test.
    Person(chart, "<script>alert(1)</script>", "Eve");
    tParms parms;
    chart.GetWhenWhere(parms);
    parms.Year = 2024;
    parms.Step = 24;
    parms.Steps = 1;
    const tTransitParms transitParms = TenPlanets(parms);
    auto second = std::make_shared<tChart>();
    Person(*second, "<b>Partner</b>", "");
    std::vector<std::unique_ptr<tAstroBrowser>> windows;
    windows.push_back(std::make_unique<tNatalBrowser>(chart, env));
    windows.push_back(std::make_unique<tTransitBrowser>(chart, transitParms, env));
    windows.push_back(std::make_unique<tCompDayBrowser>(chart, *second, env));
    windows.push_back(std::make_unique<tComp2Browser>(chart, *second, env));
    windows.push_back(std::make_unique<tPrevBrowser>(chart, parms, env));
    windows.push_back(std::make_unique<tSunRetBrowser>(chart, parms, env));
    windows.push_back(std::make_unique<tMoonRetBrowser>(chart, parms, env));
    windows.push_back(std::make_unique<tProgressBrowser>(chart, parms, env));
    for (const auto& window : windows) {
        // The part of the address after the last slash is the action, which is then run directly,
        // without a web view.
        const QString action = window->PageAddress().section(QLatin1Char('/'), -1);
        SCOPED_TRACE(action.toStdString());
        ASSERT_TRUE(window->RunAstroAction(action)) << window->LastError.toStdString();
        const QString& page = window->Response->Content;
        EXPECT_FALSE(page.contains(QStringLiteral("<script>"))) << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("<b>Partner")));
        // The progressed chart has no names of its own.
        if (action != QLatin1String("progress")) {
            // Either name is enough, because the kinds do not all show the same chart.
            EXPECT_TRUE(page.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")) ||
                        page.contains(QStringLiteral("&lt;b&gt;Partner")))
                << page.toStdString();
        }
        // A caption is plain text, so the name stands there as typed, without the escapes of the
        // page.
        EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("<script>alert(1)</script>")) ||
                    window->windowTitle().contains(QStringLiteral("Eve")))
            << window->windowTitle().toStdString();
    }
}

}  // namespace

namespace {

TEST_F(Browser, WheelWindowsOnTheBrowsersCharts)
{
    QList<QWidget*> opened;
    // Takes the windows a browser opens instead of showing them, so that they can be counted and
    // their types looked at.
    TBrowser::SetChildOpener([&opened](QWidget* window) { opened.append(window); });
    tNatalBrowser natal(chart, env);
    natal.DisplayGraph(14);
    natal.DisplayGraph(7);  // no such wheel
    natal.SideBySide();     // no second chart yet
    // One window from three calls: the unknown wheel and the missing second chart opened none.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_NE(dynamic_cast<TAstroGraphicWindow*>(opened[0]), nullptr);
    natal.SecondChart = std::make_shared<tChart>();
    Person(*natal.SecondChart, "Doe", "Jane");
    // The command's number for the side-by-side window, which opens now that there is a second
    // chart.
    natal.DoCommand(6);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_NE(dynamic_cast<TSideBySideWindow*>(opened[1]), nullptr);
    // The opener refers to the local list, so it is taken away before that list ends. The windows
    // it took have no other owner and are deleted here, before the browser whose charts they show.
    TBrowser::SetChildOpener({});
    qDeleteAll(opened);
}

}  // namespace

namespace {

// Text windows and printouts are not made by the browser: it hands a request to a function of env.
// The test keeps the requests and checks what was asked for, on which charts, without anything
// being printed.
TEST_F(Browser, TextWindowsAndPrintoutsComeFromTheTextSide)
{
    std::vector<tTextRequest> asked;
    // Set before the browsers are made, as they get it with env.
    env.TextSide = [&asked](const tTextRequest& r) { asked.push_back(r); };
    tParms parms;
    chart.GetWhenWhere(parms);
    parms.Year = 2024;
    parms.Months = 34;
    tTransitParms transitParms;
    chart.GetWhenWhere(transitParms);
    transitParms.Year = 2024;
    transitParms.Months = 1;
    transitParms.Selection[5] = 1;
    tNatalBrowser natal(chart, env);
    natal.SecondChart = std::make_shared<tChart>();
    Person(*natal.SecondChart, "Doe", "Jane");
    tTransitBrowser transits(chart, transitParms, env);
    tCompDayBrowser day(chart, *natal.SecondChart, env);
    tComp2Browser synastry(chart, *natal.SecondChart, env);
    tSunRetBrowser sun(chart, parms, env);
    tMoonRetBrowser moon(chart, parms, env);
    tProgressBrowser progress(chart, parms, env);

    using K = tTextRequest;
    using R = tTextRequest::tReport;
    // The same number means different requests in different kinds: 10 compares a return in the
    // Moon window and a progression in the progression window, and 2 prints a birth chart or a
    // comparison.
    const struct {
        const char* name;
        tAstroBrowser* window;
        int code;
        K::tKind kind;
        R report;
        bool withSecond;
    } cases[] = {
        {"natal list", &natal, 20, K::ListWindow, R::Chart, false},
        {"natal aspects button", &natal, 21, K::AspectsWindow, R::Chart, false},
        {"analysis of a return", &sun, 9, K::AnalysisWindow, R::Chart, false},
        {"natal chart print", &natal, 2, K::NatalPrint, R::Chart, true},
        {"natal analysis print", &natal, 3, K::NatalPrint, R::Analysis, true},
        {"natal wheel print", &natal, 4, K::NatalGraphPrint, R::Chart, true},
        {"mid-points of a synastry", &synastry, 26, K::MidpointsWindow, R::Chart, true},
        {"transits print", &transits, 5, K::TransitsPrint, R::All, false},
        {"compare-to-day print", &day, 2, K::CompareDayPrint, R::Chart, true},
        {"synastry analysis print", &synastry, 3, K::Compare2Print, R::Analysis, true},
        {"sun return print", &sun, 5, K::ReturnPrint, R::All, true},
        {"moon return compared", &moon, 10, K::RevCompareWindow, R::Chart, true},
        {"progression print", &progress, 3, K::ProgressionPrint, R::Analysis, true},
        {"progression compared", &progress, 10, K::ProgCompareWindow, R::Chart, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that asked[0] is the request of this command.
        asked.clear();
        c.window->DoCommand(c.code);
        // ASSERT, since the lines below read the first entry.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].Kind, c.kind);
        EXPECT_EQ(asked[0].Report, c.report);
        // The window's own charts: its first chart, and its second where
        // the technique compares two.
        EXPECT_EQ(asked[0].First, c.window->FirstChart.get());
        if (c.withSecond) {
            // For the transits print neither branch applies, so its second chart is left open.
            EXPECT_EQ(asked[0].Second, c.window->SecondChart.get());
        } else if (c.kind != K::TransitsPrint) {
            EXPECT_EQ(asked[0].Second, nullptr);
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    asked.clear();
    transits.PrintAnalysis();
    ASSERT_EQ(asked.size(), 1u);
    // The request points to the window's own list; the transits are not searched again for it.
    EXPECT_EQ(asked[0].Transits, &transits.TransitList);
    asked.clear();
    sun.PrintAnalysis();
    ASSERT_EQ(asked.size(), 1u);
    // The year of the return less that of the birth: a return in 2024 for a birth in 1990 gives
    // 34.
    EXPECT_EQ(asked[0].Age, sun.FirstChart->Year - chart.Year);
    asked.clear();
    progress.PrintAll();
    ASSERT_EQ(asked.size(), 1u);
    // The birth day, 5 March, in the year asked for. Going through QDate compares the three fields
    // at once.
    EXPECT_EQ(QDate(asked[0].ProgDate.Year, asked[0].ProgDate.Month, asked[0].ProgDate.Day), QDate(2024, 3, 5));
    // Print all of a birth chart: the text, then its wheel.
    asked.clear();
    natal.PrintAll();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Report, R::All);
    EXPECT_EQ(asked[1].Kind, K::NatalGraphPrint);

    // Without a second chart there are no mid-points to show.
    asked.clear();
    // A new window, because the one above was given a second chart.
    tNatalBrowser alone(chart, env);
    alone.MidPoints();
    EXPECT_TRUE(asked.empty());
    // A return has no chart printout: a message, not silence.
    sun.PrintChart();
    // The refusal comes from the browser itself: no request went out.
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("no printout")));
    // Without a text side (a browser made outside the main form) the
    // commands say they are not available.
    tBrowserEnv bare = env;
    bare.TextSide = {};
    tSunRetBrowser plain(chart, parms, bare);
    plain.DoCommand(10);
    // The second message of the test, after the one about the missing printout.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].contains(QStringLiteral("not available")));
}

TEST_F(Browser, DiagramWindowsAndBiWheelsOnTheBrowsersCharts)
{
    QList<QWidget*> opened;
    TBrowser::SetChildOpener([&opened](QWidget* w) { opened.append(w); });
    // Gives a null pointer when nothing was opened, so that the casts below fail their check and
    // do not crash.
    const auto last = [&opened] { return opened.isEmpty() ? nullptr : opened.last(); };
    bool accept = true;
    // Answers the dialogs that ask for a step or a transit. Setting accept to false turns it into
    // a user who cancels, without another handler.
    DialogRunner::tScopedHandler answer([&accept](QDialog& dialog) {
        if (!accept)
            return int(QDialog::Rejected);
        // Takes the second transit of the list, so there must be at least two.
        if (auto* chooser = dynamic_cast<TTransChooseDlg*>(&dialog))
            chooser->ListBox1->setCurrentItem(chooser->ListBox1->topLevelItem(1));
        dialog.accept();
        return dialog.result();
    });

    tNatalBrowser natal(chart, env);
    // These numbers are commands, not wheels: 14 is the pie here, while DisplayGraph(14) opens a
    // wheel.
    natal.DoCommand(14);
    EXPECT_NE(dynamic_cast<TValuePieWindow*>(last()), nullptr);
    natal.DoCommand(15);
    EXPECT_NE(dynamic_cast<TValueBarWindow*>(last()), nullptr);
    natal.AspectGrid();
    EXPECT_NE(dynamic_cast<TAspectTableWindow*>(last()), nullptr);
    natal.LineGraph();
    auto* lines = dynamic_cast<TLineGraphWindow*>(last());
    ASSERT_NE(lines, nullptr);
    // 7 * 24 * 60 is 10080 minutes.
    EXPECT_EQ(lines->Step, 7 * 24 * 60);  // the proposed week, in minutes
    accept = false;
    natal.LineGraph();
    EXPECT_EQ(last(), lines);  // Cancel opens nothing
    accept = true;

    tParms parms;
    chart.GetWhenWhere(parms);
    parms.Step = 24;
    parms.Steps = 3;
    tPrevBrowser prev(chart, parms, env);
    prev.PrevGraph();
    auto* graph = dynamic_cast<TPrevGraphWindow*>(last());
    ASSERT_NE(graph, nullptr);
    // The graph draws the previsions the browser already has, one for each of its entries.
    EXPECT_EQ(graph->Previsions.Count(), prev.PrevisionList.Count());

    auto second = std::make_shared<tChart>();
    Person(*second, "Doe", "Jane");
    tCompDayBrowser day(chart, *second, env);
    tComp2Browser synastry(chart, *second, env);
    // The same two numbers pick different window types by kind: the comparison with a day here,
    // that of two persons further down.
    day.DisplayGraph(1);
    EXPECT_NE(dynamic_cast<tCompareDayGWindow*>(last()), nullptr);
    day.DisplayGraph(2);
    EXPECT_NE(dynamic_cast<tCompareDayGUSWindow*>(last()), nullptr);
    synastry.DisplayGraph(1);
    EXPECT_NE(dynamic_cast<tCompare2GWindow*>(last()), nullptr);
    synastry.DisplayGraph(2);
    EXPECT_NE(dynamic_cast<tCompare2GUSWindow*>(last()), nullptr);

    tTransitParms transitParms;
    chart.GetWhenWhere(transitParms);
    transitParms.Year = 2024;
    transitParms.Months = 2;
    for (int planet = 1; planet <= 10; ++planet)
        transitParms.Selection[static_cast<std::size_t>(planet)] = 1;
    tTransitBrowser transits(chart, transitParms, env);
    // The chooser's handler takes the entry at index 1.
    ASSERT_GT(transits.TransitList.Count(), 1);
    transits.DisplayGraph(2);
    EXPECT_NE(dynamic_cast<tTransitsGUSWindow*>(last()), nullptr);
    // The chart made for the transit's moment goes without houses.
    EXPECT_EQ(transits.SecondChart->HouseSystem, NoHouses);
    transits.TransitsLineGraph();
    auto* transitLines = dynamic_cast<TTransLineGraphWindow*>(last());
    ASSERT_NE(transitLines, nullptr);
    // TransitStepDays gives days and the graph counts in minutes, hence the factor of 1440.
    EXPECT_EQ(transitLines->Step, TransitStepDays(transits.TransitList) * 24 * 60);
    // The page keeps the parameters its list was found with.
    EXPECT_EQ(transits.TransitParms.Step, transitParms.Step);

    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Ends the opener's hold on the local list, then deletes the windows while the browsers they
    // came from still exist.
    TBrowser::SetChildOpener({});
    qDeleteAll(opened);
}

}  // namespace

namespace {

TEST_F(Browser, TransitGraphicsOnTheChosenTransit)
{
    tTransitParms parms;
    chart.GetWhenWhere(parms);
    parms.Year = 2024;
    parms.Months = 2;
    for (int planet = 1; planet <= 10; ++planet)
        parms.Selection[static_cast<std::size_t>(planet)] = 1;
    tTransitBrowser window(chart, parms, env);
    // The second transit is chosen below, so one would not do.
    ASSERT_GT(window.TransitList.Count(), 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Transits: Marie Dupont"));
    QList<QWidget*> opened;
    TBrowser::SetChildOpener([&opened](QWidget* w) { opened.append(w); });
    // Picks the transit at index 1 and accepts; a dialog of another type is cancelled.
    DialogRunner::tScopedHandler choose([](QDialog& dialog) {
        auto* chooser = dynamic_cast<TTransChooseDlg*>(&dialog);
        if (!chooser)
            return int(QDialog::Rejected);
        chooser->ListBox1->setCurrentItem(chooser->ListBox1->topLevelItem(1));
        dialog.accept();
        return dialog.result();
    });
    // The choice fills the browser's second chart, which is then shown beside the first.
    window.SideBySide();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_NE(dynamic_cast<TSideBySideWindow*>(opened[0]), nullptr);
    ASSERT_TRUE(window.SecondChart);
    // The moment at which the chosen transit is exact. The reference points into the window's
    // list, so the window must outlive its use.
    const tDateTimeRec& exact = window.TransitList.Items(1)->exact;
    EXPECT_EQ(QDate(window.SecondChart->Year, window.SecondChart->Month, window.SecondChart->Day),
              QDate(exact.Year, exact.Month, exact.Day));
    // Without houses here; the natal browser opened next makes its own chart of the same moment.
    EXPECT_EQ(window.SecondChart->HouseSystem, NoHouses);
    // A natal browser on the transit's moment, with houses.
    window.SecondChartCommand();
    ASSERT_EQ(opened.size(), 2);
    // The cast tells a natal browser from another window the opener may have been given.
    auto* natal = dynamic_cast<tNatalBrowser*>(opened[1]);
    ASSERT_NE(natal, nullptr);
    EXPECT_EQ(natal->FirstChart->Day, exact.Day);
    TBrowser::SetChildOpener({});
    qDeleteAll(opened);
}

}  // namespace

namespace {

// Transits over decades in web mode: the search runs behind a progress
// dialog, whose Cancel opens nothing and says nothing; let run, the window
// opens on the whole list and its page lists the first transits and says
// how many of how many.
TEST_F(Browser, ALongTransitSearchRunsBehindAProgressDialog)
{
    // With nothing but the table in it, the page shows whether the list was cut.
    Write(QStringLiteral("trans.html"), "<html><body><#table></body></html>");
    QList<QWidget*> opened;
    TBrowser::SetChildOpener([&opened](QWidget* w) { opened.append(w); });
    // A fixed day to start from, so that the search covers the same years on whatever day the test
    // runs.
    tMaskDate::SetToday([] { return QDate(2026, 3, 1); });
    bool cancel = true;
    int progressRuns = 0;
    // Plays both dialogs in turn: it fills in the transits dialog, then lets the progress dialog
    // run or cancels it.
    DialogRunner::tScopedHandler handler([&](QDialog& dialog) {
        if (auto* transits = dynamic_cast<TTransitsDlg*>(&dialog)) {
            transits->show();
            // The ten rows are the planets to follow; with so many, the long search finds more
            // transits than the page lists.
            for (int row = 0; row < 10; ++row)
                transits->PlanetsLB->item(row)->setSelected(true);
            // 600 months are 50 years.
            transits->StepED->setText(QStringLiteral("600"));
            transits->accept();
            return transits->result();
        }
        // A cast to a reference throws on a dialog of another type, so an unexpected one fails the
        // test.
        auto& progress = dynamic_cast<TProgressDlg&>(dialog);
        ++progressRuns;
        // Cancel is pressed on the first sign of progress, so the search is stopped while it runs
        // and not before it starts.
        if (cancel)
            QObject::connect(&progress, &TProgressDlg::Advanced, &progress, [&progress] { progress.CancelBtn->click(); });
        // Run for real, unlike the dialog above, so that its signals and its Cancel button work as
        // for a user.
        return progress.exec();
    });
    tNatalBrowser natal(chart, env);
    natal.Transits();
    EXPECT_EQ(progressRuns, 1);
    // The search was started and cancelled, and no window came of it.
    EXPECT_TRUE(opened.isEmpty());

    cancel = false;
    natal.Transits();
    // Gives the real date back before the checks, so that a failed ASSERT cannot leave the fixed
    // one to later tests.
    tMaskDate::SetToday({});
    // Counted over both searches, one run each.
    EXPECT_EQ(progressRuns, 2);
    ASSERT_EQ(opened.size(), 1);
    auto* window = dynamic_cast<tTransitBrowser*>(opened[0]);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->TransitParms.Months, 600);
    const int count = window->TransitList.Count();
    // More than the table takes; otherwise the page would have no reason to say that it was cut.
    EXPECT_GT(count, tAstroHTMLpage::MaxTransitRows);
    // The second number is the full count: the window keeps the whole list and just the page is
    // shortened.
    EXPECT_TRUE(window->Response->Content.contains(
        QStringLiteral("The table lists the first %1 of the %2 transits").arg(tAstroHTMLpage::MaxTransitRows).arg(count)));
    // Covers the cancelled search too: Cancel is not reported as a failure.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    TBrowser::SetChildOpener({});
    qDeleteAll(opened);
}

}  // namespace
