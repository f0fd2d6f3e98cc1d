// The transits window without databases: the search it runs, its table,
// its event commands and the windows they open.

#include "ChartWindowFixture.h"
#include "PdfTools.h"
#include "ReportTestFixture.h"
#include "tests/engine/texts/QStringPrinter.h"
#include "ShellFixture.h"
#include "TableColumns.h"

#include "engine/chart/TextHelpers.h"
#include "engine/techniques/Calc2.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MenuRef.h"
#include "platform/widgets/ProgramPrinter.h"
#include "platform/widgets/ProgressDlg.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/dialogs/TechniqueDlg.h"
#include "shell/dialogs/TransDlg.h"
#include "shell/dialogs/xMasks.h"
#include "shell/qn_w3.h"
#include "tests/support/FixedClock.h"
#include "tests/support/PrintDialogAnswer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace chartwindows;
using namespace reportfix;

namespace {

QString Str(const std::string& s) { return QString::fromStdString(s); }

/// The exact-moment lines of the window's table, in order.
QStringList ExactLines(const QString& text)
{
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.endsWith(QStringLiteral(" GMT = 0°")))
            out << line;
    return out;
}

}  // namespace

// Transits on the natal window: the dialog's period and planets go to the
// search, whose exact moments the window's table shows in its order.
TEST(TransitsWindowTest, TransitsCommandShowsTheEngineSearch)
{
    tFixture fix;
    fix.sections = {QStringLiteral("name"), QStringLiteral("aspects")};
    tOpened opened;
    clocktest::tFixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC));
    DialogRunner::tScopedHandler handler([](QDialog& dialog) {
        auto& transits = dynamic_cast<TTransitsDlg&>(dialog);
        transits.show();
        for (int row = 4; row < 10; ++row)  // Mars to Pluto
            transits.PlanetsLB->item(row)->setSelected(true);
        transits.StepED->setText(QStringLiteral("12"));
        transits.accept();
        return transits.result();
    });
    tChart chart;
    Paris(chart);
    TNatalWindow natal(nullptr, chart, nullptr, fix.env);
    natal.DoCommand(18);
    auto* window = opened.Last<TTransitsWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Transits: Dupont Marie"));
    const tTransitParms& parms = window->Parms;
    EXPECT_EQ(parms.Months, 12);
    EXPECT_EQ(parms.Year * 10000 + parms.Month * 100 + parms.Day, 20260301);
    EXPECT_EQ(parms.Place, "Paris");
    for (int id = 1; id <= 10; ++id)
        EXPECT_EQ(parms.Selection[std::size_t(id)], id >= 5 ? 1 : 0) << id;

    tTransitsCollection expected;
    tTransits search;
    search.Calc(*natal.Chart1, expected, parms, fix.env.Aspects);
    ASSERT_GT(expected.Count(), 0);
    const QStringList lines = ExactLines(window->PlainText());
    ASSERT_EQ(lines.size(), expected.Count());
    for (int i = 0; i < expected.Count(); ++i) {
        const tTransitrec& t = *expected.Items(i);
        EXPECT_EQ(lines[i], QStringLiteral("\t") + Str(FormatDate(t.exact)) + QLatin1Char('\t') +
                                Str(FormatTime(t.exact)) + QStringLiteral(" GMT = 0°"));
    }
    EXPECT_TRUE(window->FormCloseQuery());
}

// The four lines of a transit: the signed angle, the orb limit in degrees
// and minutes (1.5 is 1.30), "R", the score; an empty period gives the
// heading and one empty line.
TEST(TransitsWindowTest, TableLinesOfOneTransit)
{
    tFixture fix;
    tChart chart;
    Paris(chart);
    TTransitsWindow window(nullptr, chart, Year2026(), fix.env);
    window.Transits.Clear();
    window.RichEdit->clear();
    window.DisplayTableAspects();
    EXPECT_EQ(window.PlainText(), QStringLiteral("Transit\tAspect\tRadix\tAngle/orb/retro\n\n"));

    auto* t = new tTransitrec;
    t->planet = 7;
    t->natalPoint = 1;
    t->aspectIndex = 7;  // trine, -120
    t->orb = 1.5;
    t->score = 7.6;
    t->retrograde = 1;
    t->start = {2026, 4, 2, 3, 4};
    t->exact = {2026, 5, 6, 7, 8};
    t->end = {2026, 6, 9, 10, 11};
    window.Transits.Add(t);
    window.RichEdit->clear();
    window.DisplayTableAspects();
    const QStringList lines = window.PlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Saturn\t"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\tSun\t-120 +/- 1.30\tR\t  8"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("\t") + Str(FormatDate(t->start)) + QStringLiteral("\t03:04 GMT"));
    EXPECT_EQ(lines[3], QStringLiteral("\t") + Str(FormatDate(t->exact)) + QStringLiteral("\t07:08 GMT = 0°"));
    EXPECT_EQ(lines[4], QStringLiteral("\t") + Str(FormatDate(t->end)) + QStringLiteral("\t10:11 GMT"));
    EXPECT_EQ(lines[5], QString());
}

