// Values written by one run of the program must be read back by the next:
// the test re-runs this executable as a writer process that shares the
// configuration folder, then reads what it left behind.

#include "engine/settings/PCOptions.h"

#include "tests/engine/settings/FakePointsTable.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <clocale>

namespace {

const char* const kSharedConfig = "QUINTARA_SETTINGS_SHARED_CONFIG";

// Both processes run with a comma as decimal separator, in Qt and, where the
// system has the locale, in the C library too.
class CommaLocale {
public:
    CommaLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
    ~CommaLocale()
    {
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_NUMERIC, "C");
    }
};

// The writer half; runs only when the reader below starts it.
TEST(SettingsAcrossProcesses, DISABLED_Writer)
{
    const QByteArray shared = qgetenv(kSharedConfig);
    ASSERT_FALSE(shared.isEmpty());
    // No settings store has been opened in this process yet, so the store
    // takes its folder from here.
    qputenv("XDG_CONFIG_HOME", shared);
    CommaLocale comma;
    FakePointsTable table = FakePointsTable::Standard();
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale("de_DE")));
    options.Birthplace = QString::fromUtf8("M\u00fcnchen");
    options.Longitude = -11.35;
    options.Latitude = 48.08;
    options.Country = 49;
    options.Zoom = 1.25;
    options.HtmlTemplate = 3;
    options.DefaultGraphic = 5;
    options.Footer = "Ann, Bob & \"Co\" 100%";
    options.HouseCentered = true;
    options.Toolbar = false;
    options.bw = true;
    options.PrintCh = 4;
    options.FDateFormat = 2;
    options.SaveMargins({1000, 1100, 1200, 2000});
    options.SetFont({"DejaVu Serif", 14, 0});
    options.SetChartTable("clients");
    options.SetDocumentRoot("/srv/quintara/html/");
    options.SetDisplayList(3, {"name", "analysis"});
    options.SetAnalysisSection(5, 2);
    // Destroying the settings object saves them.
}

TEST(SettingsAcrossProcesses, ValuesWrittenByOneProcessAreReadByAnother)
{
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    ASSERT_FALSE(configHome.isEmpty());
    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kSharedConfig, QString::fromLocal8Bit(configHome));
    writer.setProcessEnvironment(environment);
    writer.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=SettingsAcrossProcesses.DISABLED_Writer",
                  "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(writer.waitForFinished(30000));
    const QByteArray output = writer.readAllStandardOutput();
    ASSERT_EQ(writer.exitCode(), 0) << output.toStdString();
    ASSERT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();

    CommaLocale comma;
    FakePointsTable table = FakePointsTable::Standard();
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale("fr_FR")));
    EXPECT_EQ(options.Birthplace, QString::fromUtf8("M\u00fcnchen"));
    EXPECT_DOUBLE_EQ(options.Longitude, -11.35);
    EXPECT_DOUBLE_EQ(options.Latitude, 48.08);
    EXPECT_DOUBLE_EQ(options.Zoom, 1.25);
    EXPECT_EQ(options.HtmlTemplate, 3);
    EXPECT_EQ(options.DefaultGraphic, 5);
    EXPECT_EQ(options.Footer, "Ann, Bob & \"Co\" 100%");
    EXPECT_TRUE(options.HouseCentered);
    EXPECT_FALSE(options.Toolbar);
    EXPECT_TRUE(options.bw);
    EXPECT_EQ(options.PrintCh, 4);
    EXPECT_EQ(options.DateFormat(), 2);
    EXPECT_EQ(options.Country, 49);  // the writer's place was saved with its country
    EXPECT_EQ(options.Margins, (tPageMargins{1000, 1100, 1200, 2000}));
    EXPECT_EQ(options.GetFont(), (tFontSpec{"DejaVu Serif", 14, 0}));
    EXPECT_EQ(options.GetChartTable(), "CLIENTS");
    EXPECT_EQ(options.DataBaseDir, "/srv/quintara/dbfiles/");
    EXPECT_EQ(table.openedFolders.back(), "/srv/quintara/dbfiles/");
    EXPECT_EQ(options.GetDisplayList(3), QStringList({"name", "analysis"}));
    EXPECT_EQ(options.AnalysisSection(5), 2);

    options.Registry().EraseSection(QString());
}

}  // namespace
