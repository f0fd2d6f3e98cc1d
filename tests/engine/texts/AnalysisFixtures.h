/*
 * Supplies the interpretation tests with texts and technique results that they set themselves, so
 * no database or real calculation takes part. One class answers text lookups from a map and logs
 * the keys, and the other hands out whatever a test has put into its public fields.
 */
#pragma once

#include "engine/chart/Chart.h"
#include "engine/techniques/Transits.h"
#include "engine/texts/AnalysisSources.h"

#include <QString>

#include <map>
#include <set>
#include <tuple>
#include <vector>

// Fixture rows and fixed technique results for the interpretation tests.

/// (language, section, typ, planet1, planet2, aspect)
using tAnaKey = std::tuple<int, int, int, int, int, int>;

/// A texts table in memory that also records every key asked for.
class tFixtureTexts : public tAnalysisTextSource {
public:
    void Add(int section, int typ, int p1, int p2, int aspect, const QString& text, int language = 1)
    {
        // Adding the same key again replaces the earlier text. The language comes last in the call
        // but first in the key.
        rows[{language, section, typ, p1, p2, aspect}] = text;
    }

    bool QueryText(std::int32_t language, std::int32_t section, std::int32_t typ,
                   std::int32_t planet1, std::int32_t planet2, std::int32_t aspect,
                   QString& text) override
    {
        const tAnaKey key{language, section, typ, planet1, planet2, aspect};
        // Logged before the search, so misses are recorded too; the language fallback test depends
        // on seeing them.
        asked.push_back(key);
        const auto it = rows.find(key);
        if (it == rows.end())
            return false;
        text = it->second;
        return true;
    }

    std::map<tAnaKey, QString> rows;
    std::vector<tAnaKey> asked;
};

/// Techniques with results fixed by the test.
class tFixedTechniques : public tAnalysisTechniques {
public:
    struct tAspect {
        int planet1, planet2, kind;
        double score;
    };

    void NatalAspects(const tChart&, tAspectsCollection& list) override
    {
        // Clearing first lets a test run several readings without piling up aspects.
        list.Clear();
        for (const tAspect& a : aspects) {
            // The new record is handed to the list and is not deleted here.
            auto* rec = new tAspectrec;
            rec->planet1 = a.planet1;
            rec->planet2 = a.planet2;
            rec->kind = a.kind;
            rec->score = a.score;
            list.Add(rec);
        }
    }
    tNumerologyItems Numerology(const tChart&) override { return numbers; }
    void ChineseSign(const tChart&, std::int32_t& a, std::int32_t& e, QString& name) override
    {
        a = animal;
        e = element;
        name = chineseName;
    }
    double TransitLongitude(const tChart&, const tTransitrec& t) override
    {
        // The search is by planet alone, so several transits of one planet share a longitude; a
        // planet without an entry stands at 0.
        const auto it = transitLongitude.find(t.planet);
        return it == transitLongitude.end() ? 0.0 : it->second;
    }

    std::vector<tAspect> aspects;
    tNumerologyItems numbers{};
    int animal = 1;
    int element = 1;
    QString chineseName;
    std::map<int, double> transitLongitude;  // by transiting planet
};