// Each column of the table is wide enough for its longest text, in every
// language: the retrograde mark of a sextile to the node stands in its own
// column as that of a trine at -120 does, and no aspect or point name
// pushes the rest of its line on to a later stop.
TEST(TransitsWindowTest, EveryFieldStartsAtItsColumnInEveryLanguage)
{
    for (const tablecolumns::tLanguage& language : tablecolumns::Languages()) {
        SCOPED_TRACE(language.Name);
        tFixture fix;
        const tablecolumns::tInLanguage in(language, fix.env, fix.options);
        tChart chart;
        Paris(chart);
        TTransitsWindow window(nullptr, chart, Year2026(), fix.env);
        window.Transits.Clear();
        tablecolumns::AddTransitsOfEveryWidth(window.Transits);
        window.RichEdit->clear();
        window.DisplayTableAspects();
        const QString text = window.PlainText();
        ASSERT_TRUE(text.contains(language.Points[5] + QLatin1Char('\t') + language.Aspects[1] + QLatin1Char('\t') +
                                  language.Points[11] + QStringLiteral("\t 60 +/- 1.00\tR\t 80")))
            << text.toStdString();
        ASSERT_TRUE(text.contains(QStringLiteral("-120 +/- 2.00\tR\t 80"))) << text.toStdString();
        tablecolumns::ExpectEveryFieldAtItsStop(*window.RichEdit->document(), 20);
    }
}

// Second chart: the user picks a transit and gets a natal window of its
// exact moment (in universal time where, as here, no zone of the place is
// known), in the natal zodiac and house system, which closes without
// asking; cancelling opens nothing.
TEST(TransitsWindowTest, EventOpensAChartOfTheExactMoment)
{
    shelltest::tRecorder recorder;
    tFixture fix;
    tOpened opened;
    tChart chart;
    Paris(chart);
    chart.Zodiac = 1;
    chart.HouseSystem = 4;
    TTransitsWindow window(nullptr, chart, Year2026(), fix.env);
    ASSERT_GE(window.Transits.Count(), 2);
    int pick = 1;
    DialogRunner::tScopedHandler handler([&](QDialog& dialog) {
        auto& chooser = dynamic_cast<TTransChooseDlg&>(dialog);
        chooser.show();
        if (pick >= 0)
            chooser.ListBox1->setCurrentItem(chooser.ListBox1->topLevelItem(pick));
        chooser.accept();
        return chooser.result();
    });
    window.DoCommand(11);
    auto* natal = opened.Last<TNatalWindow>();
    ASSERT_NE(natal, nullptr);
    const tTransitrec& t = *window.Transits.Items(1);
    EXPECT_EQ(natal->Chart1->Year, t.exact.Year);
    EXPECT_EQ(natal->Chart1->Day, t.exact.Day);
    EXPECT_EQ(natal->Chart1->Hour, t.exact.Hour);
    EXPECT_EQ(natal->Chart1->Minute, t.exact.Minute);
    EXPECT_DOUBLE_EQ(natal->Chart1->Zone, 0.0);
    EXPECT_FALSE(natal->Chart1->ZoneKnown) << "no zone tables here: the time is marked UT";
    EXPECT_NE(natal->Chart1->Zodiac, 0.0);
    EXPECT_EQ(natal->Chart1->HouseSystem, 4);
    EXPECT_EQ(window.Chart2->ChartType, 5);
    EXPECT_TRUE(natal->FormCloseQuery());
    EXPECT_TRUE(recorder.Messages.isEmpty());

    pick = -1;  // OK with no row: a cancel
    const qsizetype before = opened.Windows.size();
    window.DoCommand(11);
    EXPECT_EQ(opened.Windows.size(), before);
}

