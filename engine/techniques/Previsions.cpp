/*
 * Scores the transits to a natal chart at evenly spaced moments. A transit chart is prepared once,
 * then moved from moment to moment, recomputed and compared with the natal chart, and each pass
 * adds one record of summed scores to the result list. The transit chart and the aspect collection
 * are working storage shared by all passes.
 */
#include "engine/techniques/Previsions.h"

#include "engine/chart/Chart.h"
#include "engine/chart/Parms.h"
#include "engine/techniques/Aspects.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/DateSteps.h"

#include <algorithm>

bool PrevisionKeepsPoint(int pointId, int stepHours)
{
    if (pointId == PointId::Moon)
        return stepHours <= PrevisionLimits::MoonStepHours;
    if (pointId == PointId::Mercury)
        return stepHours <= PrevisionLimits::MercuryStepHours;
    return true;
}

bool PrevisionDate(const tDateTimeRec& start, int stepHours, int index, tDateTimeRec& out, bool julianCalendar)
{
    // Multiplying in 64 bits keeps a large index from overflowing int.
    return AddHours(start, static_cast<std::int64_t>(stepHours) * index, out, julianCalendar);
}

void PreparePrevisionChart(const tChart& natal, const tParms& parms, tChart& transit)
{
    // The natal copy comes first, as it would otherwise overwrite the moment and place set next.
    transit.Assign(natal);
    transit.SetWhenWhere(parms);
    // The start is a date of the dialog (or of a request): a Gregorian date,
    // whatever calendar the birth was entered in.
    transit.Calendar = 0;
    // Flags are only switched off, so a point already excluded in the natal chart stays excluded.
    for (const int id : {PointId::Moon, PointId::Mercury})
        if (!PrevisionKeepsPoint(id, parms.Step))
            if (tPlanet* point = transit.BodyById(id))
                point->Aspects = false;
}

int CalcPrevisions(const tcalc2& calc, const tAspectSettings& settings, const tChart& natal, const tParms& parms,
                   tChart& transit, tAspectsCollection& aspects, tPrevCollection& list)
{
    PreparePrevisionChart(natal, parms, transit);
    const int stepHours = parms.Step;
    if (stepHours < 1 || stepHours > PrevisionLimits::MaxStepHours)
        return 0;
    const int steps = std::min(parms.Steps, PrevisionLimits::MaxSteps);
    // Kept apart because transit's own date is overwritten in each pass; every moment is counted
    // from this start.
    const tDateTimeRec start = transit;
    const bool julian = transit.Calendar != 0;
    int done = 0;
    for (int i = 0; i < steps; ++i) {
        tDateTimeRec moment;
        if (!PrevisionDate(start, stepHours, i, moment, julian))
            break;
        // Assigns the date and time part alone, leaving the chart's place and settings alone.
        static_cast<tDateTimeRec&>(transit) = moment;
        calc.CalcChart(transit);
        aspects.Clear();
        calc.CalcTransitAspects(natal, transit, aspects, settings);
        calc.ScoreAspectsByOrb(aspects, settings);
        auto* rec = new tPrevisionRec;
        for (const tAspectrec* aspect : aspects) {
            // Scores of 3, -1.5 and 0.5 give positive 3.5, negative -1.5 and total 2.
            if (aspect->score > 0.0)
                rec->positive += aspect->score;
            else
                rec->negative += aspect->score;
        }
        rec->total = rec->positive + rec->negative;
        rec->Year = moment.Year;
        rec->Month = moment.Month;
        rec->Day = moment.Day;
        rec->Hour = moment.Hour;
        rec->Minute = moment.Minute;
        // Records are appended without clearing list, so earlier entries remain.
        list.Add(rec);
        ++done;
    }
    return done;
}
