#pragma once

#include "web/pages/AstroHTMLpage.h"

#include <QString>

#include <memory>

class tParms;
class tPrevCollection;
class tTransitParms;
class tTransitsCollection;

/// The page classes of the chart techniques.
enum class tPageKind { Natal, CompareDay, Synastry, Transits, Previsions, MoonReturn, SunReturn, Progression };

/// The page kind of an action or template name, by its first characters as
/// the browser windows match them: "natal", "compd", "comp2", "moonret",
/// "sunret", "progress", "trans", "prev"; every other name ("now",
/// "planetinfo" ...) is a page of one chart.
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
