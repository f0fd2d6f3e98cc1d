#pragma once

/// The Moon's ecliptic longitude, Lilith (the mean lunar apogee) and the
/// Moon's node (mean node plus its largest periodic term), all in degrees
/// within 0..360, from a short lunar theory in Julian centuries T of
/// universal time since J2000 (no delta-T). The sixteen periodic terms are
/// the largest of the classical lunar theory (cf. J. Meeus, Astronomical
/// Algorithms, 1991, ch. 45), with the mean elements in radians.
/// Created for one date, read once and dropped.
class tMoon {
public:
    tMoon(double T, double& moonDeg, double& lilithDeg, double& nodeDeg);

private:
    double T_;              // Julian centuries since J2000
    double sunAnomalyRad_;  // the Sun's mean anomaly M
};
