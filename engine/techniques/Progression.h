#pragma once

#include "engine/chart/DateTimeRec.h"

class tChart;
class tcalc2;

// Secondary progression: one day of life after birth for each year of age.
// The desktop window and the progression browser both compute the
// progressed moment here.

/// The age in years between two dates, each taken as year + month / 12 +
/// day / 365; hours and minutes do not count. Negative for a target before
/// the birth.
double ProgressionAge(const tDateTimeRec& birth, const tDateTimeRec& target);

/// The whole hours a progressed moment lies after the birth moment for an
/// age: int(age) days and the fraction of the age times 24 hours, rounded to
/// the nearest hour with a half going to the even neighbour (12.5 gives 12,
/// 13.5 gives 14). Truncation is towards zero, so a negative age gives a
/// moment as far before the birth.
long long ProgressionHours(double ageYears);

/// The progressed moment of a birth for a target date: the birth moment
/// moved by ProgressionHours of their ProgressionAge, the minute kept.
/// Counted through the day number, so month ends, leap days and a target
/// before the birth all land on valid dates. Returns false (out untouched)
/// when the moment falls outside the years 1..9999.
bool ProgressedMoment(const tDateTimeRec& birth, const tDateTimeRec& target, tDateTimeRec& out,
                      bool julianCalendar = false);

/// The same day as a date of the other calendar (Julian or Gregorian); the
/// hour and minute are kept. A date that is no date, or one whose other
/// reading falls outside the years 1..9999, is returned as it is.
tDateTimeRec InCalendar(const tDateTimeRec& date, bool fromJulian, bool toJulian);

/// Turns a chart holding the target moment and place into the progressed
/// chart of the natal chart: it keeps its place and coordinates, takes the
/// progressed moment (a moment of the birth's clock and calendar), is
/// computed and becomes chart type 3. The target is read in the chart's own
/// calendar and returned, as it was given, in target. Returns false,
/// leaving the chart as it was, when the progressed moment cannot be dated.
bool CalcProgressedChart(const tcalc2& calc, const tChart& natal, tChart& chart, tDateTimeRec& target);
