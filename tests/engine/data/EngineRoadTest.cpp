// The whole engine road on the built data set: the settings open the
// databases, a chart takes its points from PLANETS, its zone from the zone
// tables, is computed, its aspects found and scored, its values read from
// VAL, its natal reading assembled from analysis.adb, and it is stored in
// and read back from the chart file.

#include "DataFixture.h"

#include "engine/calc/Angles.h"
#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/data/AnalysisTexts.h"
#include "engine/settings/PCOptions.h"
#include "engine/techniques/AnalysisCalc2.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Values.h"
#include "engine/texts/Analysis.h"
#include "engine/texts/Markup.h"
#include "engine/texts/PCLanguage.h"
#include "platform/core/RegistryIni.h"
#include "tests/support/ChartBirth.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

const QString kRegistryKey = QStringLiteral("Software\\QuintaraEngineRoad");

class EngineRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString source = FullDataSetDir();
        ASSERT_FALSE(source.isEmpty()) << "the data set has not been built (data/build-data.sh BUILD_DIR)";
        ASSERT_NO_FATAL_FAILURE(CopyDatabases(source, copy_.path()));
        {
            tRegistryIni registry(kRegistryKey);
            registry.WriteString(QStringLiteral("Parameters"), QStringLiteral("DataBaseDir"),
                                 copy_.path() + QLatin1Char('/'));
            registry.WriteInteger(QStringLiteral("Language"), QStringLiteral("Current"), 1);
            registry.Flush();
        }
        language_ = std::make_unique<tPCLanguage>(nullptr, languageDir_.path(), languageDir_.path());
        options_ = std::make_unique<TPCOptions>(language_.get(), &data_,
                                                tRegionalSettings(QLocale(QLocale::French, QLocale::France)),
                                                kRegistryKey);
        data_.SetOptions(options_.get());
    }

    void TearDown() override
    {
        options_.reset();
        AspectSettings() = tAspectSettings::Defaults();
    }

    int pointRowCount()
    {
        QSqlQuery q(data_.AstroDatabase.DefaultTransaction()->Connection());
        if (!q.exec(QStringLiteral("select count(*) from PLANETS where NUM >= 1")) || !q.next())
            return -1;
        return q.value(0).toInt();
    }

    QTemporaryDir copy_;
    QTemporaryDir languageDir_;
    TData data_;
    std::unique_ptr<tPCLanguage> language_;
    std::unique_ptr<TPCOptions> options_;
};

