// The compare-to-day, previsions, synastry, progression, return,
// comparison and mid-point windows without databases: what each computes
// and shows, and how the chart windows' commands open them.

#include "ChartWindowFixture.h"
#include "ReportTestFixture.h"
#include "PdfTools.h"
#include "ShellFixture.h"

#include "engine/chart/TextHelpers.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/ChartPairs.h"
#include "engine/techniques/Previsions.h"
#include "engine/techniques/Progression.h"
#include "engine/texts/ReportFormat.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MenuRef.h"
#include "platform/widgets/ProgramPrinter.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/dialogs/TechniqueDlg.h"
#include "shell/dialogs/TransDlg.h"
#include "shell/dialogs/xMasks.h"
#include "graphics/windows/DiagramWindows.h"
#include "graphics/windows/qn_gw.h"
#include "shell/qn_p.h"
#include "shell/qn_w3.h"
#include "shell/qn_w4.h"
#include "shell/qn_w5.h"
#include "tests/support/PrintDialogAnswer.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>

#include <gtest/gtest.h>

using namespace reportfix;

namespace {

QString Str(const std::string& s) { return QString::fromStdString(s); }

/// Collects the windows the commands open; the technique windows are
/// registered while it lives.
struct tOpened : chartwindows::tOpened {
    tOpened() { RegisterTechniqueWindows(); }
    ~tOpened() { TechniqueWindows() = {}; }
};

QStringList Lines(const TAstroBaseWindow& window)
{
    return window.PlainText().split(QLatin1Char('\n'));
}

/// The sums line of an aspect list: rounded scores above 0, the others,
/// their total, after the given number of tabs.
QString SumsLine(const tAspectsCollection& aspects, int tabs)
{
    long long positive = 0, negative = 0;
    for (const tAspectrec* a : aspects)
        (a->score > 0 ? positive : negative) += ReportFormat::RoundEven(a->score);
    const QString tab = QStringLiteral("\t");
    return tab.repeated(tabs) + ReportFormat::FixedInt(positive, 7) + tab + ReportFormat::FixedInt(negative, 7) +
           tab + ReportFormat::FixedInt(positive + negative, 7);
}

tChart& Bob(tChart& chart)
{
    chart.NAME = "Martin";
    chart.FIRSTNAME = "Paul";
    chart.BIRTHPLACE = "Lyon";
    chart.Country = 33;
    chart.State = 69;
    SetBirth(chart, 1987, 11, 20, 6, 15, -1.00, 45.45, -4.50);
    return chart;
}

/// Accepts the date-time dialog with a date, a time and, optionally, the
/// coordinates of another place.
DialogRunner::tHandler AcceptDateTime(const QString& date, const QString& time)
{
    return [date, time](QDialog& dialog) {
        auto& dlg = dynamic_cast<TDateTimeDlg&>(dialog);
        dlg.show();
        dlg.DateEd->setText(date);
        dlg.TimeED->setText(time);
        dlg.accept();
        return dlg.result();
    };
}

}  // namespace

// Compare to day from the natal window: the day chart is the birth chart at
// the chosen moment, found in the looked-up zone and in the natal (here
// sidereal) zodiac; the table puts the day chart's point first.
TEST(CompareDayWindowTest, OpensFromTheNatalWindowWithTheDayChartsAspects)
{
    tFixture fix;
    fix.sections = {QStringLiteral("name"), QStringLiteral("aspects")};
    fix.env.LookUpZone = [](tChart& chart) {
        chart.Zone = chart.Month >= 4 && chart.Month <= 10 ? 4.0 : 5.0;  // a western zone with summer time
        return true;
    };
    tOpened opened;
    tChart chart;
    Paris(chart);
    chart.Zodiac = 1;
    TNatalWindow natal(nullptr, chart, nullptr, fix.env);
    DialogRunner::tScopedHandler handler(AcceptDateTime(QStringLiteral("15/07/2026"), QStringLiteral("09:00")));
    natal.DoCommand(19);
    auto* window = opened.Last<TCompareDayWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Compare to day: Dupont Marie"));
    EXPECT_EQ(window->HelpContext, 502);
    const tChart& day = *window->Chart2;
    EXPECT_EQ(day.ChartType, 6);
    EXPECT_DOUBLE_EQ(day.Zone, 4.0);
    EXPECT_NE(day.Zodiac, 0.0);

    tChart probe;
    probe.Assign(day);
    probe.Zodiac = 0;
    TheCalc().CalcChart(probe);
    EXPECT_GT(std::fabs(probe.BodyLongitude(1) - day.BodyLongitude(1)), 20.0);  // sidereal, not tropical

    tAspectsCollection expected;
    TheCalc().CalcTransitAspects(*window->Chart1, day, expected, fix.env.Aspects);
    ASSERT_GT(expected.Count(), 0);
    ASSERT_EQ(window->Aspects.Count(), expected.Count());
    const QStringList lines = Lines(*window);
    EXPECT_EQ(lines[0], QStringLiteral("Dupont Marie <-> ") + Str(FormatDate(day)) + QStringLiteral(" 09:00"));
    EXPECT_EQ(lines[3], Str(FormatDate(day)) + QStringLiteral("\tAspect\tDupont\tOrb/Value"));
    const tAspectrec& first = *window->Aspects.Items(0);
    EXPECT_TRUE(lines[4].startsWith(Str(window->Chart1->BodyById(first.planet2)->Name()).left(13) + QLatin1Char('\t')))
        << lines[4].toStdString();
    EXPECT_EQ(lines[4 + expected.Count()], SumsLine(window->Aspects, 2));
    EXPECT_TRUE(window->FormCloseQuery());
}

