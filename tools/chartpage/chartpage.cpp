// chartpage KIND OUT [--size WxH]
// chartpage --list
//
// Reads one or two charts as chartdump's JSON input lines on standard input
// (the first chart and, for the two-chart kinds, the second), builds the
// chart element or the chart page named KIND, draws it and writes it to OUT
// in the format of its extension: .png, .gif (through the program's GIF
// codec), .wmf, .emf or .pdf. The size is in pixels: 760x760 unless given,
// but 760x570 for the landscape pages (graph11 to graph14) and 760x1011 for
// the portrait ones (graph21 to graph24), drawn as the graphic windows export
// them (the side-by-side pages scaled down into the picture, as their two
// wheels reach beyond the page's square); metafiles take it as their picture
// size, a PDF page as pixels at 96 dpi. The metafiles of the wheel pages are
// those of their windows' metafile export, 1000x1000, 1000x750 or 750x1000
// unless a size is given. Texts stand as large beside the page in every
// format as in the kind's PNG or GIF. The diagram pages draw their data as
// well: the chart values of data/values, a previsions run of 30 daily steps
// from the second chart's moment, the lunar phases around the chart's moment;
// they are drawn with a graphic window's margin, as their labels run along
// the page's edges. Besides chartdump's fields an input line may carry
// "name", "first" and "place" strings, which labels and titles show. The
// display records are those of the shipped points table, with the settings'
// defaults (glyphs shown); the wheels start where the user had the
// program's wheels start (the Ascendant at 9 o'clock unless the user chose
// otherwise) and write dates in the program's order for the user (the one
// chosen in the program, else that of the user's regional settings), so
// that a chart looks as in the program; a chart without a birth time has
// 0 degrees Aries at 9 o'clock.
//
// Exit status 0 on success; otherwise a message on standard error and 1 for
// a failure, 2 for wrong arguments.

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/Options.h"
#include "engine/techniques/AspectSettings.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Values.h"
#include "graphics/display/Element.h"
#include "graphics/elements/AspectsGrid.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/elements/SkyBackground.h"
#include "graphics/elements/Wheel.h"
#include "graphics/elements/Wheel3.h"
#include "graphics/gif/GifUnit.h"
#include "graphics/pages/ChartGraph.h"
#include "graphics/pages/DiagramPages.h"
#include "graphics/pages/PageGeometry.h"
#include "graphics/pages/SkyViewPages.h"
#include "platform/gui/EmfCanvas.h"
#include "platform/gui/PagedCanvas.h"
#include "platform/gui/PainterCanvas.h"
#include "platform/gui/WmfCanvas.h"
#include "tools/common/ChartInput.h"
#include "tools/common/Json.h"
#include "tools/common/PointsTable.h"
#include "tools/common/UserSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>

#include <array>
#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One kind of picture: its name, how many charts it needs and the element
// it puts on the page root (whose origin is the page's centre for wheels).
struct tKind {
    const char* Name;
    int Charts;
    bool Centred;
    std::function<tElement*(tElement*, const tChartPair&)> Make;
};

// The wheels with the radii of their single-wheel pages, the grids at their
// default cell sizes (drawn with a diagram page's margin).
const std::vector<tKind>& Kinds()
{
    static const std::vector<tKind> kinds = {
        {"wheel", 1, true, [](tElement* p, const tChartPair& c) { return new tWheel(p, c, 2400, 3400); }},
        {"uswheel", 1, true, [](tElement* p, const tChartPair& c) { return new tUSWheel(p, c, 3000, 4000, 640); }},
        {"wheel3", 1, true,
         [](tElement* p, const tChartPair& c) { return new tWheel3(p, c, 400, 2400, 4000, 4800); }},
        {"wheel4", 1, true,
         [](tElement* p, const tChartPair& c) { return new tWheel4(p, c, 400, 2400, 4000, 4800, 5000); }},
        {"twowheel", 2, true, [](tElement* p, const tChartPair& c) { return new tTwoWheel(p, c, 2400, 3400); }},
        {"ustwowheel", 2, true,
         [](tElement* p, const tChartPair& c) { return new tUSTwoWheel(p, c, 2500, 3500, 500); }},
        {"aspectsgrid", 1, false, [](tElement* p, const tChartPair& c) { return new tAspectsGrid(p, c, 80); }},
        {"datagrid", 1, false,
         [](tElement* p, const tChartPair& c) {
             auto* grid = new tDataGrid(p, c);
             grid->X = grid->Y = 1750;  // the 6500-unit table in the middle
             return grid;
         }},
    };
    return kinds;
}

