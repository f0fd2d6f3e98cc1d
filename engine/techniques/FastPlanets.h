#pragma once

#include <array>
#include <cstdint>

/// The fast planetary model of the transit search: Keplerian orbits from
/// mean elements (polynomials in time) for Mercury to Pluto, the Sun's
/// apparent orbit for the Sun, and a short periodic series for the Moon, its
/// node and its mean apogee (the terms of the engine's short lunar theory).
/// Kepler's equation is solved by fixed-point iteration (J. Meeus,
/// Astronomical Algorithms, chapter "Equation of Kepler", first method).
/// Jupiter to Pluto are pinned to the engine's series (see PlanetLongitude).
/// Used for stepping through a period and for the exact times of the fast
/// bodies.
///
/// Everything here counts time T in Julian centuries from J2000 and works in
/// radians and astronomical units inside; longitudes come out in degrees.
namespace transits {

/// Position record of one moment: geocentric ecliptic longitudes (degrees)
/// and retrograde flags of points 1 (Sun) to 12 (node), index = point id.
/// Index 0 is unused.
class tPosRec {
public:
    double T = 0.0;                             // Julian centuries from J2000
    std::array<double, 13> Longitude{};         // degrees, 0..360
    std::array<std::uint8_t, 13> Retrograde{};  // 1 moving backwards
};

/// Heliocentric rectangular vector in astronomical units.
struct tVector {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

/// Osculating-style mean elements of one body: angles in radians, a in AU.
struct tElements {
    double Node = 0.0;        // longitude of the ascending node
    double Axis = 0.0;        // semi-major axis, AU
    double Perihelion = 0.0;  // longitude of perihelion
    double Inclination = 0.0;
    double Eccentricity = 0.0;
    double MeanAnomaly = 0.0;
};

/// One body on a Keplerian orbit. Derived classes supply the elements of
/// their body for a time; the base solves Kepler's equation and turns the
/// orbit into a geocentric longitude. The objects are stateless apart from
/// the last evaluation and are meant to live on the stack.
class tPlanets {
public:
    virtual ~tPlanets() = default;

    /// The body's elements for T (centuries from J2000).
    virtual tElements SetElements(double T) const = 0;

    /// Heliocentric position of the body for T: solves Kepler's equation
    /// (twelve fixed-point passes) and rotates into the ecliptic. Also fills
    /// TrueAnomaly and Radius.
    tVector HelioVector(double T);

    /// Geocentric longitude in degrees (0..360) for T, given the Sun's
    /// geocentric vector (that is, minus the Earth's heliocentric vector).
    double GeoLongitude(double T, const tVector& sun);

    double TrueAnomaly = 0.0;  // radians, of the last evaluation
    double Radius = 0.0;       // AU, of the last evaluation
};

/// The Sun's apparent orbit around the Earth.
class tEarth : public tPlanets {
public:
    tElements SetElements(double T) const override;
    /// The Sun's geocentric vector (AU) and apparent longitude (degrees).
    tVector SunVector(double T, double& longitudeDeg);
};

class tMercury : public tPlanets { public: tElements SetElements(double T) const override; };
class tVenus : public tPlanets { public: tElements SetElements(double T) const override; };
class tMars : public tPlanets { public: tElements SetElements(double T) const override; };
class tJupiter : public tPlanets { public: tElements SetElements(double T) const override; };
class tSaturn : public tPlanets { public: tElements SetElements(double T) const override; };
class tUranus : public tPlanets { public: tElements SetElements(double T) const override; };
class tNeptune : public tPlanets { public: tElements SetElements(double T) const override; };
class tPluto : public tPlanets { public: tElements SetElements(double T) const override; };

/// The Moon's longitude, its mean apogee (Lilith) and its node, all in
/// degrees within 0..360.
class tMoon {
public:
    explicit tMoon(double T);
    double Moon = 0.0;
    double Apogee = 0.0;
    double Node = 0.0;
};

/// Geocentric longitude in degrees of point id 1 (Sun) or 3..10 for T. For
/// Jupiter to Pluto the Keplerian value is corrected by its difference to
/// the engine's series, sampled every 32 days and interpolated, which keeps
/// the model within hundredths of a degree of the series (mean-element
/// orbits alone miss it by up to 1.2 degrees for Saturn to Neptune and
/// 2.6 degrees for Pluto over 1900-2100).
double PlanetLongitude(int id, double T);

/// Fills rec for time T with the Sun always, the Moon, apogee and node when
/// selected[2] is set, and each planet 3..10 whose flag is set. With
/// withRetrograde the flags of the selected planets 3..10 are set from their
/// motion over the next day (crossing 0 degrees counts as forwards).
void CalcPositions(tPosRec& rec, double T, const std::array<bool, 25>& selected,
                   bool withRetrograde);

}  // namespace transits