// A birth entered in the Julian calendar keeps it; the moments typed for
// compare to day, a moon return and previsions are Gregorian dates, and
// their charts are those of that Gregorian moment.
TEST(CompareDayWindowTest, MomentsOfAJulianBirthAreGregorianDates)
{
    tFixture fix;
    fix.sections = {QStringLiteral("name")};
    tOpened opened;
    tChart chart;
    Paris(chart);
    SetBirth(chart, 1642, 12, 25, 1, 30, 0.0, 52.48, 0.38);
    chart.Calendar = 1;
    TNatalWindow natal(nullptr, chart, nullptr, fix.env);
    const auto gregorian = [&chart](int y, int m, int d, int h, int min) {
        auto probe = std::make_unique<tChart>();
        probe->Assign(chart);
        probe->Calendar = 0;
        SetBirth(*probe, y, m, d, h, min, chart.Zone, chart.Latitude, chart.Longitude);
        TheCalc().CalcChart(*probe);
        return probe;
    };

    {
        DialogRunner::tScopedHandler handler(AcceptDateTime(QStringLiteral("14/07/2026"), QStringLiteral("12:00")));
        natal.DoCommand(19);
    }
    auto* day = opened.Last<TCompareDayWindow>();
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->Chart1->Calendar, 1);
    EXPECT_EQ(day->Chart2->Calendar, 0);
    EXPECT_DOUBLE_EQ(day->Chart2->BodyLongitude(1), gregorian(2026, 7, 14, 12, 0)->BodyLongitude(1));
    EXPECT_TRUE(Lines(*day)[0].endsWith(QStringLiteral("<-> 14/07/2026 12:00"))) << Lines(*day)[0].toStdString();

    {
        DialogRunner::tScopedHandler handler(AcceptDateTime(QStringLiteral("14/07/2026"), QStringLiteral("12:00")));
        natal.DoCommand(23);
    }
    auto* moon = opened.Last<TMoonReturnWindow>();
    ASSERT_NE(moon, nullptr);
    auto start = gregorian(2026, 7, 14, 12, 0);
    tChart computedNatal;
    computedNatal.Assign(chart);
    TheCalc().CalcChart(computedNatal);
    TheCalc().CalcMoonReturn(computedNatal, *start);
    EXPECT_NEAR(moon->Chart1->JulianDay, start->JulianDay, 1e-6);

    DialogRunner::tScopedHandler handler([](QDialog& dialog) {
        auto& dlg = dynamic_cast<TPrevisionsDlg&>(dialog);
        dlg.show();
        dlg.DateED->setText(QStringLiteral("01/03/2026"));
        dlg.TimeED->setText(QStringLiteral("12:00"));
        dlg.StepED->setText(QStringLiteral("7.00"));
        dlg.NumED->setText(QStringLiteral("1"));
        dlg.accept();
        return dlg.result();
    });
    natal.DoCommand(22);
    auto* previsions = opened.Last<TPrevisionsWindow>();
    ASSERT_NE(previsions, nullptr);
    ASSERT_EQ(previsions->Previsions()->Count(), 1);
    EXPECT_EQ(previsions->Previsions()->Items(0)->Day, 1);
    EXPECT_DOUBLE_EQ(previsions->Chart2->BodyLongitude(1), gregorian(2026, 3, 1, 12, 0)->BodyLongitude(1));
}

// One orb of 1.999 degrees reads " 2.00" (whole minutes, carried) in the
// compare-to-day table, in the rows of the progression and return tables
// and in the printout, never " 1.59".
TEST(CompareDayWindowTest, OrbsRoundToWholeMinutesAsInThePrintout)
{
    tFixture fix;
    fix.sections = {};
    tChart natal, day;
    Paris(natal);
    day.Assign(natal);
    day.Year = 2026;
    TCompareDayWindow window(nullptr, natal, day, fix.env);
    window.Aspects.Clear();
    auto* rec = new tAspectrec;
    rec->planet1 = 1;
    rec->kind = 1;
    rec->planet2 = 2;
    rec->orb = 1.999;
    rec->score = 3;
    window.Aspects.Add(rec);
    window.DisplayTableAspects();
    EXPECT_TRUE(window.PlainText().contains(QStringLiteral("\t 2.00\t   3\n"))) << window.PlainText().toStdString();
    window.RichEdit->clear();
    WriteAspectRows(window, *window.Chart1, window.Aspects, {false, -1, 1});  // progression and returns
    EXPECT_TRUE(Lines(window)[0].endsWith(QStringLiteral("\t 2.00\t   3"))) << Lines(window)[0].toStdString();
    tPrintCompareDay print(*window.Chart1, window.Chart2.get(), window.Aspects, fix.env);
    print.print_aspects();
    EXPECT_TRUE(print.PlainText().contains(QStringLiteral("\t 2.00\t    3\n"))) << print.PlainText().toStdString();
}

