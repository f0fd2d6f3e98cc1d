/*
 * Pins down the exchange format for texts by feeding byte strings to ReadAnalysisExchange and
 * comparing the records, or the reason and line of a refusal. Text lines end in <br> in memory and
 * in a line break in the file, and a header carries both the key and the first line of its text.
 * The round-trip tests write, read and write again and require the same bytes both times, because
 * a text may be normalised on its first trip but must be stable afterwards.
 */
#include "engine/texts/AnalysisExchange.h"

#include "engine/texts/Language.h"

#include "tests/engine/texts/QStringPrinter.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// The bytes of a literal, NULs included.
template <std::size_t N>
QByteArray Bytes(const char (&literal)[N])
{
    // N counts the closing NUL of the literal, so N - 1 drops that one and keeps those inside.
    // Converting from a plain pointer would stop at the first NUL.
    return QByteArray(literal, N - 1);
}

// The text is given in Latin-1, so \xe9 in it is one character.
struct tExpected {
    int typ, p1, p2, aspect;
    const char* text;
};

void ExpectRecords(const QByteArray& file, std::initializer_list<tExpected> expected)
{
    const QList<tAnalysisRecord> records = ReadAnalysisExchange(file);
    // A wrong count leaves this helper at once, which keeps the index below within the list. It
    // ends only the helper, not the test that called it.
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
    // CR LF is one line end and gives one <br>; the blank after the key is a separator and not
    // part of the text.
    ExpectRecords("#3.1.2.5 Sun opposite Moon\r\n", {{3, 1, 2, 5, "Sun opposite Moon<br>"}});
    // The aspect of another kind is 0, and the 0 and blank after the third
    // number stay out of the text.
    ExpectRecords("#1.1.5.0 Sun in Leo\n", {{1, 1, 5, 0, "Sun in Leo<br>"}});
    // The older form folds the aspect into the second number.
    ExpectRecords("\\3.1.4 text\n", {{3, 1, 2, 5, "text<br>"}});
    // An even second number n stands for planet n / 2 with aspect 5, an odd one for (n + 1) / 2
    // with aspect 1. So 4 gives 2 and 5, and 3 gives 2 and 1.
    ExpectRecords("\\3.1.3 text\n", {{3, 1, 2, 1, "text<br>"}});
    // The largest int is odd, so the planet is 2147483648 / 2 = 1073741824. Adding 1 in 32 bits
    // before halving would overflow.
    ExpectRecords("\\3.1.2147483647 t\n", {{3, 1, 1073741824, 1, "t<br>"}});
    // A header with fewer numbers gives zeros for what it lacks.
    ExpectRecords("#20 x\n", {{20, 0, 0, 0, "x<br>"}});
    // A tab ends the key just as a blank does.
    ExpectRecords("#3.1\tx\n", {{3, 1, 0, 0, "x<br>"}});
}

