#include "graphics/pages/LabelFit.h"

#include "graphics/display/Element.h"
#include "graphics/display/Primitives.h"
#include "graphics/elements/ChartElement.h"
#include "graphics/elements/TextElement.h"
#include "platform/gui/RecordingCanvas.h"

#include <QFontMetrics>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

bool SegmentMeetsBox(QPointF a, QPointF b, const QRectF& box)
{
    double from = 0.0, to = 0.0;
    return SegmentInBox(a, b, box, from, to);
}

QPolygonF ArcLine(const std::vector<int>& a, int steps)
{
    const QRectF box(QPointF(a[0], a[1]), QPointF(a[2], a[3]));
    const QPointF c = box.center();
    const auto angle = [&](int x, int y) { return std::atan2(-(y - c.y()), x - c.x()); };
    const double from = angle(a[4], a[5]);
    double to = angle(a[6], a[7]);
    while (to <= from)
        to += 2 * M_PI;
    // The right and bottom edges of the box lie outside the shape.
    const double rx = (box.width() - 1) / 2, ry = (box.height() - 1) / 2;
    QPolygonF line;
    for (int i = 0; i <= steps; ++i) {
        const double t = from + (to - from) * i / steps;
        const double cs = std::cos(t) / rx, sn = std::sin(t) / ry;
        const double r = rx > 0 && ry > 0 ? 1.0 / std::sqrt(cs * cs + sn * sn) : 0.0;
        line << QPointF(c.x() + r * std::cos(t), c.y() - r * std::sin(t));
    }
    return line;
}

