// The glyph font: the compiled code page equals the data file, and every code
// draws a real glyph of an installed free font.

#include "platform/gui/GlyphFont.h"
#include "platform/gui/PainterCanvas.h"

#include "tests/support/TestPaths.h"

#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

struct tFileRow {
    int code;
    std::u32string text;
};

// Reads the rows in file order, skipping blank lines, lines starting with # and lines with fewer
// than three tab-separated fields. A file that can't be opened gives an empty list, which the
// caller must treat as a failure.
std::vector<tFileRow> readCodePageFile()
{
    std::vector<tFileRow> rows;
    QFile file(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/data/glyphs/codepage.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    while (!file.atEnd()) {
        // Trimming also takes off trailing tabs, so a line whose third and last field is empty
        // ends up with two fields and is skipped below.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 3)
            continue;
        tFileRow row{fields[0].toInt(), {}};
        // The third field holds code points separated by spaces. Each loses a two-character prefix
        // and the rest is read as hexadecimal, so U+2609 becomes 0x2609; text that doesn't parse
        // becomes 0.
        for (const QString& point : fields[2].split(QLatin1Char(' '), Qt::SkipEmptyParts))
            row.text.push_back(static_cast<char32_t>(point.mid(2).toUInt(nullptr, 16)));
        rows.push_back(row);
    }
    return rows;
}

TEST(GlyphFont, CompiledCodePageEqualsTheDataFile)
{
    const std::vector<tFileRow> rows = readCodePageFile();
    ASSERT_FALSE(rows.empty()) << "data/glyphs/codepage.tsv not readable";
    const auto& page = tGlyphFont::CodePage();
    // This must stop the test on a mismatch, because the loop indexes both lists with the same i.
    // Rows are compared by position, so their order counts too.
    ASSERT_EQ(page.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(page[i].Code, rows[i].code) << i;
        EXPECT_EQ(std::u32string(page[i].Text), rows[i].text) << page[i].Meaning;
    }
}

TEST(GlyphFont, SignsSitOnTwelveConsecutiveCodes)
{
    // The letters a to l stand for the signs: s = 0 turns a into U+2648 and s = 11 turns l into
    // U+2653.
    for (int s = 0; s < 12; ++s) {
        const QString drawn = tGlyphFont::ToUnicode(QString(QChar(u'a' + s)));
        ASSERT_EQ(drawn.size(), 1);
        EXPECT_EQ(drawn[0].unicode(), 0x2648 + s) << "sign " << s + 1;
    }
}

TEST(GlyphFont, CodesMapToTextAndOthersDrawAsThemselves)
{
    EXPECT_EQ(tGlyphFont::ToUnicode(QStringLiteral("A")), QString(QChar(0x2609)));
    // One code may expand to several characters, so the result can be longer than the input.
    EXPECT_EQ(tGlyphFont::ToUnicode(QStringLiteral("+")), QStringLiteral("bQ"));
    EXPECT_EQ(tGlyphFont::ToUnicode(QStringLiteral("AZ")), QString(QChar(0x2609)) + QLatin1Char('Z'));
    EXPECT_EQ(tGlyphFont::ToUnicode(QString()), QString());
    // The name matches whatever its case and the spaces around it.
    EXPECT_TRUE(tGlyphFont::IsGlyphFontName(QStringLiteral(" QUINTARA ")));
    EXPECT_TRUE(tGlyphFont::IsGlyphFontName(QStringLiteral("quintara")));
    EXPECT_FALSE(tGlyphFont::IsGlyphFontName(QStringLiteral("Arial")));
}

TEST(GlyphFont, OnlyTheSymbolAndDefaultCharsetsSelectIt)
{
    // The chart pages write degrees and names in the glyph font's name with
    // the text font's character set: those come out as plain text.
    QImage image(10, 10, QImage::Format_RGB32);
    tRasterCanvas canvas(image);
    canvas.SetFontName(QStringLiteral("Quintara"));
    const struct {
        uint8_t charset;
        bool glyphs;
    } cases[] = {{0, false}, {1, true}, {2, true}, {161, false}};
    // One canvas goes through all the cases, so the choice has to follow each charset change and
    // can't stay from the case before.
    for (const auto& c : cases) {
        canvas.SetFontCharset(c.charset);
        EXPECT_EQ(canvas.UsesGlyphFont(), c.glyphs) << int(c.charset);
        // In the glyph font the digits turn into other characters, so the text staying "12" is the
        // sign that no mapping took place.
        EXPECT_EQ(canvas.ResolvedText(QStringLiteral("12")) == QStringLiteral("12"), !c.glyphs) << int(c.charset);
        if (!c.glyphs) {
            EXPECT_EQ(canvas.ResolvedFont().families().value(0), QStringLiteral("DejaVu Sans"));
        }
    }
}

TEST(GlyphFont, EveryCodeRendersAGlyphTheFontHas)
{
    // Checked first and fatally: with a family missing, Qt would quietly substitute another font
    // and the checks below would fail for a misleading reason.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : tGlyphFont::Families())
        ASSERT_TRUE(installed.contains(family)) << family.toStdString() << " is not installed";
    for (const tGlyphCode& code : tGlyphFont::CodePage()) {
        const QString text = tGlyphFont::ToUnicode(QString(QChar(code.Code)));
        // A text layout does Qt's own font fallback and then tells which font each run really
        // used. It has no glyph runs until a line has been created between beginLayout and
        // endLayout.
        QTextLayout layout(text, tGlyphFont::Font(48));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            EXPECT_TRUE(tGlyphFont::Families().contains(raw.familyName()))
                << code.Meaning << " drawn with " << raw.familyName().toStdString();
            for (quint32 index : run.glyphIndexes()) {
                // Glyph index 0 is what a font draws for a character it lacks. A glyph with a real
                // index can still be blank, hence the outline check after it.
                EXPECT_NE(index, 0u) << code.Meaning << ": the missing-glyph box";
                EXPECT_FALSE(raw.pathForGlyph(index).isEmpty()) << code.Meaning;
                ++glyphs;
            }
        }
        // And one of the free fonts says it has every character.
        for (char32_t c : std::u32string(code.Text)) {
            // Asks the fonts directly, without the fallback: it is enough that one family has the
            // character.
            bool supported = false;
            for (const QString& family : tGlyphFont::Families())
                supported = supported || QRawFont::fromFont(QFont(family)).supportsCharacter(static_cast<uint>(c));
            EXPECT_TRUE(supported) << code.Meaning;
        }
        // One glyph is expected for each code point. The count comes from the UTF-32 text because
        // a QString holds a character above U+FFFF as two units.
        EXPECT_EQ(glyphs, static_cast<int>(std::u32string(code.Text).size())) << code.Meaning;
        // Metafiles carry glyphs as outlines: the fallback must reach them too.
        QPainterPath outline;
        outline.addText(QPointF(0, 0), tGlyphFont::Font(48), text);
        EXPECT_GT(outline.boundingRect().width(), 5) << code.Meaning;
    }
}

}  // namespace

