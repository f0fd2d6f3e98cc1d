// The time-zone lookup: offsets added in minutes, the walk over the two zone
// tables, the longitude codes, and TData.GetTimeAdjust on fixture rows.

#include "DataFixture.h"

#include "engine/chart/Chart.h"
#include "engine/data/TimeZoneLookup.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <map>

namespace {

// Checks the zone lookup at two levels: tTimeZoneLookup on rows built in memory, and TData on rows
// inserted into the fixture database. A TIME1 row gives the standard offset of a country and state
// from a date on and names a table of TIME2 rows, whose adjustment in force is added to it.
// Offsets are hours with the minutes as two decimals, positive to the west. Next to the zone, the
// lookup tells whether the result is sure. The database tests reach it through a chart, by
// zoneOf() or SetLocalMoment().
struct tAddCase {
    const char* name;
    double a, b, sum;
};

// The defaults put the query at Greenwich with house system 0. The tests pass 255 there to stand
// for a chart without a birth time.
tZoneQuery at(int country, int state, QDate date, int hour, double lon = 0.0, int houses = 0)
{
    tZoneQuery q;
    q.Country = country;
    q.State = state;
    q.Date = date;
    q.Hour = hour;
    q.LongitudePacked = lon;
    q.HouseSystem = houses;
    return q;
}

}  // namespace

TEST(TimeZoneLookupTest, AddsPackedOffsetsInMinutes)
{
    // Plain addition would go wrong wherever minutes meet: 1.00 and -0.20 would make 0.80, but 60
    // - 20 minutes are 40, so 0.40. Likewise 5.30 and 0.30 would make 5.60 instead of 6.00.
    const tAddCase cases[] = {
        {"Freetown 1932: minutes of opposite sign", 1.00, -0.20, 0.40},
        {"the same, other order", -0.20, 1.00, 0.40},
        {"Kolkata war time", -5.30, -1.00, -6.30},
        {"minutes carry into the hour", 5.30, 0.30, 6.00},
        {"minutes carry, west", 0.45, 0.30, 1.15},
        {"east minutes carry", -0.45, -0.45, -1.30},
        {"sum crosses zero", 0.20, -1.00, -0.40},
        {"whole hours", -1.00, -1.00, -2.00},
    };
    for (const tAddCase& c : cases)
        EXPECT_NEAR(tTimeZoneLookup::AddPacked(c.a, c.b), c.sum, 1e-9) << c.name;
    // The sign covers hours and minutes alike: -(6 * 60 + 30). Below one hour it has to survive on
    // the minutes alone, as the next check shows.
    EXPECT_EQ(tTimeZoneLookup::PackedToMinutes(-6.30), -390);
    EXPECT_NEAR(tTimeZoneLookup::MinutesToPacked(-20), -0.20, 1e-12);
}

