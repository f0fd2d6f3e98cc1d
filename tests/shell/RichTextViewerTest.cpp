// The text viewer's format bar, context menu and information window, and
// the text chart window's commands, close query and page hooks.

#include "ReportTestFixture.h"
#include "ShellFixture.h"

#include "platform/widgets/MenuRef.h"
#include "shell/dialogs/InfoDlg.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/qn_w1.h"
#include "shell/qn_w2.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace reportfix;

namespace {

/// A window with the text "plain bold plain", the middle word bold.
struct tViewerFixture {
    tFixture fix;
    tChart chart;
    std::unique_ptr<TAstroBaseWindow> window;

    tViewerFixture()
    {
        Paris(chart);
        window = std::make_unique<TAstroBaseWindow>(nullptr, chart, nullptr, fix.env);
        window->RichEdit->document()->setDefaultFont(fix.env.Font());
        AppendRtf(*window->RichEdit, QStringLiteral("plain <b>bold</b> plain"));
        window->ShowText();
        window->show();
    }
    void Select(int from, int to)
    {
        QTextCursor cursor(window->RichEdit->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        window->RichEdit->setTextCursor(cursor);
    }
    QTextCharFormat FormatAt(int position) const
    {
        QTextCursor cursor(window->RichEdit->document());
        cursor.setPosition(position);
        return cursor.charFormat();
    }
};

/// A natal window opened in an MDI area the way the main form opens it.
TNatalWindow* OpenIn(QMdiArea& area, const tChart& chart, const tReportEnv& env)
{
    auto* window = new TNatalWindow(nullptr, chart, nullptr, env);
    area.addSubWindow(window)->showMaximized();
    window->Open();
    return window;
}

}  // namespace

// Moving the caret into bold text presses the bold button without making
// anything bold a second time; releasing it removes bold from the selection.
TEST(RichTextViewerTest, FormatBarFollowsAndChangesTheSelection)
{
    tViewerFixture f;
    TAstroBaseWindow& w = *f.window;
    f.Select(7, 8);  // inside "bold"
    EXPECT_TRUE(w.BoldBtn->isChecked());
    EXPECT_EQ(w.FontSize->value(), 11);
    f.Select(1, 2);
    EXPECT_FALSE(w.BoldBtn->isChecked());

    f.Select(6, 10);
    w.BoldBtn->setChecked(false);
    w.BoldBtnClick();
    EXPECT_FALSE(f.FormatAt(8).font().bold());
    w.ItalicBtn->setChecked(true);
    w.ItalicBtnClick();
    EXPECT_TRUE(f.FormatAt(8).fontItalic());
    EXPECT_FALSE(f.FormatAt(3).fontItalic());
}

TEST(RichTextViewerTest, FontSizeBelowEightAppliesEightAndSymbolNamesDropTheirMark)
{
    tViewerFixture f;
    TAstroBaseWindow& w = *f.window;
    f.Select(0, 5);
    w.FontSizeChange(5);
    EXPECT_DOUBLE_EQ(f.FormatAt(3).fontPointSize(), 8.0);
    w.FontSizeChange(14);
    EXPECT_DOUBLE_EQ(f.FormatAt(3).fontPointSize(), 14.0);

    w.FontName->addItem(QStringLiteral("* DejaVu Sans"));
    w.FontNameChange(w.FontName->count() - 1);
    EXPECT_EQ(f.FormatAt(3).fontFamilies().toStringList(), QStringList{"DejaVu Sans"});
}

TEST(RichTextViewerTest, InfoTwiceLeavesOneWindowWithTheChartData)
{
    tViewerFixture f;
    TAstroBaseWindow& w = *f.window;
    w.InfoPopupClick();
    QPointer<QWidget> first = w.InfoWindow();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), "Dupont");
    w.ShowInfoPopup(10, 10);
    EXPECT_TRUE(first.isNull());  // the first was freed
    ASSERT_TRUE(w.InfoWindow());
    auto* popup = qobject_cast<TInfoDlg*>(w.InfoWindow());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->InfoBtn->isVisibleTo(popup));  // the text windows ask for no more
    const QString text = popup->Label1->text();
    const QStringList lines = text.split('\n');  // the pop-up shows CR LF as line breaks
    ASSERT_EQ(lines.size(), 4) << text.toStdString();
    EXPECT_EQ(lines[0], "Paris 75");
    EXPECT_EQ(lines[1], "France");
    EXPECT_EQ(lines[2], " Monday 5 March 1990 14:30");
    EXPECT_EQ(lines[3], "Lat 48.52 Long -2.20");
}

