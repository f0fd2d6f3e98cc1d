// The graphic commands of the technique windows on the running program
// (empty databases made from the schema), offscreen: the menu items and
// window commands that open the previsions graph, the transit line graph,
// the bi-wheels, side-by-side and mid-point wheels, and the graphic
// windows' Preferences.

#include "engine/chart/Chart.h"
#include "engine/data/Data.h"
#include "engine/techniques/Calc2.h"
#include "graphics/windows/ClockWindow.h"
#include "graphics/windows/DiagramWindows.h"
#include "graphics/windows/TwoChartWindows.h"
#include "graphics/windows/qn_gw.h"
#include "platform/widgets/DialogRunner.h"
#include "shell/dialogs/TechniqueDlg.h"
#include "shell/dialogs/TransDlg.h"
#include "shell/dialogs/xMasks.h"
#include "shell/qn_main.h"
#include "shell/qn_w2.h"
#include "shell/qn_w3.h"
#include "shell/qn_w4.h"
#include "shell/qn_w5.h"
#include "tests/shell/ReportTestFixture.h"
#include "tests/shell/ShellFixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include <typeinfo>

#include <gtest/gtest.h>

namespace {

class GraphicCommandsTest : public shelltest::tEmptyProgramFixture {
protected:
    void SetUp() override
    {
        tEmptyProgramFixture::SetUp();
        ASSERT_TRUE(start()) << (recorder.Messages.isEmpty() ? "" : recorder.Messages[0].Text.toStdString());
        form->show();
        QApplication::processEvents();
        for (QMdiSubWindow* child : form->MdiArea->subWindowList())
            if (auto* window = dynamic_cast<TNatalWindow*>(child->widget()))
                natal = window;
        ASSERT_NE(natal, nullptr);
        // A named chart, so that the captions carry the name.
        natal->Chart1->NAME = "Dupont";
        natal->Chart1->FIRSTNAME = "Marie";
        name = QStringLiteral("Dupont Marie");
    }
    void TearDown() override
    {
        if (form)
            for (QMdiSubWindow* child : form->MdiArea->subWindowList())
                if (auto* window = dynamic_cast<TAstroBaseWindow*>(child->widget()))
                    window->FChartModified = false;
        tEmptyProgramFixture::TearDown();
    }

    void activate(QWidget* window)
    {
        form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        QApplication::processEvents();
    }
    /// Triggers a menu item and returns the child it made active (null
    /// when the active child did not change).
    QWidget* trigger(const char* item)
    {
        QWidget* before = form->ActiveChild();
        QAction* action = form->Action(QLatin1String(item));
        EXPECT_NE(action, nullptr) << item;
        if (action == nullptr)
            return nullptr;
        EXPECT_TRUE(action->isEnabled()) << item;
        action->trigger();
        QApplication::processEvents();
        QWidget* after = form->ActiveChild();
        return after == before ? nullptr : after;
    }

    /// Confirms every dialog as it stands; the transit chooser with its
    /// first transit chosen (or with none, when chooseNone is set).
    DialogRunner::tScopedHandler acceptAll{[this](QDialog& dialog) {
        asked << QString::fromLatin1(dialog.metaObject()->className());
        dialog.show();
        if (auto* chooser = dynamic_cast<TTransChooseDlg*>(&dialog); chooser && !chooseNone)
            chooser->ListBox1->setCurrentItem(chooser->ListBox1->topLevelItem(0));
        if (rejectOptions && asked.last() == QLatin1String("TOptionsDlg"))
            dialog.reject();
        else
            dialog.accept();
        return dialog.result();
    }};

    TNatalWindow* natal = nullptr;
    QString name;
    QStringList asked;
    bool chooseNone = false;
    bool rejectOptions = false;
};

// Graphics > Previsions draws the previsions window's own steps, and the
// graph keeps them when that window closes first.
TEST_F(GraphicCommandsTest, PrevisionsGraphKeepsItsStepsAfterTheListCloses)
{
    activate(natal);
    auto* previsions = dynamic_cast<TPrevisionsWindow*>(trigger("Previsions"));
    ASSERT_NE(previsions, nullptr);
    ASSERT_GT(previsions->Previsions()->Count(), 0);
    const int steps = previsions->Previsions()->Count();

    auto* graph = dynamic_cast<TPrevGraphWindow*>(trigger("PrevisionsItem"));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->windowTitle(), QStringLiteral("Previsions: Dupont"));
    EXPECT_EQ(graph->Previsions.Count(), steps);

