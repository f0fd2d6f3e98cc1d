#pragma once

/// Osculating heliocentric elements of one asteroid at one epoch, referred to
/// the mean ecliptic and equinox of that epoch (Sun's GM only). Degrees and AU.
struct tOsculatingElements {
    double a = 0.0;     // semi-major axis, AU
    double e = 0.0;     // eccentricity
    double i = 0.0;     // inclination
    double node = 0.0;  // longitude of the ascending node
    double peri = 0.0;  // argument of perihelion
    double M = 0.0;     // mean anomaly at the epoch
};

/// The table of elements by date, generated at build time by integrating the
/// five orbits (data/asteroids): epochs AsteroidFirstEpochJd + k x
/// AsteroidEpochStepDays (TDB) for k = 0 .. AsteroidEpochCount - 1, body by
/// body in point-id order (Chiron, Ceres, Pallas, Juno, Vesta), so that the
/// row of body b at epoch k is AsteroidElements[b x AsteroidEpochCount + k].
constexpr int AsteroidBodyCount = 5;
extern const double AsteroidFirstEpochJd;
extern const double AsteroidEpochStepDays;
extern const int AsteroidEpochCount;
extern const tOsculatingElements AsteroidElements[];
