#pragma once

#include "engine/texts/Language.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <memory>

class QSettings;
class QTranslator;

// The program's one text object: a tLanguage that says a text its
// language's file lacks in English (the English file's text, else the
// built-in one), falls back on the built-in point names, keeps the current
// language under "Language"/"Current" of the registry stand-in, reads the
// offered language names from its "LanguageNames" section and, for a
// language number below 1, takes the system's language.
//
// The registry and the system locale are injected so that tests control
// them; without a registry nothing is stored or read there.
class tPCLanguage : public tLanguage {
public:
    explicit tPCLanguage(QSettings* registry = nullptr, const QString& programDir = {},
                         const QString& userDir = {});

    QString GetText(int n) override;
    const QStringList& LanguageNames() override;
    QString CharsetName(int charset) override;
    void LoadPlanetNames() override;
    // As tLanguage, except that a point still under its English name keeps
    // the English abbreviation ("MH", not "Mid"): the English file's, else
    // the built-in one where it fits the points table.
    QString PlanetShortName(int id) override;
    // As tLanguage, then the language is stored and told to the listener.
    void SetLanguage(int number) override;
    // Stores text n in the user's copy of the current language file too.
    void SetText(int n, const QString& text) override;

    // The locale whose language SetLanguage(0) takes; QLocale::system()
    // unless set.
    void SetSystemLocale(const QLocale& locale) { systemLocale_ = locale; }

    // The registry key the settings live under.
    static QString RegistryKey() { return QStringLiteral("Software\\Quintara8"); }

    // Called with the number of every language a text object makes current
    // (also the one it already had); the program block lets Qt's own texts
    // follow it. An empty function: nobody is told.
    using tLanguageListener = std::function<void(int number)>;
    static void SetLanguageListener(tLanguageListener listener);

protected:
    int SystemLanguage() const override;

private:
    QSettings* registry_;
    QLocale systemLocale_ = QLocale::system();
};

// The program's one text object; made by the main form (null until then).
extern tPCLanguage* Language;

// Qt's own texts (the standard buttons, the print, page setup and file
// dialogs) in the program's language: Qt's "qtbase" catalogue of that
// language from Qt's translations folder, installed into the application.
// English, and a language Qt has no catalogue for, leave Qt's built-in
// English. One per run, owned by the program block; GUI thread. The
// catalogues come with Debian's qt6-translations-l10n.
class tQtTranslation {
public:
    // folder: where the catalogues lie (Qt's translations folder by default).
    explicit tQtTranslation(const QString& folder = {});
    ~tQtTranslation();
    tQtTranslation(const tQtTranslation&) = delete;
    tQtTranslation& operator=(const tQtTranslation&) = delete;

    // Makes Qt's texts those of language number, removing the catalogue of
    // the language before; true when a catalogue of that language is
    // installed now.
    bool Select(int number);
    // The file of the installed catalogue; empty when Qt speaks English.
    QString CatalogueFile() const;

private:
    QString folder_;
    int number_ = 1;
    std::unique_ptr<QTranslator> translator_;
};
