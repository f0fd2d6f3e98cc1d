#include "engine/texts/AnalysisExchange.h"

#include "tests/engine/texts/QStringPrinter.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct tExpected {
    int typ, p1, p2, aspect;
    const char* text;
};

void ExpectRecords(const QByteArray& file, std::initializer_list<tExpected> expected)
{
    const QList<tAnalysisRecord> records = ReadAnalysisExchange(file);
    ASSERT_EQ(records.size(), static_cast<qsizetype>(expected.size())) << file.toStdString();
    qsizetype i = 0;
    for (const tExpected& e : expected) {
        const tAnalysisRecord& r = records[i++];
        EXPECT_EQ(r.Typ, e.typ) << file.toStdString();
        EXPECT_EQ(r.Planet1, e.p1) << file.toStdString();
        EXPECT_EQ(r.Planet2, e.p2) << file.toStdString();
        EXPECT_EQ(r.Aspect, e.aspect) << file.toStdString();
        EXPECT_EQ(r.Text, QString::fromLatin1(e.text)) << file.toStdString();
    }
}

TEST(AnalysisExchange, HeadersGiveTheKeyAndTheFirstLine)
{
    ExpectRecords("#3.1.2.5 Sun opposite Moon\r\n", {{3, 1, 2, 5, "Sun opposite Moon<br>"}});
    // The aspect of another kind is 0, and the 0 and blank after the third
    // number stay out of the text.
    ExpectRecords("#1.1.5.0 Sun in Leo\n", {{1, 1, 5, 0, "Sun in Leo<br>"}});
    // The older form folds the aspect into the second number.
    ExpectRecords("\\3.1.4 text\n", {{3, 1, 2, 5, "text<br>"}});
    ExpectRecords("\\3.1.3 text\n", {{3, 1, 2, 1, "text<br>"}});
    // A malformed header gives zeros for what it lacks.
    ExpectRecords("#20 x\n", {{20, 0, 0, 0, "x<br>"}});
    ExpectRecords("#abc\n", {{0, 0, 0, 0, "abc<br>"}});
}

TEST(AnalysisExchange, RecordsRunToTheNextHeader)
{
    ExpectRecords("free words before the first record\n"
                  "#1.1.1.0 <b>Title</b>\nBody one.\n\n"
                  "#1.1.2.0 One line\n"
                  "#6.1.0.0 Last {$N} record without line end",
                  {{1, 1, 1, 0, "<b>Title</b><br>Body one.<br><br>"},
                   {1, 1, 2, 0, "One line<br>"},
                   {6, 1, 0, 0, "Last [$N] record without line end<br>"}});
    ExpectRecords("no record at all\n", {});
}

TEST(AnalysisExchange, LatinOneBytesSurvive)
{
    ExpectRecords("#1.1.1.0 B\xe9lier\n", {{1, 1, 1, 0, "B\xe9lier<br>"}});
}

TEST(AnalysisExchange, ReadsUtf8FilesAsUtf8)
{
    ExpectRecords("#1.1.1.0 B\xc3\xa9lier\n", {{1, 1, 1, 0, "B\xe9lier<br>"}});
    ExpectRecords("\xEF\xBB\xBF#1.1.1.0 caf\xc3\xa9\n", {{1, 1, 1, 0, "caf\xe9<br>"}});
}

