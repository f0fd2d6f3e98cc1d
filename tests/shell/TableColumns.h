#pragma once

// The columns of a report table in each language: the names of three
// languages, the transits whose lines hold the widest texts, and the check
// that every field of a laid-out table begins at its own tab stop (a field
// wider than its column pushes the rest of its line on to a later stop).

#include "ReportTestFixture.h"

#include "engine/chart/ChartHooks.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Transits.h"
#include "shell/ReportSectionsEnv.h"

#include <QAbstractTextDocumentLayout>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

namespace tablecolumns {

/// The names of a language that a transits table shows.
struct tLanguage {
    const char* Name;
    QStringList Aspects;  // kinds 1 to 12
    QStringList Points;   // 1 to 12
    QStringList Texts;    // 13, 297 to 300
};

inline const QList<tLanguage>& Languages()
{
    static const QList<tLanguage> languages = {
        {"English",
         {"Conjunction", "Sextile", "Square", "Trine", "Opposition", "Semi-sextile", "Semi-square", "Quintile",
          "Sesquiquadrate", "Inconjunct", "Biquintile", "Septile"},
         {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto", "Lilith",
          "N node"},
         {"R", "Transit", "Aspect", "Radix", "Angle/orb/retro"}},
        {"German",
         {"Konjunktion", "Sextil", "Quadrat", "Trigon", "Opposition", "Halbsextil", "Halbquadrat", "Quintil",
          "Sesquiquadrat", "Quincunx", "Biquintil", "Septil"},
         {"Sonne", "Mond", "Merkur", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptun", "Pluto", "Lilith",
          "Mondknoten"},
         {"R", "Transit", "Aspekt", "Radix", QStringLiteral("Winkel/Orbis/rückl.")}},
        {"French",
         {"Conjonction", "Sextile", QStringLiteral("Carré"), "Trigone", "Opposition", "Semi-sextile",
          QStringLiteral("Semi-carré"), "Quintile", QStringLiteral("Sesqui-carré"), "Quinconce", "Biquintile",
          "Septile"},
         {"Soleil", "Lune", "Mercure", QStringLiteral("Vénus"), "Mars", "Jupiter", "Saturne", "Uranus", "Neptune",
          "Pluton", "Lune Noire", "Noeud Nord"},
         {"R", "Transit", "Aspect", "Natal", QStringLiteral("Angle/orbe/rétro")}},
    };
    return languages;
}

/// The style table of the report fixture with the aspect names of a language.
class tNamedAspects : public reportfix::tStyleTable {
public:
    explicit tNamedAspects(QStringList names) : names_(std::move(names)) {}
    void ReadStyleItems(tOptionItemList& items) override
    {
        tStyleTable::ReadStyleItems(items);
        for (tOptionItem& item : items)
            if (item.NUM <= -11 && item.NUM >= -22)
                item.NAME = names_.value(-item.NUM - 11);
    }

private:
    QStringList names_;
};

/// While it lives, env reports in language: its aspect names, point names,
/// retrograde mark and table heading (the settings font of fontFrom).
class tInLanguage {
public:
    tInLanguage(const tLanguage& language, tReportEnv& env, const TOptions& fontFrom)
        : styles_(language.Aspects), saved_(PointNames())
    {
        options_.Font = fontFrom.Font;
        env.Options = &options_;
        const QStringList texts = language.Texts;
        env.Text = [texts](int n) {
            return n == 13 ? texts[0] : n >= 297 && n <= 300 ? texts[n - 296] : QString();
        };
        const QStringList points = language.Points;
        PointNames().Name = [points](std::int32_t id) {
            return id >= 1 && id <= 12 ? points[id - 1].toStdString() : BuiltInPointName(id);
        };
    }
    ~tInLanguage() { PointNames() = saved_; }
    tInLanguage(const tInLanguage&) = delete;
    tInLanguage& operator=(const tInLanguage&) = delete;

private:
    tNamedAspects styles_;
    TOptions options_{nullptr, &styles_};
    tPointNames saved_;
};

/// A retrograde sextile (+60) of Jupiter to the node, a retrograde trine at
/// -120 of Saturn to the Sun and a sesquiquadrate (+135) of Pluto to Lilith.
inline void AddTransitsOfEveryWidth(tTransitsCollection& transits)
{
    const int rows[][5] = {{6, 12, 4, 1, 1}, {7, 1, 7, 2, 1}, {10, 11, 18, 1, 0}};
    for (const auto& row : rows) {
        auto* t = new tTransitrec;
        t->planet = row[0];
        t->natalPoint = row[1];
        t->aspectIndex = row[2];
        t->orb = row[3];
        t->score = 80;
        t->retrograde = row[4];
        t->start = t->exact = t->end = {2026, 4, 2, 3, 4};
        transits.Add(t);
    }
}

/// Every field after a tab in the paragraphs of shown, laid out whole,
/// begins at the tab stop of its column (at least fields of them).
inline void ExpectEveryFieldAtItsStop(const QTextDocument& shown, int fields)
{
    // A copy laid out whole, wide enough for no line to wrap.
    const std::unique_ptr<QTextDocument> doc(shown.clone());
    doc->setTextWidth(4000);
    doc->size();
    int checked = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QList<QTextOption::Tab> stops = block.blockFormat().tabPositions();
        const QTextLayout* layout = block.layout();
        int field = 0;
        for (int at = text.indexOf(QLatin1Char('\t')); at >= 0; at = text.indexOf(QLatin1Char('\t'), at + 1)) {
            const QTextLine line = layout->lineForTextPosition(at + 1);
            ASSERT_TRUE(line.isValid());
            EXPECT_NEAR(line.cursorToX(at + 1), stops.value(field).position, 1.0)
                << "field " << field + 1 << " of \"" << text.toStdString() << '"';
            ++field;
            ++checked;
        }
    }
    EXPECT_GE(checked, fields);
}

}  // namespace tablecolumns
