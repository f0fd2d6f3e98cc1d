#pragma once

#include <array>

/// Values by point id 1 (Sun) to 10 (Pluto); index 0 is unused.
using tBodyValues = std::array<double, 11>;

/// Geocentric ecliptic longitudes and latitudes (degrees, mean equinox of
/// date, no nutation, aberration or light time) of the Sun, the Moon and the
/// planets Mercury to Pluto from the low-precision series of van Flandern
/// and Pulkkinen, ApJS 41 (1979) 391. The Julian day is taken as given (no
/// delta-T). Mode 0 fills ids 1 to 10; mode 1..10 fills the Sun and body
/// `mode` only; any other mode leaves both arrays untouched. The Sun's
/// latitude is 0. Pluto carries an empirical correction from the start of
/// 1900 to JD 2451545.0 inclusive.
void CalcPlanetSeries(tBodyValues& longitudes, tBodyValues& latitudes, int mode,
                      double julianDay);

/// The empirical correction (degrees) that CalcPlanetSeries adds to Pluto's
/// longitude at a Julian day: non-zero only for 0 < T1900 <= 1, from the
/// start of 1900 to JD 2451545.0 inclusive.
double PlutoCorrectionDeg(double julianDay);

/// The three series sums of one body before any conversion: longitude
/// correction and latitude in arc seconds, distance in 0.00001 AU (the Sun's
/// latitude and the Moon's distance are 0). Exposed so that the evaluation
/// can be checked against the published rows.
struct tSeriesSums {
    double lonArcsec = 0.0;
    double latArcsec = 0.0;
    double dist1e5Au = 0.0;
};

/// The sums of body `bodyId` (1..10) at a Julian day; all 0 for other ids.
tSeriesSums SeriesSums(int bodyId, double julianDay);
