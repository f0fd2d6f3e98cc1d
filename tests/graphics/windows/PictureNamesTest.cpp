// The names the wheel pages write in every picture of every graphic window
// at every size: a name in its corner whole where nothing is drawn over it,
// else shortened clear of what is; the point names of every shipped
// language in the data tables clear of the sign glyphs and the degrees.

#include "engine/techniques/Calc2.h"
#include "engine/texts/IniFile.h"
#include "graphics/elements/AspectsGrid.h"
#include "graphics/elements/GPlanet.h"
#include "graphics/elements/TextElement.h"
#include "graphics/pages/ChartGraph.h"
#include "graphics/pages/LabelFit.h"
#include "graphics/windows/DiagramWindows.h"
#include "graphics/windows/TwoChartWindows.h"
#include "graphics/windows/qn_gw.h"
#include "tests/graphics/windows/PicturesFixture.h"
#include "tests/support/ChartBirth.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

using elements::ChildrenOf;
using elements::PrimitivesOf;
using namespace pictures;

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
                    const std::string where =
                        row.Case + std::string(", ") + kind.Name + ", " + output.Name.toStdString();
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