TEST_F(EngineRoad, FromTheSettingsToTheStoredChart)
{
    ASSERT_TRUE(options_->DatabasesOpen()) << options_->DatabaseError().toStdString();
    EXPECT_EQ(AspectSettings().GetOrb(0, 4), options_->GetOrb(0, 4))
        << "the aspect settings were taken from the loaded points table";
    EXPECT_EQ(AspectSettings().AspectVisible(3), options_->AspectVisible(3));

    // Points from PLANETS (its rows, not the built-in list).
    tChart chart;
    EXPECT_EQ(chart.Count(), pointRowCount());
    ASSERT_NE(chart.BodyById(1), nullptr);
    EXPECT_EQ(QString::fromStdString(chart.BodyById(1)->FONTCHAR), options_->BodyItem(1).FONTCHAR);

    // Paris, 1 July 2000 at noon local time: French summer time, two hours
    // ahead of universal time (zone -2, west positive).
    chart.NAME = "Road";
    chart.FIRSTNAME = "Engine";
    chart.BIRTHPLACE = "Paris";
    chart.Country = 33;
    chart.State = 1;
    chart.Latitude = 48.51;
    chart.Longitude = -2.21;
    chart.Year = 2000;
    chart.Month = 7;
    chart.Day = 1;
    chart.Hour = 12;
    chart.Minute = 0;
    chart.HouseSystem = 0;
    chart.AspectSet = 3;
    ASSERT_TRUE(data_.GetTimeAdjust(chart)) << data_.LastError().toStdString();
    EXPECT_DOUBLE_EQ(chart.Zone, -2.0);

    TheCalc().CalcChart(chart);
    ASSERT_TRUE(chart.Calculated);
    // The Sun at 2000-07-01 10:00 UT: the June solstice fell on 21 June
    // 01:48 UT (U.S. Naval Observatory), and the Sun moves about 0.9536 deg
    // a day near aphelion: 90 + 10.342 x 0.9536 = 99.86 deg.
    EXPECT_NEAR(chart.BodyLongitude(1), 99.86, 0.05);
    EXPECT_EQ(SignNumber(chart.BodyLongitude(1)), 4);

    tAspectsCollection aspects;
    TheCalc().CalcAspects(chart, aspects, AspectSettings());
    TheCalc().ScoreAspects(chart, aspects, AspectSettings());
    ASSERT_GT(aspects.Count(), 0);
    int scored = 0;
    for (const tAspectrec* a : aspects) {
        EXPECT_TRUE(AspectSettings().AspectVisible(a->kind)) << a->kind;
        // Squares and oppositions are hard (score 0 or below), sextiles and
        // trines soft.
        if (a->kind == AspectKind::Square || a->kind == AspectKind::Opposition) {
            EXPECT_LE(a->score, 0.0) << a->planet1 << "/" << a->planet2;
        }
        if (a->kind == AspectKind::Sextile || a->kind == AspectKind::Trine) {
            EXPECT_GE(a->score, 0.0) << a->planet1 << "/" << a->planet2;
        }
        scored += a->score != 0.0 ? 1 : 0;
    }
    EXPECT_GT(scored, 0);

    // Values: the Sun in Cancer row of VAL (0 2 0 0 3 2 2 0) is one of them.
    tValues values(&chart, 0, data_, AspectSettings());
    tValueCollection rows;
    values.CollectValues(rows);
    EXPECT_GT(rows.Count(), 10) << "points in signs and houses, cusps, aspects";
    tValueRec sunInCancer;
    ASSERT_TRUE(data_.QueryValue(0, 1, 1, 4, 0, sunInCancer));
    EXPECT_EQ(sunInCancer.GetValue(2), 2);
    tValueRec positive, negative;
    values.Calc(positive, negative);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_GE(positive.GetValue(i), 0) << i;
        EXPECT_LE(negative.GetValue(i), 0) << i;
    }
    EXPECT_GE(positive.GetValue(2), 2);
    EXPECT_TRUE(data_.LastError().isEmpty()) << data_.LastError().toStdString();

    // The natal reading from analysis.adb, as plain text.
    tAnalysisTexts texts(data_, options_.get());
    tAnalysisCalc2 techniques(AspectSettings(), tNumero(2006, 1, 1));
    tAnalysis analysis(&chart, options_->AnalysisSection(0), texts, techniques, *language_);
    QString markup;
    analysis.AnalyseNatal(markup);
    const QString plain = MarkupToText(markup);
    EXPECT_TRUE(plain.contains(QStringLiteral("Sun in Cancer\r\nYour identity is rooted in belonging")))
        << plain.left(400).toStdString();
    EXPECT_FALSE(plain.contains(QLatin1Char('<'))) << "no markup is left";
    EXPECT_FALSE(plain.contains(QLatin1Char('['))) << "every macro was expanded";

    // Stored in the chart file and read back.
    ASSERT_TRUE(data_.SaveChart(chart)) << data_.LastError().toStdString();
    ASSERT_TRUE(data_.SaveChartText(plain));
    ASSERT_TRUE(data_.ChartTable.Post()) << data_.ChartTable.LastError().toStdString();
    ASSERT_TRUE(data_.ChartTrans->Commit());
    ASSERT_TRUE(data_.ChartTable.Open()) << data_.ChartTable.LastError().toStdString();
    ASSERT_TRUE(data_.ChartTable.Locate(QStringLiteral("IDX"), {chart.RecordId}, 0));
    tChart loaded;
    data_.LoadChart(loaded);
    EXPECT_EQ(loaded.RecordId, chart.RecordId);
    EXPECT_EQ(loaded.NAME, "Road");
    EXPECT_EQ(loaded.BIRTHPLACE, "Paris");
    EXPECT_EQ(loaded.Year, 2000);
    EXPECT_EQ(loaded.Month, 7);
    EXPECT_EQ(loaded.Day, 1);
    EXPECT_EQ(loaded.Hour, 12);
    EXPECT_DOUBLE_EQ(loaded.Zone, -2.0);
    EXPECT_DOUBLE_EQ(loaded.Latitude, 48.51);
    EXPECT_DOUBLE_EQ(loaded.Longitude, -2.21);
    EXPECT_EQ(data_.LoadChartText(), plain);

    TheCalc().CalcChart(loaded);
    EXPECT_NEAR(loaded.BodyLongitude(1), chart.BodyLongitude(1), 1e-9) << "the reloaded chart computes alike";
    EXPECT_NEAR(loaded.CuspLongitude(1), chart.CuspLongitude(1), 1e-9);
}

