#pragma once

#include "engine/chart/Chart.h"

/// The calculation object: turns a chart's birth data into positions and
/// houses. It has no state; one program-wide instance serves every caller.
class tCalc {
public:
    virtual ~tCalc() = default;

    /// Sign 1..12 and the degree within it as packed D.MM with n digits.
    void SplitSignDegree(double lonDeg, int& sign, double& degreeDMM, int digits) const;
    /// An angle in radians as packed H.MM hours.
    double RadToHMM(double angleRad, int digits) const;
    /// Degrees into 0..360 (360 itself stays).
    void Normalize(double& angleDeg) const;
    /// Julian centuries of UT since J2000 for the chart's date (by its
    /// calendar flag) and a packed H.MM universal time; stores the Julian
    /// day in the chart. The hours may lie outside 0..24.
    double DateToT(tChart& chart, double utPacked) const;
    /// Julian day, T, sidereal time, every computed point with retrograde
    /// flags, the twelve cusps, the sidereal shift; sets the calculated flag.
    void CalcChart(tChart& chart) const;
};
