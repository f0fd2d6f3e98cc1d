#include "web/pages/PageKinds.h"

#include "web/pages/PageVariants.h"

tPageKind PageKindOf(const QString& name)
{
    static const std::pair<const char*, tPageKind> kPrefixes[] = {
        {"natal", tPageKind::Natal},          {"compd", tPageKind::CompareDay}, {"comp2", tPageKind::Synastry},
        {"moonret", tPageKind::MoonReturn},   {"sunret", tPageKind::SunReturn}, {"progress", tPageKind::Progression},
        {"trans", tPageKind::Transits},       {"prev", tPageKind::Previsions}};
    const QString lower = name.toLower();
    for (const auto& [prefix, kind] : kPrefixes)
        if (lower.startsWith(QLatin1String(prefix)))
            return kind;
    return tPageKind::Natal;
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
    case tPageKind::Natal:
    case tPageKind::Progression:
        break;
    }
    return CreatePage<tAstroHTMLpage>(request, firstChart, secondChart, env);
}
