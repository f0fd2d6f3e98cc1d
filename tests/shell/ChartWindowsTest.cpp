// The chart kinds of the text windows without databases: what each one
// shows once opened, the stored text of a natal window, the technique
// commands' second charts, the two-chart aspect table and its save.

#include "ChartWindowFixture.h"
#include "ReportTestFixture.h"
#include "tests/engine/texts/QStringPrinter.h"
#include "ShellFixture.h"

#include "engine/chart/Parms.h"
#include "engine/chart/TextHelpers.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MenuRef.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/dialogs/TechniqueDlg.h"
#include "shell/dialogs/xMasks.h"
#include "shell/qn_w2.h"
#include "tests/support/FixedClock.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

#include <gtest/gtest.h>

#include <map>

using namespace chartwindows;
using namespace reportfix;

namespace {

QString Str(const std::string& s) { return QString::fromStdString(s); }

/// The technique windows of other files, recording the charts they get.
struct tTechniqueSpy {
    int Opened = 0;
    std::unique_ptr<tChart> First, Second;
    int Age = -1;
    tTechniqueSpy()
    {
        auto pair = [this](QWidget*, const tChart& first, const tChart& second, const tReportEnv&) {
            keep(first, second);
        };
        TechniqueWindows().CompareDay = pair;
        TechniqueWindows().MoonReturn = pair;
        TechniqueWindows().Progression = pair;
        TechniqueWindows().Compare2 = pair;
        TechniqueWindows().SunReturn = [this](QWidget*, const tChart& first, const tChart& second, int age,
                                              const tReportEnv&) {
            keep(first, second);
            Age = age;
        };
    }
    ~tTechniqueSpy() { TechniqueWindows() = {}; }
    void keep(const tChart& first, const tChart& second)
    {
        ++Opened;
        First = std::make_unique<tChart>();
        First->Assign(first);
        Second = std::make_unique<tChart>();
        Second->Assign(second);
        Second->Zone = second.Zone;
    }
};

tTransitrec Transit(int planet, int natal, int index, double score)
{
    tTransitrec t;
    t.planet = planet;
    t.natalPoint = natal;
    t.aspectIndex = index;
    t.score = score;
    t.orb = 1.5;
    t.exact = {2026, 5, 3, 12, 0};
    return t;
}

}  // namespace

// Each kind lays out its own text once opened: the list window the list
// section alone, not the natal report its base would show; the aspects
// window of an unnamed chart is named after the chart's date and time.
TEST(ChartWindowsTest, KindsShowTheirOwnSectionAndCaption)
{
    tFixture fix;
    tOpened opened;
    tChart chart;
    Paris(chart);

    auto* natal = OpenChartWindow<TNatalWindow>(nullptr, chart, nullptr, fix.env);
    EXPECT_EQ(natal->windowTitle(), QStringLiteral("Dupont Marie"));
    EXPECT_TRUE(natal->PlainText().contains(QStringLiteral("section 0 of Dupont")));  // the analysis section

    auto* list = OpenChartWindow<TListWindow>(nullptr, chart, nullptr, fix.env);
    const QString listText = list->PlainText();
    EXPECT_FALSE(listText.contains(QStringLiteral("section 0")));
    EXPECT_TRUE(listText.contains(QStringLiteral("Sun")));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Dupont Marie"));

    auto* analysis = OpenChartWindow<TAnalysisWindow>(nullptr, chart, nullptr, fix.env);
    EXPECT_EQ(analysis->windowTitle(), QStringLiteral("Analysis: Dupont Marie"));
    EXPECT_EQ(analysis->PlainText().count(QStringLiteral("section 0 of Dupont")), 1);
    EXPECT_FALSE(analysis->PlainText().contains(QStringLiteral("Sun\t")));

    tChart unnamed;
    Paris(unnamed);
    unnamed.NAME.clear();
    unnamed.FIRSTNAME.clear();
    auto* aspects = OpenChartWindow<TAspectsWindow>(nullptr, unnamed, nullptr, fix.env);
    EXPECT_EQ(aspects->windowTitle(),
              QStringLiteral("Aspects: ") + Str(FormatDate(unnamed)) + QLatin1Char(' ') + Str(FormatTime(unnamed)));
    EXPECT_TRUE(aspects->PlainText().startsWith(QStringLiteral("Planet 1\tAspect")));
    EXPECT_TRUE(aspects->FormCloseQuery());
    EXPECT_TRUE(unnamed.NAME.empty());  // the caller's chart keeps its name
}