// A birth entered in the Julian calendar: the search gives Gregorian dates,
// and the chart of an event shows the transiting planet exactly at its
// aspect to the natal point (the natal chart keeps its calendar).
TEST(TransitsWindowTest, EventOfAJulianBirthIsAtTheExactAspect)
{
    tFixture fix;
    tOpened opened;
    tChart chart;
    Paris(chart);
    SetBirth(chart, 1642, 12, 25, 1, 30, 0.0, 52.48, 0.38);
    chart.Calendar = 1;
    TTransitsWindow window(nullptr, chart, Year2026(), fix.env);
    ASSERT_GE(window.Transits.Count(), 3);
    int pick = 0;
    DialogRunner::tScopedHandler handler([&](QDialog& dialog) {
        auto& chooser = dynamic_cast<TTransChooseDlg&>(dialog);
        chooser.show();
        chooser.ListBox1->setCurrentItem(chooser.ListBox1->topLevelItem(pick));
        chooser.accept();
        return chooser.result();
    });
    for (pick = 0; pick < 3; ++pick) {
        SCOPED_TRACE(pick);
        window.DoCommand(11);
        auto* event = opened.Last<TNatalWindow>();
        ASSERT_NE(event, nullptr);
        const tTransitrec& t = *window.Transits.Items(pick);
        const double target = window.Chart1->BodyLongitude(t.natalPoint) + SignedAngle[std::size_t(t.aspectIndex)];
        EXPECT_NEAR(std::remainder(event->Chart1->BodyLongitude(t.planet) - target, 360.0), 0.0, 0.01);
        EXPECT_EQ(event->Chart1->Calendar, 0);
    }
    EXPECT_EQ(window.Chart1->Calendar, 1);
}

// The transits window's own commands: a transit analysis on its list, its
// menu flags, and its interpretation from the transits module.
TEST(TransitsWindowTest, AnalysisAndMenuFlags)
{
    tFixture fix;
    tOpened opened;
    QList<int> sections;
    fix.env.TransitsAnalysis = [&](const tChart&, int section, const tTransitsCollection& list) {
        sections << section;
        return QStringLiteral("%1 transits").arg(list.Count());
    };
    tChart chart;
    Paris(chart);
    auto* window = new TTransitsWindow(nullptr, chart, Year2026(), fix.env);
    window->DoCommand(9);
    EXPECT_TRUE(window->PlainText().contains(QStringLiteral("%1 transits").arg(window->Transits.Count())));
    window->NewAnalysis();
    delete window;  // the analysis window keeps its own list
    auto* analysis = opened.Last<TTransAnalysisWindow>();
    ASSERT_NE(analysis, nullptr);
    analysis->DoCommand(9);
    EXPECT_EQ(sections, (QList<int>{1, 1, 1}));

    TTransitsWindow other(nullptr, chart, Year2026(), fix.env);
    tMenuRef flags;
    MenuRef = &flags;
    other.UpdateMenuItems();
    MenuRef = nullptr;
    EXPECT_TRUE(flags.Chart1 && flags.NewAnalysis && flags.InsertAnalysis && flags.Chart21 && flags.Compare2 &&
                flags.Secondchart && flags.Graphics1 && flags.DaisywheelM0 && flags.Sidebyside && flags.Sidebyside2 &&
                flags.Transitslinegraph);
    EXPECT_FALSE(flags.NewAspects || flags.InsertAspects || flags.Midpoints || flags.Aspectgrid1 || flags.NewList);
}

// The transit line graph starts at the date the dialog gives, not at the
// start of the transits period.
TEST(TransitsWindowTest, LineGraphStartsAtTheDialogsDate)
{
    tFixture fix;
    tChart chart;
    Paris(chart);
    TTransitsWindow window(nullptr, chart, Year2026(), fix.env);
    std::unique_ptr<tChart> from;
    int step = 0;
    TechniqueWindows().TransitsLineGraph = [&](QWidget*, const tChart&, const tChart& second, int hours, int,
                                               const tReportEnv&) {
        from = std::make_unique<tChart>();
        from->Assign(second);
        step = hours;
    };
    clocktest::tFixedClock clock(QDateTime(QDate(2026, 9, 14), QTime(9, 0), Qt::UTC));
    tAcceptDialogs accept;
    window.TransitsLineGraph();
    TechniqueWindows() = {};
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->Year * 10000 + from->Month * 100 + from->Day, 20260914);
    EXPECT_EQ(step, 168);
}


namespace {

/// Resident and peak memory of this process in kB (the peak since the
/// last ResetPeakMemory).
qint64 MemoryKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    return -1;
}

void ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

/// 600 months of all ten planets, the largest search the dialog allows.
tTransitParms FiftyYears()
{
    tTransitParms parms = Year2026();
    parms.Months = 600;
    for (int id = 1; id <= 10; ++id)
        parms.Selection[std::size_t(id)] = 1;
    return parms;
}

}  // namespace

