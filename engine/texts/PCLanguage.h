#pragma once

#include "engine/texts/Language.h"

#include <QLocale>
#include <QString>

class QSettings;

// The program's one text object: a tLanguage that falls back on the
// built-in English texts and point names, keeps the current language under
// "Language"/"Current" of the registry stand-in and reads the offered
// language names from its "LanguageNames" section, and, for a language
// number below 1, takes the system's language.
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
    // the built-in one.
    QString PlanetShortName(int id) override;
    void SetLanguage(int number) override;
    // Stores text n in the user's copy of the current language file too.
    void SetText(int n, const QString& text) override;

    // The locale whose language SetLanguage(0) takes; QLocale::system()
    // unless set.
    void SetSystemLocale(const QLocale& locale) { systemLocale_ = locale; }

    // The registry key the settings live under.
    static QString RegistryKey() { return QStringLiteral("Software\\Quintara8"); }

protected:
    int SystemLanguage() const override;

private:
    QSettings* registry_;
    QLocale systemLocale_ = QLocale::system();
};

// The program's one text object; made by the main form (null until then).
extern tPCLanguage* Language;
