// An interpretation over the program's techniques: a real tAnalysis on a
// real chart asks the texts source for exactly the factors the calculation
// object finds.

#include "engine/chart/Chart.h"
#include "engine/techniques/AnalysisCalc2.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Transits.h"
#include "engine/texts/Analysis.h"
#include "engine/texts/Language.h"
#include "tests/engine/techniques/TechniqueFixtures.h"
#include "tests/engine/texts/AnalysisFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

class AnalysisCalc2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Marie Curie as a name, 21 March 1975 13:30 UT in Paris, Placidus.
        techfix::SetBirth(chart_, 1975, 3, 21, 13, 30, 0.0);
        chart_.FIRSTNAME = "Marie";
        chart_.NAME = "Curie";
        chart_.AspectSet = 3;
        TheCalc().CalcChart(chart_);
        language_.SetLanguage(1);
    }

    // The default orbs with every aspect kind shown.
    static tAspectSettings AllKindsShown()
    {
        tAspectSettings s = tAspectSettings::Defaults();
        for (int kind = 1; kind <= 12; ++kind)
            s.KindVisible[static_cast<std::size_t>(kind)] = true;
        return s;
    }

    // Keys (TYP, PLANET1, PLANET2, ASPECT) of one kind's factors the reading
    // asked for (its heading row, PLANET1 0, left out).
    std::set<std::tuple<int, int, int, int>> asked(int typ) const
    {
        std::set<std::tuple<int, int, int, int>> keys;
        for (const tAnaKey& k : texts_.asked)
            if (std::get<2>(k) == typ && std::get<3>(k) != 0)
                keys.insert({std::get<2>(k), std::get<3>(k), std::get<4>(k), std::get<5>(k)});
        return keys;
    }

    tChart chart_;
    const tAspectSettings settings_ = AllKindsShown();
    tFixtureTexts texts_;
    QTemporaryDir languageDir_;
    tLanguage language_{languageDir_.path(), languageDir_.path()};
    // "Today" fixed, so the life period does not follow the clock.
    tAnalysisCalc2 techniques_{settings_, tNumero(2006, 1, 1)};
};

TEST_F(AnalysisCalc2, NatalReadingAsksForTheAspectsTheCalculationFinds)
{
    tAspectsCollection found;
    TheCalc().CalcAspects(chart_, found, settings_);
    TheCalc().ScoreAspects(chart_, found, settings_);
    ASSERT_GT(found.Count(), 3) << "a chart with every aspect kind shown has several aspects";

    std::set<std::tuple<int, int, int, int>> expected;
    const tAspectrec* strongest = nullptr;
    for (const tAspectrec* a : found) {
        if (std::lrint(std::fabs(a->score)) == 0)
            continue;
        const int p1 = std::min(a->planet1, a->planet2), p2 = std::max(a->planet1, a->planet2);
        expected.insert({3, p1, p2, a->kind});
        texts_.Add(0, 3, p1, p2, a->kind, QStringLiteral("aspect %1-%2-%3.").arg(p1).arg(p2).arg(a->kind));
        if (strongest == nullptr || std::lrint(std::fabs(a->score)) > std::lrint(std::fabs(strongest->score)))
            strongest = a;
    }
    ASSERT_NE(strongest, nullptr);

    tAnalysis analysis(&chart_, 0, texts_, techniques_, language_);
    QString result;
    analysis.AnalyseNatal(result);

    EXPECT_EQ(asked(3), expected) << "every aspect found and scored, nothing else";
    const int p1 = std::min(strongest->planet1, strongest->planet2);
    const int p2 = std::max(strongest->planet1, strongest->planet2);
    const QString first = QStringLiteral("aspect %1-%2-%3.").arg(p1).arg(p2).arg(strongest->kind);
    const qsizetype at = result.indexOf(QStringLiteral("aspect "));
    EXPECT_EQ(result.mid(at, first.size()), first) << "the strongest aspect is read first";
}

TEST_F(AnalysisCalc2, NumerologyChineseSignAndTransitPosition)
{
    // Born 21 March 1975: birth number 1 (1+9+7+5+3+2+1 = 28, 10, 1); the
    // Chinese year began on 11 February 1975: the Cat (4) of wood (3).
    texts_.Add(0, 20, 1, 1, 0, QStringLiteral("Birth number one."));
    texts_.Add(0, 10, 4, 3, 0, QStringLiteral("Wood cat."));
    tAnalysis analysis(&chart_, 0, texts_, techniques_, language_);
    QString result;
    analysis.AnalyseNumerology(result);
    EXPECT_TRUE(result.contains(QStringLiteral("Birth number one."))) << result.toStdString();
    analysis.AnalyseChinese(result);
    EXPECT_TRUE(result.contains(QString::fromUtf8("Chat de bois"))) << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("Wood cat.")));

    // The Sun at J2000.0 (T = 0) stands near 280 degrees, in Capricorn (10)
    // (Meeus, Astronomical Algorithms, ch. 25).
    tTransitsCollection transits;
    auto* t = new tTransitrec;
    t->planet = 1;
    t->natalPoint = 2;
    t->aspectIndex = 1;
    t->score = 10;
    t->exactT = 0.0;
    transits.Add(t);
    const double lonDeg = techniques_.TransitLongitude(chart_, *t);
    EXPECT_NEAR(lonDeg, 280.4, 0.2);
    texts_.Add(0, 3, 1, 2, 1, QStringLiteral("Sun on the Moon."));
    texts_.Add(0, 1, 1, 10, 0, QStringLiteral("Sun in Capricorn."));
    tAnalysis transitReading(&chart_, 0, texts_, techniques_, language_);
    QString transitText;
    transitReading.AnalyseTransits(transits, transitText);
    EXPECT_TRUE(transitText.contains(QStringLiteral("Sun in Capricorn."))) << transitText.toStdString();
}

}  // namespace
