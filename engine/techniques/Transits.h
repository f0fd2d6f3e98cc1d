#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/calc/Calc.h"
#include "engine/chart/DateTimeRec.h"
#include "engine/chart/NewList.h"
#include "engine/techniques/OwningList.h"
#include "engine/chart/Parms.h"
#include "engine/techniques/AspectSettings.h"
#include "engine/techniques/FastPlanets.h"

class tChart;

/// The parameters of a transit search: the when-and-where record (start
/// date, place, months of the period) plus a chosen point id (0 for all
/// planets; the transit line graph's) and one selection flag per point id
/// 1..24, of which the search reads the planets 1..10.
class tTransitParms : public tParms {
public:
    tTransitParms() = default;
    /// Copies the tParms fields and, from another tTransitParms, the 24
    /// selection flags (not the chosen point).
    void Assign(const tParms& source) override;

    std::int32_t ChosenPoint = 0;
    std::array<std::uint8_t, 25> Selection{};  // index = point id 1..24; 0 unused
};

/// One transit: the transiting planet (1..10) forms the aspect of index
/// aspectIndex (1..24 of the signed angle table; kind (index + 1) / 2) to a
/// natal point. Dates are universal time: orb entered (start), aspect exact,
/// orb left (end).
class tTransitrec {
public:
    void Assign(const tTransitrec& other) { *this = other; }

    std::int32_t planet = 0;
    std::int32_t natalPoint = 0;
    std::int32_t aspectIndex = 0;
    double score = 0.0;         // 0 until tcalc2::ScoreTransits
    double orb = 0.0;           // degrees: the orb limit the transit was accepted in
    tDateTimeRec start{};
    tDateTimeRec exact{};
    tDateTimeRec end{};
    std::uint8_t retrograde = 0;  // 1 moving backwards at the exact time
    double exactT = 0.0;          // Julian centuries from J2000, UT
};

/// A list of transits; owns its records (Clear and the destructor free them).
class tTransitsCollection : public tOwningList<tTransitrec> {
};

/// The list order of transits: exact year, month, day (not the time), then
/// planet, then natal point. Negative, zero or positive.
int CompareTransits(const tTransitrec* a, const tTransitrec* b);

/// Arc test of the transit search: 1 when target lies inside the arc from
/// the position start to the position end (degrees, the short way, each end
/// widened by margin) moving forwards, -1 moving backwards, 0 outside.
int ArcTest(double startDeg, double endDeg, double targetDeg, double marginDeg);

/// The calculation base of the transit search.
class tTransitsBase : public tCalc {
};

/// Finds every transit of the Sun to Pluto to the points of a natal chart
/// during a period: steps through it with the fast planetary model, drops the
/// slow planets that cannot reach any aspect, detects crossings between two
/// steps, refines each to its exact time and brackets the orb. Times in
/// Julian centuries from J2000 (UT), longitudes in degrees.
class tTransits : public tTransitsBase {
public:
    tTransits() = default;

    /// Fills result (which the caller passes empty and owns) sorted in the
    /// list order. Orbs and the visible aspect kinds come from settings.
    /// False, with result left empty, when Progress stopped the search.
    bool Calc(const tChart& natal, tTransitsCollection& result, const tTransitParms& parms,
              const tAspectSettings& settings);

    /// Whether a search over parms is long: more planet-months than a year
    /// of every planet (hundreds of thousands of transits at the transits
    /// dialog's limit), which the windows run behind a progress dialog.
    static bool IsLong(const tTransitParms& parms);

    /// Told now and then during Calc which part of the search is done (0 to
    /// 1); answering false stops the search. Empty: the search runs through.
    std::function<bool(double done)> Progress;

    // State of the last search, readable for checks and graphs.
    std::array<bool, 25> Selection{};  // working copy of the flags after pruning
    double StartT = 0.0;
    double EndT = 0.0;
    double Span = 0.0;                  // centuries
    std::int32_t Step = 0;              // days
    std::int32_t StepCount = 0;
    std::vector<transits::tPosRec> Positions;  // index 0..StepCount

private:
    struct tTarget {
        double lonDeg;   // natal longitude + signed angle (not normalised)
        double normDeg;  // the same within 0..360
        int index;       // of the signed angle table
        int natalPoint;
    };

    void ChooseStep();
    void Prune(const std::vector<tTarget>& targets);
    /// False when Progress stopped the search.
    bool FindCandidates(const std::vector<tTarget>& targets, std::vector<tTransitrec>& candidates);
    /// Progress at part of the search, asked every interval-th item of a
    /// loop only (item counts from 0); true when the search goes on.
    bool Report(double part, std::size_t item, std::size_t interval) const;
    bool IterateToExact(int planet, double target, double candidateT,
                        const std::function<double(double)>& lonAt, double& T) const;
    bool Refine(tTransitrec& transit, const tChart& natal, const tAspectSettings& settings,
                tChart& work);
    void BracketOrb(tTransitrec& transit, tChart& work) const;
};