struct tFailure {
    std::string Message;
};

// What the diagram pages draw besides the charts; it outlives the page.
struct tPageData {
    tValueRec Positive;
    tValueRec Negative;
    tPrevCollection Previsions;
    tLunarPhases Phases{};
};

// The chart pages: the wheel kinds by number ("graph01" .. "graph24"), the
// clock, the two-chart pages and the diagram pages (made with their data,
// on a background of their own where the window has one).
struct tPageKind {
    std::string Name;
    int Charts;
    int Number;  // wheel kind number; 0 for the others
    std::function<tChartGraph*(const tChartPair&)> Make;
    std::function<tChartGraph*(const tChartPair&, tPageData&)> MakeDiagram = {};
    std::function<tColorRef(const tChart&, TOptions&)> Background = {};
    // How the page lands in a picture of a size, when not at 100 % from
    // the picture's corner.
    std::function<tPictureGeometry(QSize)> Geometry = {};
};

// The tropical sky as its window shows it: its day colour while the Sun
// is up, else its night colour.
tColorRef SkyColour(const tChart& chart, TOptions& options)
{
    const tOptionItem& sky = options.SkyItem(1);
    return static_cast<tColorRef>(SunAboveHorizon(chart) ? sky.COLORUPPER : sky.COLORNATAL);
}

tPageKind Diagram(const char* name, int charts, std::function<tChartGraph*(const tChartPair&, tPageData&)> make,
                  std::function<tColorRef(const tChart&, TOptions&)> background = {})
{
    return {name, charts, 0, {}, std::move(make), std::move(background)};
}

const std::vector<tPageKind>& PageKinds()
{
    static const std::vector<tPageKind> kinds = [] {
        std::vector<tPageKind> out;
        for (int number : WheelGraphKinds()) {
            char name[16];
            std::snprintf(name, sizeof name, "graph%02d", number);
            out.push_back({name, 1, number, [number](const tChartPair& c) { return NewWheelGraph(number, c); }});
        }
        out.push_back({"clock", 1, 0, [](const tChartPair& c) { return new tClockGraph(c, 60); }});
        out.push_back({"twograph", 2, 0, [](const tChartPair& c) { return new tTwoGraph(c); }});
        out.push_back({"ustwograph", 2, 0, [](const tChartPair& c) { return new tUSTwoGraph(c); }});
        // Two wheels side by side are wider than the page's square: the
        // picture shows all of them, as the side-by-side windows do.
        const auto sideBySide = [](QSize size) { return SideBySideGeometry(size.width(), size.height()); };
        out.push_back({"sidebyside", 2, 0, [](const tChartPair& c) { return new tSideBySideGraph(c); }, {}, {},
                       sideBySide});
        out.push_back({"ussidebyside", 2, 0, [](const tChartPair& c) { return new tUSSideBySideGraph(c); }, {}, {},
                       sideBySide});
        using D = tPageData;
        out.push_back(Diagram("linegraph", 1, [](const tChartPair& c, D&) { return new tLineGraph(c, 7 * 1440); }));
        out.push_back(Diagram("translinegraph", 2,
                              [](const tChartPair& c, D&) { return new tTransLineGraph(c, 7 * 1440, 0); }));
        out.push_back(Diagram("translinegraph1", 2,
                              [](const tChartPair& c, D&) { return new tTransLineGraph(c, 7 * 1440, 1); }));
        out.push_back(Diagram("valuepie", 1,
                              [](const tChartPair& c, D& d) { return new tValuePie(c, &d.Positive, &d.Negative); }));
        out.push_back(Diagram("valuebar", 1,
                              [](const tChartPair& c, D& d) { return new tValueBar(c, &d.Positive, &d.Negative); }));
        out.push_back(Diagram("prevgraph", 2, [](const tChartPair& c, D& d) { return new tPrevGraph(c, &d.Previsions); }));
        out.push_back(Diagram("mooncycle", 1, [](const tChartPair& c, D& d) { return new tMoonGraph(c, d.Phases); }));
        out.push_back(Diagram("aspectsgraph", 1, [](const tChartPair& c, D&) { return new tAspectsGraph(c); }));
        out.push_back(
            Diagram("skyviewz", 1, [](const tChartPair& c, D&) { return new tSkyViewZGraph(c); }, SkyColour));
        out.push_back(Diagram("skyviewh", 1, [](const tChartPair& c, D&) { return new tSkyViewHGraph(c); }));
        return out;
    }();
    return kinds;
}

