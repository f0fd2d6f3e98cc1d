// The main form's menus and tool bar on the running program (empty
// databases made from the schema), offscreen: names, captions and
// shortcuts, the states for each kind of active child, the flags of the
// child activated last, translation, shortcut routing, and the commands
// of the Display, Window and Help menus.

#include "engine/chart/Chart.h"
#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "engine/texts/PCLanguage.h"
#include "graphics/windows/qn_gw.h"
#include "platform/widgets/ApplicationTitle.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/FindReplaceDialog.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/OpenFileDialog.h"
#include "platform/widgets/ProgramPrinter.h"
#include "shell/dialogs/DisplayDlg.h"
#include "shell/dialogs/OptionsDlg.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/dialogs/RadioGroup.h"
#include "shell/FormatSettings.h"
#include "shell/qn_main.h"
#include "web/AstroBrowser.h"
#include "shell/qn_w2.h"
#include "graphics/windows/DiagramWindows.h"
#include "tests/shell/ReportTestFixture.h"
#include "tests/shell/ShellFixture.h"
#include "tests/shell/PdfTools.h"
#include "tests/support/PrintDialogAnswer.h"
#include "tests/support/TestPaths.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

/// Presses and releases a key on a widget the way a test driver does (a
/// key event not from the window system, which Qt first offers to the
/// shortcuts).
void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
}

class MainMenuTest : public shelltest::tEmptyProgramFixture {
protected:
    /// The program started and shown, with its first chart open.
    void startShown()
    {
        ASSERT_TRUE(start()) << (recorder.Messages.isEmpty() ? "" : recorder.Messages[0].Text.toStdString());
        form->show();
        form->activateWindow();
        QApplication::processEvents();
    }

