// Every shipped template, produced for each of the 40 reference charts with
// the full data set (interpretation texts, country names, points and
// orbs), gives a well-formed HTML page with no tag left over.

#include "HtmlProbe.h"
#include "tests/engine/texts/QStringPrinter.h"
#include "tests/support/TestPaths.h"

#include "engine/techniques/Calc2.h"
#include "engine/chart/ChartHooks.h"
#include "engine/data/Data.h"
#include "engine/settings/Options.h"
#include "engine/techniques/AspectSettings.h"
#include "engine/texts/PCLanguage.h"
#include "engine/texts/PlanetNameProvider.h"
#include "web/pages/PageKinds.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QString SourceDir() { return QString::fromStdString(testpaths::sourceDir()); }

/// The charts of data/reference-charts.jsonl, named after their places.
std::vector<std::unique_ptr<tChart>> ReferenceCharts()
{
    std::vector<std::unique_ptr<tChart>> charts;
    QFile file(SourceDir() + QStringLiteral("/tests/web/pages/data/reference-charts.jsonl"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    for (const QByteArray& line : file.readAll().split('\n')) {
        // A line break at the end of the file leaves an empty last piece, which is no chart.
        if (line.trimmed().isEmpty())
            continue;
        // A key that is missing from the line reads as 0 or as empty text, without an error.
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        auto chart = std::make_unique<tChart>();
        chart->Year = static_cast<std::uint16_t>(o.value("year").toInt());
        chart->Month = static_cast<std::uint16_t>(o.value("month").toInt());
        chart->Day = static_cast<std::uint16_t>(o.value("day").toInt());
        chart->Hour = static_cast<std::uint16_t>(o.value("hour").toInt());
        chart->Minute = static_cast<std::uint16_t>(o.value("minute").toInt());
        chart->Zone = o.value("zone").toDouble();
        chart->Latitude = o.value("lat").toDouble();
        chart->Longitude = o.value("lon").toDouble();
        chart->Calendar = static_cast<std::uint8_t>(o.value("julian").toInt());
        chart->Zodiac = o.value("zodiac").toInt();
        chart->BIRTHPLACE = o.value("place").toString().toStdString();
        // The name holds an ampersand and angle brackets on purpose: a template that writes it
        // unescaped gives broken HTML. The number is taken before the chart is added, so the first
        // chart is 1.
        chart->NAME = "Reference & <" + std::to_string(charts.size() + 1) + ">";
        // The two escaped bytes are the UTF-8 form of the accented e. The apostrophe tests names
        // inside attribute values.
        chart->FIRSTNAME = "D'Ang\xc3\xa9ly";
        chart->Country = 33;
        charts.push_back(std::move(chart));
    }
    return charts;
}

// Sets up the program's own data, language and options once, then fills each template for each
// chart and writes the result to a temporary folder. Leftover tags are looked for page by page,
// while the HTML check runs once over all the files at the end. The order of the setup matters:
// the options need the language and the data, and the data is then given the options in turn.
TEST(ShippedTemplates, GiveWellFormedPagesForTheReferenceCharts)
{
    const QString dataSet = QString::fromStdString(testpaths::buildDir()) + QStringLiteral("/share/quintara/dbfiles/");
    ASSERT_TRUE(QFileInfo::exists(dataSet + QStringLiteral("analysis.adb")))
        << "the data set is built by scripts/setup.sh: " << dataSet.toStdString();
    QTemporaryDir dir;
    for (const char* name : {"astro.adb", "charts.adb", "analysis.adb"}) {
        const QString target = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(dataSet + QString::fromLatin1(name), target)) << name;
        // A copy takes over the permissions of its source, so the owner's right to write is set
        // explicitly before the databases are opened.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    TData data;
    QString error;
    ASSERT_TRUE(data.OpenDatabases(dir.path() + QLatin1Char('/'), error)) << error.toStdString();

    tPCLanguage language(nullptr, SourceDir() + QStringLiteral("/lang"));
    language.SetLanguage(1);
    InstallPlanetNameProvider(language);
    TOptions options(&language, &data);
    options.FDateFormat = 1;
    options.ApplyChartSettings();
    options.ClearItems();
    data.SetOptions(&options);
    tPageEnv env = ProgramPageEnv(options, language, &data);
    const QDateTime now(QDate(2024, 5, 1), QTime(10, 0));
    // A fixed clock and a fixed choice in place of chance give the same pages on every run.
    env.Now = [now] { return now; };
    env.Random = [](int) { return 7; };

    std::vector<std::unique_ptr<tChart>> charts = ReferenceCharts();
    ASSERT_EQ(charts.size(), 40u);
    const QStringList templates =
        QDir(SourceDir() + QStringLiteral("/data/html/cgi-text")).entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_GE(templates.size(), 12);
    QStringList pages;
    for (const QString& name : templates) {
        QFile file(SourceDir() + QStringLiteral("/data/html/cgi-text/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const tPageKind kind = PageKindOf(name);
        for (std::size_t i = 0; i < charts.size(); ++i) {
            // A fresh copy of the chart each time: pages may change their charts.
            tChart natal, partner;
            natal.Assign(*charts[i]);
            // The partner is the next chart in the list, and the last one takes the first: (39 +
            // 1) % 40 = 0.
            partner.Assign(*charts[(i + 1) % charts.size()]);
            TheCalc().CalcChart(natal);
            TheCalc().CalcChart(partner);
            tPageCharts pageCharts;
            // Make decides which charts and inputs this kind of page gets; a partner is handed
            // over for synastry only. The page is given pointers out of pageCharts, so that object
            // is declared first and outlives it.
            ASSERT_TRUE(pageCharts.Make(kind, natal, kind == tPageKind::Synastry ? &partner : nullptr, now, error));
            auto page = CreateKindPage(kind, nullptr, pageCharts.First, pageCharts.Second, env, pageCharts.Inputs);
            const QString html = page->Producer.ContentFromString(text);
            EXPECT_FALSE(html.contains(QStringLiteral("<#"))) << name.toStdString() << " chart " << i + 1;
            // The number is padded to two digits, so the natal page of the first chart is
            // 01-natal.html, the file that is read again at the end.
            const QString out = dir.filePath(QStringLiteral("%1-%2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(name));
            // The file is closed when the loop body ends, so its whole text is on disk before the
            // check reads it.
            QFile page1(out);
            ASSERT_TRUE(page1.open(QIODevice::WriteOnly));
            page1.write(html.toUtf8());
            pages.append(out);
        }
    }
    // The provider was installed with the local language object and must be taken out before that
    // object goes. The chart settings are shared by the whole program and go back to their
    // defaults for the tests that follow.
    UninstallPlanetNameProvider();
    ChartSettings() = tChartSettings();
    // Twelve templates would make 12 * 40 = 480 pages.
    EXPECT_EQ(pages.size(), templates.size() * 40);
    EXPECT_EQ(XmllintErrors(pages), QString());

    // The natal page carries the interpretation texts of the data set.
    QFile natal(dir.filePath(QStringLiteral("01-natal.html")));
    ASSERT_TRUE(natal.open(QIODevice::ReadOnly));
    const tHtmlPage page = ParseHtml(QString::fromUtf8(natal.readAll()));
    EXPECT_TRUE(page.Text.contains(QStringLiteral("Welcome D'Ang\u00e9ly"))) << page.Text.left(2000).toStdString();
    // In the parsed text the name of the first chart reads just as it was set, so it was escaped
    // exactly once.
    EXPECT_TRUE(page.Text.contains(QStringLiteral("Reference & <1> D'Ang\u00e9ly")));
}

}  // namespace
