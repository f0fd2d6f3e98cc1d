// Every chart picture of every graphic window, in every output, over the
// reference charts and charts whose points crowd an angle: what is drawn
// lies inside the picture, a wheel page shows its chart's birth date and
// time, the texts of a data table stand apart, no point glyph of a ring
// prints over another of that ring, no cusp's line runs through its own
// label, no line of a wheel or of its cusps runs through a glyph, and texts
// keep their size beside the page.

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/chart/Parms.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Previsions.h"
#include "engine/techniques/Values.h"
#include "engine/texts/IniFile.h"
#include "graphics/display/Element.h"
#include "graphics/display/Primitives.h"
#include "graphics/elements/AspectsGrid.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/elements/GPlanet.h"
#include "graphics/elements/House.h"
#include "graphics/elements/TextElement.h"
#include "graphics/elements/Wheel.h"
#include "graphics/pages/ChartGraph.h"
#include "graphics/pages/LabelFit.h"
#include "graphics/windows/ClockWindow.h"
#include "graphics/windows/DiagramWindows.h"
#include "graphics/windows/TwoChartWindows.h"
#include "graphics/windows/qn_gw.h"
#include "platform/gui/RecordingCanvas.h"
#include "tests/graphics/elements/ElementFixture.h"
#include "tests/support/ChartBirth.h"
#include "tests/support/TestPaths.h"
#include "tools/common/ChartInput.h"
#include "tools/common/Json.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QPolygonF>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using elements::ChildrenOf;
using elements::PrimitivesOf;
using elements::tElementTest;

// The charts of tests/data/reference-positions.jsonl, named so that the
// wheel pages write their dates, each in another house system (every tenth
// without a birth time).
std::vector<std::unique_ptr<tChart>> ReferenceCharts()
{
    std::vector<std::unique_ptr<tChart>> charts;
    QFile file(QString::fromStdString(testpaths::testDataDir()) + QStringLiteral("/reference-positions.jsonl"));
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
        return std::abs(std::remainder(chart->CuspLongitude(house) - target(*chart), 360.0));
    };
    int best = 0;
    double least = miss(0);
    for (int minute = 4; minute < 1440; minute += 4)
        if (const double m = miss(minute); m < least) {
            least = m;
            best = minute;
        }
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
    return std::remainder(chart.BodyLongitude(id) - chart.CuspLongitude(house), 360.0);
}

// The box of every drawing call in device pixels.
class tBoxes {
public:
    explicit tBoxes(const tRecordingCanvas& canvas) : kind_(canvas.Kind()), ppi_(canvas.PixelsPerInch()) {}

    QRect Of(const tCanvasCall& call)
    {
        const std::vector<int>& a = call.Args;
        // Half the pen beyond the line; boxes end before their right and
        // bottom edges.
        const int pen = std::max(call.State.PenWidth, 1) / 2;
        if (call.Op == QLatin1String("TextOut"))
            return TextBox(call);
        if (call.Op == QLatin1String("FloodFill"))
            return QRect(a[0], a[1], 1, 1);
        if (call.Op == QLatin1String("Arc") || call.Op == QLatin1String("Pie"))
            return ArcBox(a, call.Op == QLatin1String("Pie")).adjusted(-pen, -pen, pen, pen);
        const QRect box(QPoint(std::min(a[0], a[2]), std::min(a[1], a[3])),
                        QPoint(std::max(a[0], a[2]), std::max(a[1], a[3])));
        if (call.Op == QLatin1String("LineTo"))
            return box.adjusted(-pen, -pen, pen, pen);
        return box.adjusted(-pen, -pen, pen - 1, pen - 1);
    }

    // The part of the ellipse in the box (a[0..3]) from the radial line
    // through (a[4], a[5]) counter-clockwise to the one through (a[6], a[7]),
    // with the centre for a pie.
    static QRect ArcBox(const std::vector<int>& a, bool pie)
    {
        QPolygonF outline = ArcLine(a, 720);
        if (pie)
            outline << QRectF(QPointF(a[0], a[1]), QPointF(a[2], a[3])).center();
        const QRectF bounds = outline.boundingRect();
        return QRect(QPoint(static_cast<int>(std::floor(bounds.left())), static_cast<int>(std::floor(bounds.top()))),
                     QPoint(static_cast<int>(std::ceil(bounds.right())), static_cast<int>(std::ceil(bounds.bottom()))));
    }

    // Where the ink of a text output lies.
    QRect TextBox(const tCanvasCall& call)
    {
        tRecordingCanvas probe(kind_, ppi_);
        probe.SetState(call.State);
        const QFont font = probe.ResolvedFont();
        const QString text = probe.ResolvedText(call.Text);
        const QPoint origin = probe.TextOrigin(call.Args[0], call.Args[1], text);
        const QString key = font.key();
        auto it = metrics_.find(key);
        if (it == metrics_.end())
            it = metrics_.insert(key, std::make_shared<QFontMetrics>(font));
        return (*it)->tightBoundingRect(text).translated(origin);
    }

private:
    tCanvasKind kind_;
    int ppi_;
    QHash<QString, std::shared_ptr<QFontMetrics>> metrics_;
};

