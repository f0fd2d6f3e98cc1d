#pragma once

class tChart;

/// Writes the Sun, the Moon, the planets, Lilith and the node into a chart
/// for T (Julian centuries of universal time since J2000):
/// - mode 0: longitudes and latitudes of ids 1 to 10 from the planetary
///   series, the Moon's longitude, Lilith (11) and the node (12) from tMoon,
///   and the retrograde flags of ids 3 to 10 (the Sun and the Moon never)
///   from the signed motion over the next day, so that crossing 0 degrees
///   forward counts as direct and Pluto's correction window does not flip
///   its flag at either end;
/// - mode 1 or 3..10: that body's longitude only;
/// - mode 2, 11 or 12: the Moon, Lilith and the node together;
/// - any other mode: nothing.
/// Points the chart lacks are skipped.
void CalcBodies(tChart& chart, int mode, double T);
