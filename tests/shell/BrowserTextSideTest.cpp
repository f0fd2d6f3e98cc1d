// What the browsers ask of the text side: text windows on the browser's
// charts (copies), and printouts whose aspect lists are made for them.

#include "ChartWindowFixture.h"
#include "PdfTools.h"
#include "ReportTestFixture.h"
#include "tests/engine/texts/QStringPrinter.h"

#include "engine/techniques/Calc2.h"
#include "engine/techniques/Transits.h"
#include "shell/BrowserTextSide.h"
#include "shell/qn_w5.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reportfix;

namespace {

// Shared state for the tests below: two calculated charts and the record of windows opened.
// Members are destroyed in reverse order, so opened goes before the charts and the environment in
// fix.
struct tTextSide {
    tFixture fix;
    tChart natal, second;
    chartwindows::tOpened opened;

    tTextSide()
    {
        Paris(natal);
        Paris(second);
        // Both charts start from the same data. The name and year must change before CalcChart
        // runs, so that the second chart is calculated for 1985, and "Martin" is the name the
        // tests look for afterwards.
        second.NAME = "Martin";
        second.Year = 1985;
        fix.env.GetCalc().CalcChart(natal);
        fix.env.GetCalc().CalcChart(second);
    }
};

TEST(BrowserTextSide, TextWindowsOnTheBrowsersCharts)
{
    tTextSide f;
    const auto serve = BrowserTextSide(f.fix.env);
    // The request holds plain pointers into f, so it may only be served while f lives. Fields not
    // set here keep their defaults.
    const auto request = [&](tTextRequest::tKind kind, const tChart* second) {
        tTextRequest r;
        r.Kind = kind;
        r.First = &f.natal;
        r.Second = second;
        return r;
    };
    serve(request(tTextRequest::ListWindow, nullptr));
    auto* list = f.opened.Last<TListWindow>();
    // ASSERT rather than EXPECT, because the pointer is dereferenced next; the windows that are
    // only checked for existence use EXPECT.
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->Chart1.get(), &f.natal);  // a copy of its own
    EXPECT_EQ(list->Chart1->NAME, "Dupont");
    serve(request(tTextRequest::AspectsWindow, nullptr));
    EXPECT_NE(f.opened.Last<TAspectsWindow>(), nullptr);
    serve(request(tTextRequest::AnalysisWindow, nullptr));
    EXPECT_NE(f.opened.Last<TAnalysisWindow>(), nullptr);
    serve(request(tTextRequest::MidpointsWindow, &f.second));
    auto* mid = f.opened.Last<TMidpointsWindow>();
    ASSERT_NE(mid, nullptr);
    EXPECT_EQ(mid->Chart1->NAME, "Martin");  // the window names the pair after its second chart
    serve(request(tTextRequest::RevCompareWindow, &f.second));
    EXPECT_NE(f.opened.Last<TRevCompareWindow>(), nullptr);
    serve(request(tTextRequest::ProgCompareWindow, &f.second));
    EXPECT_NE(f.opened.Last<TProgCompareWindow>(), nullptr);
    // The two-chart kinds without a second chart open nothing.
    const int before = f.opened.Windows.size();
    // One window kind and one print kind are tried, and the window count must be the same after
    // both.
    serve(request(tTextRequest::MidpointsWindow, nullptr));
    serve(request(tTextRequest::CompareDayPrint, nullptr));
    EXPECT_EQ(f.opened.Windows.size(), before);
}

TEST(BrowserTextSide, PrintoutsOfTheBrowserKinds)
{
    ASSERT_TRUE(pdftest::HavePoppler()) << "poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed";
    tTextSide f;
    f.fix.env.CompareAnalysis = [](const tChart&, int, tReportEnv::tComparison, const tAspectsCollection& list,
                                   const tChart* other) {
        return QStringLiteral("Comparison of %1 aspects with %2")
            .arg(list.Count())
            .arg(other ? QString::fromStdString(other->NAME) : QStringLiteral("none"));
    };
    tTransitsCollection transits;
    QTemporaryDir dir;
    using K = tTextRequest;
    // Each row pairs a request with a text that must occur somewhere in its PDF.
    const struct {
        const char* name;
        K::tKind kind;
        K::tReport report;
        const char* expected;
    } cases[] = {
        {"natal chart", K::NatalPrint, K::tReport::Chart, "Julian day"},
        {"natal analysis", K::NatalPrint, K::tReport::Analysis, "section"},
        {"compare to day", K::CompareDayPrint, K::tReport::Analysis, "aspects with Martin"},
        {"synastry", K::Compare2Print, K::tReport::All, "aspects with Martin"},
        {"transits", K::TransitsPrint, K::tReport::Chart, "Dupont"},
        {"return", K::ReturnPrint, K::tReport::All, "Dupont"},
        {"progression", K::ProgressionPrint, K::tReport::Analysis, "Dupont"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A file per case, print0.pdf to print6.pdf, so that the pages and text read back belong
        // to this case alone.
        const QString pdf = dir.filePath(QStringLiteral("print%1.pdf").arg(n++));
        QPrinter printer(QPrinter::HighResolution);
        pdftest::PdfPrinter(printer, pdf, 5.0);
        // Every case fills in the same fields, whatever its kind; only Kind and Report vary.
        tTextRequest r;
        r.Kind = c.kind;
        r.Report = c.report;
        r.First = &f.natal;
        r.Second = &f.second;
        r.Transits = &transits;
        r.Age = 34;
        r.ProgDate = tDateTimeRec{2024, 3, 5, 0, 0};
        BrowserTextSide(f.fix.env, &printer)(r);
        // Without a page the whole test ends here, and the trace names the case.
        ASSERT_GE(pdftest::PdfPages(pdf), 1);
        const QString text = pdftest::Run("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(text.contains(QLatin1String(c.expected))) << text.left(400).toStdString();
        // The comparisons print the aspects the printout made for itself.
        if (c.kind == K::CompareDayPrint || c.kind == K::Compare2Print) {
            // The expected text alone would not catch an empty list, since "Comparison of 0
            // aspects with Martin" also contains "aspects with Martin". The leading "of" keeps a
            // count such as 10 from matching.
            EXPECT_FALSE(text.contains(QStringLiteral("Comparison of 0 aspects"))) << text.left(400).toStdString();
        }
    }
    EXPECT_TRUE(f.opened.Windows.isEmpty());
}

}  // namespace
