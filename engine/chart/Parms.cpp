/*
 * Starts a parameter record at today's local date, midnight, and copies whole records.
 */
#include "engine/chart/Parms.h"

#include <ctime>

tParms::tParms()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    Year = static_cast<std::uint16_t>(local.tm_year + 1900);
    Month = static_cast<std::uint16_t>(local.tm_mon + 1);
    Day = static_cast<std::uint16_t>(local.tm_mday);
    Hour = 0;
    Minute = 0;
}

void tParms::Assign(const tParms& source)
{
    if (&source != this)
        *this = source;
}
