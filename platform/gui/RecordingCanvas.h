#pragma once

#include "platform/gui/Canvas.h"

#include <QString>

#include <vector>

/// One call that reached a recording canvas, with the canvas state it was
/// made in (pen, brush, font, alignment).
struct tCanvasCall {
    QString Op;               // "LineTo", "Arc", "Pie", "Ellipse", "Rectangle", "TextOut", "FloodFill"
    std::vector<int> Args;    // device coordinates (and colour, style for FloodFill)
    QString Text;             // TextOut only
    tCanvasState State;
};

/// A canvas that draws nothing and logs every drawing call, so tests can
/// compare replays exactly. Its kind is chosen by the test (a metafile kind
/// makes text sizes double, a screen kind updates hit positions).
class tRecordingCanvas : public tCanvas {
public:
    explicit tRecordingCanvas(tCanvasKind kind = tCanvasKind::Screen, int pixelsPerInch = 96)
        : kind_(kind), pixelsPerInch_(pixelsPerInch)
    {
    }

    tCanvasKind Kind() const override { return kind_; }
    int PixelsPerInch() const override { return pixelsPerInch_; }

    const std::vector<tCanvasCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

protected:
    void DoLineTo(QPoint from, QPoint to) override;
    void DoArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void DoPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void DoEllipse(int x1, int y1, int x2, int y2) override;
    void DoRectangle(int x1, int y1, int x2, int y2) override;
    void DoTextOut(int x, int y, const QString& text) override;
    void DoFloodFill(int x, int y, tColorRef color, tFillStyle style) override;

private:
    void log(const char* op, std::vector<int> args, const QString& text = QString());

    tCanvasKind kind_;
    int pixelsPerInch_;
    std::vector<tCanvasCall> calls_;
};
