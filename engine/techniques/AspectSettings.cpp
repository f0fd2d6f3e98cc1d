/*
 * Holds the orb and visibility values as a plain object and works out the orb for a point and an
 * aspect kind. One program-wide instance starts with the defaults; a hook, registered while the
 * program's globals are initialised, overwrites it with a snapshot of the settings object. The
 * three orb getters share one rule and differ only in the arrays they pass.
 */
#include "engine/techniques/AspectSettings.h"

#include "engine/settings/Options.h"

namespace {

// An index outside its array, slot 0 included, counts as 0 instead of being read. So (0, 0) and
// unknown ids give 0.
template <std::size_t P, std::size_t K>
std::int32_t Orb(const std::array<std::int32_t, P>& points,
                 const std::array<std::int32_t, K>& kinds, int point, int kind)
{
    const bool validPoint = point >= 1 && point < static_cast<int>(P);
    const bool validKind = kind >= 1 && kind < static_cast<int>(K);
    const std::int32_t pointValue = validPoint ? points[static_cast<std::size_t>(point)] : 0;
    const std::int32_t kindValue = validKind ? kinds[static_cast<std::size_t>(kind)] : 0;
    if (kind == 0)
        return pointValue;
    if (point == 0)
        return kindValue;
    // Multiplies before dividing, as a factor below 10 would otherwise become 0. The division
    // truncates: 6 degrees with factor 8 give 48 / 10 = 4.
    return kindValue * pointValue / 10;
}

}  // namespace

std::int32_t tAspectSettings::GetOrb(int point, int kind) const
{
    return Orb(PointOrb, KindOrb, point, kind);
}

std::int32_t tAspectSettings::GetCompareOrb(int point, int kind) const
{
    return Orb(PointCompareOrb, KindCompareOrb, point, kind);
}

std::int32_t tAspectSettings::GetTransitOrb(int point, int kind) const
{
    return Orb(PointTransitOrb, KindTransitOrb, point, kind);
}

bool tAspectSettings::AspectVisible(int kind) const
{
    return kind >= 1 && kind <= MaxKind && KindVisible[static_cast<std::size_t>(kind)];
}

tAspectSettings tAspectSettings::Defaults()
{
    tAspectSettings s;
    s.KindVisible[1] = true;
    s.KindVisible[5] = true;
    for (int p = 1; p <= MaxPoint; ++p) {
        const auto i = static_cast<std::size_t>(p);
        s.PointOrb[i] = 10;
        s.PointCompareOrb[i] = 10;
        s.PointTransitOrb[i] = 10;
    }
    const std::int32_t natal[] = {10, 4, 6, 8, 9};
    const std::int32_t compare[] = {5, 2, 3, 4, 4};
    const std::int32_t transit[] = {3, 1, 1, 2, 2};
    for (int k = 1; k <= MaxKind; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The short lists start at 0 and the kinds at 1: kind 2 takes natal[1], which is 4.
        s.KindOrb[i] = k <= 5 ? natal[k - 1] : 2;
        s.KindCompareOrb[i] = k <= 5 ? compare[k - 1] : 1;
        s.KindTransitOrb[i] = k <= 5 ? transit[k - 1] : 1;
    }
    return s;
}

// Passing 0 as the other argument asks for the bare factor or the bare degrees, not their product.
tAspectSettings tAspectSettings::FromOptions(TOptions& options)
{
    tAspectSettings s;
    for (int p = 1; p <= MaxPoint; ++p) {
        const auto i = static_cast<std::size_t>(p);
        s.PointOrb[i] = options.GetOrb(p, 0);
        s.PointCompareOrb[i] = options.GetCompareOrb(p, 0);
        s.PointTransitOrb[i] = options.GetTransitOrb(p, 0);
    }
    for (int k = 1; k <= MaxKind; ++k) {
        const auto i = static_cast<std::size_t>(k);
        s.KindOrb[i] = options.GetOrb(0, k);
        s.KindCompareOrb[i] = options.GetCompareOrb(0, k);
        s.KindTransitOrb[i] = options.GetTransitOrb(0, k);
        s.KindVisible[i] = options.AspectVisible(k);
    }
    return s;
}

namespace {

// Installed when this unit is linked, which every user of AspectSettings()
// does: a settings object without this layer has nothing to refresh.
[[maybe_unused]] const bool kRefreshInstalled = [] {
    TOptions::SetAspectSettingsHook(
        [](TOptions& options) { AspectSettings() = tAspectSettings::FromOptions(options); });
    return true;
}();

}  // namespace

// Created on the first call, so the order in which units are initialised does not matter. The hook
// assigns into this same object: held references see new values, copies keep the old ones.
tAspectSettings& AspectSettings()
{
    static tAspectSettings settings = tAspectSettings::Defaults();
    return settings;
}