// One output of a window: a picture of a size and how the page lands in it.
struct tOutput {
    QString Name;
    QSize Size;
    tCanvasKind Kind;
    int Ppi;
    tDrawParams Params;
    std::function<void(TGraphicWindow&, tCanvas&)> Draw;
};

// Device pixels per page unit, the mean of across and down.
double PageScale(const tDrawParams& p)
{
    return (p.WScale * p.PctX + p.HScale * p.PctY) / 200000.0;
}

std::vector<tOutput> Outputs(TGraphicWindow& w)
{
    std::vector<tOutput> outputs;
    const auto draw = [](const tPictureGeometry& g) {
        return [g](TGraphicWindow& window, tCanvas& canvas) { window.DrawPicture(&canvas, g); };
    };
    for (const QSize screen : {QSize(800, 600), QSize(600, 800), QSize(1000, 1000), QSize(1600, 900)})
        outputs.push_back({QStringLiteral("screen %1x%2").arg(screen.width()).arg(screen.height()), screen,
                           tCanvasKind::Screen, 96, w.PaintParams(screen.width(), screen.height()),
                           [screen](TGraphicWindow& window, tCanvas& canvas) {
                               window.SetPaint(&canvas, screen.width(), screen.height());
                           }});
    const tPictureGeometry gif = w.GifGeometry(760);
    outputs.push_back({QStringLiteral("GIF"), gif.Size, tCanvasKind::Bitmap, 96, gif.Params, draw(gif)});
    const tPictureGeometry copy = w.CopyGeometry();
    outputs.push_back(
        {QStringLiteral("clipboard picture"), copy.Size, tCanvasKind::Bitmap, 96, copy.Params, draw(copy)});
    outputs.push_back(
        {QStringLiteral("clipboard metafile"), copy.Size, tCanvasKind::Metafile, 96, copy.Params, draw(copy)});
    const tPictureGeometry metafile = w.MetafileGeometry();
    outputs.push_back(
        {QStringLiteral("metafile"), metafile.Size, tCanvasKind::Metafile, 96, metafile.Params, draw(metafile)});
    // An A4 page at 600 dpi, in the window's orientation or in both.
    std::vector<QSize> pages;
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

// Marks where in a recording an element's own drawing begins and ends: a
// primitive that draws nothing and notes how many calls the canvas holds.
class tMark : public tGraphElement {
public:
    void Draw(tCanvas* Canvas, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override
    {
        Note(Canvas);
    }
    void PrintDraw(tCanvas* Canvas, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                   bool) override
    {
        Note(Canvas);
    }
    std::size_t At = 0;

private:
    void Note(tCanvas* canvas)
    {
        if (auto* recording = dynamic_cast<tRecordingCanvas*>(canvas))
            At = recording->Calls().size();
    }
};

// The calls an element makes itself (not its children's), found in a
// recording of the whole page by two marks around its primitives.
class tOwnCalls {
public:
    explicit tOwnCalls(tElement* element) : element_(element)
    {
        std::vector<tBaseRec*> own;
        if (element->Primitives != nullptr) {
            own.assign(element->Primitives->begin(), element->Primitives->end());
            element->Primitives->Clear();
        }
        begin_ = new tMark;
        end_ = new tMark;
        element->AddPrimitive(begin_);
        for (tBaseRec* primitive : own)
            element->AddPrimitive(primitive);
        element->AddPrimitive(end_);
    }
    // The calls of an operation in the last drawing ("TextOut": only those
    // that write something); none when the element was hidden.
    std::vector<const tCanvasCall*> Of(const tRecordingCanvas& canvas, const char* op = "TextOut") const
    {
        std::vector<const tCanvasCall*> calls;
        if (!element_->Visible || end_->At <= begin_->At || end_->At > canvas.Calls().size())
            return calls;
        for (std::size_t i = begin_->At; i < end_->At; ++i) {
            const tCanvasCall& call = canvas.Calls()[i];
            if (call.Op == QLatin1String(op) && (call.Op != QLatin1String("TextOut") || !call.Text.trimmed().isEmpty()))
                calls.push_back(&call);
        }
        return calls;
    }
    const tElement* Element() const { return element_; }

private:
    tElement* element_;
    tMark* begin_ = nullptr;  // owned by the element
    tMark* end_ = nullptr;
};

// The groups of texts that must not print over each other on a page: the
// point glyphs of each ring (the glyphs of one chart on one wheel) and the
// texts of each data table, its glyph column included; the house cusps,
// whose lines keep off their own labels; and the wheels, whose lines and
// whose cusps' lines keep off every glyph around them.
struct tTextGroups {
    struct tGroup {
        std::string Name;
        std::vector<tOwnCalls> Members;
    };
    struct tWheelCalls {
        tOwnCalls Wheel;
        std::vector<tOwnCalls> Cusps;
        std::vector<tOwnCalls> Glyphs;
    };
    std::vector<tGroup> Groups;
    std::vector<tOwnCalls> Cusps;
    std::vector<tWheelCalls> Wheels;

    explicit tTextGroups(tElement* page) { Collect(page); }

private:
    static std::vector<tElement*> Children(tElement* element)
    {
        std::vector<tElement*> children;
        if (element->Children != nullptr)
            for (tBaseRec* child : *element->Children)
                if (auto* e = dynamic_cast<tElement*>(child))
                    children.push_back(e);
        return children;
    }
    void Collect(tElement* element)
    {
        if (auto* table = dynamic_cast<tDataGrid*>(element)) {
            tGroup group{"data table", {}};
            group.Members.emplace_back(table);
            for (tElement* child : Children(table))
                group.Members.emplace_back(child);
            Groups.push_back(std::move(group));
            return;
        }
        if (dynamic_cast<tWheelElement*>(element) != nullptr) {
            std::map<const tChart*, std::size_t> rings;
            tWheelCalls wheel{tOwnCalls(element), {}, {}};
            for (tElement* child : Children(element)) {
                if (auto* cusp = dynamic_cast<tHouseElement*>(child)) {
                    Cusps.emplace_back(cusp);
                    wheel.Cusps.push_back(Cusps.back());
                }
                auto* glyph = dynamic_cast<tGPlanet*>(child);
                if (glyph == nullptr || glyph->Body == nullptr)
                    continue;
                auto it = rings.find(glyph->Body->Owner);
                if (it == rings.end()) {
                    it = rings.emplace(glyph->Body->Owner, Groups.size()).first;
                    Groups.push_back({"ring " + std::to_string(rings.size()), {}});
                }
                Groups[it->second].Members.emplace_back(glyph);
                wheel.Glyphs.push_back(Groups[it->second].Members.back());
            }
            Wheels.push_back(std::move(wheel));
            return;
        }
        for (tElement* child : Children(element))
            Collect(child);
    }
};

// How deep two boxes run into each other: the smaller of the widths and
// heights they share (0 when apart).
int Overlap(const QRect& a, const QRect& b)
{
    const QRect shared = a.intersected(b);
    return shared.isEmpty() ? 0 : std::min(shared.width(), shared.height());
}

// The first fault met at each place (a kind, an output, a group of texts)
// and how often it came, reported once a place when the test ends.
class tFaults {
public:
    void operator()(const std::string& where, const std::string& what)
    {
        auto& f = faults_[where];
        if (f.first++ == 0)
            f.second = what;
    }
    void Report(const char* counted) const
    {
        for (const auto& [where, f] : faults_)
            ADD_FAILURE() << where << ": " << f.first << " " << counted << ", first " << f.second;
    }

private:
    std::map<std::string, std::pair<int, std::string>> faults_;
};

// One window kind on a chart pair.
struct tKind {
    std::string Name;
    bool Wheel;  // a wheel page: it shows the first chart's birth date
    std::function<TGraphicWindow*(const tChart&, const tChart&)> Make;
};

class PicturesTest : public tElementTest {
protected:
    void SetUp() override
    {
        tElementTest::SetUp();
        Options().Zoom = 1.0;
        Options().StartGraphic = 1;
        charts_ = ReferenceCharts();
        ASSERT_EQ(charts_.size(), 40u) << "tests/data/reference-positions.jsonl";
        for (std::size_t c = 0; c < charts_.size(); ++c)
            pairs_.push_back({"chart " + std::to_string(c) + " (" + charts_[c]->BIRTHPLACE + ")", charts_[c].get(),
                              charts_[(c + 1) % charts_.size()].get()});
        Crowd();
    }
    void TearDown() override
    {
        pairs_.clear();
        crowded_.clear();
        charts_.clear();
        tElementTest::TearDown();
    }

    // Weekly previsions over a year from the second chart's moment.
    static void Previsions(const tChart& natal, const tChart& from, tPrevCollection& run)
    {
        run.Clear();
        tParms parms;
        from.GetWhenWhere(parms);
        parms.Step = 7 * 24;
        parms.Steps = 52;
        tChart transit;
        tAspectsCollection aspects;
        CalcPrevisions(TheCalc(), ChartElementEnv().GetAspects(), natal, parms, transit, aspects, run);
    }

    // Charts whose points crowd an angle, each checked to be what its name
    // says, and the bi-wheel pair whose second chart's point stands on the
    // first chart's Ascendant.
    void Crowd()
    {
        const tChart& reference = *charts_[0];
        const auto add = [this](const std::string& name, std::unique_ptr<tChart> first, const tChart& second) {
            crowded_.push_back(std::move(first));
            pairs_.push_back({name, crowded_.back().get(), &second});
        };
        auto paris = Day(1990, 6, 15, -2.0, 48.52, -2.20);
        auto saturn = AtAngle(*paris, 1, [](const tChart& c) { return c.BodyLongitude(7) - 0.85; });
        EXPECT_NEAR(After(*saturn, 7, 1), 0.85, 0.3) << "Saturn just inside the first house";
        add("Saturn 0.85 degrees after the Ascendant", std::move(saturn), reference);

        auto sydney = Day(1975, 2, 20, -10.0, -33.52, -151.13);
        auto mars = AtAngle(*sydney, 10, [](const tChart& c) { return c.BodyLongitude(5) + 0.5; });
        EXPECT_NEAR(After(*mars, 5, 10), -0.5, 0.3) << "Mars just below the Midheaven";
        add("Mars under the Midheaven (Sydney 1975)", std::move(mars), reference);

        // The Moon meets Mercury about noon in Honolulu on this day.
        auto meeting = Day(1990, 6, 21, 10.0, 21.18, 157.52);
        auto stellium = AtAngle(*meeting, 10, [](const tChart& c) {
            return c.BodyLongitude(2) + std::remainder(c.BodyLongitude(3) - c.BodyLongitude(2), 360.0) / 2.0;
        });
        EXPECT_LT(std::abs(After(*stellium, 2, 10)), 2.0) << "the Moon on the Midheaven";
        EXPECT_LT(std::abs(After(*stellium, 3, 10)), 2.0) << "Mercury on the Midheaven";
        add("Moon and Mercury on the Midheaven", std::move(stellium), reference);

        const tChart& nodes = *charts_[1];
        auto node = AtAngle(*paris, 1, [&nodes](const tChart&) { return nodes.BodyLongitude(12) - 0.4; });
        EXPECT_NEAR(std::remainder(nodes.BodyLongitude(12) - node->CuspLongitude(1), 360.0), 0.4, 0.3)
            << "the second chart's Node just after the first chart's Ascendant";
        add("the second chart's Node on the first chart's Ascendant", std::move(node), nodes);
    }

    struct tPair {
        std::string Name;
        const tChart* First;
        const tChart* Second;
    };
    std::vector<std::unique_ptr<tChart>> charts_;
    std::vector<std::unique_ptr<tChart>> crowded_;
    std::vector<tPair> pairs_;
};

TEST_F(PicturesTest, EveryPictureLiesInsideItsFrameShowsTheBirthDateAndKeepsItsTextsApart)
{
    tValueRec positive, negative;
    tPrevCollection previsions;
    using C = const tChart&;
    const std::vector<tKind> kinds = [&] {
        std::vector<tKind> out;
        for (int kind : WheelGraphKinds())
            out.push_back({"wheel " + std::to_string(kind), true, [kind](C a, C) -> TGraphicWindow* {
                               return NewWheelWindow(kind, nullptr, a, nullptr);
                           }});
        out.push_back({"clock", true, [](C a, C) { return new TClockWindow(nullptr, a, nullptr, 1.0); }});
        out.push_back({"bi-wheel", true, [](C a, C b) { return new tCompare2GWindow(nullptr, a, b); }});
        out.push_back({"style-2 bi-wheel", true, [](C a, C b) { return new tCompare2GUSWindow(nullptr, a, b); }});
        out.push_back({"side by side", true, [](C a, C b) { return new TSideBySideWindow(nullptr, a, b); }});
        out.push_back({"style-2 side by side", true, [](C a, C b) { return new TUSSideBySideWindow(nullptr, a, b); }});
        out.push_back({"line graph", false, [](C a, C) { return NewLineGraphWindow(nullptr, a, nullptr, 24 * 7); }});
        out.push_back({"transit line graph", false,
                       [](C a, C b) { return NewTransLineGraphWindow(nullptr, a, b, 24 * 7, 0); }});
        out.push_back({"one-planet transit line graph", false,
                       [](C a, C b) { return NewTransLineGraphWindow(nullptr, a, b, 24 * 7, 5); }});
        out.push_back({"value pie", false,
                       [&](C a, C) { return new TValuePieWindow(nullptr, a, nullptr, positive, negative); }});
        out.push_back({"value bars", false,
                       [&](C a, C) { return new TValueBarWindow(nullptr, a, nullptr, positive, negative); }});
        out.push_back({"previsions", false,
                       [&](C a, C b) { return new TPrevGraphWindow(nullptr, a, &b, previsions); }});
        out.push_back({"moon cycle", false, [](C a, C) { return new TMoonGraphWindow(nullptr, a, nullptr); }});
        out.push_back({"aspect table", false, [](C a, C) { return new TAspectTableWindow(nullptr, a, nullptr); }});
        out.push_back({"tropical sky", false, [](C a, C) { return new tSkyViewZWindow(nullptr, a, nullptr); }});
        out.push_back({"houses sky", false, [](C a, C) { return new tSkyViewHWindow(nullptr, a, nullptr); }});
        return out;
    }();

    // The first fault of each kind and output, and how many charts have one.
    tFaults fault;
    for (const tPair& pair : pairs_) {
        const tChart& first = *pair.First;
        const tChart& second = *pair.Second;
        // Values of both signs in every domain, different for every chart.
        for (int d = 1; d <= 8; ++d) {
            positive.SetValue(d, static_cast<int32_t>(first.BodyLongitude(d)) % 90);
            negative.SetValue(d, -static_cast<int32_t>(first.BodyLongitude(d + 1)) % 70);
        }
        Previsions(first, second, previsions);
        const QString date = QString::fromStdString(FormatDate(first) + " " + FormatTime(first));
        for (const tKind& kind : kinds) {
            std::unique_ptr<TGraphicWindow> w(kind.Make(first, second));
            ASSERT_NE(w, nullptr);
            ASSERT_NE(w->Page, nullptr);
            const tTextGroups groups(w->Page);
            const double gifScale = PageScale(w->GifGeometry(760).Params);
            // How high the date stands per page unit, by output.
            std::map<QString, double> dateSize;
            for (const tOutput& output : Outputs(*w)) {
                const std::string where = kind.Name + ", " + output.Name.toStdString();
                const std::string chart = pair.Name + ": ";
                tRecordingCanvas canvas(output.Kind, output.Ppi);
                output.Draw(*w, canvas);
                tBoxes boxes(canvas);
                // A pixel's tolerance for where an edge is counted.
                const QRect frame = QRect(QPoint(0, 0), output.Size).adjusted(-1, -1, 1, 1);
                bool dated = false;
                bool out = false;
                for (const tCanvasCall& call : canvas.Calls()) {
                    const QRect box = boxes.Of(call);
                    const bool inside = frame.contains(box) || box.isEmpty();
                    if (!inside && !out) {
                        out = true;
                        fault(where, chart + call.Op.toStdString() + " \"" + call.Text.toStdString() + "\" at ("
                                         + std::to_string(box.left()) + ", " + std::to_string(box.top()) + ")-("
                                         + std::to_string(box.right()) + ", " + std::to_string(box.bottom())
                                         + ") outside " + std::to_string(output.Size.width()) + " x "
                                         + std::to_string(output.Size.height()));
                    }
                    if (!dated && inside && call.Op == QLatin1String("TextOut") && call.Text.contains(date)) {
                        dated = true;
                        tRecordingCanvas probe(output.Kind, output.Ppi);
                        probe.SetState(call.State);
                        dateSize[output.Name] = probe.FontPixelSize() / PageScale(output.Params);
                    }
                }
                if (kind.Wheel && !dated)
                    fault(where + " (date)", chart + "no \"" + date.toStdString() + "\" inside");
                // Texts may touch, as they may by a pixel or two in the GIF,
                // but not print over each other: the tolerance is two of
                // the GIF's pixels at this output's scale.
                const int tolerance =
                    std::max(2, static_cast<int>(std::lround(2.0 * PageScale(output.Params) / gifScale)));
                for (const tTextGroups::tGroup& group : groups.Groups) {
                    std::vector<std::pair<QRect, QString>> texts;
                    std::vector<std::size_t> owner;
                    for (std::size_t m = 0; m < group.Members.size(); ++m)
                        for (const tCanvasCall* call : group.Members[m].Of(canvas)) {
                            texts.emplace_back(boxes.Of(*call), call->Text);
                            owner.push_back(m);
                        }
                    bool found = false;
                    for (std::size_t i = 0; i < texts.size() && !found; ++i)
                        for (std::size_t j = i + 1; j < texts.size() && !found; ++j) {
                            // A glyph and its own degree label are one mark.
                            if (owner[i] == owner[j] && group.Name != "data table")
                                continue;
                            const int depth = Overlap(texts[i].first, texts[j].first);
                            if (depth <= tolerance)
                                continue;
                            found = true;
                            fault(where + ", " + group.Name,
                                  chart + "\"" + texts[i].second.toStdString() + "\" and \""
                                      + texts[j].second.toStdString() + "\" overlap by " + std::to_string(depth)
                                      + " px (tolerance " + std::to_string(tolerance) + ")");
                        }
                }
                // No line of a cusp runs through its own label, and no line
                // of a wheel or of its cusps through a glyph (a line may
                // touch a text).
                const auto through = [&](const tOwnCalls& lines, const tOwnCalls& texts) -> const tCanvasCall* {
                    for (const tCanvasCall* text : texts.Of(canvas)) {
                        const QRectF inner =
                            QRectF(boxes.Of(*text)).adjusted(tolerance, tolerance, -tolerance, -tolerance);
                        if (inner.isEmpty())
                            continue;
                        for (const tCanvasCall* line : lines.Of(canvas, "LineTo")) {
                            const std::vector<int>& a = line->Args;
                            if (SegmentMeetsBox(QPointF(a[0], a[1]), QPointF(a[2], a[3]), inner))
                                return text;
                        }
                    }
                    return nullptr;
                };
                for (const tOwnCalls& cusp : groups.Cusps)
                    if (const tCanvasCall* text = through(cusp, cusp)) {
                        fault(where + ", cusp labels",
                              chart + "its line runs through \"" + text->Text.toStdString() + "\"");
                        break;
                    }
                const auto crossedGlyph = [&]() -> std::string {
                    for (const tTextGroups::tWheelCalls& wheel : groups.Wheels)
                        for (const tOwnCalls& glyph : wheel.Glyphs) {
                            if (const tCanvasCall* text = through(wheel.Wheel, glyph))
                                return "a line of the wheel runs through \"" + text->Text.toStdString() + "\"";
                            for (const tOwnCalls& cusp : wheel.Cusps)
                                if (const tCanvasCall* text = through(cusp, glyph))
                                    return "a line of a cusp runs through \"" + text->Text.toStdString() + "\"";
                        }
                    return {};
                };
                if (const std::string crossed = crossedGlyph(); !crossed.empty())
                    fault(where + ", glyphs", chart + crossed);
            }
            // Texts stand as large beside the page in every output as in
            // the GIF; whole points allow some rounding.
            const auto gif = dateSize.find(QStringLiteral("GIF"));
            for (const auto& [name, size] : dateSize)
                if (gif != dateSize.end() && std::abs(size / gif->second - 1.0) > 0.15)
                    fault(kind.Name + ", " + name.toStdString() + " (text size)",
                          "the date is " + std::to_string(std::lround(100.0 * size / gif->second))
                              + " % of its size in the GIF");
        }
    }
    fault.Report("chart(s)");
}

// The outline of a shape as a polyline in device pixels (a pie's with its
// two radii), sampled finely along its curves.
QPolygonF Outline(const tCanvasCall& call)
{
    const std::vector<int>& a = call.Args;
    if (call.Op == QLatin1String("LineTo"))
        return QPolygonF({QPointF(a[0], a[1]), QPointF(a[2], a[3])});
    if (call.Op == QLatin1String("Rectangle"))
        return QPolygonF({QPointF(a[0], a[1]), QPointF(a[2], a[1]), QPointF(a[2], a[3]), QPointF(a[0], a[3]),
                          QPointF(a[0], a[1])});
    if (call.Op != QLatin1String("Ellipse") && call.Op != QLatin1String("Arc") && call.Op != QLatin1String("Pie"))
        return {};
    // An ellipse is the arc of a whole turn.
    std::vector<int> arc = a;
    if (call.Op == QLatin1String("Ellipse"))
        arc.insert(arc.end(), {a[2], (a[1] + a[3]) / 2, a[2], (a[1] + a[3]) / 2});
    QPolygonF line = ArcLine(arc, 1440);
    const QPointF c = QRectF(QPointF(a[0], a[1]), QPointF(a[2], a[3])).center();
    if (call.Op == QLatin1String("Pie")) {
        line.prepend(c);
        line << c;
    }
    return line;
}

// Whether a drawing call puts ink into the box: a line or an outline runs
// through it, a filled shape covers its centre, a text's ink meets it.
bool InksBox(const tCanvasCall& call, const QRectF& box, tBoxes& boxes)
{
    if (call.Op == QLatin1String("TextOut"))
        return !call.Text.trimmed().isEmpty() && QRectF(boxes.Of(call)).intersects(box);
    if (call.Op == QLatin1String("FloodFill"))
        return box.contains(QPointF(call.Args[0], call.Args[1]));
    const QPolygonF outline = Outline(call);
    if (call.State.PenStyle != tPenStyle::Clear)
        for (qsizetype i = 0; i + 1 < outline.size(); ++i)
            if (SegmentMeetsBox(outline[i], outline[i + 1], box))
                return true;
    const bool filled = call.State.BrushStyle == tBrushStyle::Solid && call.Op != QLatin1String("LineTo")
                        && call.Op != QLatin1String("Arc");
    return filled && outline.containsPoint(box.center(), Qt::OddEvenFill);
}

// Besides the outputs of every picture: windows of other sizes (a small
// one, one maximised on a 1600 x 1000 screen) and GIFs of other widths.
std::vector<tOutput> MoreSizes(TGraphicWindow& w)
{
    std::vector<tOutput> outputs = Outputs(w);
    for (const QSize screen : {QSize(400, 300), QSize(300, 400), QSize(1550, 880)})
        outputs.push_back({QStringLiteral("screen %1x%2").arg(screen.width()).arg(screen.height()), screen,
                           tCanvasKind::Screen, 96, w.PaintParams(screen.width(), screen.height()),
                           [screen](TGraphicWindow& window, tCanvas& canvas) {
                               window.SetPaint(&canvas, screen.width(), screen.height());
                           }});
    for (const int width : {400, 1600}) {
        const tPictureGeometry gif = w.GifGeometry(width);
        outputs.push_back({QStringLiteral("GIF %1").arg(width), gif.Size, tCanvasKind::Bitmap, 96, gif.Params,
                           [gif](TGraphicWindow& window, tCanvas& canvas) { window.DrawPicture(&canvas, gif); }});
    }
    return outputs;
}

// A name is shortened only where something else of the page would be drawn
// over its letters: everyday names, with descenders or without, stand
// whole in every picture of every page that writes names, at every size;
// a name too long for its corner is shortened so that nothing else of the
// page runs through it or covers it, and what is left of it begins as the
// name does.
TEST_F(PicturesTest, NamesAreShortenedOnlyWhereSomethingDrawsOverThem)
{
    struct tName {
        const char* Case;
        std::string Name;
        std::string First;
        bool Long;
    };
    const tName names[] = {
        {"a p under the line", "Dupont", "Anna", false},
        {"y and Q", "Gray", "Quincy", false},
        {"no descender", "Martin", "Anna", false},
        {"a short name", "Kim", "Anna", false},
        {"p, g and y", "Dupont", "Peggy", false},
        {"too long for its corner", "Wolfeschlegelsteinhausenbergerdorff-Hubertus",
         "Maximilian Alexander Bartholomew", true},
    };
    using C = const tChart&;
    std::vector<tKind> kinds;
    for (int kind : WheelGraphKinds())
        kinds.push_back({"wheel " + std::to_string(kind), true, [kind](C a, C) -> TGraphicWindow* {
                             return NewWheelWindow(kind, nullptr, a, nullptr);
                         }});
    kinds.push_back({"bi-wheel", true, [](C a, C b) { return new tCompare2GWindow(nullptr, a, b); }});
    kinds.push_back({"style-2 bi-wheel", true, [](C a, C b) { return new tCompare2GUSWindow(nullptr, a, b); }});
    kinds.push_back({"side by side", true, [](C a, C b) { return new TSideBySideWindow(nullptr, a, b); }});
    kinds.push_back({"style-2 side by side", true, [](C a, C b) { return new TUSSideBySideWindow(nullptr, a, b); }});
    kinds.push_back({"houses sky", false, [](C a, C) { return new tSkyViewHWindow(nullptr, a, nullptr); }});
    tFaults fault;
    int shortened = 0;
    for (const tName& row : names) {
        // The long name on charts whose angles stand in other places; the
        // everyday names on the Lyon chart of the first chart most users
        // make, on one with and one without a birth time.
        std::vector<std::pair<std::size_t, std::size_t>> pairs = {{0, 1}, {11, 12}, {26, 27}};
        if (!row.Long)
            pairs = {{40, 0}, {9, 10}};
        auto lyon = std::make_unique<tChart>();
        testcharts::SetBirth(*lyon, 1985, 7, 14, 15, 30, -2.0, 45.45, -4.50);
        lyon->HouseSystem = 0;
        TheCalc().CalcChart(*lyon);
        for (const auto& [c, d] : pairs) {
            tChart& first = c == 40 ? *lyon : *charts_[c];
            tChart& second = *charts_[d];
            for (tChart* chart : {&first, &second}) {
                chart->NAME = row.Name;
                chart->FIRSTNAME = row.First;
            }
            for (const tKind& kind : kinds) {
                std::unique_ptr<TGraphicWindow> w(kind.Make(first, second));
                ASSERT_NE(w, nullptr);
                std::vector<tOwnCalls> labels;
                if (w->Page->Children != nullptr)
                    for (tBaseRec* child : *w->Page->Children)
                        if (auto* label = dynamic_cast<tTextElement*>(child);
                            label != nullptr && label->Text.startsWith(QString::fromStdString(row.Name)))
                            labels.emplace_back(label);
                ASSERT_FALSE(labels.empty()) << kind.Name;
                const double gifScale = PageScale(w->GifGeometry(760).Params);
                for (const tOutput& output : MoreSizes(*w)) {
                    const std::string where = row.Case + std::string(", ") + kind.Name + ", " + output.Name.toStdString();
                    tRecordingCanvas canvas(output.Kind, output.Ppi);
                    output.Draw(*w, canvas);
                    tBoxes boxes(canvas);
                    const double tolerance = std::max(2.0, 2.0 * PageScale(output.Params) / gifScale);
                    for (const tOwnCalls& label : labels) {
                        const std::vector<const tCanvasCall*> own = label.Of(canvas);
                        if (own.size() != 1) {
                            fault(where, "the name is not written once");
                            continue;
                        }
                        const QString shown = own.front()->Text;
                        const QString whole = static_cast<const tTextElement*>(label.Element())->Text;
                        if (shown != whole && !row.Long)
                            fault(where, "chart " + std::to_string(c) + ": \"" + whole.toStdString()
                                             + "\" is written \"" + shown.toStdString() + "\"");
                        if (shown != whole && row.Long) {
                            ++shortened;
                            if (!shown.endsWith(QStringLiteral("...")) || shown.size() < 8
                                || !whole.startsWith(shown.chopped(3).trimmed()))
                                fault(where, "\"" + shown.toStdString() + "\" is no beginning of the name");
                        }
                        const QRectF box =
                            QRectF(boxes.Of(*own.front())).adjusted(tolerance, tolerance, -tolerance, -tolerance);
                        for (const tCanvasCall& call : canvas.Calls())
                            if (&call != own.front() && !box.isEmpty() && InksBox(call, box, boxes)) {
                                fault(where, "chart " + std::to_string(c) + ": " + call.Op.toStdString() + " \""
                                                 + call.Text.toStdString() + "\" over \"" + shown.toStdString()
                                                 + "\"");
                                break;
                            }
                    }
                }
            }
        }
    }
    EXPECT_GT(shortened, 0) << "no name was too long for its corner";
    fault.Report("time(s)");
}

// The point names of every shipped language (lang/??.txt) in the data table
// of every wheel page that has one, in every picture at every size: each
// name written whole, its ink clear of the sign glyphs, the degrees and
// the frame; a chart without a birth time has no rows of angles in its
// table nor in its aspect grid.
TEST_F(PicturesTest, DataTablesWriteEveryLanguagesPointNamesClearOfTheSignsAndDegrees)
{
    const QDir folder(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/lang"));
    const QStringList files = folder.entryList({QStringLiteral("??.txt")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 3) << folder.path().toStdString();
    tFaults fault;
    for (const QString& file : files) {
        tIniFile language;
        ASSERT_TRUE(language.Load(folder.filePath(file))) << file.toStdString();
        QStringList names;
        for (tOptionItem& record : Records().Bodies)
            if (GridIndex(record.NUM) >= 0) {
                record.NAME = language.ReadString(QStringLiteral("PlanetName"), QString::number(record.NUM));
                ASSERT_FALSE(record.NAME.isEmpty()) << file.toStdString() << ", point " << record.NUM;
                names << record.NAME;
            }
        ASSERT_EQ(names.size(), 12);
        ReloadRecords();
        for (const std::size_t c : {std::size_t{0}, std::size_t{9}}) {
            const tChart& chart = *charts_[c];
            const std::size_t rows = chart.HasHouses() ? 12 : 10;
            for (int kind : WheelGraphKinds()) {
                if (kind < 11)
                    continue;
                std::unique_ptr<TGraphicWindow> w(NewWheelWindow(kind, nullptr, chart, nullptr));
                ASSERT_NE(w, nullptr);
                const std::vector<tAspectsGrid*> grids = ChildrenOf<tAspectsGrid>(*w->Page);
                const std::vector<tDataGrid*> tables = ChildrenOf<tDataGrid>(*w->Page);
                ASSERT_EQ(grids.size(), 1u);
                ASSERT_EQ(tables.size(), 1u);
                // The diagonal and the staircase of the grid's points.
                EXPECT_EQ(ChildrenOf<tGPlanet>(*grids.front()).size(), rows);
                EXPECT_EQ(PrimitivesOf<tLine>(*grids.front()).size(), 2 * rows);
                const tOwnCalls table(tables.front());
                for (const tOutput& output : MoreSizes(*w)) {
                    const std::string where = file.toStdString() + ", wheel " + std::to_string(kind) + ", "
                                              + output.Name.toStdString();
                    const std::string which = "chart " + std::to_string(c) + ": ";
                    tRecordingCanvas canvas(output.Kind, output.Ppi);
                    output.Draw(*w, canvas);
                    tBoxes boxes(canvas);
                    const std::vector<const tCanvasCall*> texts = table.Of(canvas);
                    const std::vector<const tCanvasCall*> frame = table.Of(canvas, "LineTo");
                    if (texts.size() != 3 * rows) {
                        fault(where, which + std::to_string(texts.size()) + " texts in the table");
                        continue;
                    }
                    // The names first, then each row's sign glyph and degrees.
                    for (std::size_t i = 0; i < rows; ++i) {
                        const tCanvasCall& name = *texts[i];
                        if (!names.contains(name.Text))
                            fault(where + " (whole)", which + "\"" + name.Text.toStdString() + "\"");
                        const QRect ink = boxes.Of(name);
                        for (std::size_t j = rows; j < texts.size(); ++j)
                            if (ink.intersects(boxes.Of(*texts[j]))) {
                                fault(where, which + "\"" + name.Text.toStdString() + "\" runs into \""
                                                 + texts[j]->Text.toStdString() + "\"");
                                break;
                            }
                        for (const tCanvasCall* line : frame)
                            if (SegmentMeetsBox(QPointF(line->Args[0], line->Args[1]),
                                                QPointF(line->Args[2], line->Args[3]), QRectF(ink))) {
                                fault(where, which + "\"" + name.Text.toStdString() + "\" runs into the frame");
                                break;
                            }
                    }
                }
            }
        }
    }
    fault.Report("time(s)");
}

}  // namespace
