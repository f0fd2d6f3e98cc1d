#pragma once

#include "engine/chart/DateTimeRec.h"

class tAspectsCollection;
class tAspectSettings;
class tChart;
class tParms;
class tPrevCollection;
class tcalc2;

// Previsions: the transits to a natal chart scored at regular time steps.
// The desktop window, the previsions browser and the previsions pages all
// run this one loop.

namespace PrevisionLimits {
/// Steps run at most, whatever the caller asks: every step computes a full
/// chart and an aspect search on the calling thread.
inline constexpr int MaxSteps = 1000;
/// The longest step, 999 days and 23 hours.
inline constexpr int MaxStepHours = 999 * 24 + 23;
/// Above these steps (hours) a point moves too far between two steps for
/// its transits to mean anything and leaves the aspect search.
inline constexpr int MoonStepHours = 168;
inline constexpr int MercuryStepHours = 1440;
}  // namespace PrevisionLimits

/// Whether a transiting point (id) still takes part in the aspects at a step
/// of that many hours: the Moon up to a week (168 hours), Mercury up to 60
/// days (1440 hours), every other point always.
bool PrevisionKeepsPoint(int pointId, int stepHours);

/// The moment of step index (from 0): the start plus index x step hours, the
/// minute kept. False outside the years 1..9999.
bool PrevisionDate(const tDateTimeRec& start, int stepHours, int index, tDateTimeRec& out,
                   bool julianCalendar = false);

/// Prepares the transiting chart: a copy of the natal birth data (zone,
/// house system, zodiac) at the parameters' date, time and place, in the
/// Gregorian calendar (the start is a date typed or asked for, not one of
/// the birth's calendar), with the points that move too fast for the step
/// taken out of the aspects.
void PreparePrevisionChart(const tChart& natal, const tParms& parms, tChart& transit);

/// Runs the previsions of the parameters' start moment, place, step (hours)
/// and number of steps: transit is prepared by PreparePrevisionChart, then
/// for each step computed at the step's moment; its aspects to natal
/// (transit orbs) are found into aspects and scored by orb, and one record
/// with the positive, negative and total score is appended to list. transit
/// ends at the last step's moment and aspects holds the last step's
/// aspects. A count of 0 or less runs nothing; a count above
/// PrevisionLimits::MaxSteps runs that many; a step outside 1 ..
/// PrevisionLimits::MaxStepHours runs nothing. The loop also ends when the
/// next moment cannot be dated. Returns the number of steps run.
int CalcPrevisions(const tcalc2& calc, const tAspectSettings& settings, const tChart& natal, const tParms& parms,
                   tChart& transit, tAspectsCollection& aspects, tPrevCollection& list);
