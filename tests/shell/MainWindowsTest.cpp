// The main form's windows on the running program (empty databases made from
// the schema), offscreen: quitting that a chart's prompt can stop, the end
// of the run whatever other window is open, windows opened in front, and
// the cascade.

#include "engine/chart/Chart.h"
#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "graphics/windows/DiagramWindows.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/HelpViewer.h"
#include "shell/Program.h"
#include "shell/qn_main.h"
#include "shell/qn_w2.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ChartBirth.h"
#include "tests/support/TestPaths.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class MainWindowsTest : public shelltest::tEmptyProgramFixture {
protected:
    void SetUp() override
    {
        tEmptyProgramFixture::SetUp();
        savedNow_ = TMainForm::Now();
        // 10:05 universal time; the default place has no zone tables here,
        // so its zone comes from its longitude.
        TMainForm::Now() = [] { return QDateTime(QDate(2025, 7, 1), QTime(10, 5), Qt::UTC); };
    }
    void TearDown() override
    {
        TMainForm::Now() = savedNow_;
        tEmptyProgramFixture::TearDown();
    }

    /// The program started and shown, with its first chart and wheel open.
    void startShown()
    {
        ASSERT_TRUE(start()) << (recorder.Messages.isEmpty() ? "" : recorder.Messages[0].Text.toStdString());
        form->show();
        form->activateWindow();
        QApplication::processEvents();
    }

    /// A chart of that name born on that day at 10:30 in zone -2, opened in
    /// a natal window marked as modified or not.
    void openNamed(const char* name, const char* firstName, int year, int month, int day, bool modified)
    {
        tChart chart;
        testcharts::SetBirth(chart, year, month, day, 10, 30, -2.00);
        chart.NAME = name;
        chart.FIRSTNAME = firstName;
        form->OpenNatalChart(chart, modified);
    }

    QList<TNatalWindow*> natalWindows() const
    {
        QList<TNatalWindow*> windows;
        for (QMdiSubWindow* child : form->MdiArea->subWindowList())
            if (auto* window = dynamic_cast<TNatalWindow*>(child->widget()))
                windows << window;
        return windows;
    }

private:
    std::function<QDateTime()> savedNow_;
};

// Cancel on the first "Save chart data?" keeps every window, also those
// with nothing to ask that came before it; each prompt names its chart, the
// unnamed chart of now by its date and time. Answered No, quitting goes on
// to the end.
TEST_F(MainWindowsTest, CancelOnAChartsPromptStopsQuittingAndLeavesEveryWindow)
{
    startShown();
    openNamed("Doe", "Jane", 1990, 5, 12, false);
    openNamed("Doe", "Jane", 1990, 5, 12, true);
    const QList<TNatalWindow*> charts = natalWindows();
    ASSERT_EQ(charts.size(), 3);
    const int open = int(form->MdiArea->subWindowList().size());
    ASSERT_EQ(open, 4);  // the chart of now, its wheel, Jane Doe as stored and changed

    recorder.Answers = {QMessageBox::Cancel};
    EXPECT_FALSE(form->close());
    QApplication::processEvents();
    EXPECT_FALSE(form->Closing());
    EXPECT_EQ(form->MdiArea->subWindowList().size(), open);
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_EQ(recorder.Messages[0].Text, QStringLiteral("Save chart data?"));
    EXPECT_EQ(recorder.Messages[0].Detail, QStringLiteral("Doe Jane"));

    charts[0]->FChartModified = true;
    recorder.Answers = {QMessageBox::No, QMessageBox::No};
    EXPECT_TRUE(form->close());
    QApplication::processEvents();
    EXPECT_TRUE(form->Closing());
    EXPECT_TRUE(form->MdiArea->subWindowList().isEmpty());
    ASSERT_EQ(recorder.Messages.size(), 3);
    EXPECT_EQ(recorder.Messages[1].Detail, QStringLiteral("01/07/2025 10:05"));
    EXPECT_EQ(recorder.Messages[1].Caption, QStringLiteral("01/07/2025 10:05"));
}

