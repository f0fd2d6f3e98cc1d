/*
 * Checks how tValues turns table rows into positive and negative totals per domain for one chart.
 * The tests compute a chart or use one without houses, fill an in-memory row source, run Calc or
 * CollectValues, and compare either the sums or the recorded lookups. The source answers by exact
 * four-part key and logs a question before deciding on the answer, so the order and number of
 * lookups can be tested along with the results.
 */
#include "engine/chart/Chart.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Values.h"
#include "tests/engine/techniques/TechniqueFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

namespace {

using tKey = std::tuple<int, int, int, int>;  // TYP, PLANET1, PLANET2, ASPECT

/// VAL rows of one section held in memory; records every lookup.
class tFixtureRows : public tValueSource {
public:
    bool QueryValue(std::int32_t section, std::int32_t typ, std::int32_t planet1,
                    std::int32_t planet2, std::int32_t aspect, tValueRec& row) override
    {
        // Logged before the checks below, so refused and missing rows count too. The error test
        // needs this to see that Calc gives up after one question.
        asked.push_back({typ, planet1, planet2, aspect});
        if (section != 7 || !error.isEmpty())
            return false;
        const auto it = rows.find({typ, planet1, planet2, aspect});
        if (it == rows.end())
            return false;
        row = it->second;
        return true;
    }

    // An empty string tells the caller that a lookup returning false simply found no row; any
    // other text means that reading itself failed.
    QString ReadError() const override { return error; }

    std::map<tKey, tValueRec> rows;
    std::vector<tKey> asked;
    QString error;  // not empty: no row can be read
};

tValueRec Row(std::initializer_list<std::pair<int, int>> values)
{
    tValueRec r;
    // Each pair is a counter and its value; counters that are not named stay 0.
    for (const auto& [i, v] : values)
        r.SetValue(i, v);
    return r;
}

/// 21 March 1975 13:30 UT at 48N52 2E20: Sun in Aries (1).
void MakeChart(tChart& chart, std::int32_t houseSystem)
{
    techfix::SetBirth(chart, 1975, 3, 21, 13, 30, 0.0);
    chart.HouseSystem = houseSystem;
    chart.AspectSet = 3;
    // The tests read cusps and the Sun's house from the chart to build their keys, so it must be
    // calculated first.
    TheCalc().CalcChart(chart);
}

TEST(ValueRec, CountersOneToEightOnly)
{
    tValueRec r;
    // 8 is the last counter. Writes to 9 and 0 on either side are dropped and read back as 0.
    r.SetValue(8, 4);
    r.SetValue(9, 5);
    r.SetValue(0, 5);
    EXPECT_EQ(r.GetValue(8), 4);
    EXPECT_EQ(r.GetValue(9), 0);
    EXPECT_EQ(r.GetValue(0), 0);
}

// Rows that cannot be read give no totals but the reason, after one look-up.
TEST(Values, RowsThatCannotBeReadAreAnErrorNotZeros)
{
    tChart chart;
    MakeChart(chart, 0);
    tFixtureRows rows;
    // This row would give -3 if it were read, so the 0 expected after the failure cannot come from
    // an empty table.
    rows.rows[{1, 1, 1, 0}] = Row({{1, -3}});
    rows.error = QStringLiteral("astro.adb: table VAL unknown");
    tValues values(&chart, 7, rows, tAspectSettings::Defaults());
    tValueRec positive, negative;
    EXPECT_FALSE(values.Calc(positive, negative));
    EXPECT_EQ(values.Error, QStringLiteral("The values of the chart cannot be read: astro.adb: table VAL unknown"));
    EXPECT_EQ(rows.asked.size(), 1u);
    EXPECT_EQ(negative.GetValue(1), 0);

    // A source that reads again clears the error.
    rows.error.clear();
    // The same tValues object runs again, so Calc has to reset Error itself.
    EXPECT_TRUE(values.Calc(positive, negative));
    EXPECT_TRUE(values.Error.isEmpty());
    EXPECT_EQ(negative.GetValue(1), -3);
}

TEST(Values, PositiveAndNegativeSumsByDomain)
{
    tChart chart;
    MakeChart(chart, 0);
    tFixtureRows rows;
    rows.rows[{1, 1, 1, 0}] = Row({{1, -3}, {4, 5}});           // Sun in Aries
    // The sign comes from the computed first cusp, so the key fits whichever sign is rising.
    // Counter 4 adds 5 from the Sun's row and 2 from this one to 7, while -1 goes to the negative
    // totals with its sign kept.
    rows.rows[{4, 1, SignNumber(chart.CuspLongitude(1)), 0}] = Row({{4, 2}, {8, -1}});
    tValues values(&chart, 7, rows, tAspectSettings::Defaults());
    tValueRec positive, negative;
    values.Calc(positive, negative);
    EXPECT_EQ(negative.GetValue(1), -3);
    EXPECT_EQ(positive.GetValue(4), 7);
    EXPECT_EQ(negative.GetValue(8), -1);
    for (int i : {2, 3, 5, 6, 7}) {
        EXPECT_EQ(positive.GetValue(i), 0) << i;
        EXPECT_EQ(negative.GetValue(i), 0) << i;
    }
}

TEST(Values, WithHousesLooksUpSunRisingHousesAndCuspsInOrder)
{
    tChart chart;
    MakeChart(chart, 0);
    tFixtureRows rows;
    const int sunHouse = chart.BodyById(1)->HousePosition();
    rows.rows[{2, 1, sunHouse, 0}] = Row({{5, 3}});
    // For type 5 the second number is the Sun's sign, here Aries, and the third is the rising
    // sign.
    rows.rows[{5, 1, SignNumber(chart.CuspLongitude(1)), 0}] = Row({{7, -2}});
    tValues values(&chart, 7, rows, tAspectSettings::Defaults());
    tValueRec positive, negative;
    values.Calc(positive, negative);
    EXPECT_EQ(positive.GetValue(5), 3) << "the Sun in its house";
    EXPECT_EQ(negative.GetValue(7), -2) << "Sun in Aries with its rising sign";

    // Signs, then the Sun and rising signs, the houses, the twelve cusps and
    // the aspects, each kind of factor in one run.
    std::vector<int> runs;
    int cusps = 0;
    for (const tKey& key : rows.asked) {
        const int typ = std::get<0>(key);
        // Neighbouring lookups of one type collapse into a single entry. A type that came back
        // later would appear twice and break the comparison with 1, 5, 2, 4, 3.
        if (runs.empty() || runs.back() != typ)
            runs.push_back(typ);
        if (typ == 4) {
            ++cusps;
            EXPECT_EQ(std::get<1>(key), cusps);
            EXPECT_EQ(std::get<2>(key), SignNumber(chart.CuspLongitude(cusps)));
        }
    }
    EXPECT_EQ(runs, (std::vector<int>{1, 5, 2, 4, 3}));
    EXPECT_EQ(cusps, 12);
}

TEST(Values, EmptyTableLeavesZeroAndWithoutBirthTimeOnlySignsAndAspects)
{
    tChart chart;
    MakeChart(chart, NoHouses);
    tFixtureRows rows;
    tValues values(&chart, 7, rows, tAspectSettings::Defaults());
    tValueRec positive, negative;
    values.Calc(positive, negative);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(positive.GetValue(i), 0);
        EXPECT_EQ(negative.GetValue(i), 0);
    }
    // Without this check the loop below would pass on an empty log.
    ASSERT_FALSE(rows.asked.empty());
    for (const tKey& key : rows.asked) {
        const int typ = std::get<0>(key);
        EXPECT_TRUE(typ == 1 || typ == 3) << "TYP " << typ;
        if (typ == 1) {
            const int id = std::get<1>(key);
            // Without houses the sign lookups must skip both ranges of ids, ends included.
            EXPECT_FALSE((id >= 12 && id <= 24) || (id >= 36 && id <= 48)) << id;
        }
    }
}

