#pragma once

#include "web/pages/AstroHTMLpage.h"

#include "engine/chart/Parms.h"
#include "engine/techniques/Aspects.h"
#include "engine/techniques/Transits.h"

#include <QDateTime>
#include <QString>

#include <memory>


/// The page classes of the chart techniques.
enum class tPageKind { Natal, CompareDay, Synastry, Transits, Previsions, MoonReturn, SunReturn, Progression };

/// The page kind of an in-process action name, by its first characters as
/// the browser windows match them: "trans", "prev", "natal", "compd",
/// "comp2", "moonret", "sunret", "progress"; false for any other name
/// ("planetinfo" ...), which no in-process action serves.
bool ActionPageKind(const QString& actionName, tPageKind& kind);

/// The page kind of an action or template name in any letter case
/// (ActionPageKind); every other name ("now", "planetinfo" ...) is a page
/// of one chart.
tPageKind PageKindOf(const QString& name);

/// What a technique's page shows besides its charts; the caller owns all.
struct tPageInputs {
    const tParms* Parms = nullptr;
    const tPrevCollection* Previsions = nullptr;
    const tTransitParms* TransitParms = nullptr;
    const tTransitsCollection* Transits = nullptr;
};

/// A page of that kind on the chart pair, initialised. The progression
/// page and the natal page are the chart page itself.
std::unique_ptr<tAstroHTMLpage> CreateKindPage(tPageKind kind, const tWebRequest* request, tChart* firstChart,
                                               tChart* secondChart, const tPageEnv& env, const tPageInputs& inputs);

/// The charts and lists of a page of one kind, made from a natal chart and
/// a second chart, the way the technique windows make them: the day chart
/// of a compare-to-day page and the moment of a previsions, transits (one
/// month of transits of the Sun to Pluto) or return page are the second
/// chart's moment, else the current one, at the natal place; a synastry
/// page needs the second chart; the return pages show the return chart
/// first and the natal chart second. The previsions list stays empty; a
/// progression page gets its target moment (the second chart's, else now)
/// as parameters and shows the two charts as given (the caller puts the
/// progressed chart first).
class tPageCharts {
public:
    /// false with a message when the kind needs a second chart and has none.
    /// The charts must outlive this object; the made ones are computed.
    bool Make(tPageKind kind, tChart& natal, tChart* second, const QDateTime& now, QString& error);

    tChart* First = nullptr;
    tChart* Second = nullptr;
    tPageInputs Inputs;

private:
    std::unique_ptr<tChart> made_;
    tParms parms_;
    tTransitParms transitParms_;
    tPrevCollection previsions_;
    tTransitsCollection transits_;
};