// A file that cannot be imported as it stands is refused as a whole,
// naming the first line at fault.
TEST(AnalysisExchange, FilesThatCannotBeImportedAreRefusedNamingTheLine)
{
    using tReason = tExchangeRefusal::tReason;
    // Lines count from 1, and 0 means that no single line is at fault. Several cases put a good
    // record before the bad line to show that it is not returned either. Free words before the
    // first record are allowed, but a NUL among them still refuses the file. In the UTF-16 case
    // the key is broken as well, yet the NUL is the reason reported.
    const struct {
        const char* name;
        QByteArray file;
        tReason reason;
        int line;
    } cases[] = {
        {"a title after a record", "#1.1.1.0 fine\n# Title\n", tReason::NoKey, 2},
        {"a source file", "words\r\n#include <x>\r\n", tReason::NoKey, 2},
        {"a rich-text body", "#1.1.1.0 a\n\\par b\n", tReason::NoKey, 2},
        {"letters for the type", "#abc\n", tReason::NoKey, 1},
        {"a letter inside the key", "#1.1x2.0 a\n", tReason::NoKey, 1},
        {"a type past 32 bits", "#99999999999999999999.1.1.0 text\n", tReason::NumberOutOfRange, 1},
        {"one past the largest", "#1.1.1.0 a\n#2147483648.1.1.0 b\n", tReason::NumberOutOfRange, 2},
        {"one below the smallest", "#1.-2147483649.1.0 a\n", tReason::NumberOutOfRange, 1},
        {"a third number too large", "#3.1.4294967297.5 a\n", tReason::NumberOutOfRange, 1},
        {"an aspect too large", "#3.1.2.99999999999 a\n", tReason::NumberOutOfRange, 1},
        {"the older form", "\\3.1.99999999999 a\n", tReason::NumberOutOfRange, 1},
        {"a NUL inside a text", Bytes("#1.1.1.0 Sun\nin Le\0o\n"), tReason::NulCharacter, 2},
        {"a NUL in a header", Bytes("#1.1.1.0 a\0b\n"), tReason::NulCharacter, 1},
        {"a NUL before any record", Bytes("x\0\n#1.1.1.0 a\n"), tReason::NulCharacter, 1},
        {"UTF-16 read as bytes", Bytes("#\0" "1\0.\0" "1\0 \0a\0\n\0"), tReason::NulCharacter, 1},
        {"no record at all", "no record at all\n", tReason::NoRecord, 0},
        {"an empty file", "", tReason::NoRecord, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tExchangeRefusal refusal;
        // An empty list is required even when earlier records were readable, so a caller never
        // imports half a file.
        EXPECT_TRUE(ReadAnalysisExchange(c.file, &refusal).isEmpty());
        EXPECT_EQ(refusal.Reason, c.reason);
        EXPECT_EQ(refusal.Line, c.line);
    }
    // The keys at the edges of the 32-bit integers are keys.
    ExpectRecords("#2147483647.-2147483648.0.0 edge\n", {{2147483647, -2147483647 - 1, 0, 0, "edge<br>"}});

    // 100 KB of random bytes, whatever the seed.
    for (const quint32 seed : {1u, 2u, 3u, 34u, 2024u}) {
        // Fixed seeds give the same bytes on each run, so a failing seed can be repeated.
        QRandomGenerator random(seed);
        // The bytes may start uninitialized because the loop below writes each one.
        QByteArray bytes(100 * 1024, Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random.bounded(256));
        tExchangeRefusal refusal;
        // About 400 of the 102400 bytes are expected to be NUL (102400 / 256), so a refusal is
        // expected. Which fault comes first depends on the bytes, so only the presence of a reason
        // is checked.
        EXPECT_TRUE(ReadAnalysisExchange(bytes, &refusal).isEmpty()) << seed;
        EXPECT_NE(refusal.Reason, tExchangeRefusal::tReason::None) << seed;
    }
}

// The refusal is said in the program's language, with the line and the
// beginning of the line filled in.
TEST(AnalysisExchange, RefusalsAreSaidInTheLanguageOfTheTexts)
{
    // A fresh temporary folder serves as the user's folder, so files of a real user cannot change
    // the wording.
    QTemporaryDir user;
    tLanguage language(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/lang"), user.path());
    // The language is captured by reference, so the same function gives other texts after each
    // SetLanguage below.
    const auto text = [&language](int n) { return language.GetText(n); };
    const auto refusalOf = [](const QByteArray& file) {
        tExchangeRefusal refusal;
        ReadAnalysisExchange(file, &refusal);
        return refusal;
    };
    // The refusals are made before a language is chosen. They hold facts, not a finished sentence,
    // and can be put into words again in each language.
    const tExchangeRefusal range = refusalOf("#99999999999999999999.1.1.0 text\n");
    const tExchangeRefusal nul = refusalOf(Bytes("#1.1.1.0 a\n\0\n"));
    const tExchangeRefusal key = refusalOf("#1.1.1.0 a\n# Title\n");
    language.SetLanguage(1);
    EXPECT_EQ(range.Text(text), QStringLiteral("line 1 has a number in its key outside the range -2147483648 to "
                                               "2147483647: \"#99999999999999999999.1.1.0 text\""));
    EXPECT_EQ(nul.Text(text), QStringLiteral("line 2 holds a NUL character (byte 0)"));
    EXPECT_EQ(key.Text(text), QStringLiteral("line 2 begins a text without its key "
                                             "\"#TYP.PLANET1.PLANET2.ASPECT\": \"# Title\""));
    language.SetLanguage(49);
    EXPECT_TRUE(range.Text(text).startsWith(QStringLiteral("Zeile 1 hat im Schl\u00fcssel eine Zahl au\u00dferhalb")))
        << range.Text(text).toStdString();
    EXPECT_EQ(nul.Text(text), QStringLiteral("Zeile 2 enth\u00e4lt ein NUL-Zeichen (Byte 0)"));
    language.SetLanguage(33);
    EXPECT_EQ(nul.Text(text), QStringLiteral("la ligne 2 contient un caract\u00e8re NUL (octet 0)"));
}

TEST(AnalysisExchange, OldMacLineEndsAreLinesToo)
{
    // A lone CR ends a line, so the first record has the two lines A and B and the second begins
    // after the next CR.
    ExpectRecords("#1.1.1.0 A\rB\r#1.1.2.0 C\r", {{1, 1, 1, 0, "A<br>B<br>"}, {1, 1, 2, 0, "C<br>"}});
    // CR LF counts once, but LF CR counts twice: between B and C lies an empty line. C has no line
    // end and still gets its <br>.
    ExpectRecords("#1.1.1.0 A\r\n\r\nB\n\rC", {{1, 1, 1, 0, "A<br><br>B<br><br>C<br>"}});
}

TEST(AnalysisExchange, RecordsRunToTheNextHeader)
{
    // The words before the first header are dropped, and the blank line before the second header
    // stays as a second <br>. A macro in braces is read with square brackets.
    ExpectRecords("free words before the first record\n"
                  "#1.1.1.0 <b>Title</b>\nBody one.\n\n"
                  "#1.1.2.0 One line\n"
                  "#6.1.0.0 Last {$N} record without line end",
                  {{1, 1, 1, 0, "<b>Title</b><br>Body one.<br><br>"},
                   {1, 1, 2, 0, "One line<br>"},
                   {6, 1, 0, 0, "Last [$N] record without line end<br>"}});
    // The refusal argument may be left out; the result is then just an empty list.
    ExpectRecords("no record at all\n", {});
}

TEST(AnalysisExchange, LatinOneBytesSurvive)
{
    // The byte E9 followed by a plain letter is not valid UTF-8, so the file is taken as Latin-1.
    ExpectRecords("#1.1.1.0 B\xe9lier\n", {{1, 1, 1, 0, "B\xe9lier<br>"}});
}

TEST(AnalysisExchange, ReadsUtf8FilesAsUtf8)
{
    // C3 A9 is valid UTF-8, so the two bytes become the single character E9.
    ExpectRecords("#1.1.1.0 B\xc3\xa9lier\n", {{1, 1, 1, 0, "B\xe9lier<br>"}});
    // The mark EF BB BF has to be removed before the key is looked for, since the line would
    // otherwise not begin with #.
    ExpectRecords("\xEF\xBB\xBF#1.1.1.0 caf\xc3\xa9\n", {{1, 1, 1, 0, "caf\xe9<br>"}});
}

// Export, import and export again: the two files are the same bytes, and
// the imported text is the exported one (a text that did not end in a line
// break gains one, as the record's last line ends in one).
TEST(AnalysisExchange, ExportImportExportIsByteIdentical)
{
    // The replacement is five characters long, like the part it replaces, so the length stays 500.
    // Its leading 0 and blank must survive, although the header's own 0 and blank are taken away.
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
        // The second record shows that the first text ends where it should and does not swallow
        // the next header.
        const QByteArray first = WriteAnalysisExchange({{3, 1, 2, 5, c.text, 0}, {1, 1, 1, 0, QStringLiteral("next"), 0}});
        const QList<tAnalysisRecord> read = ReadAnalysisExchange(first);
        ASSERT_EQ(read.size(), 2);
        EXPECT_EQ(read[0].Typ, 3);
        EXPECT_EQ(read[0].Planet1, 1);
        EXPECT_EQ(read[0].Planet2, 2);
        EXPECT_EQ(read[0].Aspect, 5);
        EXPECT_EQ(read[0].Text, c.imported);
        EXPECT_EQ(read[1].Text, QStringLiteral("next<br>"));
        // The text read may have gained a closing <br>, yet it gives the same file: One<br>Two and
        // One<br>Two<br> are both written as two ended lines.
        EXPECT_EQ(WriteAnalysisExchange(read), first);
    }
    // The first of the two closing breaks ends line B and the second is an empty line, hence two
    // CR LF after B.
    EXPECT_EQ(WriteAnalysisExchange({{1, 1, 5, 0, QStringLiteral("A<br>B<br><br>"), 0}}),
              QByteArray("#1.1.5.0 A\r\nB\r\n\r\n"));
}

// Export, import and export again over random texts of every character the
// texts table can hold (Latin-1 but NUL, where a stored text ends), drawn
// mostly from those the format gives a meaning to: line breaks, header
// starts, blanks, braces, and the bytes of UTF-8 sequences.
TEST(AnalysisExchange, FuzzedTextsRoundTripByteIdentical)
{
    // Joined pieces can form new meanings, such as a CR before an LF, or Latin-1 characters whose
    // bytes form a UTF-8 sequence or its mark.
    const QStringList pieces = {QStringLiteral("<br>"), QStringLiteral("<BR>"), QStringLiteral("\r\n"),
                                QStringLiteral("\r"),    QStringLiteral("\n"),    QStringLiteral("#"),
                                QStringLiteral("\\"),   QStringLiteral(" "),     QStringLiteral("0"),
                                QStringLiteral("{"),    QStringLiteral("}"),     QStringLiteral("#1.1.1.0 "),
                                QString::fromLatin1("\xc3\xa9"), QString::fromLatin1("\xe2\x80\x99"),
                                QString::fromLatin1("\xef\xbb\xbf"), QString::fromLatin1("\xe9"), QStringLiteral("a")};
    QRandomGenerator random(34);
    for (int round = 0; round < 2000; ++round) {
        QList<tAnalysisRecord> records;
        // The upper bound is excluded, so a round has 1 to 4 records. Texts have 0 to 11 pieces,
        // so empty ones occur as well.
        const int count = 1 + random.bounded(4);
        for (int r = 0; r < count; ++r) {
            QString text;
            const int length = random.bounded(12);
            for (int i = 0; i < length; ++i) {
                // One draw in three takes a character from 1 to 255. Zero is left out because a
                // NUL would make the reader refuse the file.
                if (random.bounded(3) == 0)
                    text += QChar(char16_t(1 + random.bounded(255)));
                else
                    text += pieces[random.bounded(int(pieces.size()))];
            }
            const int typ = random.bounded(4);
            // Only type 3 gets an aspect; another type would not bring a value other than 0 back.
            records.append({typ, random.bounded(30), random.bounded(30), typ == 3 ? random.bounded(25) : 0, text, 0});
        }
        const QByteArray first = WriteAnalysisExchange(records);
        tExchangeRefusal refusal;
        const QList<tAnalysisRecord> read = ReadAnalysisExchange(first, &refusal);
        // A wrong count stops the test at once, as the loops below index both lists. The message
        // names the round and the refusal, which with the fixed seed is enough to repeat it.
        ASSERT_EQ(read.size(), records.size()) << round << " " << int(refusal.Reason) << " " << refusal.Line;
        for (qsizetype i = 0; i < read.size(); ++i) {
            ASSERT_EQ(read[i].Typ, records[i].Typ) << round;
            ASSERT_EQ(read[i].Planet1, records[i].Planet1) << round;
            ASSERT_EQ(read[i].Planet2, records[i].Planet2) << round;
            ASSERT_EQ(read[i].Aspect, records[i].Aspect) << round;
        }
        // Texts are not compared with the originals, since line breaks and braces may be
        // normalised on the way. What must hold is that the second file equals the first.
        ASSERT_EQ(WriteAnalysisExchange(read), first) << round;
    }
}

TEST(AnalysisExchange, LatinOneThatReadsAsUtf8IsWrittenWithItsMark)
{
    // "\xc3\xa9" as two Latin-1 characters would read back as one.
    const QString text = QString::fromLatin1("caf\xc3\xa9<br>");
    // Written as bare Latin-1, these bytes would be valid UTF-8 and lose a character on reading.
    // The mark makes the reader decode the properly encoded form.
    const QByteArray file = WriteAnalysisExchange({{1, 1, 1, 0, text, 0}});
    EXPECT_TRUE(file.startsWith("\xEF\xBB\xBF#1.1.1.0 caf"));
    const QList<tAnalysisRecord> read = ReadAnalysisExchange(file);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].Text, text);
    // Other Latin-1 stays Latin-1, as the texts table holds it.
    EXPECT_EQ(WriteAnalysisExchange({{1, 1, 1, 0, QString::fromLatin1("B\xe9lier {$N}"), 0}}),
              QByteArray("#1.1.1.0 B\xe9lier [$N]\r\n"));
}