// The stored text is looked up by the chart's own record id: a chart that
// was never stored shows its report even when the chart table stands on
// another chart's row, and a stored one shows its own text.
// Value rows that cannot be read (a damaged astro database) give a message
// that says so instead of an empty pie or bar window; the values section of
// the text says it in place of its table.
TEST(ChartWindowsTest, UnreadableValuesAreReportedNotDrawnEmpty)
{
    class tUnreadable : public tValueSource {
    public:
        bool QueryValue(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, tValueRec&) override
        {
            return false;
        }
        QString ReadError() const override { return QStringLiteral("astro.adb: table VAL is damaged"); }
    };
    const QString message = QStringLiteral("The values of the chart cannot be read: astro.adb: table VAL is damaged");
    shelltest::tRecorder recorder;
    tFixture fix;
    fix.env.Values = std::make_shared<tUnreadable>();
    fix.sections = {QStringLiteral("values")};
    tChart chart;
    Paris(chart);
    TNatalWindow window(nullptr, chart, nullptr, fix.env);
    window.Open();
    EXPECT_EQ(window.PlainText().split(QLatin1Char('\n')).first(), message);

    const auto diagrams = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->objectName() == QLatin1String("TValuePieWindow") || w->objectName() == QLatin1String("TValueBarWindow");
        return n;
    };
    const int before = diagrams();
    window.DoCommand(14);
    window.DoCommand(15);
    EXPECT_EQ(diagrams(), before);
    ASSERT_EQ(recorder.Messages.size(), 2);
    EXPECT_EQ(recorder.Messages[0].Text, message);
    EXPECT_EQ(recorder.Messages[1].Text, message);
}

TEST(ChartWindowsTest, NatalWindowShowsOnlyItsOwnStoredText)
{
    tFixture fix;
    tOpened opened;
    const std::map<int, QString> stored{{7, QStringLiteral("Text of A")}, {8, QStringLiteral("Text of B")}};
    QList<int> asked;
    fix.env.StoredText = [&](std::int32_t id, QString& text) {
        asked << id;
        const auto it = stored.find(id);
        text = it == stored.end() ? QString() : it->second;
        return !text.isEmpty();
    };
    tChart a;
    Paris(a);
    a.RecordId = 7;
    auto* windowA = OpenChartWindow<TNatalWindow>(nullptr, a, nullptr, fix.env);
    EXPECT_EQ(windowA->PlainText().trimmed(), QStringLiteral("Text of A"));
    EXPECT_TRUE(windowA->ShowsStoredText());

    tChart fresh;
    Paris(fresh);
    auto* windowNew = OpenChartWindow<TNatalWindow>(nullptr, fresh, nullptr, fix.env);
    EXPECT_FALSE(windowNew->ShowsStoredText());
    EXPECT_TRUE(windowNew->PlainText().contains(QStringLiteral("section 0 of Dupont")));

    tChart noText;
    Paris(noText);
    noText.RecordId = 9;
    auto* windowNoText = OpenChartWindow<TNatalWindow>(nullptr, noText, nullptr, fix.env);
    EXPECT_FALSE(windowNoText->ShowsStoredText());
    EXPECT_EQ(asked, (QList<int>{7, 9}));
}

