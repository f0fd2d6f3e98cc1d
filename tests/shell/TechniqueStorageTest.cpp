// The technique windows with the chart file, on the running program with
// empty databases made from the schema: the stored text of the chart a
// window shows, and the save of a two-chart window.

#include "engine/chart/Chart.h"
#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "platform/widgets/DialogRunner.h"
#include "shell/ChartStore.h"
#include "shell/dialogs/OpenCht.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/qn_main.h"
#include "shell/qn_w3.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ChartBirth.h"

#include <QAction>
#include <QKeySequence>
#include <QToolButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <map>

namespace {

class TechniqueStorageTest : public shelltest::tEmptyProgramFixture {
protected:
    void startShown()
    {
        ASSERT_TRUE(start()) << (recorder.Messages.isEmpty() ? "" : recorder.Messages[0].Text.toStdString());
        form->show();
        QApplication::processEvents();
    }

    /// Stores a new chart with a text of its own.
    void storeWithText(const char* name, const QString& text)
    {
        tChart chart;
        chart.NAME = name;
        chart.FIRSTNAME = "Anne";
        chart.BIRTHPLACE = "Lyon";
        chart.Country = 33;
        testcharts::SetBirth(chart, 1990, 5, 12, 10, 30, -2.00, 45.45, -4.50);
        form->OpenNatalChart(chart, true);
        auto* window = dynamic_cast<TNatalWindow*>(form->ActiveChild());
        ASSERT_NE(window, nullptr);
        form->SendCommandToActiveChild(1);
        window->RichEdit->setPlainText(text);
        form->SendCommandToActiveChild(27);
        window->close();
        QApplication::processEvents();
    }

    /// Opens the stored chart of a record id through File > Open.
    TNatalWindow* openStored(int id)
    {
        DialogRunner::tScopedHandler choose([this, id](QDialog& dialog) {
            dialog.show();
            EXPECT_TRUE(data->ChartTable.Locate(QStringLiteral("IDX"), {id}, 0));
            dialog.accept();
            return dialog.result();
        });
        form->Action(QStringLiteral("FileOpenItem"))->trigger();
        return dynamic_cast<TNatalWindow*>(form->ActiveChild());
    }

    /// Record id to name and stored text of every row of the chart file,
    /// read by a data module of its own.
    std::map<int, QString> freshRows()
    {
        std::map<int, QString> out;
        TData fresh;
        QString error;
        EXPECT_TRUE(fresh.OpenDatabases(documentsRoot + QStringLiteral("dbfiles/"), error)) << error.toStdString();
        EXPECT_TRUE(fresh.ChartTable.Open()) << fresh.ChartTable.LastError().toStdString();
        for (fresh.ChartTable.First(); !fresh.ChartTable.Eof(); fresh.ChartTable.Next())
            out[fresh.ChartTable.AsInteger(QStringLiteral("IDX"))] =
                fresh.ChartTable.AsString(QStringLiteral("NAME")) + QLatin1Char('|') + fresh.LoadChartText();
        fresh.ChartTrans->Commit();
        return out;
    }

    int idOf(const char* name)
    {
        EXPECT_TRUE(data->ChartTable.Active() || data->ChartTable.Open());
        EXPECT_TRUE(data->ChartTable.Locate(QStringLiteral("NAME"), {QString::fromLatin1(name)}, 0)) << name;
        return data->ChartTable.AsInteger(QStringLiteral("IDX"));
    }
};

}  // namespace

