/*
 * Works out where a chart point stands, which house holds it, and its name and colour. LoadRow
 * fills a point from a table row; after that GetLongitude derives the position by the kind of
 * point, fetching component points by id from the owning chart and recursing through their own
 * GetLongitude. A depth counter shared by the recursive walks ends them when the table is cyclic.
 * House positions compare the normalised longitude with the zone starts the owner supplies.
 */
#include "engine/chart/Chart.h"

#include <cmath>

#include "engine/chart/ChartHooks.h"
#include "engine/chart/PointRows.h"

namespace {

// Precession in longitude, degrees per Julian century (the rate the fixed
// star catalogue values are carried forward with).
constexpr double PrecessionDegPerCentury = 1.391;

}  // namespace

// Brings an angle into 0 to 360: 725 becomes 5 and -30 becomes 330. Exactly 360 passes unchanged,
// so callers that need a half-open range must fold it themselves, as HousePosition does.
double NormalizeDeg(double angleDeg)
{
    if (!std::isfinite(angleDeg))
        return 0.0;
    if (angleDeg > 360.0 || angleDeg < 0.0) {
        angleDeg = std::fmod(angleDeg, 360.0);
        if (angleDeg < 0.0)
            angleDeg += 360.0;
    }
    return angleDeg;
}

int SignNumber(double lonDeg)
{
    if (!std::isfinite(lonDeg))
        return 1;
    double x = std::fmod(lonDeg, 360.0);
    if (x < 0.0)
        x += 360.0;
    int sign = static_cast<int>(x / 30.0) + 1;
    // Adding 360 to a tiny negative remainder can round to 360 itself, which would give sign 13;
    // that wraps to 1. An ordinary value such as 95 gives 3 + 1 = 4.
    return sign > 12 ? 1 : sign;
}

tPlanet::tPlanet(tChart* owner) : Owner(owner) {}

void tPlanet::LoadRow(const tPointRow& row)
{
    NUM = row.NUM;
    // Low ids are computed points whatever TYPE the row carries, so an edited table cannot turn
    // one into a derived point.
    TYP = row.NUM <= PointId::LastComputed ? PointKind::Computed : row.TYPE;
    Visible = row.VISIBLE != 0;
    Aspects = row.ASPECTS != 0;
    Longitude = row.LONGITUDE;
    Latitude = row.LATITUDE;
    FONTCHAR = row.FONTCHAR;
    FONTNAME = row.FONTNAME;
    FONTSIZE = row.FONTSIZE;
    OFFSET = row.OFFSET;
    LINEWIDTH = row.LINEWIDTH;
    PLUS1 = row.PLUS1;
    PLUS2 = row.PLUS2;
    MINUS = row.MINUS;
    DIVIDER = row.DIVIDER;
    VAL = row.VALUE;
    COLORNATAL = row.COLORNATAL;
    COLORUPPER = row.COLORUPPER;
    COLORLOWER = row.COLORLOWER;
    AppliedAyanamsaDeg = 0.0;
}

namespace {

/// Guards the walk through the components of derived points: an edited
/// points table can form a cycle (50 built on 51 and 51 on 50), and past any
/// sound chain of derivations a component counts for nothing.
class tDerivationStep {
public:
    // Only a step that got inside the limit raises the counter, and within_ makes the destructor
    // lower it just for those, so the depth returns to its start when the walk unwinds.
    tDerivationStep() : within_(depth_ < MaxDepth)
    {
        if (within_)
            ++depth_;
    }
    ~tDerivationStep()
    {
        if (within_)
            --depth_;
    }
    tDerivationStep(const tDerivationStep&) = delete;
    tDerivationStep& operator=(const tDerivationStep&) = delete;
    explicit operator bool() const { return within_; }

private:
    static constexpr int MaxDepth = 64;
    static thread_local int depth_;
    bool within_;
};

thread_local int tDerivationStep::depth_ = 0;

}  // namespace

const tPlanet* tPlanet::Component(std::int32_t id) const
{
    // Component slots hold 0 when unused, so a missing component is an ordinary case and not an
    // error.
    if (id <= 0 || !Owner)
        return nullptr;
    const tPlanet* p = Owner->BodyById(id);
    // A point naming itself would recurse for ever; it contributes nothing.
    return p == this ? nullptr : p;
}

double tPlanet::ComponentLongitude(std::int32_t id) const
{
    const tPlanet* p = Component(id);
    if (!p)
        return 0.0;
    // The guard must be a named local: it has to stay alive while GetLongitude recurses, and is
    // released after the result is computed.
    const tDerivationStep step;
    return step ? p->GetLongitude() : 0.0;
}

