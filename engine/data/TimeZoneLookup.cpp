/*
 * Finds a place's offset in two steps: time1Row picks the standard offset and the number of a
 * daylight-saving table, then Lookup picks that table's row for the date and hour. The two offsets
 * are added in minutes, unless the row holds a code that sends the result to the longitude
 * instead. Both searches walk forward by date and step back when they have gone too far, so they
 * depend on sorted rows.
 */
#include "engine/data/TimeZoneLookup.h"

#include <cmath>

namespace {

constexpr int kWholeHourCode = 252;       // standard zone from the longitude, minus one hour
constexpr int kSummerHourCode = 253;      // from the longitude, minus one hour April to September
constexpr int kLocalMeanTimeCode = 254;   // local mean time of the longitude

// The row the search of step 3 ends on, or -1 when the country has no rows.
int time1Row(const tZoneQuery& q, const std::vector<tTime1Row>& rows, bool& found)
{
    const int n = int(rows.size());
    int i = -1;
    bool byState = false;
    for (int r = 0; r < n; ++r) {
        if (rows[r].Country == q.Country && rows[r].State == q.State) {
            i = r;
            byState = true;
            break;
        }
    }
    // Without a row for the state the search starts at the country's first row, and the walk below
    // goes by date alone.
    if (i < 0) {
        for (int r = 0; r < n; ++r) {
            if (rows[r].Country == q.Country) {
                i = r;
                break;
            }
        }
    }
    found = i >= 0;
    if (!found)
        return -1;
    if (byState) {
        // Stops at the first row dated on or after the query, or past the state. With rows of
        // 1900, 1920 and 1940 and a date in 1930 it stops at 1940, and the step back below gives
        // 1920.
        while (rows[i].State == q.State && rows[i].Dt < q.Date && i + 1 < n)
            ++i;
        if (rows[i].State != q.State && i > 0)
            --i;
    } else {
        while (rows[i].Dt < q.Date && i + 1 < n)
            ++i;
    }
    if (rows[i].Dt > q.Date && i > 0)
        --i;
    return i;
}

}  // namespace

double tTimeZoneLookup::RoundHalfEven(double x) { return std::nearbyint(x); }

int tTimeZoneLookup::PackedToMinutes(double packed)
{
    const double a = std::fabs(packed);
    // The small addition makes 2.9999999999 count as 3 hours; without it the result would be 2
    // hours and 100 minutes.
    const double whole = std::floor(a + 1e-9);
    const int minutes = int(std::lround((a - whole) * 100.0));
    const int total = int(whole) * 60 + minutes;
    return packed < 0 ? -total : total;
}

double tTimeZoneLookup::MinutesToPacked(int minutes)
{
    const int a = std::abs(minutes);
    const double packed = (a / 60) + (a % 60) / 100.0;
    return minutes < 0 ? -packed : packed;
}

double tTimeZoneLookup::AddPacked(double a, double b)
{
    return MinutesToPacked(PackedToMinutes(a) + PackedToMinutes(b));
}

bool tTimeZoneLookup::Lookup(const tZoneQuery& q, const std::vector<tTime1Row>& countryRows,
                             const std::function<std::vector<tTime2Row>(int tab)>& tableRows, double& zonePacked)
{
    bool found = false;
    const int i1 = time1Row(q, countryRows, found);
    double standard = 0.0;
    // 255 lies outside -16..16 and matches no named code, so a country without rows ends in the
    // default branch below.
    double zone = 255.0;
    bool sure = false;
    if (found) {
        standard = countryRows[i1].AdjustPacked;
        const std::vector<tTime2Row> rows = tableRows ? tableRows(countryRows[i1].Tab) : std::vector<tTime2Row>{};
        // A table without rows adds nothing: the standard offset stands alone and counts as sure.
        if (rows.empty()) {
            zone = 0.0;
            sure = true;
        } else {
            const int n = int(rows.size());
            int i = 0;
            while (rows[i].Dt <= q.Date && i + 1 < n)
                ++i;
            if (rows[i].Dt > q.Date && i > 0)
                --i;
            // A change at hour 2 of the query's own date is not yet in force at hour 1, so the row
            // before it applies.
            if (rows[i].Dt == q.Date && rows[i].TmHour > q.Hour && i > 0)
                --i;
            zone = rows[i].AdjustPacked;
            sure = rows[i].Ask != -1;
        }
    }

    const double lon = q.LongitudePacked;
    if (zone >= -16.0 && zone <= 16.0) {
        zone = AddPacked(zone, standard);
    } else {
        switch (int(RoundHalfEven(zone))) {
        case kWholeHourCode:
            zone = RoundHalfEven(lon / 15.0) - 1.0;
            sure = false;
            break;
        case kSummerHourCode:
            zone = RoundHalfEven(lon / 15.0) - ((q.Date.month() >= 4 && q.Date.month() <= 9) ? 1.0 : 0.0);
            sure = false;
            break;
        case kLocalMeanTimeCode: {
            // Fifteen degrees of longitude per hour; the fraction of an hour
            // is kept (seconds of time included) when written back as H.MM.
            const double a = std::fabs(lon);
            // Minutes of arc become a fraction of a degree: 7.30 is 7.5 degrees, which is half an
            // hour, written 0.30.
            const double deg = std::floor(a + 1e-9) + (a - std::floor(a + 1e-9)) * 100.0 / 60.0;
            const double hours = deg / 15.0;
            const double whole = std::floor(hours);
            const double packed = whole + (hours - whole) * 0.6;
            zone = lon < 0 ? -packed : packed;
            break;
        }
        default:
            zone = RoundHalfEven(lon / 15.0);
            sure = false;
            break;
        }
    }
    // Packed minutes end at .59, so a fraction above that goes to the nearest hour: 59 and a half
    // minutes, 0.595, become 1.00.
    const double frac = std::fabs(zone - std::trunc(zone));
    if (frac > 0.59 + 1e-9)
        zone = RoundHalfEven(zone);
    zonePacked = zone;
    return q.HouseSystem == 255 ? true : sure;
}
