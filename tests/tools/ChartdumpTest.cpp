#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/calc/ReferencePositions.h"
#include "tests/support/TestPaths.h"

// Runs the built chartdump over the reference charts (Swiss Ephemeris 2.10,
// mean equinox of date, see tests/data/README.md) and holds the engine to
// the agreement its formulas reach.

namespace {

constexpr double Pi = 3.14159265358979323846;

QString ChartdumpPath()
{
    return QString::fromStdString(testpaths::buildDir() + "/tools/chartdump/chartdump");
}

// One chartdump run over the given input objects; one result per input.
std::vector<QJsonObject> RunChartdump(const std::vector<QJsonObject>& inputs, int* exitCode = nullptr)
{
    QByteArray input;
    for (const QJsonObject& in : inputs)
        input += QJsonDocument(in).toJson(QJsonDocument::Compact) + "\n";
    QProcess process;
    process.start(ChartdumpPath(), {});
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    if (exitCode)
        *exitCode = process.exitCode();
    std::vector<QJsonObject> results;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            results.push_back(QJsonDocument::fromJson(line).object());
    return results;
}

// The birth data of every reference chart with the given house system.
std::vector<QJsonObject> Inputs(const std::vector<QJsonObject>& refs, int house)
{
    std::vector<QJsonObject> inputs;
    for (const QJsonObject& ref : refs) {
        QJsonObject in;
        for (const char* key : {"year", "month", "day", "hour", "minute", "zone", "lat", "lon", "zodiac", "julian"})
            in.insert(key, ref.value(key));
        in.insert("house", house);
        inputs.push_back(in);
    }
    return inputs;
}

// Agreement of the engine's formulas with the reference, degrees.
double PointTolerance(int id, int year)
{
    if (id == 1)
        return 0.02;
    if (id == 10)
        return year <= 2000 ? 0.05 : 0.5;
    if (id == 11)
        return 0.15;
    if (id == 12)
        return 0.6;  // one periodic term against the true node
    return 0.1;      // Moon, Mercury to Neptune
}

// The asteroids come from osculating elements of the nearest epoch of the
// table integrated at build time (data/asteroids); they agree with the
// reference to about 0.005 degrees.
constexpr double AsteroidToleranceDeg = 0.05;

// Whether a house system's cusp 1 is the Ascendant and its cusp 10 the
// Midheaven: Meridian's cusp 1 and Morinus' cusps lie elsewhere, and
// Equal's cusp 10 is the Ascendant plus 270.
bool IsAscendant(int house) { return house != 5 && house != 6; }
bool IsMidheaven(int house) { return house != 3 && house != 6; }

class Chartdump : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(ChartdumpPath())) << "chartdump not built at " << ChartdumpPath().toStdString();
        refs = ReadReferenceRows();
        ASSERT_FALSE(refs.empty());
    }
    std::vector<QJsonObject> refs;
};

TEST_F(Chartdump, TimeAndSiderealTimeMatchTheReference)
{
    const std::vector<QJsonObject> out = RunChartdump(Inputs(refs, 0));
    ASSERT_EQ(out.size(), refs.size());
    for (std::size_t k = 0; k < refs.size(); ++k) {
        const double jd = refs[k]["expect"].toObject()["jd"].toDouble();
        const std::string where = refs[k]["place"].toString().toStdString();
        EXPECT_NEAR(out[k]["jd"].toDouble(), jd, 1e-6) << where;
        EXPECT_NEAR(out[k]["T"].toDouble(), (jd - 2451545.0) / 36525.0, 1e-10) << where;
        // Mean sidereal time at Greenwich, Meeus, Astronomical Algorithms, eq. 12.4.
        const double t = (jd - 2451545.0) / 36525.0;
        const double gmstDeg = 280.46061837 + 360.98564736629 * (jd - 2451545.0) + 0.000387933 * t * t;
        const double lonWestDeg = std::trunc(refs[k]["lon"].toDouble()) +
                                  (refs[k]["lon"].toDouble() - std::trunc(refs[k]["lon"].toDouble())) * 10.0 / 6.0;
        EXPECT_NEAR(SignedDiffDeg(out[k]["lst"].toDouble() * 180.0 / Pi, gmstDeg - lonWestDeg), 0.0, 0.005) << where;
    }
}

