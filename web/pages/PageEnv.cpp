/*
 * Texts, clock, folder and random numbers each come from the environment's own field when it is
 * set, else from a general source. ProgramPageEnv fills the environment from the running program's
 * objects and leaves clock, folder and generator unset, so the general sources serve there.
 * Without a data module it also leaves the country names, texts and values unset.
 */
#include "web/pages/PageEnv.h"

#include "engine/data/AnalysisTexts.h"
#include "engine/data/Data.h"
#include "engine/settings/OptionsLanguage.h"
#include "engine/settings/Options.h"
#include "engine/texts/BuiltinTexts.h"
#include "engine/texts/Language.h"

#include <QDir>

#include <random>

QString tPageEnv::Text(int n) const
{
    // An empty text counts as missing, so the built-in text of the same number is used.
    if (Language) {
        const QString text = Language->GetText(n);
        if (!text.isEmpty())
            return text;
    }
    return BuiltinTexts::Text(n);
}

QDateTime tPageEnv::CurrentDateTime() const { return Now ? Now() : QDateTime::currentDateTime(); }

QString tPageEnv::CurrentFolder() const { return CurrentDir.isEmpty() ? QDir::currentPath() : CurrentDir; }

int tPageEnv::RandomBelow(int bound) const
{
    if (bound <= 1)
        return 0;
    if (Random)
        return Random(bound);
    static std::mt19937 generator(std::random_device{}());
    return std::uniform_int_distribution<int>(0, bound - 1)(generator);
}

QString tPageEnv::LanguageCode() const { return OptionsLanguage::Code(Language); }

tPageEnv ProgramPageEnv(TOptions& options, tLanguage& language, TData* data)
{
    tPageEnv env;
    env.Options = &options;
    env.Language = &language;
    env.Data = data;
    if (data) {
        tLanguage* lang = &language;
        // The lambda keeps bare pointers, so both objects must outlive every copy of the
        // environment. The language number is read at each call, so a later change of language
        // takes effect.
        env.CountryName = [data, lang](int code) {
            QString name;
            data->GetCountryName(code, lang->LanguageNumber(), name);
            return name;
        };
        env.Texts = std::make_shared<tAnalysisTexts>(*data, &options);
        // The data module lives for the whole run: a share that owns nothing.
        env.Values = std::shared_ptr<tValueSource>(std::shared_ptr<tValueSource>(), data);
    }
    return env;
}
