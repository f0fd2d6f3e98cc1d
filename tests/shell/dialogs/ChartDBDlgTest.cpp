#include "shell/dialogs/ChtEddlg.h"
#include "shell/dialogs/CityDlg.h"
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/FltField.h"
#include "tests/shell/dialogs/ChartFixture.h"

#include "engine/chart/Chart.h"
#include "engine/data/DataSetModel.h"
#include "engine/texts/Language.h"
#include "platform/widgets/DialogRunner.h"
#include "tests/support/TestPaths.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QLabel>
#include <QTest>

namespace {

class ChartDBDlgTest : public ChartFixture {
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        // Births in France (summer time in 1990) and in Germany (a zone
        // table that is never sure).
        ASSERT_NO_FATAL_FAILURE(AddChart({"Martin", "K2", QDate(1990, 6, 5), 0, 11, "Anne", 33}));
        ASSERT_NO_FATAL_FAILURE(AddChart({"Bernard", "A9", QDate(1975, 7, 1), 0, 12, "Luc", 33}));
        ASSERT_NO_FATAL_FAILURE(AddChart({"Zola", "B1", QDate(2001, 1, 20), 2, 13, "Emile", 33}));
        ASSERT_NO_FATAL_FAILURE(AddChart({"Arnaud", "Z0", QDate(1961, 11, 2), 1, 14, "Marc", 49}));
        ASSERT_NO_FATAL_FAILURE(AddChart({"Dupont", "M5", QDate(1982, 5, 9), 2, 15, "Rose", 33}));
        TChartDBDlg::SetChartOpener({});
    }
    void TearDown() override
    {
        TChartDBDlg::SetChartOpener({});
        ChartFixture::TearDown();
    }

    // What another connection sees of a chart's column.
    QVariant Stored(const char* column, int idx)
    {
        return ChartScalar(QStringLiteral("select %1 from CHARTS where IDX = ?").arg(QString::fromLatin1(column)), {idx});
    }

    // A fresh editor, shown, standing on the chart of that name.
    TChartDBDlg* Open(const char* name = nullptr)
    {
        auto* dlg = new TChartDBDlg(nullptr);
        dlg->show();
        if (name)
            dlg->FindEdChange(QString::fromLatin1(name));
        return dlg;
    }

    TIBTable2& Table() { return data_->ChartTable; }
};

TEST_F(ChartDBDlgTest, OpensOnTheChartFileWithItsCaptionsAndGrid)
{
    QPointer<TChartDBDlg> dlg = Open();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edit chart file"));
    EXPECT_EQ(dlg->Filters1->title(), QStringLiteral("Filters"));
    EXPECT_EQ(dlg->Database1->title(), QStringLiteral("Database"));
    EXPECT_EQ(dlg->Remove1->text(), QStringLiteral("Remove all"));
    EXPECT_FALSE(dlg->ByAspect->isVisible());
    EXPECT_FALSE(dlg->Add1->isVisible());
    EXPECT_EQ(dlg->AdjustBtn->text(), QStringLiteral("Zone"));
    EXPECT_EQ(Table().RecordCount(), 5);
    // Without a window to open a chart in, Open is off.
    EXPECT_FALSE(dlg->OpenBtn->isEnabled());
    // The record id shows but cannot be edited in the grid.
    tDataSetModel* model = dlg->DBGrid1->Model();
    const int idx = Table().FieldIndex(QStringLiteral("IDX"));
    const int name = Table().FieldIndex(QStringLiteral("NAME"));
    EXPECT_FALSE(dlg->DBGrid1->isColumnHidden(idx));
    EXPECT_FALSE(model->flags(model->index(0, idx)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(0, name)) & Qt::ItemIsEditable);
    EXPECT_TRUE(dlg->DBGrid1->isColumnHidden(Table().FieldIndex(QStringLiteral("JULIANCAL"))));

    dlg->FindEdChange(QStringLiteral("du"));
    EXPECT_EQ(Table().AsString(QStringLiteral("NAME")), QStringLiteral("Dupont"));
    dlg->DBGrid1->horizontalHeader()->sectionClicked(Table().FieldIndex(QStringLiteral("REFERENCE")));
    EXPECT_EQ(Table().IndexFieldNames(), QStringLiteral("REFERENCE"));
    EXPECT_EQ(ShownNames().first(), QStringLiteral("Bernard"));
    dlg->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
    // The table has its order back.
    EXPECT_TRUE(Table().IndexFieldNames().isEmpty());
}

