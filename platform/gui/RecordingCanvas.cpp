/*
 * Records the drawing calls it receives as entries for later comparison and paints nothing. Moves
 * get no entry of their own, which is why a line entry holds both its ends.
 */
#include "platform/gui/RecordingCanvas.h"

#include <utility>

void tRecordingCanvas::log(const char* op, std::vector<int> args, const QString& text)
{
    // The entry keeps a copy of the state, so later pen or font changes do not alter it.
    calls_.push_back({QString::fromLatin1(op), std::move(args), text, state_});
}

void tRecordingCanvas::DoLineTo(QPoint from, QPoint to)
{
    log("LineTo", {from.x(), from.y(), to.x(), to.y()});
}

void tRecordingCanvas::DoArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    log("Arc", {x1, y1, x2, y2, x3, y3, x4, y4});
}

void tRecordingCanvas::DoPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    log("Pie", {x1, y1, x2, y2, x3, y3, x4, y4});
}

void tRecordingCanvas::DoEllipse(int x1, int y1, int x2, int y2)
{
    log("Ellipse", {x1, y1, x2, y2});
}

void tRecordingCanvas::DoRectangle(int x1, int y1, int x2, int y2)
{
    log("Rectangle", {x1, y1, x2, y2});
}

void tRecordingCanvas::DoTextOut(int x, int y, const QString& text)
{
    log("TextOut", {x, y}, text);
}

void tRecordingCanvas::DoFloodFill(int x, int y, tColorRef color, tFillStyle style)
{
    // Arguments are plain ints, so compare the colour after the same cast.
    log("FloodFill", {x, y, static_cast<int>(color), static_cast<int>(style)});
}
