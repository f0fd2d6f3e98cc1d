#pragma once

class tChart;

/// Ecliptic longitude (radians) rising when the meridian's right ascension
/// is ramcRad, for a pole height poleRad and the obliquity epsRad (a chart
/// passes the obliquity of its date, so that its angles and its cusps agree).
double AscendantOf(double ramcRad, double poleRad, double epsRad);

/// Obliquity of the ecliptic in degrees at T (mean obliquity with the
/// leading nutation term; Meeus, Astronomical Algorithms, ch. 22).
double ObliquityDeg(double T);

/// The twelve cusps (points 13 to 24) of a chart from its sidereal time,
/// latitude and T, by its house-system code. Placidus, Porphyry,
/// Topocentric and Koch, which are undefined inside the polar circles, fall
/// back to Equal houses there and set the code to 3. A chart without houses
/// (code 255, no birth time) gets Placidus cusps, Equal ones inside the
/// polar circles, and keeps its code everywhere.
void CalcHouses(tChart& chart);
