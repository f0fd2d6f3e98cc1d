#pragma once

#include <cstdint>
#include <string>

#include "engine/chart/DateTimeRec.h"

/// When and where of a technique: filled by the technique dialogs, read by
/// the technique windows, pages and request actions. Latitude and longitude
/// are packed D.MM (longitude positive west).
class tParms : public tDateTimeRec {
public:
    /// Today's date from the system clock, time 00:00, everything else empty.
    tParms();
    virtual ~tParms() = default;
    tParms(const tParms&) = default;
    tParms& operator=(const tParms&) = default;

    /// Copies every field of another record.
    virtual void Assign(const tParms& source);

    std::string Place;
    std::int32_t Country = 0;
    std::int32_t State = 0;
    std::int32_t Steps = 0;
    std::int32_t Step = 0;      // hours
    std::int32_t Months = 0;    // months of a period, or an age in years
    double Latitude = 0.0;      // packed D.MM, north positive
    double Longitude = 0.0;     // packed D.MM, west positive
};
