// RTF saves and RTF on the clipboard: a natal report written as RTF opens
// in LibreOffice (headless conversion) with the same text, its bold runs
// and its tab stops.

#include "ReportTestFixture.h"

#include "shell/dialogs/QVRICH.h"
#include "shell/dialogs/RtfWriter.h"
#include "shell/qn_w1.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace reportfix;

namespace {

/// Converts a file with LibreOffice headless; the converted file's path,
/// or empty when the conversion failed.
QString Convert(const QString& soffice, const QString& file, const QString& filter,
                const QString& extension, const QString& outDir)
{
    QProcess process;
    process.start(soffice, {"-env:UserInstallation=file://" + outDir + "/profile", "--headless",
                            "--convert-to", filter, "--outdir", outDir, file});
    if (!process.waitForFinished(180000))
        return {};
    const QString out = outDir + "/" + QFileInfo(file).completeBaseName() + "." + extension;
    return QFile::exists(out) ? out : QString();
}

QString ReadUtf8(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void NatalChart(tChart& c)
{
    Paris(c);
    c.FIRSTNAME = "Marie-Hélène";  // a character beyond ASCII
    c.COMMENT = "{braces} and \\ backslash";
}

}  // namespace

TEST(RichTextRtfTest, ReportOpensInLibreOfficeWithTextBoldAndTabStops)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    ASSERT_FALSE(soffice.isEmpty()) << "LibreOffice (soffice) not installed";
    QTemporaryDir dir;
    tFixture fix;
    tChart chart;
    NatalChart(chart);
    TAstroBaseWindow window(nullptr, chart, nullptr, fix.env);
    window.Display();
    const QString rtf = dir.filePath("report.rtf");
    ASSERT_TRUE(window.RichEdit->SaveRtf(rtf));

    // The same text, line for line (LibreOffice ends the text with one
    // line break of its own).
    const QString txt = Convert(soffice, rtf, "txt:Text (encoded):UTF8", "txt", dir.path());
    ASSERT_FALSE(txt.isEmpty()) << "conversion to text failed";
    QString converted = ReadUtf8(txt);
    converted.remove(QChar(0xFEFF));
    // The text filter writes each blank of a run of blanks with a six-per-em
    // space (U+2006) before it; the blanks themselves are all there.
    converted.remove(QChar(0x2006));
    converted.replace("\r\n", "\n");
    QString expected = window.PlainText();
    while (expected.endsWith('\n'))
        expected.chop(1);
    while (converted.endsWith('\n'))
        converted.chop(1);
    EXPECT_EQ(converted.toStdString(), expected.toStdString());

    // Bold runs and tab stops in the word processor's own document.
    const QString fodt = Convert(soffice, rtf, "fodt", "fodt", dir.path());
    ASSERT_FALSE(fodt.isEmpty()) << "conversion to flat ODT failed";
    const QString xml = ReadUtf8(fodt);
    QStringList boldStyles;
    const QRegularExpression style(
        R"re(<style:style style:name="([^"]+)" style:family="text">\s*<style:text-properties[^>]*fo:font-weight="bold")re");
    for (auto it = style.globalMatch(xml); it.hasNext();)
        boldStyles << it.next().captured(1);
    ASSERT_FALSE(boldStyles.isEmpty());
    bool boldSun = false;
    for (const QString& name : boldStyles)
        boldSun |= xml.contains("<text:span text:style-name=\"" + name + "\">Sun</text:span>");
    EXPECT_TRUE(boldSun) << "the analysis' bold \"Sun\" lost its weight";

    // The planets table's stops lie at 8, 18, 28, 36, 46, 54, 62, 70 units.
    const double unit = window.Report().CharUnit();
    const double twipsPerPixel = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    QList<double> expectedCm;
    for (int sum : {8, 18, 28, 36, 46, 54, 62, 70})
        expectedCm << std::lround(std::round(sum * unit) * twipsPerPixel) / 1440.0 * 2.54;
    const QRegularExpression stops(R"re(<style:tab-stops>(.*?)</style:tab-stops>)re",
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression position(R"re(style:position="([0-9.]+)(cm|in)")re");
    bool found = false;
    for (auto it = stops.globalMatch(xml); it.hasNext() && !found;) {
        QList<double> cm;
        for (auto p = position.globalMatch(it.next().captured(1)); p.hasNext();) {
            const auto m = p.next();
            cm << m.captured(1).toDouble() * (m.captured(2) == "in" ? 2.54 : 1.0);
        }
        if (cm.size() != expectedCm.size())
            continue;
        found = true;
        for (int i = 0; i < cm.size(); ++i)
            found &= std::fabs(cm[i] - expectedCm[i]) < 0.01;
    }
    EXPECT_TRUE(found) << "no paragraph kept the planets table's eight tab stops";
}

// The writer's own output: escapes, Unicode, control words of the formats.
TEST(RichTextRtfTest, WriterEscapesTextAndWritesFormatControlWords)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont("Liberation Serif", 11));
    RichText::SetTabStops(doc, {96.0, 192.0});
    RichText::AppendLine(doc, QStringLiteral("a{b}\\c\tHélène"));
    RichText::AppendMarkup(doc, QStringLiteral("<b>bold</b><i>it</i><u>under</u>"));
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    red.setFont(QFont("DejaVu Sans", 9));
    cursor.insertText(QStringLiteral("red"), red);
    const QByteArray rtf = RtfWriter::Write(doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    EXPECT_TRUE(rtf.endsWith("}\n"));
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Liberation Serif;}"
                             "{\\f1\\fnil\\fcharset0 DejaVu Sans;}}"));
    EXPECT_TRUE(rtf.contains("{\\colortbl;\\red255\\green0\\blue0;}"));
    EXPECT_TRUE(rtf.contains("{\\f1\\fs18\\cf1 red}"));
    EXPECT_TRUE(RtfWriter::Write(doc, 96).contains("\\pard\\tx1440\\tx2880 "));  // 96 px = 1 inch
    // On a screen of 144 pixels per inch the same pixels are shorter.
    EXPECT_TRUE(RtfWriter::Write(doc, 144).contains("\\pard\\tx960\\tx1920 "));
    EXPECT_TRUE(rtf.contains("a\\{b\\}\\\\c\\tab H\\u233?l\\u232?ne"));
    EXPECT_TRUE(rtf.contains("\\fs22\\b bold}"));
    EXPECT_TRUE(rtf.contains("\\fs22\\i it}"));
    EXPECT_TRUE(rtf.contains("\\fs22\\ul under}"));
    // Braces balance, so the document is whole.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
}

// What Copy puts on the clipboard: the selection as RTF beside the text.
TEST(RichTextRtfTest, CopyOffersTheSelectionAsRtf)
{
    struct tEdit : TQVRichEdit {
        QMimeData* Copied() const { return createMimeDataFromSelection(); }
    } edit;
    RichText::AppendMarkup(*edit.document(), QStringLiteral("<b>Sun</b> in Leo<br>Moon in Cancer"));
    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    std::unique_ptr<QMimeData> data(edit.Copied());
    ASSERT_TRUE(data->hasFormat("text/rtf"));
    const QByteArray rtf = data->data("text/rtf");
    EXPECT_TRUE(rtf.contains("\\b Sun}"));
    EXPECT_TRUE(rtf.contains(" in Leo}"));
    EXPECT_FALSE(rtf.contains("Moon"));
    EXPECT_EQ(data->text(), "Sun in Leo");
}
