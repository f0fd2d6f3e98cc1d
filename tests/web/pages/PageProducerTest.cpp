// The template scanner and producer, the tag dispatcher of the page base,
// its text and include tags, and the text helpers of the pages.

#include "PageFixture.h"

#include "web/pages/HTMLpage.h"
#include "web/pages/HtmlText.h"
#include "web/pages/PageProducer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// Records each tag the producer hands over, and answers with its name.
struct tRecorder {
    // One entry for each call, in the order the producer found the tags.
    QStringList calls;
    TPageProducer producer;
    // The handler keeps a pointer to this object, so a recorder must stay where it was built and
    // not be copied or moved.
    tRecorder()
    {
        producer.OnHTMLTag = [this](tTagKind kind, const QString& name, tTagParams& params) {
            // Written as kind, name and parameters, such as 1:link:href=x. The bar between
            // parameters shows where the scanner split them.
            calls << QStringLiteral("%1:%2:%3").arg(int(kind)).arg(name, params.Lines.join(QLatin1Char('|')));
            return QStringLiteral("[") + name + QStringLiteral("]");
        };
    }
};

// The calls are compared along with the page, because a tag could leave the right text behind and
// still have been split wrongly.
struct tScanCase {
    const char* name;
    const char* templ;
    const char* page;
    QStringList calls;
};

TEST(PageProducer, ScansTagsAndKeepsEverythingElse)
{
    // A tag ends at the first > outside quotes. So "<#a <#b>" is one tag a with the parameter <#b,
    // while an open quote hides the > and the text stays as written, without a call. Blanks before
    // the closing > make no empty parameter, and names outside the special kinds have kind 0.
    const tScanCase cases[] = {
        {"no tags", "<html>\n<p a=\"1\">x &amp; <b>y</b></p>\r\n</html>", "<html>\n<p a=\"1\">x &amp; <b>y</b></p>\r\n</html>", {}},
        {"plain tag", "a<#header>b", "a[header]b", {"0:header:"}},
        {"parameters in order, quotes kept", "<#TABLE type=\"Aspects\" class=\"a b\">",
         "[TABLE]", {"3:TABLE:type=\"Aspects\"|class=\"a b\""}},
        {"kinds by name without case", "<#link href=x><#Image><#imagemap><#object><#EMBED>",
         "[link][Image][imagemap][object][EMBED]", {"1:link:href=x", "2:Image:", "4:imagemap:", "5:object:", "6:EMBED:"}},
        {"quoted value holds > and blanks", "<#text value=\"a > b\" x=1>!", "[text]!", {"0:text:value=\"a > b\"|x=1"}},
        {"blanks and line breaks between parameters", "<#input\n  name=date\tsize=3 >", "[input]", {"0:input:name=date|size=3"}},
        {"unterminated tag at the end stays as written", "x<#header a=1", "x<#header a=1", {}},
        {"unterminated quote runs to the end", "x<#text value=\"15>", "x<#text value=\"15>", {}},
        {"a tag after an unterminated one is not read", "<#a <#b>", "[a]", {"0:a:<#b"}},
        {"UTF-8 text", "Angély <#header> ±", "Angély [header] ±", {"0:header:"}},
    };
    for (const tScanCase& c : cases) {
        // A new recorder for each case, so that the calls start empty.
        tRecorder r;
        EXPECT_EQ(r.producer.ContentFromString(QString::fromUtf8(c.templ)), QString::fromUtf8(c.page)) << c.name;
        EXPECT_EQ(r.calls, c.calls) << c.name;
    }
}

