// Runs the built chartpage over the reference charts in every kind and every
// output format, and checks its files with independent readers: giflib for
// GIF, LibreOffice for WMF and EMF, Qt for PNG and the PDF header.

#include <gtest/gtest.h>

#include <gif_lib.h>

#include <QDir>
#include <QSize>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"
#include "tests/tools/UserChoices.h"

namespace {

// The path is built from the configured build directory, so the tests run the chartpage of this
// build and not one found on the search path. The fixture checks that it exists before a test body
// runs.
QString ChartpagePath()
{
    return QString::fromStdString(testpaths::buildDir() + "/tools/chartpage/chartpage");
}

// The outcome of one run. An exitCode of -1 means that the program never started, ran out of time
// or crashed, so it can't be mistaken for 0, 1 or 2, the codes the tests expect. On a timeout
// errors stays empty as well.
struct tRun {
    int exitCode = -1;
    QString errors;
};

// One chartpage run with the given lines on standard input, in the
// environment given or this process's.
tRun RunChartpage(const QStringList& args, const QByteArray& input,
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(ChartpagePath(), args);
    process.write(input);
    // Closing the channel gives the program its end of input. Without it, a read of standard input
    // to the end would block until the timeout below.
    process.closeWriteChannel();
    tRun run;
    // A false result covers both a program that failed to start and one still running after 60
    // seconds. The default -1 is returned, and the QProcess destructor kills whatever is left.
    if (!process.waitForFinished(60000))
        return run;
    // After a crash exitCode() has no meaning, so exitStatus() is asked first and a crash becomes
    // -1. That way BadRequestsFailWithAMessage can't count a crash as a refusal.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The birth data of the reference charts as chartdump input lines, each in
// another house system (code 255 every tenth: no birth time).
std::vector<QByteArray> ReferenceInputs()
{
    // A file that can't be opened gives an empty list rather than a failure here; the fixture's
    // check for 40 lines then reports it.
    std::vector<QByteArray> lines;
    QFile file(QString::fromStdString(testpaths::testDataDir()) + QStringLiteral("/reference-positions.jsonl"));
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    int n = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        QJsonObject in = QJsonDocument::fromJson(line).object();
        // The expected results are dropped, so that only the birth data goes to the program.
        in.remove(QStringLiteral("expect"));
        // The order of the tests is checked first: n = 8 gives system 8, n = 9 gives 255, and n =
        // 10 gives 10 % 9 = 1. Of the 40 charts those at 9, 19, 29 and 39 thus have no birth time.
        // The wheel start test relies on index 9 being one of them, and the metafile test on 0, 3
        // and 7 not being.
        in.insert(QStringLiteral("house"), n % 10 == 9 ? 255 : n % 9);
        lines.push_back(QJsonDocument(in).toJson(QJsonDocument::Compact) + "\n");
        // Only lines that hold a chart are counted, so a blank line in the data doesn't shift the
        // house systems of the charts after it.
        ++n;
    }
    return lines;
}

// Asks the program itself for its kinds, one per line of output; the empty piece after the last
// newline is skipped. The parameterised tests look their kind up in this list before drawing, so a
// renamed kind fails there with a plain cause.
QStringList Kinds()
{
    QProcess process;
    process.start(ChartpagePath(), {QStringLiteral("--list")});
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Whether a kind needs a second chart on standard input. Callers append another input line for
// these, since the program refuses a bi-wheel given one chart. Whole names are compared, so
// "wheel" is not taken for "twowheel", nor "linegraph" for "translinegraph". A new kind for two
// charts has to be added here.
bool TwoCharts(const QString& kind)
{
    for (const char* two : {"twowheel", "ustwowheel", "twograph", "ustwograph", "sidebyside", "ussidebyside",
                            "translinegraph", "translinegraph1", "prevgraph"})
        if (kind == QLatin1String(two))
            return true;
    return false;
}

// The picture size of a page kind when none is given.
QSize DefaultSize(const QString& kind)
{
    // Only the start of the name counts: graph11 to graph14 are 4:3 landscape (760 / 570) and
    // graph21 to graph24 portrait. "twograph" doesn't begin with "graph" and so falls through to
    // the square, as do graph01 to graph04 and the clock.
    if (kind.startsWith(QLatin1String("graph1")))
        return {760, 570};
    if (kind.startsWith(QLatin1String("graph2")))
        return {760, 1011};
    return {760, 760};
}

// The GIF as giflib decodes it, compared pixel for pixel with an image.
void ExpectGifEquals(const QString& gif, const QImage& image)
{
    // The ASSERT macros below leave only this function, not the test that called it, and they need
    // its return type to be void.
    int error = 0;
    GifFileType* file = DGifOpenFileName(gif.toLocal8Bit().constData(), &error);
    ASSERT_NE(file, nullptr) << GifErrorString(error);
    // DGifOpenFileName reads no more than the header and screen description; DGifSlurp decodes the
    // pictures, and SavedImages is filled only after it.
    ASSERT_EQ(DGifSlurp(file), GIF_OK) << GifErrorString(file->Error);
    EXPECT_EQ(QSize(file->SWidth, file->SHeight), image.size());
    ASSERT_EQ(file->ImageCount, 1);
    // In a GIF a picture's own colour table takes precedence over the table of the whole file, and
    // either may be absent.
    const ColorMapObject* map = file->SavedImages[0].ImageDesc.ColorMap ? file->SavedImages[0].ImageDesc.ColorMap
                                                                         : file->SColorMap;
    ASSERT_NE(map, nullptr);
    int differ = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // RasterBits holds one palette index per pixel, row after row without padding, so
            // pixel (x, y) lies at y * width + x.
            const GifColorType c = map->Colors[file->SavedImages[0].RasterBits[y * image.width() + x]];
            // qRgb gives an opaque colour, so the image's alpha is forced to 255 before the
            // comparison. Differences are counted and checked once at the end, which gives one
            // failure instead of one for each wrong pixel.
            differ += qRgb(c.Red, c.Green, c.Blue) != (image.pixel(x, y) | 0xFF000000);
        }
    EXPECT_EQ(differ, 0);
    DGifCloseFile(file, &error);
}

// Share of pixels that are not white.
double InkShare(const QImage& image)
{
    // Every second pixel of every second row is looked at, a quarter of the picture, hence the
    // division by 4. A 200 x 200 picture gives 10000 samples, so a share above 0.02 takes more
    // than 200 inked ones. The image must not be null, as the division would then be 0 / 0; the
    // callers check the size or isNull() first.
    int ink = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return ink / (image.width() * image.height() / 4.0);
}

// Whether the image holds a pixel near the colour (0xRRGGBB).
bool HasColour(const QImage& image, QRgb colour, int tolerance)
{
    // The tolerance applies to each channel by itself. For #0000D0 and 40, a match has red and
    // green up to 40 and blue from 168 to 248. One such pixel is enough.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) <= tolerance && std::abs(qGreen(p) - qGreen(colour)) <= tolerance
                && std::abs(qBlue(p) - qBlue(colour)) <= tolerance)
                return true;
        }
    return false;
}

