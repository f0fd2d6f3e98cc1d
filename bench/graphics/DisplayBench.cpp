// Replay speed of a wheel-sized page: painting replays recorded primitives
// only, so a repaint or an export must stay far below a frame.

#include "graphics/display/Element.h"
#include "graphics/display/RecordElement.h"
#include "platform/gui/EmfCanvas.h"
#include "platform/gui/PainterCanvas.h"
#include "platform/gui/RecordingCanvas.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// 360 spokes, 12 sector glyphs, 30 labels and two filled rings: about the
// primitives of a busy chart wheel.
class tWheelLike : public tElement {
public:
    tWheelLike() : tElement(nullptr, QStringLiteral("Bench")) {}
    void Compose() override
    {
        tElement::Compose();
        tRecordElement r(this);
        r.SetLineStyle(0, 1);
        r.SetColor(0x000000);
        r.Circle(5000, 5000, 4500);
        r.Circle(5000, 5000, 3800);
        // The starting point, (5000, 800), is at radius 4200, between the circles of 3800 and
        // 4500. Both have to be drawn first, as they bound the fill.
        r.FloodFill(5000, 5000 - 4200, 0x000000, 1);
        for (int d = 0; d < 360; ++d) {
            const double a = d * M_PI / 180.0;
            // Every fifth degree gets a mark 200 units long, the others 100, all ending on the
            // outer circle.
            const int inner = d % 5 == 0 ? 4300 : 4400;
            // The sine is subtracted because y grows downwards: the spoke of 90 degrees ends at
            // the top, at (5000, 500).
            r.Line(5000 + static_cast<int>(inner * std::cos(a)), 5000 - static_cast<int>(inner * std::sin(a)),
                   5000 + static_cast<int>(4500 * std::cos(a)), 5000 - static_cast<int>(4500 * std::sin(a)));
        }
        r.SetTextStyle(QStringLiteral("Quintara"), 2, 0, 1200);
        r.SetTextAlign(30);
        for (int s = 0; s < 12; ++s) {
            // The middle of each 30 degree sector: 15, 45 and so on to 345. The first glyph lands
            // at (8960, 3939).
            const double a = (s * 30 + 15) * M_PI / 180.0;
            // The twelve glyphs are the letters a to l, set in the Quintara font chosen above.
            r.TextOut(5000 + static_cast<int>(4100 * std::cos(a)), 5000 - static_cast<int>(4100 * std::sin(a)),
                      QString(QChar(u'a' + s)));
        }
        r.SetTextStyle(QStringLiteral("DejaVu Sans"), 1, 0, 800);
        for (int i = 0; i < 30; ++i)
            r.TextOut(1000 + 250 * i, 9500, QString::number(i));
    }
};

void BM_ReplayRaster760(benchmark::State& state)
{
    tWheelLike page;
    // Composed once, ahead of the loop, so the iterations measure Draw and the canvas but not the
    // recording of the primitives.
    page.Compose();
    QImage image(760, 760, QImage::Format_RGB32);
    for (auto _ : state) {
        // Each replay starts from a white bitmap, as a repaint would; the fill is part of the
        // measured time.
        image.fill(Qt::white);
        tRasterCanvas canvas(image);
        // The size passed is a tenth of the bitmap's, 76 for 760; the EMF benchmark likewise
        // passes 100 for 1000.
        page.Draw(&canvas, 0, 0, 76, 76, 100, 100, -1);
    }
}
BENCHMARK(BM_ReplayRaster760)->Unit(benchmark::kMillisecond);

void BM_ReplayEmf1000(benchmark::State& state)
{
    tWheelLike page;
    page.Compose();
    for (auto _ : state) {
        tEmfCanvas canvas(1000, 1000);
        page.Draw(&canvas, 0, 0, 100, 100, 100, 100, -1);
        // Finish stays inside the loop so that completing the metafile counts as part of an
        // export.
        benchmark::DoNotOptimize(canvas.Finish());
    }
}
BENCHMARK(BM_ReplayEmf1000)->Unit(benchmark::kMillisecond);

void BM_ReplayRecording(benchmark::State& state)
{
    tWheelLike page;
    page.Compose();
    for (auto _ : state) {
        tRecordingCanvas canvas;
        // Replays into a canvas that paints no bitmap, which shows the cost of walking the
        // primitives by themselves.
        page.Draw(&canvas, 0, 0, 125, 75, 90, 90, -1);
        benchmark::DoNotOptimize(canvas.Calls().size());
    }
}
BENCHMARK(BM_ReplayRecording)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Replaces whatever platform the environment names, so the run needs no display. It has to
    // come before the QGuiApplication.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