TEST_F(ChartDBDlgTest, RecalculateAndZoneWriteAndCommitAtOnce)
{
    std::unique_ptr<TChartDBDlg> dlg(Open("Martin"));
    ASSERT_TRUE(Stored("P1", 11).isNull());
    dlg->ReCalcBtnClick();
    EXPECT_EQ(Table().State(), tDataSetState::Browse);
    // 5 June: the Sun in Gemini, seen by another connection at once.
    const double sun = Stored("P1", 11).toDouble();
    EXPECT_GT(sun, 60.0);
    EXPECT_LT(sun, 90.0);
    EXPECT_DOUBLE_EQ(Stored("ADJUST", 11).toDouble(), -1.0);

    // France in June 1990: standard time one hour east plus summer time.
    dlg->AdjustBtnClick();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Table().State(), tDataSetState::Browse);
    EXPECT_DOUBLE_EQ(Stored("ADJUST", 11).toDouble(), -2.0);

    // Germany's table is never sure: the zone is written with a warning.
    dlg->FindEdChange(QStringLiteral("Arnaud"));
    dlg->AdjustBtnClick();
    EXPECT_EQ(Messages, QStringList{"Time zone not sure"});
    EXPECT_DOUBLE_EQ(Stored("ADJUST", 14).toDouble(), -1.0);
    EXPECT_FALSE(Stored("P1", 14).isNull());
    EXPECT_EQ(Table().State(), tDataSetState::Browse);
}

TEST_F(ChartDBDlgTest, PlaceFromTheChooserOrNothingOnCancel)
{
    std::unique_ptr<TChartDBDlg> dlg(Open("Zola"));
    {
        DialogScript cancel([](QDialog& d) { dynamic_cast<TCityFileDlg&>(d).reject(); });
        dlg->CityBtnClick();
    }
    EXPECT_EQ(Stored("BIRTHPLACE", 13).toString(), QStringLiteral("Paris"));
    EXPECT_EQ(Table().State(), tDataSetState::Browse);

    DialogScript choose([](QDialog& d) {
        ASSERT_TRUE(RelocateCity(Data->CityQuery, {QStringLiteral("Munich"), 49, 11}));
        dynamic_cast<TCityFileDlg&>(d).accept();
    });
    dlg->CityBtnClick();
    EXPECT_EQ(Table().State(), tDataSetState::Browse);
    EXPECT_EQ(Stored("BIRTHPLACE", 13).toString(), QStringLiteral("Munich"));
    EXPECT_EQ(Stored("COUNTRY", 13).toInt(), 49);
    EXPECT_EQ(Stored("STATE", 13).toInt(), 11);
    EXPECT_NEAR(Stored("LATITUDE", 13).toDouble(), 48.08, 1e-5);
    EXPECT_NEAR(Stored("LONGITUDE", 13).toDouble(), -11.35, 1e-5);
    EXPECT_DOUBLE_EQ(Stored("ADJUST", 13).toDouble(), -1.0);
    EXPECT_EQ(Messages, QStringList{"Time zone not sure"});
}