    previsions->parentWidget()->close();
    QApplication::processEvents();
    EXPECT_EQ(graph->Previsions.Count(), steps);
    EXPECT_FALSE(graph->grab().isNull());  // draws from its own copy

    // From any other window the item opens nothing.
    activate(natal);
    EXPECT_FALSE(form->Action(QStringLiteral("PrevisionsItem"))->isEnabled());
    EXPECT_TRUE(recorder.Messages.isEmpty());
}

// The transits window's graphic commands: the transit line graph (menu
// item), and the bi-wheels and side-by-side wheels of a chosen transit's
// moment; a cancelled choice opens nothing.
TEST_F(GraphicCommandsTest, TransitsWindowOpensItsGraphs)
{
    // A year of the slow planets' transits.
    const tTransitParms parms = reportfix::Year2026();
    TTransitsWindow* transits = OpenTransitsWindow(*natal->Chart1, parms, natal->Env());
    ASSERT_NE(transits, nullptr);
    activate(transits);
    // The empty databases' chart offers no natal targets: one transit of a
    // known moment stands in for the search's list.
    transits->Transits.Clear();
    auto* known = new tTransitrec;
    known->planet = 5;
    known->natalPoint = 1;
    known->exact = tDateTimeRec{2026, 6, 15, 12, 30};
    transits->Transits.Add(known);

    auto* line = dynamic_cast<TTransLineGraphWindow*>(trigger("Transitslinegraph"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->windowTitle(), QStringLiteral("Transit line graph: Dupont"));
    EXPECT_TRUE(asked.contains(QStringLiteral("TTransLineGraphDlg")));

    const tTransitrec& first = *transits->Transits.Items(0);
    const struct {
        const char* item;
        const std::type_info& windowClass;
        QString caption;
        int chartType;  // of the moment's chart, -1: as the window had it
    } rows[] = {
        {"Daisywheel01", typeid(tTransitsGWindow), QStringLiteral("Transits: ") + name, -1},
        {"Daisywheel02", typeid(tTransitsGUSWindow), QStringLiteral("Transits: ") + name, 5},
        {"Sidebyside", typeid(TSideBySideWindow), QStringLiteral("Side by side: ") + name, 5},
        {"Sidebyside2", typeid(TUSSideBySideWindow), QStringLiteral("Side by side: ") + name, 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        activate(transits);
        const int typeBefore = transits->Chart2 ? transits->Chart2->ChartType : -2;
        QWidget* opened = trigger(row.item);
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(typeid(*opened) == row.windowClass) << typeid(*opened).name();
        EXPECT_EQ(opened->windowTitle(), row.caption);
        auto* wheel = dynamic_cast<TAstroGraphicWindow*>(opened);
        ASSERT_NE(wheel, nullptr);
        ASSERT_NE(wheel->SecondChart, nullptr);
        EXPECT_EQ(wheel->SecondChart->Day, first.exact.Day);
        EXPECT_EQ(wheel->SecondChart->Hour, first.exact.Hour);
        EXPECT_EQ(wheel->SecondChart->Minute, first.exact.Minute);
        EXPECT_EQ(transits->Chart2->ChartType, row.chartType < 0 ? typeBefore : row.chartType);
    }

    chooseNone = true;
    activate(transits);
    const int children = static_cast<int>(form->MdiArea->subWindowList().size());
    for (const char* item : {"Daisywheel01", "Sidebyside"})
        EXPECT_EQ(trigger(item), nullptr) << item;
    EXPECT_EQ(form->MdiArea->subWindowList().size(), children);
    EXPECT_TRUE(recorder.Messages.isEmpty());
}

// The two-chart windows open their own bi-wheels for the first two wheel
// kinds, the plain wheels for the others, and the side-by-side wheels.
TEST_F(GraphicCommandsTest, TwoChartWindowsOpenTheirWheels)
{
    activate(natal);
    auto* day = dynamic_cast<TCompareDayWindow*>(trigger("CompareDay"));
    ASSERT_NE(day, nullptr);
    tChart second;
    second.Assign(*natal->Chart1);
    second.NAME = "Other";
    second.Day = second.Day % 28 + 1;
    natal->Env().GetCalc().CalcChart(second);
    auto* synastry = OpenChartWindow<TCompare2Window>(nullptr, *natal->Chart1, second, natal->Env());
    auto* mid = OpenChartWindow<TMidpointsWindow>(nullptr, *natal->Chart1, second, natal->Env());
    const QString dayTitle = QStringLiteral("Compare to day: ") + name;
    const QString synastryTitle = QStringLiteral("Synastry (Compare charts): ") + name;
    const struct {
        TAstroBaseWindow* window;
        const char* item;
        const std::type_info& windowClass;
        QString caption;
    } rows[] = {
        {day, "Daisywheel01", typeid(tCompareDayGWindow), dayTitle},
        {day, "Daisywheel02", typeid(tCompareDayGUSWindow), dayTitle},
        {day, "Sidebyside", typeid(TSideBySideWindow), QStringLiteral("Side by side: ") + name},
        {day, "Sidebyside2", typeid(TUSSideBySideWindow), QStringLiteral("Side by side: ") + name},
        {synastry, "Daisywheel01", typeid(tCompare2GWindow), synastryTitle},
        {synastry, "Daisywheel02", typeid(tCompare2GUSWindow), synastryTitle},
        {mid, "Daisywheel01", typeid(TMidGraphWindow), QString()},
        {mid, "Daisywheel02", typeid(TUSMidGraphWindow), QString()},
    };
    // (The day chart's place is not in the empty atlas: its zone warning
    // is expected here.)
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.item) + " from " + row.window->windowTitle().toStdString());
        activate(row.window);
        QWidget* opened = trigger(row.item);
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(typeid(*opened) == row.windowClass) << typeid(*opened).name();
        if (!row.caption.isEmpty()) {
            EXPECT_EQ(opened->windowTitle(), row.caption);
        }
    }
}

