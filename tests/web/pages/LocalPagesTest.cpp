// The pages of the browser windows, shown from files: includes from the
// document root, the form tags left out, the chart images' sizes and names,
// the settings an image tag changes for its image alone, the previsions
// table, and the step of the transits graph.

#include "PageFixture.h"

#include "engine/chart/Parms.h"
#include "engine/techniques/Transits.h"
#include "tools/common/PointsTable.h"
#include "web/pages/GeneratedFiles.h"
#include "web/pages/LocalPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Gives each test its own temporary document root holding three small include files, and a
// calculated natal chart. The pages reach the settings through the pointer in fix.env, so a test
// changes fix.options to change what its page does.
class LocalPages : public ::testing::Test {
protected:
    pagefix::tPageFixture fix;
    QTemporaryDir root;
    tChart natal;

    void SetUp() override
    {
        // The root is given with its closing slash. Include paths are looked for beneath it, and
        // the drawn images are expected in its tmp folder.
        fix.options.FDocumentRoot = root.path() + QLatin1Char('/');
        // Makes cgi-text and x in one call. It has to come before the writes below, because
        // opening a file for writing does not create its folder.
        QDir(root.path()).mkpath(QStringLiteral("cgi-text/x"));
        Write(QStringLiteral("head.txt"), "<h1>root</h1>\n<p>two</p>\n");
        Write(QStringLiteral("cgi-text/x/y.txt"), "<p>y</p>");
        Write(QStringLiteral("cgi-text/plain.txt"), "in cgi-text");
        pagefix::Person(natal);
    }
    // The file is flushed and closed when the local QFile goes out of scope, so a page can read it
    // straight after the call. A failed open is a fatal failure, but it leaves only this function:
    // SetUp runs on, and the test is stopped afterwards.
    void Write(const QString& name, const QByteArray& text)
    {
        QFile file(root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(LocalPages, IncludesComeFromTheDocumentRoot)
{
    // A path that starts with a slash or a backslash is expected under the root itself, any other
    // in cgi-text. The passwd path loses its ".." parts and then names nothing under the root, so
    // it reads as empty text, just like a file that is missing.
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/head.txt", "<h1>root</h1><p>two</p>"},  // lines joined without breaks
        {"\\head.txt", "<h1>root</h1><p>two</p>"},
        {"../x/y.txt", "<p>y</p>"},                // ".." removed: x/y.txt in cgi-text
        {"plain.txt", "in cgi-text"},
        {"/../../etc/passwd", ""},
        {"missing.txt", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadIncludeFile(fix.options.FDocumentRoot, QLatin1String(c.path)), QLatin1String(c.expected))
            << c.path;
    // The tag writes HEAD.txt while the file is head.txt. Where file names are case-sensitive this
    // works only if the page puts the name in lower case first, unlike the include tag of the page
    // base, which keeps the case.
    auto page = CreatePage<tAstroHTMLWpage>(nullptr, &natal, nullptr, fix.env);
    EXPECT_EQ(pagefix::Produce(*page, QStringLiteral("<#include virtual=\"/HEAD.txt\">")),
              QStringLiteral("<h1>root</h1><p>two</p>"));
}

TEST_F(LocalPages, FormTagsAreLeftOutOfEveryLocalPage)
{
    // The brackets mark where each tag stood. A result of [][][] therefore shows that all three
    // tags gave empty text and that the text around them was kept.
    const QString text = QStringLiteral("[<#menu>][<#hidden name=lang>][<#input name=name>]");
    tChart second;
    // Assign takes over the birth data of the natal chart, and CalcChart then works out the
    // positions, so the pages that compare two charts get two complete ones.
    second.Assign(natal);
    TheCalc().CalcChart(second);
    EXPECT_EQ(pagefix::Produce(*CreatePage<tAstroHTMLWpage>(nullptr, &natal, nullptr, fix.env), text),
              QStringLiteral("[][][]"));
    EXPECT_EQ(pagefix::Produce(*CreatePage<tCompDayHTMLWpage>(nullptr, &natal, &second, fix.env), text),
              QStringLiteral("[][][]"));
    // The charts are passed the other way round here: the second chart comes first and the natal
    // one after it.
    EXPECT_EQ(pagefix::Produce(*CreatePage<tSunRetHTMLWpage>(nullptr, &second, &natal, fix.env), text),
              QStringLiteral("[][][]"));
    // The chart page a web server answers keeps them.
    EXPECT_NE(pagefix::Produce(*CreatePage<tAstroHTMLpage>(nullptr, &natal, nullptr, fix.env), text),
              QStringLiteral("[][][]"));
}

TEST_F(LocalPages, WheelImageSizesAndScales)
{
    // WScale is a tenth of the width: 720 gives 72, 500 gives 50. Kinds 1 and 4 are square; 11,
    // 13, 14 and 99 are three quarters as high as wide, so 640 gives 480. Only kind 22 is higher
    // than wide, and both its scales are enlarged. The leading zero of daisy04 does not count.
    const struct {
        const char* type;
        int width;
        int kind, height, wScale, hScale;
    } cases[] = {
        {"daisy22", 720, 22, 958, 95, 95},  // portrait: round(720 x 1.33), round(72 x 1.32)
        {"daisy1", 720, 1, 720, 72, 72},
        {"daisy04", 500, 4, 500, 50, 50},
        {"daisy11", 720, 11, 540, 72, 72},
        {"daisy14", 640, 14, 480, 64, 64},
        {"daisy", 720, 13, 540, 72, 72},    // no kind: the settings' DefaultGraphic
        {"daisyzz", 720, 13, 540, 72, 72},  // no number either
        {"daisy99", 720, 99, 540, 72, 72},  // any other kind draws as 11, landscape
    };
    for (const auto& c : cases) {
        // The last argument is the kind to fall back on, used only when no number follows "daisy".
        // A number that is no known kind is not replaced by it: daisy99 keeps 99 as its WheelKind.
        const tLocalImage image = NatalLocalImage(QLatin1String(c.type), c.width, 13);
        EXPECT_EQ(image.WheelKind, c.kind) << c.type;
        EXPECT_EQ(image.Width, c.width) << c.type;
        EXPECT_EQ(image.Height, c.height) << c.type;
        EXPECT_EQ(image.WScale, c.wScale) << c.type;
        EXPECT_EQ(image.HScale, c.hScale) << c.type;
    }
}

TEST_F(LocalPages, ImageWidthsOfTheWidthParameter)
{
    // A width that is missing, not a number, zero, negative or too small gives the default width;
    // 12 is not raised to some least width. A width that is too large is cut to MaxImageWidth
    // instead. Quotes around the number are ignored.
    const struct {
        const char* line;
        int expected;
    } cases[] = {
        {"type=daisy14", DefaultImageWidth}, {"width=500", 500},         {"width=\"640\"", 640},
        {"width=abc", DefaultImageWidth},    {"width=0", DefaultImageWidth}, {"width=-5", DefaultImageWidth},
        {"width=12", DefaultImageWidth},     {"width=100000", MaxImageWidth},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalImageWidth(tTagParams({QLatin1String(c.line)})), c.expected) << c.line;
}

/// A transits list whose exact moments are these dates.
std::unique_ptr<tTransitsCollection> TransitsOn(const std::vector<QDate>& dates)
{
    // Only the date of each exact moment is filled in, since the step rule is tested on dates
    // alone. The list keeps the order of the dates given, so callers pass the earliest first and
    // the latest last.
    auto transits = std::make_unique<tTransitsCollection>();
    for (const QDate& d : dates) {
        auto* t = new tTransitrec();
        t->exact.Year = static_cast<std::uint16_t>(d.year());
        t->exact.Month = static_cast<std::uint16_t>(d.month());
        t->exact.Day = static_cast<std::uint16_t>(d.day());
        transits->Add(t);
    }
    return transits;
}

TEST(LocalImages, TransitGraphStep)
{
    const QDate start(2024, 1, 1);
    // Both lists hold nine days in a row and then one distant date, so they have the same count
    // and differ only in their span.
    std::vector<QDate> tenOver400, tenOver50;
    for (int i = 0; i < 10; ++i) {
        tenOver400.push_back(start.addDays(i == 9 ? 400 : i));
        tenOver50.push_back(start.addDays(i == 9 ? 50 : i));
    }
    // The step is the span in days divided by the number of transits, rounded with halves to the
    // even number and then kept within 7 to 30. Ten transits over 400 days give 40, cut to 30; ten
    // over 50 days give 5, raised to 7. With fewer than two dates there is no span, and the least
    // step applies.
    const struct {
        const char* name;
        std::vector<QDate> dates;
        int expected;
    } cases[] = {
        {"no transit", {}, 7},
        {"one transit", {start}, 7},
        {"50 days in two, the months counted", {start, QDate(2024, 2, 20)}, 25},
        {"29 / 2 = 14.5 to the even 14", {start, QDate(2024, 1, 30)}, 14},
        {"31 / 2 = 15.5 to the even 16", {start, QDate(2024, 2, 1)}, 16},
        {"400 days in ten: at most 30", tenOver400, 30},
        {"50 days in ten: at least 7", tenOver50, 7},
    };
    // The temporary list lives until the end of the whole expression, so the reference handed to
    // TransitStepDays stays valid during the call.
    for (const auto& c : cases)
        EXPECT_EQ(TransitStepDays(*TransitsOn(c.dates)), c.expected) << c.name;
}

TEST_F(LocalPages, PrevisionsTableByDateFormat)
{
    tParms parms;
    tPrevCollection previsions;
    for (int i = 0; i < 2; ++i) {
        auto* rec = new tPrevisionRec();
        rec->Year = 2024;
        rec->Month = 5;
        // The two rows fall on 1 and 8 May. Their day is below 10, which shows that the date is
        // padded with a zero.
        rec->Day = static_cast<std::uint16_t>(1 + 7 * i);
        rec->Hour = 8;
        rec->positive = 12.4 + i;
        rec->negative = -3.6;
        // The total is taken from the unrounded scores. The first row is 12.4 - 3.6 = 8.8, shown
        // as 9, although the rounded columns beside it read 12 and -4. A table that added the
        // rounded values would show 8.
        rec->total = rec->positive + rec->negative;
        previsions.Add(rec);
    }
    // With format 1 the day comes first. The hour set in the records does not appear in the table.
    fix.options.FDateFormat = 1;
    auto page = CreatePage<tPrevHTMLWpage>(nullptr, &natal, nullptr, fix.env, &parms, &previsions);
    const QString html = pagefix::Produce(*page, QStringLiteral("<#table type=aspects>"));
    // Each score is rounded to a whole number and padded with blanks to six characters, and every
    // table line ends in a carriage return and a line feed. The comparison is exact, so any change
    // of spacing fails here.
    EXPECT_EQ(html, QStringLiteral("<table><tr><th>Date</th><th>Pos.</th><th>Neg.</th><th>Total</th></tr>\r\n"
                                   "<tr><td>01/05/2024</td><td align=\"right\">    12</td><td align=\"right\">    "
                                   "-4</td><td align=\"right\">     9</td></tr>\r\n"
                                   "<tr><td>08/05/2024</td><td align=\"right\">    13</td><td align=\"right\">    "
                                   "-4</td><td align=\"right\">    10</td></tr>\r\n"
                                   "</table>\r\n"));
}

TEST_F(LocalPages, ImageTagPutsTheSettingsBack)
{
    // Each setting starts with the opposite or another value than the tag gives it. If the page
    // left one of the tag's values behind, the checks after the image would see it.
    fix.options.ShowSymbol = true;
    fix.options.ShowDegree = false;
    fix.options.StartGraphic = 1;
    auto page = CreatePage<tAstroHTMLWpage>(nullptr, &natal, nullptr, fix.env);
    // The HTML is not looked at: the call matters only for what it leaves in the settings.
    pagefix::Produce(*page, QStringLiteral("<#image type=daisy14 showsymbol=false showdegree=true startgraphic=2>"));
    EXPECT_TRUE(fix.options.ShowSymbol);
    EXPECT_FALSE(fix.options.ShowDegree);
    EXPECT_EQ(fix.options.StartGraphic, 1);
}

}  // namespace

namespace {

/// The shipped display records: colours that show on the background.
class LocalImagesDrawn : public LocalPages {
protected:
    // The order of these members matters. The records are built on the table and the settings hold
    // a pointer to the records; as members are destroyed in reverse order, each one goes before
    // the one it depends on.
    tPointsTable table;
    std::unique_ptr<tPointsTableDatabase> records;
    std::unique_ptr<TOptions> options;
    tPageEnv env;

    void SetUp() override
    {
        // The test framework calls only the most derived SetUp, so the base one must be called by
        // hand. It comes first because the document root and the natal chart are needed below.
        LocalPages::SetUp();
        QString error;
        // If the table cannot be read, the fatal failure ends SetUp and the test body is not run,
        // so no image is drawn with missing colours.
        ASSERT_TRUE(table.Read(
            QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/data/points/planets.tsv"), error));
        records = std::make_unique<tPointsTableDatabase>(table);
        // A second settings object that shares the language but takes its display records from the
        // table. Changes to fix.options do not reach it; only the document root is carried over.
        options = std::make_unique<TOptions>(&fix.language, records.get());
        options->FDocumentRoot = fix.options.FDocumentRoot;
        // Starts from the fixture's environment and then exchanges the settings pointer. Tests of
        // this class must pass env to their pages, because fix.env still points to the plain
        // settings.
        env = fix.env;
        env.Options = options.get();
    }
};

/// The GIF file of the page's only img element, after checking its name.
QImage ReadPageImage(const QString& html, const QString& prefix)
{
    // The source is a file URL, which is turned back into a local path before the file is opened.
    // These checks do not stop the test: with no match the path is empty and the image returned is
    // null, so the size checks of the caller fail as well.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^<img src=\"([^\"]+)\"")).match(html);
    EXPECT_TRUE(m.hasMatch()) << html.toStdString();
    const QString file = QUrl(m.captured(1)).toLocalFile();
    EXPECT_TRUE(file.startsWith(prefix)) << file.toStdString();
    // A name the end of a run knows for the program's own.
    EXPECT_TRUE(GeneratedFiles::IsGeneratedName(QFileInfo(file).fileName())) << file.toStdString();
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), QByteArray("gif")) << file.toStdString();
    return reader.read();
}

TEST_F(LocalImagesDrawn, WheelImagesAreGifFilesOfTheirOwn)
{
    auto page = CreatePage<tAstroHTMLWpage>(nullptr, &natal, nullptr, env);
    // The same kind and width are asked for twice in one template, with a bar between the tags so
    // that the two elements can be told apart afterwards.
    const QString html = pagefix::Produce(
        *page, QStringLiteral("<#image type=daisy22 width=360 alt=\"wheel\">|<#image type=daisy22 width=360>"));
    ASSERT_TRUE(page->ImageErrors.isEmpty()) << page->ImageErrors.join('\n').toStdString();
    const QStringList elements = html.split(QLatin1Char('|'));
    ASSERT_EQ(elements.size(), 2);
    QStringList files;
    for (const QString& element : elements) {
        // The second group holds what follows the source. The type parameter is used up by the
        // page and must not reach the img element, while width and alt are passed on to it.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^<img src=\"([^\"]+)\" (.*)>$")).match(element);
        ASSERT_TRUE(m.hasMatch()) << element.toStdString();
        EXPECT_FALSE(m.captured(2).contains(QStringLiteral("type="))) << element.toStdString();
        EXPECT_TRUE(m.captured(2).contains(QStringLiteral("width=360"))) << element.toStdString();
        files.append(QUrl(m.captured(1)).toLocalFile());
    }
    EXPECT_TRUE(elements[0].contains(QStringLiteral("alt=\"wheel\"")));
    // Two equal tags still get two files, so a later image cannot overwrite one that the page
    // already shows.
    EXPECT_NE(files[0], files[1]);
    for (const QString& file : files) {
        EXPECT_TRUE(file.startsWith(root.filePath(QStringLiteral("tmp/daisy22-")))) << file.toStdString();
        EXPECT_TRUE(GeneratedFiles::IsGeneratedName(QFileInfo(file).fileName())) << file.toStdString();
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), QByteArray("gif"));
        const QImage image = reader.read();
        EXPECT_EQ(image.size(), QSize(360, 479));  // portrait: round(360 x 1.33)
        // Something was drawn on the background.
        EXPECT_GT(image.convertToFormat(QImage::Format_Indexed8).colorCount(), 2);
    }
}

}  // namespace