// A solar return is dated in the zone its place keeps at the moment found,
// as the zone tables give it: Paris keeps one hour east of Greenwich in
// November (the return falls late on 6 November in universal time, early on
// the 7th in Paris) and two in June. A place the tables do not know stays in
// universal time, marked "UT". The moment is the same either way.
TEST_F(EngineRoad, SolarReturnIsDatedInTheZoneOfItsPlace)
{
    ASSERT_TRUE(options_->DatabasesOpen()) << options_->DatabaseError().toStdString();
    const struct {
        const char* name;
        int birthMonth, birthDay, birthHour, returnCountry;
        double zone;
    } cases[] = {
        {"Paris in November", 11, 6, 20, 33, -1.0},
        {"Paris in June", 6, 15, 0, 33, -2.0},
        {"a country without zone tables", 6, 15, 0, 9999, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tChart natal;
        natal.BIRTHPLACE = "Paris";
        natal.Country = 33;
        natal.State = 1;
        testcharts::SetBirth(natal, 1980, c.birthMonth, c.birthDay, c.birthHour, 20, 0.0, 48.51, -2.21);
        ASSERT_TRUE(data_.GetTimeAdjust(natal)) << data_.LastError().toStdString();
        TheCalc().CalcChart(natal);
        tChart ret;
        ret.Assign(natal);
        ret.Country = c.returnCountry;
        const double T = TheCalc().CalcSunReturn(natal, ret, 46);

        const bool known = c.returnCountry == 33;
        EXPECT_EQ(ret.ZoneKnown, known);
        EXPECT_DOUBLE_EQ(ret.Zone, c.zone);
        tDateTimeRec ut;
        TToDate(T, ut);
        NormalizeDateTime(ut);
        const QDateTime utMoment(QDate(ut.Year, ut.Month, ut.Day), QTime(ut.Hour, ut.Minute), Qt::UTC);
        const QDateTime shown(QDate(ret.Year, ret.Month, ret.Day), QTime(ret.Hour, ret.Minute), Qt::UTC);
        EXPECT_EQ(utMoment.secsTo(shown), qRound64(-c.zone * 3600));
        EXPECT_EQ(QString::fromStdString(FormatTime(ret)).endsWith(QLatin1String(" UT")), !known);
        EXPECT_LT(std::fabs(T - ret.T), 1.0 / 1440 / 36525) << "the same moment once the zone is added";
        if (known) {
            tChart asked;
            asked.Assign(ret);
            ASSERT_TRUE(data_.GetTimeAdjust(asked));
            EXPECT_DOUBLE_EQ(asked.Zone, ret.Zone) << "the zone the tables give for the local moment";
        }
        if (c.birthMonth == 11) {
            EXPECT_EQ(ut.Day, 6);
            EXPECT_EQ(ut.Hour, 23);
            EXPECT_EQ(ret.Day, 7);
            EXPECT_EQ(ret.Hour, 0);
        }
    }
}

// A chart without a birth time on the points table of the data set, at
// Tromso: the Sun/Moon mid-point stands half-way between the two lights, the
// Part of Fortune and every other point that needs a time have no place, and
// none of those takes part in an aspect.
TEST_F(EngineRoad, ChartWithoutBirthTimeHasNoPointThatNeedsOne)
{
    ASSERT_TRUE(options_->DatabasesOpen()) << options_->DatabaseError().toStdString();
    tChart chart;
    chart.BIRTHPLACE = "Tromso";
    chart.Country = 47;
    testcharts::SetBirth(chart, 1990, 5, 12, 12, 0, -2.0, 69.39, -18.57);
    chart.HouseSystem = NoHouses;
    TheCalc().CalcChart(chart);
    const tPlanet* midpoint = chart.BodyById(34);
    const tPlanet* fortune = chart.BodyById(49);
    ASSERT_NE(midpoint, nullptr);
    ASSERT_NE(fortune, nullptr);
    EXPECT_TRUE(midpoint->HasPlace());
    const double sun = chart.BodyLongitude(1), moon = chart.BodyLongitude(2);
    const double half = std::remainder(moon - sun, 360.0) / 2.0;
    EXPECT_NEAR(std::remainder(midpoint->GetLongitude() - (sun + half), 360.0), 0.0, 1e-9)
        << "half-way along the shorter arc between the two lights";
    EXPECT_GT(midpoint->GetLongitude(), 0.0);
    EXPECT_FALSE(fortune->HasPlace());
    for (const tPlanet* p : chart.Points) {
        const bool needsTime = (p->NUM >= 13 && p->NUM <= 24) || (p->NUM >= 37 && p->NUM <= 49);
        if (needsTime) {
            EXPECT_FALSE(p->HasPlace()) << p->NUM;
        }
    }
    tAspectsCollection aspects;
    TheCalc().CalcAspects(chart, aspects, AspectSettings());
    for (const tAspectrec* a : aspects) {
        EXPECT_TRUE(chart.BodyById(a->planet1)->HasPlace() && chart.BodyById(a->planet2)->HasPlace())
            << a->planet1 << "/" << a->planet2;
    }
}

}  // namespace