// Closing a window whose chart was never stored asks "Save chart data?":
// Cancel keeps it open, No closes without storing, Yes stores and closes;
// a store that fails shows the cause and keeps the window and its question.
TEST(RichTextViewerTest, CloseQueryAsksForAModifiedChart)
{
    int stored = 0;
    bool storeWorks = true;
    tViewerFixture f;
    tReportEnv env = f.fix.env;
    env.StoreChart = [&](tChart&, const ChartStore::tOverwriteQuestion&, QString& error) {
        if (!storeWorks)
            error = QStringLiteral("charts.adb: attempted update on read-only database");
        return storeWorks && ++stored > 0;
    };
    TAstroBaseWindow window(nullptr, f.chart, nullptr, env);
    window.setWindowTitle("Dupont Marie");
    shelltest::tRecorder recorder;
    EXPECT_TRUE(window.FormCloseQuery());  // unmodified: nothing asked
    EXPECT_TRUE(recorder.Messages.isEmpty());
    window.FChartModified = true;
    recorder.Answers = {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Yes};
    EXPECT_FALSE(window.FormCloseQuery());
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_EQ(recorder.Messages[0].Caption, "Dupont Marie");
    EXPECT_EQ(recorder.Messages[0].Text, "Save chart data?");
    EXPECT_EQ(recorder.Messages[0].Buttons, int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
    EXPECT_TRUE(window.FormCloseQuery());
    EXPECT_EQ(stored, 0);
    EXPECT_TRUE(window.FormCloseQuery());
    EXPECT_EQ(stored, 1);
    EXPECT_FALSE(window.FChartModified);

    storeWorks = false;
    window.FChartModified = true;
    recorder.Messages.clear();
    recorder.Answers = {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Ok};
    EXPECT_FALSE(window.FormCloseQuery());
    ASSERT_EQ(recorder.Messages.size(), 2);
    EXPECT_TRUE(recorder.Messages[1].Text.contains("read-only database")) << recorder.Messages[1].Text.toStdString();
    EXPECT_TRUE(window.FChartModified);
    EXPECT_FALSE(window.FormCloseQuery());  // asked again
    EXPECT_EQ(recorder.Messages.size(), 4);

    // No chart file at all: a message, and the chart stays modified.
    TAstroBaseWindow unstored(nullptr, f.chart, nullptr, f.fix.env);
    unstored.FChartModified = true;
    EXPECT_FALSE(unstored.SaveChart());
    EXPECT_TRUE(unstored.FChartModified);
}

// The window works on its own computed copy; commands 8 and 9 append the
// aspects and the analysis; codes above 27 do nothing.
TEST(RichTextViewerTest, WindowCopiesItsChartsAndRunsCommandCodes)
{
    tFixture fix;
    tChart chart, second;
    Paris(chart);
    Paris(second);
    second.NAME = "Martin";
    fix.sections = {};
    TAstroBaseWindow window(nullptr, chart, nullptr, fix.env);
    EXPECT_FALSE(chart.Calculated);
    EXPECT_TRUE(window.Chart1->Calculated);
    EXPECT_NE(window.Chart1.get(), &chart);
    EXPECT_EQ(window.Chart2, nullptr);
    TAstroBaseWindow pair(nullptr, chart, &second, fix.env);
    ASSERT_NE(pair.Chart2, nullptr);
    EXPECT_EQ(pair.Chart2->NAME, "Martin");
    EXPECT_TRUE(pair.Chart2->Calculated);

    window.Display();
    EXPECT_EQ(window.PlainText(), "");
    window.DoCommand(8);
    EXPECT_TRUE(window.PlainText().startsWith("Planet 1\tAspect"));
    EXPECT_GT(window.Aspects.Count(), 0);
    window.DoCommand(9);
    EXPECT_TRUE(window.PlainText().contains("Second paragraph"));
    const QString before = window.PlainText();
    window.DoCommand(28);
    window.DoCommand(255);
    EXPECT_EQ(window.PlainText(), before);

    window.RichEdit->selectAll();
    window.DoCommand(12);  // cut
    EXPECT_EQ(window.PlainText(), "");
}

TEST(RichTextViewerTest, FormatCommandsOnlyAddStyles)
{
    tViewerFixture f;
    TAstroBaseWindow& w = *f.window;
    f.Select(6, 10);
    w.SetBold();  // already bold: stays bold
    EXPECT_TRUE(f.FormatAt(8).font().bold());
    f.Select(0, 5);
    w.SetUnderline();
    w.SetItalic();
    w.FontBigger();
    EXPECT_TRUE(f.FormatAt(3).fontUnderline());
    EXPECT_TRUE(f.FormatAt(3).fontItalic());
    EXPECT_DOUBLE_EQ(f.FormatAt(3).fontPointSize(), 12.0);
    w.FontSmaller();
    w.FontSmaller();
    EXPECT_DOUBLE_EQ(f.FormatAt(3).fontPointSize(), 10.0);
}

// Opened in an MDI area, the natal window shows its text from the top and,
// on activation, clears the flags of the window before and sets its own.
TEST(RichTextViewerTest, OpenedWindowSetsItsMenuFlagsOnActivation)
{
    tFixture fix;
    tChart chart;
    Paris(chart);
    tMenuRef flags;
    flags.Sidebyside = true;  // a flag of another window, to be cleared
    tMenuRef* saved = MenuRef;
    MenuRef = &flags;
    QMdiArea area;
    area.resize(800, 500);
    area.show();
    TNatalWindow* window = OpenIn(area, chart, fix.env);
    window->FChartModified = true;
    QApplication::processEvents();
    window->FormActivate();
    MenuRef = saved;
    EXPECT_TRUE(flags.Chart1 && flags.Chart21 && flags.Graphics1 && flags.DaisywheelM0);
    EXPECT_TRUE(flags.NewList && flags.Transits1 && flags.Aspectgrid1 && flags.NatalExtra);
    EXPECT_FALSE(flags.Sidebyside);
    EXPECT_FALSE(flags.Midpoints);
    EXPECT_TRUE(window->RichEdit->isVisible());
    EXPECT_EQ(window->RichEdit->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(window->PlainText().startsWith("Dupont Marie test  Sex F\n"));
    EXPECT_EQ(window->windowTitle(), "Dupont Marie");
    window->FChartModified = false;
    // The format bar shows the text's font from the start.
    ASSERT_GE(window->FontName->findText(fix.env.Font().family()), 0)
        << "font " << fix.env.Font().family().toStdString() << " not installed";
    EXPECT_EQ(window->FontName->currentText().toStdString(), fix.env.Font().family().toStdString());
}

// Printing with the header on and the footer empty takes the top margin
// plus 10 mm and the bottom margin as set.
TEST(RichTextViewerTest, PrintMarginsMakeRoomForHeaderAndFooter)
{
    QTemporaryDir dir;
    tFixture fix;
    fix.options.Margins = tPageMargins{1500, 1200, 1000, 800};
    fix.options.Header = true;
    tChart chart;
    Paris(chart);
    fix.sections = {"name"};
    TAstroBaseWindow window(nullptr, chart, nullptr, fix.env);
    window.Display();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("m.pdf"));
    printer.setResolution(600);
    EXPECT_EQ(window.PrintWindowOn(printer), 1);
    EXPECT_EQ(window.RichEdit->Margins.Top(), 2200);
    EXPECT_EQ(window.RichEdit->Margins.Bottom(), 800);
    fix.options.Header = false;
    fix.options.Footer = QStringLiteral("footer");
    window.PrintWindowOn(printer);
    EXPECT_EQ(window.RichEdit->Margins.Top(), 1200);
    EXPECT_EQ(window.RichEdit->Margins.Bottom(), 1800);
    EXPECT_EQ(window.RichEdit->Margins.Left(), 1500);
}

// A window narrower than forty characters of the settings font keeps its
// text at that width (part of it is cut off); a wider one wraps at its own
// width.
TEST(RichTextViewerTest, TextNeverWrapsNarrowerThanFortyCharacters)
{
    tFixture fix;
    tChart chart;
    Paris(chart);
    fix.sections = {"header"};
    const int minimum = 40 * QFontMetrics(fix.env.Font()).height();
    QMdiArea area;
    area.resize(minimum / 2, 400);
    area.show();
    TAstroBaseWindow* window = OpenIn(area, chart, fix.env);
    QApplication::processEvents();
    ASSERT_LT(window->RichEdit->viewport()->width(), minimum);
    EXPECT_EQ(window->RichEdit->lineWrapMode(), QTextEdit::FixedPixelWidth);
    EXPECT_EQ(window->RichEdit->lineWrapColumnOrWidth(), minimum);

    area.resize(minimum * 2, 400);
    QApplication::processEvents();
    ASSERT_GT(window->RichEdit->viewport()->width(), minimum);
    EXPECT_EQ(window->RichEdit->lineWrapColumnOrWidth(), window->RichEdit->viewport()->width());
}
