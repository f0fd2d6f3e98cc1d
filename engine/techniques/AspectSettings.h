#pragma once

#include <array>
#include <cstdint>

class TOptions;

/// The settings the aspect finders, scorers and the transit search read:
/// the natal, compare and transit orbs of the points 1 to 13 (factors in
/// tenths, 10 = the aspect's orb unchanged) and of the aspect kinds 1 to 21
/// (whole degrees), and which aspect kinds are visible. A plain value, so
/// tests build one without a registry or a points table; FromOptions takes a
/// snapshot of the settings object.
///
/// The finders only ever ask for the orbs of points 1 to 13 (every other
/// point takes the Ascendant's, 13, or the node's, 12); other ids answer 0.
class tAspectSettings {
public:
    static constexpr int MaxPoint = 13;
    static constexpr int MaxKind = 21;

    std::array<std::int32_t, MaxPoint + 1> PointOrb{};         // tenths
    std::array<std::int32_t, MaxPoint + 1> PointCompareOrb{};  // tenths
    std::array<std::int32_t, MaxPoint + 1> PointTransitOrb{};  // tenths
    std::array<std::int32_t, MaxKind + 1> KindOrb{};           // degrees
    std::array<std::int32_t, MaxKind + 1> KindCompareOrb{};    // degrees
    std::array<std::int32_t, MaxKind + 1> KindTransitOrb{};    // degrees
    std::array<bool, MaxKind + 1> KindVisible{};

    /// Orbs in whole degrees by the settings' rule: (point, 0) the point's
    /// factor, (0, kind) the kind's degrees, (point, kind) kind x point div 10.
    std::int32_t GetOrb(int point, int kind) const;
    std::int32_t GetCompareOrb(int point, int kind) const;
    std::int32_t GetTransitOrb(int point, int kind) const;
    bool AspectVisible(int kind) const;

    /// The values of a fresh installation: conjunction and opposition
    /// visible; natal orbs 10, 4, 6, 8, 9 and 2 for the rest; compare orbs
    /// 5, 2, 3, 4, 4 and 1; transit orbs 3, 1, 1, 2, 2 and 1; point factors
    /// 10 for points 1 to 13.
    static tAspectSettings Defaults();

    /// A snapshot of the settings object's records.
    static tAspectSettings FromOptions(TOptions& options);
};

/// The program-wide orb and aspect settings the windows pass to tcalc2.
/// Starts with the defaults; every settings object refreshes it
/// (FromOptions) whenever its orbs or visible aspect kinds change, after its
/// records were loaded and after a reset (see tAspectSettingsHook).
tAspectSettings& AspectSettings();
