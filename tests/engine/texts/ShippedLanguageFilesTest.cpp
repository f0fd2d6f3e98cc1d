// The shipped language files against the program: every text the program
// asks past the built-in table is in the English file, the program carries
// that file's English, and German and French have a text of their own for
// each such number, with the same values put in.

#include "engine/texts/BuiltinTexts.h"
#include "engine/texts/IniFile.h"

#include "tests/engine/texts/QStringPrinter.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <map>

namespace {

QString sourcePath(const QString& relative)
{
    return QString::fromStdString(testpaths::sourceDir()) + QLatin1Char('/') + relative;
}

// The numbered texts past the built-in table of one shipped language file.
std::map<int, QString> messageTexts(const char* code)
{
    tIniFile file;
    EXPECT_TRUE(file.Load(sourcePath(QStringLiteral("lang/%1.txt").arg(QLatin1String(code))))) << code;
    std::map<int, QString> texts;
    for (const auto& [key, value] : file.SectionValues(QStringLiteral("Captions"))) {
        const int n = key.toInt();
        if (n >= BuiltinTexts::TextCount)
            texts[n] = value;
    }
    return texts;
}

// The values a text puts in: %1, %2 ...
QSet<QString> placeholders(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%\\d"));
    QSet<QString> found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

// The program's sources that show texts.
QStringList programSources()
{
    QStringList files;
    for (const char* folder : {"shell", "web", "graphics", "platform"}) {
        QDirIterator it(sourcePath(QLatin1String(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    return files;
}

QString contents(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

}  // namespace

TEST(ShippedLanguageFiles, EveryMessageIsInEnglishGermanAndFrench)
{
    const std::map<int, QString> english = messageTexts("en");
    ASSERT_FALSE(english.empty());
    const std::map<int, QString> german = messageTexts("de");
    const std::map<int, QString> french = messageTexts("fr");
    for (const auto& [n, text] : english) {
        EXPECT_FALSE(text.isEmpty()) << n;
        // The English the program carries for when no file is at hand.
        EXPECT_EQ(BuiltinTexts::Text(n), text) << n;
        for (const auto* other : {&german, &french}) {
            const auto it = other->find(n);
            ASSERT_NE(it, other->end()) << n << " (" << (other == &german ? "de" : "fr") << ")";
            EXPECT_FALSE(it->second.isEmpty()) << n;
            EXPECT_EQ(placeholders(it->second), placeholders(text)) << n << ": " << it->second.toStdString();
        }
    }
    for (const auto* other : {&german, &french})
        for (const auto& entry : *other)
            EXPECT_TRUE(english.count(entry.first)) << entry.first << " has no English text";
    // A few that must read as translations, not as copies of the English.
    EXPECT_EQ(german.at(525), QStringLiteral("'%1' ist kein g\u00fcltiges Datum"));
    EXPECT_EQ(french.at(564), QStringLiteral("Enregistrez d'abord le th\u00e8me : son texte est conserv\u00e9 avec "
                                             "le th\u00e8me enregistr\u00e9."));
}

TEST(ShippedLanguageFiles, EveryTextTheProgramAsksExists)
{
    const std::map<int, QString> english = messageTexts("en");
    // Text(n), T(n), GetText(n), text(n), also with one argument before n.
    static const QRegularExpression asked(
        QStringLiteral("\\b(?:\\w*Text|T)\\(\\s*(?:[A-Za-z_:]+(?:\\(\\))?,\\s*)?(\\d+)\\s*[,)]"));
    // The platform's texts with their English for when the program has
    // installed no text source.
    static const QRegularExpression widget(
        QStringLiteral("WidgetTexts::Text\\((\\d+),\\s*QStringLiteral\\(\"([^\"]*)\"\\)\\)"));
    int askedPast = 0, widgetTexts = 0;
    for (const QString& path : programSources()) {
        const QString source = contents(path);
        for (auto it = asked.globalMatch(source); it.hasNext();) {
            const int n = it.next().captured(1).toInt();
            if (n < BuiltinTexts::TextCount)
                continue;
            ++askedPast;
            EXPECT_TRUE(english.count(n)) << "text " << n << " of " << path.toStdString();
        }
        for (auto it = widget.globalMatch(source); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            ++widgetTexts;
            EXPECT_EQ(m.captured(2), BuiltinTexts::Text(m.captured(1).toInt())) << path.toStdString();
        }
    }
    // The scan sees the program's messages at all.
    EXPECT_GT(askedPast, 100);
    EXPECT_GT(widgetTexts, 5);
}
