/*
 * Gives each test its own throw-away set of databases with known rows. SetUp copies the empty
 * databases into a temporary folder and opens them through data_. Exec and SeedAstro write through
 * that same object, so they need a SetUp that ran to its end. Exec is the one path by which rows
 * are added here, and SeedAstro is a series of Exec calls.
 */
#include "DataFixture.h"

#include "tests/support/EmptyDatabases.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

void DataFixture::SetUp()
{
    QString why;
    const QString source = testpaths::EmptyDatabases(why);
    ASSERT_FALSE(source.isEmpty()) << why.toStdString();
    dir_ = std::make_unique<QTemporaryDir>();
    // A fatal assertion in a called function returns from that function only. The wrapper makes
    // SetUp stop too, instead of opening a half-filled folder.
    ASSERT_NO_FATAL_FAILURE(CopyDatabases(source, dir_->path()));
    data_ = std::make_unique<TData>();
    QString error;
    ASSERT_TRUE(data_->OpenDatabases(dir_->path() + QLatin1Char('/'), error)) << error.toStdString();
}

void DataFixture::TearDown()
{
    // The databases are closed first, because destroying dir_ deletes the folder that holds their
    // files.
    data_.reset();
    dir_.reset();
}

void DataFixture::Exec(const QString& database, const QString& sql, const QVariantList& params)
{
    // Every name other than "astro" and "charts" selects the analysis database, so a misspelt name
    // runs its statement there.
    tIBDatabase& db = database == QLatin1String("astro")    ? data_->AstroDatabase
                      : database == QLatin1String("charts") ? data_->ChartDatabase
                                                            : data_->AnaDatabase;
    QString error;
    ASSERT_TRUE(db.DefaultTransaction()->Connect(error)) << error.toStdString();
    QSqlQuery q(db.DefaultTransaction()->Connection());
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    // Values are bound by position: their order must be that of the question marks.
    for (const QVariant& p : params)
        q.addBindValue(p);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

void DataFixture::SeedAstro()
{
    const QString country = QStringLiteral("insert into COUNTRY (COUNTRY, CODE, LANGUAGE) values (?, ?, ?)");
    // The languages are uneven on purpose of the lookup tests: code 33 has no row for language 0,
    // code 39 has only that one, and code 49 has neither 0 nor 1.
    Exec("astro", country, {QStringLiteral("France"), 33, 1});
    Exec("astro", country, {QStringLiteral("Frankreich"), 33, 49});
    Exec("astro", country, {QStringLiteral("Italia"), 39, 0});
    Exec("astro", country, {QStringLiteral("Allemagne"), 49, 33});
    Exec("astro", country, {QStringLiteral("Deutschland"), 49, 49});

    // East longitudes are negative: Paris has -2.20, São Paulo 46.38.
    const QString city = QStringLiteral("insert into CITY (CITY, COUNTRY, STATE, LATITUDE, LONGITUDE) values (?, ?, ?, ?, ?)");
    const struct {
        const char* name;
        int country;
        double lat, lon;
    } cities[] = {
        {"Paris", 33, 48.52, -2.20},    {"Parma", 39, 44.48, -10.20},  {"parking lot", 33, 48.0, -2.0},
        {"L'Aquila", 39, 42.21, -13.24}, {"Lyon", 33, 45.45, -4.50},    {"Zürich", 41, 47.22, -8.33},
        {"Zug", 41, 47.10, -8.31},       {"São Paulo", 55, -23.33, 46.38}, {"Saint-Étienne", 33, 45.26, -4.23},
        {"Sainte-Foy", 33, 46.47, -1.00}, {"Ecully", 33, 45.47, -4.47},  {"Évian", 33, 46.24, -6.35},
        {"50%_town", 1, 40.0, 75.0},
    };
    for (const auto& c : cities)
        Exec("astro", city, {QString::fromUtf8(c.name), c.country, 0, c.lat, c.lon});

    const QString planet = QStringLiteral(
        "insert into PLANETS (NUM, NAME, SHORTNAME, VISIBLE, ASPECTS, FONTCHAR, FONTNAME, FONTSIZE, COLORNATAL, "
        "COLORUPPER, COLORLOWER, LINEWIDTH, TYP, PLUS1, PLUS2, MINUS, DIVIDER, VAL, \"OFFSET\", LONGITUDE, LATITUDE, "
        "ORB, TRANSITORB, COMPAREORB) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // ORB is divided in integers: 10 gives a TRANSITORB of 5 and a COMPAREORB of 3. Only a
    // positive num gets ASPECTS 1.
    const auto addPlanet = [&](int num, const char* name, int typ, double lon, int orb) {
        Exec("astro", planet,
             {num, QString::fromLatin1(name), QString::fromLatin1(name).left(3), 1, num > 0 ? 1 : 0, QStringLiteral("a"),
              QStringLiteral("quintara"), 12, 255, 65280, 16711680, 1, typ, 0, 0, 0, 0, 0.0, 0, lon, 0.0, orb, orb / 2,
              orb / 3});
    };
    // Rows with NUM 0 or below are read back as styles, those from 1 up as points.
    addPlanet(-2, "text", 0, 0, 0);
    addPlanet(-1, "base", 0, 0, 0);
    addPlanet(0, "signs", 0, 0, 0);
    addPlanet(1, "Sun", 0, 0, 10);
    addPlanet(2, "Moon", 0, 0, 10);
    addPlanet(30, "Thirty", 2, 0, 0);
    addPlanet(40, "Regulus", 2, 149.83, 0);
}
