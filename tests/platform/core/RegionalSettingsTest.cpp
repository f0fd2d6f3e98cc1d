/*
 * Checks values worked out from the locale, the time zone database and the home folder against
 * fixed expectations. Two value-parameterised suites carry most of it: each row of their tables
 * becomes a test of its own, and one body builds the locale or zone named in the row and compares
 * the answers. Plain tests cover the lookup by country code and the folder path helpers.
 */
#include "platform/core/DocumentsFolder.h"
#include "platform/core/RegionalSettings.h"
#include "platform/core/SystemTimeZone.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The row's expected codes: country is a telephone prefix (49 for de_DE), measure is 1 for en_US
// and 0 elsewhere in the table, time is 0 for the 12-hour clock, and date is 0 for month first, 1
// for day first and 2 for year first.
struct RegionalCase {
    const char* name;
    const char* locale;
    int country, measure, time, date;
};

class RegionalSettingsTest : public ::testing::TestWithParam<RegionalCase> {};

TEST_P(RegionalSettingsTest, NationalValuesOfTheLocale)
{
    const RegionalCase& c = GetParam();
    const tRegionalSettings regional{QLocale(QString::fromLatin1(c.locale))};
    EXPECT_EQ(regional.Country(), c.country);
    EXPECT_EQ(regional.MeasureUnit(), c.measure);
    EXPECT_EQ(regional.TimeFormat(), c.time);
    EXPECT_EQ(regional.DateFormat(), c.date);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, RegionalSettingsTest,
    ::testing::Values(RegionalCase{"C_falls_back_to_the_defaults", "C", 1, 0, 1, 1},
                      RegionalCase{"German", "de_DE", 49, 0, 1, 1},
                      RegionalCase{"French", "fr_FR", 33, 0, 1, 1},
                      RegionalCase{"American_12h_month_first", "en_US", 1, 1, 0, 0},
                      RegionalCase{"British_metric", "en_GB", 44, 0, 1, 1},
                      RegionalCase{"Japanese_year_first", "ja_JP", 81, 0, 1, 2},
                      RegionalCase{"Czech", "cs_CZ", 420, 0, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiallingCode, UnknownCountryIsZero)
{
    // Lower case is accepted here, and 0 serves as the answer for a code with no entry.
    EXPECT_EQ(tRegionalSettings::DiallingCode("fr"), 33);
    EXPECT_EQ(tRegionalSettings::DiallingCode("XX"), 0);
}

struct ZoneCase {
    const char* name;
    const char* zone;
    int year, month, day;
    double offsetHours;
};

class ZoneOffsetTest : public ::testing::TestWithParam<ZoneCase> {};

// The sign is universal minus local, so zones east of Greenwich are negative: Berlin at noon UTC
// on 15 January is one hour ahead and gives -1.0, New York gives 5.0.
TEST_P(ZoneOffsetTest, UniversalMinusLocalInHours)
{
    const ZoneCase& c = GetParam();
    const QTimeZone zone(QByteArray(c.zone));
    // An assertion rather than an expectation, because an offset taken from an invalid zone would
    // only add a misleading second failure.
    ASSERT_TRUE(zone.isValid()) << "time zone " << c.zone << " not installed";
    const QDateTime at(QDate(c.year, c.month, c.day), QTime(12, 0), Qt::UTC);
    EXPECT_DOUBLE_EQ(SystemTimeZone::OffsetHours(zone, at), c.offsetHours);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneOffsetTest,
    ::testing::Values(ZoneCase{"Berlin_winter", "Europe/Berlin", 2020, 1, 15, -1.0},
                      ZoneCase{"Berlin_summer_daylight", "Europe/Berlin", 2020, 7, 15, -2.0},
                      ZoneCase{"NewYork_winter_west_positive", "America/New_York", 2020, 1, 15, 5.0},
                      ZoneCase{"Kolkata_half_hour", "Asia/Kolkata", 2020, 1, 15, -5.5},
                      ZoneCase{"UTC", "UTC", 2020, 1, 15, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentsFolder, CreatedWhenMissingAndEndsWithSlash)
{
    const QString home = QDir::homePath();
    QDir(home + "/Documents").removeRecursively();
    const QString folder = DocumentsFolder::Personal();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.endsWith('/'));
    EXPECT_TRUE(folder.startsWith(home + "/")) << folder.toStdString();
    EXPECT_TRUE(QDir(folder).exists());
}

TEST(DocumentsFolder, WithSlashNormalisesSeparators)
{
    EXPECT_EQ(DocumentsFolder::WithSlash("C:\\Data\\quintara"), "C:/Data/quintara/");
    EXPECT_EQ(DocumentsFolder::WithSlash("/data/html//"), "/data/html/");
    EXPECT_EQ(DocumentsFolder::WithSlash("/"), "/");
    // An empty path stays empty; adding a slash would turn it into the root folder.
    EXPECT_EQ(DocumentsFolder::WithSlash(""), "");
}

}  // namespace
