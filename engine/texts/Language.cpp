/*
 * Holds the captions and point names of the current language and maps language numbers to file
 * codes and locales. SetLanguage chooses the language file and loads its captions, while point
 * names are read at the first request and completed from English where the language has none. The
 * file objects are opened on demand and dropped when the language number changes. WritePointNames
 * copies the names into the points table, and ReadPointNames takes them back from it.
 */
#include "engine/texts/Language.h"

#include "engine/texts/PointNameTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <array>

namespace {

// Captions are keyed by text number, the two name sections by point id.
const QString kCaptions = QStringLiteral("Captions");
const QString kPlanetName = QStringLiteral("PlanetName");
const QString kPlanetShortName = QStringLiteral("PlanetShortName");

struct tCodeEntry {
    int number;
    const char* code;
};

// Language numbers and their file codes; 42 and 420 share "cz", which
// maps back to 420.
const std::array<tCodeEntry, 22> kCodes = {{
    {1, "en"},   {7, "ru"},   {30, "gr"},  {31, "nl"},  {33, "fr"},  {34, "es"},
    {36, "hu"},  {39, "it"},  {40, "ro"},  {42, "cz"},  {45, "dk"},  {46, "se"},
    {47, "no"},  {48, "pl"},  {49, "de"},  {81, "jp"},  {90, "tr"},  {351, "pt"},
    {358, "fi"}, {381, "sr"}, {420, "cz"}, {421, "sk"},
}};

// The style and aspect rows of the points table and the texts naming them.
// Returns 0 for rows that keep their own name; shortText is set for the
// aspect rows, whose abbreviations are texts too.
int StyleTextNumber(int num, int* shortText)
{
    *shortText = 0;
    if (num == 0) return 26;
    if (num == -1) return 113;
    if (num == -2) return 112;
    if (num == -3) return 111;
    // Runs from 384 for -4 to 390 for -10.
    if (num <= -4 && num >= -10) return 380 - num;
    // Row -11 takes text 141 and abbreviation 362, row -31 takes 161 and 382. These are the same
    // names AspectName gives for 1 to 21.
    if (num <= -11 && num >= -31) {
        *shortText = 351 - num;
        return 130 - num;
    }
    // Runs from 339 for -32 to 346 for -39.
    if (num <= -32 && num >= -39) return 307 - num;
    return 0;
}

}  // namespace

tLanguage::tLanguage(const QString& programDir, const QString& userDir)
    : programDir_(programDir), userDir_(userDir)
{
    if (programDir_.isEmpty()) programDir_ = QCoreApplication::applicationDirPath();
    if (userDir_.isEmpty()) {
        userDir_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                   + QStringLiteral("/lang");
    }
    // Points to the English file until SetLanguage chooses another; File() opens it when first
    // needed.
    fileName_ = FilePathFor(programDir_, 1);
}

tLanguage::~tLanguage() = default;

// Numbers that share a code share a file: 42 and 420 both lead to "cz.txt", and a number without a
// code leads to "en.txt".
QString tLanguage::FilePathFor(const QString& dir, int number) const
{
    return QDir(dir).absoluteFilePath(LanguageCode(number) + QStringLiteral(".txt"));
}

tLanguageFile& tLanguage::File()
{
    // Built once for each language. SetLanguage must reset file_ whenever it changes fileName_, or
    // the old language's file would go on being used.
    if (!file_) {
        const int number = languageNumber_ < 1 ? 1 : languageNumber_;
        file_ = std::make_unique<tLanguageFile>(fileName_, FilePathFor(userDir_, number));
    }
    return *file_;
}

tLanguageFile& tLanguage::EnglishFile()
{
    // Shares the current object when the language is English or has no code of its own. PlanetName
    // relies on this when it compares the two addresses.
    if (LanguageCode(languageNumber_) == QLatin1String("en")) return File();
    if (!english_)
        english_ = std::make_unique<tLanguageFile>(FilePathFor(programDir_, 1),
                                                   FilePathFor(userDir_, 1));
    return *english_;
}

QString tLanguage::GetText(int n)
{
    const auto it = texts_.find(n);
    return it == texts_.end() ? QString() : it->second;
}

// Changes the text in memory only; the next SetLanguage reloads the captions and drops it.
void tLanguage::SetText(int n, const QString& text)
{
    texts_[n] = text;
}

void tLanguage::LoadPlanetNames()
{
    if (pointNames_.empty()) pointNames_ = File().NumberedSection(kPlanetName);
}

