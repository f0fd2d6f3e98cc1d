#include "engine/texts/AnalysisExchange.h"

#include "tests/engine/texts/QStringPrinter.h"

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

}  // namespace