// Common ground of the chartpage tests: the program exists, the reference charts are loaded, and
// there is a temporary folder. GoogleTest makes a new fixture for each test, so no test sees
// another's files, and the folder is deleted with the fixture.
class tChartpageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(ChartpagePath())) << "chartpage not built";
        inputs_ = ReferenceInputs();
        // The tests pick charts by fixed index, up to 9, and rely on the house system that goes
        // with that index. A changed number of lines therefore stops the test here, before its
        // body runs.
        ASSERT_EQ(inputs_.size(), 40u) << "tests/data/reference-positions.jsonl";
        ASSERT_TRUE(out_.isValid());
    }

    QString Out(const QString& name) const { return out_.filePath(name); }

    std::vector<QByteArray> inputs_;
    QTemporaryDir out_;
};

// Adds the kind's name as a parameter to the common fixture, so each kind is a test of its own and
// fails separately.
class Chartpage : public tChartpageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(Chartpage, DrawsEveryReferenceChart)
{
    const QString kind = QString::fromLatin1(GetParam());
    ASSERT_TRUE(Kinds().contains(kind));
    // Every wheel style draws every chart; the grids, whose layout does not
    // depend on the chart, a few.
    const bool grid = kind.endsWith(QLatin1String("grid")) || kind == QLatin1String("skyviewh");
    // The houses sky view holds the labels of a named chart only: the
    // reference charts have no name, so it draws an empty picture.
    const double minInk = kind == QLatin1String("skyviewh") ? -1.0 : grid ? 0.005 : 0.02;
    // A grid draws charts 0 to 4 only. A kind for two charts pairs each chart with the next, and
    // the modulo pairs chart 39 with chart 0.
    for (std::size_t k = 0; k < (grid ? 5 : inputs_.size()); ++k) {
        QByteArray input = inputs_[k];
        if (TwoCharts(kind))
            input += inputs_[(k + 1) % inputs_.size()];
        const QString png = Out(QStringLiteral("%1-%2.png").arg(kind).arg(k));
        const tRun run = RunChartpage({kind, png, QStringLiteral("--size"), QStringLiteral("200x200")}, input);
        ASSERT_EQ(run.exitCode, 0) << "chart " << k << ": " << run.errors.toStdString();
        const QImage image(png);
        ASSERT_EQ(image.size(), QSize(200, 200)) << "chart " << k;
        // The comparison is strict, so an empty picture, with a share of 0, passes only where
        // minInk is -1.
        EXPECT_GT(InkShare(image), minInk) << "chart " << k;
    }
}