// The transit interpretation shows its list once, and keeps its own copy:
// the transits window that opened it may close first.
TEST(ChartWindowsTest, TransitAnalysisOwnsItsCopyOfTheList)
{
    tFixture fix;
    tOpened opened;
    int calls = 0;
    fix.env.TransitsAnalysis = [&](const tChart&, int section, const tTransitsCollection& list) {
        ++calls;
        QString text = QStringLiteral("Intro %1 ").arg(section);
        for (int i = 0; i < list.Count(); ++i)
            text += QStringLiteral("[%1-%2]").arg(list.Items(i)->planet).arg(list.Items(i)->natalPoint);
        return text;
    };
    tChart chart;
    Paris(chart);
    auto list = std::make_unique<tTransitsCollection>();
    list->Add(new tTransitrec(Transit(5, 1, 5, 3)));
    list->Add(new tTransitrec(Transit(7, 2, 7, -4)));
    auto* window = OpenChartWindow<TTransAnalysisWindow>(nullptr, chart, nullptr, *list, fix.env);
    list.reset();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(window->PlainText().trimmed(), QStringLiteral("Intro 1 [5-1][7-2]"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Analysis: Dupont Marie"));
    window->DoCommand(9);  // Add > Analysis, from the window's own copy
    EXPECT_EQ(window->PlainText().count(QStringLiteral("[7-2]")), 2);

    tTransitsCollection empty;
    auto* none = OpenChartWindow<TTransAnalysisWindow>(nullptr, chart, nullptr, empty, fix.env);
    EXPECT_EQ(none->PlainText().trimmed(), QStringLiteral("Intro 1"));
}

namespace {

/// A two-chart window of the sample chart and a second chart, with a
/// given aspect list.
struct tTwoCharts {
    tFixture fix;
    tChart first, second;
    std::unique_ptr<TTwoChartWindow> window;

    explicit tTwoCharts(int secondType, const std::function<void(tReportEnv&)>& setUp = {})
    {
        Paris(first);
        Paris(second);
        second.NAME = "Martin";
        second.ChartType = secondType;
        second.Year = 2026;
        first.RecordId = 12;
        if (setUp)
            setUp(fix.env);
        window = std::make_unique<TTwoChartWindow>(nullptr, first, &second, fix.env);
        const struct {
            int p1, kind, p2;
            double orb, score;
        } aspects[] = {{1, 1, 2, 1.999, 4.6}, {3, 4, 5, 1.5, -2.5}, {6, 2, 7, 0.25, 0}, {8, 3, 9, 2.0, 1.5}};
        for (const auto& a : aspects) {
            auto* rec = new tAspectrec;
            rec->planet1 = a.p1;
            rec->kind = a.kind;
            rec->planet2 = a.p2;
            rec->orb = a.orb;
            rec->score = a.score;
            window->Aspects.Add(rec);
        }
    }
};

}  // namespace

// Orbs as degrees and minutes rounded to minutes (1.999 is 2.00, never
// 1.60); scores rounded half to even (4.6 is 5, -2.5 is -2, 1.5 is 2),
// a score of 0 changes neither sum; the table shown twice is the same.
TEST(ChartWindowsTest, TwoChartAspectTableSumsAndHeads)
{
    tTwoCharts natal(0);
    TTwoChartWindow& w = *natal.window;
    w.DisplayTableAspects();
    const QString once = w.PlainText();
    const QStringList lines = once.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("Dupont\tAspect\tMartin\tOrb/Value"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Sun\t"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\t 2.00\t   5"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("\t 1.30\t  -2"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("\t 0.15\t   0"))) << lines[3].toStdString();
    EXPECT_EQ(lines[5], QStringLiteral("\t\t      7\t     -2\t      5"));
    EXPECT_EQ(lines[6], QString());
    w.RichEdit->clear();
    w.DisplayTableAspects();
    EXPECT_EQ(w.PlainText(), once);

    tTwoCharts dayChart(6);
    dayChart.window->DisplayTableAspects();
    EXPECT_TRUE(dayChart.window->PlainText().startsWith(QStringLiteral("Dupont\tAspect\t") +
                                                        Str(FormatDate(dayChart.second)) + QLatin1Char('\t')));
}

// Save always adds a copy without record id: the chart the window was
// made from keeps its id and its row. A failed store says so and leaves
// the window modified; closing never asks.
TEST(ChartWindowsTest, TwoChartSaveStoresACopyAsANewRow)
{
    shelltest::tRecorder recorder;
    QList<int> storedIds;
    bool asked = false;
    bool fail = false;
    tTwoCharts pair(6, [&](tReportEnv& env) {
        env.StoreChart = [&](tChart& chart, const ChartStore::tOverwriteQuestion& overwrite, QString& error) {
            storedIds << chart.RecordId;
            asked = asked || overwrite();
            if (fail) {
                error = QStringLiteral("disk full");
                return false;
            }
            chart.RecordId = 40;
            return true;
        };
    });
    TTwoChartWindow& w = *pair.window;
    w.FChartModified = true;
    EXPECT_TRUE(w.SaveChart());
    EXPECT_EQ(storedIds, QList<int>{-1});
    EXPECT_FALSE(asked);
    EXPECT_EQ(w.Chart1->RecordId, 12);
    EXPECT_FALSE(w.FChartModified);

    fail = true;
    w.FChartModified = true;
    EXPECT_FALSE(w.SaveChart());
    EXPECT_TRUE(w.FChartModified);
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_TRUE(recorder.Messages[0].Text.contains(QStringLiteral("disk full")));
    EXPECT_TRUE(w.FormCloseQuery());
    EXPECT_EQ(recorder.Messages.size(), 1);
}

namespace {

/// The date and time dialog answered with OK as it proposes now: a fixed
/// day and hour (universal time: these windows have no zone tables).
struct tDateTimeAnswer {
    tAcceptDialogs accept;
    clocktest::tFixedClock clock{QDateTime(QDate(2026, 7, 14), QTime(9, 15), Qt::UTC)};
};

}  // namespace

// Compare to day: the second chart is the birth chart again each time
// (zodiac, houses, names) with the chosen moment and the zone in force
// then; a zone that is not sure is said.
TEST(ChartWindowsTest, CompareDayTakesTheBirthDataAndTheZoneOfTheMoment)
{
    shelltest::tRecorder recorder;
    tTechniqueSpy spy;
    tDateTimeAnswer answer;
    tFixture fix;
    bool sure = true;
    fix.env.LookUpZone = [&](tChart& chart) {
        chart.Zone = chart.Month >= 4 && chart.Month <= 10 ? -2.00 : -1.00;
        return sure;
    };
    tChart chart;
    Paris(chart);
    chart.Zodiac = 1;  // sidereal
    chart.HouseSystem = 4;
    chart.RecordId = 7;
    TNatalWindow window(nullptr, chart, nullptr, fix.env);
    window.CompareDay();
    ASSERT_EQ(spy.Opened, 1);
    const tChart& day = *spy.Second;
    EXPECT_EQ(day.ChartType, 6);
    EXPECT_EQ(day.Year, 2026);
    EXPECT_EQ(day.Month, 7);
    EXPECT_EQ(day.Hour, 9);
    EXPECT_DOUBLE_EQ(day.Zone, -2.00);
    EXPECT_NE(day.Zodiac, 0.0);
    EXPECT_EQ(day.HouseSystem, 4);
    EXPECT_EQ(day.NAME, "Dupont");
    EXPECT_EQ(day.RecordId, -1);
    EXPECT_TRUE(recorder.Messages.isEmpty());

    // A second command starts from the birth data again.
    window.Chart2->Minute = 59;
    sure = false;
    window.CompareDay();
    EXPECT_EQ(spy.Opened, 2);
    EXPECT_EQ(spy.Second->Minute, 15);
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_EQ(recorder.Messages[0].Text, QStringLiteral("Time zone not sure"));
}

// Cancelled: nothing opens. Not built yet: nothing is asked.
TEST(ChartWindowsTest, TechniqueCommandsOpenNothingWithoutTheirWindow)
{
    tFixture fix;
    int dialogs = 0;
    DialogRunner::tScopedHandler handler([&](QDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    tChart chart;
    Paris(chart);
    TNatalWindow window(nullptr, chart, nullptr, fix.env);
    window.CompareDay();
    window.SunReturn();
    window.Previsions();
    EXPECT_EQ(dialogs, 0);
    tTechniqueSpy spy;
    window.CompareDay();
    window.SunReturn();
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(spy.Opened, 0);
}

// Sun return: the return chart is the birth chart (zodiac, name, zone)
// at the chosen place, whatever a synastry left as second chart.
TEST(ChartWindowsTest, SunReturnStartsFromTheBirthData)
{
    tTechniqueSpy spy;
    tFixture fix;
    tAcceptDialogs accept;
    clocktest::tFixedClock clock(QDateTime(QDate(2026, 7, 14), QTime(9, 15), Qt::UTC));
    tChart chart;
    Paris(chart);
    chart.Zodiac = 1;
    tChart other;
    Paris(other);
    other.NAME = "Martin";
    other.Zone = 5.00;
    TNatalWindow window(nullptr, chart, &other, fix.env);
    window.SunReturn();
    ASSERT_EQ(spy.Opened, 1);
    EXPECT_EQ(spy.Second->NAME, "Dupont");
    EXPECT_EQ(spy.Second->ChartType, 1);
    EXPECT_NE(spy.Second->Zodiac, 0.0);
    EXPECT_DOUBLE_EQ(spy.Second->Zone, -1.00);
    EXPECT_EQ(spy.Second->BIRTHPLACE, "Paris");
    EXPECT_EQ(spy.Age, 2026 - 1990);
}

// Second chart: a natal window of the second chart that closes without
// asking; the menu flags of a two-chart window.
TEST(ChartWindowsTest, SecondChartOpensANatalWindowThatClosesWithoutAsking)
{
    tOpened opened;
    tTwoCharts pair(6);
    pair.window->SecondChart();
    auto* natal = opened.Last<TNatalWindow>();
    ASSERT_NE(natal, nullptr);
    EXPECT_EQ(natal->windowTitle(), QStringLiteral("Martin Marie"));
    EXPECT_EQ(natal->Chart1->ChartType, 0);
    EXPECT_FALSE(natal->FChartModified);
    EXPECT_FALSE(natal->RichEdit->document()->isModified());

    tMenuRef flags;
    MenuRef = &flags;
    pair.window->UpdateMenuItems();
    EXPECT_TRUE(flags.Compare2 && flags.Midpoints && flags.Secondchart && flags.Sidebyside);
    EXPECT_FALSE(flags.Aspectgrid1 || flags.NewList || flags.Transits1);
    MenuRef = nullptr;
}
