/*
 * Looks up texts and point names in the current language and falls back step by step, from that
 * language's file to the English file and then the built-in tables. A language change runs through
 * SetLanguage, which settles the number, lets the base class switch, stores the choice and then
 * calls the listener. tQtTranslation keeps at most one Qt catalogue installed and exchanges it in
 * Select.
 */
#include "engine/texts/PCLanguage.h"

#include "engine/texts/BuiltinTexts.h"
#include "engine/texts/PointNameTable.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

tPCLanguage* Language = nullptr;

namespace {

// One listener serves all text objects. As a static inside the function it is built on first use,
// so it can be set before any text object exists.
tPCLanguage::tLanguageListener& languageListener()
{
    static tPCLanguage::tLanguageListener listener;
    return listener;
}

}  // namespace

// The registry is not owned and must outlive this object.
tPCLanguage::tPCLanguage(QSettings* registry, const QString& programDir, const QString& userDir)
    : tLanguage(programDir, userDir), registry_(registry)
{
}

QString tPCLanguage::GetText(int n)
{
    QString text = tLanguage::GetText(n);
    if (!text.isEmpty() || n < 0) return text;
    // A number the language's file lacks is said in English: the English
    // file's text (the program's messages are numbers past the built-in
    // table), else the built-in one.
    tLanguageFile& english = EnglishFile();
    // When both references are the same file object, a second look could find nothing new, so the
    // built-in text is next.
    if (&english != &File()) text = english.ReadString(QStringLiteral("Captions"), QString::number(n));
    if (text.isEmpty()) text = BuiltinTexts::Text(n);
    // The fallback is kept in memory only; unlike SetText, this does not write it into the
    // language's file.
    if (!text.isEmpty()) texts_[n] = text;
    return text;
}

void tPCLanguage::SetText(int n, const QString& text)
{
    File().WriteString(QStringLiteral("Captions"), QString::number(n), text);
    tLanguage::SetText(n, text);
}

const QStringList& tPCLanguage::LanguageNames()
{
    if (languageNames_.isEmpty() && registry_) {
        registry_->beginGroup(QStringLiteral("LanguageNames"));
        const QStringList keys = registry_->childKeys();
        for (const QString& key : keys) {
            const QString name = registry_->value(key).toString();
            if (!name.isEmpty()) languageNames_ << key + QLatin1Char('=') + name;
        }
        // The group must be closed again, or later keys such as "Language/Current" would land
        // below "LanguageNames".
        registry_->endGroup();
    }
    // Reached without a registry as well as with an empty section.
    if (languageNames_.isEmpty()) languageNames_ = BuiltinTexts::LanguageNameLines();
    return languageNames_;
}

QString tPCLanguage::CharsetName(int charset)
{
    // The names come through the GetText above, so one that the language lacks appears in English.
    // Charsets without a case share text 330.
    switch (charset) {
    case 2: return GetText(107);
    case 161: return GetText(333);
    case 162: return GetText(334);
    case 177: return GetText(331);
    case 178: return GetText(332);
    case 186: return GetText(338);
    case 204: return GetText(337);
    case 222: return GetText(335);
    case 238: return GetText(336);
    default: return GetText(330);
    }
}

void tPCLanguage::LoadPlanetNames()
{
    if (!pointNames_.empty()) return;
    tLanguage::LoadPlanetNames();
    // Points the file does not name keep their built-in English names,
    // stored under their id so that a lookup by id finds them.
    for (int id = 1; id <= BuiltinTexts::PointCount; ++id) {
        const QString builtIn = BuiltinTexts::PointName(id);
        if (builtIn.isEmpty()) continue;
        auto it = pointNames_.find(id);
        // An entry that is present but empty is filled too, while a name from the file stays.
        if (it == pointNames_.end() || it->second.isEmpty()) pointNames_[id] = builtIn;
    }
}

QString tPCLanguage::PlanetShortName(int id)
{
    const QString key = QString::number(id);
    const QString own = File().ReadString(QStringLiteral("PlanetShortName"), key);
    if (!own.isEmpty()) return own;
    const QString name = PlanetName(id);
    tLanguageFile& english = EnglishFile();
    // The English abbreviation fits only while the point still has its English name. Without an
    // abbreviation of its own, "Mond" against an English "Moon" fails both name tests and ends as
    // "Mon".
    if (&english != &File() && name == english.ReadString(QStringLiteral("PlanetName"), key)) {
        const QString englishShort = english.ReadString(QStringLiteral("PlanetShortName"), key);
        if (!englishShort.isEmpty()) return englishShort;
    }
    // A built-in abbreviation too long for the points table ("Chiron")
    // would make it refuse the names of the whole language.
    const QString builtIn = BuiltinTexts::PointShortName(id);
    // With a limit of 5, the six letters of "Chiron" are passed over and a point of that name gets
    // "Chi" from the last line.
    if (!builtIn.isEmpty() && builtIn.size() <= tPointNameTable::ShortNameLength
        && name == BuiltinTexts::PointName(id))
        return builtIn;
    return name.left(3);
}

void tPCLanguage::SetLanguage(int number)
{
    // Settled first, so that the registry and the listener receive the real language number and
    // not a 0.
    if (number < 1) number = SystemLanguage();
    tLanguage::SetLanguage(number);
    if (registry_) {
        registry_->setValue(QStringLiteral("Language/Current"), number);
        registry_->sync();
    }
    // Called last, after the switch and the storing. Calling an empty std::function would throw,
    // hence the test.
    if (languageListener()) languageListener()(number);
}

void tPCLanguage::SetLanguageListener(tLanguageListener listener)
{
    languageListener() = std::move(listener);
}

int tPCLanguage::SystemLanguage() const
{
    return LanguageOfLocale(systemLocale_);
}

tQtTranslation::tQtTranslation(const QString& folder)
    : folder_(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder)
{
}

tQtTranslation::~tQtTranslation()
{
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
}

bool tQtTranslation::Select(int number)
{
    // number_ starts at 1, so Select(1) on a new object returns false without any work. A language
    // whose catalogue did not load is not tried again until another one has been selected.
    if (number == number_) return translator_ != nullptr;
    number_ = number;
    // The old catalogue goes before any of the early returns below, so that a language without one
    // shows Qt's built-in English and not the previous language.
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    // A language the program has no texts of its own for (its file code
    // falls back to English) shows English texts, and so does Qt.
    if (tLanguage::LanguageCode(number) == QLatin1String("en")) return false;
    const QLocale locale = tLanguage::LocaleOfLanguage(number);
    if (locale.language() == QLocale::English) return false;
    auto translator = std::make_unique<QTranslator>();
    // On failure translator_ stays null, which makes CatalogueFile empty and a repeated Select
    // return false.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder_)) return false;
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
    return true;
}

QString tQtTranslation::CatalogueFile() const
{
    return translator_ ? translator_->filePath() : QString();
}