TEST(TimeZoneLookupTest, WalksTheTablesOfStateAndCountry)
{
    // Country 1: state 5 from 1900 with table 1, state 5 from 1970 with
    // table 2, state 7 from 1950; country-only fallback for state 9.
    const std::vector<tTime1Row> rows1 = {
        {1, 5, QDate(1900, 1, 1), 5.00, 1}, {1, 5, QDate(1970, 1, 1), 6.00, 2},
        {1, 7, QDate(1950, 1, 1), 7.00, 3}, {1, 7, QDate(1980, 1, 1), 8.00, 3}};
    // Table 1 has a summer hour from 24 April to 30 October 1960, and table 2 marks its single row
    // with ASK -1, which makes the result not sure.
    const std::map<int, std::vector<tTime2Row>> tables = {
        {1, {{1, QDate(1800, 1, 1), 0, 0.00, 0}, {1, QDate(1960, 4, 24), 2, -1.00, 0}, {1, QDate(1960, 10, 30), 2, 0.00, 0}}},
        {2, {{2, QDate(1800, 1, 1), 0, 0.00, -1}}},
        {3, {{3, QDate(1800, 1, 1), 0, 0.00, 0}}}};
    // at() throws for a number that is not in the map, so a lookup asking for a wrong table fails
    // the test instead of finding no rows.
    const auto rows2 = [&](int tab) { return tables.at(tab); };
    // A change counts from its own hour on: at hour 2 of 24 April, 5.00 and -1.00 give 4.00. State
    // 7 in 1940 lies before its first row and gets the row above it, state 5 from 1970, with its
    // 6.00 and its ASK -1. State 9 stops at the first row later than the date, so the 1900 row
    // counts although state 7 has one from 1950. Without a country the longitude decides: -30 / 15
    // is -2.00.
    const struct {
        const char* name;
        tZoneQuery query;
        double zone;
        bool sure;
    } cases[] = {
        {"state row before a change", at(1, 5, QDate(1960, 4, 23), 12), 5.00, true},
        {"change day, hour before the change", at(1, 5, QDate(1960, 4, 24), 1), 5.00, true},
        {"change day, hour of the change", at(1, 5, QDate(1960, 4, 24), 2), 4.00, true},
        {"summer", at(1, 5, QDate(1960, 7, 1), 0), 4.00, true},
        {"later state row, ASK -1", at(1, 5, QDate(1975, 7, 1), 0), 6.00, false},
        {"state whose first row is later: the previous state's last row", at(1, 7, QDate(1940, 1, 1), 0), 6.00, false},
        {"last row of the last state", at(1, 7, QDate(2000, 1, 1), 0), 8.00, true},
        {"unknown state: the walk over the country's rows in table order", at(1, 9, QDate(1960, 7, 1), 0), 4.00, true},
        {"unknown country: longitude, not sure", at(2, 0, QDate(1960, 7, 1), 0, -30.00), -2.00, false},
        {"no birth time: always sure", at(2, 0, QDate(1960, 7, 1), 0, 75.00, 255), 5.00, true},
    };
    for (const auto& c : cases) {
        // No case expects 99, so a lookup that left the zone unwritten would show up.
        double zone = 99;
        const bool sure = tTimeZoneLookup::Lookup(c.query, rows1, rows2, zone);
        EXPECT_NEAR(zone, c.zone, 1e-9) << c.name;
        EXPECT_EQ(sure, c.sure) << c.name;
    }
}

TEST(TimeZoneLookupTest, LongitudeCodes)
{
    // Builds a lookup over one row in each table, so that only the adjustment, ASK and standard
    // offset under test matter. The inner functions capture by value because they are called after
    // the parameters of code() are gone.
    const auto code = [](double adjust, int ask, double standard) {
        return [=](const tZoneQuery& q, double& zone) {
            const std::vector<tTime1Row> rows1 = {{1, 0, QDate(1800, 1, 1), standard, 1}};
            return tTimeZoneLookup::Lookup(q, rows1,
                                           [=](int) { return std::vector<tTime2Row>{{1, QDate(1800, 1, 1), 0, adjust, ask}}; },
                                           zone);
        };
    };
    double zone = 0;
    // An ordinary adjustment is simply added to the standard offset and stays sure.
    EXPECT_TRUE(code(-1.00, 0, -1.00)(at(1, 0, QDate(2000, 1, 1), 0), zone));
    EXPECT_NEAR(zone, -2.00, 1e-9);
    // With 253 the result is not sure even though ASK is 0. The extra hour depends on the season:
    // the same place in October, just below, gets the bare rounded value.
    EXPECT_FALSE(code(253, 0, 0)(at(1, 0, QDate(1900, 5, 1), 0, -2.20), zone));
    EXPECT_NEAR(zone, -1.00, 1e-9) << "round(-0.1467) is 0, minus 1 in May";
    EXPECT_FALSE(code(253, 0, 0)(at(1, 0, QDate(1900, 10, 1), 0, -2.20), zone));
    EXPECT_NEAR(zone, 0.00, 1e-9);
    // 252 takes the hour off in October too: 75 / 15 is 5, less 1 gives 4.00.
    EXPECT_FALSE(code(252, 0, 0)(at(1, 0, QDate(1900, 10, 1), 0, 75.00), zone));
    EXPECT_NEAR(zone, 4.00, 1e-9);
    // 254 keeps the fraction of the hour and can be sure. Packed 7.30 is 7.5 degrees, and 7.5 / 15
    // is half an hour, packed as 0.30.
    EXPECT_TRUE(code(254, 0, 0)(at(1, 0, QDate(1900, 1, 1), 0, 7.30), zone));
    EXPECT_NEAR(zone, 0.30, 1e-9) << "7.5 degrees: local mean time half an hour west";
    EXPECT_FALSE(code(254, -1, 0)(at(1, 0, QDate(1900, 1, 1), 0, -2.20), zone));
    // 2 degrees 20 minutes over 15 are 0.1556 hours. Times 0.6 this becomes 0.0933 in packed form,
    // about 9.33 minutes, which shows that the result is not rounded to whole minutes.
    EXPECT_NEAR(zone, -(0.0 + (2 + 20 / 60.0) / 15 * 0.6), 1e-9) << "east of Greenwich, negative";
    // The minutes carry inside the lookup as well: 5.30 and 0.30 give 6.00.
    EXPECT_TRUE(code(0.30, 0, 5.30)(at(1, 0, QDate(2000, 1, 1), 0), zone));
    EXPECT_NEAR(zone, 6.00, 1e-9);
}

class TimeZoneDataTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function. Without this check
        // the inserts below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // TAB ties the two tables together: each TIME1 row names the TIME2 rows that adjust it,
        // and several rows may share one table, as Indiana's do with 42.
        const QString t1 = QStringLiteral("insert into TIME1 (COUNTRY, STATE, DT, ADJUST, TAB) values (?, ?, ?, ?, ?)");
        const QString t2 = QStringLiteral("insert into TIME2 (TAB, DT, TM, ADJUST, ASK) values (?, ?, ?, ?, ?)");
        // France: Paris time to 1940, then German summer time, then CET with EU rules.
        Exec("astro", t1, {33, 0, QDate(1911, 3, 11), 0.00, 30});
        // Noon on 15 June 1940 takes this row and the first of table 31: -1.00 and -1.00 give
        // -2.00.
        Exec("astro", t1, {33, 0, QDate(1940, 6, 14), -1.00, 31});
        Exec("astro", t1, {33, 0, QDate(1945, 9, 16), -1.00, 32});
        Exec("astro", t2, {30, QDate(1911, 3, 11), 0, 0.00, 0});
        Exec("astro", t2, {31, QDate(1940, 6, 14), 23, -1.00, 0});
        Exec("astro", t2, {31, QDate(1942, 11, 2), 3, 0.00, 0});
        Exec("astro", t2, {32, QDate(1945, 9, 16), 0, 0.00, 0});
        Exec("astro", t2, {32, QDate(2000, 3, 26), 2, -1.00, 0});
        Exec("astro", t2, {32, QDate(2000, 10, 29), 3, 0.00, 0});
        // United States: New York (state 33) with US rules; Indiana (15).
        Exec("astro", t1, {1, 33, QDate(1883, 11, 18), 5.00, 40});
        Exec("astro", t1, {1, 15, QDate(1883, 11, 18), 6.00, 41});
        // Table 42 holds a single zero row, so Indiana's summer changes come from the standard
        // offset itself: 6.00 from September 1957, 5.00 from April 1958. With no later row, July
        // 1975 stays at 5.00.
        Exec("astro", t1, {1, 15, QDate(1955, 4, 24), 5.00, 42});
        Exec("astro", t1, {1, 15, QDate(1957, 9, 29), 6.00, 42});
        Exec("astro", t1, {1, 15, QDate(1958, 4, 27), 5.00, 42});
        Exec("astro", t2, {40, QDate(1883, 11, 18), 0, 0.00, 0});
        Exec("astro", t2, {40, QDate(1975, 4, 27), 2, -1.00, 0});
        Exec("astro", t2, {40, QDate(1975, 10, 26), 2, 0.00, 0});
        Exec("astro", t2, {40, QDate(1990, 4, 1), 2, -1.00, 0});
        Exec("astro", t2, {40, QDate(1990, 10, 28), 2, 0.00, 0});
        Exec("astro", t2, {41, QDate(1883, 11, 18), 0, 0.00, 0});
        Exec("astro", t2, {42, QDate(1883, 11, 18), 0, 0.00, 0});
        // India with the war-time hour; Sierra Leone's twenty minutes.
        Exec("astro", t1, {91, 0, QDate(1906, 1, 1), -5.30, 50});
        Exec("astro", t2, {50, QDate(1906, 1, 1), 0, 0.00, 0});
        // September 1942 falls in the second stretch of the extra hour, -5.30 and -1.00 making
        // -6.30. June lies in the gap between the two and keeps -5.30.
        Exec("astro", t2, {50, QDate(1941, 10, 1), 0, -1.00, 0});
        Exec("astro", t2, {50, QDate(1942, 5, 15), 0, 0.00, 0});
        Exec("astro", t2, {50, QDate(1942, 9, 1), 0, -1.00, 0});
        Exec("astro", t2, {50, QDate(1945, 10, 15), 0, 0.00, 0});
        Exec("astro", t1, {232, 0, QDate(1913, 7, 1), 1.00, 60});
        Exec("astro", t2, {60, QDate(1913, 7, 1), 0, 0.00, 0});
        // Minutes of opposite sign: 60 west less 20 leave 40, so 0.40 rather than 0.80.
        Exec("astro", t2, {60, QDate(1932, 12, 1), 0, -0.20, 0});
        Exec("astro", t2, {60, QDate(1933, 3, 31), 24, 0.00, 0});
    }

    // Fills a fresh chart, lets the module set its Zone and returns that. Whether the zone is sure
    // comes back through the reference. The longitude matters for a country without rows, as in
    // the last check of the next test.
    double zoneOf(int country, int state, int y, int m, int d, int h, bool& sure, double lon = 0.0)
    {
        tChart chart;
        chart.Country = country;
        chart.State = state;
        chart.Year = std::uint16_t(y);
        chart.Month = std::uint16_t(m);
        chart.Day = std::uint16_t(d);
        chart.Hour = std::uint16_t(h);
        chart.Longitude = lon;
        sure = data_->GetTimeAdjust(chart);
        return chart.Zone;
    }
};

