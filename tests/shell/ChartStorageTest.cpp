// Storing charts and their text from a natal window, opening them again,
// and choosing or creating a chart file, on the running program with
// empty databases made from the schema (copied into the documents folder
// of the temporary home).

#include "engine/chart/Chart.h"
#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "engine/texts/PCLanguage.h"
#include "platform/widgets/DialogRunner.h"
#include "shell/ChartStore.h"
#include "shell/dialogs/ChtEddlg.h"
#include "shell/dialogs/ChtTblDlg.h"
#include "shell/dialogs/FltField.h"
#include "shell/dialogs/NewChDlg.h"
#include "shell/dialogs/OpenCht.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/qn_main.h"
#include "shell/qn_w2.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ChartBirth.h"
#include "tests/support/ShippedLanguage.h"
#include "tests/support/TestPaths.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextDocument>
#include <QToolButton>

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

    // File > Open: the dialog lists the stored chart; OK opens it.
    {
        DialogRunner::tScopedHandler choose([](QDialog& dialog) {
            EXPECT_NE(qobject_cast<TOpenChartDlg*>(&dialog), nullptr);
            dialog.show();
            dialog.accept();
            return dialog.result();
        });
        form->Action(QStringLiteral("FileOpenItem"))->trigger();
    }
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

// A chart whose name the chart file's character set cannot hold is refused,
// naming the field and the character in the program's language, before
// anything is asked or written: from Ctrl+S and from the close prompt's Yes,
// the window staying open with its chart unstored; a stored chart given
// such a name is refused before "Overwrite saved chart" is asked.
TEST_F(ChartStorageTest, NamesTheChartFileCannotHoldAreRefusedInTheProgramsLanguage)
{
    startShown();
    tPCLanguage shipped(nullptr, QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/lang"), dir.path());
    const auto speak = [&](int language) {
        shipped.SetLanguage(language);
        data->SetLanguage(language, [&shipped](int n) { return shipped.GetText(n); });
    };
    speak(1);
    tChart chart;
    Lyon(chart);
    chart.NAME = "\u0141ukasz";
    form->OpenNatalChart(chart, true);
    auto* window = dynamic_cast<TNatalWindow*>(form->ActiveChild());
    ASSERT_NE(window, nullptr);

    pressCtrlS(window);
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_TRUE(recorder.Messages[0].Text.contains(QString::fromUtf8(
        "Name \"\u0141ukasz\" has characters the chart file cannot store: \u0141 (U+0141). Nothing was stored.")))
        << recorder.Messages[0].Text.toStdString();
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(window->FChartModified);
    EXPECT_EQ(window->Chart1->RecordId, -1);

    recorder.Answers = {QMessageBox::Yes, QMessageBox::Ok};
    EXPECT_FALSE(window->close());
    ASSERT_EQ(recorder.Messages.size(), 3);  // the question, then the refusal
    EXPECT_TRUE(recorder.Messages[2].Text.contains(QStringLiteral("(U+0141)")));
    EXPECT_EQ(rows(), 0);

    speak(49);
    recorder.Messages.clear();
    pressCtrlS(window);
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_TRUE(recorder.Messages[0].Text.contains(QString::fromUtf8(
        "Name \"\u0141ukasz\" enth\u00e4lt Zeichen, die die Horoskopdatei nicht speichern kann: \u0141 (U+0141).")))
        << recorder.Messages[0].Text.toStdString();

    window->Chart1->NAME = "Lukasz";
    recorder.Messages.clear();
    pressCtrlS(window);
    EXPECT_TRUE(recorder.Messages.isEmpty());
    ASSERT_EQ(rows(), 1);
    window->Chart1->NAME = "\u0141ukasz";
    window->FChartModified = true;
    pressCtrlS(window);
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_TRUE(recorder.Messages[0].Text.contains(QStringLiteral("(U+0141)")));
    EXPECT_EQ(rows(), 1);
    EXPECT_NE(data->ChartTable.State(), tDataSetState::Edit);
    window->FChartModified = false;
}

// Storing a chart again finds its row by record id whatever filter the
// chart table has: the open-chart dialog's type filter reached by a road
// that does not reset the table (a synastry's choice), or a filter of the
// chart editor that is still open. It asks to overwrite and keeps one row,
// and the editor shows its filtered rows again afterwards.
TEST_F(ChartStorageTest, StoringAgainFindsTheChartWhateverFilterTheDialogsLeft)
{
    // The active window's chart stored again: the question is asked, Yes
    // writes over the one row.
    const auto storeAgainOverwriting = [this] {
        recorder.Messages.clear();
        recorder.Answers = {QMessageBox::Yes};
        form->SendCommandToActiveChild(1);
        ASSERT_EQ(recorder.Messages.size(), 1);
        EXPECT_EQ(recorder.Messages[0].Caption, "Overwrite saved chart");
        EXPECT_EQ(rows(), 1);
    };
    startShown();
    TNatalWindow* window = openNew();
    ASSERT_NE(window, nullptr);
    pressCtrlS(window);
    ASSERT_EQ(rows(), 1);
    {
        TOpenChartDlg dialog(form);
        dialog.TypeLB->setCurrentRow(3);  // "Moon return"
        dialog.TypeLBExit();
        EXPECT_EQ(data->ChartTable.RecordCount(), 0);
        dialog.reject();
    }
    ASSERT_NO_FATAL_FAILURE(storeAgainOverwriting());

    form->Action(QStringLiteral("DBEditchartfile"))->trigger();
    auto* editor = form->findChild<TChartDBDlg*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(ApplyChartFilter(QStringLiteral("CHARTTYPE=2")));
    ASSERT_EQ(data->ChartTable.RecordCount(), 0);
    ASSERT_NO_FATAL_FAILURE(storeAgainOverwriting());
    QApplication::processEvents();
    EXPECT_TRUE(data->ChartTable.Active());
    EXPECT_TRUE(data->ChartTable.Filtered());
    EXPECT_EQ(data->ChartTable.RecordCount(), 0);
    editor->reject();
}

// Database > Edit chart file: the editor's Open shows the stored chart in
// a natal window of the frame and closes the editor.
TEST_F(ChartStorageTest, ChartEditorOpensAStoredChart)
{
    startShown();
    TNatalWindow* window = openNew();
    ASSERT_NE(window, nullptr);
    pressCtrlS(window);
    const int id = window->Chart1->RecordId;
    form->Action(QStringLiteral("DBEditchartfile"))->trigger();
    QPointer<TChartDBDlg> editor = form->findChild<TChartDBDlg*>();
    ASSERT_FALSE(editor.isNull());
    EXPECT_FALSE(editor->isModal());
    editor->FindEdChange(QStringLiteral("Mar"));
    ASSERT_TRUE(editor->OpenBtn->isEnabled());
    editor->OpenBtn->click();
    auto* opened = dynamic_cast<TNatalWindow*>(form->ActiveChild());
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, window);
    EXPECT_EQ(opened->Chart1->RecordId, id);
    EXPECT_EQ(opened->Chart1->NAME, "Martin");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
}

