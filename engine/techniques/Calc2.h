#pragma once

#include <array>
#include <cstdint>

#include "engine/calc/Calc.h"
#include "engine/chart/DateTimeRec.h"
#include "engine/techniques/AspectSettings.h"
#include "engine/techniques/Aspects.h"

class tChart;
class tTransitrec;
template <class T> class tNewList;

/// Nine successive quarter phases of the Moon: the local date and time of
/// each, the Moon's longitude then (degrees) and the moment as T (Julian
/// centuries from J2000). Entries 0, 4 and 8 are new Moons, 2 and 6 full.
struct tLunarPhases {
    std::array<tDateTimeRec, 9> Dates{};
    std::array<double, 9> MoonLongitude{};  // degrees
    std::array<double, 9> T{};              // Julian centuries, UT
};

/// Counters of tcalc2::CountSignQualities, index 0..8: positive, negative,
/// cardinal, fixed, mutable, fire, earth, air, water.
using tSignQualities = std::array<int, 9>;

/// The calculation object of the techniques: the aspect finders and their
/// scores, the chart statistics, the solar and lunar returns and the lunar
/// phases, on top of the chart calculation of tCalc. Stateless like its
/// base; the program has one instance (TheCalc). Orbs and aspect
/// visibility come in a tAspectSettings; longitudes are in degrees and
/// times in Julian centuries of universal time from J2000.
class tcalc2 : public tCalc {
public:
    // --- aspects ------------------------------------------------------------
    /// Aspects within one computed chart (natal orbs). Clears the list first.
    void CalcAspects(const tChart& chart, tAspectsCollection& list,
                     const tAspectSettings& settings) const;
    /// Aspects from each point of chart1 to each point of chart2 (compare
    /// orbs, cusps included). Appends.
    void CalcCompareAspects(const tChart& chart1, const tChart& chart2, tAspectsCollection& list,
                            const tAspectSettings& settings) const;
    /// Aspects of the transit chart's points (no node, no cusps) to the natal
    /// points (transit orbs); planet1 is the natal point. Appends.
    void CalcTransitAspects(const tChart& natal, const tChart& transit, tAspectsCollection& list,
                            const tAspectSettings& settings) const;

    // --- scores -------------------------------------------------------------
    /// Natal score of an aspect of kind 1..12 between two point ids.
    double AspectScore(int planet1, int planet2, double orb, int kind,
                       const tAspectSettings& settings) const;
    /// Multiplies score by the planet's dignity factor in a sign (1..12):
    /// 1.5 domicile, 1.3 exaltation, 0.7 detriment, 0.5 fall, else 1.
    void SignDignityFactor(int planet, int sign, double& score) const;
    /// Natal scores with the dignities of both points in their signs.
    void ScoreAspects(const tChart& chart, tNewList<tAspectrec>& list,
                      const tAspectSettings& settings) const;
    /// Natal scores from the orbs alone (no dignity).
    void ScoreAspectsByOrb(tNewList<tAspectrec>& list, const tAspectSettings& settings) const;
    /// Score of each transit as an exact aspect; its orb stays.
    void ScoreTransits(tNewList<tTransitrec>& list, const tAspectSettings& settings) const;
    /// Two-chart score of an aspect of kind 1..12.
    double CompareAspectScore(int planet1, int planet2, double orb, int kind,
                              const tAspectSettings& settings) const;
    void ScoreCompareAspects(tNewList<tAspectrec>& list, const tAspectSettings& settings) const;
    /// Counts the Sun to Pluto by polarity, modality and element of their signs.
    void CountSignQualities(const tChart& chart, tSignQualities& counters) const;

    // --- returns and lunar phases ----------------------------------------------
    /// Moves ret to the moment the Sun returns to its natal longitude in the
    /// natal year plus years, dated in the local time of ret's place with the
    /// zone the zone tables give for that moment (PlaceTimeLookup); where no
    /// zone is known, in universal time (zone 0, ZoneKnown false). ret ends
    /// computed. Returns the moment found as T (before rounding to the minute).
    double CalcSunReturn(const tChart& natal, tChart& ret, int years) const;
    /// Moves ret, dated near the wanted return, to the nearest moment the
    /// Moon returns to its natal longitude, in ret's own local time; ret ends
    /// computed. Returns the moment found as T.
    double CalcMoonReturn(const tChart& natal, tChart& ret) const;
    /// Dates a chart, whatever zone its date and time are in, in the local
    /// time of its place at its own moment, as CalcSunReturn dates a return:
    /// the date, time and zone the zone tables give there and then; where no
    /// zone is known, universal time (zone 0, ZoneKnown false). The moment
    /// stays the same (to the minute) and the chart ends computed again.
    void DateAtPlaceTime(tChart& chart) const;
    /// The same for the moment T (Julian centuries from J2000, universal
    /// time), whatever the chart's date and time said before.
    void DateAtPlaceTime(tChart& chart, double T) const;
    /// Nine successive quarter phases from 28 days before the chart's moment.
    /// The chart serves as working storage and ends at the ninth phase.
    void CalcLunarPhases(tChart& chart, tLunarPhases& out) const;

    /// Sidereal correction of a body computed alone: when the chart's zodiac
    /// is not 0 it becomes the ayanamsa of T, which is taken off the body's
    /// longitude (brought into 0..360).
    void SiderealBody(tChart& chart, int id, double T) const;
};

/// The program-wide calculation object.
tcalc2& TheCalc();
