/*
 * Resolves the settings, calculation and aspect objects anew on each call, so a pointer set later
 * takes effect at the next lookup, and the text, language and character set queries go through
 * GetOptions and therefore also work on its fallback.
 */
#include "graphics/elements/ElementEnv.h"

#include "engine/settings/Options.h"
#include "engine/settings/OptionsLanguage.h"
#include "engine/techniques/AspectSettings.h"
#include "engine/techniques/Calc2.h"

TOptions& tChartElementEnv::GetOptions() const
{
    if (Options != nullptr)
        return *Options;
    // One fallback serves all callers, so a change made through the returned reference is seen by
    // later ones.
    static TOptions bare;
    return bare;
}

const tcalc2& tChartElementEnv::GetCalc() const
{
    return Calc != nullptr ? *Calc : TheCalc();
}

const tAspectSettings& tChartElementEnv::GetAspects() const
{
    return Aspects != nullptr ? *Aspects : AspectSettings();
}

QString tChartElementEnv::Text(int32_t n) const
{
    return OptionsLanguage::Text(GetOptions().Language(), n);
}

int32_t tChartElementEnv::LanguageNumber() const
{
    return OptionsLanguage::Number(GetOptions().Language());
}

int32_t tChartElementEnv::FontCharset() const
{
    return GetOptions().GetFont().CharSet;
}

tChartElementEnv& ChartElementEnv()
{
    static tChartElementEnv env;
    return env;
}