// GoogleTest needs the parameters before any test runs, so the kinds are written out here and not
// taken from Kinds(). A kind added to the program gets these drawings only once it is named here
// too.
INSTANTIATE_TEST_SUITE_P(Kinds, Chartpage,
                         ::testing::Values("wheel", "uswheel", "wheel3", "wheel4", "twowheel", "ustwowheel",
                                           "aspectsgrid", "datagrid", "linegraph", "translinegraph",
                                           "translinegraph1", "valuepie", "valuebar", "prevgraph", "mooncycle",
                                           "aspectsgraph", "skyviewz", "skyviewh"));

// Every chart page kind, as the graphic windows export it: the GIF decodes
// with giflib exactly as the PNG of the same drawing, in the kind's size.
class ChartpagePages : public tChartpageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ChartpagePages, ExportsTheKindsPictureSize)
{
    const QString kind = QString::fromLatin1(GetParam());
    ASSERT_TRUE(Kinds().contains(kind));
    QByteArray input = inputs_[3];
    if (TwoCharts(kind))
        input += inputs_[4];
    const QString gif = Out(kind + QStringLiteral(".gif"));
    const QString png = Out(kind + QStringLiteral(".png"));
    // Neither run passes a size, so the kind's own default is what gets tested. GIF and PNG come
    // from two separate runs over the same input, and the comparison at the end therefore also
    // needs the drawing to be repeatable.
    tRun run = RunChartpage({kind, gif}, input);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    run = RunChartpage({kind, png}, input);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage image(png);
    ASSERT_EQ(image.size(), DefaultSize(kind));
    EXPECT_GT(InkShare(image), 0.01);
    ExpectGifEquals(gif, image);
}

// These page kinds are not in the list above. They have their own default sizes, which DefaultSize
// must know.
INSTANTIATE_TEST_SUITE_P(Pages, ChartpagePages,
                         ::testing::Values("graph01", "graph02", "graph03", "graph04", "graph11", "graph12",
                                           "graph13", "graph14", "graph21", "graph22", "graph23", "graph24",
                                           "clock", "twograph", "ustwograph", "sidebyside", "ussidebyside"));

class ChartpageFiles : public tChartpageTest {};