// Looks in the loaded names first, then in the language's file, and for positive ids in the
// English file. A name found on the way is cached; a missing one is looked up again at each call.
QString tLanguage::PlanetName(int id)
{
    if (pointNames_.empty()) LoadPlanetNames();
    const auto it = pointNames_.find(id);
    if (it != pointNames_.end() && !it->second.isEmpty()) return it->second;
    const QString key = QString::number(id);
    QString name = File().ReadString(kPlanetName, key);
    if (name.isEmpty() && id > 0) {
        tLanguageFile& english = EnglishFile();
        // When both references are the same object, English is already the current language and
        // there is nothing to copy.
        name = english.ReadString(kPlanetName, key);
        // Complete the current language from English over time.
        if (!name.isEmpty() && &english != &File()) File().WriteString(kPlanetName, key, name);
    }
    if (!name.isEmpty()) pointNames_[id] = name;
    return name;
}

void tLanguage::SetPlanetName(int id, const QString& name)
{
    File().WriteString(kPlanetName, QString::number(id), name);
    // An unloaded map must stay empty: a single entry would make LoadPlanetNames take it for
    // loaded and skip the section.
    if (!pointNames_.empty()) pointNames_[id] = name;
}

QString tLanguage::PlanetShortName(int id)
{
    const QString own = File().ReadString(kPlanetShortName, QString::number(id));
    if (!own.isEmpty()) return own;
    // Without an abbreviation of its own a point shows the first three letters of its name,
    // "Mercury" as "Mer".
    return PlanetName(id).left(3);
}

void tLanguage::SetPlanetShortName(int id, const QString& name)
{
    File().WriteString(kPlanetShortName, QString::number(id), name);
}

const QStringList& tLanguage::LanguageNames()
{
    if (languageNames_.isEmpty()) languageNames_ << QStringLiteral("*LName");
    return languageNames_;
}

QString tLanguage::CharsetName(int)
{
    return GetText(330);
}

void tLanguage::SetLanguage(int number)
{
    if (number < 1) number = SystemLanguage();
    // Names and file belong to the old number, so they go together. Point names are not reloaded
    // here but at the next PlanetName.
    if (number != languageNumber_) {
        texts_.clear();
        pointNames_.clear();
        languageNumber_ = number;
        fileName_ = FilePathFor(programDir_, number);
        file_.reset();
    }
    // Runs for an unchanged number too, which undoes earlier SetText calls.
    texts_ = File().NumberedSection(kCaptions);
}

int tLanguage::SetLanguageCode(const QString& code)
{
    const int number = LanguageNumberOfCode(code);
    SetLanguage(number);
    return number;
}

QString tLanguage::LanguageCode(int number)
{
    for (const tCodeEntry& e : kCodes) {
        if (e.number == number) return QString::fromLatin1(e.code);
    }
    // Also reached by numbers that LanguageOfLocale can return, such as 82 for Korean, so those
    // languages use the English files.
    return QStringLiteral("en");
}

int tLanguage::LanguageNumberOfCode(const QString& code)
{
    // Has to come before the loop, which would meet 42 first.
    if (code.compare(QLatin1String("cz"), Qt::CaseInsensitive) == 0) return 420;
    for (const tCodeEntry& e : kCodes) {
        if (code.compare(QLatin1String(e.code), Qt::CaseInsensitive) == 0) return e.number;
    }
    // An unknown code means English, so SetLanguageCode switches to 1 and returns it.
    return 1;
}

QString tLanguage::SignName(int n)
{
    return n >= 1 && n <= 12 ? GetText(n) : QString();
}

QString tLanguage::AspectName(int n)
{
    // Aspects 1 to 21 are the texts 141 to 161.
    return n >= 1 && n <= 21 ? GetText(140 + n) : QString();
}

QString tLanguage::MonthName(int n)
{
    // Months 1 to 12 are the texts 411 to 422.
    return n >= 1 && n <= 12 ? GetText(410 + n) : QString();
}

const QStringList& tLanguage::NavigatorHints()
{
    if (navigatorHints_.isEmpty()) {
        for (int n : {235, 236, 237, 238, 218, 230, 133, 41, 223, 239})
            navigatorHints_ << GetText(n);
    }
    return navigatorHints_;
}

