/*
 * Supplies the picture tests with charts and with drawable descriptions of a window's outputs.
 * SetUp loads the reference charts, pairs each with its successor, then Crowd adds pairs whose
 * first chart is timed so that a point lies close to an angle. The pairs hold bare pointers into
 * charts_ and crowded_, which own the charts. Outputs and MoreSizes turn a window into a list in
 * which each entry joins a size, a canvas kind, a resolution and the drawing parameters with a
 * function that draws at that same size.
 */
#include "tests/graphics/windows/PicturesFixture.h"

#include "engine/chart/Parms.h"
#include "engine/techniques/Calc2.h"
#include "graphics/elements/ElementEnv.h"
#include "tests/support/ChartBirth.h"
#include "tests/support/TestPaths.h"
#include "tools/common/ChartInput.h"
#include "tools/common/Json.h"

#include <QFile>

#include <cmath>

namespace pictures {

namespace {

// The charts of tests/data/reference-positions.jsonl, named so that the
// wheel pages write their dates, each in another house system (every tenth
// without a birth time).
std::vector<std::unique_ptr<tChart>> ReferenceCharts()
{
    std::vector<std::unique_ptr<tChart>> charts;
    QFile file(QString::fromStdString(testpaths::testDataDir()) + QStringLiteral("/reference-positions.jsonl"));
    // An unreadable file gives an empty list, and lines that fail to parse or convert are skipped;
    // the count asserted in SetUp turns either loss into a failure.
    if (!file.open(QIODevice::ReadOnly))
        return charts;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        tJsonValue in;
        std::string error;
        if (line.isEmpty() || !ParseJson(line.toStdString(), in, error))
            continue;
        auto chart = std::make_unique<tChart>();
        if (!ChartFromJson(in, *chart, error))
            continue;
        // Counts the charts accepted so far, not the lines read: 9, 19, 29 and 39 get 255, while
        // 10 gets 1 and 18 gets 0 again.
        const int n = static_cast<int>(charts.size());
        chart->HouseSystem = n % 10 == 9 ? 255 : n % 9;
        chart->NAME = "Lovelace";
        chart->FIRSTNAME = "Ada";
        chart->BIRTHPLACE = in.members["place"].text;
        TheCalc().CalcChart(*chart);
        charts.push_back(std::move(chart));
    }
    return charts;
}

// The chart of a day and place (a computed chart) at the minute when the
// cusp of house 1 or 10 stands nearest the longitude that target gives for
// that chart, searched every four minutes, then minute by minute.
std::unique_ptr<tChart> AtAngle(const tChart& day, int house, const std::function<double(const tChart&)>& target)
{
    // Each trial is a fresh chart, so the given day stays unchanged; minute runs from 0 to 1439,
    // and 870 becomes 14:30.
    const auto at = [&](int minute) {
        auto chart = std::make_unique<tChart>();
        chart->Assign(day);
        chart->Hour = static_cast<uint16_t>(minute / 60);
        chart->Minute = static_cast<uint16_t>(minute % 60);
        TheCalc().CalcChart(*chart);
        return chart;
    };
    const auto miss = [&](int minute) {
        const std::unique_ptr<tChart> chart = at(minute);
        // The remainder measures the shorter way round the circle: 359.5 against 0.5 misses by 1
        // degree, not by 359.
        return std::abs(std::remainder(chart->CuspLongitude(house) - target(*chart), 360.0));
    };
    int best = 0;
    double least = miss(0);
    for (int minute = 4; minute < 1440; minute += 4)
        if (const double m = miss(minute); m < least) {
            least = m;
            best = minute;
        }
    // Three minutes to either side cover all that the steps of four passed over next to the best
    // one; the clamp keeps the search within the day.
    for (int minute = std::max(0, best - 3); minute <= std::min(1439, best + 3); ++minute)
        if (const double m = miss(minute); m < least) {
            least = m;
            best = minute;
        }
    return at(best);
}

// A computed day at a place, named so that the wheel pages write its date.
std::unique_ptr<tChart> Day(int y, int m, int d, double zone, double lat, double lon)
{
    auto chart = std::make_unique<tChart>();
    testcharts::SetBirth(*chart, y, m, d, 12, 0, zone, lat, lon);
    chart->NAME = "Crowded";
    chart->FIRSTNAME = "A";
    chart->HouseSystem = 0;
    TheCalc().CalcChart(*chart);
    return chart;
}

// How far a point stands after a cusp, -180 to 180 degrees.
double After(const tChart& chart, int id, int house)
{
    // Wrapping keeps the sign right across 0 degrees: a point at 1 with the cusp at 359 gives 2,
    // not -358.
    return std::remainder(chart.BodyLongitude(id) - chart.CuspLongitude(house), 360.0);
}

tOutput ScreenOutput(QSize screen, TGraphicWindow& w)
{
    // The size is captured by value because the function runs after this one has returned.
    return {QStringLiteral("screen %1x%2").arg(screen.width()).arg(screen.height()), screen, tCanvasKind::Screen, 96,
            w.PaintParams(screen.width(), screen.height()), [screen](TGraphicWindow& window, tCanvas& canvas) {
                window.SetPaint(&canvas, screen.width(), screen.height());
            }};
}

tOutput PictureOutput(const QString& name, const tPictureGeometry& g, tCanvasKind kind)
{
    // The same geometry supplies the parameters and the drawing, so what a test measures by
    // matches what is drawn.
    return {name, g.Size, kind, 96, g.Params,
            [g](TGraphicWindow& window, tCanvas& canvas) { window.DrawPicture(&canvas, g); }};
}

}  // namespace

