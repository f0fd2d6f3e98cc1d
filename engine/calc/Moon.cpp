#include "engine/calc/Moon.h"

#include <cmath>

#include "engine/calc/Angles.h"
#include "engine/chart/Chart.h"

namespace {

// Sine and cosine of one angle; sums and differences by angle addition, so
// that the sixteen periodic terms cost four sine-cosine pairs.
struct tSinCos {
    double s;
    double c;
};

tSinCos SinCos(double x) { return {std::sin(x), std::cos(x)}; }
tSinCos operator+(tSinCos a, tSinCos b) { return {a.s * b.c + a.c * b.s, a.c * b.c - a.s * b.s}; }
tSinCos operator-(tSinCos a, tSinCos b) { return {a.s * b.c - a.c * b.s, a.c * b.c + a.s * b.s}; }
tSinCos Twice(tSinCos a) { return a + a; }

}  // namespace

tMoon::tMoon(double T, double& moonDeg, double& lilithDeg, double& nodeDeg)
    : T_(T), sunAnomalyRad_(6.24006001 + 628.303111 * T) {
    const double T2 = T_ * T_;
    const double D = 5.19846674 + 7771.37715 * T_ - 0.0000285 * T2;  // elongation
    const double F = 1.62790523 + 8433.46616 * T_ - 0.0000594 * T2;  // argument of latitude
    const double Mm = 2.3555559 + 8328.69143 * T_ + 0.0001569 * T2;  // Moon's mean anomaly
    const double Lm = 3.8103444 + 8399.70911 * T_ - 0.0000232 * T2;  // Moon's mean longitude

    const tSinCos d = SinCos(D);
    const tSinCos f = SinCos(F);
    const tSinCos m = SinCos(sunAnomalyRad_);
    const tSinCos mm = SinCos(Mm);
    const tSinCos d2 = Twice(d);
    const tSinCos f2 = Twice(f);

    double lon = Lm
        + 0.1097598 * mm.s
        + 0.0037648 * Twice(mm).s
        - 0.0032393 * m.s
        + 0.00071558 * (mm - m).s
        - 0.0005323 * (m + mm).s
        + 0.0114901 * d2.s
        + 0.0010263 * (d2 - Twice(mm)).s
        - 0.000219 * (f2 + mm).s
        + 0.0009983 * (d2 - (m + mm)).s
        + 0.022233555 * (d2 - mm).s
        + 0.00093026 * (d2 + mm).s
        + 0.0008011 * (d2 - m).s
        - 0.00060582 * d.s
        + 0.000267 * (d2 - f2).s
        - 0.0019949 * f2.s
        - 0.000192 * (f2 - mm).s;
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
                                    0.026470826 * (f2 - d2).s));
}
