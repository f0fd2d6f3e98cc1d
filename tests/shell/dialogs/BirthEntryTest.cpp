/*
 * Runs text readings for birth dates, times, zones and angles through tables of input and expected
 * outcome, then checks a whole entry and the ranges of single chart columns. A parser returns
 * success and fills its output arguments, so the tests read a value only after a successful
 * return. A complete entry goes first through Check, which yields a result or names the field at
 * fault, and then through Apply, which copies the result into a chart. Today's date is passed in
 * as data, which keeps the expected years independent of the clock.
 */
#include "engine/chart/Chart.h"
#include "shell/dialogs/BirthEntry.h"

#include <QtNumeric>

#include <gtest/gtest.h>

namespace {

using BirthEntry::tDate;

// One row of the date table. When valid is false the year, month and day are never compared, so
// their zeros are only fillers.
struct tDateCase {
    const char* name;
    const char* format;
    const char* text;
    // Sets the century of a two-digit year by comparing years, not whole dates: 25/12/25 read on 1
    // January 2025 gives 2025 although that day is still ahead, while on 31 December 2024 it gives
    // 1925.
    QDate today;
    bool valid;
    int year, month, day;
};

// The masked date field's reading, with the two-digit year pinned to the
// latest year not after today's.
const tDateCase kDates[] = {
    {"day first, one-digit day and month", "dd/mm/yyyy", "1/5/1990", {2025, 6, 1}, true, 1990, 5, 1},
    {"month first reads the same text as 5 January", "mm/dd/yyyy", "1/5/1990", {2025, 6, 1}, true, 1990, 1, 5},
    {"two-digit year 05 is 2005", "dd/mm/yyyy", "12/05/05", {2025, 6, 1}, true, 2005, 5, 12},
    {"four-digit year before 1920 stays", "dd/mm/yyyy", "12/05/1850", {2025, 6, 1}, true, 1850, 5, 12},
    {"25 in 2025 is this year", "dd/mm/yyyy", "25/12/25", {2025, 1, 1}, true, 2025, 12, 25},
    {"25 in 2024 is 1925", "dd/mm/yyyy", "25/12/25", {2024, 12, 31}, true, 1925, 12, 25},
    {"30 in 2025 is 1930", "dd/mm/yyyy", "01/01/30", {2025, 6, 1}, true, 1930, 1, 1},
    {"00 in 2025 is 2000", "dd/mm/yyyy", "01/01/00", {2025, 6, 1}, true, 2000, 1, 1},
    {"mask blanks ignored", "dd/mm/yyyy", "1_/5_/1990", {2025, 6, 1}, true, 1990, 5, 1},
    {"year first", "yyyy/mm/dd", "1990/05/12", {2025, 6, 1}, true, 1990, 5, 12},
    {"31 February", "dd/mm/yyyy", "31/02/1990", {2025, 6, 1}, false, 0, 0, 0},
    {"31 in month first is no month", "mm/dd/yyyy", "31/02/1990", {2025, 6, 1}, false, 0, 0, 0},
    {"empty field", "dd/mm/yyyy", "", {2025, 6, 1}, false, 0, 0, 0},
    {"empty mask", "dd/mm/yyyy", "//", {2025, 6, 1}, false, 0, 0, 0},
    {"29 February of a common year", "dd/mm/yyyy", "29/02/1900", {2025, 6, 1}, false, 0, 0, 0},
    {"29 February of a leap year", "dd/mm/yyyy", "29/02/2000", {2025, 6, 1}, true, 2000, 2, 29},
    {"year 0", "dd/mm/yyyy", "01/01/0000", {2025, 6, 1}, false, 0, 0, 0},
    {"letters", "dd/mm/yyyy", "1a/05/1990", {2025, 6, 1}, false, 0, 0, 0},
};

TEST(MaskedDate, ReadsTheTextInTheShortDateFormat)
{
    for (const tDateCase& c : kDates) {
        SCOPED_TRACE(c.name);
        tDate d;
        // The false argument selects the Gregorian leap rule, which is why 29/02/1900 fails in
        // this table and 29/02/2000 passes.
        const bool ok = BirthEntry::ParseDate(QString::fromLatin1(c.format), QString::fromLatin1(c.text), c.today,
                                              false, d);
        // A mismatch ends the whole test here, so later rows do not run; the trace above tells
        // which row it was.
        ASSERT_EQ(ok, c.valid);
        if (ok) {
            EXPECT_EQ(d.Year, c.year);
            EXPECT_EQ(d.Month, c.month);
            EXPECT_EQ(d.Day, c.day);
        }
    }
}

TEST(MaskedDate, JulianLeapDaysAndTheWrittenForm)
{
    tDate d;
    // 1500 divides by 100 but not by 400, so it is a common year in the Gregorian calendar and a
    // leap year in the Julian one. The same text must therefore fail with false and pass with
    // true.
    EXPECT_FALSE(BirthEntry::ParseDate(QStringLiteral("dd/mm/yyyy"), QStringLiteral("29/02/1500"), {2025, 6, 1}, false, d));
    ASSERT_TRUE(BirthEntry::ParseDate(QStringLiteral("dd/mm/yyyy"), QStringLiteral("29/02/1500"), {2025, 6, 1}, true, d));
    EXPECT_EQ(BirthEntry::FormatDate(QStringLiteral("dd/mm/yyyy"), d), QStringLiteral("29/02/1500"));
    // The year is padded to four digits, so 850 is written 0850 and cannot be taken for a shorter
    // year.
    EXPECT_EQ(BirthEntry::FormatDate(QStringLiteral("mm/dd/yyyy"), {850, 1, 5}), QStringLiteral("01/05/0850"));
}

TEST(BirthEntryTexts, TimesZonesAndAngles)
{
    // Twelve is the special hour: 12:15 am becomes 0:15 and 12:00 pm stays 12, while 1:30 pm gains
    // twelve hours. An unknown suffix is ignored, and 13:00 pm is not shifted again.
    const struct {
        const char* text;
        bool ok;
        int hour, minute;
    } times[] = {{"10:30 ", true, 10, 30}, {"1:30 pm", true, 13, 30}, {"12:15 am", true, 0, 15}, {"12:00 pm", true, 12, 0},
                 {"10:30 xy", true, 10, 30}, {"24:00", false, 0, 0},   {"10:60", false, 0, 0},    {":", false, 0, 0},
                 {"13:00 pm", true, 13, 0}, {"25:00 pm", false, 0, 0}};
    for (const auto& t : times) {
        SCOPED_TRACE(t.text);
        // No expected hour or minute is -1, so a successful return that left these unwritten would
        // show up.
        int h = -1, m = -1;
        ASSERT_EQ(BirthEntry::ParseTime(QString::fromLatin1(t.text), h, m), t.ok);
        if (t.ok) {
            EXPECT_EQ(h, t.hour);
            EXPECT_EQ(m, t.minute);
        }
    }

    // Zones are hours and minutes around a point, not decimal hours: 5.30 means five hours thirty
    // and stays 5.30, and 2.60 fails because minutes end at 59. The limit is 14.00 either way, so
    // 14.01 is already too far.
    const struct {
        const char* text;
        bool ok;
        double zone;
    } zones[] = {{"-2.00", true, -2.0}, {"5.30", true, 5.30}, {"+3", true, 3.0},  {"14.00", true, 14.0},
                 {"-14", true, -14.0},  {"14.01", false, 0},  {"2.60", false, 0}, {"-2,00", false, 0},
                 {"two", false, 0},     {"", false, 0},       {"auto", false, 0}};
    for (const auto& z : zones) {
        SCOPED_TRACE(z.text);
        // 99 lies outside the accepted range, so it cannot pass for a parsed zone.
        double zone = 99;
        QString message;
        ASSERT_EQ(BirthEntry::ParseZone(QString::fromLatin1(z.text), zone, message), z.ok);
        if (z.ok) {
            EXPECT_DOUBLE_EQ(zone, z.zone);
        } else {
            EXPECT_FALSE(message.isEmpty());
        }
    }
    EXPECT_EQ(BirthEntry::ZoneText(-2.0), QStringLiteral("-2.00"));

    double a = 0;
    // The second argument is the largest angle allowed, itself included: 90.00 passes and 90.01
    // does not. The decimals are minutes here too, so 45.60 fails although it is below 90.
    EXPECT_TRUE(BirthEntry::ParseAngle(QStringLiteral("45.3"), 90, a));
    EXPECT_DOUBLE_EQ(a, 45.30);
    EXPECT_TRUE(BirthEntry::ParseAngle(QStringLiteral("90.00"), 90, a));
    EXPECT_FALSE(BirthEntry::ParseAngle(QStringLiteral("90.01"), 90, a));
    EXPECT_FALSE(BirthEntry::ParseAngle(QStringLiteral("91"), 90, a));
    EXPECT_FALSE(BirthEntry::ParseAngle(QStringLiteral("45.60"), 90, a));
    EXPECT_FALSE(BirthEntry::ParseAngle(QStringLiteral("181"), 180, a));
    // The width counts the point and both decimals, so 6 gives three digits for degrees and 5
    // gives two. The sign is dropped from the text; an entry carries the direction in its North
    // and West flags.
    EXPECT_EQ(BirthEntry::AngleText(-2.2, 6), QStringLiteral("002.20"));
    EXPECT_EQ(BirthEntry::AngleText(5.3, 5), QStringLiteral("05.30"));
}

// Common starting entry for the Check tests, each of which changes only what it needs.
BirthEntry::tEntry typedEntry()
{
    BirthEntry::tEntry e;
    e.Name = QStringLiteral("Doe");
    e.Lookup = false;
    e.CityText = QStringLiteral("Somewhere");
    e.LatitudeText = QStringLiteral("45.30");
    e.LongitudeText = QStringLiteral("002.20");
    // With North and West both false, 45.30 and 002.20 end up as -45.30 and -2.20 in the chart:
    // south and east are negative.
    e.North = false;
    e.West = false;
    e.DateFormat = QStringLiteral("dd/mm/yyyy");
    e.DateText = QStringLiteral("12/05/1990");
    e.Today = {2025, 6, 1};
    e.TimeText = QStringLiteral("10:30 ");
    e.ZoneText = QStringLiteral("auto");
    return e;
}

TEST(BirthEntryCheck, EveryFieldIsCheckedBeforeAnythingIsWritten)
{
    const struct {
        const char* name;
        // Spoils one field of a fresh entry, so the field reported can only come from that change.
        std::function<void(BirthEntry::tEntry&)> change;
        BirthEntry::tField field;
    } bad[] = {
        {"latitude above 90", [](auto& e) { e.LatitudeText = QStringLiteral("91.00"); }, BirthEntry::tField::Latitude},
        {"latitude minutes above 59", [](auto& e) { e.LatitudeText = QStringLiteral("45.75"); }, BirthEntry::tField::Latitude},
        {"longitude above 180", [](auto& e) { e.LongitudeText = QStringLiteral("181.00"); }, BirthEntry::tField::Longitude},
        {"31 February", [](auto& e) { e.DateText = QStringLiteral("31/02/1990"); }, BirthEntry::tField::Date},
        {"no time", [](auto& e) { e.TimeText = QStringLiteral(":"); }, BirthEntry::tField::Time},
        {"zone with a comma", [](auto& e) { e.ZoneText = QStringLiteral("-2,00"); }, BirthEntry::tField::Zone},
        {"zone beyond 14 hours", [](auto& e) { e.ZoneText = QStringLiteral("15"); }, BirthEntry::tField::Zone},
        {"look-up without a locality", [](auto& e) { e.Lookup = true; }, BirthEntry::tField::City},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        BirthEntry::tEntry e = typedEntry();
        b.change(e);
        BirthEntry::tResult r;
        // Starts at None so that Check has to set the field itself; a stale value from the
        // previous case cannot match.
        BirthEntry::tField field = BirthEntry::tField::None;
        QString message;
        EXPECT_FALSE(BirthEntry::Check(e, r, field, message));
        EXPECT_EQ(field, b.field);
        EXPECT_FALSE(message.isEmpty());
    }
}

TEST(BirthEntryCheck, TypedPlaceSignsAndNoTime)
{
    BirthEntry::tEntry e = typedEntry();
    // With NoTime set the time text is not judged, so even garbage passes. The chart then gets
    // 12:00 and no house system.
    e.NoTime = true;
    e.TimeText = QStringLiteral("garbage");
    e.ZoneText = QStringLiteral("-2.00");
    BirthEntry::tResult r;
    BirthEntry::tField field;
    QString message;
    ASSERT_TRUE(BirthEntry::Check(e, r, field, message)) << message.toStdString();

    tChart chart;
    // Values set beforehand show what Apply leaves alone: the orb setting and, for a typed place,
    // the country and state codes.
    chart.Country = 33;
    chart.State = 11;
    chart.OrbPercent = 77;
    BirthEntry::Apply(r, chart);
    EXPECT_DOUBLE_EQ(chart.Latitude, -45.30);
    EXPECT_DOUBLE_EQ(chart.Longitude, -2.20);
    EXPECT_EQ(chart.BIRTHPLACE, "Somewhere");
    EXPECT_EQ(chart.Country, 33);  // a typed place keeps the codes
    EXPECT_EQ(chart.State, 11);
    EXPECT_EQ(chart.HouseSystem, NoHouses);
    EXPECT_EQ(chart.Hour, 12);
    EXPECT_EQ(chart.Minute, 0);
    EXPECT_DOUBLE_EQ(chart.Zone, -2.0);
    EXPECT_EQ(chart.Year, 1990);
    EXPECT_EQ(chart.OrbPercent, 77);
}

// The chart file's columns hold what a new chart can hold; null passes and
// the text columns take any text.
TEST(BirthEntryCheck, ChartColumnsKeepTheirRanges)
{
    // Limits depend on the column: -1.0 is refused for P1 but accepted for P13, and HOUSETYPE
    // takes 8 and 255 but not 9. NaN has its own row because every ordered comparison with it is
    // false, so a plain test for too low or too high would let it through.
    const struct {
        const char* column;
        // An empty QVariant passes for ADJUST, whereas an invalid QDate wrapped in one is refused
        // for DT.
        QVariant value;
        bool valid;
    } cases[] = {
        {"ADJUST", -2.0, true},       {"ADJUST", 14.0, true},      {"ADJUST", 1e308, false},
        {"ADJUST", 14.01, false},     {"ADJUST", 5.60, false},     {"ADJUST", qInf(), false},
        {"SEX", 0, true},             {"SEX", 1, true},            {"SEX", 7, false},
        {"LATITUDE", -90.0, true},    {"LATITUDE", 48.52, true},   {"LATITUDE", 90.01, false},
        {"LONGITUDE", -180.0, true},  {"LONGITUDE", 180.30, false}, {"ZODIAC", 1, true},
        {"ZODIAC", 2, false},         {"CHARTTYPE", 6, true},      {"CHARTTYPE", 7, false},
        {"HOUSETYPE", 8, true},       {"HOUSETYPE", 255, true},    {"HOUSETYPE", 9, false},
        {"COUNTRY", 33, true},        {"STATE", -1, false},        {"JULIANDAY", 2447000.5, true},
        {"JULIANDAY", 0.0, false},    {"JULIANDAY", qQNaN(), false}, {"SIDERAL_T", 3.1, true},
        {"SIDERAL_T", 1e30, false},   {"P1", 359.9, true},         {"P1", -1.0, false},
        {"P13", -1.0, true},          {"P24", 361.0, false},       {"R5", 1, true},
        {"R5", 2, false},             {"DT", QDate(1990, 6, 5), true}, {"DT", QDate(), false},
        {"TM", QTime(9, 5), true},    {"ADJUST", QVariant(), true}, {"NAME", QStringLiteral("1e308"), true},
        {"TEXT", QStringLiteral("anything"), true},
    };
    for (const auto& c : cases) {
        QString message;
        const bool valid = BirthEntry::CheckChartColumn(QString::fromLatin1(c.column), QStringLiteral("Label"), c.value,
                                                        message);
        EXPECT_EQ(valid, c.valid) << c.column << " " << c.value.toString().toStdString();
        // The message must be empty exactly when the value is accepted; it is declared inside the
        // loop, so no earlier text can linger.
        EXPECT_EQ(message.isEmpty(), c.valid) << c.column;
        if (!c.valid) {
            // The message opens with the label passed in, not with the column's name.
            EXPECT_TRUE(message.startsWith(QStringLiteral("Label \""))) << message.toStdString();
        }
    }
}

}  // namespace
