/*
 * Opens the time table dialog on the fixture's database and works its two tables by code. The
 * second table follows the row chosen in the first, and edits stay with the dialog until it is
 * accepted. Results are read from the tables, from a lookup through data_ and, once the database
 * is released, from the tzlookup tool.
 */
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/TimeDlg.h"
#include "tests/shell/dialogs/DialogFixture.h"

#include "engine/chart/Chart.h"
#include "engine/data/DataSetModel.h"
#include "tests/support/ChartBirth.h"

#include <QTest>

namespace {

using TimeFiles = DialogFixture;

TEST_F(TimeFiles, TheSecondGridShowsTheTableOfTheRowLeft)
{
    TTimeFileDlg dlg(nullptr);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Time files"));
    EXPECT_EQ(dlg.Time1Table.RecordCount(), 2);
    EXPECT_EQ(dlg.Time2Table.RecordCount(), 3);  // table 133 of the first row
    EXPECT_EQ(dlg.Time1DBGrid->Model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("COUNTRY"));
    dlg.Time1Table.Last();
    // No focus moves here, so the test calls the exit handler itself. After it the second table
    // holds the single row of table 149 instead of the three rows of 133.
    dlg.Time1DBGridExit();
    ASSERT_EQ(dlg.Time2Table.RecordCount(), 1);
    EXPECT_EQ(dlg.Time2Table.AsInteger(QStringLiteral("TAB")), 149);
    dlg.reject();
}

TEST_F(TimeFiles, ALookupMeanwhileLeavesTheGridsAndTheRowBeingEditedAlone)
{
    TTimeFileDlg dlg(nullptr);
    dlg.show();
    ASSERT_TRUE(dlg.Time2Table.Locate(QStringLiteral("DT"), {QDate(1990, 3, 25)}, 0));
    ASSERT_TRUE(dlg.Time2Table.Edit());
    ASSERT_TRUE(dlg.Time2Table.SetValue(QStringLiteral("ADJUST"), -1.30));

    tChart chart;
    testcharts::SetBirth(chart, 1990, 5, 12, 10, 30, 0.0);
    chart.Country = 33;
    chart.State = 11;
    EXPECT_TRUE(data_->GetTimeAdjust(chart));
    EXPECT_DOUBLE_EQ(chart.Zone, -2.0);  // the row being edited is not posted yet

    // The lookup must neither post nor cancel the edit, nor drop the filter that limits the second
    // table to its three rows.
    EXPECT_EQ(dlg.Time2Table.State(), tDataSetState::Edit);
    EXPECT_DOUBLE_EQ(dlg.Time2Table.AsFloat(QStringLiteral("ADJUST")), -1.30);
    EXPECT_TRUE(dlg.Time2Table.Filtered());
    EXPECT_EQ(dlg.Time2Table.RecordCount(), 3);
    EXPECT_EQ(dlg.Time1Table.RecordCount(), 2);
    dlg.reject();
}

TEST_F(TimeFiles, OkCommitsWhatTheToolThenPrintsAndCancelDiscards)
{
    const QString astro = Dir() + QStringLiteral("/astro.adb");
    const QStringList may1990 = {QStringLiteral("33"), QStringLiteral("11"), QStringLiteral("1990-05-12"),
                                 QStringLiteral("10:30")};
    // Leaves both tables in edit state, unposted. A failed ASSERT leaves just the lambda, hence
    // the ASSERT_NO_FATAL_FAILURE around its calls.
    const auto edit = [](TTimeFileDlg& dlg, double adjust) {
        dlg.show();
        ASSERT_TRUE(dlg.Time2Table.Locate(QStringLiteral("DT"), {QDate(1990, 3, 25)}, 0));
        ASSERT_TRUE(dlg.Time2Table.Edit() && dlg.Time2Table.SetValue(QStringLiteral("ADJUST"), adjust));
        ASSERT_TRUE(dlg.Time1Table.Edit() && dlg.Time1Table.SetValue(QStringLiteral("ADJUST"), -1.0));
    };
    {
        TTimeFileDlg dlg(nullptr);
        ASSERT_NO_FATAL_FAILURE(edit(dlg, -1.30));
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    {
        TTimeFileDlg dlg(nullptr);
        ASSERT_NO_FATAL_FAILURE(edit(dlg, -5.0));
        // Posted, then cancelled: gone all the same.
        ASSERT_TRUE(PostPending(&dlg.Time2Table));
        dlg.reject();
    }
    // The embedded engine lets one process at a time open a file, so the database is let go before
    // the tool runs.
    Data = nullptr;
    data_.reset();
    // -1.0 from the first table and -1.30 from the second make -2.30; had the cancelled -5.0 been
    // kept, the hours would differ.
    EXPECT_EQ(RunTool(QStringLiteral("tzlookup"), QStringList{QStringLiteral("--db"), astro} + may1990),
              QStringLiteral("-2.30 sure"));
}

}  // namespace
