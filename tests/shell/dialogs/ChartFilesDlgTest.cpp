/*
 * Drives the chart opening dialog and the chart file dialog with clicks, typed text and direct
 * handler calls, then checks what they leave behind. The opening dialog works on the shared
 * data_->ChartTable, so the order, filter and current row it sets reach whoever uses that table
 * next. The tests therefore look at the table both while the dialog is up and after it closes. The
 * file dialog hands its name back through the tCTParms given to its constructor. Message boxes are
 * observed through Messages and answered through Answer.
 */
#include "shell/dialogs/ChtTblDlg.h"
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/OpenCht.h"
#include "tests/shell/dialogs/ChartFixture.h"

#include "engine/chart/Chart.h"
#include "platform/widgets/DialogRunner.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Charts are given as name, reference, date, type and record id. The type list has "All" in row 0,
// so list row n stands for type n - 1: row 3 picks type 2, which only Zola has, and row 4 picks
// type 3, only Dupont. Changing a row here changes the expected lists of the tests below.
class ChartFilesDlg : public ChartFixture {
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        // Two birth charts, a Moon return, a Sun return and a progression.
        ASSERT_NO_FATAL_FAILURE(AddChart({"Martin", "K2", QDate(1990, 3, 5), 0, 11}));
        // A fatal failure inside AddChart returns from AddChart alone; the macro makes SetUp stop
        // as well, so no test runs on half the rows.
        ASSERT_NO_FATAL_FAILURE(AddChart({"Bernard", "A9", QDate(1975, 7, 1), 0, 12}));
        ASSERT_NO_FATAL_FAILURE(AddChart({"Zola", "B1", QDate(2001, 1, 20), 2, 13}));
        ASSERT_NO_FATAL_FAILURE(AddChart({"Arnaud", "Z0", QDate(1961, 11, 2), 1, 14}));
        ASSERT_NO_FATAL_FAILURE(AddChart({"Dupont", "M5", QDate(1982, 5, 9), 3, 15}));
    }

    // The field's index doubles as the grid's column number, which holds as long as the grid shows
    // the fields in table order.
    int TableColumn(const char* field) { return data_->ChartTable.FieldIndex(QString::fromLatin1(field)); }
};

TEST_F(ChartFilesDlg, OpensUnfilteredByNameWithTheTypeListAndCaptions)
{
    TIBTable2& t = data_->ChartTable;
    // Leaves a filter on beforehand, one that would show only Arnaud, so the full list below
    // proves that the constructor lifted it.
    t.SetFilter(QStringLiteral("CHARTTYPE=1"));
    t.SetFiltered(true);
    TOpenChartDlg dlg(nullptr);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Open CHARTS"));
    EXPECT_FALSE(t.Filtered());
    EXPECT_EQ(t.IndexFieldNames(), QStringLiteral("NAME"));
    EXPECT_EQ(ShownNames(), (QStringList{"Arnaud", "Bernard", "Dupont", "Martin", "Zola"}));
    QStringList types;
    for (int i = 0; i < dlg.TypeLB->count(); ++i)
        types << dlg.TypeLB->item(i)->text();
    EXPECT_EQ(types, (QStringList{"All", "Birth chart", "Sun return", "Moon return", "Progression", "Mid-points"}));
    EXPECT_EQ(dlg.TypeLB->currentRow(), 0);
    EXPECT_TRUE(dlg.NameIdxBtn->isChecked());
    EXPECT_EQ(dlg.IndexBox->title(), QStringLiteral("Index"));
    EXPECT_EQ(dlg.RefIdxBtn->text(), QStringLiteral("Reference"));
    EXPECT_EQ(dlg.OkBtn->text(), QStringLiteral("Ok"));
}