    QAction* action(const char* name) const
    {
        QAction* a = form->Action(QLatin1String(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    TNatalWindow* natal() const
    {
        for (QMdiSubWindow* child : form->MdiArea->subWindowList())
            if (auto* window = dynamic_cast<TNatalWindow*>(child->widget()))
                return window;
        return nullptr;
    }

    /// An aspects window of the first chart, made the active child.
    TAspectsWindow* openAspects()
    {
        auto* window = new TAspectsWindow(nullptr, *natal()->Chart1, nullptr, ProgramReportEnv(*Options, Data));
        QMdiSubWindow* child = form->MdiArea->addSubWindow(window);
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->show();
        window->Open();
        form->MdiArea->setActiveSubWindow(child);
        QApplication::processEvents();
        return window;
    }

    void closeAll()
    {
        for (QMdiSubWindow* child : form->MdiArea->subWindowList()) {
            if (auto* window = dynamic_cast<TAstroBaseWindow*>(child->widget()))
                window->FChartModified = false;
            child->close();
        }
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

TEST_F(MainMenuTest, ItemsCarryTheirNamesCaptionsShortcutsAndHints)
{
    startShown();
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
    } items[] = {
        {"File1", "File", ""},
        {"FileNewItem", "New", "Ctrl+N"},
        {"FileSaveItem", "Save", "Ctrl+S"},
        {"PrintWindow", "Window", "Ctrl+P"},
        {"UndoItem", "Undo", "Alt+Backspace"},
        {"CopyallItem", "Copy all", "Ctrl+X"},
        {"Replace1", "Replace", "Ctrl+R"},
        {"FormatBigger", "Font +", ""},
        {"FormatSmaller", "Font -", ""},
        {"InsertAnalysis", "Analysis", "F7"},
        {"Daisywheel01", "Aspect wheel", "F6"},
        {"Daisywheel24", "Graphic 4", ""},
        {"template3", "Template 3", ""},
        {"wmf1", "WMF", ""},
        {"N8", "&?", ""},
        {"Compare2charts", "Compare 2 charts", ""},
    };
    for (const auto& item : items) {
        QAction* a = action(item.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(item.caption)) << item.name;
        EXPECT_EQ(a->shortcut().toString(), QLatin1String(item.shortcut)) << item.name;
    }
    EXPECT_EQ(action("QuintaraWindows")->text(), ApplicationTitle::Get());
    // Eleven menus in their order.
    QStringList menus;
    for (QAction* a : form->menuBar()->actions())
        menus << a->objectName();
    EXPECT_EQ(menus.join(' '),
              "File1 Edit1 Display1 Format Chart1 Chart21 Graphics1 Database1 Options1 Window2 N8");
    // Radio items are exclusive within their submenu only.
    EXPECT_EQ(action("template1")->actionGroup(), action("template4")->actionGroup());
    EXPECT_NE(action("Daisywheel01")->actionGroup(), action("Daisywheel11")->actionGroup());
    EXPECT_TRUE(action("Daisywheel11")->isChecked());  // DefaultGraphic 0
    // Hidden in every state.
    EXPECT_FALSE(action("CompareFile")->isVisible());
    EXPECT_FALSE(action("Skyviewhouses1")->isVisible());
    EXPECT_FALSE(action("Skyviewtropical1")->isVisible());
    // Tool tips and status lines of the buttons.
    EXPECT_EQ(form->Button("CutBtn")->toolTip(), "Cut");
    EXPECT_EQ(form->Button("CutBtn")->statusTip(), "Cut|Cut selected text to clipboard");
    EXPECT_EQ(form->Button("NewBtn")->statusTip(), "New|New chart");
    EXPECT_EQ(form->Button("NextBtn")->toolTip(), "Next");
    form->DisplayHint(form->Button("PasteBtn")->statusTip());
    EXPECT_EQ(form->StatusPanel0->text(), "Insert from clipboard");
}

// With the start-up natal window active, every command the window serves
// is an enabled item or button: none is left greyed out.
TEST_F(MainMenuTest, EveryCommandOfTheNatalWindowIsEnabled)
{
    startShown();
    ASSERT_NE(natal(), nullptr);
    EXPECT_FALSE(action("ZoomIn")->isEnabled());
    for (const char* name : {"FileSaveItem", "SaveText1", "FileClose", "Saveas", "PrintWindow", "Printersetup1", "Quit1",
                             "CopyallItem", "Find1", "Displayaswebpage", "template2", "Toolbar1", "FormatBold",
                             "InsertList", "InsertAnalysis", "FontItem", "ResetOptions", "WindowTileItem", "Help1",
                             "DBCity", "DBCountries", "DBStates", "FileNewItem", "FileModifyItem",
                             "QuintaraWindows", "FileOpenItem", "FileSelectChartfile", "DBSelectchartfile",
                             "DBEditchartfile", "Pagesetup", "Natal1", "Midpoints1", "Options2", "Language1",
                             "DBPlanets", "Analysisfiles1", "ChartSetupItem", "NewList", "NewAspects", "NewAnalysis",
                             "Chart2Item", "Transits1", "CompareDay", "Previsions", "Moonreturn", "Sunreturn",
                             "Progression", "Compare2", "PrintChartAspects", "PrintAnalysis", "PrintAll",
                             "PrintGraphic", "Daisywheel01", "Daisywheel24", "Clock1", "Aspectgrid1", "Valuespie",
                             "Valuesbars", "Linegraph1", "Mooncycle1"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    for (const char* name : {"OpenBtn", "SaveBtn", "NewBtn", "PrintBtn", "CutBtn", "AnalysisBtn", "HelpBtn",
                             "ListBtn", "AspectsBtn", "GraphicBtn", "LinegraphBtn"})
        EXPECT_TRUE(form->Button(name)->isEnabled()) << name;
}

// File > Print on the start-up report as a new user meets it (no printer
// chosen and none by default): Print > Window opens the print dialog, and
// "Print to File (PDF)" with a name gives a PDF of the report; Print > All
// asks again and prints the report and its wheel there. File > Save as
// writes the report as rich text.
TEST_F(MainMenuTest, PrintAndSaveAsOfTheStartUpReport)
{
    startShown();
    TNatalWindow* window = natal();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->PlainText().contains(QStringLiteral("Sun")));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("report.pdf"));
    printtest::tPrintDialogAnswer answer(pdf);
    action("PrintWindow")->trigger();
    EXPECT_EQ(answer.Asked, 1);
    const QString first = window->PlainText().section(QLatin1Char('\n'), 0, 0).simplified();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(pdftest::Run("pdftotext", {pdf, "-"}).simplified().contains(first)) << first.toStdString();

    QFile::remove(pdf);
    action("PrintAll")->trigger();
    EXPECT_EQ(answer.Asked, 2);
    const int pages = pdftest::PdfPages(pdf);
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(pdftest::PdfPageText(pdf, 1).contains(QStringLiteral("Birth chart of")));
    EXPECT_TRUE(recorder.Messages.isEmpty()) << recorder.Messages.value(0).Text.toStdString();

    QStringList offered;
    const QString rtf = out.filePath(QStringLiteral("report.rtf"));
    const SaveFileDialog::tHandler previous = SaveFileDialog::SetHandler([&](const SaveFileDialog::tRequest& r) {
        offered << r.Filter << r.DefaultSuffix;
        return rtf;
    });
    action("Saveas")->trigger();
    SaveFileDialog::SetHandler(previous);
    EXPECT_EQ(offered, QStringList({"Rich text format files|*.rtf", "rtf"}));
    QFile saved(rtf);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray content = saved.readAll();
    EXPECT_TRUE(content.startsWith("{\\rtf1"));
    EXPECT_TRUE(content.contains("Sun"));
}

// The menus for no child, a natal window and an aspects window, as the
// frame shows them after each activation.
TEST_F(MainMenuTest, MenusFollowTheActiveChild)
{
    startShown();
    ASSERT_NE(natal(), nullptr);
    enum { none, natalWindow, aspects };
    // Per column (no child, natal, aspects): h hidden, e shown and enabled,
    // d shown and disabled (Qt reports a hidden action as disabled too).
    const struct {
        const char* name;
        const char* states;
    } rows[] = {
        {"FileNewItem", "eee"},    {"FileOpenItem", "eee"},   {"FileSelectChartfile", "eee"},
        {"Printersetup1", "eee"},  {"Quit1", "eee"},          {"FileSaveItem", "heh"},
        {"SaveText1", "heh"},      {"FileModifyItem", "heh"}, {"FileClose", "hee"},
        {"FileExportFile", "hhh"}, {"Saveas", "hee"},         {"Print1", "hee"},
        {"PrintWindow", "dee"},    {"Edit1", "hee"},          {"Format", "hee"},
        {"Window2", "hee"},        {"Chart1", "ded"},         {"Chart21", "ded"},
        {"Graphics1", "eee"},      {"DaisywheelM0", "heh"},   {"InsertAnalysis", "heh"},
        {"Transits1", "heh"},      {"CompareDay", "heh"},      {"Valuespie", "heh"},      {"Formatbar1", "hee"},
    };
    const auto check = [&](int column, const char* label) {
        for (const auto& row : rows) {
            const char expected = row.states[column];
            QAction* a = action(row.name);
            const char actual = !a->isVisible() ? 'h' : a->isEnabled() ? 'e' : 'd';
            EXPECT_EQ(actual, expected) << row.name << " with " << label;
        }
        const bool any = column != none;
        EXPECT_EQ(form->ButtonVisible("CutBtn"), any) << label;
        EXPECT_EQ(form->Button("SaveBtn")->isEnabled(), column == natalWindow) << label;
        EXPECT_EQ(form->Button("NextBtn")->isEnabled(), any) << label;
        EXPECT_FALSE(form->ButtonVisible("IntBackBtn")) << label;
    };
    check(natalWindow, "natal");
    openAspects();
    check(aspects, "aspects");
    closeAll();
    ASSERT_TRUE(form->MdiArea->subWindowList().isEmpty());
    check(none, "no child");
}

// The flags are those of the child activated last: a window of another
// kind, or one that offers no chart command, leaves none of the natal
// window's flags behind.
TEST_F(MainMenuTest, ActivationClearsTheFlagsOfTheWindowBefore)
{
    startShown();
    QMdiSubWindow* natalChild = form->MdiArea->subWindowList().value(0);
    ASSERT_NE(natalChild, nullptr);
    EXPECT_TRUE(MenuRef->Transits1);
    EXPECT_TRUE(action("DaisywheelM1")->isVisible());
    openAspects();
    EXPECT_FALSE(MenuRef->Transits1);
    EXPECT_FALSE(action("DaisywheelM1")->isVisible());
    form->MdiArea->setActiveSubWindow(natalChild);
    QApplication::processEvents();
    EXPECT_TRUE(action("DaisywheelM1")->isVisible());
    QMdiSubWindow* plain = form->MdiArea->addSubWindow(new QWidget);
    plain->show();
    form->MdiArea->setActiveSubWindow(plain);
    QApplication::processEvents();
    EXPECT_FALSE(MenuRef->Chart1);
    EXPECT_FALSE(action("Chart1")->isEnabled());
    EXPECT_FALSE(action("DaisywheelM1")->isVisible());
    EXPECT_TRUE(action("FileClose")->isVisible());
}

// A change of language retitles the menus at the next activation, not at
// once.
TEST_F(MainMenuTest, LanguageChangeRetitlesTheMenusOnTheNextActivation)
{
    startShown();
    tPCLanguage german(nullptr, QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/lang"));
    german.SetLanguage(49);
    tPCLanguage* english = Language;
    Language = &german;
    EXPECT_EQ(action("File1")->text(), "File");
    form->FormActivate();
    EXPECT_EQ(action("File1")->text(), "Datei");
    EXPECT_EQ(action("Edit1")->text(), "Bearbeiten");
    EXPECT_EQ(action("FormatBigger")->text(), "Schriftart +");
    EXPECT_EQ(form->Button("SaveBtn")->toolTip(), "Speichern");
    EXPECT_EQ(form->MenuLanguage(), 49);
    Language = english;
    form->FormActivate();
    EXPECT_EQ(action("File1")->text(), "File");
}

// Ctrl+X in a report is the menu's Copy all: the whole text goes to the
// clipboard and none of it is cut; the other shortcuts reach the menu too.
TEST_F(MainMenuTest, MenuShortcutsWinOverTheTextEdit)
{
    startShown();
    TNatalWindow* window = natal();
    ASSERT_NE(window, nullptr);
    window->RichEdit->setFocus();
    QTextCursor cursor(window->RichEdit->document());
    cursor.setPosition(0);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    window->RichEdit->setTextCursor(cursor);
    const QString before = window->PlainText();
    QApplication::clipboard()->clear();

    Press(window->RichEdit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(window->PlainText(), before);
    EXPECT_EQ(QApplication::clipboard()->text(), window->RichEdit->document()->toPlainText());
    EXPECT_FALSE(window->RichEdit->document()->isModified());

    Press(window->RichEdit, Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(window->FindDialog1(), nullptr);
    EXPECT_TRUE(window->FindDialog1()->isVisible());
    window->FindDialog1()->hide();
}

TEST_F(MainMenuTest, DisplayMenuSwitchesModeTemplateAndBars)
{
    startShown();
    action("Displayaswebpage")->trigger();
    EXPECT_EQ(Options->Display, 1);
    EXPECT_TRUE(action("Displayaswebpage")->isChecked());
    // Web mode opens a natal browser window on the chart.
    tChart chart;
    reportfix::Paris(chart);
    chart.NAME = "Dupont";
    const qsizetype open = form->MdiArea->subWindowList().size();
    form->OpenNatalChart(chart, false);
    ASSERT_EQ(form->MdiArea->subWindowList().size(), open + 1);
    auto* browser = dynamic_cast<tNatalBrowser*>(form->ActiveChild());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("Marie Dupont"));
    EXPECT_TRUE(form->ButtonVisible(QStringLiteral("IntBackBtn")));
    EXPECT_TRUE(form->Action(QStringLiteral("Transits1"))->isEnabled());
    EXPECT_TRUE(form->Action(QStringLiteral("Saveas"))->isVisible());
    // Modify, cancelled: the browser window closes all the same, frame and all.
    {
        DialogRunner::tScopedHandler cancel([](QDialog&) { return int(QDialog::Rejected); });
        action("FileModifyItem")->trigger();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->MdiArea->subWindowList().size(), open);
    action("Displayaswebpage")->trigger();
    EXPECT_EQ(Options->Display, 0);

    action("template3")->trigger();
    EXPECT_EQ(Options->HtmlTemplate, 3);
    EXPECT_TRUE(action("template3")->isChecked());
    EXPECT_FALSE(action("template1")->isChecked());

    ASSERT_TRUE(Options->Toolbar);
    action("Toolbar1")->trigger();
    EXPECT_FALSE(Options->Toolbar);
    EXPECT_FALSE(form->SpeedPanel->isVisible());
    EXPECT_FALSE(action("Toolbar1")->isChecked());
    action("Toolbar1")->trigger();
    EXPECT_TRUE(form->SpeedPanel->isVisible());

    // The format bar of every text window at once.
    const bool before = Options->Formatbar;
    action("Formatbar1")->trigger();
    EXPECT_NE(Options->Formatbar, before);
    for (QMdiSubWindow* child : form->MdiArea->subWindowList())
        if (auto* text = dynamic_cast<TTextViewer*>(child->widget())) {
            EXPECT_EQ(text->FormatPanel->isVisible(), Options->Formatbar);
        }
}

TEST_F(MainMenuTest, WindowMenuArrangesListsAndClosesTheChildren)
{
    startShown();
    // The text windows alone: the first chart's wheel goes.
    for (QMdiSubWindow* child : form->MdiArea->subWindowList())
        if (!dynamic_cast<TTextViewer*>(child->widget()))
            delete child;
    openAspects();
    QList<QMdiSubWindow*> children = form->MdiArea->subWindowList();
    ASSERT_EQ(children.size(), 2);
    action("WindowTileItem")->trigger();
    EXPECT_EQ(children[0]->geometry().top(), 0);
    EXPECT_EQ(children[1]->geometry().top(), 0);
    EXPECT_LT(children[0]->geometry().right(), children[1]->geometry().left());

    emit form->Window2->aboutToShow();
    QAction* second = form->findChild<QAction*>(QStringLiteral("WindowListItem2"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->text().contains("Aspects: "));
    QAction* first = form->findChild<QAction*>(QStringLiteral("WindowListItem1"));
    first->trigger();
    EXPECT_EQ(form->MdiArea->currentSubWindow(), children[0]);
    form->Button("NextBtn")->click();
    EXPECT_EQ(form->MdiArea->currentSubWindow(), children[1]);

    // Close all asks for the modified chart; No closes it too.
    natal()->FChartModified = true;
    recorder.Answers = {QMessageBox::No};
    action("WindowCloseAll")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(form->MdiArea->subWindowList().isEmpty());
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_EQ(recorder.Messages[0].Text, "Save chart data?");
}

// The diagram items open their windows on the active natal window's chart,
// the sky views on the current moment; the line graph asks for a step in
// days, the moon cycle for a date.
TEST_F(MainMenuTest, DiagramItemsOpenTheirWindows)
{
    startShown();
    TNatalWindow* text = natal();
    ASSERT_NE(text, nullptr);
    QStringList asked;
    DialogRunner::tScopedHandler answer([&asked](QDialog& dialog) {
        QStringList labels;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text();
        asked << QString::fromLatin1(dialog.metaObject()->className()) + QLatin1Char(':')
                     + QString::number(labels.contains(QStringLiteral("Step in days")));
        dialog.accept();
        return dialog.result();
    });
    const QString name = QString::fromStdString(text->Chart1->NAME);
    const struct {
        const char* item;
        const char* windowClass;
        QString caption;
    } rows[] = {
        {"Valuespie", "TValuePieWindow", QStringLiteral("Birth chart: ") + name},
        {"Valuesbars", "TValueBarWindow", QStringLiteral("Birth chart: ") + name},
        {"Aspectgrid1", "TAspectTableWindow", QStringLiteral("Aspects: ") + name},
        {"Linegraph1", "TLineGraphWindow", QStringLiteral("Line graph: ") + name},
        {"Mooncycle1", "TMoonGraphWindow", QStringLiteral("Moon cycle")},
        {"Skyviewtropical1", "tSkyViewZWindow", QString()},
        {"Skyviewhouses1", "tSkyViewHWindow", QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(text->parentWidget()));
        action(row.item)->trigger();
        QWidget* opened = form->ActiveChild();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->objectName(), QString::fromLatin1(row.windowClass));
        if (!row.caption.isEmpty()) {
            EXPECT_EQ(opened->windowTitle(), row.caption);
        }
        delete opened->parentWidget();
    }
    EXPECT_EQ(asked, QStringList({"TClockDlg:1", "TDateTimeDlg:0"}));
    EXPECT_TRUE(recorder.Messages.isEmpty());
    text->FChartModified = false;
}

// A browser's graphic commands come from the same items as a text window's;
// its text windows come from the main form's text side.
TEST_F(MainMenuTest, BrowserItemsOpenTheirWindows)
{
    startShown();
    DialogRunner::tScopedHandler answer([](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    });
    tChart chart;
    reportfix::Paris(chart);
    tAstroBrowser::Open(new tNatalBrowser(chart, form->BrowserEnv()));
    auto* natalPage = dynamic_cast<tNatalBrowser*>(form->ActiveChild());
    ASSERT_NE(natalPage, nullptr);
    tParms parms;
    chart.GetWhenWhere(parms);
    parms.Step = 24;
    parms.Steps = 3;
    tAstroBrowser::Open(new tPrevBrowser(chart, parms, form->BrowserEnv()));
    auto* prevPage = dynamic_cast<tPrevBrowser*>(form->ActiveChild());
    ASSERT_NE(prevPage, nullptr);
    const auto is = [](auto* kind) {
        return [](QWidget* w) { return dynamic_cast<decltype(kind)>(w) != nullptr; };
    };
    const struct {
        tAstroBrowser* page;
        const char* item;
        std::function<bool(QWidget*)> isItsWindow;
    } rows[] = {
        {natalPage, "Valuespie", is(static_cast<TValuePieWindow*>(nullptr))},
        {natalPage, "Aspectgrid1", is(static_cast<TAspectTableWindow*>(nullptr))},
        {natalPage, "Linegraph1", is(static_cast<TLineGraphWindow*>(nullptr))},
        {natalPage, "AspectsBtn", is(static_cast<TAspectsWindow*>(nullptr))},
        {prevPage, "PrevisionsItem", is(static_cast<TPrevGraphWindow*>(nullptr))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(row.page->parentWidget()));
        ASSERT_EQ(form->ActiveChild(), row.page);
        if (QToolButton* button = form->Button(QLatin1String(row.item))) {
            ASSERT_TRUE(button->isEnabled());
            button->click();
        } else {
            ASSERT_TRUE(action(row.item)->isEnabled());
            action(row.item)->trigger();
        }
        QWidget* opened = form->ActiveChild();
        ASSERT_NE(opened, row.page);
        EXPECT_TRUE(row.isItsWindow(opened));
        delete opened->parentWidget();
    }
    // Only a previsions page offers its graph.
    form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(natalPage->parentWidget()));
    EXPECT_FALSE(action("PrevisionsItem")->isVisible());
    EXPECT_TRUE(recorder.Messages.isEmpty());
}

// The natal window prints the portrait layout of a landscape or unknown
// default graphic, the full wheels as they are.
TEST(NatalPrintedWheel, FollowsTheDefaultGraphic)
{
    const int rows[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {11, 21}, {12, 22}, {13, 23}, {14, 24},
                           {21, 21}, {22, 22}, {23, 23}, {24, 24}, {0, 21}, {5, 21}, {99, 21}};
    for (const auto& row : rows) {
        EXPECT_EQ(NatalPrintedWheel(row[0]), row[1]) << row[0];
    }
}

// Every wheel item opens its kind for the active text window and becomes
// the default graphic, which the Graphic button opens next.
TEST_F(MainMenuTest, WheelItemsOpenTheirKindAndBecomeTheDefault)
{
    startShown();
    TNatalWindow* text = natal();
    ASSERT_NE(text, nullptr);
    const QString caption = QStringLiteral("Graphic: ") + QString::fromStdString(text->Chart1->NAME);
    for (int kind : {1, 2, 3, 4, 11, 12, 13, 14, 21, 22, 23, 24}) {
        SCOPED_TRACE(kind);
        form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(text->parentWidget()));
        const QString name = QStringLiteral("Daisywheel%1").arg(kind, 2, 10, QLatin1Char('0'));
        form->Action(name)->trigger();
        auto* wheel = dynamic_cast<TDaisyGraphWindow*>(form->ActiveChild());
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(wheel->Kind, kind);
        EXPECT_TRUE(wheel->windowTitle().startsWith(caption)) << wheel->windowTitle().toStdString();
        EXPECT_EQ(Options->DefaultGraphic, kind);
        EXPECT_TRUE(form->Action(name)->isChecked());
        // A graphic window is active: zoom and the exports are offered.
        EXPECT_TRUE(action("ZoomIn")->isEnabled());
        EXPECT_TRUE(action("FileExportFile")->isVisible());
        delete wheel->parentWidget();
    }
    form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(text->parentWidget()));
    action("Daisywheel03")->trigger();
    delete form->ActiveChild()->parentWidget();
    form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(text->parentWidget()));
    form->Button("GraphicBtn")->click();
    auto* wheel = dynamic_cast<TDaisyGraphWindow*>(form->ActiveChild());
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Kind, 3);
    action("ZoomIn")->trigger();
    EXPECT_DOUBLE_EQ(wheel->Zoom, Options->Zoom * 1.1);
    // The graphic bar item shows or hides the panel of every wheel window.
    const bool bar = Options->Graphicbar;
    action("Graphicbar1")->trigger();
    EXPECT_EQ(wheel->Panel1->isVisible(), !bar);
    action("Graphicbar1")->trigger();
    EXPECT_EQ(wheel->Panel1->isVisible(), bar);
    text->FChartModified = false;
}

TEST_F(MainMenuTest, HelpOpensTheLanguagesFileAtTheContents)
{
    startShown();
    Options->SetHelpFile(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/help/fr.html"));
    form->Button("HelpBtn")->click();
    QTextBrowser* browser = HelpViewer::Browser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source().fragment(), "context-0");
    EXPECT_TRUE(browser->source().path().endsWith("/help/fr.html"));
    EXPECT_EQ(browser->window()->windowTitle(), "Aide de Quintara 8.2");
    HelpViewer::CloseWindow();
}

}  // namespace

