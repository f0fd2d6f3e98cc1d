// Storing charts and their text from a natal window, opening them again,
// and choosing or creating a chart file, on the running program with
// empty databases made from the schema (copied into the documents folder
// of the temporary home).

#include "engine/chart/Chart.h"
#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "engine/texts/PCLanguage.h"
#include "shell/ChartStore.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/qn_main.h"
#include "shell/qn_w2.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ChartBirth.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProcess>
#include <QSqlQuery>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

/// Lyon, 12 May 1990, 10:30 CEST.
void Lyon(tChart& chart)
{
    chart.NAME = "Martin";
    chart.FIRSTNAME = "Anne";
    chart.BIRTHPLACE = "Lyon";
    chart.Country = 33;
    testcharts::SetBirth(chart, 1990, 5, 12, 10, 30, -2.00, 45.45, -4.50);
}

class ChartStorageTest : public shelltest::tEmptyProgramFixture {
protected:
    void startShown()
    {
        ASSERT_TRUE(start()) << (recorder.Messages.isEmpty() ? "" : recorder.Messages[0].Text.toStdString());
        form->show();
        QApplication::processEvents();
    }

    /// Opens a new chart as File New does: computed, marked modified.
    TNatalWindow* openNew()
    {
        tChart chart;
        Lyon(chart);
        form->OpenNatalChart(chart, true);
        auto* window = dynamic_cast<TNatalWindow*>(form->ActiveChild());
        EXPECT_NE(window, nullptr);
        return window;
    }

    /// Rows of the chart file in use.
    int rows(const QString& table = QStringLiteral("CHARTS"))
    {
        QString error;
        tIBTransaction* transaction = data->ChartDatabase.DefaultTransaction();
        EXPECT_TRUE(transaction->Connect(error)) << error.toStdString();
        QSqlQuery q(transaction->Connection());
        EXPECT_TRUE(q.exec(QStringLiteral("select count(*) from ") + table));
        const int count = q.next() ? q.value(0).toInt() : -1;
        q.finish();
        transaction->Commit();
        return count;
    }

    /// Ctrl+S pressed in the window's text, as the user stores a chart.
    void pressCtrlS(TAstroBaseWindow* window)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
        QApplication::sendEvent(window->RichEdit, &press);
    }
};

// A new chart is stored with Ctrl+S, opened again unmodified with the same
// positions; storing it again asks "Overwrite saved chart": Yes keeps one
// row, No adds a second.
TEST_F(ChartStorageTest, StoredChartOpensAgainAndStoringAgainAsksToOverwrite)
{
    startShown();
    TNatalWindow* window = openNew();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->FChartModified);
    EXPECT_EQ(window->windowTitle(), "Martin Anne");

    pressCtrlS(window);
    EXPECT_FALSE(window->FChartModified);
    EXPECT_TRUE(recorder.Messages.isEmpty()) << recorder.Messages.value(0).Text.toStdString();
    EXPECT_TRUE(form->StatusPanel0->text().startsWith("Chart stored: Martin Anne")) << form->StatusPanel0->text().toStdString();
    EXPECT_EQ(rows(), 1);
    const int id = window->Chart1->RecordId;
    EXPECT_GE(id, 1);

    // File > Open, once its dialog has put the table on the row.
    ASSERT_TRUE(data->ChartTable.Open());
    ASSERT_TRUE(data->ChartTable.Locate(QStringLiteral("IDX"), {id}, 0));
    form->FinishFileOpen(true);
    auto* opened = dynamic_cast<TNatalWindow*>(form->ActiveChild());
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, window);
    EXPECT_FALSE(opened->FChartModified);
    EXPECT_FALSE(opened->RichEdit->document()->isModified());
    EXPECT_EQ(opened->Chart1->RecordId, id);
    for (int point = 1; point <= 24; ++point)
        EXPECT_NEAR(opened->Chart1->BodyLongitude(point), window->Chart1->BodyLongitude(point), 1e-6) << point;
    EXPECT_EQ(data->ChartTable.IndexFieldNames(), "NAME");
    EXPECT_FALSE(data->ChartTable.Filtered());

    recorder.Answers = {QMessageBox::Yes};
    form->SendCommandToActiveChild(1);
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_EQ(recorder.Messages[0].Caption, "Overwrite saved chart");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(opened->Chart1->RecordId, id);

    recorder.Answers = {QMessageBox::No};
    form->SendCommandToActiveChild(1);
    EXPECT_EQ(rows(), 2);
    EXPECT_NE(opened->Chart1->RecordId, id);
}