TEST(PageProducer, ATemplateWithoutTagsIsReturnedByteForByte)
{
    QTemporaryDir dir;
    const QByteArray bytes = "<!DOCTYPE html>\r\n<p>Saint-Jean-d'Ang\xc3\xa9ly &lt; \xc2\xb1</p>\n\n";
    QFile file(dir.filePath(QStringLiteral("plain.html")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Writes out the buffered bytes before the producer opens the same file by its name.
    file.close();
    TPageProducer producer;
    producer.HTMLFile = file.fileName();
    QString page, error;
    ASSERT_TRUE(producer.Content(page, error));
    // Turning the page back to UTF-8 must give the file again, with its carriage returns and both
    // closing line breaks.
    EXPECT_EQ(page.toUtf8(), bytes);

    producer.HTMLFile = dir.filePath(QStringLiteral("missing.html"));
    EXPECT_FALSE(producer.Content(page, error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.html")));
}

TEST(PageProducer, ParametersReadAsTheTagsReadThem)
{
    tTagParams p(QStringList{QStringLiteral("Type=\"Aspects\""), QStringLiteral("virtual=\"/Dir/File.txt\""),
                             QStringLiteral("flag")});
    // Three ways to read a parameter, all finding its name without regard to case: Raw keeps
    // quotes and case, Value drops the quotes and lowers the case, Text drops the quotes only.
    // Paths therefore need Text where case matters.
    EXPECT_EQ(p.Raw(QStringLiteral("type")), QStringLiteral("\"Aspects\""));
    EXPECT_EQ(p.Value(QStringLiteral("TYPE")), QStringLiteral("aspects"));
    EXPECT_EQ(p.Text(QStringLiteral("virtual")), QStringLiteral("/Dir/File.txt"));
    EXPECT_TRUE(p.Has(QStringLiteral("flag")));
    // A parameter without an equals sign has an empty value, the same as one that is absent. Only
    // Has tells them apart.
    EXPECT_EQ(p.Value(QStringLiteral("flag")), QString());
    EXPECT_FALSE(p.Has(QStringLiteral("absent")));
    p.Remove(QStringLiteral("type"));
    EXPECT_EQ(p.Lines.size(), 2);
}

// The page is built from the fixture's environment and a pointer to the chart, so both are
// declared before it and outlive it. The chart is never calculated, as these tags do not need
// positions.
class BasePage : public ::testing::Test {
protected:
    pagefix::tPageFixture fix;
    tChart chart;
    THTMLpage page{nullptr, &chart, nullptr, fix.env};
    QString Produce(const char* text) { return page.Producer.ContentFromString(QString::fromUtf8(text)); }
};

TEST_F(BasePage, DispatchesTextTagsAndDropsWhatItDoesNotKnow)
{
    EXPECT_EQ(Produce("<#text value=15>"), QStringLiteral("Time unknown"));
    EXPECT_EQ(Produce("<#TEXT value=\"15\">"), QStringLiteral("Time unknown"));
    EXPECT_EQ(Produce("<#text value=x15>"), QStringLiteral("in")) << "no digits read as text 0";
    // Leading blanks are skipped and reading stops at the first letter, so this asks for text 90.
    EXPECT_EQ(Produce("<#text value=\" 90abc\">"), QStringLiteral("Birth chart"));
    // The chart tags do nothing on the page base; unknown tags vanish.
    EXPECT_EQ(Produce("a<#Index><#table type=planets><#chart x=1><#imagemap>b"), QStringLiteral("ab"));
}

TEST_F(BasePage, AttributeTextRepeatsEveryParameter)
{
    // There is a blank at both ends, so the result can stand directly between an element's name
    // and what follows. Without parameters the two become one blank.
    EXPECT_EQ(page.TagAttributes(tTagParams()), QStringLiteral(" "));
    EXPECT_EQ(page.TagAttributes(tTagParams(QStringList{QStringLiteral("class=\"a b\""), QStringLiteral("border=1")})),
              QStringLiteral(" class=\"a b\" border=1 "));
}

TEST_F(BasePage, IncludeReadsUnderTheCurrentFolderKeepingCaseAndLines)
{
    QTemporaryDir dir;
    // Has to be set before any include is produced, since the files are looked for under this
    // folder.
    page.Env.CurrentDir = dir.path();
    QDir(dir.path()).mkpath(QStringLiteral("Parts"));
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(QStringLiteral("x.html"), "word\r\nword\n");
    write(QStringLiteral("Parts/Head.txt"), "<b>Head</b>");
    // Line ends become plain line feeds and the last one is dropped. The pages of the browser
    // windows join the lines without breaks instead.
    EXPECT_EQ(Produce("<#include virtual=\"x.html\">"), QStringLiteral("word\nword"));
    EXPECT_EQ(Produce("<#include virtual=../../x.html>"), QStringLiteral("word\nword")) << "every .. removed";
    // A leading slash does not mean the root of the disk: the path is still taken under the
    // current folder.
    EXPECT_EQ(Produce("<#include virtual=\"/Parts/Head.txt\">"), QStringLiteral("<b>Head</b>"));
    EXPECT_EQ(Produce("<#include virtual=\"parts/head.txt\">"), QString()) << "names keep their case";
    EXPECT_EQ(Produce("<#include virtual=missing.txt>"), QString());
    EXPECT_EQ(Produce("<#include virtual=Parts>"), QString()) << "a folder is no file";
}

TEST(HtmlText, EscapesEncodesAndDecodes)
{
    EXPECT_EQ(HtmlEscape(QStringLiteral("A&B <i>\"x\" d'A")), QStringLiteral("A&amp;B &lt;i&gt;&quot;x&quot; d&#39;A"));
    // Slash and colon are left as they are, while a blank becomes %20 and a plus sign %2B, so that
    // the plus is not read back as a blank.
    EXPECT_EQ(UrlEncodeValue(QStringLiteral("A&B +é 1/2:3")), QStringLiteral("A%26B%20%2B%C3%A9%201/2:3"));

    // The query is split at & before anything is decoded, so %26 can stand inside a value. A plus
    // becomes a blank but %2B stays a plus, and decoding happens once: %2541 gives %41, not A. Of
    // two equal names the first counts, and empty parts are passed over.
    struct {
        const char* query;
        const char* name;
        const char* value;
    } cases[] = {
        {"name=A+B", "name", "A B"},
        {"name=A%2BB", "name", "A+B"},
        {"name=%C3%A9t%C3%A9", "name", "\xc3\xa9t\xc3\xa9"},
        {"name=%2541", "name", "%41"},
        {"a=1&name=x&name=y", "name", "x"},
        {"NAME=caps", "name", "caps"},
        {"name", "name", ""},
        {"&&name=%26%3C&", "name", "&<"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseQuery(QString::fromUtf8(c.query)).Value(QString::fromLatin1(c.name)), QString::fromUtf8(c.value))
            << c.query;
    EXPECT_TRUE(ParseQuery(QStringLiteral("name")).Has(QStringLiteral("name")));
    // The blank after the semicolon must not become part of the second cookie's name, or birthtime
    // would not be found.
    EXPECT_EQ(ParseCookies(QStringLiteral("birthdate=1990-03-05; birthtime=14-30")).Value(QStringLiteral("birthtime")),
              QStringLiteral("14-30"));
}

}  // namespace