// The landscape and portrait pages as metafiles: wmf2svg reads the WMF,
// LibreOffice both, and each shows the layout's proportions.
TEST_F(ChartpageFiles, LayoutMetafilesOpenInWmf2svgAndLibreOffice)
{
    const QString wmf = Out(QStringLiteral("graph14.wmf"));
    const QString emf = Out(QStringLiteral("graph24.emf"));
    ASSERT_EQ(RunChartpage({QStringLiteral("graph14"), wmf, QStringLiteral("--size"), QStringLiteral("1000x750")},
                           inputs_[5])
                  .exitCode,
              0);
    ASSERT_EQ(RunChartpage({QStringLiteral("graph24"), emf, QStringLiteral("--size"), QStringLiteral("750x1000")},
                           inputs_[5])
                  .exitCode,
              0);
    QFile emfFile(emf);
    ASSERT_TRUE(emfFile.open(QIODevice::ReadOnly));
    // The signature of an enhanced metafile follows the record type and size (4 bytes each) and
    // the two rectangles for bounds and frame (16 bytes each): 4 + 4 + 16 + 16 = 40.
    EXPECT_EQ(emfFile.readAll().mid(40, 4), QByteArray(" EMF"));

    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    // A missing converter fails the test rather than skipping it, so both tools are requirements
    // of the test machine.
    ASSERT_FALSE(wmf2svg.isEmpty()) << "wmf2svg (libwmf-bin) is not installed";
    QProcess svg;
    svg.start(wmf2svg, {QStringLiteral("-o"), Out(QStringLiteral("graph14.svg")), wmf});
    ASSERT_TRUE(svg.waitForFinished(60000));
    EXPECT_EQ(svg.exitCode(), 0) << svg.readAllStandardError().toStdString();
    QFile svgFile(Out(QStringLiteral("graph14.svg")));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svgText = svgFile.readAll();
    EXPECT_GT(svgText.size(), 1000);
    // The 4:3 picture of the landscape layout (wmf2svg picks its own scale).
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("<svg width=\"(\\d+)\" height=\"(\\d+)\"")).match(QString::fromUtf8(svgText));
    ASSERT_TRUE(size.hasMatch()) << svgText.left(400).toStdString();
    // Only the ratio can be compared, as the scale is the converter's: 1000 x 750 must come out as
    // 1.333 within 0.01, whatever the width.
    EXPECT_NEAR(size.captured(1).toDouble() / size.captured(2).toDouble(), 4.0 / 3.0, 0.01);

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    ASSERT_FALSE(soffice.isEmpty()) << "LibreOffice (libreoffice-draw-nogui) is not installed";
    QProcess process;
    // Both files go through one LibreOffice run. The results are named after the inputs' base
    // names, so these have to differ or one picture would overwrite the other.
    process.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("png"),
                            QStringLiteral("--outdir"), Out(QStringLiteral("soffice")), wmf, emf});
    ASSERT_TRUE(process.waitForFinished(180000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // LibreOffice puts each picture on a page of its own size.
    const QImage landscape(Out(QStringLiteral("soffice/graph14.png")));
    const QImage portrait(Out(QStringLiteral("soffice/graph24.png")));
    // A null image means that the PNG is missing or unreadable, which the exit code alone would
    // not show.
    ASSERT_FALSE(landscape.isNull());
    ASSERT_FALSE(portrait.isNull());
    EXPECT_GT(InkShare(landscape), 0.01);
    EXPECT_GT(InkShare(portrait), 0.01);
}

// Every kind as a Windows metafile of named charts and of an unnamed one
// (a progressed or a return chart has no name), read back by wmf2svg:
// every line, outline, glyph path and text anchor lies inside the picture,
// and every wheel page writes the first chart's birth date and time.
TEST_F(ChartpageFiles, EveryKindsMetafileDrawsInsideItsPictureWithTheBirthDate)
{
    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    ASSERT_FALSE(wmf2svg.isEmpty()) << "wmf2svg (libwmf-bin) is not installed";
    // Gives a chart line a name and leaves the rest of its data alone. The newline has to be put
    // back, since a second chart may be appended.
    const auto named = [](const QByteArray& line) {
        QJsonObject in = QJsonDocument::fromJson(line).object();
        in.insert(QStringLiteral("name"), QStringLiteral("Lovelace"));
        in.insert(QStringLiteral("first"), QStringLiteral("Ada"));
        return QJsonDocument(in).toJson(QJsonDocument::Compact) + "\n";
    };
    const QRegularExpression number(QStringLiteral("-?\\d+(?:\\.\\d+)?"));
    const QRegularExpression size(QStringLiteral("<svg width=\"(\\d+)\" height=\"(\\d+)\""));
    // Captures the six numbers of a text's matrix and the text itself. In SVG the fifth and sixth
    // numbers are the shift, which is where the text is anchored.
    const QRegularExpression translated(QStringLiteral("matrix\\(([^)]*)\\)\"\\s*>([^<]*)</text>"));
    const QRegularExpression line(QStringLiteral("x1=\"([-\\d.]+)\" y1=\"([-\\d.]+)\" x2=\"([-\\d.]+)\" y2=\"([-\\d.]+)\""));
    const QRegularExpression ellipse(QStringLiteral("cx=\"([-\\d.]+)\" cy=\"([-\\d.]+)\" rx=\"([-\\d.]+)\" ry=\"([-\\d.]+)\""));
    const QRegularExpression path(QStringLiteral("<path d=\"([^\"]*)\""));
    const std::size_t unnamed = 3;
    for (const std::size_t k : {std::size_t{0}, std::size_t{7}, unnamed}) {
        const QJsonObject in = QJsonDocument::fromJson(inputs_[k]).object();
        // The year and the time of day of the birth, whatever the date format.
        const QString year = QString::number(in.value(QStringLiteral("year")).toInt());
        // Both parts are padded to two digits, so 7 hours 5 minutes becomes "07:05", the form
        // looked for in the picture.
        const QString time = QStringLiteral("%1:%2")
                                 .arg(in.value(QStringLiteral("hour")).toInt(), 2, 10, QLatin1Char('0'))
                                 .arg(in.value(QStringLiteral("minute")).toInt(), 2, 10, QLatin1Char('0'));
        for (const QString& kind : Kinds()) {
            SCOPED_TRACE(QStringLiteral("%1, chart %2").arg(kind).arg(k).toStdString());
            // Only the first chart is ever given a name; the second one of a pair stays as it is
            // in the reference data.
            QByteArray input = k == unnamed ? inputs_[k] : named(inputs_[k]);
            if (TwoCharts(kind))
                input += inputs_[k + 1];
            const QString wmf = Out(QStringLiteral("%1-%2.wmf").arg(kind).arg(k));
            const QString svgName = Out(QStringLiteral("%1-%2.svg").arg(kind).arg(k));
            const tRun run = RunChartpage({kind, wmf}, input);
            ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
            QProcess svg;
            svg.start(wmf2svg, {QStringLiteral("-o"), svgName, wmf});
            ASSERT_TRUE(svg.waitForFinished(60000));
            QFile file(svgName);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            const QRegularExpressionMatch frame = size.match(text);
            ASSERT_TRUE(frame.hasMatch());
            const double w = frame.captured(1).toDouble(), h = frame.captured(2).toDouble();
            // wmf2svg rounds, and pens and glyph outlines have some width.
            const double tolerance = 0.01 * std::max(w, h);
            std::vector<QPointF> points;
            bool dated = false;
            for (auto it = translated.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QStringList matrix = m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                ASSERT_EQ(matrix.size(), 6);
                points.emplace_back(matrix[4].toDouble(), matrix[5].toDouble());
                // Year and time must stand in the same piece of text. Found in separate pieces,
                // they could belong to different entries.
                dated = dated || (m.captured(2).contains(year) && m.captured(2).contains(time));
            }
            for (auto it = line.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                points.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
                points.emplace_back(m.captured(3).toDouble(), m.captured(4).toDouble());
            }
            for (auto it = ellipse.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const double cx = m.captured(1).toDouble(), cy = m.captured(2).toDouble();
                // An unrotated ellipse is inside the picture when two opposite corners of its
                // bounding box are, so these two points stand for the whole outline.
                points.emplace_back(cx - m.captured(3).toDouble(), cy - m.captured(4).toDouble());
                points.emplace_back(cx + m.captured(3).toDouble(), cy + m.captured(4).toDouble());
            }
            for (auto it = path.globalMatch(text); it.hasNext();) {
                // Glyph outlines; wmf2svg starts the arcs of pies at the
                // record's radial points, which need not lie on the pie.
                const QString d = it.next().captured(1);
                // An arc command also carries radii, an angle and flags, which would be misread as
                // coordinates by the pairing below.
                if (d.contains(QLatin1Char('A')))
                    continue;
                std::vector<double> values;
                for (auto n = number.globalMatch(d); n.hasNext();)
                    values.push_back(n.next().captured(0).toDouble());
                // The numbers are taken two at a time as x and y, which fits path commands that
                // list absolute points.
                for (std::size_t i = 0; i + 1 < values.size(); i += 2)
                    points.emplace_back(values[i], values[i + 1]);
            }
            // Without this check a picture in which no pattern matched would pass, having no point
            // that could lie outside.
            EXPECT_FALSE(points.empty());
            int outside = 0;
            for (const QPointF& p : points) {
                const bool in = p.x() >= -tolerance && p.y() >= -tolerance && p.x() <= w + tolerance
                                && p.y() <= h + tolerance;
                // The counter goes up for each point outside, but only the first is printed with
                // its position.
                if (!in && outside++ == 0)
                    ADD_FAILURE() << "(" << p.x() << ", " << p.y() << ") outside " << w << " x " << h;
            }
            EXPECT_EQ(outside, 0);
            // The line graphs and "aspectsgraph" end in "graph" without starting with it, so they
            // are not held to the date; "ustwograph" and "ussidebyside" are caught by their
            // endings.
            const bool wheelPage = kind.startsWith(QLatin1String("graph")) || kind == QLatin1String("clock")
                                   || kind.endsWith(QLatin1String("twograph"))
                                   || kind.endsWith(QLatin1String("sidebyside"));
            if (wheelPage) {
                EXPECT_TRUE(dated) << "no text with " << year.toStdString() << " and " << time.toStdString();
            }
        }
    }
}

TEST_F(ChartpageFiles, GifDecodesWithGiflib)
{
    const QString gif = Out(QStringLiteral("wheel4.gif"));
    const tRun run = RunChartpage({QStringLiteral("wheel4"), gif}, inputs_[0]);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    int error = 0;
    GifFileType* file = DGifOpenFileName(gif.toLocal8Bit().constData(), &error);
    ASSERT_NE(file, nullptr) << GifErrorString(error);
    ASSERT_EQ(DGifSlurp(file), GIF_OK) << GifErrorString(file->Error);
    // The size is given as plain numbers here, independent of the PNG that is compared further
    // down.
    EXPECT_EQ(file->SWidth, 760);
    EXPECT_EQ(file->SHeight, 760);
    ASSERT_EQ(file->ImageCount, 1);
    // The same picture as the PNG, pixel for pixel.
    const QString png = Out(QStringLiteral("wheel4.png"));
    ASSERT_EQ(RunChartpage({QStringLiteral("wheel4"), png}, inputs_[0]).exitCode, 0);
    const QImage image(png);
    const ColorMapObject* map = file->SavedImages[0].ImageDesc.ColorMap ? file->SavedImages[0].ImageDesc.ColorMap
                                                                         : file->SColorMap;
    ASSERT_NE(map, nullptr);
    int differ = 0;
    for (int y = 0; y < 760; ++y)
        for (int x = 0; x < 760; ++x) {
            const GifColorType c = map->Colors[file->SavedImages[0].RasterBits[y * 760 + x]];
            differ += qRgb(c.Red, c.Green, c.Blue) != (image.pixel(x, y) | 0xFF000000);
        }
    EXPECT_EQ(differ, 0);
    DGifCloseFile(file, &error);
}

TEST_F(ChartpageFiles, MetafilesConvertWithLibreOffice)
{
    const QString emf = Out(QStringLiteral("wheel.emf"));
    const QString wmf = Out(QStringLiteral("wheel4.wmf"));
    ASSERT_EQ(RunChartpage({QStringLiteral("wheel"), emf}, inputs_[1]).exitCode, 0);
    ASSERT_EQ(RunChartpage({QStringLiteral("wheel4"), wmf}, inputs_[1]).exitCode, 0);
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    ASSERT_FALSE(soffice.isEmpty()) << "LibreOffice (libreoffice-draw-nogui) is not installed";
    QProcess process;
    process.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("png"),
                            QStringLiteral("--outdir"), Out(QStringLiteral("soffice")), emf, wmf});
    ASSERT_TRUE(process.waitForFinished(180000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The converted pictures are also saved to the tests' output folder, because the temporary one
    // disappears with the fixture.
    const QString keep = QString::fromStdString(testpaths::outputDir("chartpage"));
    for (const QString& name : {QStringLiteral("wheel"), QStringLiteral("wheel4")}) {
        const QString png = Out(QStringLiteral("soffice/") + name + QStringLiteral(".png"));
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << "LibreOffice made no picture of " << name.toStdString();
        image.save(keep + QStringLiteral("/lo-") + name + QStringLiteral(".png"));
        // The ink share catches a blank conversion, and the colour check one that lost its
        // colours.
        EXPECT_GT(InkShare(image), 0.02) << name.toStdString();
        // The trine chords' blue, #0000D0, comes through.
        EXPECT_TRUE(HasColour(image, qRgb(0, 0, 0xD0), 40)) << name.toStdString();
    }
}

TEST_F(ChartpageFiles, PdfIsWritten)
{
    const QString pdf = Out(QStringLiteral("uswheel.pdf"));
    ASSERT_EQ(RunChartpage({QStringLiteral("uswheel"), pdf}, inputs_[2]).exitCode, 0);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF begins with "%PDF-" and its version, so this shows the format but not the page's
    // content.
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
}

TEST_F(ChartpageFiles, BadRequestsFailWithAMessage)
{
    const QString out = Out(QStringLiteral("x.png"));
    // Each row is one refused request, with a fragment its message must contain. Exit code 2 goes
    // with a faulty command line: no output file, "760" without a height, or 5x5. Exit code 1 goes
    // with a request that reads correctly but can't be met, such as an unknown kind, the wrong
    // number of charts or a folder that doesn't exist.
    const struct {
        const char* name;
        QStringList args;
        QByteArray input;
        int exitCode;
        const char* message;
    } cases[] = {
        {"unknown kind", {QStringLiteral("daisy"), out}, inputs_[0], 1, "unknown kind"},
        {"unknown format", {QStringLiteral("wheel"), Out(QStringLiteral("x.bmp"))}, inputs_[0], 1, "output format"},
        {"one chart for a bi-wheel", {QStringLiteral("twowheel"), out}, inputs_[0], 1, "needs 2"},
        {"no chart", {QStringLiteral("wheel"), out}, "", 1, "needs 1"},
        {"three charts", {QStringLiteral("wheel"), out}, inputs_[0] + inputs_[1] + inputs_[2], 1, "more than two"},
        {"not JSON", {QStringLiteral("wheel"), out}, "{year: 1990\n", 1, "line 1"},
        {"no output", {QStringLiteral("wheel")}, inputs_[0], 2, "usage"},
        {"bad size", {QStringLiteral("wheel"), out, QStringLiteral("--size"), QStringLiteral("760")}, inputs_[0], 2,
         "usage"},
        {"size too small", {QStringLiteral("wheel"), out, QStringLiteral("--size"), QStringLiteral("5x5")}, inputs_[0],
         2, "size"},
        {"folder missing", {QStringLiteral("wheel"), Out(QStringLiteral("none/x.png"))}, inputs_[0], 1, "cannot write"},
    };
    for (const auto& c : cases) {
        const tRun run = RunChartpage(c.args, c.input);
        // Both checks are non-fatal, so one wrong row doesn't hide the rows after it.
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_TRUE(run.errors.contains(QLatin1String(c.message))) << c.name << ": " << run.errors.toStdString();
    }
}

}  // namespace