namespace {

TEST_F(LocalPages, GraphImagesLeaveTheWindowsSecondChartAlone)
{
    tChart day;
    // The chart gets its own name and year, and the parameters below a third year, 2030. A page
    // that wrote its moment or its working chart into this one would change at least one of the
    // values compared at the end.
    day.Assign(natal);
    day.NAME = "Day";
    day.Year = 2024;
    TheCalc().CalcChart(day);
    tTransitParms parms;
    parms.Year = 2030;
    tTransitsCollection transits;
    tPrevCollection previsions;
    auto trans = CreatePage<tTransHTMLWpage>(nullptr, &natal, &day, fix.env, &parms, &transits);
    auto prev = CreatePage<tPrevHTMLWpage>(nullptr, &natal, &day, fix.env, &parms, &previsions);
    // What the pages made of the second chart, before any image.
    const tDateTimeRec moment = day;
    // The position is kept beside the date, as a chart could be recalculated for another moment
    // and then have only its date put back.
    const double sun = day.BodyLongitude(1);
    pagefix::Produce(*trans, QStringLiteral("<#image width=300 showsymbol=false>"));
    pagefix::Produce(*prev, QStringLiteral("<#image width=300>"));
    EXPECT_EQ(QDateTime(QDate(day.Year, day.Month, day.Day), QTime(day.Hour, day.Minute)),
              QDateTime(QDate(moment.Year, moment.Month, moment.Day), QTime(moment.Hour, moment.Minute)));
    EXPECT_EQ(day.NAME, "Day");
    EXPECT_DOUBLE_EQ(day.BodyLongitude(1), sun);
    // The first tag switched the symbols off for its own image. The test never sets this value
    // itself, so it relies on the settings starting with symbols on.
    EXPECT_TRUE(fix.options.ShowSymbol);
}

}  // namespace