// A graphic window's Preferences opens the preferences dialog; a wheel
// window redraws only when it is confirmed.
TEST_F(GraphicCommandsTest, GraphicWindowPreferencesOpenTheOptionsDialog)
{
    activate(natal);
    auto* wheel = dynamic_cast<TGraphicWindow*>(trigger("Daisywheel01"));
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(wheel->PreferencesItem, nullptr);
    EXPECT_TRUE(wheel->PreferencesItem->isEnabled());
    rejectOptions = true;
    asked.clear();
    wheel->PreferencesItem->trigger();
    EXPECT_EQ(asked, QStringList{QStringLiteral("TOptionsDlg")});
    rejectOptions = false;
    asked.clear();
    wheel->PreferencesItem->trigger();
    EXPECT_EQ(asked, QStringList{QStringLiteral("TOptionsDlg")});
    EXPECT_TRUE(recorder.Messages.isEmpty());
}

}  // namespace

namespace {

// With no chart window open, Graphics > Clock starts the clock at the date
// and time the user entered in its dialog, not at the present moment.
TEST_F(GraphicCommandsTest, ClockWithoutAChartWindowStartsAtTheEnteredMoment)
{
    for (QMdiSubWindow* child : form->MdiArea->subWindowList()) {
        if (auto* window = dynamic_cast<TAstroBaseWindow*>(child->widget()))
            window->FChartModified = false;
        delete child;
    }
    QApplication::processEvents();
    ASSERT_EQ(form->ActiveChild(), nullptr);
    DialogRunner::tScopedHandler answer([](QDialog& dialog) {
        auto* clock = dynamic_cast<TClockDlg*>(&dialog);
        if (clock == nullptr)
            return int(QDialog::Rejected);
        clock->DateED->setText(QStringLiteral("24/12/1999"));
        clock->TimeED->setText(QStringLiteral("08:05"));
        clock->accept();
        return clock->result();
    });
    auto* window = dynamic_cast<TClockWindow*>(trigger("Clock1"));
    ASSERT_NE(window, nullptr);
    window->Running = false;
    const tChart& chart = *window->FirstChart;
    EXPECT_EQ(chart.Year, 1999);
    EXPECT_EQ(chart.Month, 12);
    EXPECT_EQ(chart.Day, 24);
    EXPECT_EQ(chart.Hour, 8);
    EXPECT_EQ(chart.Minute, 5);
}

}  // namespace