const tKind* FindKind(const std::string& name)
{
    for (const tKind& kind : Kinds())
        if (name == kind.Name)
            return &kind;
    return nullptr;
}

const tPageKind* FindPageKind(const std::string& name)
{
    for (const tPageKind& kind : PageKinds())
        if (name == kind.Name)
            return &kind;
    return nullptr;
}

// The VAL rows of data/values: the chart values the value pages draw.
class tValueRows : public tValueSource {
public:
    explicit tValueRows(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw tFailure{"cannot read " + path.toStdString()};
        while (!file.atEnd()) {
            const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t'));
            bool ok = fields.size() == 13;
            std::array<int32_t, 13> v{};
            for (int i = 0; ok && i < 13; ++i)
                v[static_cast<std::size_t>(i)] = fields[i].toInt(&ok);
            if (ok)
                rows_.push_back(v);
        }
    }
    bool QueryValue(int32_t section, int32_t typ, int32_t planet1, int32_t planet2, int32_t aspect,
                    tValueRec& row) override
    {
        for (const auto& v : rows_)
            if (v[0] == section && v[1] == typ && v[2] == planet1 && v[3] == planet2 && v[4] == aspect) {
                for (int d = 1; d <= 8; ++d)
                    row.SetValue(d, v[static_cast<std::size_t>(4 + d)]);
                return true;
            }
        return false;
    }

private:
    std::vector<std::array<int32_t, 13>> rows_;
};

// The data of the diagram pages for the pair: the values of the first
// chart, a previsions run of 30 daily steps of the first chart's transits
// from the second chart's moment, and the lunar phases around the second
// chart's moment (the first's without one).
void FillPageData(const tChartPair& pair, const tAspectSettings& aspects, tPageData& data)
{
    tValueRows rows(QStringLiteral(QUINTARA_VALUE_ROWS));
    tValues(pair.First, 0, rows, aspects).Calc(data.Positive, data.Negative);
    const tcalc2& calc = TheCalc();
    tChart work;
    work.Assign(pair.Second != nullptr ? *pair.Second : *pair.First);
    calc.CalcChart(work);
    calc.CalcLunarPhases(work, data.Phases);
    if (pair.Second == nullptr)
        return;
    tChart transit;
    transit.Assign(*pair.First);
    static_cast<tDateTimeRec&>(transit) = static_cast<const tDateTimeRec&>(*pair.Second);
    tAspectsCollection found;
    for (int step = 0; step < 30; ++step) {
        calc.CalcChart(transit);
        found.Clear();
        calc.CalcTransitAspects(*pair.First, transit, found, aspects);
        calc.ScoreAspectsByOrb(found, aspects);
        auto* rec = new tPrevisionRec;
        for (const tAspectrec* a : found)
            (a->score > 0 ? rec->positive : rec->negative) += a->score;
        rec->total = rec->positive + rec->negative;
        rec->Year = transit.Year;
        rec->Month = transit.Month;
        rec->Day = transit.Day;
        rec->Hour = transit.Hour;
        rec->Minute = transit.Minute;
        data.Previsions.Add(rec);
        transit.Day = static_cast<uint16_t>(transit.Day + 1);
        NormalizeDateTime(transit);
    }
}

// Whether the size came from the command line.
bool sizeGiven_ = false;

// The charts of standard input, computed; at most two.
std::vector<std::unique_ptr<tChart>> ReadCharts()
{
    std::vector<std::unique_ptr<tChart>> charts;
    std::string line;
    int lineNumber = 0;
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        if (charts.size() == 2)
            throw tFailure{"more than two charts on standard input"};
        tJsonValue in;
        std::string error;
        if (!ParseJson(line, in, error) || in.kind != tJsonValue::Kind::Object)
            throw tFailure{"line " + std::to_string(lineNumber) + ": " + (error.empty() ? "not an object" : error)};
        auto chart = std::make_unique<tChart>();
        if (!ChartFromJson(in, *chart, error))
            throw tFailure{"line " + std::to_string(lineNumber) + ": " + error};
        // The labels and titles of the pages show these when given.
        const auto text = [&in](const char* key) {
            const auto it = in.members.find(key);
            return it != in.members.end() && it->second.kind == tJsonValue::Kind::String ? it->second.text
                                                                                        : std::string();
        };
        chart->NAME = text("name");
        chart->FIRSTNAME = text("first");
        chart->BIRTHPLACE = text("place");
        TheCalc().CalcChart(*chart);
        charts.push_back(std::move(chart));
    }
    return charts;
}

