#pragma once

#include <QDate>

#include <functional>
#include <vector>

/// One TIME1 row: from date Dt on, places of (Country, State) have the
/// standard offset AdjustPacked and follow daylight-saving table Tab.
struct tTime1Row {
    int Country = 0;
    int State = 0;
    QDate Dt;
    double AdjustPacked = 0.0;  // H.MM hours, west positive
    int Tab = 0;
};

/// One TIME2 row: from date Dt at local hour TmHour on, places under table
/// Tab add AdjustPacked (or, outside -16..16, follow the code it holds);
/// Ask -1 marks the answer as not sure.
struct tTime2Row {
    int Tab = 0;
    QDate Dt;
    int TmHour = 0;
    double AdjustPacked = 0.0;
    int Ask = 0;
};

/// What the lookup reads of a chart: place codes, local date and hour,
/// longitude (packed D.MM, west positive) and house-system code.
struct tZoneQuery {
    int Country = 0;
    int State = 0;
    QDate Date;
    int Hour = 0;
    double LongitudePacked = 0.0;
    int HouseSystem = 0;
};

/// The time-zone lookup over the two zone tables: the standard offset of the
/// place on the date plus the daylight-saving offset in force at that hour,
/// or a zone derived from the longitude where the tables give a code (252
/// and 253: a whole-hour zone, 254: local mean time, 255: unknown). Zones
/// are packed H.MM hours, west positive: local time plus zone gives UT.
///
/// Offsets are added in whole minutes (Freetown 1932: 1.00 plus -0.20 is
/// 0.40, not the 0.80 that adding the packed numbers would give).
class tTimeZoneLookup {
public:
    /// countryRows: the TIME1 rows of the query's country in the order
    /// STATE, DT; tableRows(tab): the TIME2 rows of a table in the order
    /// DT, TM. Returns whether the zone is sure (always true for a chart
    /// without birth time, house system 255).
    static bool Lookup(const tZoneQuery& query, const std::vector<tTime1Row>& countryRows,
                       const std::function<std::vector<tTime2Row>(int tab)>& tableRows, double& zonePacked);

    /// Packed H.MM (or D.MM) to signed whole minutes, and back.
    static int PackedToMinutes(double packed);
    static double MinutesToPacked(int minutes);
    /// The sum of two packed offsets, added in minutes.
    static double AddPacked(double a, double b);
    /// Rounding to the nearest integer, halves to the even neighbour.
    static double RoundHalfEven(double x);
};
