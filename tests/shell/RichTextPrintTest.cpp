// The rich edit's margins and paged printing: margin arithmetic in twips,
// margins dropped under the printer's unprintable border, and a page range
// printed to PDF with the window's header on every page, checked with the
// poppler tools (pdfinfo, pdftotext, pdftoppm).

#include "PdfTools.h"
#include "ReportTestFixture.h"

#include "shell/dialogs/QVRICH.h"
#include "shell/qn_w1.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace reportfix;

using namespace pdftest;

TEST(RichTextMarginTest, TwipsAndUnitConversion)
{
    TMargin m;
    EXPECT_EQ(m.Units(), muMillimeters);
    m.SetLeft(1500);
    m.SetTop(1500);
    m.SetRight(1500);
    m.SetBottom(1500);
    EXPECT_EQ(m.LeftTw, 855);  // 1500 x 57 div 100
    EXPECT_EQ(m.BottomTw, 855);
    m.SetUnits(muInches);
    EXPECT_EQ(m.Left(), 590);   // 1500 x 100 div 254
    EXPECT_EQ(m.LeftTw, 855);   // the same distance
    m.SetUnits(muMillimeters);
    EXPECT_EQ(m.Left(), 1498);  // 590 x 254 div 100, truncated
    m.SetUnits(muInches);
    m.SetTop(1000);             // one inch
    EXPECT_EQ(m.TopTw, 1440);
}

// A margin narrower than the printer's unprintable border is dropped to 0
// for good and the text starts right at the printable area.
TEST(RichTextMarginTest, MarginUnderTheUnprintableBorderIsCleared)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, dir.filePath("x.pdf"), 5.0);
    TQVRichEdit edit;
    edit.Margins.SetLeft(0);
    edit.Margins.SetTop(300);     // 3 mm, under the 5 mm border
    edit.Margins.SetRight(2000);  // 20 mm
    edit.Margins.SetBottom(1000);
    const QRectF rect = edit.FormatRange(printer);
    EXPECT_DOUBLE_EQ(rect.left(), 0.0);
    EXPECT_DOUBLE_EQ(rect.top(), 0.0);
    EXPECT_EQ(edit.Margins.Left(), 0);
    EXPECT_EQ(edit.Margins.Top(), 0);
    EXPECT_EQ(edit.Margins.Right(), 2000);
    // The right edge lies 20 mm from the paper's edge: 15 mm inside the
    // printable area (twips rounding: 1140 twips for 20 mm).
    const double printableWidth = printer.pageLayout().paintRectPixels(600).width();
    const double fromEdgePx = printableWidth - rect.right() + 5.0 / 25.4 * 600;
    EXPECT_NEAR(fromEdgePx, 1140.0 / 1440 * 600, 2.0);
}

// Pages 2 and 3 of a five-page report: exactly two pages, each with the
// names and its own page number in the header, text at the settings' margins.
TEST(RichTextPrintTest, PageRangeOfAFivePageReportToPdf)
{
    ASSERT_TRUE(HavePoppler()) << "poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed";
    QTemporaryDir dir;
    tFixture fix;
    fix.options.Margins = tPageMargins{2000, 1500, 2000, 1500};
    fix.options.Header = true;
    fix.options.Footer = QStringLiteral("Quintara report");
    tChart chart;
    Paris(chart);
    fix.sections = {"header", "list", "list", "list"};
    TAstroBaseWindow window(nullptr, chart, nullptr, fix.env);
    window.Display();

    // Pad the report to exactly five pages.
    QPrinter scratch(QPrinter::HighResolution);
    PdfPrinter(scratch, dir.filePath("scratch.pdf"), 5.0);
    int pages = window.PrintWindowOn(scratch);
    for (int line = 1; pages < 5 && line < 400; ++line) {
        RichText::AppendLine(*window.RichEdit->document(), QStringLiteral("Padding line %1").arg(line));
        if (line % 5 == 0)
            pages = window.PrintWindowOn(scratch);
    }
    ASSERT_EQ(pages, 5);

    const QString pdf = dir.filePath("range.pdf");
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, pdf, 5.0);
    window.RichEdit->PrintRange = TPrintRange::PageNums;
    window.RichEdit->FromPage = 2;
    window.RichEdit->ToPage = 3;
    EXPECT_EQ(window.PrintWindowOn(printer), 2);
    ASSERT_EQ(PdfPages(pdf), 2);

    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QString text = PdfPageText(pdf, page);
        const QRegularExpression header(QStringLiteral("Marie Dupont\\s+%1\\s*\\n").arg(page + 1));
        EXPECT_TRUE(header.match(text).hasMatch()) << text.left(300).toStdString();
        EXPECT_TRUE(text.contains("Quintara report"));
        EXPECT_FALSE(text.contains("Julian day"));  // page 1 of the report is not printed

        // At 100 dpi: the header's top at 15 mm (59 px), the text 10 mm lower
        // (98 px), the left edge of both at 20 mm (79 px).
        const tGreyPage grey = Render(pdf, page, 100, dir.filePath(QStringLiteral("p%1").arg(page)));
        ASSERT_GT(grey.width, 0);
        const int headerTop = grey.FirstDarkRow();
        EXPECT_GE(headerTop, 59);
        EXPECT_LE(headerTop, 67);
        const int bodyTop = grey.FirstDarkRow(headerTop + 25);
        EXPECT_GE(bodyTop, 98);
        EXPECT_LE(bodyTop, 108);
        const int left = grey.FirstDarkColumn();
        EXPECT_GE(left, 78);
        EXPECT_LE(left, 83);
    }
}

