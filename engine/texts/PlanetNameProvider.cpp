/*
 * Plugs two lookups into the shared PointNames() hooks; they hold a reference to language and ask
 * it on every call, so later name changes show.
 */
#include "engine/texts/PlanetNameProvider.h"

#include "engine/chart/ChartHooks.h"
#include "engine/texts/Language.h"

void InstallPlanetNameProvider(tLanguage& language)
{
    tPointNames& names = PointNames();
    names.Name = [&language](std::int32_t id) { return language.PlanetName(id).toStdString(); };
    names.ShortName = [&language](std::int32_t id) {
        return language.PlanetShortName(id).toStdString();
    };
}

void UninstallPlanetNameProvider()
{
    PointNames() = tPointNames{};
}