TEST_F(Chartdump, PlanetsAndAsteroidsAgreeWithTheReference)
{
    const std::vector<QJsonObject> out = RunChartdump(Inputs(refs, 0));
    ASSERT_EQ(out.size(), refs.size());
    for (std::size_t k = 0; k < refs.size(); ++k) {
        const int year = refs[k]["year"].toInt();
        const std::string where = refs[k]["place"].toString().toStdString() + " " + std::to_string(year);
        const QJsonObject expected = refs[k]["expect"].toObject()["points"].toObject();
        const QJsonObject actual = out[k]["points"].toObject();
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const int id = it.key().toInt();
            ASSERT_TRUE(actual.contains(it.key())) << where << " point " << id;
            const double lon = actual[it.key()].toArray().at(0).toDouble();
            const double refLon = it.value().toArray().at(0).toDouble();
            const double tolerance = id >= 25 ? AsteroidToleranceDeg : PointTolerance(id, year);
            EXPECT_NEAR(SignedDiffDeg(lon, refLon), 0.0, tolerance) << where << " point " << id;
            if (id >= 1 && id <= 10 && id != 2) {
                const double lat = actual[it.key()].toArray().at(1).toDouble();
                // No published figure for latitudes: 0.1, or the longitude's where wider.
                EXPECT_NEAR(lat, it.value().toArray().at(1).toDouble(), std::max(0.1, PointTolerance(id, year)))
                    << where << " latitude " << id;
            }
        }
    }
}

TEST_F(Chartdump, CuspsOfAllNineSystemsAgreeOutsideThePolarCircles)
{
    for (int house = 0; house <= 8; ++house) {
        const std::vector<QJsonObject> out = RunChartdump(Inputs(refs, house));
        ASSERT_EQ(out.size(), refs.size());
        for (std::size_t k = 0; k < refs.size(); ++k) {
            if (std::fabs(refs[k]["lat"].toDouble()) > 66.33)
                continue;
            const std::string where = refs[k]["place"].toString().toStdString() + " system " + std::to_string(house);
            EXPECT_EQ(out[k]["house"].toInt(), house) << where;
            const QJsonArray expected =
                refs[k]["expect"].toObject()["houses"].toObject()[QString::number(house)].toArray();
            const QJsonArray actual = out[k]["houses"].toArray();
            ASSERT_EQ(actual.size(), 12) << where;
            for (int n = 0; n < 12; ++n) {
                // The Ascendant and the Midheaven within 0.05, every other cusp within 0.1.
                const bool angle = (n == 0 && IsAscendant(house)) || (n == 9 && IsMidheaven(house));
                EXPECT_NEAR(SignedDiffDeg(actual.at(n).toDouble(), expected.at(n).toDouble()), 0.0, angle ? 0.05 : 0.1)
                    << where << " cusp " << n + 1;
            }
        }
    }
}

TEST(ChartdumpTool, ReportsTheFallbackCodeAndBadLines)
{
    ASSERT_TRUE(QFileInfo::exists(ChartdumpPath())) << "chartdump not built";
    QJsonObject polar{{"year", 1990}, {"month", 6}, {"day", 21}, {"hour", 12}, {"minute", 0}, {"zone", -1.0},
                      {"lat", 70.00}, {"lon", -25.00}, {"house", 8}, {"zodiac", 1}, {"julian", 0}};
    int exitCode = -1;
    const std::vector<QJsonObject> out = RunChartdump({polar}, &exitCode);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["house"].toInt(), 3);
    EXPECT_GT(out[0]["zodiac"].toDouble(), 23.0);  // the ayanamsa replaced the flag
    EXPECT_EQ(exitCode, 0);


    QProcess process;
    process.start(ChartdumpPath(), {});
    process.write("{\"year\": 2000,\nnot json\n");
    process.closeWriteChannel();
    process.waitForFinished(10000);
    const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    for (const QByteArray& line : lines)
        EXPECT_TRUE(QJsonDocument::fromJson(line).object().contains("error")) << line.toStdString();
    EXPECT_EQ(process.exitCode(), 1);
}