namespace {

TEST_F(MainMenuTest, FontPrinterSetupAndResetRunTheirDialogsAndSettings)
{
    startShown();
    QStringList shown;
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("setup.pdf"));
    QString setupTitle, setupOk;
    DialogRunner::tScopedHandler answer([&](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        if (auto* fonts = qobject_cast<QFontDialog*>(&dialog))
            fonts->setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
            setupTitle = print->windowTitle();
            if (auto* buttons = print->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly))
                setupOk = buttons->button(QDialogButtonBox::Ok)->text();
            return printtest::ChoosePdf(dialog, pdf);
        }
        dialog.accept();
        return dialog.result();
    });
    action("FontItem")->trigger();
    EXPECT_EQ(Options->GetFont().Name, "DejaVu Sans");
    EXPECT_EQ(Options->GetFont().Size, 14);
    // Printer setup: the system's print dialog, which chooses the printer
    // of the run and prints nothing.
    action("Printersetup1")->trigger();
    EXPECT_EQ(setupTitle, QStringLiteral("Printer setup"));
    EXPECT_EQ(setupOk, QStringLiteral("Ok"));
    EXPECT_TRUE(ProgramPrinter::Known());
    EXPECT_EQ(ProgramPrinter::Printer().outputFileName(), pdf);
    EXPECT_FALSE(QFile::exists(pdf));
    action("QuintaraWindows")->trigger();
    EXPECT_EQ(shown, QStringList({"QFontDialog", "QPrintDialog", "TAboutBox"}));

    // Reset: the stored settings at once, and the frame follows them.
    Options->DefaultGraphic = 3;
    action("Toolbar1")->trigger();
    ASSERT_FALSE(form->SpeedPanel->isVisible());
    action("ResetOptions")->trigger();
    EXPECT_EQ(Options->DefaultGraphic, 11);
    EXPECT_TRUE(form->SpeedPanel->isVisible());
    EXPECT_TRUE(action("Toolbar1")->isChecked());
    EXPECT_TRUE(action("Daisywheel11")->isChecked());
    EXPECT_TRUE(recorder.Messages.isEmpty());
    EXPECT_EQ(form->StatusPanel0->text(), "Options reset to their defaults");
}