TEST(CompareDayWindowTest, UnnamedChartsShowTheirMoment)
{
    tFixture fix;
    fix.sections = {QStringLiteral("name")};
    tChart natal;
    SetBirth(natal, 1990, 3, 5, 14, 30, -1.0);
    tChart other;
    Bob(other);
    {
        TCompareDayWindow window(nullptr, natal, other, fix.env);
        window.Open();
        EXPECT_EQ(Lines(window)[0], Str(FormatDate(natal)) + QStringLiteral(" 14:30 <-> ") +
                                        Str(FormatDate(other)) + QStringLiteral(" 06:15"));
    }
    {
        TCompare2Window window(nullptr, natal, other, fix.env);
        window.Open();
        EXPECT_EQ(Lines(window)[0], Str(FormatDate(natal)) + QStringLiteral(" 14:30 <-> Martin Paul"));
    }
}

// Synastry from the natal window on the chart the open-chart dialog gives:
// compare orbs and the synastry texts; its table names both charts, and its
// Mid-points command opens the composite of the two.
TEST(Compare2WindowTest, ComparesTwoBirthCharts)
{
    tFixture fix;
    fix.sections = {QStringLiteral("name"), QStringLiteral("aspects"), QStringLiteral("analysis")};
    QList<std::pair<int, tReportEnv::tComparison>> asked;
    fix.env.CompareAnalysis = [&](const tChart&, int section, tReportEnv::tComparison kind,
                                  const tAspectsCollection& list, const tChart*) {
        asked << std::make_pair(section, kind);
        return QStringLiteral("%1 aspects compared").arg(list.Count());
    };
    fix.env.ChooseChart = [](QWidget*, tChart& chart) {
        Bob(chart);
        return true;
    };
    tOpened opened;
    tChart a;
    Paris(a);
    TNatalWindow natal(nullptr, a, nullptr, fix.env);
    natal.DoCommand(10);
    auto* window = opened.Last<TCompare2Window>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Synastry (Compare charts): Dupont Martin"));
    EXPECT_EQ(window->HelpContext, 504);
    tAspectsCollection expected;
    TheCalc().CalcCompareAspects(*window->Chart1, *window->Chart2, expected, fix.env.Aspects);
    EXPECT_EQ(window->Aspects.Count(), expected.Count());
    const QStringList lines = Lines(*window);
    EXPECT_EQ(lines[0], QStringLiteral("Dupont Marie <-> Martin Paul"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Dupont\tAspect\tMartin\tOrb/Value")));
    EXPECT_TRUE(window->PlainText().contains(QStringLiteral("%1 aspects compared").arg(expected.Count())));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].second, tReportEnv::tComparison::Compare);

    window->DoCommand(26);
    auto* composite = opened.Last<TMidpointsWindow>();
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(composite->windowTitle(), QStringLiteral("Mid-points: Martin Paul"));
}

// The previsions of the dialog's start, step and count: one line per step,
// the list shared with the graph so that it outlives the window.
TEST(PrevisionsWindowTest, OneLinePerStepFromTheDialog)
{
    tFixture fix;
    tOpened opened;
    tChart chart;
    Paris(chart);
    TNatalWindow natal(nullptr, chart, nullptr, fix.env);
    DialogRunner::tScopedHandler handler([](QDialog& dialog) {
        auto& dlg = dynamic_cast<TPrevisionsDlg&>(dialog);
        dlg.show();
        dlg.DateED->setText(QStringLiteral("31/01/2024"));
        dlg.TimeED->setText(QStringLiteral("23:00"));
        dlg.StepED->setText(QStringLiteral("1.12"));  // 36 hours
        dlg.NumED->setText(QStringLiteral("3"));
        dlg.accept();
        return dlg.result();
    });
    natal.DoCommand(22);
    auto* window = opened.Last<TPrevisionsWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Previsions: Dupont Marie"));
    std::shared_ptr<const tPrevCollection> list = window->Previsions();
    ASSERT_EQ(list->Count(), 3);
    const QStringList lines = Lines(*window);
    const int heading = lines.indexOf(QStringLiteral("Date\tTime\tPos.\tNeg.\tTotal"));
    ASSERT_GE(heading, 0) << window->PlainText().toStdString();
    const char* dates[] = {"31/01/2024\t23:00", "02/02/2024\t11:00", "03/02/2024\t23:00"};
    for (int i = 0; i < 3; ++i) {
        const tPrevisionRec& p = *list->Items(i);
        EXPECT_EQ(lines[heading + 1 + i], QString::fromLatin1(dates[i]) + QLatin1Char('\t') +
                                              ReportFormat::Fixed(p.positive, 6, 0) + QLatin1Char('\t') +
                                              ReportFormat::Fixed(p.negative, 6, 0) + QLatin1Char('\t') +
                                              ReportFormat::Fixed(p.total, 6, 0));
    }
    EXPECT_EQ(lines[heading + 4], QString());

    tMenuRef flags;
    MenuRef = &flags;
    window->UpdateMenuItems();
    MenuRef = nullptr;
    EXPECT_TRUE(flags.PrevisionsItem && flags.NewAspects && flags.Compare2 && flags.Secondchart);
    EXPECT_FALSE(flags.Chart1 || flags.Chart21 || flags.DaisywheelM0 || flags.Sidebyside || flags.InsertAnalysis);

    delete window;  // the graph's reference stays valid
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Items(1)->Hour, 11);
}