// Device pixels per page unit, the mean of across and down.
double PageScale(const tDrawParams& p)
{
    // The divisor is 2 for the mean times 100000 for each product: two products of 76000 give
    // 0.76.
    return (p.WScale * p.PctX + p.HScale * p.PctY) / 200000.0;
}

std::vector<tOutput> Outputs(TGraphicWindow& w)
{
    std::vector<tOutput> outputs;
    for (const QSize screen : {QSize(800, 600), QSize(600, 800), QSize(1000, 1000), QSize(1600, 900)})
        outputs.push_back(ScreenOutput(screen, w));
    outputs.push_back(PictureOutput(QStringLiteral("GIF"), w.GifGeometry(760), tCanvasKind::Bitmap));
    outputs.push_back(PictureOutput(QStringLiteral("clipboard picture"), w.CopyGeometry(), tCanvasKind::Bitmap));
    outputs.push_back(PictureOutput(QStringLiteral("clipboard metafile"), w.CopyGeometry(), tCanvasKind::Metafile));
    outputs.push_back(PictureOutput(QStringLiteral("metafile"), w.MetafileGeometry(), tCanvasKind::Metafile));
    // An A4 page at 600 dpi, in the window's orientation or in both.
    std::vector<QSize> pages;
    // Orientation 1 leaves only the upright page and 2 only the wide one; other values keep both.
    // At 600 dpi, 210 mm / 25.4 * 600 rounds to 4961 and 297 mm to 7016.
    if (w.PrintOrientation() != 2)
        pages.emplace_back(4961, 7016);
    if (w.PrintOrientation() != 1)
        pages.emplace_back(7016, 4961);
    for (const QSize page : pages) {
        const tDrawParams p = w.PrintParams(page.width(), page.height());
        outputs.push_back({QStringLiteral("print %1x%2").arg(page.width()).arg(page.height()), page,
                           tCanvasKind::Printer, 600, p, [page](TGraphicWindow& window, tCanvas& canvas) {
                               window.PrintDrawPage(&canvas, page.width(), page.height(), false);
                           }});
    }
    return outputs;
}

std::vector<tOutput> MoreSizes(TGraphicWindow& w)
{
    std::vector<tOutput> outputs = Outputs(w);
    for (const QSize screen : {QSize(400, 300), QSize(300, 400), QSize(1550, 880)})
        outputs.push_back(ScreenOutput(screen, w));
    for (const int width : {400, 1600})
        outputs.push_back(
            PictureOutput(QStringLiteral("GIF %1").arg(width), w.GifGeometry(width), tCanvasKind::Bitmap));
    return outputs;
}