TEST_F(ChartFilesDlg, OrdersAndFindsByNameOrReference)
{
    TIBTable2& t = data_->ChartTable;
    TOpenChartDlg dlg(nullptr);
    dlg.show();

    // The references sort as A9, B1, K2, M5, Z0. The "m" typed next tells the two searches apart:
    // by reference it reaches M5, Dupont, while by name it would reach Martin.
    dlg.RefIdxBtn->click();
    EXPECT_EQ(t.IndexFieldNames(), QStringLiteral("reference"));
    EXPECT_EQ(ShownNames(), (QStringList{"Bernard", "Zola", "Martin", "Dupont", "Arnaud"}));
    Type(dlg.FindEd, QStringLiteral("m"));
    EXPECT_EQ(t.AsString(QStringLiteral("NAME")), QStringLiteral("Dupont"));  // reference M5

    // In the date order the find field searches names.
    dlg.DateIdxBtn->click();
    EXPECT_EQ(t.IndexFieldNames(), QStringLiteral("dt"));
    // These five charts have the same sequence by date as by name, so it is the IndexFieldNames
    // check that tells the two orders apart.
    EXPECT_EQ(ShownNames(), (QStringList{"Arnaud", "Bernard", "Dupont", "Martin", "Zola"}));
    dlg.FindEd->clear();
    Type(dlg.FindEd, QStringLiteral("ma"));
    EXPECT_EQ(t.AsString(QStringLiteral("NAME")), QStringLiteral("Martin"));
    // A text that matches nothing leaves the table where it was.
    Type(dlg.FindEd, QStringLiteral("x"));
    EXPECT_EQ(t.AsString(QStringLiteral("NAME")), QStringLiteral("Martin"));

    // A click on the REFERENCE title orders by it, but the find field keeps
    // searching names (its test is for the reference order's own name).
    dlg.NameIdxBtn->click();
    // Emits the header's signal directly, so no title has to be visible or hit by the mouse.
    dlg.DBGrid1->horizontalHeader()->sectionClicked(TableColumn("REFERENCE"));
    EXPECT_EQ(t.IndexFieldNames(), QStringLiteral("REFERENCE"));
    EXPECT_EQ(ShownNames().first(), QStringLiteral("Bernard"));
    dlg.FindEd->clear();
    // By name "z" finds Zola; a search by reference would stop at Z0, Arnaud.
    Type(dlg.FindEd, QStringLiteral("z"));
    EXPECT_EQ(t.AsString(QStringLiteral("NAME")), QStringLiteral("Zola"));
    dlg.reject();
}