TEST_F(ChartDBDlgTest, RemoveAllTakesOnlyTheChartsShownAndDeleteAsks)
{
    std::unique_ptr<TChartDBDlg> dlg(Open());
    // Two Moon returns shown of five charts: Remove all leaves the other
    // three and shows them.
    ASSERT_TRUE(ApplyChartFilter(QStringLiteral("CHARTTYPE=2")));
    ASSERT_EQ(Table().RecordCount(), 2);
    Answer = QMessageBox::Cancel;
    dlg->Remove1->trigger();
    ASSERT_EQ(Messages, QStringList{"Confirm"});
    EXPECT_EQ(ChartRows(), 5);
    Answer = 0;
    dlg->Remove1->trigger();
    EXPECT_EQ(ChartRows(), 3);
    EXPECT_FALSE(Table().Filtered());
    EXPECT_EQ(ShownNames(), (QStringList{"Arnaud", "Bernard", "Martin"}));

    dlg->FindEdChange(QStringLiteral("Bernard"));
    Answer = QMessageBox::Cancel;
    dlg->Delete1->trigger();
    EXPECT_EQ(ChartRows(), 3);
    Answer = 0;
    dlg->Delete1->trigger();
    EXPECT_EQ(ChartRows(), 2);
    EXPECT_EQ(Stored("NAME", 12), QVariant());
    EXPECT_EQ(Messages.size(), 4);
}

TEST_F(ChartDBDlgTest, OkKeepsAnEditAndTheWindowsCloseDropsIt)
{
    {
        QPointer<TChartDBDlg> dlg = Open("Bernard");
        TDBEdit* name = dlg->Edits[0];
        name->selectAll();
        Type(name, QStringLiteral("Bernardin"));
        EXPECT_EQ(Table().State(), tDataSetState::Edit);
        Click(dlg->CancelBtn);  // both buttons keep what was done
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dlg.isNull());
    }
    EXPECT_EQ(Stored("NAME", 12).toString(), QStringLiteral("Bernardin"));

    QPointer<TChartDBDlg> dlg = Open("Bernardin");
    ASSERT_TRUE(ApplyChartFilter(QStringLiteral("COUNTRY=33")));
    Type(dlg->Edits[0], QStringLiteral("XYZ"));
    ASSERT_EQ(Table().State(), tDataSetState::Edit);
    dlg->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
    EXPECT_EQ(Table().State(), tDataSetState::Browse);
    EXPECT_FALSE(Table().Filtered());
    EXPECT_EQ(Table().RecordCount(), 5);
    EXPECT_EQ(Stored("NAME", 12).toString(), QStringLiteral("Bernardin"));
}

TEST_F(ChartDBDlgTest, FieldsShowAndTakeDatesTimesAndNumbersAsTheGridShowsThem)
{
    QPointer<TChartDBDlg> dlg = Open("Bernard");
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
    TDBEdit* time = dlg->Edits[4];
    TDBEdit* date = dlg->Edits[5];
    TDBEdit* adjust = dlg->Edits[6];
    EXPECT_EQ(time->text(), QStringLiteral("12:00"));
    EXPECT_EQ(date->text(), QStringLiteral("01/07/1975"));
    EXPECT_EQ(adjust->text(), QStringLiteral("-1.00"));
    EXPECT_EQ(dlg->Texts[1]->text(), QStringLiteral("48.51"));  // LATITUDE

    // A date that is none is refused when the field is left.
    date->selectAll();
    Type(date, QStringLiteral("31/02/1976"));
    dlg->Edits[0]->setFocus();
    ASSERT_EQ(Messages, QStringList{"'31/02/1976' is not a valid date"});
    EXPECT_EQ(date->text(), QStringLiteral("01/07/1975"));

    date->selectAll();
    Type(date, QStringLiteral("2/3/1976"));
    time->selectAll();
    Type(time, QStringLiteral("9:05"));
    Click(dlg->OkBtn);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
    EXPECT_EQ(Stored("DT", 12).toDate(), QDate(1976, 3, 2));
    EXPECT_EQ(Stored("TM", 12).toTime(), QTime(9, 5));
}