namespace {

// Every code drawn through the raster canvas in the glyph font leaves ink in
// its cell; the sheet is kept for a look.
TEST(GlyphFont, RasterCanvasDrawsEveryCode)
{
    const auto& page = tGlyphFont::CodePage();
    const int cell = 48, columns = 12;
    // Rounds up so that a last, partly filled row gets its space: 25 codes would give (25 + 11) /
    // 12 = 3 rows.
    const int rows = (static_cast<int>(page.size()) + columns - 1) / columns;
    QImage sheet(cell * columns, cell * rows, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        // The canvas lives only in this block, so it has let go of the sheet before the sheet is
        // saved and its pixels are read.
        tRasterCanvas canvas(sheet);
        canvas.SetFontName(QStringLiteral("Quintara"));
        canvas.SetFontSize(24);
        canvas.SetTextAlign(tTextAlign::Center | tTextAlign::Baseline);
        for (std::size_t i = 0; i < page.size(); ++i) {
            // The anchor is the middle of the cell across and three quarters down, where the
            // baseline goes. Code 13 lands in column 1, row 1, at x = 48 + 24 = 72 and y = 48 + 36
            // = 84.
            const int cx = static_cast<int>(i) % columns * cell + cell / 2;
            const int cy = static_cast<int>(i) / columns * cell + cell * 3 / 4;
            canvas.TextOut(cx, cy, QString(QChar(page[i].Code)));
        }
    }
    const QString dir = QString::fromStdString(testpaths::outputDir("graphics"));
    sheet.save(dir + QStringLiteral("/glyph-sheet.png"));
    for (std::size_t i = 0; i < page.size(); ++i) {
        const QRect box(static_cast<int>(i) % columns * cell, static_cast<int>(i) / columns * cell, cell, cell);
        // Counts the dark pixels of the cell. More than 20 of its 2304 are asked for, so a stray
        // dot doesn't pass as a glyph.
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ink += qGray(sheet.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(ink, 20) << page[i].Meaning;
    }
}

}  // namespace
