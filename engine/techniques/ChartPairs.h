#pragma once

#include <memory>

class tCalc;
class tChart;

/// The chart type of a composite (mid-points) chart.
inline constexpr int CompositeChartType = 4;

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

/// A window's own copy of a chart: source's birth data, computed. A
/// composite (chart type 4) has points that no birth data give: its copy
/// takes source's points (longitudes, latitudes, retrograde flags) over
/// once computed, so that a window opened from a composite shows the
/// composite and not the chart whose birth data it carries.
std::unique_ptr<tChart> ComputedCopy(const tChart& source, const tCalc& calc);

/// Exchanges the birth data (names, moment, place, zone, chart type...) of
/// two charts while each keeps its own computed points, Julian day and
/// sidereal time.
void SwapBirthData(tChart& first, tChart& second);