// Quitting asks about every chart not yet stored before any window
// closes. No for the first and Cancel for the second keeps every window and
// both charts unstored (and asks again next time); Yes before a Cancel
// stores its chart at once and keeps its window too. File > Quit and the
// frame's own close take the same road.
TEST_F(MainWindowsTest, EveryChartIsAskedAboutBeforeAnyWindowCloses)
{
    startShown();
    openNamed("Doe", "Jane", 1990, 5, 12, true);
    openNamed("Roe", "Max", 1984, 2, 3, true);
    const QList<TNatalWindow*> charts = natalWindows();
    ASSERT_EQ(charts.size(), 3);
    const QList<QMdiSubWindow*> open = form->MdiArea->subWindowList();
    ASSERT_EQ(open.size(), 4);  // the chart of now, its wheel, Jane Doe and Max Roe

    const auto askedAbout = [this] {
        QStringList names;
        for (const auto& message : recorder.Messages)
            if (message.Text == QStringLiteral("Save chart data?"))
                names << message.Detail;
        return names;
    };
    const auto stillOpen = [&] {
        QApplication::processEvents();
        EXPECT_FALSE(form->Closing());
        EXPECT_EQ(form->MdiArea->subWindowList(), open);
    };

    recorder.Answers = {QMessageBox::No, QMessageBox::Cancel};
    form->Action(QStringLiteral("Quit1"))->trigger();
    stillOpen();
    EXPECT_EQ(askedAbout(), (QStringList{"Doe Jane", "Roe Max"}));
    EXPECT_TRUE(charts[1]->FChartModified);
    EXPECT_TRUE(charts[2]->FChartModified);

    recorder.Messages.clear();
    recorder.Answers = {QMessageBox::Yes, QMessageBox::Cancel};
    EXPECT_FALSE(form->close());
    stillOpen();
    EXPECT_EQ(askedAbout(), (QStringList{"Doe Jane", "Roe Max"}));
    EXPECT_FALSE(charts[1]->FChartModified);  // stored
    EXPECT_TRUE(charts[2]->FChartModified);

    recorder.Messages.clear();
    recorder.Answers = {QMessageBox::No};
    EXPECT_TRUE(form->close());
    QApplication::processEvents();
    EXPECT_TRUE(form->Closing());
    EXPECT_TRUE(form->MdiArea->subWindowList().isEmpty());
    EXPECT_EQ(askedAbout(), QStringList{"Roe Max"});
}

// The chart of now has no name: its window goes by its date and time, as
// its header and its prompt do, in the title bar and in the Window menu.
TEST_F(MainWindowsTest, TheChartOfNowGoesByItsDateAndTime)
{
    startShown();
    const QList<TNatalWindow*> charts = natalWindows();
    ASSERT_EQ(charts.size(), 1);
    EXPECT_EQ(charts[0]->windowTitle(), QStringLiteral("01/07/2025 10:05"));
    emit form->Window2->aboutToShow();
    QStringList entries;
    for (QAction* action : form->Window2->actions())
        if (action->objectName().startsWith(QStringLiteral("WindowListItem")))
            entries << action->text();
    ASSERT_EQ(entries.size(), 2);  // the chart and its wheel
    EXPECT_TRUE(entries.contains(QStringLiteral("&1 01/07/2025 10:05")) ||
                entries.contains(QStringLiteral("&2 01/07/2025 10:05")))
        << entries.join(QStringLiteral(" | ")).toStdString();
    for (const QString& entry : entries)
        EXPECT_FALSE(entry.section(QLatin1Char(' '), 1).trimmed().isEmpty()) << entry.toStdString();
}

// The run ends with the main window: the help window left open does not
// keep the program going. (The watchdog only ends a loop that would run on.)
TEST_F(MainWindowsTest, QuittingEndsTheRunWithTheHelpWindowOpen)
{
    startShown();
    Options->SetHelpFile(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/help/en.html"));
    form->Button(QStringLiteral("HelpBtn"))->click();
    ASSERT_NE(HelpViewer::Browser(), nullptr);
    ASSERT_TRUE(HelpViewer::Browser()->window()->isVisible());
    QTimer::singleShot(0, form, [this] { form->close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(60000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(form->Closing());
    HelpViewer::CloseWindow();
}

// A line graph opened from the chart's window comes to the front with the
// focus, which the frame gives back once the dialog that asked is gone.
TEST_F(MainWindowsTest, ALineGraphOpensInFrontWithTheFocus)
{
    startShown();
    TNatalWindow* natal = natalWindows().value(0);
    ASSERT_NE(natal, nullptr);
    form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(natal->parentWidget()));
    natal->setFocus();
    DialogRunner::tScopedHandler answer([](QDialog& dialog) {
        dialog.show();
        dialog.accept();
        return dialog.result();
    });
    form->Action(QStringLiteral("Linegraph1"))->trigger();
    QApplication::processEvents();
    auto* graph = dynamic_cast<TLineGraphWindow*>(form->ActiveChild());
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(form->focusWidget(), nullptr);
    EXPECT_TRUE(graph == form->focusWidget() || graph->isAncestorOf(form->focusWidget()));
}

// Cascade gives windows that were never restored (maximised from the start)
// two thirds of the area each, one step apart.
TEST_F(MainWindowsTest, CascadeGivesEveryWindowAUsableSize)
{
    startShown();
    const QList<QMdiSubWindow*> children = form->MdiArea->subWindowList();
    ASSERT_EQ(children.size(), 2);
    for (QMdiSubWindow* child : children)
        child->showMaximized();
    form->Action(QStringLiteral("WindowCascade"))->trigger();
    const QSize area = form->MdiArea->viewport()->size();
    for (QMdiSubWindow* child : children) {
        EXPECT_FALSE(child->isMaximized());
        EXPECT_GE(child->width(), area.width() * 2 / 3);
        EXPECT_GE(child->height(), area.height() * 2 / 3);
    }
    EXPECT_NE(children[0]->pos(), children[1]->pos());
}

}  // namespace
