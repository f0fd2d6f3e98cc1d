#pragma once

#include "engine/chart/NewList.h"
#include "platform/gui/Canvas.h"

#include <cstdint>

/// Nearest whole number, halves to the even neighbour: the one rounding of
/// the chart graphics.
int32_t RoundHalfEven(double value);

/// Root of everything drawable: elements of a page and the primitives they
/// record. Draw, PrintDraw and Erase replay on a canvas; the arguments are
/// those of the drawing contract (origin in page units already multiplied by
/// the percentages, device pixels per 1000 page units, percentages, line
/// factor; for printing also points added to text sizes and the black and
/// white flag). A page unit is 1/10000 of the drawing area's width or height.
class tBaseRec {
public:
    virtual ~tBaseRec() = default;

    virtual void Draw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale,
                      int32_t PctX, int32_t PctY, int32_t LineFactor);
    virtual void PrintDraw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale,
                           int32_t PctX, int32_t PctY, int32_t LineFactor, int32_t CharAdd, bool Mono);
    virtual void Erase(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale,
                       int32_t PctX, int32_t PctY, int32_t LineFactor);
    /// round(C / 100 x A x B / 1000): a page-unit length A at B device pixels
    /// per 1000 page units and percentage C, in device pixels.
    virtual int32_t Scale(double A, double B, double C) const;
};

/// The list of drawable records of an element (its children or its
/// primitives). Clear drops the items without freeing them.
class tBaseRecList : public tNewList<tBaseRec> {};
