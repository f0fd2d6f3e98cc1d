/*
 * Each call becomes a new primitive handed to Target through AddPrimitive, in the order of the
 * calls. Settings such as colour, line style, text style and alignment are primitives too,
 * standing in the same sequence as the shapes and texts. A Compose therefore records its settings
 * before the lines and texts meant to use them.
 */
#include "graphics/display/RecordElement.h"

#include <utility>

void tRecordElement::Arc(int32_t X, int32_t Y, double StartAngle, double EndAngle, int32_t R)
{
    Target->AddPrimitive(new tArc(X, Y, StartAngle, EndAngle, R));
}

void tRecordElement::Circle(int32_t X, int32_t Y, int32_t R)
{
    Target->AddPrimitive(new tCircle(X, Y, R));
}

// The fill colour travels with the call, as it does for Ellipse, so a preceding SetColor isn't
// needed to supply it.
void tRecordElement::FloodFill(int32_t X, int32_t Y, tColorRef Color, uint8_t FillStyle)
{
    Target->AddPrimitive(new tFloodFill(X, Y, Color, FillStyle));
}

void tRecordElement::Ellipse(int32_t X, int32_t Y, int32_t RX, int32_t RY, tColorRef Color)
{
    Target->AddPrimitive(new tEllipse(X, Y, RX, RY, Color));
}

void tRecordElement::Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    Target->AddPrimitive(new tLine(X1, Y1, X2, Y2));
}

void tRecordElement::TextOut(int32_t X, int32_t Y, const QString& Text)
{
    Target->AddPrimitive(new tTextOut(X, Y, Text));
}

void tRecordElement::SetColor(tColorRef Color)
{
    Target->AddPrimitive(new tSetColor(Color));
}

void tRecordElement::SetBkColor(tColorRef Color)
{
    Target->AddPrimitive(new tSetBkColor(Color));
}

void tRecordElement::SetTextColor(tColorRef Color)
{
    Target->AddPrimitive(new tSetTextColor(Color));
}

void tRecordElement::SetLineStyle(uint8_t Style, int32_t Width)
{
    Target->AddPrimitive(new tSetLineStyle(Style, Width));
}

void tRecordElement::SetTextAlign(uint16_t Align)
{
    Target->AddPrimitive(new tSetTextAlign(Align));
}

// Size is the recorded size, not points: tChartElement::TextSize turns 10 points at SizeFactor 80
// into 800.
void tRecordElement::SetTextStyle(const QString& FontName, int32_t Charset, int32_t Style, int32_t Size)
{
    Target->AddPrimitive(new tSetTextStyle(FontName, Charset, Style, Size));
}

void tRecordElement::Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
                         int32_t Y4)
{
    Target->AddPrimitive(new tPie(X1, Y1, X2, Y2, X3, Y3, X4, Y4));
}

void tRecordElement::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    Target->AddPrimitive(new tRectangle(X1, Y1, X2, Y2));
}

// Labels comes by value and is moved on, so a caller passing a temporary pays for no copy of the
// list.
void tRecordElement::AxisLabels(int32_t Y, std::vector<tAxisLabels::tLabel> Labels)
{
    Target->AddPrimitive(new tAxisLabels(Y, std::move(Labels)));
}

// Limit is an x position, not a width. With X 1000 and Limit 4000 the text has 3000 units of room.
// The whole text is recorded along with the limit.
void tRecordElement::FittedText(int32_t X, int32_t Y, const QString& Text, int32_t Limit)
{
    Target->AddPrimitive(new tFittedText(X, Y, Text, Limit));
}
