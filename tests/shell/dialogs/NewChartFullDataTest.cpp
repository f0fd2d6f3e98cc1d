/*
 * Drives the new chart dialog over the built data set and checks which town, coordinates and zone
 * it settles on. One test types a whole birth, accepts it, and compares the resulting chart with
 * what the tzlookup and chartdump tools return; the other types town names under different default
 * countries. Each test opens its own TData, publishes it through the global Data pointer while
 * dialogs run, and resets the pointer before that TData is destroyed. The message handler, the
 * date hook and the short date format are global too, so they are set before the dialog and put
 * back after it.
 */
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/NewChDlg.h"
#include "shell/dialogs/xMasks.h"

#include "engine/calc/Calc.h"
#include "engine/chart/Chart.h"
#include "engine/chart/ChartHooks.h"
#include "engine/data/Data.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/ChartBirth.h"
#include "tests/support/EmptyDatabases.h"
#include "tests/shell/dialogs/DialogFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The new chart dialog over the built data set, as a new user meets it:
// the default place, "Lyo" typed, 12/05/1990 10:30 with the zone "auto".
// The shared data set is only read (the test holds the data-set lock).
TEST(NewChartFullData, LyonOnTwelveMayNineteenNinetyAgreesWithTheTools)
{
    const QString dir = FullDataSetDir();
    ASSERT_FALSE(dir.isEmpty()) << "the data set has not been built (scripts/setup.sh)";
    QStringList messages;
    // Each box is answered at once, so none waits for a user. The texts are kept because a refused
    // OK would otherwise fail the result check without its reason.
    MessageBox::SetHandler([&](const MessageBox::tRequest& r) {
        messages << r.Text;
        return r.Buttons;
    });
    // Day first makes the digits 12051990 mean 12 May; month first would make them 5 December.
    ChartSettings().ShortDateFormat = "dd/mm/yyyy";
    tMaskDate::SetToday([] { return QDate(2025, 6, 1); });

    // Declared outside the block because the checks below read it after the dialog and the data
    // set are gone.
    tChart chart;
    {
        TData data;
        QString error;
        ASSERT_TRUE(data.OpenDatabases(dir + QLatin1Char('/'), error)) << error.toStdString();
        Data = &data;
        // Coordinates are degrees with the minutes as decimals, and east is negative: 48.52 and
        // -2.20 are 48°52' north and 2°20' east.
        testcharts::SetBirth(chart, 2025, 6, 1, 12, 0, 0.0, 48.52, -2.20);
        chart.BIRTHPLACE = "Paris";
        chart.Country = 33;
        TNewChartDlg dlg(nullptr, &chart);
        dlg.show();
        dlg.activateWindow();
        // Qt gives keyboard focus only inside an active window, so the setFocus calls below depend
        // on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("New chart"));
        EXPECT_EQ(dlg.CityL->text(), QStringLiteral("Paris"));
        dlg.CityEd->setFocus();
        dlg.CityEd->selectAll();
        // The typed letters replace the selected text, and the label and coordinates must follow
        // while typing, before OK is pressed.
        QTest::keyClicks(dlg.CityEd, QStringLiteral("Lyo"));
        EXPECT_EQ(dlg.CityL->text(), QStringLiteral("Lyon"));
        EXPECT_EQ(dlg.LatEd->text(), QStringLiteral("45.45"));
        EXPECT_EQ(dlg.LongEd->text(), QStringLiteral("004.51"));
        dlg.DateEd->setFocus();
        dlg.DateEd->selectAll();
        QTest::keyClicks(dlg.DateEd, QStringLiteral("12051990"));
        dlg.TimeEd->setFocus();
        dlg.TimeEd->selectAll();
        QTest::keyClicks(dlg.TimeEd, QStringLiteral("1030"));
        EXPECT_EQ(dlg.AdjustEd->text(), QStringLiteral("auto"));
        QTest::mouseClick(dlg.OkBtn, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << messages.join(QLatin1Char('\n')).toStdString();
        Data = nullptr;
    }
    MessageBox::SetHandler({});
    tMaskDate::SetToday({});
    ChartSettings().ShortDateFormat = "mm/dd/yyyy";

    EXPECT_EQ(chart.BIRTHPLACE, "Lyon");
    EXPECT_EQ(chart.Country, 33);
    // Zones east of Greenwich are negative, so summer time in France is -2.0. In December it would
    // be -1.0, so this also shows that the date was read day first.
    EXPECT_DOUBLE_EQ(chart.Zone, -2.0);
    // The tool gets the longitude, country and state that the dialog stored, so the lookup is
    // repeated for the place the chart really holds.
    EXPECT_EQ(RunTool(QStringLiteral("tzlookup"),
                      {QStringLiteral("--db"), dir + QStringLiteral("/astro.adb"), QStringLiteral("--longitude"),
                       QString::number(chart.Longitude), QString::number(chart.Country), QString::number(chart.State),
                       QStringLiteral("1990-05-12"), QStringLiteral("10:30")}),
              QStringLiteral("-2.00 sure"));

    // The chart the dialog hands back is the one chartdump computes.
    tCalc().CalcChart(chart);
    const QByteArray input = QJsonDocument(QJsonObject{{"year", chart.Year}, {"month", chart.Month}, {"day", chart.Day},
                                                       {"hour", chart.Hour}, {"minute", chart.Minute},
                                                       {"zone", chart.Zone}, {"lat", chart.Latitude},
                                                       {"lon", chart.Longitude}, {"house", chart.HouseSystem},
                                                       {"zodiac", 0}, {"julian", 0}})
                                 .toJson(QJsonDocument::Compact) + '\n';
    const QJsonObject dump = QJsonDocument::fromJson(RunTool(QStringLiteral("chartdump"), {}, input).toUtf8()).object();
    // Output that is not JSON parses to an empty object, so a failed tool run stops here instead
    // of in the comparisons below.
    ASSERT_FALSE(dump.isEmpty());
    const QJsonObject points = dump.value(QStringLiteral("points")).toObject();
    for (int id = 1; id <= 12; ++id) {
        SCOPED_TRACE(id);
        EXPECT_NEAR(points.value(QString::number(id)).toArray().at(0).toDouble(), chart.BodyLongitude(id), 1e-9);
    }
    const QJsonArray houses = dump.value(QStringLiteral("houses")).toArray();
    ASSERT_EQ(houses.size(), 12);
    // The tool's array counts from 0 and the chart's cusps from 1: cusp 1 is compared with
    // houses.at(0).
    for (int n = 1; n <= 12; ++n)
        EXPECT_NEAR(houses.at(n - 1).toDouble(), chart.CuspLongitude(n), 1e-9);
}

// Over the whole atlas: the dialog opens on a chart at the default place
// (of that country), and the name typed gives the town the user means.
TEST(NewChartFullData, ParisAndLondonAreTheTownsTheUserMeans)
{
    const QString dir = FullDataSetDir();
    ASSERT_FALSE(dir.isEmpty()) << "the data set has not been built (scripts/setup.sh)";
    MessageBox::SetHandler([](const MessageBox::tRequest& r) { return r.Buttons; });
    // The same typed name must give different towns: London is 51.31 north with default country
    // 33, but 42.59 north with 101.
    const tLocalityCase cases[] = {
        {"Paris for a user in France", 33, "Paris", "France", "48.51"},
        {"London for a user in France", 33, "London", "United Kingdom", "51.31"},
        {"London for a user in Canada", 101, "London", "Canada", "42.59"},
    };
    {
        TData data;
        QString error;
        ASSERT_TRUE(data.OpenDatabases(dir + QLatin1Char('/'), error)) << error.toStdString();
        Data = &data;
        for (const auto& c : cases) {
            tChart chart;
            testcharts::SetBirth(chart, 2025, 6, 1, 12, 0, 0.0, 48.52, -2.20);
            // Only the country changes between cases; the coordinates stay those of Paris even for
            // 101, so a different result comes from the country or the typed name.
            chart.Country = c.DefaultCountry;
            TNewChartDlg dlg(nullptr, &chart);
            // A fatal failure inside a helper leaves only the helper; this macro ends the test as
            // well.
            ASSERT_NO_FATAL_FAILURE(TypeLocality(dlg, QString::fromLatin1(c.Typed)));
            EXPECT_EQ(dlg.CityL->text(), QString::fromLatin1(c.Typed)) << c.Name;
            EXPECT_EQ(dlg.CountryDBLbl->text(), QString::fromLatin1(c.Country)) << c.Name;
            EXPECT_EQ(dlg.LatEd->text(), QString::fromLatin1(c.Latitude)) << c.Name;
        }
        Data = nullptr;
    }
    MessageBox::SetHandler({});
}

}  // namespace