TEST(PrevisionsWindowTest, NoStepsShowsOnlyTheName)
{
    tFixture fix;
    tChart chart;
    Paris(chart);
    tParms parms;
    parms.Step = 24;
    parms.Steps = 0;
    TPrevisionsWindow window(nullptr, chart, parms, fix.env);
    window.Open();
    EXPECT_EQ(window.Previsions()->Count(), 0);
    EXPECT_FALSE(window.PlainText().contains(QStringLiteral("Date\tTime")));
    EXPECT_TRUE(window.PlainText().startsWith(QStringLiteral("Dupont Marie")));
}

// Progression from the natal window: the first chart is the progressed
// chart (one day for each year), cast at the target place in the natal
// zone; the header names the birth and the progressed moment.
TEST(ProgressionWindowTest, ProgressedChartAndHeader)
{
    tFixture fix;
    fix.sections = {QStringLiteral("header"), QStringLiteral("aspects")};
    tOpened opened;
    tChart chart;
    Paris(chart);
    TNatalWindow natal(nullptr, chart, nullptr, fix.env);
    DialogRunner::tScopedHandler handler(AcceptDateTime(QStringLiteral("05/09/2020"), QStringLiteral("10:00")));
    natal.DoCommand(25);
    auto* window = opened.Last<TProgressionWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Progression: Dupont Marie"));
    const tChart& p = *window->Chart1;
    const tChart& n = *window->Chart2;
    EXPECT_EQ(p.ChartType, 3);
    EXPECT_EQ(n.Year, 1990);
    // 30.5 years: 30 days and 12 hours after 5 March 1990 14:30.
    EXPECT_EQ(p.Year, 1990);
    EXPECT_EQ(p.Month, 4);
    EXPECT_EQ(p.Day, 5);
    EXPECT_EQ(p.Hour, 2);
    EXPECT_EQ(p.Minute, 30);
    EXPECT_DOUBLE_EQ(p.Zone, n.Zone);
    EXPECT_EQ(window->Target.Year, 2020);
    EXPECT_EQ(window->Target.Month, 9);

    const QStringList lines = Lines(*window);
    EXPECT_EQ(lines[0], QStringLiteral("Progression: Dupont Marie"));
    EXPECT_EQ(lines[1], QStringLiteral("Birth chart: ") +
                            ReportFormat::LongDateTime(n, false, false, fix.env.Locale) +
                            QStringLiteral(" Paris 75 France"));
    EXPECT_EQ(lines[2], QStringLiteral("Progression: ") +
                            ReportFormat::LongDateTime(p, false, false, fix.env.Locale) +
                            QStringLiteral(" Paris 75 France"));

    // The aspects within the progressed chart, with their sums.
    tAspectsCollection expected;
    TheCalc().CalcAspects(p, expected, fix.env.Aspects);
    ASSERT_EQ(window->Aspects.Count(), expected.Count());
    ASSERT_GT(expected.Count(), 0);
    const tAspectrec& a = *window->Aspects.Items(0);
    EXPECT_EQ(lines[5], Str(p.BodyById(a.planet1)->Name()) + QLatin1Char('\t') +
                            fix.options.AspectItem(a.kind).NAME + QLatin1Char('\t') +
                            Str(p.BodyById(a.planet2)->Name()) + QLatin1Char('\t') + ReportFormat::OrbDMM(a.orb, 5) +
                            QLatin1Char('\t') + ReportFormat::FixedInt(ReportFormat::RoundEven(a.score), 4));
    EXPECT_EQ(lines[5 + expected.Count()], SumsLine(window->Aspects, 1));

    // Compare: the progressed points under the natal birth data.
    window->DoCommand(10);
    auto* compare = opened.Last<TProgCompareWindow>();
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(compare->windowTitle(), QStringLiteral("Compare progression: Dupont Marie"));
    EXPECT_EQ(compare->Chart1->Year, 1990);
    EXPECT_EQ(compare->Chart1->Month, 3);
    EXPECT_EQ(compare->Chart2->Month, 4);
    EXPECT_DOUBLE_EQ(compare->Chart1->BodyLongitude(2), p.BodyLongitude(2));
    EXPECT_DOUBLE_EQ(compare->Chart2->BodyLongitude(2), n.BodyLongitude(2));
}

