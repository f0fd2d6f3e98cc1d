#pragma once

#include "graphics/elements/ChartElement.h"
#include "graphics/elements/GPlanet.h"

#include <cstdint>

class tChart;

/// The ecliptic longitude (degrees, 0..360) on the upper meridian for a
/// local sidereal time theta (degrees) at T (Julian centuries from J2000),
/// turned by 180 degrees for a southern place. The obliquity is the mean
/// one with the main nutation term (J. Meeus, Astronomical Algorithms,
/// 1991, ch. 22).
double SkyMeridianFromSidereal(double thetaDeg, double T, bool south);
/// The same for a computed chart, at its universal time; the chart's
/// Julian day is set again on the way (as the chart calculation does).
double SkyMeridianLongitude(tChart& chart);
/// Where a longitude stands across the sky strip (page units 0..10000):
/// the meridian in the middle, east to the left for a northern place
/// (latitude 0 or more), to the right for a southern one.
int32_t SkyX(double lonDeg, double meridianDeg, bool north);
/// True when the Sun stands above the horizon: its longitude lies strictly
/// inside the arc from the Descendant forward to the Ascendant (through the
/// Midheaven).
bool SunAboveHorizon(const tChart& chart);

/// The sky strip of a chart: the ground as the lower half, the signs as
/// vertical sectors with their glyphs, two altitude lines with their
/// labels, the shown house cusps as short marks and the chart's points
/// 1 to 24 as glyphs, all placed about the meridian longitude the page
/// computed. Not movable and never hit; the chart is the page's.
class tSkyBackground : public tChartElement {
public:
    tSkyBackground(tElement* Parent, double MeridianLongitude, const tChartPair& Charts);

    /// Leaves both strings as they are: the strip tells nothing of its own.
    void GetInfo(QString& Title, QString& Text) override;
    /// The glyphs of the points, placed across the strip as the sign lines
    /// and cusp marks are.
    void Build() override;
    void Compose() override;

    tChart* Chart;
    double MeridianLongitude;  // degrees

    bool North() const;
};

/// A point's glyph on the sky strip. The wheel's glyph offset turns a glyph
/// about a wheel's centre, which the strip has not: it is not applied.
class tSkyPlanet : public tGPlanet {
public:
    tSkyPlanet(tElement* Parent, tPlanet* Body, QPoint Position, double RotationRad);
};
