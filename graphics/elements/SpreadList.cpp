#include "graphics/elements/SpreadList.h"

#include "engine/chart/Chart.h"
#include "graphics/elements/ChartElement.h"
#include "graphics/elements/GPlanet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

bool Shown(const tSpreadRec* rec)
{
    return rec->Fixed || rec->Element == nullptr
           || (rec->Element->Body != nullptr && rec->Element->Body->Shown());
}

// How far an entry moves away from a neighbour d hundredths of a degree off:
// a little when the neighbour has already passed it, else enough to open the
// gap (at most the gap itself).
int32_t Push(int32_t d, int32_t gap)
{
    if (d < 0)
        return 75;
    return d + 100 < gap ? d + 100 : gap;
}

}  // namespace

int32_t SpreadGap(double glyphSize, double radius)
{
    if (radius <= 0.0)
        return tSpreadList::Gap;
    const double degrees = 2.0 * std::asin(std::min(1.0, glyphSize / (2.0 * radius))) * 180.0 / M_PI;
    return std::max(tSpreadList::Gap, static_cast<int32_t>(std::ceil(degrees * 100.0)));
}

void tSpreadList::Sort()
{
    tNewList<tSpreadRec>::Sort([](const tSpreadRec* a, const tSpreadRec* b) {
        return a->Angle < b->Angle ? -1 : (a->Angle > b->Angle ? 1 : 0);
    });
}

void tSpreadList::Spread(double radius)
{
    Sweeps(Gap);
    Place(radius);
}

void tSpreadList::SpreadApart(double radius, int32_t gap)
{
    gap = std::max(gap, Gap);
    Sweeps(gap);
    KeepApart(gap);
    Place(radius);
}

void tSpreadList::Sweeps(int32_t gap)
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
            if (current->Fixed || !Shown(current) || !Shown(previous))
                continue;
            int32_t d = current->Angle - previous->Angle;
            if (d < -18000)
                d += 36000;
            if (std::abs(d) < gap) {
                current->Angle += Push(d, gap);
                if (current->Angle > 36000)
                    current->Angle -= 36000;
            }
        }
        for (int i = n - 1; i >= 0; --i) {
            tSpreadRec* current = Items(i);
            const tSpreadRec* next = Items(i == n - 1 ? 0 : i + 1);
            if (current->Fixed || !Shown(current) || !Shown(next))
                continue;
            int32_t d = next->Angle - current->Angle;
            if (d < -18000)
                d += 36000;
            if (std::abs(d) < gap) {
                current->Angle -= Push(d, gap);
                if (current->Angle < 0)
                    current->Angle += 36000;
            }
        }
    }
}

void tSpreadList::KeepApart(int32_t gap)
{
    // The entries around the circle in angle order; neighbours closer than
    // the gap are pushed apart by what they lack, each by half unless one
    // is fixed. A crowd spreads out symmetrically around where it stood.
    std::vector<tSpreadRec*> around;
    for (tSpreadRec* rec : *this)
        if (Shown(rec))
            around.push_back(rec);
    const std::size_t n = around.size();
    if (n < 2)
        return;
    std::vector<double> angle(n);
    for (std::size_t i = 0; i < n; ++i)
        angle[i] = around[i]->Angle;
    std::vector<std::size_t> order(n);
    for (int round = 0; round < 1000; ++round) {
        for (std::size_t i = 0; i < n; ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return angle[a] < angle[b]; });
        bool moved = false;
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t a = order[k];
            const std::size_t b = order[(k + 1) % n];
            double d = angle[b] - angle[a];
            if (d < 0)
                d += 36000.0;
            // A hundredth more than lacking, so that rounding keeps the gap.
            const double lack = gap - d + 1.0;
            if (lack <= 1.0 || (around[a]->Fixed && around[b]->Fixed))
                continue;
            const double back = around[a]->Fixed ? 0.0 : around[b]->Fixed ? lack : lack / 2;
            angle[a] -= back;
            angle[b] += lack - back;
            moved = true;
        }
        for (double& a : angle)
            a = std::fmod(a + 36000.0, 36000.0);
        if (!moved)
            break;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!around[i]->Fixed)
            around[i]->Angle = static_cast<int32_t>(std::lround(angle[i]));
}

void tSpreadList::Place(double radius)
{
    for (tSpreadRec* rec : *this) {
        if (rec->Element == nullptr)
            continue;
        const QPoint p = PolarPoint(rec->Angle / 100.0, radius, rec->Element->Rotation);
        rec->Element->X = p.x();
        rec->Element->Y = p.y();
    }
}
