// Checks of the built data set (data/build-data.sh): that its tables are
// filled, that known places carry their packed coordinates, and that the
// time-zone tables give the offsets of the IANA database through the rows'
// documented shape (see data/README.md). Skips when the data set is not
// built.

#include "tests/support/TestPaths.h"

#include <QDate>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

QString dbFilesDir()
{
    return QString::fromStdString(testpaths::buildDir()) + QStringLiteral("/share/quintara/dbfiles/");
}

/// Opens astro.adb of the built data set once for all tests of the suite.
class DataSetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString path = dbFilesDir() + QStringLiteral("astro.adb");
        if (!QFileInfo::exists(path))
            return;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("dataset"));
        db.setDatabaseName(path);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=ISO8859_1"));
        opened_ = db.open();
        if (!opened_)
            openError_ = db.lastError().text();
    }
    static void TearDownTestSuite()
    {
        QSqlDatabase::database(QStringLiteral("dataset"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("dataset"));
    }
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(dbFilesDir() + QStringLiteral("astro.adb")))
            << "data set not built: run data/build-data.sh " << testpaths::buildDir();
        ASSERT_TRUE(opened_) << openError_.toStdString();
    }

    static QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("dataset"), false); }

    /// First column of the first row, or an invalid variant.
    static QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(db());
        q.prepare(sql);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        if (!q.exec())
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    static int count(const QString& sql, const QVariantList& binds = {}) { return value(sql, binds).toInt(); }

    static bool opened_;
    static QString openError_;
};

bool DataSetTest::opened_ = false;
QString DataSetTest::openError_;

int packedToMinutes(double packed)
{
    const double a = std::fabs(packed);
    const double whole = std::floor(a + 1e-9);
    const int total = int(whole) * 60 + int(std::lround((a - whole) * 100.0));
    return packed < 0 ? -total : total;
}

/// A zone as the lookup sums it: the standard offset of TIME1 plus the
/// TIME2 row in force at that local date and hour; 254 stays the code of
/// local mean time. TIME1 of the place's own state, else of state 0.
std::optional<double> zoneOf(QSqlDatabase db, int country, int state, QDate date, int hour)
{
    QSqlQuery t1(db);
    t1.prepare(QStringLiteral("select first 1 ADJUST, TAB from TIME1 where COUNTRY = ? and STATE in (?, 0) "
                              "and DT <= ? order by STATE desc, DT desc"));
    t1.addBindValue(country);
    t1.addBindValue(state);
    t1.addBindValue(date);
    if (!t1.exec() || !t1.next())
        return std::nullopt;
    const double standard = t1.value(0).toDouble();
    QSqlQuery t2(db);
    t2.prepare(QStringLiteral("select first 1 ADJUST from TIME2 where TAB = ? and (DT < ? or (DT = ? and TM <= ?)) "
                              "order by DT desc, TM desc"));
    t2.addBindValue(t1.value(1));
    t2.addBindValue(date);
    t2.addBindValue(date);
    t2.addBindValue(hour);
    if (!t2.exec() || !t2.next())
        return std::nullopt;
    const double adjust = t2.value(0).toDouble();
    if (std::fabs(adjust) > 16)
        return adjust;
    const int minutes = packedToMinutes(standard) + packedToMinutes(adjust);
    const int m = std::abs(minutes);
    return (minutes < 0 ? -1 : 1) * (m / 60 + (m % 60) / 100.0);
}

TEST_F(DataSetTest, TablesAreFilled)
{
    EXPECT_GT(count(QStringLiteral("select count(*) from COUNTRY where LANGUAGE = 1")), 240);
    EXPECT_GT(count(QStringLiteral("select count(distinct LANGUAGE) from COUNTRY")), 12);
    EXPECT_GT(count(QStringLiteral("select count(*) from CITY")), 150000);
    EXPECT_GT(count(QStringLiteral("select count(*) from STATE")), 3000);
    EXPECT_GE(count(QStringLiteral("select count(*) from STARS where TYP = 2")), 40);
    EXPECT_GE(count(QStringLiteral("select count(*) from STARS where TYP = 1")), 10);
    EXPECT_GT(count(QStringLiteral("select count(distinct TAB) from TIME2")), 100);
    // Points 1-29 and the styles 0 down to -42 are all there.
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANETS where NUM between 1 and 29")), 29);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANETS where NUM between -42 and 0")), 43);
}