// A footer in a large font is drawn whole, not cut at the 100-pixel box
// that its position above the printable area's bottom edge leaves it.
TEST(RichTextPrintTest, LargeFooterIsDrawnWhole)
{
    ASSERT_TRUE(HavePoppler()) << "poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed";
    QTemporaryDir dir;
    tFixture fix;
    fix.options.Font.Size = 24;
    fix.options.Margins = tPageMargins{2000, 1500, 2000, 1500};
    fix.options.Footer = QStringLiteral("Quintara report");
    tChart chart;
    Paris(chart);
    fix.sections = {"name"};
    TAstroBaseWindow window(nullptr, chart, nullptr, fix.env);
    window.Display();
    const QString pdf = dir.filePath("footer.pdf");
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, pdf, 5.0);
    ASSERT_EQ(window.PrintWindowOn(printer), 1);
    // At 100 dpi the footer's box starts 100 printer pixels (17 px) above
    // the printable area's bottom edge; 24-point text from the top of its
    // capitals to the foot of its descenders is about 29 px high.
    const tGreyPage grey = Render(pdf, 1, 100, dir.filePath("footer"));
    ASSERT_GT(grey.width, 0);
    const int top = grey.FirstDarkRow(grey.height - 80);
    ASSERT_GT(top, 0);
    int bottom = top;
    for (int y = top; y < grey.height; ++y)
        for (int x = 0; x < grey.width; ++x)
            if (grey.Dark(x, y))
                bottom = y;
    EXPECT_GE(bottom - top, 24) << "footer cut off at " << bottom;
}

TEST(RichTextPrintTest, RangeBeyondTheTextPrintsNothing)
{
    QTemporaryDir dir;
    TQVRichEdit edit;
    for (int i = 0; i < 10; ++i)
        RichText::AppendLine(*edit.document(), QStringLiteral("line %1").arg(i));
    const QString pdf = dir.filePath("none.pdf");
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, pdf, 5.0);
    edit.PrintRange = TPrintRange::PageNums;
    edit.FromPage = 7;
    edit.ToPage = 9;
    int headers = 0;
    edit.OnHeader = [&headers](TQVRichEdit*) { ++headers; };
    EXPECT_EQ(edit.PrintTo(printer, "x"), 0);
    EXPECT_EQ(headers, 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(RichTextPrintTest, SelectionPrintsOnlyTheSelectedText)
{
    ASSERT_TRUE(HavePoppler()) << "poppler-utils not installed";
    QTemporaryDir dir;
    TQVRichEdit edit;
    RichText::AppendLine(*edit.document(), QStringLiteral("first line"));
    RichText::AppendLine(*edit.document(), QStringLiteral("second line"));
    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    const QString pdf = dir.filePath("sel.pdf");
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, pdf, 5.0);
    edit.PrintRange = TPrintRange::Selection;
    int pages = 0;
    edit.OnFooter = [&pages](TQVRichEdit* sender) { pages = sender->PageNumber(); };
    EXPECT_EQ(edit.PrintTo(printer, "x"), 1);
    EXPECT_EQ(pages, 1);
    const QString text = PdfPageText(pdf, 1);
    EXPECT_TRUE(text.contains("second line"));
    EXPECT_FALSE(text.contains("first line"));
}

TEST(RichTextAppendTest, MarkupAppendsFormattedRunsInOrder)
{
    TQVRichEdit edit;
    AppendRtf(edit, QStringLiteral("<b>bold</b> plain"));
    EXPECT_EQ(edit.toPlainText(), "bold plain");
    AppendRtf(edit, QStringLiteral("<br><i>second</i>"));
    EXPECT_EQ(edit.toPlainText(), "bold plain\nsecond");
    QTextCursor cursor(edit.document());
    cursor.setPosition(2);
    EXPECT_TRUE(cursor.charFormat().font().bold());
    cursor.setPosition(7);
    EXPECT_FALSE(cursor.charFormat().font().bold());
    cursor.movePosition(QTextCursor::End);
    EXPECT_TRUE(cursor.charFormat().fontItalic());

    // A plain line after formatted text starts a line of its own, unformatted.
    RichText::AppendLine(*edit.document(), QStringLiteral("next"));
    EXPECT_EQ(edit.toPlainText(), "bold plain\nsecond\nnext\n");
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::PreviousCharacter);
    EXPECT_FALSE(cursor.charFormat().fontItalic());
}