// The progression is read in the birth's zone: it neither looks up the
// target place's zone nor warns about it. Compare to day uses the zone it
// looks up, and says so when the tables are not sure of it.
TEST(ProgressionWindowTest, WarnsOnlyAboutAZoneItUses)
{
    shelltest::tRecorder recorder;
    tFixture fix;
    int lookups = 0;
    fix.env.LookUpZone = [&lookups](tChart& chart) {
        ++lookups;
        chart.Zone = 7.0;
        return false;
    };
    tOpened opened;
    tChart chart;
    Paris(chart);
    TNatalWindow natal(nullptr, chart, nullptr, fix.env);
    {
        DialogRunner::tScopedHandler handler(AcceptDateTime(QStringLiteral("05/03/2020"), QStringLiteral("12:00")));
        natal.DoCommand(25);
    }
    auto* progression = opened.Last<TProgressionWindow>();
    ASSERT_NE(progression, nullptr);
    EXPECT_EQ(lookups, 0);
    EXPECT_TRUE(recorder.Messages.isEmpty());
    EXPECT_DOUBLE_EQ(progression->Chart1->Zone, -1.0);
    {
        DialogRunner::tScopedHandler handler(AcceptDateTime(QStringLiteral("05/03/2020"), QStringLiteral("12:00")));
        natal.DoCommand(19);
    }
    EXPECT_EQ(lookups, 1);
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_EQ(recorder.Messages[0].Text, QStringLiteral("Time zone not sure"));
    ASSERT_NE(opened.Last<TCompareDayWindow>(), nullptr);
    EXPECT_DOUBLE_EQ(opened.Last<TCompareDayWindow>()->Chart2->Zone, 7.0);
}

// A target before the birth gives a moment as many days before it.
TEST(ProgressionWindowTest, TargetBeforeTheBirth)
{
    tFixture fix;
    tChart natal, target;
    Paris(natal);
    target.Assign(natal);
    target.Year = 1980;
    TProgressionWindow window(nullptr, natal, target, fix.env);
    EXPECT_EQ(window.Chart1->Year, 1990);
    EXPECT_EQ(window.Chart1->Month, 2);
    EXPECT_EQ(window.Chart1->Day, 23);
    EXPECT_EQ(window.Chart1->Hour, 14);
}

// Returns: the return chart first, its type, its header, and the
// comparison's texts chosen by the kind of return.
TEST(ReturnWindowTest, SunAndMoonReturnsAndTheirComparisons)
{
    tFixture fix;
    fix.sections = {QStringLiteral("header"), QStringLiteral("aspects"), QStringLiteral("analysis")};
    QList<std::pair<int, tReportEnv::tComparison>> asked;
    fix.env.CompareAnalysis = [&](const tChart&, int section, tReportEnv::tComparison kind,
                                  const tAspectsCollection&, const tChart*) {
        asked << std::make_pair(section, kind);
        return QStringLiteral("compared");
    };
    // Each module its own section, so that the section shows the module.
    struct tModuleSections : TOptions {
        using TOptions::TOptions;
        int32_t AnalysisSection(int32_t module) const override { return 100 + module; }
    } options{nullptr, &fix.styles};
    options.Font = fix.options.Font;
    fix.env.Options = &options;
    tOpened opened;
    tChart natal;
    Paris(natal);
    TheCalc().CalcChart(natal);
    tChart place;
    place.Assign(natal);

    TSunReturnWindow sun(nullptr, natal, place, 30, fix.env);
    sun.Open();
    EXPECT_EQ(sun.windowTitle(), QStringLiteral("Sun return: Dupont Marie"));
    EXPECT_EQ(sun.HelpContext, 507);
    EXPECT_EQ(sun.Chart1->ChartType, 1);
    EXPECT_EQ(sun.Chart1->Year, 2020);
    EXPECT_NEAR(std::fabs(std::remainder(sun.Chart1->BodyLongitude(1) - natal.BodyLongitude(1), 360.0)), 0.0, 0.02);
    EXPECT_EQ(Lines(sun)[0], QStringLiteral("Sun return: Dupont Marie"));

    tChart target;
    target.Assign(natal);
    target.Year = 2021;
    target.Month = 6;
    TMoonReturnWindow moon(nullptr, natal, target, fix.env);
    moon.Open();
    EXPECT_EQ(moon.windowTitle(), QStringLiteral("Moon return: Dupont Marie"));
    EXPECT_EQ(moon.Age, 31);
    EXPECT_EQ(moon.Chart1->ChartType, 2);
    EXPECT_NEAR(std::fabs(std::remainder(moon.Chart1->BodyLongitude(2) - natal.BodyLongitude(2), 360.0)), 0.0, 0.05);

    sun.DoCommand(10);
    auto* solar = opened.Last<TRevCompareWindow>();
    ASSERT_NE(solar, nullptr);
    EXPECT_EQ(solar->windowTitle(), QStringLiteral("Compare sun return: Dupont Marie"));
    moon.DoCommand(10);
    auto* lunar = opened.Last<TRevCompareWindow>();
    ASSERT_NE(lunar, nullptr);
    EXPECT_EQ(lunar->windowTitle(), QStringLiteral("Compare moon return: Dupont Marie"));
    // The comparison's aspects are between the return's and the natal points.
    tAspectsCollection expected;
    TheCalc().CalcCompareAspects(*moon.Chart1, *moon.Chart2, expected, fix.env.Aspects);
    EXPECT_EQ(lunar->Aspects.Count(), expected.Count());
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].second, tReportEnv::tComparison::RevCompare);
    EXPECT_EQ(asked[1].second, tReportEnv::tComparison::RevCompare2);
    EXPECT_EQ(asked[0].first, 108);
    EXPECT_EQ(asked[1].first, 110);
}

