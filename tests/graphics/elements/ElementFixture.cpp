/*
 * Prepares the shared state that chart elements read, and turns what they record into plain
 * coordinates that tests can compare. SetUp reads the point table, builds the database and then
 * the options on it, loads the records and last fills the element environment with pointers into
 * the fixture; TearDown empties that environment again. The position helpers add up parent offsets
 * to bring lines and texts into one frame, and the angle and radius helpers measure the result.
 */
#include "ElementFixture.h"

#include "engine/chart/PointRows.h"
#include "engine/techniques/Calc2.h"
#include "graphics/elements/ElementEnv.h"
#include "platform/gui/PainterCanvas.h"
#include "tests/support/ChartBirth.h"
#include "tests/support/TestPaths.h"

#include <cmath>

namespace elements {

void tElementTest::SetUp()
{
    tPointsTable table;
    QString error;
    ASSERT_TRUE(table.Read(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/data/points/planets.tsv"),
                           error))
        << error.toStdString();
    database_ = std::make_unique<tPointsTableDatabase>(table);
    options_ = std::make_unique<TOptions>(nullptr, database_.get());
    ReloadRecords();
    tChartElementEnv& env = ChartElementEnv();
    env = tChartElementEnv();
    env.Options = options_.get();
    env.Aspects = &aspects_;
    env.ScreenPixelsPerInch = 96;
}

void tElementTest::TearDown()
{
    // The environment holds raw pointers to options_ and aspects_, which die with the fixture, so
    // they are dropped here first.
    ChartElementEnv() = tChartElementEnv();
    SetPointRowSource({});
}

void tElementTest::ReloadRecords()
{
    const std::vector<tPointRow> rows = database_->Table().Rows;
    // The lambda owns a copy of the rows, so a later edit of Records() stays unseen until this
    // runs again. The source is replaced before the items are cleared and the orbs are derived
    // from the options. aspects_ is assigned in place, which keeps the environment's pointer to it
    // valid.
    SetPointRowSource([rows]() { return rows; });
    options_->ClearItems();
    aspects_ = tAspectSettings::FromOptions(*options_);
}

std::unique_ptr<tChart> tElementTest::MakeChart(int house, int year)
{
    auto chart = std::make_unique<tChart>();
    testcharts::SetBirth(*chart, year, 6, 15, 14, 30, -2.0);
    chart->NAME = "Doe";
    chart->HouseSystem = house;
    TheCalc().CalcChart(*chart);
    return chart;
}

QPoint PositionIn(const tElement& element, const tElement* frame)
{
    QPoint p;
    // The frame's own position is left out. With a null frame the sum runs up to and including the
    // root.
    for (const tElement* e = &element; e != nullptr && e != frame; e = e->Parent)
        p += QPoint(e->X, e->Y);
    return p;
}

std::vector<QLine> LinesIn(const tElement& element, const tElement* frame)
{
    const QPoint origin = PositionIn(element, frame);
    std::vector<QLine> lines;
    for (const tLine* line : PrimitivesOf<tLine>(element))
        lines.emplace_back(origin + QPoint(line->X1, line->Y1), origin + QPoint(line->X2, line->Y2));
    return lines;
}

std::vector<tText> TextsIn(const tElement& element, const tElement* frame)
{
    const QPoint origin = PositionIn(element, frame);
    std::vector<tText> texts;
    if (element.Primitives == nullptr)
        return texts;
    for (tBaseRec* primitive : *element.Primitives) {
        if (const auto* text = dynamic_cast<const tTextOut*>(primitive))
            texts.push_back({origin + QPoint(text->X, text->Y), text->Text});
        // A text that a picture may shorten, whole.
        if (const auto* text = dynamic_cast<const tFittedText*>(primitive))
            texts.push_back({origin + QPoint(text->X, text->Y), text->Text});
        // Every label of a date axis, whether or not a picture has room for it.
        if (const auto* axis = dynamic_cast<const tAxisLabels*>(primitive))
            for (const tAxisLabels::tLabel& label : axis->Labels)
                texts.push_back({origin + QPoint(label.X, axis->Y), label.Text});
    }
    return texts;
}

double ClockAngle(QPoint p)
{
    // Negating x puts zero at 9 o'clock: (-r, 0) gives 0, (0, r) at the bottom 90, (r, 0) 180, and
    // (0, -r) gives -90, which becomes 270.
    double a = std::atan2(static_cast<double>(p.y()), static_cast<double>(-p.x())) * 180.0 / M_PI;
    return a < 0 ? a + 360.0 : a;
}

double AngleGap(double a, double b)
{
    // For 350 and 10 the plain difference is 340, so the gap is 20.
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

double Radius(QPoint p)
{
    return std::hypot(static_cast<double>(p.x()), static_cast<double>(p.y()));
}

QImage RenderCentred(tElement* page, int side)
{
    page->X = page->Y = 5000;
    page->Build();
    page->Compose();
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    tRasterCanvas canvas(image);
    page->Draw(&canvas, 0, 0, side / 10, side / 10, 100, 100, -1);
    canvas.Finish();
    return image;
}

uint32_t PixelRef(const QImage& image, QPoint p)
{
    return RefFromColor(image.pixelColor(p));
}

QString OutputPath(const QString& fileName)
{
    return QString::fromStdString(testpaths::outputDir("graphics-elements")) + QLatin1Char('/') + fileName;
}

}  // namespace elements