namespace {

// The wheels start where the user had the program's wheels start, read
// from the program's settings store: at the Ascendant where the user chose
// nothing, as in the program; a chart without a birth time at 0 degrees
// Aries whatever the choice.
class ChartpageWheelStart : public tChartpageTest {
protected:
    // The stored choice outlives the test process's fixture, so it is taken back after each test.
    // GoogleTest calls TearDown even when an assertion ended the body early.
    void TearDown() override { Store(std::nullopt); }

    static void Store(std::optional<int> start) { tooltest::StoreParameter("StartGraphic", start); }
    // Draws one wheel under the choice stored at that moment. The checks are non-fatal because
    // ASSERT can't be used in a function that returns a value. Each call needs a new name, or a
    // failed run could leave an earlier picture to be read in its place.
    QImage Wheel(const QString& name, const QByteArray& input)
    {
        const QString png = Out(name + QStringLiteral(".png"));
        const tRun run = RunChartpage({QStringLiteral("wheel"), png, QStringLiteral("--size"), QStringLiteral("300x300")},
                                      input);
        EXPECT_EQ(run.exitCode, 0) << name.toStdString() << ": " << run.errors.toStdString();
        const QImage image(png);
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        return image;
    }
};

TEST_F(ChartpageWheelStart, IsTheUsersChoiceAndTheAscendantWithoutOne)
{
    const QByteArray& timed = inputs_[0];
    // Index 9 is a chart with house code 255, and index 0 one with a birth time.
    const QByteArray& untimed = inputs_[9];
    Store(std::nullopt);
    const QImage unset = Wheel(QStringLiteral("unset"), timed);
    const QImage unsetUntimed = Wheel(QStringLiteral("unset-untimed"), untimed);
    Store(1);
    EXPECT_EQ(Wheel(QStringLiteral("ascendant"), timed), unset) << "no choice starts at the Ascendant";
    Store(0);
    const QImage aries = Wheel(QStringLiteral("aries"), timed);
    // This shows that the stored value reaches the program at all. If it were ignored, the
    // equality just above would still hold.
    EXPECT_NE(aries, unset) << "the choice of 0 Aries is followed";
    // With nothing stored a timed wheel starts at the Ascendant, yet the untimed one already
    // looked as it does under the choice of 0 Aries.
    EXPECT_EQ(Wheel(QStringLiteral("aries-untimed"), untimed), unsetUntimed) << "no birth time: 0 Aries always";
    Store(2);
    const QImage node = Wheel(QStringLiteral("node"), timed);
    EXPECT_NE(node, unset);
    // The third choice must differ from both others, so it can't have fallen back to either.
    EXPECT_NE(node, aries);
}

}  // namespace