TEST(ReturnWindowTest, UnnamedChartIsHeadedWithTheReturnMoment)
{
    tFixture fix;
    fix.sections = {QStringLiteral("header")};
    tChart natal;
    SetBirth(natal, 1990, 3, 5, 14, 30, -1.0);
    tChart place;
    place.Assign(natal);
    TSunReturnWindow sun(nullptr, natal, place, 10, fix.env);
    sun.Open();
    EXPECT_EQ(Lines(sun)[0], QStringLiteral("Sun return: ") + Str(FormatDate(*sun.Chart1)) + QLatin1Char(' ') +
                                 Str(FormatTime(*sun.Chart1)));
}

// The composite: every point the mid-point of both charts', named after
// the second chart.
TEST(MidpointsWindowTest, CompositeOfTwoCharts)
{
    tFixture fix;
    fix.sections = {QStringLiteral("name")};
    tChart a, b;
    Paris(a);
    Bob(b);
    TheCalc().CalcChart(a);
    TheCalc().CalcChart(b);
    TMidpointsWindow window(nullptr, a, b, fix.env);
    window.Open();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Mid-points: Martin Paul"));
    EXPECT_EQ(window.Chart1->ChartType, 4);
    for (int id : {1, 2, 10, 13, 22})
        EXPECT_DOUBLE_EQ(window.Chart1->BodyLongitude(id), MidpointLongitude(a.BodyLongitude(id), b.BodyLongitude(id)))
            << id;
    EXPECT_EQ(Lines(window)[0], QStringLiteral("Martin Paul <-> Dupont Marie"));
}

// The windows opened from the composite show the composite: New > Aspects
// its aspects, New > Chart its points and cusps (and so do the windows
// opened from there), Add > Aspects a filled table with its sums.
TEST(MidpointsWindowTest, WindowsOfTheCompositeShowTheComposite)
{
    tFixture fix;
    fix.sections = {QStringLiteral("name")};
    tOpened opened;
    tChart a, b;
    Paris(a);
    Bob(b);
    TMidpointsWindow window(nullptr, a, b, fix.env);
    window.Open();
    const tChart& composite = *window.Chart1;
    const auto expectComposite = [&composite](const tChart& shown) {
        EXPECT_EQ(shown.ChartType, 4);
        for (int id : {1, 2, 5, 10, 13, 16, 22})
            EXPECT_DOUBLE_EQ(shown.BodyLongitude(id), composite.BodyLongitude(id)) << id;
    };
    tAspectsCollection expected;
    TheCalc().CalcAspects(composite, expected, fix.env.Aspects);
    TheCalc().ScoreAspects(composite, expected, fix.env.Aspects);
    ASSERT_GT(expected.Count(), 0);
    const QString firstRow = Str(composite.BodyById(expected.Items(0)->planet1)->Name()) + QLatin1Char('\t');

    window.DoCommand(21);  // New > Aspects
    auto* aspects = opened.Last<TAspectsWindow>();
    ASSERT_NE(aspects, nullptr);
    EXPECT_EQ(aspects->windowTitle(), QStringLiteral("Aspects: Martin Paul"));
    expectComposite(*aspects->Chart1);
    EXPECT_EQ(aspects->Aspects.Count(), expected.Count());
    EXPECT_TRUE(Lines(*aspects).contains(SumsLine(expected, 1)));

    window.ChartItem();  // New > Chart
    auto* natal = opened.Last<TNatalWindow>();
    ASSERT_NE(natal, nullptr);
    expectComposite(*natal->Chart1);
    natal->NewAspects();
    ASSERT_NE(opened.Last<TAspectsWindow>(), nullptr);
    expectComposite(*opened.Last<TAspectsWindow>()->Chart1);

    window.RichEdit->clear();
    window.DoCommand(8);  // Add > Aspects
    const QStringList lines = Lines(window);
    EXPECT_EQ(window.Aspects.Count(), expected.Count());
    EXPECT_TRUE(lines.contains(SumsLine(expected, 1)));
    EXPECT_FALSE(lines.contains(SumsLine(tAspectsCollection(), 1)));
    EXPECT_TRUE(lines.value(1).startsWith(firstRow)) << lines.value(1).toStdString();
}

