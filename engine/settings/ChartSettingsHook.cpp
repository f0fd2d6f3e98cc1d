#include "engine/settings/Options.h"

#include "engine/chart/ChartHooks.h"

void TOptions::ApplyChartSettings() const
{
    tChartSettings& chart = ChartSettings();
    chart.AspectTypes = AspectTypes;
    chart.HouseCentered = HouseCentered;
    chart.HouseOrb = HouseOrb;
    // Month first goes with the twelve-hour clock; every other order shows
    // the day first.
    chart.ShortDateFormat = DateFormat() == 0 ? "mm/dd/yyyy" : "dd/mm/yyyy";
}