// The Add items append a section to the active window's text.
TEST_F(MainMenuTest, AddItemsAppendTheirSection)
{
    startShown();
    TNatalWindow* window = natal();
    ASSERT_NE(window, nullptr);
    for (const char* name : {"InsertList", "InsertAspects", "InsertAnalysis"}) {
        const qsizetype before = window->PlainText().size();
        action(name)->trigger();
        EXPECT_GT(window->PlainText().size(), before) << name;
    }
}

}  // namespace

namespace {

// The database menu's dialogs are shown without waiting, one of each at a
// time, and their Help buttons open the help at their topic.
TEST_F(MainMenuTest, DatabaseDialogsOpenWithoutWaiting)
{
    startShown();
    Options->SetHelpFile(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/help/en.html"));
    const struct {
        const char* item;
        const char* dialog;
        int context;
    } rows[] = {{"DBCity", "TCityFileDlg", 1081},
                {"DBCountries", "TCountryDlg", 1082},
                {"DBStates", "TStateFileDlg", 1084},
                {"DBTimefiles", "TTimeFileDlg", 1083},
                {"DBEditchartfile", "TChartDBDlg", 106},
                {"DBPlanets", "TStarFileDlg", 1085}};
    for (const auto& row : rows) {
        action(row.item)->trigger();
        QDialog* dialog = nullptr;
        for (QDialog* d : form->findChildren<QDialog*>())
            if (d->isVisible() && QLatin1String(d->metaObject()->className()) == QLatin1String(row.dialog))
                dialog = d;
        ASSERT_NE(dialog, nullptr) << row.item;
        EXPECT_FALSE(dialog->isModal()) << row.item;
        action(row.item)->trigger();
        int open = 0;
        for (QDialog* d : form->findChildren<QDialog*>())
            open += QLatin1String(d->metaObject()->className()) == QLatin1String(row.dialog);
        EXPECT_EQ(open, 1) << row.item;
        auto* help = dialog->findChild<QPushButton*>(QStringLiteral("HelpBtn"));
        ASSERT_NE(help, nullptr) << row.item;
        ASSERT_TRUE(help->isEnabled()) << row.item;
        help->click();
        ASSERT_NE(HelpViewer::Browser(), nullptr);
        EXPECT_EQ(HelpViewer::Browser()->source().fragment(), HelpViewer::AnchorOf(row.context)) << row.item;
        dialog->reject();
    }
    HelpViewer::CloseWindow();
}

// The settings commands run their dialogs modally, each report-sections
// item for its window kind.
TEST_F(MainMenuTest, SettingsCommandsRunTheirDialogs)
{
    startShown();
    // After the language dialog, even a cancelled one, the date texts
    // follow the settings' format.
    Options->FDateFormat = 0;
    const struct {
        const char* item;
        const char* dialog;
        int kind;
    } rows[] = {{"Pagesetup", "TPageSetupDlg", -1},  {"Natal1", "TDisplayDlg", 0},
                {"TransitsSetup", "TDisplayDlg", 3}, {"Comparetoday1", "TDisplayDlg", 1},
                {"Synastry1", "TDisplayDlg", 2},     {"Return1", "TDisplayDlg", 4},
                {"Progression1", "TDisplayDlg", 5},  {"Midpoints1", "TDisplayDlg", 6},
                {"Language1", "TLanguageDlg", -1},   {"Options2", "TOptionsDlg", -1}};
    for (const auto& row : rows) {
        QString shown;
        int kind = -1;
        DialogRunner::tScopedHandler handler([&](QDialog& d) {
            shown = QString::fromLatin1(d.metaObject()->className());
            if (auto* sections = dynamic_cast<TDisplayDlg*>(&d))
                kind = sections->Kind();
            if (auto* preferences = dynamic_cast<TOptionsDlg*>(&d)) {
                preferences->show();
                preferences->HouseSystemRG->Button(4)->click();  // Koch
                preferences->accept();
                return preferences->result();
            }
            d.reject();
            return d.result();
        });
        action(row.item)->trigger();
        EXPECT_EQ(shown, QLatin1String(row.dialog)) << row.item;
        EXPECT_EQ(kind, row.kind) << row.item;
    }
    EXPECT_EQ(FormatSettings::ShortDateFormat(), QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(FormatSettings::ShortTimeFormat(), QStringLiteral("hh:nn am/pm"));
    // Saved at once, so that File New and the next start use Koch.
    EXPECT_EQ(Options->HouseType, 4);
    EXPECT_EQ(shelltest::StoredValue(TPCOptions::DefaultRegistryKey(), QStringLiteral("Parameters"),
                                     QStringLiteral("HouseType")),
              QStringLiteral("4"));
}

}  // namespace

namespace {

// The text sections and the chart setup open modally.
TEST_F(MainMenuTest, TextSectionsAndChartSetupOpenModally)
{
    startShown();
    QStringList seen;
    DialogRunner::tScopedHandler handler([&](QDialog& d) {
        seen << d.objectName();
        d.reject();
        return int(QDialog::Rejected);
    });
    action("Analysisfiles1")->trigger();
    action("ChartSetupItem")->trigger();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("AnalyseDlg"), QStringLiteral("ChartSetup")}));
}

}  // namespace
