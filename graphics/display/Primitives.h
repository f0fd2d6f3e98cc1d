#pragma once

#include "graphics/display/BaseRec.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

/// Base of the recorded drawing primitives. Coordinates are page units
/// relative to the origin of the element that owns the primitive; Draw turns
/// them into device pixels (Point) and calls Paint; PrintDraw draws nothing
/// unless a primitive prints.
class tGraphElement : public tBaseRec {
public:
    void Draw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
              int32_t PctY, int32_t LineFactor) override;
    /// Paints in the system background colour.
    void Erase(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
               int32_t PctY, int32_t LineFactor) override;
    virtual void Paint(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                       int32_t PctY, int32_t LineFactor);

protected:
    /// Device point of the page point (px, py) for an owner origin (X0, Y0).
    QPoint Point(int32_t px, int32_t py, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                 int32_t PctY) const;
};

/// A shape primitive: it prints exactly as it draws.
class tShapeElement : public tGraphElement {
public:
    void PrintDraw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                   int32_t PctY, int32_t LineFactor, int32_t CharAdd, bool Mono) override;
};

#define QUINTARA_PAINT_DECL                                                                                  \
    void Paint(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,       \
               int32_t PctY, int32_t LineFactor) override
#define QUINTARA_DRAW_DECL                                                                                   \
    void Draw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,        \
              int32_t PctY, int32_t LineFactor) override;                                                    \
    void PrintDraw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,   \
                   int32_t PctY, int32_t LineFactor, int32_t CharAdd, bool Mono) override

/// Arc of the circle of radius R around (X, Y), counter-clockwise from
/// StartAngle to EndAngle (degrees from the positive x axis).
class tArc : public tShapeElement {
public:
    tArc(int32_t X, int32_t Y, double StartAngle, double EndAngle, int32_t R)
        : X(X), Y(Y), StartAngle(StartAngle), EndAngle(EndAngle), R(R) {}
    QUINTARA_PAINT_DECL;
    int32_t X, Y;
    double StartAngle, EndAngle;
    int32_t R;
};

/// Outline of the circle of radius R around (X, Y); never filled.
class tCircle : public tShapeElement {
public:
    tCircle(int32_t X, int32_t Y, int32_t R) : X(X), Y(Y), R(R) {}
    QUINTARA_PAINT_DECL;
    int32_t X, Y, R;
};

/// Ellipse around (X, Y) with half axes RX, RY, filled with Color.
class tEllipse : public tShapeElement {
public:
    tEllipse(int32_t X, int32_t Y, int32_t RX, int32_t RY, tColorRef Color)
        : X(X), Y(Y), RX(RX), RY(RY), Color(Color) {}
    QUINTARA_PAINT_DECL;
    int32_t X, Y, RX, RY;
    tColorRef Color;
};

class tLine : public tShapeElement {
public:
    tLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) : X1(X1), Y1(Y1), X2(X2), Y2(Y2) {}
    QUINTARA_PAINT_DECL;
    int32_t X1, Y1, X2, Y2;
};

/// Pie in the box (X1, Y1)-(X2, Y2), from the radial line through (X3, Y3)
/// counter-clockwise to the one through (X4, Y4).
class tPie : public tShapeElement {
public:
    tPie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4)
        : X1(X1), Y1(Y1), X2(X2), Y2(Y2), X3(X3), Y3(Y3), X4(X4), Y4(Y4) {}
    QUINTARA_PAINT_DECL;
    int32_t X1, Y1, X2, Y2, X3, Y3, X4, Y4;
};

class tRectangle : public tShapeElement {
public:
    tRectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) : X1(X1), Y1(Y1), X2(X2), Y2(Y2) {}
    QUINTARA_PAINT_DECL;
    int32_t X1, Y1, X2, Y2;
};

class tTextOut : public tShapeElement {
public:
    tTextOut(int32_t X, int32_t Y, const QString& Text) : X(X), Y(Y), Text(Text) {}
    QUINTARA_PAINT_DECL;
    int32_t X, Y;
    QString Text;
};

/// A text as a picture shows it where it has too little room: whole when
/// fits accepts it, else its longest beginning (one character at least)
/// that fits accepts with "..." after it. fits must grow stricter with the
/// text's length.
QString ShortenedText(const QString& whole, const std::function<bool(const QString&)>& fits);