// Export, import and export again: the two files are the same bytes, and
// the imported text is the exported one (a text that did not end in a line
// break gains one, as the record's last line ends in one).
TEST(AnalysisExchange, ExportImportExportIsByteIdentical)
{
    const QString longParagraph = QString(500, QLatin1Char('x')).replace(0, 5, QStringLiteral("0 a  "));
    struct tCase {
        const char* name;
        QString text;
        QString imported;
    };
    const QList<tCase> cases = {
        {"as shipped", QStringLiteral("<b>T</b><br>Body.<br><br>"), QStringLiteral("<b>T</b><br>Body.<br><br>")},
        {"no closing break", QStringLiteral("One<br>Two"), QStringLiteral("One<br>Two<br>")},
        {"empty", QString(), QStringLiteral("<br>")},
        {"500-character first paragraph", longParagraph + QStringLiteral("<br>"), longParagraph + QStringLiteral("<br>")},
        {"leading zero and blanks", QStringLiteral("007  agent<br>"), QStringLiteral("007  agent<br>")},
        {"first line with blanks", QStringLiteral("  indented<br>"), QStringLiteral("  indented<br>")},
        {"body lines like headers", QStringLiteral("a<br>#1.1.1.0 b<br>\\c<br>  #d<br>"),
         QStringLiteral("a<br>#1.1.1.0 b<br>\\c<br>  #d<br>")},
        {"plain line breaks", QStringLiteral("a\r\nb\nc<BR>"), QStringLiteral("a<br>b<br>c<br>")},
        {"macros", QStringLiteral("[$N] [he|she]<br>"), QStringLiteral("[$N] [he|she]<br>")},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray first = WriteAnalysisExchange({{3, 1, 2, 5, c.text, 0}, {1, 1, 1, 0, QStringLiteral("next"), 0}});
        const QList<tAnalysisRecord> read = ReadAnalysisExchange(first);
        ASSERT_EQ(read.size(), 2);
        EXPECT_EQ(read[0].Typ, 3);
        EXPECT_EQ(read[0].Planet1, 1);
        EXPECT_EQ(read[0].Planet2, 2);
        EXPECT_EQ(read[0].Aspect, 5);
        EXPECT_EQ(read[0].Text, c.imported);
        EXPECT_EQ(read[1].Text, QStringLiteral("next<br>"));
        EXPECT_EQ(WriteAnalysisExchange(read), first);
    }
    EXPECT_EQ(WriteAnalysisExchange({{1, 1, 5, 0, QStringLiteral("A<br>B<br><br>"), 0}}),
              QByteArray("#1.1.5.0 A\r\nB\r\n\r\n"));
}

TEST(AnalysisExchange, ShippedEnglishTextsRoundTrip)
{
    const QDir dir(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/data/texts"));
    const QStringList files = dir.entryList({QStringLiteral("s*-typ*.txt")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 10);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<tAnalysisRecord> shipped = ReadAnalysisExchange(f.readAll());
        ASSERT_FALSE(shipped.isEmpty());
        const QByteArray first = WriteAnalysisExchange(shipped);
        const QList<tAnalysisRecord> again = ReadAnalysisExchange(first);
        ASSERT_EQ(again.size(), shipped.size());
        for (qsizetype i = 0; i < shipped.size(); ++i)
            ASSERT_EQ(again[i].Text, shipped[i].Text) << shipped[i].Line;
        EXPECT_EQ(WriteAnalysisExchange(again), first);
    }
}

TEST(AnalysisExchange, TextsAreFittedToLatinOne)
{
    struct tCase {
        QString in, out, refused;
    };
    const QList<tCase> cases = {
        {QString::fromUtf8("\u201cQuoted\u201d \u2018single\u2019"), QStringLiteral("\"Quoted\" 'single'"), {}},
        {QString::fromUtf8("a \u2013 b \u2014 c\u2026"), QStringLiteral("a - b - c..."), {}},
        {QString::fromUtf8("10 \u20ac, caf\u00e9"), QString::fromLatin1("10 EUR, caf\xe9"), {}},
        {QString::fromUtf8("\u4e2d\u6587 \u4e2d \U0001F600"), QStringLiteral("?? ? ?"), QString::fromUtf8("\u4e2d\u6587\U0001F600")},
    };
    for (const tCase& c : cases) {
        const tLatin1Text fitted = FitTextToLatin1(c.in);
        EXPECT_EQ(fitted.Text, c.out);
        EXPECT_EQ(fitted.Refused, c.refused);
        EXPECT_EQ(fitted.Fits(), c.refused.isEmpty());
    }
}

}  // namespace
