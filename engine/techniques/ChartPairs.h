#pragma once

class tChart;

// Operations on a pair of computed charts: the composite (mid-point) chart
// and the exchange of birth data the comparison windows make.

/// The mid-point of two ecliptic longitudes (degrees, 0..360) on the
/// shorter arc between them, in 0..360 with 360 itself brought to 0: 350
/// and 10 give 0 (0 Aries), 10 and 200 give 285, 10 and 50 give 30.
double MidpointLongitude(double aDeg, double bDeg);

/// Turns composite, a computed copy of b, into the composite chart of a and
/// b: each of its points (the cusps included) takes the mid-point of that
/// point's longitudes in a and b. A point that one of the two charts lacks
/// keeps its own longitude rather than being averaged with nothing. The
/// chart is not computed again; it becomes chart type 4.
void MakeComposite(const tChart& a, const tChart& b, tChart& composite);

/// Exchanges the birth data (names, moment, place, zone, chart type...) of
/// two charts while each keeps its own computed points, Julian day and
/// sidereal time.
void SwapBirthData(tChart& first, tChart& second);
