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

// How far apart two neighbours keep: half the sum of their widths, a glyph
// or label as wide as the gap.
int32_t Apart(const tSpreadRec* a, const tSpreadRec* b, int32_t gap)
{
    const int32_t wa = a->Width < 0 ? gap : a->Width;
    const int32_t wb = b->Width < 0 ? gap : b->Width;
    return (wa + wb + 1) / 2;
}

// An angle brought into 0 to 36000 (hundredths of a degree).
double Around(double angle)
{
    angle = std::fmod(angle, 36000.0);
    return angle < 0.0 ? angle + 36000.0 : angle;
}

// The span around fixed entries that no glyph's centre may enter, in
// hundredths of a degree (lo may lie below 0, hi beyond 36000), with the
// entries that make it.
struct tBlock {
    double Lo, Hi;
    std::vector<const tSpreadRec*> Entries;
};

// The room between two blocks and the glyphs that stand in it, in the
// order of their angles; angles there are counted on from Lo.
struct tRoom {
    double Lo, Hi;
    std::vector<std::pair<tSpreadRec*, double>> Glyphs;  // entry, preferred angle
};

// The glyphs of a room, each at least gap after the one before, as near as
// they may stand to where they prefer: a run of glyphs too close together
// is centred on where its glyphs prefer to stand, within the room.
std::vector<double> LayOut(const tRoom& room, double gap)
{
    struct tRun {
        std::size_t First, Count;
        double Start;
    };
    const std::size_t n = room.Glyphs.size();
    const auto startOf = [&](std::size_t first, std::size_t count) {
        double sum = 0.0;
        for (std::size_t i = 0; i < count; ++i)
            sum += room.Glyphs[first + i].second - static_cast<double>(i) * gap;
        const double highest = room.Hi - static_cast<double>(count - 1) * gap;
        if (highest < room.Lo)
            return (room.Lo + highest) / 2.0;
        return std::clamp(sum / static_cast<double>(count), room.Lo, highest);
    };
    std::vector<tRun> runs;
    for (std::size_t i = 0; i < n; ++i) {
        runs.push_back({i, 1, startOf(i, 1)});
        // A run that reaches into the one before it joins it, and the
        // joined run may then reach into the one before that.
        while (runs.size() > 1) {
            const tRun& before = runs[runs.size() - 2];
            if (before.Start + static_cast<double>(before.Count) * gap <= runs.back().Start)
                break;
            const std::size_t first = before.First;
            const std::size_t count = before.Count + runs.back().Count;
            runs.pop_back();
            runs.back() = {first, count, startOf(first, count)};
        }
    }
    std::vector<double> at(n);
    for (const tRun& run : runs)
        for (std::size_t i = 0; i < run.Count; ++i)
            at[run.First + i] = run.Start + static_cast<double>(i) * gap;
    return at;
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
    std::vector<int32_t> before;
    bool fixed = false;
    for (const tSpreadRec* rec : *this) {
        before.push_back(rec->Angle);
        fixed = fixed || (rec->Fixed && Shown(rec));
    }
    Sweeps(gap);
    if (fixed)
        KeepOffFixed(gap, before);
    else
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
            const int32_t apart = Apart(current, previous, gap);
            if (std::abs(d) < apart) {
                current->Angle += Push(d, apart);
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
            const int32_t apart = Apart(current, next, gap);
            if (std::abs(d) < apart) {
                current->Angle -= Push(d, apart);
                if (current->Angle < 0)
                    current->Angle += 36000;
            }
        }
    }
}

void tSpreadList::KeepApart(int32_t gap)
{
    // The entries around the circle in angle order; neighbours closer than
    // the gap are pushed apart by what they lack, each by half. A crowd
    // spreads out symmetrically around where it stood.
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
            const double lack = Apart(around[a], around[b], gap) - d + 1.0;
            if (lack <= 1.0)
                continue;
            angle[a] -= lack / 2;
            angle[b] += lack / 2;
            moved = true;
        }
        for (double& a : angle)
            a = Around(a);
        if (!moved)
            break;
    }
    for (std::size_t i = 0; i < n; ++i)
        around[i]->Angle = static_cast<int32_t>(std::lround(angle[i]));
}