TEST_F(TimeZoneDataTest, ZonesOfTheFixtureTables)
{
    const struct {
        const char* name;
        int country, state, y, m, d, h;
        double zone;
    } cases[] = {
        {"Paris summer 2000", 33, 0, 2000, 7, 1, 12, -2.00},
        {"Paris winter 2000", 33, 0, 2000, 1, 15, 12, -1.00},
        {"Paris June 1940", 33, 0, 1940, 6, 15, 12, -2.00},
        {"Paris 1930", 33, 0, 1930, 6, 15, 12, 0.00},
        {"New York summer 1990", 1, 33, 1990, 7, 1, 12, 4.00},
        {"New York winter 1990", 1, 33, 1990, 1, 15, 12, 5.00},
        {"Indianapolis winter 1958: central", 1, 15, 1958, 2, 1, 12, 6.00},
        {"Indianapolis summer 1958: eastern standard", 1, 15, 1958, 7, 1, 12, 5.00},
        {"Indianapolis summer 1975: no daylight saving", 1, 15, 1975, 7, 1, 12, 5.00},
        {"Kolkata September 1942", 91, 0, 1942, 9, 15, 12, -6.30},
        {"Kolkata June 1942", 91, 0, 1942, 6, 15, 12, -5.30},
        {"Freetown December 1932", 232, 0, 1932, 12, 15, 12, 0.40},
    };
    for (const auto& c : cases) {
        bool sure = false;
        EXPECT_NEAR(zoneOf(c.country, c.state, c.y, c.m, c.d, c.h, sure), c.zone, 1e-9) << c.name;
        EXPECT_TRUE(sure) << c.name;
    }
    bool sure = true;
    // No rows exist for 999, so the longitude gives the zone: -45 / 15 is -3.00.
    EXPECT_NEAR(zoneOf(999, 0, 2000, 7, 1, 12, sure, -45.00), -3.00, 1e-9);
    EXPECT_FALSE(sure) << "an unknown country is not sure";
}

