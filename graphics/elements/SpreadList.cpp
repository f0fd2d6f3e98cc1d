#include "graphics/elements/SpreadList.h"

#include "engine/chart/Chart.h"
#include "graphics/elements/ChartElement.h"
#include "graphics/elements/GPlanet.h"

#include <cstdlib>

namespace {

bool Shown(const tSpreadRec* rec)
{
    return rec->Element != nullptr && rec->Element->Body != nullptr && rec->Element->Body->Visible;
}

// How far an entry moves away from a neighbour d hundredths of a degree off:
// a little when the neighbour has already passed it, else enough to open the
// gap (at most the gap itself).
int32_t Push(int32_t d)
{
    if (d < 0)
        return 75;
    return d + 100 < tSpreadList::Gap ? d + 100 : tSpreadList::Gap;
}

}  // namespace

void tSpreadList::Sort()
{
    tNewList<tSpreadRec>::Sort([](const tSpreadRec* a, const tSpreadRec* b) {
        return a->Angle < b->Angle ? -1 : (a->Angle > b->Angle ? 1 : 0);
    });
}

void tSpreadList::Spread(double radius)
{
    // Signed counts: with no entry there is nothing to compare, and n - 1
    // must not wrap around.
    const int n = Count();
    if (n <= 0)
        return;
    for (int pass = 0; pass < 5; ++pass) {
        for (int i = 0; i < n; ++i) {
            tSpreadRec* current = Items(i);
            const tSpreadRec* previous = Items(i == 0 ? n - 1 : i - 1);
            if (!Shown(current) || !Shown(previous))
                continue;
            int32_t d = current->Angle - previous->Angle;
            if (d < -18000)
                d += 36000;
            if (std::abs(d) < Gap) {
                current->Angle += Push(d);
                if (current->Angle > 36000)
                    current->Angle -= 36000;
            }
        }
        for (int i = n - 1; i >= 0; --i) {
            tSpreadRec* current = Items(i);
            const tSpreadRec* next = Items(i == n - 1 ? 0 : i + 1);
            if (!Shown(current) || !Shown(next))
                continue;
            int32_t d = next->Angle - current->Angle;
            if (d < -18000)
                d += 36000;
            if (std::abs(d) < Gap) {
                current->Angle -= Push(d);
                if (current->Angle < 0)
                    current->Angle += 36000;
            }
        }
    }
    for (tSpreadRec* rec : *this) {
        if (rec->Element == nullptr)
            continue;
        const QPoint p = PolarPoint(rec->Angle / 100.0, radius, rec->Element->Rotation);
        rec->Element->X = p.x();
        rec->Element->Y = p.y();
    }
}
