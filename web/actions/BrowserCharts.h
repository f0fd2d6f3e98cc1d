#pragma once

#include <memory>

class tChart;
class tParms;
class tPrevCollection;

/// What the chart browser windows compute when they open, without widgets.
namespace BrowserCharts {

/// The previsions list of natal for the parameters' start, step (hours)
/// and number of steps. The transiting chart is a new chart at the
/// parameters' moment and place (so its zone and house system are a new
/// chart's); its Moon leaves the aspects for steps above 168 hours, its
/// Mercury for steps above 1440. Each record sums the orb scores of the
/// transit aspects of one step. transit receives the last step's chart.
void Previsions(const tChart& natal, const tParms& parms, tChart& transit, tPrevCollection& list);

/// The progressed chart of natal for the parameters' date: one day of life
/// per year of age (the age from year, month / 12 and day / 365), at the
/// parameters' place with natal's zone and sex; chart type 3.
std::unique_ptr<tChart> Progressed(const tChart& natal, const tParms& parms);

/// The solar return (age from the parameters' Months) or lunar return
/// (after the parameters' date) of natal, at the parameters' place, of
/// natal's sex; chart type 1 or 2. Either is dated in the local time of
/// that place at its moment, or in universal time (ZoneKnown false) where
/// no zone of the place is known.
std::unique_ptr<tChart> SolarReturn(const tChart& natal, const tParms& parms);
std::unique_ptr<tChart> LunarReturn(const tChart& natal, const tParms& parms);

}  // namespace BrowserCharts