void Check(bool ok, const QString& what)
{
    if (!ok)
        throw tFailure{what.toStdString()};
}

// The page drawn on a canvas, its texts as large beside it as textScale
// says (TextPerPageScale of the kind's bitmap picture).
void Draw(tElement& page, tCanvas& canvas, const tDrawParams& placement, double textScale)
{
    const tDrawParams p = TextSized(placement, textScale, canvas, -1);
    page.Draw(&canvas, p.X0, p.Y0, p.WScale, p.HScale, p.PctX, p.PctY, -1);
}

// The page drawn on a bitmap of the background colour.
QImage Bitmap(tElement& page, const tPictureGeometry& g, double textScale, tColorRef background)
{
    QImage image(g.Size, QImage::Format_RGB32);
    image.fill(ColorFromRef(background));
    tRasterCanvas canvas(image);
    Draw(page, canvas, g.Params, textScale);
    canvas.Finish();
    return image;
}

template <class tMetafile>
void WriteMetafile(tElement& page, const tPictureGeometry& g, double textScale, const QString& path)
{
    tMetafile canvas(g.Size.width(), g.Size.height());
    Draw(page, canvas, g.Params, textScale);
    QString error;
    Check(canvas.SaveToFile(path, &error), error);
}

void WritePdf(tElement& page, const tPictureGeometry& g, double textScale, const QString& path, int32_t lineFactor)
{
    QPdfWriter writer(path);
    writer.setResolution(tPagedCanvas::PrintResolutionDpi);
    writer.setPageSize(QPageSize(QSizeF(g.Size.width() * 25.4 / 96.0, g.Size.height() * 25.4 / 96.0),
                                 QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    tPagedCanvas canvas(writer);
    // The picture's scales grow with the page's pixels.
    const double k = writer.width() / static_cast<double>(g.Size.width());
    tDrawParams placement = g.Params;
    placement.WScale = RoundHalfEven(g.Params.WScale * k);
    placement.HScale = RoundHalfEven(g.Params.HScale * k);
    const tDrawParams p = TextSized(placement, textScale, canvas, lineFactor);
    page.PrintDraw(&canvas, p.X0, p.Y0, p.WScale, p.HScale, p.PctX, p.PctY, lineFactor, 0, false);
    canvas.Finish();
}

// Writes the page in the picture g; its texts stand as large beside it as
// in the kind's bitmap picture (reference) in every format.
void Write(tElement& page, const tPictureGeometry& g, const tPictureGeometry& reference, const QString& path,
           TOptions& options, std::optional<tColorRef> colour = {})
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const tColorRef background = colour.value_or(static_cast<tColorRef>(options.BackgroundItem().COLORNATAL));
    const double textScale = TextPerPageScale(reference.Params);
    if (suffix == QLatin1String("png")) {
        Check(Bitmap(page, g, textScale, background).save(path, "PNG"), QStringLiteral("cannot write ") + path);
    } else if (suffix == QLatin1String("gif")) {
        TGifFile gif;
        gif.AddBitmap(Bitmap(page, g, textScale, background));
        gif.SaveToFile(path);
    } else if (suffix == QLatin1String("wmf")) {
        WriteMetafile<tWmfCanvas>(page, g, textScale, path);
    } else if (suffix == QLatin1String("emf")) {
        WriteMetafile<tEmfCanvas>(page, g, textScale, path);
    } else if (suffix == QLatin1String("pdf")) {
        WritePdf(page, g, textScale, path, options.PrintLineFactor);
        Check(QFileInfo(path).size() > 0, QStringLiteral("cannot write ") + path);
    } else {
        throw tFailure{"unknown output format \"" + suffix.toStdString() + "\" (png, gif, wmf, emf or pdf)"};
    }
}

int Usage()
{
    std::cerr << "usage: chartpage KIND OUT [--size WxH] < charts.jsonl\n"
                 "       chartpage --list\n";
    return 2;
}

int Run(const std::string& kindName, const QString& out, QSize size)
{
    const tKind* kind = FindKind(kindName);
    const tPageKind* pageKind = FindPageKind(kindName);
    if (kind == nullptr && pageKind == nullptr)
        throw tFailure{"unknown kind \"" + kindName + "\" (chartpage --list names them)"};
    const int needed = kind != nullptr ? kind->Charts : pageKind->Charts;

    tPointsTable table;
    QString error;
    Check(table.Read(QStringLiteral(QUINTARA_POINTS_TABLE), error), error);
    const std::vector<tPointRow> rows = table.Rows;
    SetPointRowSource([rows]() { return rows; });
    tPointsTableDatabase database(table);
    TOptions options(nullptr, &database);
    options.StartGraphic = UserWheelStart();
    // Dates are written in the order the program writes them for this user.
    options.FDateFormat = UserDateFormat();
    options.ApplyChartSettings();
    const tAspectSettings aspects = tAspectSettings::FromOptions(options);
    tChartElementEnv& env = ChartElementEnv();
    env.Options = &options;
    env.Aspects = &aspects;

    std::vector<std::unique_ptr<tChart>> charts = ReadCharts();
    if (static_cast<int>(charts.size()) < needed)
        throw tFailure{kindName + " needs " + std::to_string(needed) + " chart(s) on standard input, got "
                       + std::to_string(charts.size())};
    tChartPair pair{charts[0].get(), charts.size() > 1 ? charts[1].get() : nullptr};
    // A bi-wheel draws the first chart in its lower and the second in its
    // upper colours, as the bi-wheel windows do.
    if (needed == 2) {
        pair.First->ColorSet = 2;
        pair.Second->ColorSet = 1;
    }

    tPageData data;
    std::optional<tColorRef> colour;
    std::unique_ptr<tElement> page;
    tPictureGeometry geometry{size, {0, 0, size.width() / 10, size.height() / 10, 100, 100}};
    // The bitmap picture of the kind, whose texts every format keeps.
    std::optional<tPictureGeometry> reference;
    if (pageKind != nullptr && pageKind->MakeDiagram) {
        FillPageData(pair, aspects, data);
        page.reset(pageKind->MakeDiagram(pair, data));
        // The margin of a graphic window's picture: 250 page units at 90 %.
        geometry.Params = {250, 250, size.width() / 10, size.height() / 10, 90, 90};
        if (pageKind->Background)
            colour = pageKind->Background(*pair.First, options);
    } else if (pageKind != nullptr) {
        page.reset(pageKind->Make(pair));
        if (pageKind->Geometry)
            geometry = pageKind->Geometry(size);
        if (pageKind->Number != 0) {
            // The layouts keep their proportions: a width alone decides.
            // Metafiles are drawn as the windows export them.
            const QString suffix = QFileInfo(out).suffix().toLower();
            reference = WheelGifGeometry(pageKind->Number, sizeGiven_ ? size.width() : 760);
            geometry = *reference;
            if (suffix == QLatin1String("wmf") || suffix == QLatin1String("emf")) {
                geometry = WheelMetafileGeometry(pageKind->Number);
                if (sizeGiven_)
                    geometry = ScaledGeometry(geometry, size.width());
            }
        }
    } else {
        page = std::make_unique<tDrawing>(QString{});
        if (kind->Centred)
            page->X = page->Y = 5000;
        else
            // The grids reach the page's edges, as on their diagram page.
            geometry.Params = FramedDiagram(geometry.Params);
        page->AddChild(kind->Make(page.get(), pair));
    }
    page->Build();
    page->Compose();
    Write(*page, geometry, reference.value_or(geometry), out, options, colour);
    page.reset();
    env = tChartElementEnv();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") {
        for (const tKind& kind : Kinds())
            std::cout << kind.Name << "\n";
        for (const tPageKind& kind : PageKinds())
            std::cout << kind.Name << "\n";
        return 0;
    }
    QSize size(760, 760);
    if (args.size() == 4 && args[2] == "--size") {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$")).match(QString::fromStdString(args[3]));
        if (!m.hasMatch())
            return Usage();
        size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        sizeGiven_ = true;
        if (size.width() < 10 || size.height() < 10 || size.width() > 16384 || size.height() > 16384) {
            std::cerr << "chartpage: the size must lie between 10x10 and 16384x16384\n";
            return 2;
        }
    } else if (args.size() != 2) {
        return Usage();
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        return Run(args[0], QString::fromStdString(args[1]), size);
    } catch (const tFailure& failure) {
        std::cerr << "chartpage: " << failure.Message << "\n";
    } catch (const std::exception& e) {
        std::cerr << "chartpage: " << e.what() << "\n";
    }
    return 1;
}
