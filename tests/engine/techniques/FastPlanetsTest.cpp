/*
 * Compares the fast planet model with the slower series and checks its retrograde flags. Time is
 * passed as T, Julian centuries from J2000 (Julian day 2451545), so each test converts its day
 * numbers first. Arrays are indexed by body number, and one position record is reused across
 * calls, as a stepping caller would do.
 */
#include "engine/calc/Moon.h"
#include "engine/calc/PlanetSeries.h"
#include "engine/techniques/FastPlanets.h"
#include "tests/engine/techniques/TechniqueFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The index is the body number, so slot 0 and slots 11 to 24 stay false.
std::array<bool, 25> AllPlanets()
{
    std::array<bool, 25> sel{};
    for (int id = 1; id <= 10; ++id)
        sel[static_cast<std::size_t>(id)] = true;
    return sel;
}

TEST(FastPlanets, SunAtJ2000)
{
    const double sun = transits::PlanetLongitude(1, 0.0);
    EXPECT_NEAR(sun, 280.38, 0.01);
}

// The fast model replaces the engine's series while stepping: it must stay
// within half a degree of it over the years the program is used for.
TEST(FastPlanets, StaysWithinHalfADegreeOfTheSeries1900To2100)
{
    std::array<double, 11> worst{};
    const auto sel = AllPlanets();
    transits::tPosRec rec;
    // The range runs from 1 January 1900 to 1 January 2100, so T goes from about -1 to 1 in some
    // 7500 samples.
    for (double jd = 2415020.5; jd <= 2488069.5; jd += 9.7) {
        const double T = (jd - 2451545.0) / 36525.0;
        tBodyValues lon{}, lat{};
        CalcPlanetSeries(lon, lat, 0, jd);
        double moon = 0, lilith = 0, node = 0;
        tMoon(T, moon, lilith, node);
        // The reference Moon comes from tMoon and replaces whatever the series left in slot 2.
        lon[2] = moon;
        transits::CalcPositions(rec, T, sel, false);
        for (int id = 1; id <= 10; ++id) {
            const auto i = static_cast<std::size_t>(id);
            worst[i] = std::max(worst[i], std::fabs(techfix::Diff(rec.Longitude[i], lon[i])));
        }
        // Slots 11 and 12 are filled although sel leaves them off, and must match tMoon almost
        // exactly.
        EXPECT_NEAR(techfix::Diff(rec.Longitude[11], lilith), 0.0, 1e-9);
        EXPECT_NEAR(techfix::Diff(rec.Longitude[12], node), 0.0, 1e-9);
    }
    for (int id = 1; id <= 10; ++id) {
        RecordProperty("worst_" + std::to_string(id), std::to_string(worst[static_cast<std::size_t>(id)]));
        EXPECT_LT(worst[static_cast<std::size_t>(id)], 0.5) << "body " << id;
    }
}

TEST(FastPlanets, RetrogradeFlagsFollowMotionAcrossZero)
{
    // Mercury's stations of 2000: retrograde from about 21 February to
    // 14 March 2000; direct in early April.
    const auto sel = AllPlanets();
    transits::tPosRec rec;
    const double retroT = (2451610.5 - 2451545.0) / 36525.0;   // 2000-03-05
    transits::CalcPositions(rec, retroT, sel, true);
    EXPECT_EQ(rec.Retrograde[3], 1);
    const double directT = (2451640.5 - 2451545.0) / 36525.0;  // 2000-04-04
    // The same rec still holds Mercury's flag from the first call, so this call has to reset it.
    transits::CalcPositions(rec, directT, sel, true);
    EXPECT_EQ(rec.Retrograde[3], 0) << "a later forward evaluation clears the flag";
    EXPECT_EQ(rec.Retrograde[1], 0);
}

}  // namespace