// The text of a stored chart is kept with it, formats and all; an unstored
// chart's text is refused with a message in the program's language.
TEST_F(ChartStorageTest, TextIsStoredWithAStoredChartOnly)
{
    startShown();
    TNatalWindow* window = openNew();
    ASSERT_NE(window, nullptr);
    window->RichEdit->document()->setModified(true);
    {
        languagetest::tShippedLanguage german(49, Options);
        form->SendCommandToActiveChild(27);
        ASSERT_EQ(recorder.Messages.size(), 1);
        EXPECT_EQ(recorder.Messages[0].Text, QStringLiteral("Speichern Sie zuerst das Horoskop: sein Text wird mit dem "
                                                            "gespeicherten Horoskop aufbewahrt."));
    }
    recorder.Messages.clear();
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

    // Through the menu: the dialog lists the chart files and hands back
    // the name typed.
    recorder.Messages.clear();
    recorder.Answers = {QMessageBox::Yes};
    QStringList listed;
    {
        DialogRunner::tScopedHandler type([&listed](QDialog& dialog) {
            auto* files = qobject_cast<TChartTableDlg*>(&dialog);
            EXPECT_NE(files, nullptr);
            if (!files)
                return int(QDialog::Rejected);
            for (int row = 0; row < files->ListBox->count(); ++row)
                listed << files->ListBox->item(row)->text();
            dialog.show();
            files->Edit->setText(QStringLiteral("family"));
            dialog.accept();
            return dialog.result();
        });
        form->Action(QStringLiteral("FileSelectChartfile"))->trigger();
    }
    EXPECT_EQ(listed, QStringList({"CHARTS"}));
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


namespace {

/// Answers the new chart dialog: the names typed, the zone given (so that
/// the empty zone tables are not asked), then OK; Cancel when cancel.
struct tNewChartAnswer {
    QString name = QStringLiteral("Martin");
    QString firstName = QStringLiteral("Anne");
    QString zone = QStringLiteral("-2.00");
    bool cancel = false;
    bool noTimeTicked = false;  // what the dialog showed
    QString title;
    DialogRunner::tScopedHandler handler{[this](QDialog& d) {
        auto* dialog = qobject_cast<TNewChartDlg*>(&d);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        title = dialog->windowTitle();
        noTimeTicked = dialog->NoTimeBtn->isChecked();
        if (cancel) {
            dialog->reject();
            return dialog->result();
        }
        dialog->Name1->setText(name);
        dialog->FirstName1->setText(firstName);
        dialog->AdjustEd->setText(zone);
        dialog->accept();
        return dialog->result();
    }};
};

TEST(ModifiedHouseSystem, KeepsTheChartsSystemUnlessTheTimeBoxChanged)
{
    const struct {
        const char* name;
        int before, dialog, settings, expected;
    } rows[] = {
        {"Koch chart, time known", 4, 0, 0, 4},
        {"Placidus chart, settings Koch", 0, 0, 4, 0},
        {"no-time chart stays without houses", 255, 255, 0, 255},
        {"time now known: the settings' system", 255, 0, 4, 4},
        {"time now unknown", 4, 255, 0, 255},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ModifiedHouseSystem(r.before, r.dialog, r.settings), r.expected) << r.name;
}

// File New: the dialog starts from now at the default place; OK opens the
// chart marked as modified with the settings' houses and zodiac, Cancel
// opens nothing.
TEST_F(ChartStorageTest, FileNewOpensTheEnteredChartMarkedModified)
{
    startShown();
    const auto savedNow = TMainForm::Now();
    TMainForm::Now() = [] { return QDateTime(QDate(1990, 5, 12), QTime(10, 30), Qt::UTC); };
    Options->HouseType = 4;
    const int before = int(form->MdiArea->subWindowList().size());
    {
        tNewChartAnswer answer;
        answer.cancel = true;
        form->Action(QStringLiteral("FileNewItem"))->trigger();
        EXPECT_EQ(answer.title, "New chart");
    }
    EXPECT_EQ(form->MdiArea->subWindowList().size(), before);
    {
        tNewChartAnswer answer;
        form->Button(QStringLiteral("NewBtn"))->click();
    }
    TMainForm::Now() = savedNow;
    auto* window = dynamic_cast<TNatalWindow*>(form->ActiveChild());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(form->MdiArea->subWindowList().size(), before + 1);
    EXPECT_TRUE(window->FChartModified);
    EXPECT_EQ(window->windowTitle(), "Martin Anne");
    const tChart& chart = *window->Chart1;
    EXPECT_EQ(chart.Year * 10000 + chart.Month * 100 + chart.Day, 19900512);
    EXPECT_EQ(chart.Hour * 100 + chart.Minute, 1030);
    EXPECT_DOUBLE_EQ(chart.Zone, -2.00);
    EXPECT_EQ(chart.HouseSystem, 4);
    EXPECT_TRUE(chart.Calculated);
    window->FChartModified = false;
}

// Modify keeps a Koch chart Koch when only its name changes, keeps a
// no-time chart without houses, and lays the text out again unless the
// user keeps his edited text; the caption names the chart as it now is,
// whatever happens to the text.
TEST_F(ChartStorageTest, ModifyKeepsTheHouseSystemAndAsksBeforeReplacingEditedText)
{
    startShown();
    tChart koch;
    Lyon(koch);
    koch.HouseSystem = 4;
    form->OpenNatalChart(koch, false);
    auto* window = dynamic_cast<TNatalWindow*>(form->ActiveChild());
    ASSERT_NE(window, nullptr);
    {
        tNewChartAnswer answer;
        answer.name = QStringLiteral("Dupont");
        form->Action(QStringLiteral("FileModifyItem"))->trigger();
        EXPECT_EQ(answer.title, "Modify");
        EXPECT_FALSE(answer.noTimeTicked);
    }
    EXPECT_EQ(window->Chart1->NAME, "Dupont");
    EXPECT_EQ(window->Chart1->HouseSystem, 4);
    EXPECT_TRUE(window->FChartModified);
    EXPECT_TRUE(window->PlainText().startsWith("Dupont Anne")) << window->PlainText().left(40).toStdString();
    EXPECT_FALSE(window->RichEdit->document()->isModified());
    EXPECT_EQ(window->windowTitle(), ChartCaption(*window->Chart1));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Dupont"))) << window->windowTitle().toStdString();

    // Edited text: No keeps it, although the chart changed.
    QTextCursor(window->RichEdit->document()).insertText(QStringLiteral("My note "));
    recorder.Answers = {QMessageBox::No};
    {
        tNewChartAnswer answer;
        answer.name = QStringLiteral("Durand");
        form->SendCommandToNatalChild(13);
    }
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_EQ(recorder.Messages[0].Caption, "Change text display");
    EXPECT_EQ(window->Chart1->NAME, "Durand");
    EXPECT_TRUE(window->PlainText().startsWith("My note Dupont")) << window->PlainText().left(40).toStdString();
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Durand"))) << window->windowTitle().toStdString();

    tChart noTime;
    Lyon(noTime);
    noTime.HouseSystem = NoHouses;
    noTime.Hour = 12;
    noTime.Minute = 0;
    form->OpenNatalChart(noTime, false);
    auto* second = dynamic_cast<TNatalWindow*>(form->ActiveChild());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, window);
    {
        tNewChartAnswer answer;
        form->Action(QStringLiteral("FileModifyItem"))->trigger();
        EXPECT_TRUE(answer.noTimeTicked);
    }
    EXPECT_EQ(second->Chart1->HouseSystem, NoHouses);
    EXPECT_FALSE(second->Chart1->HasHouses());
    window->FChartModified = false;
    second->FChartModified = false;
}

}  // namespace
