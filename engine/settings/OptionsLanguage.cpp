/*
 * Passes the settings' language questions to the text object; without one, texts come from the
 * built-in table, the number is -1 and the code is that of language 1. Changed and ClearChanged
 * take references, so their caller tests for null.
 */
#include "engine/settings/OptionsLanguage.h"

#include "engine/texts/BuiltinTexts.h"
#include "engine/texts/Language.h"

namespace OptionsLanguage {

bool Changed(const tLanguage& language) { return language.Changed(); }

void ClearChanged(tLanguage& language) { language.SetChanged(false); }

QString Text(tLanguage* language, int32_t n)
{
    return language ? language->GetText(n) : BuiltinTexts::Text(n);
}

void Select(tLanguage* language, int32_t number)
{
    if (language)
        language->SetLanguage(number);
}

int32_t Number(const tLanguage* language) { return language ? language->LanguageNumber() : -1; }

QString Code(const tLanguage* language)
{
    return tLanguage::LanguageCode(language ? language->LanguageNumber() : 1);
}

}  // namespace OptionsLanguage
