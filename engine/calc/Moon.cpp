#include "engine/calc/Moon.h"

#include <cmath>

#include "engine/calc/Angles.h"
#include "engine/calc/Calc.h"

tMoon::tMoon(double T, double& moonDeg, double& lilithDeg, double& nodeDeg)
    : T_(T), sunAnomalyRad_(6.24006001 + 628.303111 * T) {
    const double T2 = T_ * T_;
    const double D = 5.19846674 + 7771.37715 * T_ - 0.0000285 * T2;   // elongation
    const double F = 1.62790523 + 8433.46616 * T_ - 0.0000594 * T2;   // argument of latitude
    const double M = sunAnomalyRad_;
    const double Mm = 2.3555559 + 8328.69143 * T_ + 0.0001569 * T2;   // Moon's mean anomaly
    const double Lm = 3.8103444 + 8399.70911 * T_ - 0.0000232 * T2;   // Moon's mean longitude

    double lon = Lm
        + 0.1097598 * std::sin(Mm)
        + 0.0037648 * std::sin(2.0 * Mm)
        - 0.0032393 * std::sin(M)
        + 0.00071558 * std::sin(Mm - M)
        - 0.0005323 * std::sin(M + Mm)
        + 0.0114901 * std::sin(2.0 * D)
        + 0.0010263 * std::sin(2.0 * D - 2.0 * Mm)
        - 0.000219 * std::sin(2.0 * F + Mm)
        + 0.0009983 * std::sin(2.0 * D - M - Mm)
        + 0.022233555 * std::sin(2.0 * D - Mm)
        + 0.00093026 * std::sin(2.0 * D + Mm)
        + 0.0008011 * std::sin(2.0 * D - M)
        - 0.00060582 * std::sin(D)
        + 0.000267 * std::sin(2.0 * D - 2.0 * F)
        - 0.0019949 * std::sin(2.0 * F)
        - 0.000192 * std::sin(2.0 * F - Mm);
    // Whole turns are taken off in one step (the mean longitude runs ~1337
    // turns a century); the loops then settle the exact bounds.
    const double twoPi = 2.0 * Pi;
    lon -= std::floor(lon / twoPi) * twoPi;
    while (lon > twoPi)
        lon -= twoPi;
    while (lon < 0.0)
        lon += twoPi;
    moonDeg = RadToDeg(lon);

    // The mean perigee turned half a circle is the mean apogee.
    lilithDeg = NormalizeDeg(RadToDeg(Pi + 1.4547885 + 71.0176866 * T_ - 0.000018 * T2));
    nodeDeg = NormalizeDeg(RadToDeg(2.1824392 - 33.7570446 * T_ + 0.000036 * T2 +
                                    0.026470826 * std::sin(2.0 * F - 2.0 * D)));
}