// Chart A with its text, a synastry choosing B (the chart table then
// stands on B's row), then Chart > Chart of A's window: A's text, never
// B's; a new chart shows its report.
TEST_F(TechniqueStorageTest, NatalWindowsShowTheirOwnChartsText)
{
    startShown();
    storeWithText("Alpha", QStringLiteral("Notes on Alpha"));
    storeWithText("Beta", QStringLiteral("Notes on Beta"));
    const int alpha = idOf("Alpha");
    const int beta = idOf("Beta");
    ASSERT_NE(alpha, beta);

    TNatalWindow* a = openStored(alpha);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->PlainText().trimmed(), QStringLiteral("Notes on Alpha"));

    int synastries = 0;
    TechniqueWindows().Compare2 = [&](QWidget*, const tChart&, const tChart& second, const tReportEnv&) {
        ++synastries;
        EXPECT_EQ(second.NAME, "Beta");
    };
    {
        DialogRunner::tScopedHandler choose([this, beta](QDialog& dialog) {
            dialog.show();
            EXPECT_TRUE(data->ChartTable.Locate(QStringLiteral("IDX"), {beta}, 0));
            dialog.accept();
            return dialog.result();
        });
        a->Compare2();
    }
    TechniqueWindows() = {};
    EXPECT_EQ(synastries, 1);
    a->ChartItem();
    auto* again = dynamic_cast<TNatalWindow*>(form->ActiveChild());
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, a);
    EXPECT_EQ(again->Chart1->NAME, "Alpha");
    EXPECT_EQ(again->PlainText().trimmed(), QStringLiteral("Notes on Alpha"));

    // The table stands on Beta's row: a new chart still shows its report.
    ASSERT_TRUE(data->ChartTable.Locate(QStringLiteral("IDX"), {beta}, 0));
    tChart fresh;
    testcharts::SetBirth(fresh, 2000, 1, 1, 12, 0, 0.0, 51.30, 0.10);
    fresh.NAME = "Gamma";
    form->OpenNatalChart(fresh, true);
    auto* gamma = dynamic_cast<TNatalWindow*>(form->ActiveChild());
    ASSERT_NE(gamma, nullptr);
    EXPECT_FALSE(gamma->ShowsStoredText());
    EXPECT_FALSE(gamma->PlainText().contains(QStringLiteral("Notes on")));
    gamma->FChartModified = false;
}

// Save on the transits window of a stored chart, offered in the File menu
// (Ctrl+S) and on the tool bar, adds one row with a new record id each time
// and leaves the stored row as it was, as a data module of its own reads
// the file.
TEST_F(TechniqueStorageTest, TwoChartSaveAddsACopy)
{
    startShown();
    storeWithText("Alpha", QStringLiteral("Notes on Alpha"));
    const int alpha = idOf("Alpha");
    TNatalWindow* a = openStored(alpha);
    ASSERT_NE(a, nullptr);
    tTransitParms parms;
    a->Chart1->GetWhenWhere(parms);
    parms.Months = 1;
    parms.Selection[1] = 1;
    TTransitsWindow* transits = OpenTransitsWindow(*a->Chart1, parms, a->Env());
    ASSERT_EQ(dynamic_cast<TTransitsWindow*>(form->ActiveChild()), transits);
    EXPECT_EQ(transits->windowTitle(), QStringLiteral("Transits: Alpha Anne"));
    QAction* save = form->Action(QStringLiteral("FileSaveItem"));
    ASSERT_TRUE(save->isVisible() && save->isEnabled());
    EXPECT_EQ(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    ASSERT_TRUE(form->Button(QStringLiteral("SaveBtn"))->isEnabled());
    recorder.Messages.clear();
    save->trigger();
    form->Button(QStringLiteral("SaveBtn"))->click();
    EXPECT_TRUE(recorder.Messages.isEmpty()) << recorder.Messages.value(0).Text.toStdString();
    EXPECT_EQ(transits->Chart1->RecordId, alpha);

    const std::map<int, QString> rows = freshRows();
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows.count(alpha), 1u);
    EXPECT_TRUE(rows.at(alpha).startsWith(QStringLiteral("Alpha|")));
    EXPECT_TRUE(rows.at(alpha).contains(QStringLiteral("Notes on Alpha")));
    for (const auto& [id, row] : rows)
        if (id != alpha) {
            EXPECT_EQ(row, QStringLiteral("Alpha|"));
        }
}
