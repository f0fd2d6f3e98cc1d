#pragma once

#include "graphics/display/Element.h"
#include "graphics/display/Primitives.h"

/// Records drawing calls as primitives into one element (Target), in page
/// units relative to the element's origin. An element creates a recorder on
/// itself inside its Compose; the recorder owns nothing and draws nothing.
class tRecordElement {
public:
    explicit tRecordElement(tElement* Target) : Target(Target) {}
    virtual ~tRecordElement() = default;

    virtual void Arc(int32_t X, int32_t Y, double StartAngle, double EndAngle, int32_t R);
    virtual void Circle(int32_t X, int32_t Y, int32_t R);
    virtual void FloodFill(int32_t X, int32_t Y, tColorRef Color, uint8_t FillStyle);
    virtual void Ellipse(int32_t X, int32_t Y, int32_t RX, int32_t RY, tColorRef Color);
    virtual void Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    virtual void TextOut(int32_t X, int32_t Y, const QString& Text);
    virtual void SetColor(tColorRef Color);
    virtual void SetBkColor(tColorRef Color);
    virtual void SetTextColor(tColorRef Color);
    virtual void SetLineStyle(uint8_t Style, int32_t Width);
    virtual void SetTextAlign(uint16_t Align);
    virtual void SetTextStyle(const QString& FontName, int32_t Charset, int32_t Style, int32_t Size);
    void Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4);
    void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    /// The labels of a date axis along the line Y (see tAxisLabels).
    void AxisLabels(int32_t Y, std::vector<tAxisLabels::tLabel> Labels);
    /// A text that ends left of the page x Limit (see tFittedText).
    void FittedText(int32_t X, int32_t Y, const QString& Text, int32_t Limit);

    tElement* Target;
};