bool tPlanet::NeedsBirthTime() const
{
    switch (TYP) {
    case PointKind::Computed:
        return NUM >= PointId::FirstCusp && NUM <= PointId::LastCusp;
    case PointKind::FixedStar:
        return false;
    case PointKind::HouseRuler:
        return true;
    default: {
        const tDerivationStep step;
        if (!step)
            return false;
        // One component that depends on the birth time is enough, however deep in the chain it
        // sits.
        for (const std::int32_t id : {PLUS1, PLUS2, MINUS}) {
            const tPlanet* p = Component(id);
            if (p && p->NeedsBirthTime())
                return true;
        }
        return false;
    }
    }
}

bool tPlanet::HasPlace() const
{
    // The recursive test comes last, so it runs only for a point whose chart has no houses.
    return !Owner || Owner->HasHouses() || !NeedsBirthTime();
}

double tPlanet::RawLongitude()
    const
{
    // Without a birth time, a part or sum that needs one has no place and
    // reads 0; one built on time-free points keeps its value.
    switch (TYP) {
    case PointKind::Computed:
        return Longitude;
    case PointKind::ArabicPart: {
        if (!HasPlace())
            return 0.0;
        const double v = ComponentLongitude(PLUS1) + ComponentLongitude(PLUS2) - ComponentLongitude(MINUS);
        // The raw sum is also stored in the field, so reading a position writes to the point even
        // through a const reference. The stored value is not normalised; GetLongitude does that on
        // the way out.
        const_cast<tPlanet*>(this)->Longitude = v;
        return v;
    }
    case PointKind::FixedStar:
        return Longitude + PrecessionDegPerCentury * (Owner ? Owner->T : 0.0);
    case PointKind::HouseRuler: {
        if (!Owner)
            return Longitude;
        // Ids 37 to 48 stand for houses 1 to 12. For id 46, a tenth cusp at 95 degrees lies in
        // sign 4, so the row three after the first house ruler is read and its PLUS1 names the
        // ruling point.
        const int sign = SignNumber(Owner->CuspLongitude(NUM - 36));
        const tPlanet* signRow = Owner->BodyById(PointId::FirstHouseRuler - 1 + sign);
        if (!signRow)
            return 0.0;
        return ComponentLongitude(signRow->PLUS1);
    }
    default: {
        if (!HasPlace())
            return 0.0;
        const double a = ComponentLongitude(PLUS1);
        const double b = ComponentLongitude(PLUS2);
        double sum = a + b - ComponentLongitude(MINUS);
        if (DIVIDER == 2) {
            sum /= 2.0;
            // The plain mean falls on the far side when the points are more than 180 apart. For
            // 350 and 10 it is 180, and taking off 180 gives the near midpoint, 0. A negative
            // result is normalised later.
            if (a - b > 180.0)
                sum -= 180.0;
            if (b - a > 180.0)
                sum -= 180.0;
        } else if (DIVIDER > 2) {
            sum /= DIVIDER;
        }
        // VAL is added after the division, so it is never halved. A DIVIDER of 0 or 1 leaves the
        // sum undivided.
        sum += VAL;
        const_cast<tPlanet*>(this)->Longitude = sum;
        return sum;
    }
    }
}

double tPlanet::GetLongitude() const
{
    return NormalizeDeg(RawLongitude());
}

std::string tPlanet::Name() const
{
    const tPointNames& names = PointNames();
    return names.Name ? names.Name(NUM) : BuiltInPointName(NUM);
}

std::string tPlanet::ShortName() const
{
    const tPointNames& names = PointNames();
    return names.ShortName ? names.ShortName(NUM) : BuiltInPointShortName(NUM);
}

std::int32_t tPlanet::Color() const
{
    switch (Owner ? Owner->ColorSet : 0) {
    case 1:
        return COLORUPPER;
    case 2:
        return COLORLOWER;
    default:
        return COLORNATAL;
    }
}

int tPlanet::HousePosition() const
{
    if (!Owner || !Owner->HasHouses())
        return -1;
    // A longitude of exactly 360 is folded to 0 so that it can match a zone starting at 0.
    const double x = GetLongitude() >= 360.0 ? 0.0 : GetLongitude();
    double s1 = Owner->HouseStart(1);
    double s2 = Owner->HouseStart(2);
    for (int n = 1; n <= 12; ++n) {
        // Half-open zones [start, next start): a point on a zone start
        // belongs to the house that starts there.
        if (s1 < s2) {
            if (x >= s1 && x < s2)
                return n;
        } else if (s1 > s2) {
            // This zone runs through 0 degrees: from 350 to 20 it holds both 355 and 10. Equal
            // starts make an empty zone, which holds nothing.
            if (x >= s1 || x < s2)
                return n;
        }
        s1 = s2;
        // The index wraps so that house 12 ends where house 1 starts: n = 11 asks for 13, which
        // becomes 1.
        s2 = Owner->HouseStart(n + 2 > 12 ? n + 2 - 12 : n + 2);
    }
    return -1;
}
