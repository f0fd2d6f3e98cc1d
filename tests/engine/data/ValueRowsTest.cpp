// The chart values read their rows from the VAL table of the astro database.

#include "DataFixture.h"

#include "engine/chart/Chart.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Values.h"
#include "tests/support/ChartBirth.h"

namespace {

class ValueRows : public DataFixture {
protected:
    void AddRow(int section, int typ, int p1, int p2, int aspect, const std::array<int, 8>& v)
    {
        Exec("astro",
             QStringLiteral("insert into VAL (SECTION, TYP, PLANET1, PLANET2, ASPECT, INTELLECT, ACT, "
                            "SENSIBILITY, LOVE, HEALTH, SOCIAL, JOB, MONEY) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {section, typ, p1, p2, aspect, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    }
};

/// 21 March 1975 13:30 UT at 48N52 2E20, without a birth time.
void Chart1975(tChart& chart)
{
    testcharts::SetBirth(chart, 1975, 3, 21, 13, 30, 0.0);
    chart.HouseSystem = NoHouses;
    TheCalc().CalcChart(chart);
}

TEST_F(ValueRows, QueryValueReadsTheEightDomainsOfTheKeyedRow)
{
    AddRow(0, 1, 1, 5, 0, {-3, 1, 2, 5, 0, 7, -8, 9});
    AddRow(1, 1, 1, 5, 0, {9, 9, 9, 9, 9, 9, 9, 9});  // same factor, other section

    tValueRec row;
    ASSERT_TRUE(data_->QueryValue(0, 1, 1, 5, 0, row));
    const std::array<int, 8> expected{-3, 1, 2, 5, 0, 7, -8, 9};
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(row.GetValue(i), expected[static_cast<std::size_t>(i - 1)]) << "domain " << i;

    tValueRec untouched;
    untouched.SetValue(1, 42);
    EXPECT_FALSE(data_->QueryValue(0, 1, 1, 6, 0, untouched));
    EXPECT_FALSE(data_->QueryValue(2, 1, 1, 5, 0, untouched));
    EXPECT_EQ(untouched.GetValue(1), 42) << "a missing row leaves the record as it was";
}

TEST_F(ValueRows, ChartValuesSumTheRowsOfTheChartsFactors)
{
    // No birth time: only signs and aspects count. The Sun is in Aries.
    tChart chart;
    Chart1975(chart);
    ASSERT_EQ(SignNumber(chart.BodyLongitude(1)), 1);

    AddRow(3, 1, 1, 1, 0, {-3, 0, 0, 5, 0, 0, 0, 0});   // Sun in Aries
    AddRow(3, 2, 1, 1, 0, {100, 0, 0, 0, 0, 0, 0, 0});  // Sun in house 1: no houses, not asked
    tValues values(&chart, 3, *data_, tAspectSettings::Defaults());
    tValueRec positive, negative;
    values.Calc(positive, negative);
    EXPECT_EQ(negative.GetValue(1), -3);
    EXPECT_EQ(positive.GetValue(1), 0);
    EXPECT_EQ(positive.GetValue(4), 5);
    EXPECT_TRUE(data_->LastError().isEmpty()) << data_->LastError().toStdString();
}

// A VAL table that cannot be read is no table without rows: the values say
// so, naming the database.
TEST_F(ValueRows, AnUnreadableTableIsReportedNotReadAsZeros)
{
    Exec("astro", QStringLiteral("drop table VAL"));
    tChart chart;
    Chart1975(chart);
    tValues values(&chart, 0, *data_, tAspectSettings::Defaults());
    tValueRec positive, negative;
    EXPECT_FALSE(values.Calc(positive, negative));
    EXPECT_TRUE(values.Error.startsWith(QStringLiteral("The values of the chart cannot be read: ")))
        << values.Error.toStdString();
    EXPECT_TRUE(values.Error.contains(QStringLiteral("astro.adb"))) << values.Error.toStdString();
    EXPECT_FALSE(data_->ReadError().isEmpty());
}

}  // namespace