namespace {

// Dates are written as the program writes them for the same user: in the
// order the user chose in the program (month first, or the day first for
// either other choice), else in the order of the user's regional settings.
class ChartpageDateOrder : public tChartpageTest {
protected:
    // Takes the stored order back, so that later tests again follow the regional settings.
    void TearDown() override { Store(std::nullopt); }

    static void Store(std::optional<int> order) { tooltest::StoreParameter("DateFormat", order); }
};

TEST_F(ChartpageDateOrder, IsTheProgramsForTheSameUser)
{
    // 7 June 1990, 23:42.
    const QByteArray input = R"({"year":1990,"month":6,"day":7,"hour":23,"minute":42,"zone":-2,"lat":48.52,)"
                             R"("lon":-2.20,"house":0,"name":"Dupont","first":"Anna"})"
                             "\n";
    // The day and the month are both 12 or less, so either order gives a plausible date and only
    // the exact text tells them apart. The rows with a stored choice of 0 or 1 use a region with
    // the opposite order, which proves that the choice wins over the region.
    const tooltest::tDateOrderCase rows[] = {
        {"German regional settings", std::nullopt, "de_DE.UTF-8", "07/06/1990 23:42"},
        {"French regional settings", std::nullopt, "fr_FR.UTF-8", "07/06/1990 23:42"},
        {"British regional settings", std::nullopt, "en_GB.UTF-8", "07/06/1990 23:42"},
        {"American regional settings", std::nullopt, "en_US.UTF-8", "06/07/1990 23:42"},
        {"month first chosen", 0, "de_DE.UTF-8", "06/07/1990 23:42"},
        {"day first chosen", 1, "en_US.UTF-8", "07/06/1990 23:42"},
        {"year first chosen", 2, "en_US.UTF-8", "07/06/1990 23:42"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Case);
        // The choice has to be stored before the run, because the program reads it in its own
        // process.
        Store(row.Stored);
        const QProcessEnvironment environment = tooltest::EnvironmentIn(row.Lang);
        for (const QString kind : {QStringLiteral("graph01"), QStringLiteral("graph11"), QStringLiteral("clock")}) {
            const QString wmf = Out(kind + QStringLiteral(".wmf"));
            const tRun run = RunChartpage({kind, wmf}, input, environment);
            ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
            QFile file(wmf);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // The date is searched for in the raw bytes of the metafile, so it must be written as
            // one unbroken run of single-byte characters. A date drawn in several pieces would not
            // be found.
            EXPECT_TRUE(file.readAll().contains(row.Date)) << kind.toStdString() << ": no " << row.Date;
        }
    }
}

}  // namespace
