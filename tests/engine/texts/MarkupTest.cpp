/*
 * Checks the conversions of the small tag language used in texts: to RTF, to plain text, to and
 * from line breaks, and to runs of formatted text. Most cases are rows of one table, run by one
 * loop that passes the input to the row's function and compares the whole result. Runs have a test
 * of their own because their result is a list rather than a string.
 */
#include "engine/texts/Markup.h"

#include "tests/engine/texts/QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The brace opened here is closed at the end of each RTF result, which is why the expected strings
// end in one more brace than their text needs.
const QString kHeader = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0");

// The functions tested through this table all take one string and return one, so a further
// conversion of that shape needs just a new row. The name is printed when the row fails.
struct MarkupCase {
    const char* name;
    std::function<QString(const QString&)> convert;
    QString input;
    QString expected;
};

TEST(Markup, ConversionCases)
{
    // In RTF a space ends a control word and is not part of the text, so <b>x becomes \b x. The
    // same tag can differ by target: <p> gives two \par in RTF, with one space after the second,
    // but a single CR LF in plain text. An unknown tag stops the RTF scan, which is why </center>
    // is left as written too.
    const MarkupCase cases[] = {
        {"rtf: a line break follows the header without a separator", MarkupToRtf,
         QStringLiteral("Sun<br>Moon"), kHeader + QStringLiteral("Sun\\par Moon}")},
        {"rtf: empty text is header and closing brace", MarkupToRtf, QString(), kHeader + "}"},
        {"rtf: upper-case tags give lower-case control words", MarkupToRtf,
         QStringLiteral("<B>x</B><I>y</I><U>z</U>"),
         kHeader + QStringLiteral("\\b x\\b0 \\i y\\i0 \\ul z\\ul0 }")},
        {"rtf: font with attributes and its closing tag vanish", MarkupToRtf,
         QStringLiteral("<font color=\"red\" size=2>red</font>!"), kHeader + "red!}"},
        {"rtf: unknown tag stays with its brackets and the scan ends", MarkupToRtf,
         QStringLiteral("<center>a</center>"), kHeader + "<center>a</center>}"},
        {"rtf: paragraph, closing paragraph and tab tag", MarkupToRtf,
         QStringLiteral("a<p>b</p><\t>c"), kHeader + QStringLiteral("a\\par\\par b\\tab c}")},
        {"rtf: text ending in < keeps it", MarkupToRtf, QStringLiteral("a<"), kHeader + "a<}"},
        {"rtf: a < without > keeps the rest of the text as written", MarkupToRtf,
         QStringLiteral("1 < 2"), kHeader + "1 < 2}"},
        {"rtf: backslash and braces of the text are escaped", MarkupToRtf,
         QStringLiteral("a\\b{c}"), kHeader + QStringLiteral("a\\\\b\\{c\\}}")},
        {"rtf: Latin-1 letters pass unchanged", MarkupToRtf,
         QStringLiteral("\u00e9t\u00e9"), kHeader + QStringLiteral("\u00e9t\u00e9}")},
        {"text: p and closing i", MarkupToText, QStringLiteral("a<p>b<i>c</i>"),
         QStringLiteral("a\r\nbc")},
        {"text: br in any case, attributes dropped", MarkupToText,
         QStringLiteral("a<BR>b<font face=x>c"), QStringLiteral("a\r\nbc")},
        {"text: unterminated tag runs to the end", MarkupToText, QStringLiteral("a<b"), "a"},
        {"text: long text after a tag is kept whole", MarkupToText,
         QStringLiteral("<b>") + QString(40000, QLatin1Char('x')), QString(40000, QLatin1Char('x'))},
        {"to br: CR LF and lone CR", LineBreaksToBr, QStringLiteral("a\r\nb\rc"),
         QStringLiteral("a<br>b<br>c")},
        {"to br: a lone LF stays", LineBreaksToBr, QStringLiteral("a\nb"), QStringLiteral("a\nb")},
        {"from br: upper-case BR", BrToLineBreaks, QStringLiteral("a<BR>b<br>c"),
         QStringLiteral("a\r\nb\r\nc")},
        {"tag: attributes ignored", TagToRtf, QStringLiteral("B class=x"), QStringLiteral("\\b ")},
        {"tag: unknown keeps its case", TagToRtf, QStringLiteral("Center"),
         QStringLiteral("<Center>")},
        {"tag text: p", TagToText, QStringLiteral("P"), QStringLiteral("\r\n")},
        {"tag text: b", TagToText, QStringLiteral("b"), QString()},
    };
    for (const MarkupCase& c : cases) {
        EXPECT_EQ(c.convert(c.input), c.expected) << c.name;
    }
}

TEST(Markup, RunsCarryFormatsAndBreaks)
{
    // The tags overlap on purpose: bold closes while italic is still open, so " now" must stay
    // italic.
    const QList<tMarkupRun> runs =
        MarkupToRuns(QStringLiteral("Sun <b>in <i>Leo</b> now</i><br>x\r\ny<center><p>end<"));
    // The flags are bold, italic and underline. The last run shows that breaks stay inside a run:
    // <br> gives one \n, the CR LF of the source is dropped, and <p> gives two. The unknown
    // <center> is kept as text, but here the tags after it are still read.
    const QList<tMarkupRun> expected = {
        {QStringLiteral("Sun "), false, false, false},
        {QStringLiteral("in "), true, false, false},
        {QStringLiteral("Leo"), true, true, false},
        {QStringLiteral(" now"), false, true, false},
        {QStringLiteral("\nxy<center>\n\nend<"), false, false, false},
    };
    EXPECT_EQ(runs, expected);
    EXPECT_TRUE(MarkupToRuns(QString()).isEmpty());
    // An underline that is not closed lasts to the end, and the tab tag adds a character without
    // starting a new run.
    EXPECT_EQ(MarkupToRuns(QStringLiteral("<u>a<\t>b")),
              (QList<tMarkupRun>{{QStringLiteral("a\tb"), false, false, true}}));
}

}  // namespace