namespace {

TEST_F(LocalImagesDrawn, PrevisionsAndTransitGraphsAreGifFilesOfTheirPages)
{
    tChart day;
    day.Assign(natal);
    day.Year = 2024;
    TheCalc().CalcChart(day);
    tTransitParms parms;
    // Copies only the date and time part of the chart into the parameters; their other fields stay
    // as constructed.
    static_cast<tDateTimeRec&>(parms) = day;
    parms.Selection.fill(1);
    // The two dates are 60 days apart, as 2024 is a leap year. By the step rule tested above that
    // is 60 / 2 = 30 days, just at the upper limit.
    auto transits = TransitsOn({QDate(2024, 1, 1), QDate(2024, 3, 1)});
    tPrevCollection previsions;
    for (int i = 0; i < 12; ++i) {
        auto* rec = new tPrevisionRec();
        rec->Year = 2024;
        rec->Month = static_cast<std::uint16_t>(1 + i);
        rec->Day = 1;
        // The positive scores repeat every four months and the negative ones every three, so the
        // curves do not run in parallel. Month 4 has 30 and 0, total 30; month 6 has 10 and -10,
        // total 0.
        rec->positive = 10.0 * (i % 4);
        rec->negative = -5.0 * (i % 3);
        rec->total = rec->positive + rec->negative;
        previsions.Add(rec);
    }
    auto trans = CreatePage<tTransHTMLWpage>(nullptr, &natal, &day, env, &parms, transits.get());
    auto prev = CreatePage<tPrevHTMLWpage>(nullptr, &natal, &day, env, &parms, &previsions);
    const QString transHtml = pagefix::Produce(*trans, QStringLiteral("<#image width=300>"));
    const QString prevHtml = pagefix::Produce(*prev, QStringLiteral("<#image width=320>"));
    ASSERT_TRUE(trans->ImageErrors.isEmpty()) << trans->ImageErrors.join('\n').toStdString();
    ASSERT_TRUE(prev->ImageErrors.isEmpty()) << prev->ImageErrors.join('\n').toStdString();
    const QImage transImage = ReadPageImage(transHtml, root.filePath(QStringLiteral("tmp/transits-")));
    const QImage prevImage = ReadPageImage(prevHtml, root.filePath(QStringLiteral("tmp/prev-")));
    EXPECT_EQ(transImage.size(), QSize(300, 300));
    EXPECT_EQ(prevImage.size(), QSize(320, 320));
    // Lines and labels on the background.
    for (const QImage* image : {&transImage, &prevImage}) {
        // The bottom right pixel is taken as the background colour, which holds as long as the
        // graph leaves that corner empty.
        const QRgb background = image->pixel(image->width() - 1, image->height() - 1);
        int drawn = 0;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                drawn += image->pixel(x, y) != background;
        // More than one pixel in a hundred must differ from the background: over 900 for the 300
        // pixel image, over 1024 for the 320 pixel one. A blank image or a few stray dots would
        // not pass.
        EXPECT_GT(drawn, image->width() * image->height() / 100);
    }
}

TEST_F(LocalImagesDrawn, GraphImagesDrawWhatTheyAreGiven)
{
    tChart day;
    day.Assign(natal);
    day.Year = 2024;
    TheCalc().CalcChart(day);
    tPrevCollection previsions, none;
    for (int i = 0; i < 6; ++i) {
        auto* rec = new tPrevisionRec();
        rec->Year = 2024;
        rec->Month = static_cast<std::uint16_t>(1 + i);
        rec->Day = 1;
        rec->positive = 40.0;
        rec->negative = -20.0;
        rec->total = 20.0;
        previsions.Add(rec);
    }
    // Returns the bitmap, so a fatal check cannot be used inside. If drawing fails, the error is
    // reported here; two empty bitmaps would also compare as equal and fail the comparison.
    const auto draw = [&](const tLocalImage& image, const tLocalImageSource& source) {
        QImage bitmap;
        QString error;
        EXPECT_TRUE(DrawLocalImage(image, source, bitmap, error)) << error.toStdString();
        return bitmap;
    };
    tLocalImage prev;
    prev.Kind = tLocalImage::Previsions;
    prev.Width = prev.Height = 300;
    // The division is between whole numbers, so the scale is 27 and not 27.27.
    prev.WScale = 300 / 11;
    prev.HScale = 300 / 10;
    // The scores are plotted: a list changes the picture.
    EXPECT_NE(draw(prev, {options.get(), &natal, &day, &previsions}), draw(prev, {options.get(), &natal, &day, &none}));

    tLocalImage lines;
    lines.Kind = tLocalImage::TransitLines;
    lines.Width = lines.Height = 300;
    lines.WScale = 30;
    lines.HScale = 27;
    // The step is counted in minutes: seven days of 1440 minutes, 10080 in all, the shortest step
    // the transit rule gives.
    lines.StepMinutes = 7 * 1440;
    tLocalImage oneLine = lines;
    oneLine.Point = 1;  // the natal Sun alone
    // The images are compared by their pixels. The list of previsions is null in both sources,
    // because this kind of graph is drawn from the charts.
    EXPECT_NE(draw(lines, {options.get(), &natal, &day, nullptr}), draw(oneLine, {options.get(), &natal, &day, nullptr}));

    // Without the moment a graph cannot be drawn; the message says so.
    QImage bitmap;
    QString error;
    EXPECT_FALSE(DrawLocalImage(lines, {options.get(), &natal, nullptr, nullptr}, bitmap, error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