// What opens on one chart of a technique window shows the chart the window
// shows: the progressed chart at its progressed moment, a return at its
// return moment, a comparison the progressed or return chart it compares
// (whose birth data its second chart holds), compare to day and synastry
// their birth chart, the composite its points, a transit event its moment.
TEST(TechniqueWindowsTest, WindowsOpenedFromEachKindShowItsChart)
{
    tFixture fix;
    fix.sections = {QStringLiteral("name")};
    tOpened opened;
    tChart natal, other;
    Paris(natal);
    Bob(other);
    tChart target;
    target.Assign(natal);
    target.Year = 2020;
    target.Month = 9;
    target.ChartType = 3;
    TProgressionWindow progression(nullptr, natal, target, fix.env);
    TSunReturnWindow sun(nullptr, natal, natal, 30, fix.env);
    target.Year = 2021;
    target.Month = 6;
    target.ChartType = 2;
    TMoonReturnWindow moon(nullptr, natal, target, fix.env);
    target.ChartType = 6;
    TCompareDayWindow day(nullptr, natal, target, fix.env);
    TCompare2Window synastry(nullptr, natal, other, fix.env);
    TMidpointsWindow midpoints(nullptr, natal, other, fix.env);
    const auto compared = [&opened](TAstroBaseWindow& made) {
        made.DoCommand(10);  // Chart 2 > Compare
        return opened.Last<TTwoChartWindow>();
    };
    TTwoChartWindow* progCompare = compared(progression);
    TTwoChartWindow* sunCompare = compared(sun);
    TTwoChartWindow* moonCompare = compared(moon);
    ASSERT_NE(dynamic_cast<TProgCompareWindow*>(progCompare), nullptr);
    ASSERT_NE(dynamic_cast<TRevCompareWindow*>(sunCompare), nullptr);
    ASSERT_NE(dynamic_cast<TRevCompareWindow*>(moonCompare), nullptr);
    TTransitsWindow transits(nullptr, natal, Year2026(), fix.env);
    ASSERT_GT(transits.Transits.Count(), 0);
    {
        DialogRunner::tScopedHandler choose([](QDialog& dialog) {
            auto& chooser = dynamic_cast<TTransChooseDlg&>(dialog);
            chooser.show();
            chooser.ListBox1->setCurrentItem(chooser.ListBox1->topLevelItem(0));
            chooser.accept();
            return chooser.result();
        });
        transits.DoCommand(11);  // Second chart: the event's moment
    }
    auto* event = opened.Last<TNatalWindow>();
    ASSERT_NE(event, nullptr);

    const struct {
        const char* name;
        TAstroWindow* window;
        const tChart& shown;
    } rows[] = {
        {"progression", &progression, *progression.Chart1},
        {"sun return", &sun, *sun.Chart1},
        {"moon return", &moon, *moon.Chart1},
        {"progression compared", progCompare, *progression.Chart1},
        {"sun return compared", sunCompare, *sun.Chart1},
        {"moon return compared", moonCompare, *moon.Chart1},
        {"compare to day", &day, *day.Chart1},
        {"synastry", &synastry, *synastry.Chart1},
        {"mid-points", &midpoints, *midpoints.Chart1},
        {"transit event", event, *transits.Chart2},
    };
    const std::pair<const char*, std::function<void(TAstroWindow&)>> commands[] = {
        {"New > Aspects", [](TAstroWindow& w) { w.DoCommand(21); }},
        {"New > Chart", [](TAstroWindow& w) { w.ChartItem(); }},
        {"New > List", [](TAstroWindow& w) { w.NewList(); }},
        {"New > Analysis", [](TAstroWindow& w) { w.NewAnalysis(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const auto& [command, run] : commands) {
            SCOPED_TRACE(command);
            const qsizetype before = opened.Windows.size();
            run(*row.window);
            ASSERT_EQ(opened.Windows.size(), before + 1);
            const tChart& chart = *opened.Last<TAstroBaseWindow>()->Chart1;
            EXPECT_EQ(chart.Year * 10000 + chart.Month * 100 + chart.Day,
                      row.shown.Year * 10000 + row.shown.Month * 100 + row.shown.Day);
            for (int id : {1, 2, 5, 10, 13, 22})
                EXPECT_DOUBLE_EQ(chart.BodyLongitude(id), row.shown.BodyLongitude(id)) << id;
        }
        // New > Aspects lists the aspects within the chart shown.
        row.window->DoCommand(21);
        const TAspectsWindow* aspects = opened.Last<TAspectsWindow>();
        ASSERT_NE(aspects, nullptr);
        tAspectsCollection expected;
        TheCalc().CalcAspects(row.shown, expected, fix.env.Aspects);
        TheCalc().ScoreAspects(row.shown, expected, fix.env.Aspects);
        ASSERT_GT(expected.Count(), 0);
        ASSERT_EQ(aspects->Aspects.Count(), expected.Count());
        const tAspectrec& first = *expected.Items(0);
        const QStringList columns = Lines(*aspects).value(1).split(QLatin1Char('\t'));
        ASSERT_GE(columns.size(), 5) << Lines(*aspects).value(1).toStdString();
        EXPECT_EQ(columns[0], Str(row.shown.BodyById(first.planet1)->Name()));
        EXPECT_EQ(columns[2], Str(row.shown.BodyById(first.planet2)->Name()));
        EXPECT_EQ(columns[3], ReportFormat::OrbDMM(first.orb, 5));
    }

    // A comparison's bi-wheel keeps the birth chart inside, named after it,
    // and the chart compared outside, dated by its moment.
    for (TTwoChartWindow* compare : {progCompare, sunCompare, moonCompare}) {
        compare->DisplayGraph(1);
        const auto* wheel = opened.Last<TAstroGraphicWindow>();
        ASSERT_NE(wheel, nullptr);
        EXPECT_DOUBLE_EQ(wheel->FirstChart->BodyLongitude(2), progression.Chart2->BodyLongitude(2));
        EXPECT_DOUBLE_EQ(wheel->SecondChart->BodyLongitude(2), compare->Chart1->BodyLongitude(2));
    }
}

// The moon cycle of a two-chart window takes a chart of its own: the
// window's second chart, which its wheels and Second chart show, stays.
TEST(TechniqueWindowsTest, MoonCycleLeavesTheWindowsSecondChart)
{
    tFixture fix;
    tOpened opened;
    tChart natal, day;
    Paris(natal);
    day.Assign(natal);
    day.Year = 2026;
    day.ChartType = 6;
    TCompareDayWindow window(nullptr, natal, day, fix.env);
    const double dayMoon = window.Chart2->BodyLongitude(2);
    {
        DialogRunner::tScopedHandler handler(AcceptDateTime(QStringLiteral("01/01/2030"), QStringLiteral("12:00")));
        window.MoonCycle();
    }
    std::unique_ptr<TMoonGraphWindow> cycle;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* graph = dynamic_cast<TMoonGraphWindow*>(widget))
            cycle.reset(graph);
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(cycle->SecondChart->Year, 2030);
    EXPECT_EQ(window.Chart2->Year, 2026);
    EXPECT_DOUBLE_EQ(window.Chart2->BodyLongitude(2), dayMoon);
    window.SecondChart();
    ASSERT_NE(opened.Last<TNatalWindow>(), nullptr);
    EXPECT_DOUBLE_EQ(opened.Last<TNatalWindow>()->Chart1->BodyLongitude(2), dayMoon);
}

// Each window's Print > All reaches its printout: a PDF whose first page
// shows the chart's identity, the comparisons' aspects title and the
// interpretation.
TEST(TechniqueWindowsPrintTest, PrintAllOfEachKindGivesAPdf)
{
    if (!pdftest::HavePoppler())
        GTEST_SKIP() << "the poppler tools are not installed";
    tFixture fix;
    fix.env.CompareAnalysis = [](const tChart&, int, tReportEnv::tComparison, const tAspectsCollection&,
                                 const tChart*) { return QStringLiteral("Compared charts text"); };
    tOpened opened;
    tChart natal, other;
    Paris(natal);
    Bob(other);
    TheCalc().CalcChart(natal);
    tChart target;
    target.Assign(natal);
    target.Year = 2020;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto text = [](const char* words) {
        return [words](const TAstroBaseWindow&) {
            return QRegularExpression(QRegularExpression::escape(QString::fromLatin1(words)));
        };
    };
    // The progression and the returns print the aspects within their own
    // chart: the first of them, its columns apart as pdftotext lays them.
    const auto firstAspect = [&fix](const TAstroBaseWindow& window) {
        const tChart& chart = *window.Chart1;
        tAspectsCollection list;
        TheCalc().CalcAspects(chart, list, fix.env.Aspects);
        TheCalc().ScoreAspects(chart, list, fix.env.Aspects);
        if (list.Count() == 0)
            return QRegularExpression(QStringLiteral("(?!)"));  // matches nothing
        const tAspectrec& a = *list.Items(0);
        QStringList columns;
        for (const QString& column :
             {Str(chart.BodyById(a.planet1)->Name()), fix.options.AspectItem(a.kind).NAME,
              Str(chart.BodyById(a.planet2)->Name()), ReportFormat::OrbDMM(a.orb, 5).trimmed(),
              QString::number(ReportFormat::RoundEven(a.score))})
            if (!column.isEmpty())
                columns << QRegularExpression::escape(column);
        return QRegularExpression(columns.join(QStringLiteral("\\s+")));
    };
    struct Case {
        const char* name;
        std::function<TAstroBaseWindow*()> open;
        std::function<QRegularExpression(const TAstroBaseWindow&)> expected;
    };
    const Case cases[] = {
        {"compare to day", [&] { return new TCompareDayWindow(nullptr, natal, target, fix.env); },
         text("Compared charts text")},
        {"synastry", [&] { return new TCompare2Window(nullptr, natal, other, fix.env); }, text("Compared charts text")},
        {"progression", [&] { return new TProgressionWindow(nullptr, natal, target, fix.env); }, firstAspect},
        {"sun return", [&] { return new TSunReturnWindow(nullptr, natal, target, 30, fix.env); }, firstAspect},
        {"moon return", [&] { return new TMoonReturnWindow(nullptr, natal, target, fix.env); }, firstAspect},
        {"progression compared",
         [&] { return new TProgCompareWindow(nullptr, natal, target, fix.env); }, text("Compared charts text")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QStringLiteral("print%1.pdf").arg(++n));
        // Each print as on a fresh desktop without a default printer: the
        // print dialog asks, and the user chooses a PDF file.
        ProgramPrinter::Forget();
        printtest::tPrintDialogAnswer answer(file);
        std::unique_ptr<TAstroBaseWindow> window(c.open());
        window->DoCommand(5);  // Print > All
        EXPECT_EQ(answer.Asked, 1);
        ASSERT_GE(pdftest::PdfPages(file), 1);
        const QRegularExpression expected = c.expected(*window);
        EXPECT_TRUE(pdftest::PdfPageText(file, 1).contains(expected) ||
                    pdftest::PdfPageText(file, pdftest::PdfPages(file)).contains(expected))
            << expected.pattern().toStdString();
    }
    ProgramPrinter::Forget();
}