// The longest search runs behind a progress dialog that moves, writes its
// tens of thousands of transits in a few bytes each, and gives its memory
// back when the window closes.
TEST(TransitsWindowTest, FiftyYearsOfEveryPlanetStayWithinAMemoryBound)
{
    tFixture fix;
    fix.sections = {QStringLiteral("name"), QStringLiteral("aspects")};
    tOpened opened;
    tChart chart;
    Paris(chart);
    int advances = 0;
    DialogRunner::tScopedHandler handler([&advances](QDialog& dialog) {
        auto& progress = dynamic_cast<TProgressDlg&>(dialog);
        QObject::connect(&progress, &TProgressDlg::Advanced, [&advances] { ++advances; });
        return progress.exec();
    });
    QCoreApplication::processEvents();
    const qint64 before = MemoryKb("VmRSS:");
    ResetPeakMemory();
    QPointer<TTransitsWindow> window = OpenTransitsWindow(chart, FiftyYears(), fix.env);
    ASSERT_FALSE(window.isNull());
    const int transits = window->Transits.Count();
    ASSERT_GT(transits, 20000);
    EXPECT_GT(advances, 50);
    // Four lines a transit, all of them there.
    EXPECT_EQ(ExactLines(window->PlainText()).size(), transits);
    // A hundred thousand lines took close to a kilobyte each when written
    // one by one: about 140 MB here, against 60 MB.
    const qint64 peak = MemoryKb("VmHWM:");
    if (peak > 0) {
        EXPECT_LT(peak - before, 90 * 1024) << "peak " << peak << " kB, before " << before << " kB";
    }

    delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_LT(MemoryKb("VmRSS:") - before, 30 * 1024);
}

// Cancel stops the search at once: the window goes and keeps nothing.
TEST(TransitsWindowTest, ALongSearchCanBeCancelled)
{
    tFixture fix;
    tOpened opened;
    tChart chart;
    Paris(chart);
    int runs = 0;
    DialogRunner::tScopedHandler handler([&runs](QDialog& dialog) {
        ++runs;
        auto& progress = dynamic_cast<TProgressDlg&>(dialog);
        int advances = 0;
        QObject::connect(&progress, &TProgressDlg::Advanced, [&] {
            if (++advances == 3)
                progress.CancelBtn->click();
        });
        const int result = progress.exec();
        EXPECT_EQ(advances, 3);  // nothing more once cancelled
        EXPECT_EQ(progress.CancelBtn->text(), QStringLiteral("Cancel"));
        return result;
    });
    EXPECT_EQ(OpenTransitsWindow(chart, FiftyYears(), fix.env), nullptr);
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(opened.Windows.size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.Windows.first().isNull());
}

// Printing twenty years of every planet: every transit reaches the PDF (a
// table of several hundred pages), and the printout, written and printed a
// piece at a time, takes a few megabytes, where the whole text laid out at
// once took some forty.
TEST(TransitsWindowTest, PrintingALongListStaysWithinAMemoryBound)
{
    ASSERT_TRUE(pdftest::HavePoppler()) << "poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed";
    tFixture fix;
    fix.sections = {QStringLiteral("name"), QStringLiteral("aspects")};
    tOpened opened;
    tChart chart;
    Paris(chart);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("transits.pdf"));
    ProgramPrinter::Forget();
    printtest::tPrintDialogAnswer answer(pdf);
    int progressRuns = 0;
    answer.Other = [&progressRuns](QDialog& dialog) {
        ++progressRuns;
        return dynamic_cast<TProgressDlg&>(dialog).exec();
    };
    tTransitParms parms = FiftyYears();
    parms.Months = 240;
    QPointer<TTransitsWindow> window = OpenTransitsWindow(chart, parms, fix.env);
    ASSERT_FALSE(window.isNull());
    const int transits = window->Transits.Count();
    ASSERT_GT(transits, 8000);
    QCoreApplication::processEvents();
    const qint64 before = MemoryKb("VmRSS:");
    ResetPeakMemory();
    window->PrintChart();
    const qint64 peak = MemoryKb("VmHWM:");
    EXPECT_EQ(progressRuns, 2);  // the search, then the print
    EXPECT_EQ(answer.Asked, 1);
    if (peak > 0) {
        EXPECT_LT(peak - before, 20 * 1024) << "peak " << peak << " kB, before " << before << " kB";
    }
    EXPECT_GT(pdftest::PdfPages(pdf), 400);
    EXPECT_EQ(pdftest::Run("pdftotext", {"-layout", pdf, "-"}).count(QStringLiteral(" GMT = 0°")), transits);
    ProgramPrinter::Forget();
}