TEST(Values, AspectRowsFallBackToTheScoreSign)
{
    tChart chart;
    MakeChart(chart, 0);
    tAspectsCollection aspects;
    // ScoreAspects works on the list filled here, and the search below needs the scores, so the
    // order of the two calls matters.
    TheCalc().CalcAspects(chart, aspects, tAspectSettings::Defaults());
    TheCalc().ScoreAspects(chart, aspects, tAspectSettings::Defaults());
    // An aspect whose own kind differs from the fallback kind, so that only
    // the fallback lookup can find its row.
    const tAspectrec* a = nullptr;
    // A score of 0 or less falls back to kind 5, a positive one to kind 1. The loop has no break,
    // so the last match is used.
    for (const tAspectrec* candidate : aspects)
        if (candidate->kind != (candidate->score <= 0.0 ? 5 : 1))
            a = candidate;
    ASSERT_NE(a, nullptr);
    // The row is keyed with the smaller id first: an aspect between 5 and 1 is looked up as 1, 5.
    const int low = std::min(a->planet1, a->planet2);
    const int high = std::max(a->planet1, a->planet2);
    tFixtureRows rows;
    rows.rows[{3, low, high, a->score <= 0.0 ? 5 : 1}] = Row({{6, 9}});
    tValues values(&chart, 7, rows, tAspectSettings::Defaults());
    tValueCollection list;
    values.CollectValues(list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->GetValue(6), 9);
    // Without a chart nothing is collected, even though the source still holds a row.
    tValues none(nullptr, 7, rows, tAspectSettings::Defaults());
    tValueCollection empty;
    none.CollectValues(empty);
    EXPECT_EQ(empty.Count(), 0);
}

}  // namespace