TEST(ChartdumpTool, CalendarAndZodiacFlagsReachTheEngine)
{
    ASSERT_TRUE(QFileInfo::exists(ChartdumpPath())) << "chartdump not built";
    // The last day of the Julian calendar is the day before the first
    // Gregorian one; the same moment in the sidereal zodiac moves every point
    // back by the ayanamsa the line reports.
    const QJsonObject julian{{"year", 1582}, {"month", 10}, {"day", 4}, {"julian", 1}};
    const QJsonObject gregorian{{"year", 1582}, {"month", 10}, {"day", 15}, {"julian", 0}};
    const QJsonObject tropical{{"year", 1975}, {"month", 8}, {"day", 3}, {"hour", 16}, {"lat", 45.45}, {"zodiac", 0}};
    QJsonObject sidereal = tropical;
    sidereal.insert("zodiac", 1);
    const std::vector<QJsonObject> out = RunChartdump({julian, gregorian, tropical, sidereal});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_DOUBLE_EQ(out[0]["jd"].toDouble(), 2299159.5);
    EXPECT_DOUBLE_EQ(out[1]["jd"].toDouble(), 2299160.5);
    EXPECT_EQ(out[2]["zodiac"].toDouble(), 0.0);
    const double ayanamsa = out[3]["zodiac"].toDouble();
    EXPECT_NEAR(ayanamsa, 23.8530556 + 1.391 * out[3]["T"].toDouble(), 1e-9);
    for (const char* id : {"1", "2", "10", "13", "26"}) {
        const double trop = out[2]["points"].toObject()[id].toArray().at(0).toDouble();
        const double sid = out[3]["points"].toObject()[id].toArray().at(0).toDouble();
        EXPECT_NEAR(SignedDiffDeg(sid, trop - ayanamsa), 0.0, 1e-9) << "point " << id;
    }
}

// Values out of range are error lines that name their field, never charts
// of some other date or place; the lines around them still run, and the
// exit status says a line failed.
TEST(ChartdumpTool, OutOfRangeValuesAreErrorLinesNamingTheField)
{
    const std::vector<std::pair<QJsonObject, const char*>> cases = {
        {{{"year", -5000}}, "year"},   {{{"year", 99999}}, "year"},     {{{"month", 13}}, "month"},
        {{{"hour", 25}}, "hour"},      {{{"minute", 60}}, "minute"},    {{{"day", 0}}, "day"},
        {{{"year", 1900}, {"month", 2}, {"day", 29}}, "day"},           {{{"lat", 95}}, "lat"},
        {{{"lon", 1e308}}, "lon"},     {{{"zone", -25}}, "zone"},       {{{"house", 1e20}}, "house"},
        {{{"house", 9}}, "house"},     {{{"zodiac", 2}}, "zodiac"},     {{{"julian", -1}}, "julian"},
        {{{"year", "2000"}}, "year"},  {{{"hour", 12.5}}, "hour"},
    };
    const QJsonObject good{{"year", 1990}, {"month", 3}, {"day", 5}};
    std::vector<QJsonObject> inputs;
    for (const auto& c : cases) {
        inputs.push_back(c.first);
        inputs.push_back(good);
    }
    int exitCode = -1;
    const std::vector<QJsonObject> out = RunChartdump(inputs, &exitCode);
    ASSERT_EQ(out.size(), inputs.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const QString error = out[2 * k]["error"].toString();
        EXPECT_TRUE(error.startsWith(QLatin1String(cases[k].second) + QLatin1Char(' ')))
            << QJsonDocument(cases[k].first).toJson(QJsonDocument::Compact).toStdString() << " gave "
            << error.toStdString();
        EXPECT_NEAR(out[2 * k + 1]["jd"].toDouble(), 2447955.5, 1e-9) << "the line after case " << k;
    }
    EXPECT_EQ(exitCode, 1);

    // The last day of February in a Julian leap year that the Gregorian
    // calendar does not have.
    const std::vector<QJsonObject> julian =
        RunChartdump({QJsonObject{{"year", 1900}, {"month", 2}, {"day", 29}, {"julian", 1}}}, &exitCode);
    ASSERT_EQ(julian.size(), 1u);
    EXPECT_FALSE(julian[0].contains("error"));
    EXPECT_EQ(exitCode, 0);
}

TEST(ChartdumpTool, AFolderOrMissingFileIsAnError)
{
    QTemporaryDir dir;
    for (const QString& path : {dir.path(), dir.filePath(QStringLiteral("missing.jsonl"))}) {
        QProcess process;
        process.start(ChartdumpPath(), {path});
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), 2) << path.toStdString();
        EXPECT_TRUE(process.readAllStandardError().contains("cannot open")) << path.toStdString();
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    }
}

}  // namespace
