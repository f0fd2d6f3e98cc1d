/*
 * Keeps a chart's points and its birth data. Points are heap objects built from the point rows,
 * owned by the chart and freed with it. Longitude, cusp and retrograde access goes through
 * BodyById, with cusps first mapped to point ids by HouseCusp; reads of a missing point give a
 * fallback and writes to one do nothing. The remaining methods copy birth data between charts and
 * parameter records without calculating anything.
 */
#include "engine/chart/Chart.h"

#include <cmath>

#include "engine/chart/ChartHooks.h"
#include "engine/chart/Parms.h"
#include "engine/chart/PointRows.h"

tChart::tChart()
{
    LoadPoints();
}

tChart::~tChart()
{
    FreePoints();
}

void tChart::FreePoints()
{
    for (tPlanet* p : Points)
        delete p;
    // Emptying the list after the deletes keeps LoadPoints from appending behind dangling
    // pointers.
    Points.Clear();
}

void tChart::LoadPoints()
{
    // Pointers obtained earlier from BodyByIndex or BodyById dangle after this.
    FreePoints();
    for (const tPointRow& row : ChartPointRows()) {
        auto* p = new tPlanet(this);
        p->LoadRow(row);
        Points.Add(p);
    }
}

tPlanet* tChart::BodyByIndex(int position) const
{
    if (position < 1 || position > Count())
        return nullptr;
    return Points.Items(position - 1);
}

tPlanet* tChart::BodyById(int id) const
{
    if (id <= 0)
        return nullptr;
    // Shortcut for tables whose ids match their positions; the NUM check sends reordered or gapped
    // tables to the scan below.
    if (id <= Count()) {
        tPlanet* p = Points.Items(id - 1);
        if (p->NUM == id)
            return p;
    }
    tPlanet* found = nullptr;
    for (tPlanet* p : Points)
        if (p->NUM == id)
            found = p;
    return found;
}

double tChart::BodyLongitude(int id) const
{
    const tPlanet* p = BodyById(id);
    // -1.0 lies outside the normalised 0..360 range, so it can only mean that the point is
    // missing.
    return p ? p->GetLongitude() : -1.0;
}

void tChart::SetBodyLongitude(int id, double lonDeg)
{
    if (tPlanet* p = BodyById(id))
        p->SetLongitude(lonDeg);
}

tPlanet* tChart::HouseCusp(int n) const
{
    if (n < 1 || n > 12)
        return nullptr;
    // House 1 is id 13 and house 12 is id 24.
    return BodyById(n + 12);
}

double tChart::CuspLongitude(int n) const
{
    const tPlanet* p = HouseCusp(n);
    return p ? p->GetLongitude() : -1.0;
}

void tChart::SetCuspLongitude(int n, double lonDeg)
{
    if (tPlanet* p = HouseCusp(n))
        p->SetLongitude(lonDeg);
}

double tChart::HouseStart(int n) const
{
    const double c = CuspLongitude(n);
    const tChartSettings& settings = ChartSettings();
    double offset = 0.0;
    if (settings.HouseCentered) {
        // Half the gap to the previous cusp, across 0 degrees if need be: cusps at 340 and 10 give
        // -330, then 30, so the offset is 15 and the zone starts at 355.
        double d = c - CuspLongitude(n == 1 ? 12 : n - 1);
        if (d < 0.0)
            d += 360.0;
        offset = d / 2.0;
    } else {
        offset = settings.HouseOrb;
    }
    double start = c - offset;
    if (start < 0.0)
        start += 360.0;
    return start;
}

bool tChart::Retrograde(int id) const
{
    const tPlanet* p = BodyById(id);
    return p && p->Retrograde;
}

void tChart::SetRetrograde(int id, bool flag)
{
    if (tPlanet* p = BodyById(id))
        p->Retrograde = flag;
}

std::int32_t tChart::AspectTypes() const
{
    return AspectSet == 255 ? ChartSettings().AspectTypes : AspectSet;
}

// Points, Calculated, JulianDay, T, SiderealTime, AspectSet, OrbPercent and ColorSet keep this
// chart's own values.
void tChart::Assign(const tChart& other)
{
    if (&other == this)
        return;
    RecordId = other.RecordId;
    NAME = other.NAME;
    FIRSTNAME = other.FIRSTNAME;
    COMMENT = other.COMMENT;
    REFERENCE = other.REFERENCE;
    BIRTHPLACE = other.BIRTHPLACE;
    Calendar = other.Calendar;
    Zodiac = other.Zodiac;
    ChartType = other.ChartType;
    HouseSystem = other.HouseSystem;
    SEX = other.SEX;
    Country = other.Country;
    State = other.State;
    // The casts restrict the assignment to the date and time base, as tChart's own assignment is
    // deleted.
    static_cast<tDateTimeRec&>(*this) = static_cast<const tDateTimeRec&>(other);
    Zone = other.Zone;
    ZoneKnown = other.ZoneKnown;
    Longitude = other.Longitude;
    Latitude = other.Latitude;
}

void tChart::SetWhenWhere(const tParms& parms)
{
    static_cast<tDateTimeRec&>(*this) = static_cast<const tDateTimeRec&>(parms);
    // A date and time given are civil time of the place, whatever zone the
    // chart had.
    ZoneKnown = true;
    BIRTHPLACE = parms.Place;
    Country = parms.Country;
    State = parms.State;
    Latitude = parms.Latitude;
    Longitude = parms.Longitude;
}

// Zone and ZoneKnown are not handed over, so a round trip through SetWhenWhere turns a false
// ZoneKnown into true.
void tChart::GetWhenWhere(tParms& parms) const
{
    static_cast<tDateTimeRec&>(parms) = static_cast<const tDateTimeRec&>(*this);
    parms.Place = BIRTHPLACE;
    parms.Country = Country;
    parms.State = State;
    parms.Latitude = Latitude;
    parms.Longitude = Longitude;
}