// A value out of a chart's range is refused with a message, by the field
// edits when they are left and by the grid's cells when their editor
// closes; nothing of it reaches the file.
TEST_F(ChartDBDlgTest, OutOfRangeValuesAreRefused)
{
    QPointer<TChartDBDlg> dlg = Open("Bernard");
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
    TDBEdit* adjust = dlg->Edits[6];
    TDBEdit* sex = dlg->Edits[7];
    adjust->selectAll();
    Type(adjust, QStringLiteral("1e308"));
    dlg->Edits[0]->setFocus();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("\"1e+308\" is not valid: enter hours and minutes from -14.00 to 14.00")))
        << Messages[0].toStdString();
    EXPECT_EQ(adjust->text(), QStringLiteral("-1.00"));
    EXPECT_DOUBLE_EQ(Table().AsFloat(QStringLiteral("ADJUST")), -1.0);

    sex->selectAll();
    Type(sex, QStringLiteral("7"));
    dlg->Edits[0]->setFocus();
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_TRUE(Messages[1].contains(QStringLiteral("\"7\" is not valid: enter 1 for male or 0 for female")))
        << Messages[1].toStdString();
    const QVariant storedSex = Stored("SEX", 12);
    EXPECT_EQ(Table().Value(QStringLiteral("SEX")), storedSex);

    // A cell typed into refuses the same values with the same message, once,
    // and shows the row's value again: nothing refused is left in the row
    // for a later post to stumble on.
    const struct {
        const char* column;
        const char* typed;
        const char* message;
    } cells[] = {
        {"SEX", "7", "\"7\" is not valid: enter 1 for male or 0 for female"},
        {"HOUSETYPE", "9", "\"9\" is not valid: enter a house system from 0 to 8, or 255 for none"},
    };
    for (const auto& c : cells) {
        Messages.clear();
        const QModelIndex cell =
            dlg->DBGrid1->Model()->index(Table().RecNo() - 1, Table().FieldIndex(QString::fromLatin1(c.column)));
        const QString shown = cell.data().toString();
        dlg->DBGrid1->setCurrentIndex(cell);
        dlg->DBGrid1->edit(cell);
        QWidget* editor = dlg->DBGrid1->indexWidget(cell);
        ASSERT_NE(editor, nullptr) << c.column;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits once back in the event loop, and the message
        // follows it.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_EQ(Messages.size(), 1) << c.column;
        EXPECT_TRUE(Messages[0].contains(QString::fromLatin1(c.message))) << Messages[0].toStdString();
        EXPECT_EQ(cell.data().toString(), shown) << c.column;
        EXPECT_EQ(Table().Value(QString::fromLatin1(c.column)), Stored(c.column, 12)) << c.column;
        dlg->Edits[0]->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(Messages.size(), 1) << c.column;
    }

    // A value in range goes through, and OK posts the row without a word.
    Messages.clear();
    tDataSetModel* model = dlg->DBGrid1->Model();
    const QModelIndex adjustCell = model->index(Table().RecNo() - 1, Table().FieldIndex(QStringLiteral("ADJUST")));
    EXPECT_FALSE(model->setData(adjustCell, 1e308));
    QCoreApplication::processEvents();
    EXPECT_EQ(Messages.size(), 1);
    ASSERT_TRUE(model->setData(adjustCell, 2.0));
    Click(dlg->OkBtn);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_DOUBLE_EQ(Stored("ADJUST", 12).toDouble(), 2.0);
    EXPECT_EQ(Stored("SEX", 12), storedSex);
}