// The text of a stored chart is kept with it, formats and all; an unstored
// chart's text is refused with a message.
TEST_F(ChartStorageTest, TextIsStoredWithAStoredChartOnly)
{
    startShown();
    TNatalWindow* window = openNew();
    ASSERT_NE(window, nullptr);
    window->RichEdit->document()->setModified(true);
    form->SendCommandToActiveChild(27);
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_TRUE(recorder.Messages[0].Text.startsWith("Store the chart first")) << recorder.Messages[0].Text.toStdString();
    EXPECT_TRUE(window->RichEdit->document()->isModified());

    form->SendCommandToActiveChild(1);
    QTextCursor cursor(window->RichEdit->document());
    cursor.insertHtml(QStringLiteral("<b>Note \u2609</b> "));
    form->Action(QStringLiteral("SaveText1"))->trigger();
    EXPECT_EQ(recorder.Messages.size(), 1);
    EXPECT_FALSE(window->RichEdit->document()->isModified());
    EXPECT_EQ(form->StatusPanel0->text(), "Text stored with the chart");

    ASSERT_TRUE(data->ChartTable.Open());
    ASSERT_TRUE(data->ChartTable.Locate(QStringLiteral("IDX"), {window->Chart1->RecordId}, 0));
    QTextDocument reloaded;
    ChartStore::LoadTextIntoDocument(reloaded, data->LoadChartText());
    EXPECT_EQ(reloaded.toPlainText(), window->RichEdit->document()->toPlainText());
    EXPECT_TRUE(reloaded.toPlainText().startsWith(QStringLiteral("Note \u2609 ")));
    QTextCursor bold(&reloaded);
    bold.setPosition(2);
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
}

// A chart database the engine opens read-only refuses the row: the message
// gives the database's reason, the window stays modified, and closing it
// asks again.
TEST_F(ChartStorageTest, ReadOnlyChartDatabaseKeepsTheWindowModified)
{
    ASSERT_TRUE(CheckDataFiles(env));
    const QString charts = documentsRoot + QStringLiteral("dbfiles/charts.adb");
    QProcess gfix;
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-mode"), QStringLiteral("read_only"), QStringLiteral("-user"),
                                        QStringLiteral("SYSDBA"), charts});
    ASSERT_TRUE(gfix.waitForFinished(30000));
    ASSERT_EQ(gfix.exitCode(), 0) << gfix.readAllStandardError().toStdString();
    startShown();
    TNatalWindow* window = openNew();
    ASSERT_NE(window, nullptr);

    form->SendCommandToActiveChild(1);
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_TRUE(recorder.Messages[0].Text.startsWith("The chart was not stored.")) << recorder.Messages[0].Text.toStdString();
    EXPECT_TRUE(recorder.Messages[0].Text.contains("read-only")) << recorder.Messages[0].Text.toStdString();
    EXPECT_TRUE(window->FChartModified);
    EXPECT_EQ(window->Chart1->RecordId, -1);

    recorder.Answers = {QMessageBox::Yes, QMessageBox::Ok};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(recorder.Messages.size(), 3);  // the question, then the failure
    recorder.Answers = {QMessageBox::Yes, QMessageBox::Ok};
    EXPECT_FALSE(window->close());  // asked again
    EXPECT_EQ(recorder.Messages.size(), 5);
    window->FChartModified = false;
}

// Select chart file: a new name is created after "Create ?", an existing
// one taken without a question, a name that cannot be a table changes
// nothing.
TEST_F(ChartStorageTest, SelectChartFileCreatesOrTakesAValidName)
{
    startShown();
    const QString initial = form->windowTitle();

    recorder.Answers = {QMessageBox::No};
    EXPECT_FALSE(form->SelectChartFile(QStringLiteral("family")));
    EXPECT_FALSE(data->ChartFileExists(QStringLiteral("FAMILY")));

    recorder.Messages.clear();
    recorder.Answers = {QMessageBox::Yes};
    EXPECT_TRUE(form->SelectChartFile(QStringLiteral("family")));
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_EQ(recorder.Messages[0].Text, "Create ?");
    EXPECT_EQ(recorder.Messages[0].Caption, "Create table");
    EXPECT_TRUE(data->ChartFileExists(QStringLiteral("FAMILY")));
    EXPECT_EQ(Options->GetChartTable(), "FAMILY");
    // (A maximised child adds its own caption after the frame's.)
    EXPECT_TRUE(form->windowTitle().startsWith("File - FAMILY")) << form->windowTitle().toStdString();
    EXPECT_EQ(rows(QStringLiteral("FAMILY")), 0);

    // Stored charts now go to FAMILY.
    TNatalWindow* window = openNew();
    ASSERT_NE(window, nullptr);
    form->SendCommandToActiveChild(1);
    EXPECT_EQ(rows(QStringLiteral("FAMILY")), 1);
    EXPECT_EQ(rows(QStringLiteral("CHARTS")), 0);

    for (const char* bad : {"a\"b", "two words", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "1st"}) {
        recorder.Messages.clear();
        EXPECT_FALSE(form->SelectChartFile(QString::fromLatin1(bad))) << bad;
        ASSERT_EQ(recorder.Messages.size(), 1) << bad;
        EXPECT_TRUE(recorder.Messages[0].Text.contains("cannot name a chart file")) << bad;
        EXPECT_EQ(Options->GetChartTable(), "FAMILY") << bad;
        EXPECT_TRUE(form->windowTitle().startsWith("File - FAMILY")) << bad;
    }
    EXPECT_EQ(data->ChartFileNames(), QStringList({"CHARTS", "FAMILY"}));

    recorder.Messages.clear();
    EXPECT_TRUE(form->SelectChartFile(QStringLiteral("charts")));
    EXPECT_TRUE(recorder.Messages.isEmpty());
    EXPECT_EQ(Options->GetChartTable(), "CHARTS");
    EXPECT_TRUE(form->windowTitle().startsWith("File - CHARTS")) << form->windowTitle().toStdString();
    EXPECT_TRUE(initial.startsWith("Quintara 8.2 - CHARTS")) << initial.toStdString();
    window->FChartModified = false;
}

}  // namespace
