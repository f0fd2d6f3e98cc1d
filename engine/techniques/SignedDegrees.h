#pragma once

#include <cmath>

/// An angle difference in degrees brought into -180..180: the signed short
/// way from one longitude to another.
inline double SignedDegrees(double deg)
{
    deg = std::fmod(deg, 360.0);
    if (deg > 180.0)
        deg -= 360.0;
    else if (deg < -180.0)
        deg += 360.0;
    return deg;
}