// A name or any text the chart file's character set cannot hold is refused
// by the field edits and the grid's cells alike, in the program's language,
// naming the field and the characters; nothing of it reaches the file, and
// the editor's own rules still hold alongside (and go when it closes).
TEST_F(ChartDBDlgTest, TextsTheFileCannotHoldAreRefused)
{
    tLanguage language(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/lang"), Dir());
    language.SetLanguage(49);
    data_->SetLanguage(language);
    QPointer<TChartDBDlg> dlg = Open("Bernard");
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
    TDBEdit* name = dlg->Edits[0];
    name->setFocus();
    name->selectAll();
    // Typed as a keyboard gives it: a key whose text is the letter.
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString::fromUtf8("\u0141"), Qt::NoModifier);
    QTest::keyClicks(name, QStringLiteral("ukasz"));
    dlg->Edits[1]->setFocus();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QString::fromUtf8(
        "Name \"\u0141ukasz\" enth\u00e4lt Zeichen, die die Horoskopdatei nicht speichern kann: \u0141 (U+0141).")))
        << Messages[0].toStdString();
    EXPECT_EQ(Table().AsString(QStringLiteral("NAME")), QStringLiteral("Bernard"));

    tDataSetModel* model = dlg->DBGrid1->Model();
    const auto cell = [&](const char* column) {
        return model->index(Table().RecNo() - 1, Table().FieldIndex(QString::fromLatin1(column)));
    };
    const struct {
        const char* column;
        const char* value;
        const char* named;
    } cells[] = {
        {"FIRSTNAME", "Ann \U0001F600", "Vorname \"Ann \U0001F600\""},
        {"BIRTHPLACE", "\u0141\u00f3d\u017a", "\u0141 (U+0141), \u017a (U+017A)"},
        {"TEXT", "Report \u2019", "\u2019 (U+2019)"},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.column);
        Messages.clear();
        EXPECT_FALSE(model->setData(cell(c.column), QString::fromUtf8(c.value)));
        QCoreApplication::processEvents();
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages[0].contains(QString::fromUtf8(c.named))) << Messages[0].toStdString();
    }
    // Latin-1 goes through; the editor's range rules still refuse.
    Messages.clear();
    ASSERT_TRUE(model->setData(cell("FIRSTNAME"), QString::fromUtf8("Zo\u00eb")));
    EXPECT_FALSE(model->setData(cell("SEX"), 7));
    QCoreApplication::processEvents();
    EXPECT_EQ(Messages.size(), 1);
    Click(dlg->OkBtn);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
    EXPECT_EQ(Stored("NAME", 12).toString(), QStringLiteral("Bernard"));
    EXPECT_EQ(Stored("FIRSTNAME", 12).toString(), QString::fromUtf8("Zo\u00eb"));

    // The chart file's rule stays with the table once the editor is gone.
    ASSERT_TRUE(Table().Active() || Table().Open());
    ASSERT_TRUE(Table().Edit());
    ASSERT_TRUE(Table().SetValue(QStringLiteral("COMMENT"), QString::fromUtf8("\u2116 5")));
    EXPECT_FALSE(Table().Post());
    EXPECT_TRUE(Table().LastError().contains(QStringLiteral("(U+2116)"))) << Table().LastError().toStdString();
    Table().Cancel();
}

TEST_F(ChartDBDlgTest, OpenHandsTheChartOverAndCloses)
{
    std::string opened;
    TChartDBDlg::SetChartOpener([&opened](tChart& chart) { opened = chart.NAME + " " + std::to_string(chart.Year); });
    QPointer<TChartDBDlg> dlg = Open("Zola");
    ASSERT_TRUE(dlg->OpenBtn->isEnabled());
    Click(dlg->OpenBtn);
    EXPECT_EQ(opened, "Zola 2001");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
}

TEST_F(ChartDBDlgTest, FilterMenusRunTheFilterDialogs)
{
    std::unique_ptr<TChartDBDlg> dlg(Open());
    DialogScript script([](QDialog& d) {
        if (auto* field = dynamic_cast<TFilterFieldDlg*>(&d)) {
            field->Values[8]->setText(QStringLiteral("2"));  // chart type
            field->accept();
        } else if (auto* planet = dynamic_cast<TFilterPlanetDlg*>(&d)) {
            planet->reject();
        }
    });
    dlg->ByField->trigger();
    EXPECT_EQ(script.Runs, 1);
    EXPECT_EQ(ShownNames(), (QStringList{"Dupont", "Zola"}));
    dlg->Byplanet->trigger();
    EXPECT_EQ(script.Runs, 2);
    EXPECT_EQ(Table().RecordCount(), 2);
}

}  // namespace
