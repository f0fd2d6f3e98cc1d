/*
 * Derives four stored numbers from a locale that is kept as a copy; each getter works its answer
 * out anew. The country goes through a table, the measure unit comes from Qt directly, and clock
 * and date order are read off Qt's short format patterns.
 */
#include "platform/core/RegionalSettings.h"

#include <QHash>
#include <QString>

namespace {

// ITU-T E.164 country calling codes (ITU-T Recommendation E.164, Annex to ITU
// Operational Bulletin, "List of ITU-T Recommendation E.164 assigned country
// codes"), for the countries whose locales Qt knows best. Countries sharing
// the North American plan all answer 1.
const QHash<QString, int32_t>& diallingCodes()
{
    static const QHash<QString, int32_t> codes = {
        {"US", 1},   {"CA", 1},   {"RU", 7},   {"KZ", 7},   {"EG", 20},  {"ZA", 27},
        {"GR", 30},  {"NL", 31},  {"BE", 32},  {"FR", 33},  {"ES", 34},  {"HU", 36},
        {"IT", 39},  {"RO", 40},  {"CH", 41},  {"AT", 43},  {"GB", 44},  {"DK", 45},
        {"SE", 46},  {"NO", 47},  {"PL", 48},  {"DE", 49},  {"PE", 51},  {"MX", 52},
        {"CU", 53},  {"AR", 54},  {"BR", 55},  {"CL", 56},  {"CO", 57},  {"VE", 58},
        {"MY", 60},  {"AU", 61},  {"ID", 62},  {"PH", 63},  {"NZ", 64},  {"SG", 65},
        {"TH", 66},  {"JP", 81},  {"KR", 82},  {"VN", 84},  {"CN", 86},  {"TR", 90},
        {"IN", 91},  {"PK", 92},  {"IR", 98},  {"MA", 212}, {"DZ", 213}, {"TN", 216},
        {"NG", 234}, {"PT", 351}, {"LU", 352}, {"IE", 353}, {"IS", 354}, {"AL", 355},
        {"MT", 356}, {"CY", 357}, {"FI", 358}, {"BG", 359}, {"LT", 370}, {"LV", 371},
        {"EE", 372}, {"UA", 380}, {"RS", 381}, {"HR", 385}, {"SI", 386}, {"BA", 387},
        {"MK", 389}, {"CZ", 420}, {"SK", 421}, {"LI", 423}, {"HK", 852}, {"TW", 886},
        {"IL", 972}, {"MC", 377}, {"AD", 376}, {"SM", 378},
    };
    return codes;
}

}  // namespace

tRegionalSettings::tRegionalSettings(const QLocale& locale) : locale_(locale) {}

int32_t tRegionalSettings::DiallingCode(const QString& isoCountry)
{
    // Upper-casing lets "de" find 49 as "DE" does.
    return diallingCodes().value(isoCountry.toUpper(), 0);
}

int32_t tRegionalSettings::Country() const
{
    const int32_t code = DiallingCode(QLocale::territoryToCode(locale_.territory()));
    // The table's 0 for an unlisted country becomes 1 here, so Country() never returns 0.
    return code > 0 ? code : 1;
}

int32_t tRegionalSettings::MeasureUnit() const
{
    // Only the U.S. system counts as 1; Qt's separate British imperial system gives 0.
    return locale_.measurementSystem() == QLocale::ImperialUSSystem ? 1 : 0;
}

int32_t tRegionalSettings::TimeFormat() const
{
    const QString format = locale_.timeFormat(QLocale::ShortFormat);
    // "h:mm AP" gives 0 and "HH:mm" gives 1; case is ignored because Qt patterns also write "ap".
    return format.contains(QLatin1String("AP"), Qt::CaseInsensitive) ? 0 : 1;
}

int32_t tRegionalSettings::DateFormat() const
{
    const QString format = locale_.dateFormat(QLocale::ShortFormat);
    // The search is case-sensitive, and a missing part yields -1, which the tests below allow for.
    const qsizetype day = format.indexOf(QLatin1Char('d'));
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    const qsizetype year = format.indexOf(QLatin1Char('y'));
    // "yyyy-MM-dd" has the year at 0, before month 5 and day 8, so it gives 2.
    if (year >= 0 && (day < 0 || year < day) && (month < 0 || year < month))
        return 2;
    if (month >= 0 && day >= 0 && month < day)
        return 0;
    // "dd.MM.yy" ends here, and so does a pattern without a day or a month that does not start
    // with the year.
    return 1;
}
