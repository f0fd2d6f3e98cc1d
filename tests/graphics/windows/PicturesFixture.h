#pragma once

// What the tests of the pictures of every graphic window share: the
// reference charts and charts whose points crowd an angle, the outputs a
// window draws its page into, the boxes of what a recording draws, the
// calls of one element within a recording, and a list of faults reported
// once a place.

#include "engine/chart/Chart.h"
#include "engine/techniques/Previsions.h"
#include "graphics/display/Primitives.h"
#include "graphics/pages/LabelFit.h"
#include "graphics/pages/PageGeometry.h"
#include "graphics/windows/Graph_w.h"
#include "platform/gui/RecordingCanvas.h"
#include "tests/graphics/elements/ElementFixture.h"

#include <QFontMetrics>
#include <QHash>
#include <QPolygonF>
#include <QRect>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pictures {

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
double PageScale(const tDrawParams& p);
// The outputs of every picture of a window: screens of four shapes, the
// GIF, the clipboard's picture and metafile, the metafile export and the
// print on A4 in the window's orientation or in both.
std::vector<tOutput> Outputs(TGraphicWindow& w);
// Besides those: windows of other sizes (a small one, one maximised on a
// 1600 x 1000 screen) and GIFs of other widths.
std::vector<tOutput> MoreSizes(TGraphicWindow& w);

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

class PicturesTest : public elements::tElementTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Weekly previsions over a year from the second chart's moment.
    static void Previsions(const tChart& natal, const tChart& from, tPrevCollection& run);
    // Charts whose points crowd an angle, each checked to be what its name
    // says, and the bi-wheel pair whose second chart's point stands on the
    // first chart's Ascendant.
    void Crowd();

    struct tPair {
        std::string Name;
        const tChart* First;
        const tChart* Second;
    };
    // The reference charts, named so that the wheel pages write their
    // dates, each in another house system (every tenth without a birth
    // time); the crowded charts; the pairs the windows are opened on.
    std::vector<std::unique_ptr<tChart>> charts_;
    std::vector<std::unique_ptr<tChart>> crowded_;
    std::vector<tPair> pairs_;
};

}  // namespace pictures