void tSpreadList::KeepOffFixed(int32_t gap, const std::vector<int32_t>& before)
{
    // The spans no glyph's centre may enter, one around each fixed entry,
    // joined where they touch, around the circle from 0 degrees.
    tSpreadRec glyph;
    std::vector<tBlock> blocks;
    for (const tSpreadRec* rec : *this)
        if (rec->Fixed && Shown(rec)) {
            // A hundredth more, so that rounding keeps the distance.
            const double half = Apart(rec, &glyph, gap) + 1.0;
            const double at = Around(rec->Angle);
            blocks.push_back({at - half, at + half, {rec}});
        }
    std::sort(blocks.begin(), blocks.end(), [](const tBlock& a, const tBlock& b) { return a.Lo < b.Lo; });
    std::vector<tBlock> joined;
    for (tBlock& block : blocks) {
        if (!joined.empty() && block.Lo <= joined.back().Hi) {
            joined.back().Hi = std::max(joined.back().Hi, block.Hi);
            joined.back().Entries.push_back(block.Entries.front());
        } else {
            joined.push_back(std::move(block));
        }
    }
    // The last span may reach past 360 degrees into the first.
    while (joined.size() > 1 && joined.back().Hi - 36000.0 >= joined.front().Lo) {
        tBlock& first = joined.front();
        first.Lo = joined.back().Lo - 36000.0;
        first.Hi = std::max(first.Hi, joined.back().Hi - 36000.0);
        first.Entries.insert(first.Entries.end(), joined.back().Entries.begin(), joined.back().Entries.end());
        joined.pop_back();
    }
    // Spans all around the circle leave no room: the glyphs stay where the
    // passes put them.
    if (joined.empty() || (joined.size() == 1 && joined.front().Hi - joined.front().Lo >= 36000.0))
        return;
    // Room k lies after span k, up to the next span.
    const std::size_t n = joined.size();
    std::vector<tRoom> rooms(n);
    for (std::size_t k = 0; k < n; ++k) {
        rooms[k].Lo = joined[k].Hi;
        rooms[k].Hi = k + 1 < n ? joined[k + 1].Lo : joined[0].Lo + 36000.0;
    }
    // Where a glyph stood before the passes decides its room: inside a
    // span, the side of the nearest line there (a line parts two houses;
    // a label beside it does not), else of the nearest entry; it then
    // stands at the end of the room next to that span.
    struct tPlace {
        std::size_t Room;
        int End;  // -1 at the room's start, 1 at its end, 0 where it prefers
    };
    const auto placeOf = [&](double at) -> tPlace {
        for (std::size_t k = 0; k < n; ++k) {
            const tBlock& block = joined[k];
            for (const double turn : {0.0, -36000.0, 36000.0}) {
                const double a = at + turn;
                if (a <= block.Lo || a >= block.Hi)
                    continue;
                const tSpreadRec* nearest = nullptr;
                double offset = 0.0;
                for (const bool lines : {true, false}) {
                    for (const tSpreadRec* rec : block.Entries) {
                        if ((rec->Width >= 0) != lines)
                            continue;
                        double d = Around(a - rec->Angle);
                        if (d > 18000.0)
                            d -= 36000.0;
                        if (nearest == nullptr || std::abs(d) < std::abs(offset)) {
                            nearest = rec;
                            offset = d;
                        }
                    }
                    if (nearest != nullptr)
                        break;
                }
                return offset >= 0.0 ? tPlace{k, -1} : tPlace{(k + n - 1) % n, 1};
            }
        }
        for (std::size_t k = 0; k < n; ++k)
            if (Around(at - rooms[k].Lo) <= rooms[k].Hi - rooms[k].Lo)
                return {k, 0};
        return {0, 0};
    };
    for (int i = 0; i < Count(); ++i) {
        tSpreadRec* rec = Items(i);
        if (rec->Fixed || !Shown(rec))
            continue;
        const tPlace place = placeOf(Around(before[static_cast<std::size_t>(i)]));
        tRoom& room = rooms[place.Room];
        // The preferred angle counted on from the room's start; one outside
        // the room lies at the end next to the glyph's span, or at the
        // nearer end.
        double at = room.Lo + Around(rec->Angle - room.Lo);
        if (at > room.Hi) {
            const bool start = place.End == 0 ? at - room.Hi > room.Lo + 36000.0 - at : place.End < 0;
            at = start ? room.Lo : room.Hi;
        }
        room.Glyphs.emplace_back(rec, at);
    }
    for (tRoom& room : rooms)
        std::stable_sort(room.Glyphs.begin(), room.Glyphs.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    // A room too narrow for its glyphs hands the outermost of them on to
    // the neighbouring room with more to spare, which may hand on in turn.
    const auto spare = [gap](const tRoom& room) {
        return room.Hi - room.Lo - static_cast<double>(room.Glyphs.size()) * gap;
    };
    for (std::size_t round = 0; n > 1 && round < 4 * static_cast<std::size_t>(Count()); ++round) {
        std::size_t k = 0;
        while (k < n && spare(rooms[k]) + gap >= 0.0)
            ++k;
        if (k == n)
            break;
        tRoom& full = rooms[k];
        tRoom& previous = rooms[(k + n - 1) % n];
        tRoom& next = rooms[(k + 1) % n];
        if (spare(previous) >= spare(next)) {
            const double at = previous.Glyphs.empty() ? previous.Hi : std::max(previous.Hi, previous.Glyphs.back().second);
            previous.Glyphs.emplace_back(full.Glyphs.front().first, at);
            full.Glyphs.erase(full.Glyphs.begin());
        } else {
            const double at = next.Glyphs.empty() ? next.Lo : std::min(next.Lo, next.Glyphs.front().second);
            next.Glyphs.insert(next.Glyphs.begin(), {full.Glyphs.back().first, at});
            full.Glyphs.pop_back();
        }
    }
    for (const tRoom& room : rooms) {
        const std::vector<double> at = LayOut(room, gap);
        for (std::size_t i = 0; i < at.size(); ++i)
            room.Glyphs[i].first->Angle = static_cast<int32_t>(std::lround(Around(at[i])));
    }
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
