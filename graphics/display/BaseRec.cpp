#include "graphics/display/BaseRec.h"

#include <cmath>

int32_t RoundHalfEven(double value)
{
    // nearbyint rounds in the current rounding mode, which is to nearest with
    // ties to even unless someone changed it.
    return static_cast<int32_t>(std::nearbyint(value));
}

void tBaseRec::Draw(tCanvas*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
}

void tBaseRec::PrintDraw(tCanvas*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                         bool)
{
}

void tBaseRec::Erase(tCanvas*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
}

int32_t tBaseRec::Scale(double A, double B, double C) const
{
    return RoundHalfEven(C / 100.0 * A * B / 1000.0);
}