TEST(AnalysisExchange, ShippedEnglishTextsRoundTrip)
{
    const QDir dir(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/data/texts"));
    const QStringList files = dir.entryList({QStringLiteral("s*-typ*.txt")}, QDir::Files, QDir::Name);
    // A wrong folder or pattern would give an empty list and let the loop pass without testing
    // anything.
    ASSERT_GE(files.size(), 10);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<tAnalysisRecord> shipped = ReadAnalysisExchange(f.readAll());
        ASSERT_FALSE(shipped.isEmpty());
        // The written file is compared with the next written one and not with the shipped bytes,
        // so a shipped file may use other line ends. Its texts must still come back unchanged.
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
    // Typographic quotes, dashes and the ellipsis get plain equivalents and the euro sign becomes
    // EUR. A character without an equivalent becomes one question mark, even one that takes two
    // UTF-16 units.
    const QList<tCase> cases = {
        {QString::fromUtf8("\u201cQuoted\u201d \u2018single\u2019"), QStringLiteral("\"Quoted\" 'single'"), {}},
        {QString::fromUtf8("a \u2013 b \u2014 c\u2026"), QStringLiteral("a - b - c..."), {}},
        {QString::fromUtf8("10 \u20ac, caf\u00e9"), QString::fromLatin1("10 EUR, caf\xe9"), {}},
        {QString::fromUtf8("\u4e2d\u6587 \u4e2d \U0001F600"), QStringLiteral("?? ? ?"), QString::fromUtf8("\u4e2d\u6587\U0001F600")},
    };
    for (const tCase& c : cases) {
        const tLatin1Text fitted = FitTextToLatin1(c.in);
        EXPECT_EQ(fitted.Text, c.out);
        // A refused character is listed once: the one that occurs twice in the last case appears
        // only at its first place.
        EXPECT_EQ(fitted.Refused, c.refused);
        // A text with replacements such as EUR still fits; only refused characters make it fail.
        EXPECT_EQ(fitted.Fits(), c.refused.isEmpty());
    }
}

}  // namespace