bool tLanguage::WritePointNames(tPointNameTable& table, QString& error)
{
    QList<tPointNameTable::tRow> rows;
    if (!table.ReadPointRows(rows, error))
        return false;
    // TYP of the first row records the language the table's names are in. When it matches, the
    // point rows are left as they are, and only the star names below are written.
    if (!rows.isEmpty() && rows.first().TYP != languageNumber_) {
        rows.first().TYP = languageNumber_;
        for (qsizetype i = 1; i < rows.size(); ++i) {
            tPointNameTable::tRow& row = rows[i];
            if (row.NUM >= 1) {
                row.NAME = PlanetName(row.NUM);
                row.SHORTNAME = PlanetShortName(row.NUM);
                continue;
            }
            int shortText = 0;
            const int text = StyleTextNumber(row.NUM, &shortText);
            if (text > 0) row.NAME = GetText(text);
            if (shortText > 0) row.SHORTNAME = GetText(shortText);
        }
        if (!table.WritePointRows(rows, error)) return false;
        // The display records still hold the names of the language before.
        changed_ = true;
    }
    QList<std::int32_t> stars;
    if (!table.StarNumbers(stars, error)) return false;
    // Stars are gone through at each call, whatever the language mark says. One without a name in
    // the files keeps what the table has.
    for (std::int32_t num : stars) {
        const QString name = PlanetName(num);
        if (!name.isEmpty() && !table.WriteStarName(num, name, error)) return false;
    }
    return true;
}

bool tLanguage::ReadPointNames(tPointNameTable& table, QString& error)
{
    QList<tPointNameTable::tRow> rows;
    if (!table.ReadPointRows(rows, error)) return false;
    // An empty table counts as success and leaves the current language alone.
    if (rows.isEmpty()) return true;
    // Must come before the names are taken over: it clears the texts and point names in memory,
    // and the setters below write to the file of the language chosen here.
    SetLanguage(rows.first().TYP);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const tPointNameTable::tRow& row = rows[i];
        if (row.NUM >= 1) {
            // Empty cells are skipped so that they do not wipe out a name the language already
            // has.
            if (!row.NAME.isEmpty()) SetPlanetName(row.NUM, row.NAME);
            if (!row.SHORTNAME.isEmpty()) SetPlanetShortName(row.NUM, row.SHORTNAME);
            continue;
        }
        int shortText = 0;
        const int text = StyleTextNumber(row.NUM, &shortText);
        if (text > 0 && !row.NAME.isEmpty()) SetText(text, row.NAME);
        if (shortText > 0 && !row.SHORTNAME.isEmpty()) SetText(shortText, row.SHORTNAME);
    }
    return true;
}

namespace {

// The languages of the system's locales and their numbers (international
// telephone codes).
struct tLocaleLanguage {
    QLocale::Language Language;
    int Number;
};

// The order counts where a number appears twice: LocaleOfLanguage takes the first match, so 47
// gives Bokmal. Czech is 42 here, while the file number 420 is in the list below.
constexpr tLocaleLanguage kLocaleLanguages[] = {
    {QLocale::Bulgarian, 359}, {QLocale::Chinese, 86},   {QLocale::Czech, 42},      {QLocale::Danish, 45},
    {QLocale::German, 49},     {QLocale::Greek, 30},     {QLocale::Spanish, 34},    {QLocale::Finnish, 358},
    {QLocale::French, 33},     {QLocale::Hungarian, 36}, {QLocale::Icelandic, 354}, {QLocale::Italian, 39},
    {QLocale::Japanese, 81},   {QLocale::Korean, 82},    {QLocale::Dutch, 31},      {QLocale::NorwegianBokmal, 47},
    {QLocale::NorwegianNynorsk, 47}, {QLocale::Polish, 48}, {QLocale::Portuguese, 351}, {QLocale::Romanian, 40},
    {QLocale::Russian, 7},     {QLocale::Swedish, 46},   {QLocale::Turkish, 90},    {QLocale::Slovenian, 386},
};

// Numbers the language files use that no system locale maps to.
constexpr tLocaleLanguage kFileOnlyLanguages[] = {
    {QLocale::Czech, 420}, {QLocale::Slovak, 421}, {QLocale::Serbian, 381},
};

}  // namespace

int tLanguage::LanguageOfLocale(const QLocale& locale)
{
    for (const tLocaleLanguage& entry : kLocaleLanguages)
        if (entry.Language == locale.language())
            return entry.Number;
    // English has no row above and gets its number here, as does any language not listed.
    return 1;
}

QLocale tLanguage::LocaleOfLanguage(int number, const QLocale& system)
{
    // Keeps the user's regional formats: with number 49 an Austrian German system locale is
    // returned unchanged, while a French system gets the plain German one.
    if (LanguageOfLocale(system) == number)
        return system;
    for (const tLocaleLanguage& entry : kLocaleLanguages)
        if (entry.Number == number)
            return QLocale(entry.Language);
    for (const tLocaleLanguage& entry : kFileOnlyLanguages)
        if (entry.Number == number)
            return QLocale(entry.Language);
    return QLocale(QLocale::English, QLocale::UnitedStates);
}