namespace {

// Points along the curves of the shapes a label is checked against.
constexpr int kArcSteps = 360;

bool PolylineMeets(const QPolygonF& line, const QRectF& box)
{
    for (qsizetype i = 0; i + 1 < line.size(); ++i)
        if (SegmentMeetsBox(line[i], line[i + 1], box))
            return true;
    return false;
}

// Where a point lies against the ellipse of centre c and half axes rx, ry:
// below 1 inside, above 1 outside.
double EllipseMeasure(QPointF p, QPointF c, double rx, double ry)
{
    if (rx <= 0 || ry <= 0)
        return p == c ? 0.0 : 2.0;
    const double dx = (p.x() - c.x()) / rx, dy = (p.y() - c.y()) / ry;
    return dx * dx + dy * dy;
}

bool EllipseMeets(const std::vector<int>& a, const QRectF& box, double pen, bool filled, bool outlined)
{
    const QRectF shape(QPointF(a[0], a[1]), QPointF(a[2], a[3]));
    const QPointF c = shape.center();
    const double rx = shape.width() / 2, ry = shape.height() / 2;
    // The point of the box nearest to the centre, and its corner farthest.
    const QPointF nearest(std::clamp(c.x(), box.left(), box.right()), std::clamp(c.y(), box.top(), box.bottom()));
    double farthest = 0.0;
    for (const QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
        farthest = std::max(farthest, EllipseMeasure(corner, c, std::max(rx - pen, 0.0), std::max(ry - pen, 0.0)));
    const bool reaches = EllipseMeasure(nearest, c, rx + pen, ry + pen) <= 1.0;
    if (filled)
        return reaches;
    // An outline alone meets the box unless the box lies wholly inside it.
    return outlined && reaches && farthest >= 1.0;
}

bool RectangleMeets(const std::vector<int>& a, const QRectF& box, double pen, bool filled, bool outlined)
{
    const QRectF shape = QRectF(QPointF(a[0], a[1]), QPointF(a[2], a[3])).normalized();
    const QRectF reach = shape.adjusted(-pen, -pen, pen, pen);
    if (!reach.intersects(box))
        return false;
    if (filled)
        return true;
    const QRectF inner = shape.adjusted(pen, pen, -pen, -pen);
    return outlined && !(inner.isValid() && inner.contains(box));
}

}  // namespace

QRect TextInkBox(const tCanvasCall& call, const QString& text, int pixelsPerInch)
{
    tRecordingCanvas probe(tCanvasKind::Bitmap, pixelsPerInch);
    probe.SetState(call.State);
    const QString drawn = probe.ResolvedText(text);
    const QFontMetrics metrics(probe.ResolvedFont());
    const QPoint origin = probe.TextOrigin(call.Args[0], call.Args[1], drawn);
    return metrics.tightBoundingRect(drawn).translated(origin);
}

bool CallMeetsBox(const tCanvasCall& call, const QRect& box, int pixelsPerInch)
{
    const std::vector<int>& a = call.Args;
    // The pixels of the box by their coordinates (first to last), which a
    // line of one pixel marks when it passes through one of them.
    const QRectF area(QPointF(box.left(), box.top()), QPointF(box.right(), box.bottom()));
    const bool outlined = call.State.PenStyle != tPenStyle::Clear;
    const bool filled = call.State.BrushStyle == tBrushStyle::Solid;
    // What a wider pen adds on either side of its line.
    const double pen = (std::max(call.State.PenWidth, 1) - 1) / 2.0;
    const QRectF reach = area.adjusted(-pen, -pen, pen, pen);
    if (call.Op == QLatin1String("TextOut"))
        return !call.Text.trimmed().isEmpty() && TextInkBox(call, call.Text, pixelsPerInch).intersects(box);
    if (call.Op == QLatin1String("LineTo"))
        return outlined && SegmentMeetsBox(QPointF(a[0], a[1]), QPointF(a[2], a[3]), reach);
    if (call.Op == QLatin1String("FloodFill"))
        return area.contains(QPointF(a[0], a[1]));
    if (call.Op == QLatin1String("Ellipse"))
        return EllipseMeets(a, area, pen, filled, outlined);
    if (call.Op == QLatin1String("Rectangle"))
        return RectangleMeets(a, area, pen, filled, outlined);
    if (call.Op == QLatin1String("Arc"))
        return outlined && PolylineMeets(ArcLine(a, kArcSteps), reach);
    if (call.Op == QLatin1String("Pie")) {
        QPolygonF outline = ArcLine(a, kArcSteps);
        outline.prepend(QRectF(QPointF(a[0], a[1]), QPointF(a[2], a[3])).center());
        outline.append(outline.front());
        if (PolylineMeets(outline, reach))
            return outlined || filled;
        return filled && outline.containsPoint(area.center(), Qt::OddEvenFill);
    }
    return false;
}

void FitLabels(tElement& page, tCanvasKind kind, int pixelsPerInch, const tDrawElement& draw)
{
    std::vector<tTextElement*> labels;
    std::vector<tElement*> others;
    if (page.Children != nullptr)
        for (tBaseRec* child : *page.Children) {
            auto* element = static_cast<tElement*>(child);
            auto* label = dynamic_cast<tTextElement*>(element);
            if (label != nullptr && label->KeepClear)
                labels.push_back(label);
            else
                others.push_back(element);
        }
    if (labels.empty())
        return;
    // The probes stand for the canvas but are no screen: drawing on them
    // must not move the positions that clicks are compared with.
    const tCanvasKind probeKind = kind == tCanvasKind::Screen ? tCanvasKind::Bitmap : kind;
    tRecordingCanvas rest(probeKind, pixelsPerInch);
    for (tElement* element : others)
        draw(*element, rest);
    // The texts' boxes once: only the label's own box changes below.
    std::vector<QRect> textBoxes(rest.Calls().size());
    for (std::size_t i = 0; i < rest.Calls().size(); ++i) {
        const tCanvasCall& call = rest.Calls()[i];
        if (call.Op == QLatin1String("TextOut") && !call.Text.trimmed().isEmpty())
            textBoxes[i] = TextInkBox(call, call.Text, pixelsPerInch);
    }
    for (tTextElement* label : labels)
        label->ShowText(label->Text);
    // In the page's order: a name yields to the date lines after it, which
    // are short and stand where their corners put them.
    for (tTextElement* label : labels) {
        tRecordingCanvas peers(probeKind, pixelsPerInch);
        for (tTextElement* peer : labels)
            if (peer != label)
                draw(*peer, peers);
        tRecordingCanvas own(probeKind, pixelsPerInch);
        draw(*label, own);
        const tCanvasCall* text = nullptr;
        for (const tCanvasCall& call : own.Calls())
            if (call.Op == QLatin1String("TextOut"))
                text = &call;
        if (text == nullptr)
            continue;
        const auto clear = [&](const QString& candidate) {
            // The label's ink and a pixel around it, which smoothing may
            // tint.
            const QRect box = TextInkBox(*text, candidate, pixelsPerInch).adjusted(-1, -1, 1, 1);
            for (std::size_t i = 0; i < rest.Calls().size(); ++i) {
                const tCanvasCall& call = rest.Calls()[i];
                if (call.Op == QLatin1String("TextOut") ? textBoxes[i].intersects(box)
                                                         : CallMeetsBox(call, box, pixelsPerInch))
                    return false;
            }
            return std::none_of(peers.Calls().begin(), peers.Calls().end(),
                                [&](const tCanvasCall& call) { return CallMeetsBox(call, box, pixelsPerInch); });
        };
        const QString whole = text->Text;
        if (const QString shown = ShortenedText(whole, clear); shown != whole)
            label->ShowText(shown);
    }
}
