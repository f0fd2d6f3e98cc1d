#pragma once

#include "platform/gui/Canvas.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <QPolygonF>

#include <functional>
#include <vector>

class tElement;
struct tCanvasCall;

/// Draws one element of a page on a canvas, the way the page is being
/// drawn (on screen, a bitmap, a metafile or a printer).
using tDrawElement = std::function<void(tElement& element, tCanvas& canvas)>;

/// Shortens every label of page that keeps clear (tTextElement::KeepClear)
/// just enough, with "...", that nothing else the page draws on a canvas of
/// this kind and resolution runs through its text: a long name stays clear
/// of the wheel beside it in every picture, whatever its size or fonts.
/// The other children are drawn once on a recording canvas to see where
/// their lines, shapes and texts fall. A label that fits keeps its text.
void FitLabels(tElement& page, tCanvasKind kind, int pixelsPerInch, const tDrawElement& draw);

/// Whether a recorded drawing call marks any pixel of box (device pixels
/// of a canvas of that resolution): a line or an outline through it, a
/// filled shape over it, a text whose ink meets it.
bool CallMeetsBox(const tCanvasCall& call, const QRect& box, int pixelsPerInch);

/// Whether some part of the segment from a to b, more than a point where
/// it only touches, lies inside box.
bool SegmentMeetsBox(QPointF a, QPointF b, const QRectF& box);

/// The part of the ellipse in the box (a[0..3], right and bottom edges
/// outside) from the radial line through (a[4], a[5]) counter-clockwise to
/// the one through (a[6], a[7]), as a polyline of steps segments; the whole
/// ellipse when the two points give one direction.
QPolygonF ArcLine(const std::vector<int>& a, int steps);

/// The box of the ink of a text output as the canvas state of the call puts
/// it at (x, y) on a canvas of that resolution.
QRect TextInkBox(const tCanvasCall& call, const QString& text, int pixelsPerInch);