// The chart of a moment shows the clocks of its place: universal time less
// the zone in force there and then, whatever the machine's own zone.
TEST_F(TimeZoneDataTest, LocalMomentIsUniversalTimeLessTheZoneOfThePlace)
{
    // The zone depends on the local time, which itself depends on the zone, so the cases crowd
    // around a change. At 00:30 UT Paris is still on -1.00 and shows 01:30. An hour later -1.00
    // would give 02:30, a time its clocks skip, so -2.00 and 03:30 are right. The New York case
    // moves the date back over a month's end. In the last one, 06:00 in New York is 10:00 UT,
    // hence noon in Paris.
    const struct {
        const char* name;
        int country, state;
        QDateTime ut;
        const char* local;
        double zone;
    } cases[] = {
        {"Paris in summer", 33, 0, QDateTime(QDate(2000, 7, 1), QTime(10, 0), Qt::UTC), "2000-07-01 12:00", -2.00},
        {"Paris in winter, past midnight", 33, 0, QDateTime(QDate(2000, 1, 15), QTime(23, 30), Qt::UTC),
         "2000-01-16 00:30", -1.00},
        {"Paris just before summer time", 33, 0, QDateTime(QDate(2000, 3, 26), QTime(0, 30), Qt::UTC),
         "2000-03-26 01:30", -1.00},
        {"Paris in the hour the clocks skip", 33, 0, QDateTime(QDate(2000, 3, 26), QTime(1, 30), Qt::UTC),
         "2000-03-26 03:30", -2.00},
        {"New York, the evening before", 1, 33, QDateTime(QDate(1990, 7, 1), QTime(2, 0), Qt::UTC),
         "1990-06-30 22:00", 4.00},
        {"Kolkata, half an hour", 91, 0, QDateTime(QDate(1942, 6, 15), QTime(6, 0), Qt::UTC), "1942-06-15 11:30",
         -5.30},
        {"a moment given in another zone", 33, 0,
         QDateTime(QDate(2000, 7, 1), QTime(6, 0), QTimeZone(QByteArrayLiteral("America/New_York"))),
         "2000-07-01 12:00", -2.00},
    };
    for (const auto& c : cases) {
        tChart chart;
        chart.Country = c.country;
        chart.State = c.state;
        EXPECT_TRUE(data_->SetLocalMoment(chart, c.ut)) << c.name;
        // Comparing the whole stamp as text catches a wrong day, month or year along with the
        // hour. The zero padding makes it match the literals.
        EXPECT_EQ(QStringLiteral("%1-%2-%3 %4:%5")
                      .arg(chart.Year)
                      .arg(chart.Month, 2, 10, QLatin1Char('0'))
                      .arg(chart.Day, 2, 10, QLatin1Char('0'))
                      .arg(chart.Hour, 2, 10, QLatin1Char('0'))
                      .arg(chart.Minute, 2, 10, QLatin1Char('0'))
                      .toStdString(),
                  c.local)
            << c.name;
        EXPECT_NEAR(chart.Zone, c.zone, 1e-9) << c.name;
    }
}

TEST_F(TimeZoneDataTest, LeavesTheTablesClosedAndUnfiltered)
{
    // Puts the tables in a state the lookup must clear: an active filter on a TAB that the fixture
    // does not have, and an open table.
    data_->Time2Table.SetFilter(QStringLiteral("TAB=12"));
    data_->Time2Table.SetFiltered(true);
    ASSERT_TRUE(data_->Time1Table.Open());
    bool sure = false;
    // Only the effect on the tables matters here, so the returned zone is ignored.
    zoneOf(33, 0, 2000, 7, 1, 12, sure);
    // The earlier state is not put back: the filter set above must be gone, text included, and the
    // table opened above must be closed.
    for (TIBTable2* t : {&data_->Time1Table, &data_->Time2Table}) {
        EXPECT_FALSE(t->Active());
        EXPECT_FALSE(t->Filtered());
        EXPECT_TRUE(t->Filter().isEmpty());
    }
}
