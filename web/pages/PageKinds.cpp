/*
 * Turns an action or template name into a page kind, prepares the charts and lists that kind
 * shows, and creates the page object for it. A caller finds the kind first, then lets
 * tPageCharts::Make set First, Second and Inputs, and passes these to CreateKindPage. Inputs and a
 * made chart point into the tPageCharts object, so it has to live as long as the page uses them.
 * Calling Make again replaces the made chart and refills the parameters, which changes what an
 * earlier page would read.
 */
#include "web/pages/PageKinds.h"

#include "engine/chart/Chart.h"
#include "engine/settings/OptionsLanguage.h"
#include "engine/techniques/AspectSettings.h"
#include "engine/techniques/Calc2.h"
#include "engine/texts/PCLanguage.h"
#include "web/pages/PageVariants.h"

bool ActionPageKind(const QString& actionName, tPageKind& kind)
{
    // "trans" and "prev" first: the transits and previsions windows test
    // their own names before the others.
    static const std::pair<const char*, tPageKind> kPrefixes[] = {
        {"trans", tPageKind::Transits},   {"prev", tPageKind::Previsions}, {"natal", tPageKind::Natal},
        {"compd", tPageKind::CompareDay}, {"comp2", tPageKind::Synastry},  {"moonret", tPageKind::MoonReturn},
        {"sunret", tPageKind::SunReturn}, {"progress", tPageKind::Progression}};
    // The first matching prefix wins and letter case counts: "transits" gives Transits, "Transits"
    // gives nothing. On a miss kind is left as the caller set it, which PageKindOf relies on.
    for (const auto& [prefix, k] : kPrefixes) {
        if (actionName.startsWith(QLatin1String(prefix))) {
            kind = k;
            return true;
        }
    }
    return false;
}

tPageKind PageKindOf(const QString& name)
{
    // Natal is the preset that survives when no prefix matches, so "now" ends as Natal;
    // lower-casing first makes "SunReturn" match "sunret".
    tPageKind kind = tPageKind::Natal;
    ActionPageKind(name.toLower(), kind);
    return kind;
}

std::unique_ptr<tAstroHTMLpage> CreateKindPage(tPageKind kind, const tWebRequest* request, tChart* firstChart,
                                               tChart* secondChart, const tPageEnv& env, const tPageInputs& inputs)
{
    switch (kind) {
    case tPageKind::CompareDay:
        return CreatePage<tCompdayHTMLpage>(request, firstChart, secondChart, env);
    case tPageKind::Synastry:
        return CreatePage<tComp2HTMLpage>(request, firstChart, secondChart, env);
    case tPageKind::Transits:
        return CreatePage<tTransHTMLpage>(request, firstChart, secondChart, env, inputs.TransitParms, inputs.Transits);
    case tPageKind::Previsions:
        return CreatePage<tPrevHTMLpage>(request, firstChart, secondChart, env, inputs.Parms, inputs.Previsions);
    case tPageKind::MoonReturn:
        return CreatePage<tMoonRetHTMLpage>(request, firstChart, secondChart, env);
    case tPageKind::SunReturn:
        return CreatePage<tSunRetHTMLpage>(request, firstChart, secondChart, env);
    // Both kinds leave the switch for the plain chart page below; inputs are not passed on, so a
    // progression page does not get its target moment here.
    case tPageKind::Natal:
    case tPageKind::Progression:
        break;
    }
    return CreatePage<tAstroHTMLpage>(request, firstChart, secondChart, env);
}

bool tPageCharts::Make(tPageKind kind, tChart& natal, tChart* second, const QDateTime& now, QString& error)
{
    First = &natal;
    Second = second;
    Inputs = tPageInputs();
    tDateTimeRec when;
    // Only the date and time part of the second chart is taken; its place and names play no part
    // in the moment.
    if (second) {
        when = static_cast<const tDateTimeRec&>(*second);
    } else {
        when.Year = static_cast<std::uint16_t>(now.date().year());
        when.Month = static_cast<std::uint16_t>(now.date().month());
        when.Day = static_cast<std::uint16_t>(now.date().day());
        when.Hour = static_cast<std::uint16_t>(now.time().hour());
        when.Minute = static_cast<std::uint16_t>(now.time().minute());
    }
    // A moment at the natal place, without names of its own.
    // The moment is the second chart's, or now: never a date of the birth's
    // calendar.
    const std::uint8_t calendar = second ? second->Calendar : 0;
    // Copies the natal chart for its place, then overwrites the moment. Each call frees the chart
    // made before, so a pointer from an earlier call must not be used again.
    const auto momentChart = [this, &natal, &when, calendar] {
        made_ = std::make_unique<tChart>();
        made_->Assign(natal);
        made_->NAME.clear();
        made_->FIRSTNAME.clear();
        made_->COMMENT.clear();
        static_cast<tDateTimeRec&>(*made_) = when;
        made_->Calendar = calendar;
        return made_.get();
    };
    switch (kind) {
    case tPageKind::CompareDay:
        if (!Second)
            Second = momentChart();
        // A second chart given by the caller is itself changed here: its type is set and it is
        // computed anew.
        Second->ChartType = 6;
        TheCalc().CalcChart(*Second);
        break;
    case tPageKind::Previsions:
    case tPageKind::Progression:
        // Fills in the natal moment and place first; the next line then replaces just the moment.
        // In the reverse order the birth date would overwrite the target.
        natal.GetWhenWhere(parms_);
        static_cast<tDateTimeRec&>(parms_) = when;
        Inputs.Parms = &parms_;
        if (kind == tPageKind::Previsions)
            Inputs.Previsions = &previsions_;
        break;
    case tPageKind::Synastry:
        if (!Second) {
            // First and Second are already set at this point, so the result alone tells the caller
            // that the page cannot be made.
            error = OptionsLanguage::Text(Language, 636);
            return false;
        }
        break;
    case tPageKind::Transits:
        natal.GetWhenWhere(transitParms_);
        static_cast<tDateTimeRec&>(transitParms_) = when;
        transitParms_.Months = 1;
        for (int planet = 1; planet <= 10; ++planet)
            transitParms_.Selection[static_cast<std::size_t>(planet)] = 1;
        // Emptied first so that a second call of Make does not add to the old list; scoring needs
        // the list that Calc has just filled.
        transits_.Clear();
        tTransits().Calc(natal, transits_, transitParms_, AspectSettings());
        TheCalc().ScoreTransits(transits_, AspectSettings());
        Inputs.TransitParms = &transitParms_;
        Inputs.Transits = &transits_;
        break;
    case tPageKind::MoonReturn:
    case tPageKind::SunReturn: {
        tChart& ret = *momentChart();
        if (kind == tPageKind::SunReturn) {
            // The last argument is the number of years since birth: a birth in 1980 and a moment
            // in 2024 give 44.
            TheCalc().CalcSunReturn(natal, ret, ret.Year - natal.Year);
            ret.ChartType = 1;
        } else {
            TheCalc().CalcMoonReturn(natal, ret);
            // In the zone of the place at the return, not the birth's.
            TheCalc().DateAtPlaceTime(ret);
            ret.ChartType = 2;
        }
        // The second chart has served only for its moment and is not shown: the natal chart takes
        // its place.
        First = &ret;
        Second = &natal;
        break;
    }
    case tPageKind::Natal:
        break;
    }
    return true;
}