TEST_F(DataSetTest, PointsCarryTheirDerivationAndGlyphs)
{
    // Glyph codes of the "Quintara" code page: A Sun, a Aries, 4 trine.
    EXPECT_EQ(value(QStringLiteral("select FONTCHAR || FONTNAME from PLANETS where NUM = 1")).toString(),
              QStringLiteral("AQuintara"));
    EXPECT_EQ(value(QStringLiteral("select FONTCHAR from PLANETS where NUM = 0")).toString(), QStringLiteral("a"));
    EXPECT_EQ(value(QStringLiteral("select FONTCHAR from PLANETS where NUM = -14")).toString(), QStringLiteral("4"));
    // Part of Fortune: Ascendant + Moon - Sun.
    EXPECT_EQ(value(QStringLiteral("select TYP || ':' || PLUS1 || ':' || PLUS2 || ':' || MINUS from PLANETS where NUM = 49"))
                  .toString(),
              QStringLiteral("1:13:2:1"));
    // House rulers 37-48 carry the ruler of sign 1-12: Mars rules Aries, Saturn Capricorn.
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANETS where NUM between 37 and 48 and TYP = 4")), 12);
    EXPECT_EQ(count(QStringLiteral("select PLUS1 from PLANETS where NUM = 37")), 5);
    EXPECT_EQ(count(QStringLiteral("select PLUS1 from PLANETS where NUM = 46")), 7);
    // The default orbs: trine natal 8, compare 4, transit 2; Sun factor 10.
    EXPECT_EQ(value(QStringLiteral("select ORB || ':' || COMPAREORB || ':' || TRANSITORB from PLANETS where NUM = -14"))
                  .toString(),
              QStringLiteral("8:4:2"));
    EXPECT_EQ(count(QStringLiteral("select ORB from PLANETS where NUM = 1")), 10);
    // Fixed stars in J2000 ecliptic coordinates (Regulus 29 Leo 50, Spica 23 Libra 50).
    EXPECT_NEAR(value(QStringLiteral("select LONGITUDE from STARS where NAME = 'Regulus'")).toDouble(), 149.83, 0.02);
    EXPECT_NEAR(value(QStringLiteral("select LATITUDE from STARS where NAME = 'Regulus'")).toDouble(), 0.46, 0.02);
    EXPECT_NEAR(value(QStringLiteral("select LONGITUDE from STARS where NAME = 'Spica'")).toDouble(), 203.84, 0.02);
    EXPECT_NEAR(value(QStringLiteral("select LATITUDE from STARS where NAME = 'Spica'")).toDouble(), -2.05, 0.02);
}

TEST_F(DataSetTest, KnownPlacesHavePackedCoordinatesWestPositive)
{
    struct Place { QString name; int country; double latPacked; double lonPacked; };
    const std::vector<Place> places = {
        {QStringLiteral("Paris"), 33, 48.51, -2.21},
        {QStringLiteral("Z\u00fcrich"), 41, 47.22, -8.33},
        {QStringLiteral("S\u00e3o Paulo"), 55, -23.33, 46.38},
        {QStringLiteral("L'Aquila"), 39, 42.21, -13.24},
        {QStringLiteral("New York City"), 1, 40.43, 74.00},
        {QStringLiteral("Adelaide"), 61, -34.56, -138.36},
    };
    for (const Place& p : places) {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("select LATITUDE, LONGITUDE from CITY where CITY = ? and COUNTRY = ?"));
        q.addBindValue(p.name);
        q.addBindValue(p.country);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.next()) << p.name.toStdString() << " missing";
        EXPECT_NEAR(q.value(0).toDouble(), p.latPacked, 0.0051) << p.name.toStdString();
        EXPECT_NEAR(q.value(1).toDouble(), p.lonPacked, 0.0051) << p.name.toStdString();
    }
}

