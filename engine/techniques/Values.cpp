/*
 * Turns a chart into two sets of eight sums by looking up a row of numbers for each factor it
 * finds. Calc has CollectValues gather the rows, then splits their numbers by sign. Error is the
 * state they share: CollectValues clears it, a failed read sets it, and from then on look-ups are
 * skipped and Calc returns false.
 */
#include "engine/techniques/Values.h"

#include "engine/chart/Chart.h"
#include "engine/techniques/Calc2.h"

#include <algorithm>

namespace {

/// Factor kinds (TYP) of the VAL rows.
constexpr std::int32_t kTypSign = 1, kTypHouse = 2, kTypAspect = 3, kTypCusp = 4,
                       kTypSunRising = 5;

// Applied to sign and house factors only; aspects are looked up whatever the ids of their points.
bool SkippedPoint(std::int32_t id)
{
    return (id >= 12 && id <= 24) || (id >= 36 && id <= 48);
}

int SignOf(double lonDeg)
{
    int sign = 0;
    double degree = 0.0;
    TheCalc().SplitSignDegree(lonDeg, sign, degree, 2);
    return sign;
}

}  // namespace

std::int32_t tValueRec::GetValue(int i) const
{
    return i >= 1 && i <= 8 ? Values[static_cast<std::size_t>(i - 1)] : 0;
}

void tValueRec::SetValue(int i, std::int32_t value)
{
    if (i >= 1 && i <= 8)
        Values[static_cast<std::size_t>(i - 1)] = value;
}

// The settings are copied, but chart and source must outlive this object.
tValues::tValues(const tChart* chart, std::int32_t section, tValueSource& source,
                 const tAspectSettings& settings)
    : Chart(chart), Section(section), source_(source), settings_(settings)
{
}

bool tValues::QueryValue(std::int32_t typ, std::int32_t planet1, std::int32_t planet2,
                         std::int32_t aspect, tValueRec& row)
{
    return source_.QueryValue(Section, typ, planet1, planet2, aspect, row);
}

void tValues::CollectValues(tValueCollection& list)
{
    Error.clear();
    if (Chart == nullptr)
        return;
    const tChart& chart = *Chart;
    const auto add = [&](std::int32_t typ, std::int32_t p1, std::int32_t p2, std::int32_t aspect) {
        tValueRec row;
        // After a read error every further look-up would fail the same way.
        if (!Error.isEmpty())
            return false;
        if (!QueryValue(typ, p1, p2, aspect, row)) {
            const QString cause = source_.ReadError();
            if (!cause.isEmpty())
                Error = QStringLiteral("The values of the chart cannot be read: ") + cause;
            return false;
        }
        // The list takes ownership of this heap copy.
        list.Add(new tValueRec(row));
        return true;
    };

    for (const tPlanet* point : chart.Points) {
        if (SkippedPoint(point->NUM) || !point->HasPlace() || point->GetLongitude() < 0.0)
            continue;
        add(kTypSign, point->NUM, SignOf(point->GetLongitude()), 0);
    }
    if (chart.HasHouses()) {
        // Here the two planet keys carry signs, the Sun's first and then that of cusp 1.
        add(kTypSunRising, SignOf(chart.BodyLongitude(1)), SignOf(chart.CuspLongitude(1)), 0);
        for (const tPlanet* point : chart.Points) {
            if (SkippedPoint(point->NUM))
                continue;
            add(kTypHouse, point->NUM, point->HousePosition(), 0);
        }
        for (int n = 1; n <= 12; ++n)
            add(kTypCusp, n, SignOf(chart.CuspLongitude(n)), 0);
    }

    tAspectsCollection aspects;
    TheCalc().CalcAspects(chart, aspects, settings_);
    TheCalc().ScoreAspects(chart, aspects, settings_);
    for (const tAspectrec* a : aspects) {
        // Ordering the pair gives one key whichever point comes first: 7 and 3 are looked up as 3,
        // 7.
        const std::int32_t low = std::min(a->planet1, a->planet2);
        const std::int32_t high = std::max(a->planet1, a->planet2);
        // Without a row for the exact kind, the score picks a substitute: aspect 5 at zero or
        // below, otherwise 1. After a read error this second call returns at once.
        if (!add(kTypAspect, low, high, a->kind))
            add(kTypAspect, low, high, a->score <= 0.0 ? 5 : 1);
    }
}

bool tValues::Calc(tValueRec& positive, tValueRec& negative)
{
    tValueCollection rows;
    CollectValues(rows);
    if (!Error.isEmpty())
        return false;
    for (const tValueRec* row : rows) {
        for (int i = 1; i <= 8; ++i) {
            const std::int32_t v = row->GetValue(i);
            // Opposite signs don't cancel: 3, -2 and 4 in one counter give positive 7 and negative
            // -2.
            tValueRec& sum = v < 1 ? negative : positive;
            sum.SetValue(i, sum.GetValue(i) + v);
        }
    }
    return true;
}
