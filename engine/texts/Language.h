#pragma once

#include "engine/texts/LanguageFile.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class tPointNameTable;

// The numbered texts and the chart point names of one language, read from
// that language's file ("Captions", "PlanetName" and "PlanetShortName"
// sections; see tLanguageFile for the shipped and the user copy).
// Language numbers are international telephone codes (1 English,
// 33 French, 49 German ...). The program's one text object is a
// tPCLanguage, which adds the built-in English fallback, the registry and
// the system language. Single-threaded, like every engine object.
class tLanguage {
public:
    // programDir: where the shipped language files lie (empty: the
    // program's folder); userDir: where the user's copies are written
    // (empty: "lang" under the per-user application data folder).
    explicit tLanguage(const QString& programDir = {}, const QString& userDir = {});
    virtual ~tLanguage();
    tLanguage(const tLanguage&) = delete;
    tLanguage& operator=(const tLanguage&) = delete;

    // The text of number n in the current language; empty when absent.
    virtual QString GetText(int n);
    // Name of the chart point id (ids of the points table and of fixed stars).
    virtual QString PlanetName(int id);
    virtual void SetPlanetName(int id, const QString& name);
    // Abbreviation of the point id: the file's "PlanetShortName" entry as
    // written, or else the first three characters of PlanetName.
    virtual QString PlanetShortName(int id);
    virtual void SetPlanetShortName(int id, const QString& name);
    // Lines of a language number, "=" and the language's name.
    virtual const QStringList& LanguageNames();
    // A text naming a font character set (Windows charset number).
    virtual QString CharsetName(int charset);
    // Fills the point-name cache from the file when it is empty.
    virtual void LoadPlanetNames();
    // Makes number the current language and reads its texts.
    virtual void SetLanguage(int number);
    // Sets text n of the current language in memory.
    virtual void SetText(int n, const QString& text);
    // Writes the names of the current language into the points and
    // fixed-star tables. False, with the cause in error, when a table could
    // not be read or refused the names: the points table then keeps the
    // language it had, and every report and chart its names. A rewrite
    // that succeeds sets the changed flag, so that the display records
    // (which hold the table's names) are read again.
    virtual bool WritePointNames(tPointNameTable& table, QString& error);
    // The reverse: makes the table's language current and stores its names
    // in that language's file; false when the table cannot be read.
    virtual bool ReadPointNames(tPointNameTable& table, QString& error);

    bool Changed() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }
    int LanguageNumber() const { return languageNumber_; }
    // The shipped file of the current language (program folder + code + ".txt").
    const QString& FileName() const { return fileName_; }
    const QString& ProgramDir() const { return programDir_; }
    const QString& UserDir() const { return userDir_; }

    // Sign 1..12, aspect kind 1..21, month 1..12; empty otherwise.
    QString SignName(int n);
    QString AspectName(int n);
    QString MonthName(int n);
    // Hints of the ten data-navigator buttons (first, previous, next,
    // last, add, delete, edit, confirm, cancel, refresh).
    const QStringList& NavigatorHints();

    // Two-letter file code of a language number ("en" for unknown ones).
    static QString LanguageCode(int number);
    // Language number of a file code (1 for unknown ones).
    static int LanguageNumberOfCode(const QString& code);
    // Language number of a locale's language (1 for unlisted languages).
    static int LanguageOfLocale(const QLocale& locale);
    // The locale whose day and month names a language number writes: the
    // system's when it is of that language (its regional forms kept), else
    // that language's own (English for numbers without one).
    static QLocale LocaleOfLanguage(int number, const QLocale& system = QLocale::system());
    // Selects the language of a file code; returns its number.
    int SetLanguageCode(const QString& code);

protected:
    // The language used when SetLanguage is given a number below 1.
    virtual int SystemLanguage() const { return 1; }
    tLanguageFile& File();
    tLanguageFile& EnglishFile();
    QString FilePathFor(const QString& dir, int number) const;

    std::map<int, QString> texts_;
    std::map<int, QString> pointNames_;
    QStringList languageNames_;

private:
    bool changed_ = false;
    QStringList navigatorHints_;
    int languageNumber_ = -1;
    QString fileName_;
    QString programDir_;
    QString userDir_;
    std::unique_ptr<tLanguageFile> file_;
    std::unique_ptr<tLanguageFile> english_;
};