TEST_F(DataSetTest, CountriesFollowDiallingCodesInSeveralLanguages)
{
    EXPECT_EQ(value(QStringLiteral("select COUNTRY from COUNTRY where CODE = 49 and LANGUAGE = 1")).toString(),
              QStringLiteral("Germany"));
    EXPECT_EQ(value(QStringLiteral("select COUNTRY from COUNTRY where CODE = 49 and LANGUAGE = 49")).toString(),
              QStringLiteral("Deutschland"));
    EXPECT_EQ(value(QStringLiteral("select COUNTRY from COUNTRY where CODE = 33 and LANGUAGE = 49")).toString(),
              QStringLiteral("Frankreich"));
    // Canada shares +1 with the United States: it gets 1 x 100 + 1.
    EXPECT_EQ(value(QStringLiteral("select COUNTRY from COUNTRY where CODE = 101 and LANGUAGE = 1")).toString(),
              QStringLiteral("Canada"));
}

TEST_F(DataSetTest, ZoneTablesGiveTheHistoricalOffsets)
{
    struct Case { QString city; int country; QDate date; int hour; double zonePacked; QString state = {}; };
    const std::vector<Case> cases = {
        {QStringLiteral("Paris"), 33, QDate(2024, 7, 1), 12, -2.0},
        {QStringLiteral("Paris"), 33, QDate(2024, 1, 15), 12, -1.0},
        {QStringLiteral("Paris"), 33, QDate(2024, 3, 31), 1, -1.0},  // the change is at 02:00
        {QStringLiteral("Paris"), 33, QDate(2024, 3, 31), 2, -2.0},
        {QStringLiteral("Paris"), 33, QDate(1900, 6, 1), 12, -0.09},  // Paris mean time
        {QStringLiteral("Paris"), 33, QDate(1850, 6, 1), 12, 254.0},  // local mean time
        {QStringLiteral("New York City"), 1, QDate(2024, 7, 4), 12, 4.0},
        {QStringLiteral("New York City"), 1, QDate(1950, 1, 15), 12, 5.0},
        {QStringLiteral("Louisville"), 1, QDate(1960, 1, 15), 12, 6.0, QStringLiteral("Kentucky (Louisville)")},
        {QStringLiteral("Louisville"), 1, QDate(2020, 1, 15), 12, 5.0, QStringLiteral("Kentucky (Louisville)")},
        {QStringLiteral("Adelaide"), 61, QDate(2024, 1, 15), 12, -10.30},
        {QStringLiteral("Adelaide"), 61, QDate(2024, 7, 1), 12, -9.30},
        {QStringLiteral("Kathmandu"), 977, QDate(2000, 6, 1), 12, -5.45},
        {QStringLiteral("S\u00e3o Paulo"), 55, QDate(2018, 1, 15), 12, 2.0},
        {QStringLiteral("S\u00e3o Paulo"), 55, QDate(2024, 1, 15), 12, 3.0},
        {QStringLiteral("New York City"), 1, QDate(2100, 7, 4), 12, 4.0},
    };
    for (const Case& c : cases) {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("select first 1 c.STATE from CITY c left join STATE s on s.COUNTRY = c.COUNTRY "
                                 "and s.CODE = c.STATE where c.CITY = ? and c.COUNTRY = ?")
                  + (c.state.isEmpty() ? QString() : QStringLiteral(" and s.STATE = ?")));
        q.addBindValue(c.city);
        q.addBindValue(c.country);
        if (!c.state.isEmpty())
            q.addBindValue(c.state);
        ASSERT_TRUE(q.exec() && q.next()) << c.city.toStdString() << " " << q.lastError().text().toStdString();
        const auto zone = zoneOf(db(), c.country, q.value(0).toInt(), c.date, c.hour);
        ASSERT_TRUE(zone.has_value()) << c.city.toStdString();
        EXPECT_NEAR(*zone, c.zonePacked, 1e-6)
            << c.city.toStdString() << " " << c.date.toString(Qt::ISODate).toStdString() << " " << c.hour << "h";
    }
}