TEST_F(ChartFilesDlg, TypeListFiltersWhenARowIsClickedOrTheListIsLeft)
{
    TIBTable2& t = data_->ChartTable;
    TOpenChartDlg dlg(nullptr);
    dlg.show();
    dlg.activateWindow();
    // Qt gives keyboard focus only within the active window, and the entering and leaving of the
    // list below depend on real focus changes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));

    QListWidget* list = dlg.TypeLB;
    // The item rectangle is in viewport coordinates, so the click must go to the viewport and not
    // to the list itself.
    const QRect moonReturn = list->visualItemRect(list->item(3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, moonReturn.center());
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_TRUE(t.Filtered());
    EXPECT_EQ(ShownNames(), QStringList{"Zola"});

    // Entering the list again shows "All"; the filter stays until the list
    // is left.
    dlg.FindEd->setFocus();
    list->setFocus();
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(ShownNames(), QStringList{"Zola"});
    // Leaving the list applies the row it shows now, which entering it has set to "All", and so
    // the Moon return filter goes.
    dlg.FindEd->setFocus();
    EXPECT_FALSE(t.Filtered());
    EXPECT_EQ(t.RecordCount(), 5);

    // Selecting a row from code does not filter by itself here; the exit handler is called by hand
    // to apply it, with no need for focus.
    list->setCurrentRow(4);
    dlg.TypeLBExit();
    EXPECT_EQ(ShownNames(), QStringList{"Dupont"});
    dlg.reject();
}

TEST_F(ChartFilesDlg, OkLeavesTheTableOnTheChosenChartWithItsOrderBackAndNoFilter)
{
    TIBTable2& t = data_->ChartTable;
    // Sets an order that none of the dialog's index buttons uses, so finding it again afterwards
    // shows that it was put back.
    t.SetIndexFieldNames(QStringLiteral("IDX"));
    {
        // The inner block destroys the dialog before the table is checked, so all that it restores
        // has been restored by then.
        TOpenChartDlg dlg(nullptr);
        dlg.show();
        dlg.TypeLB->setCurrentRow(3);
        dlg.TypeLBExit();
        dlg.DateIdxBtn->click();
        ASSERT_EQ(ShownNames(), QStringList{"Zola"});
        // A double click on a row chooses it.
        const QModelIndex cell = dlg.DBGrid1->model()->index(0, TableColumn("NAME"));
        const QPoint at = dlg.DBGrid1->visualRect(cell).center();
        // The single click makes the row current before the double click chooses it.
        QTest::mouseClick(dlg.DBGrid1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(dlg.DBGrid1->viewport(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    }
    EXPECT_FALSE(t.Filtered());
    EXPECT_EQ(t.IndexFieldNames(), QStringLiteral("IDX"));
    EXPECT_EQ(t.RecordCount(), 5);
    // Loads from the table's current row. In IDX order Zola (13) is third, so a table that had
    // slipped back to its first row would give Martin (11).
    tChart chart;
    data_->LoadChart(chart);
    EXPECT_EQ(chart.NAME, "Zola");
    EXPECT_EQ(chart.RecordId, 13);
}

// The road of a synastry's second chart: a Moon-return filter chosen and
// the dialog closed by any button, then the natal chart loaded earlier is
// stored again: its row is found by its record id, so the store asks to
// overwrite it and the file keeps one row of it.
TEST_F(ChartFilesDlg, StoringAChartAfterAFilteredChoiceFindsItsRow)
{
    TIBTable2& t = data_->ChartTable;
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Locate(QStringLiteral("NAME"), {QStringLiteral("Martin")}, 0));
    tChart natal;
    data_->LoadChart(natal);
    // Both ways of closing have to lift the filter. The second pass also starts from the row that
    // the first one stored, so a duplicate would show up in the counts.
    for (int button : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        TOpenChartDlg dlg(nullptr);
        dlg.TypeLB->setCurrentRow(3);
        dlg.TypeLBExit();
        // Martin is a birth chart and is hidden at this point; were the filter to outlive the
        // dialog, the search for record id 11 below would fail.
        ASSERT_EQ(ShownNames(), QStringList{"Zola"});
        dlg.done(button);
        EXPECT_FALSE(t.Filtered());

        // The text window's store: the row with the chart's record id.
        ASSERT_TRUE(t.Active() || t.Open());
        ASSERT_TRUE(t.Locate(QStringLiteral("IDX"), {natal.RecordId}, 0)) << "record id not found";
        // The order matters: Edit opens the located row for change, SaveChart fills it, Post
        // writes it and Commit ends the transaction before the rows are counted.
        ASSERT_TRUE(t.Edit());
        natal.COMMENT = "stored again";
        ASSERT_TRUE(data_->SaveChart(natal));
        ASSERT_TRUE(t.Post()) << t.LastError().toStdString();
        QString error;
        ASSERT_TRUE(data_->ChartTrans->Commit(&error)) << error.toStdString();
        // An insert in place of the overwrite would give 2 and 6 here.
        EXPECT_EQ(ChartScalar(QStringLiteral("select count(*) from CHARTS where NAME = 'Martin'")).toInt(), 1);
        EXPECT_EQ(ChartRows(), 5);
    }
}

TEST_F(ChartFilesDlg, OkIsOffOnAnEmptyFile)
{
    ExecCharts(QStringLiteral("delete from CHARTS"));
    TOpenChartDlg dlg(nullptr);
    EXPECT_FALSE(dlg.OkBtn->isEnabled());
    // Calls the double-click handler directly, since there is no row to click. Rejected is also
    // the result of a QDialog that was never closed, so this shows that the handler did not
    // accept.
    dlg.DBGrid1DblClick();
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
}

// --- chart file dialog -------------------------------------------------------

class ChartTableDlgTest : public ChartFilesDlg {
protected:
    void SetUp() override
    {
        ChartFilesDlg::SetUp();
        QString error;
        for (const char* name : {"FAMILY", "CLIENTS"})
            ASSERT_TRUE(data_->CreateChartFile(QString::fromLatin1(name), error)) << error.toStdString();
        ASSERT_NO_FATAL_FAILURE(AddChart({"Curie", "P1", QDate(1867, 11, 7), 0, 21}, QStringLiteral("FAMILY")));
        // CHARTS already holds the five charts, and the tests below still count five after this
        // call.
        ASSERT_TRUE(data_->CreateChartFile(QStringLiteral("CHARTS"), error));
    }

    static QStringList listed(const TChartTableDlg& dlg)
    {
        QStringList out;
        for (int i = 0; i < dlg.ListBox->count(); ++i)
            out << dlg.ListBox->item(i)->text();
        return out;
    }
};

TEST_F(ChartTableDlgTest, DeleteRefusesTheDefaultFileAndNamesNotListed)
{
    tCTParms parms;
    TChartTableDlg dlg(nullptr, &parms);
    dlg.ListBox->addItems(data_->ChartFileNames());
    const QStringList before = listed(dlg);
    ASSERT_EQ(before, (QStringList{"CHARTS", "CLIENTS", "FAMILY"}));
    // The default file is refused in other letter case and with blanks around it, and SQL text is
    // refused even when it begins with a listed name.
    for (const char* typed : {"charts", " CHARTS ", "x; drop", "FAMILY; drop table CHARTS", "NOSUCH", ""}) {
        Messages.clear();
        dlg.Edit->setText(QString::fromLatin1(typed));
        Click(dlg.Button2);
        EXPECT_EQ(Messages.size(), 1) << typed;
        // The single message must be a refusal and not the question asked before a delete.
        // value(0) gives an empty string when there is no message, so a failed count above does
        // not crash the test.
        EXPECT_FALSE(Messages.value(0).contains(QStringLiteral("all charts will be removed"))) << typed;
        EXPECT_EQ(data_->ChartFileNames(), before) << typed;
    }
    EXPECT_EQ(ChartRows(), 5);
}

TEST_F(ChartTableDlgTest, DeleteOfAListedFileAsksAndYesRemovesIt)
{
    tCTParms parms;
    TChartTableDlg dlg(nullptr, &parms);
    dlg.ListBox->addItems(data_->ChartFileNames());
    // The names are listed alphabetically, so row 2 is FAMILY; the click handler copies it to the
    // edit field, which is where the delete button takes its name from.
    dlg.ListBox->setCurrentRow(2);
    dlg.ListBoxClick();
    ASSERT_EQ(dlg.Edit->text(), QStringLiteral("FAMILY"));

    Answer = QMessageBox::No;
    Click(dlg.Button2);
    ASSERT_EQ(Messages, QStringList{"Warning : all charts will be removed!"});
    EXPECT_TRUE(data_->ChartFileExists(QStringLiteral("FAMILY")));

    // Letter case aside, the listed file is meant.
    Answer = 0;
    dlg.Edit->setText(QStringLiteral("family"));
    Click(dlg.Button2);
    EXPECT_FALSE(data_->ChartFileExists(QStringLiteral("FAMILY")));
    EXPECT_EQ(listed(dlg), (QStringList{"CHARTS", "CLIENTS"}));
    EXPECT_TRUE(dlg.Edit->text().isEmpty());
    EXPECT_EQ(data_->ChartTableName(), QStringLiteral("CHARTS"));
    EXPECT_EQ(ChartRows(), 5);
}

TEST_F(ChartTableDlgTest, TheNameGoesBackWhateverTheButton)
{
    // The script acts on the dialog while Exec runs it, so it must exist before that call. The
    // cast to a reference throws if some other dialog turns up.
    DialogScript script([](QDialog& d) {
        auto& dlg = dynamic_cast<TChartTableDlg&>(d);
        dlg.Edit->setText(QStringLiteral("Family"));
        Click(dlg.Button1);
    });
    tCTParms parms;
    {
        TChartTableDlg dlg(nullptr, &parms);
        EXPECT_EQ(DialogRunner::Exec(dlg), int(QDialog::Rejected));
    }
    // The name comes back although the dialog was rejected, with its letter case as typed.
    EXPECT_EQ(parms.TableName, QStringLiteral("Family"));

    // OK with an empty name hands back an empty name.
    TChartTableDlg empty(nullptr, &parms);
    // parms still holds "Family" from the first dialog, so an empty name afterwards shows that OK
    // really wrote to it.
    empty.show();
    Click(empty.OKButton);
    EXPECT_EQ(empty.result(), int(QDialog::Accepted));
    EXPECT_TRUE(parms.TableName.isEmpty());
}

}  // namespace
