// Every chart picture of every graphic window, in every output, over the
// reference charts and charts whose points crowd an angle: what is drawn
// lies inside the picture, a wheel page shows its chart's birth date and
// time, the texts of a data table stand apart, no point glyph of a ring
// prints over another of that ring, no cusp's line runs through its own
// label, no line of a wheel or of its cusps runs through a glyph, and texts
// keep their size beside the page.

#include "engine/chart/TextHelpers.h"
#include "engine/techniques/Values.h"
#include "graphics/elements/AspectsGrid.h"
#include "graphics/elements/GPlanet.h"
#include "graphics/elements/House.h"
#include "graphics/elements/Wheel.h"
#include "graphics/pages/ChartGraph.h"
#include "graphics/pages/LabelFit.h"
#include "graphics/windows/ClockWindow.h"
#include "graphics/windows/DiagramWindows.h"
#include "graphics/windows/TwoChartWindows.h"
#include "graphics/windows/qn_gw.h"
#include "tests/graphics/windows/PicturesFixture.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

using namespace pictures;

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

}  // namespace