TEST_F(DataSetTest, EveryPlaceOfAMultiZoneCountryHasItsStateRow)
{
    // In a country with several time tables the lookup needs a TIME1 row
    // for the place's own state; single-table countries answer from state 0.
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from CITY c where "
                  "(select count(distinct TAB) from TIME1 t where t.COUNTRY = c.COUNTRY) > 1 "
                  "and not exists (select 1 from TIME1 t where t.COUNTRY = c.COUNTRY and t.STATE = c.STATE)")),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from CITY c where not exists "
                                   "(select 1 from TIME1 t where t.COUNTRY = c.COUNTRY)")),
              0);
}

TEST_F(DataSetTest, StandardPlusAdjustIsTheSameAsNumbersOrAsMinutes)
{
    // ADJUST is chosen so that S + ADJUST, added as plain numbers (a
    // fraction above .59 then rounded to the hour) or as hours and minutes,
    // gives the same zone: both ways of summing agree on every row.
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec(QStringLiteral("select distinct t1.ADJUST, t2.ADJUST from TIME1 t1 join TIME2 t2 "
                                      "on t2.TAB = t1.TAB where t2.ADJUST between -16 and 16")));
    int rows = 0;
    while (q.next()) {
        const double s = q.value(0).toDouble(), a = q.value(1).toDouble();
        double plain = s + a;
        if (std::fabs(plain) - std::floor(std::fabs(plain)) > 0.59 + 1e-9)
            plain = std::nearbyint(plain);
        const int minutes = packedToMinutes(s) + packedToMinutes(a);
        const double byMinutes = (minutes < 0 ? -1 : 1) * (std::abs(minutes) / 60 + (std::abs(minutes) % 60) / 100.0);
        EXPECT_NEAR(plain, byMinutes, 1e-6) << "S " << s << " ADJUST " << a;
        ++rows;
    }
    EXPECT_GT(rows, 100);
}

TEST_F(DataSetTest, LocalityPrefixSearchGivesThePlacesThatBeginWithTheText)
{
    // The city dialog's second search: names beginning with the typed text,
    // in the collation of the user's language, first 300 rows, the text a
    // bound value. Its speed is measured by bench_data, not here.
    const QStringList prefixes = {QStringLiteral("Par"), QStringLiteral("Ber"), QStringLiteral("San"),
                                  QStringLiteral("Z\u00fc"), QStringLiteral("L'A"), QStringLiteral("New Y"),
                                  QStringLiteral("S\u00e3o"), QStringLiteral("K"), QStringLiteral("St")};
    for (const QString& collation : {QStringLiteral("FR_FR"), QStringLiteral("DE_DE"), QStringLiteral("EN_US")}) {
        for (const QString& prefix : prefixes) {
            QSqlQuery q(db());
            q.setForwardOnly(true);
            ASSERT_TRUE(q.prepare(QStringLiteral("select first 300 CITY from CITY where (CITY collate %1) "
                                                 "starting with ? order by CITY collate %1")
                                      .arg(collation)));
            q.addBindValue(prefix);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            int rows = 0;
            while (q.next()) {
                EXPECT_TRUE(q.value(0).toString().startsWith(prefix))
                    << q.value(0).toString().toStdString() << " for " << prefix.toStdString();
                ++rows;
            }
            EXPECT_GT(rows, 0) << prefix.toStdString() << " in " << collation.toStdString();
        }
    }
}

}  // namespace