void PicturesTest::SetUp()
{
    tElementTest::SetUp();
    Options().Zoom = 1.0;
    Options().StartGraphic = 1;
    charts_ = ReferenceCharts();
    // A fatal failure here also keeps Crowd from indexing charts that were not loaded.
    ASSERT_EQ(charts_.size(), 40u) << "tests/data/reference-positions.jsonl";
    // The modulo closes the ring: chart 39 is paired with chart 0.
    for (std::size_t c = 0; c < charts_.size(); ++c)
        pairs_.push_back({"chart " + std::to_string(c) + " (" + charts_[c]->BIRTHPLACE + ")", charts_[c].get(),
                          charts_[(c + 1) % charts_.size()].get()});
    Crowd();
}

void PicturesTest::TearDown()
{
    // The pairs go first, since they point into the two lists cleared after them.
    pairs_.clear();
    crowded_.clear();
    charts_.clear();
    tElementTest::TearDown();
}

void PicturesTest::Previsions(const tChart& natal, const tChart& from, tPrevCollection& run)
{
    // Emptied first, so that a collection used again does not mix two runs; 52 steps of 7 * 24 =
    // 168 hours span 364 days.
    run.Clear();
    tParms parms;
    from.GetWhenWhere(parms);
    parms.Step = 7 * 24;
    parms.Steps = 52;
    tChart transit;
    tAspectsCollection aspects;
    CalcPrevisions(TheCalc(), ChartElementEnv().GetAspects(), natal, parms, transit, aspects, run);
}

void PicturesTest::Crowd()
{
    const tChart& reference = *charts_[0];
    // Ownership moves into crowded_ before the pointer is taken; later growth of that list moves
    // the owners, not the charts. The second chart is only pointed to, so it must outlive the
    // pair.
    const auto add = [this](const std::string& name, std::unique_ptr<tChart> first, const tChart& second) {
        crowded_.push_back(std::move(first));
        pairs_.push_back({name, crowded_.back().get(), &second});
    };
    auto paris = Day(1990, 6, 15, -2.0, 48.52, -2.20);
    // With Saturn at 100 the cusp is sought at 99.15, which leaves Saturn 0.85 after it. A cusp
    // moves about 360 / 1440 = 0.25 degrees a minute on average, so whole minutes cannot hit the
    // target exactly, hence the tolerance of 0.3.
    auto saturn = AtAngle(*paris, 1, [](const tChart& c) { return c.BodyLongitude(7) - 0.85; });
    EXPECT_NEAR(After(*saturn, 7, 1), 0.85, 0.3) << "Saturn just inside the first house";
    add("Saturn 0.85 degrees after the Ascendant", std::move(saturn), reference);

    auto sydney = Day(1975, 2, 20, -10.0, -33.52, -151.13);
    // The plus sign puts the cusp beyond Mars, so After comes out negative.
    auto mars = AtAngle(*sydney, 10, [](const tChart& c) { return c.BodyLongitude(5) + 0.5; });
    EXPECT_NEAR(After(*mars, 5, 10), -0.5, 0.3) << "Mars just below the Midheaven";
    add("Mars under the Midheaven (Sydney 1975)", std::move(mars), reference);

    // The Moon meets Mercury about noon in Honolulu on this day.
    auto meeting = Day(1990, 6, 21, 10.0, 21.18, 157.52);
    // Aims at the middle of the shorter arc between the two: 358 and 4 give 361, which the
    // search's wrapping treats as 1.
    auto stellium = AtAngle(*meeting, 10, [](const tChart& c) {
        return c.BodyLongitude(2) + std::remainder(c.BodyLongitude(3) - c.BodyLongitude(2), 360.0) / 2.0;
    });
    EXPECT_LT(std::abs(After(*stellium, 2, 10)), 2.0) << "the Moon on the Midheaven";
    EXPECT_LT(std::abs(After(*stellium, 3, 10)), 2.0) << "Mercury on the Midheaven";
    add("Moon and Mercury on the Midheaven", std::move(stellium), reference);

    const tChart& nodes = *charts_[1];
    // The target comes from the other chart and stays fixed while the minutes are tried. After
    // reads point and cusp from one chart, so the check below takes the difference itself.
    auto node = AtAngle(*paris, 1, [&nodes](const tChart&) { return nodes.BodyLongitude(12) - 0.4; });
    EXPECT_NEAR(std::remainder(nodes.BodyLongitude(12) - node->CuspLongitude(1), 360.0), 0.4, 0.3)
        << "the second chart's Node just after the first chart's Ascendant";
    add("the second chart's Node on the first chart's Ascendant", std::move(node), nodes);
}

}  // namespace pictures