/// A text at (X, Y) in the current font and alignment that ends left of the
/// page x Limit, where a column of other texts begins: written whole where
/// it does so on the canvas drawn on, else shortened (ShortenedText). How
/// wide a text stands depends on the picture's size and resolution, known
/// only when it is drawn.
class tFittedText : public tShapeElement {
public:
    tFittedText(int32_t X, int32_t Y, const QString& Text, int32_t Limit) : X(X), Y(Y), Text(Text), Limit(Limit) {}
    QUINTARA_PAINT_DECL;
    int32_t X, Y;
    QString Text;
    int32_t Limit;
};

/// The labels of the steps of a date axis: texts at X along the line Y, in
/// the current font and alignment. Only every k-th label is output, the
/// first one always, with k the smallest step for which no two labels
/// output run into each other in the font the canvas has: how many fit
/// depends on the picture's size, known only when the labels are drawn.
class tAxisLabels : public tShapeElement {
public:
    struct tLabel {
        int32_t X;
        QString Text;
    };
    tAxisLabels(int32_t Y, std::vector<tLabel> Labels) : Y(Y), Labels(std::move(Labels)) {}
    QUINTARA_PAINT_DECL;
    /// The step between labels output on a canvas, for labels whose device
    /// boxes are given in order (left and right edges, device pixels):
    /// every gap between two labels output is at least minGap pixels.
    static int LabelStep(const std::vector<std::pair<int, int>>& boxes, int minGap);
    int32_t Y;
    std::vector<tLabel> Labels;
};

/// Flood fill at (X, Y): FillStyle 0 fills the area of colour Color with the
/// current brush, 1 fills the area bounded by Color with Color.
class tFloodFill : public tGraphElement {
public:
    tFloodFill(int32_t X, int32_t Y, tColorRef Color, uint8_t FillStyle)
        : X(X), Y(Y), Color(Color), FillStyle(FillStyle) {}
    QUINTARA_PAINT_DECL;
    void PrintDraw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                   int32_t PctY, int32_t LineFactor, int32_t CharAdd, bool Mono) override;
    int32_t X, Y;
    tColorRef Color;
    uint8_t FillStyle;
};

/// Pen colour (black when printed in black and white).
class tSetColor : public tGraphElement {
public:
    explicit tSetColor(tColorRef Color) : Color(Color) {}
    QUINTARA_DRAW_DECL;
    tColorRef Color;
};

/// Brush colour (white when printed in black and white).
class tSetBkColor : public tGraphElement {
public:
    explicit tSetBkColor(tColorRef Color) : Color(Color) {}
    QUINTARA_DRAW_DECL;
    tColorRef Color;
};

/// Font colour (black when printed in black and white).
class tSetTextColor : public tGraphElement {
public:
    explicit tSetTextColor(tColorRef Color) : Color(Color) {}
    QUINTARA_DRAW_DECL;
    tColorRef Color;
};

/// Pen style and width (pixels; a positive line factor is added).
class tSetLineStyle : public tGraphElement {
public:
    tSetLineStyle(uint8_t Style, int32_t Width) : Style(Style), Width(Width) {}
    QUINTARA_DRAW_DECL;
    uint8_t Style;
    int32_t Width;
};

/// Text-alignment flags of text output.
class tSetTextAlign : public tGraphElement {
public:
    explicit tSetTextAlign(uint16_t Align) : Align(Align) {}
    QUINTARA_DRAW_DECL;
    uint16_t Align;
};

/// Font name, character set (low byte of Charset) and size; Size is in
/// hundredths of a point for a nominal drawing area and is scaled by the
/// canvas size when replayed. Style is kept but not used by the replay.
class tSetTextStyle : public tGraphElement {
public:
    tSetTextStyle(const QString& FontName, int32_t Charset, int32_t Style, int32_t Size)
        : FontName(FontName), Charset(Charset), Style(Style), Size(Size) {}
    QUINTARA_DRAW_DECL;
    /// The font size in points before points are added for printing.
    int32_t ScaledSize(tCanvas* Canvas, int32_t WScale, int32_t HScale, int32_t LineFactor,
                       bool metafileDoubling) const;
    QString FontName;
    int32_t Charset;
    int32_t Style;
    int32_t Size;
};

#undef QUINTARA_PAINT_DECL
#undef QUINTARA_DRAW_DECL
