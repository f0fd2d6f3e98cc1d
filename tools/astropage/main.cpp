// astropage: produces one chart page from an HTML template, as the program
// produces the pages of its browser windows, and prints the page file's path.
//
//   astropage --root DOCROOT --template NAME [--now YYYY-MM-DDTHH:MM] [--lang-dir DIR]
//   astropage --root DOCROOT --action ADDRESS [--now ...] [--lang-dir DIR]
//
// Standard input: one or two lines of chartdump's JSON input (birth data:
// "year", "month", "day", "hour", "minute", "zone", "lat", "lon", "house",
// "zodiac", "julian"), each with the optional texts "name", "firstname",
// "comment", "place" and "sex" ("f" or "m"). The first line is the chart of
// the page; the second is the partner of a synastry page, the moment of a
// compare-to-day, previsions, transits or return page or the target of a
// progression (else now), or the second chart of any other page.
//
// The template DOCROOT/cgi-text/NAME chooses the page by its name, as the
// browser windows choose it by the action (natal, compd, comp2, trans,
// prev, moonret, sunret, progress; any other name is a page of one chart).
// With --action the page is made as a browser window makes it: ADDRESS is
// what follows "cgi-bin/astro/" (natal01, natal/x?planet=3, compd01 ...),
// its action runs in-process on the charts, finds its template in
// DOCROOT/cgi-text by the template path rule and draws its chart images as
// GIF files beside the page; with --template the chart images are left out.
// Interpretation texts, country names and values come from the data set
// beside DOCROOT (its sibling "dbfiles" folder) when it is there; it is only
// read (the tool opens private copies of its files, kept in the user's cache
// folder for the next run, see ReadOnlyData.h). The wheels start where the
// user had the program's wheels start (the Ascendant at 9 o'clock unless
// the user chose otherwise), unless the page's image tag or the request
// says where.
//
// Exit status: 0 page written, 1 the page could not be made (input,
// template, output), 2 bad arguments; 128 plus the signal's number when
// SIGTERM, SIGINT or SIGHUP ended it (its copies closed, no page written).

#include "engine/chart/Chart.h"
#include "engine/data/Data.h"
#include "engine/settings/Options.h"
#include "engine/settings/PCOptions.h"
#include "engine/techniques/Calc2.h"
#include "engine/texts/PCLanguage.h"
#include "engine/texts/PlanetNameProvider.h"
#include "tools/common/ChartInput.h"
#include "tools/common/Json.h"
#include "tools/common/ReadOnlyData.h"
#include "tools/common/Termination.h"
#include "tools/common/UserSettings.h"
#include "web/actions/BrowserCharts.h"
#include "web/actions/BrowserRoute.h"
#include "web/actions/FileActions.h"
#include "web/actions/FileRequest.h"
#include "web/pages/ChartImages.h"
#include "web/pages/PageKinds.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>
#include <QUrl>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

/// The chart's texts from the optional members of an input line.
void ChartTextsFromJson(const tJsonValue& in, tChart& chart)
{
    const auto text = [&in](const char* key) {
        const auto it = in.members.find(key);
        return it != in.members.end() && it->second.kind == tJsonValue::Kind::String ? it->second.text : std::string();
    };
    chart.NAME = text("name");
    chart.FIRSTNAME = text("firstname");
    chart.COMMENT = text("comment");
    chart.BIRTHPLACE = text("place");
    chart.SEX = text("sex") == "f" ? 0 : 1;
}

bool ReadCharts(std::vector<std::unique_ptr<tChart>>& charts, QString& error)
{
    std::string line;
    int number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        tJsonValue in;
        std::string why;
        auto chart = std::make_unique<tChart>();
        if (!ParseJson(line, in, why) || in.kind != tJsonValue::Kind::Object ||
            !ChartFromJson(in, *chart, why)) {
            error = QStringLiteral("line %1: %2").arg(number).arg(QString::fromStdString(why.empty() ? "not an object" : why));
            return false;
        }
        ChartTextsFromJson(in, *chart);
        TheCalc().CalcChart(*chart);
        charts.push_back(std::move(chart));
    }
    if (charts.empty() || charts.size() > 2) {
        error = QStringLiteral("one or two charts expected, %1 given").arg(charts.size());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    HoldTerminationSignals();
    // The chart images are drawn with fonts, which need a GUI application;
    // a tool run from a terminal or a test needs no screen for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("One chart page from a template, written into DOCROOT/tmp"));
    parser.addHelpOption();
    const QCommandLineOption rootOption(QStringLiteral("root"), QStringLiteral("The document root (its html folder)."),
                                        QStringLiteral("DOCROOT"));
    const QCommandLineOption templateOption(QStringLiteral("template"),
                                            QStringLiteral("Template file name in DOCROOT/cgi-text."), QStringLiteral("NAME"));
    const QCommandLineOption nowOption(QStringLiteral("now"), QStringLiteral("The current moment, local time."),
                                       QStringLiteral("YYYY-MM-DDTHH:MM"));
    const QCommandLineOption langOption(QStringLiteral("lang-dir"), QStringLiteral("Folder of the language files."),
                                        QStringLiteral("DIR"), QStringLiteral(QUINTARA_DEFAULT_LANG_DIR));
    const QCommandLineOption actionOption(QStringLiteral("action"),
                                          QStringLiteral("In-process request after cgi-bin/astro/."),
                                          QStringLiteral("ADDRESS"));
    parser.addOptions({rootOption, templateOption, actionOption, nowOption, langOption});
    parser.process(app);

    QTextStream err(stderr);
    const QString usage = QStringLiteral("usage: astropage --root DOCROOT (--template NAME | --action ADDRESS) "
                                         "[--now YYYY-MM-DDTHH:MM]\n");
    QString templateName = parser.value(templateOption);
    if (!templateName.isEmpty() && !templateName.endsWith(QLatin1String(".html")))
        templateName += QStringLiteral(".html");
    const QDateTime now = parser.isSet(nowOption) ? QDateTime::fromString(parser.value(nowOption), Qt::ISODate)
                                                  : QDateTime::currentDateTime();
    const bool byAction = parser.isSet(actionOption);
    const tBrowserRoute route =
        RouteAddress(QUrl(QStringLiteral("cgi-bin/astro/") + parser.value(actionOption)), true);
    if (!parser.isSet(rootOption) || byAction == parser.isSet(templateOption) ||
        (byAction ? route.Kind != tBrowserRoute::Astro
                  : templateName.isEmpty() || templateName.contains(QLatin1Char('/'))) ||
        !now.isValid() || !parser.positionalArguments().isEmpty()) {
        err << usage;
        return 2;
    }
    const QString root = QDir(parser.value(rootOption)).absolutePath() + QLatin1Char('/');
    const QString templateFile = root + QStringLiteral("cgi-text/") + templateName;
    if (!byAction && !QFileInfo(templateFile).isFile()) {
        err << "template not found: " << templateFile << '\n';
        return 1;
    }

    std::vector<std::unique_ptr<tChart>> charts;
    QString error;
    if (!ReadCharts(charts, error)) {
        err << error << '\n';
        return 1;
    }

    // The data set beside the root, when there is one. It is only read:
    // the tool opens private copies, which leave the files as they were.
    tReadOnlyData readOnly;
    TData data;
    const QString dbDir = TPCOptions::DataBaseDirOf(root);
    bool haveData = false;
    if (QFileInfo(dbDir + QStringLiteral("astro.adb")).isFile()) {
        const QString copies = readOnly.CopyDataSet(dbDir, error);
        haveData = !copies.isEmpty() && data.OpenDatabases(copies, error);
        if (const int status = TerminationExitStatus())
            return status;
        if (!haveData)
            err << "data set not used: " << readOnly.Original(error) << '\n';
    }
    tPCLanguage language(nullptr, parser.value(langOption));
    language.SetLanguage(1);
    InstallPlanetNameProvider(language);
    TOptions options(&language, haveData ? &data : nullptr);
    options.FDocumentRoot = root;
    options.StartGraphic = UserWheelStart();
    options.FDateFormat = UserDateFormat();
    options.ZoneOffset = 0;
    options.ApplyChartSettings();
    options.ClearItems();  // the orbs of the points table reach the aspect searches
    data.SetOptions(&options);
    // The charts were read before the data set's points table took the
    // place of the built-in rows, which have no glyphs: their points are
    // read again, so that the images draw glyphs as the program does.
    for (auto& chart : charts) {
        chart->LoadPoints();
        TheCalc().CalcChart(*chart);
    }

    tPageEnv env = ProgramPageEnv(options, language, haveData ? &data : nullptr);
    env.Now = [now] { return now; };
    env.Images = std::make_shared<tNoChartImages>();

    const tPageKind kind = PageKindOf(byAction ? route.Action : templateName);
    tPageCharts pageCharts;
    if (!pageCharts.Make(kind, *charts[0], charts.size() > 1 ? charts[1].get() : nullptr, now, error)) {
        err << error << '\n';
        return 1;
    }
    // A progression page shows the progressed chart first and the birth
    // chart second, as the progression window does.
    std::unique_ptr<tChart> progressed;
    if (kind == tPageKind::Progression) {
        progressed = BrowserCharts::Progressed(*charts[0], *pageCharts.Inputs.Parms);
        pageCharts.First = progressed.get();
        pageCharts.Second = charts[0].get();
    }

    QString content;
    if (byAction) {
        tFileRequest request;
        request.SetStringVariable(tFileRequest::PathInfoVariable, route.PathInfo);
        request.SetStringVariable(tFileRequest::QueryVariable, route.Query);
        tFileResponse response;
        tFileActionInputs inputs;
        inputs.Request = &request;
        inputs.Response = &response;
        inputs.First = pageCharts.First;
        inputs.Second = pageCharts.Second;
        inputs.Parms = pageCharts.Inputs.Parms;
        inputs.Previsions = pageCharts.Inputs.Previsions;
        inputs.TransitParms = pageCharts.Inputs.TransitParms;
        inputs.Transits = pageCharts.Inputs.Transits;
        env.Images.reset();
        std::unique_ptr<tFileAction> action = MakeFileAction(route.Action, inputs, env);
        if (!action) {
            err << "no in-process action for " << route.Action << '\n';
            return 1;
        }
        if (!action->Run()) {
            err << action->LastError << '\n';
            return 1;
        }
        content = response.Content;
    } else {
        std::unique_ptr<tAstroHTMLpage> page =
            CreateKindPage(kind, nullptr, pageCharts.First, pageCharts.Second, env, pageCharts.Inputs);
        if (!page->Produce(templateFile, content, error)) {
            err << error << '\n';
            return 1;
        }
    }
    UninstallPlanetNameProvider();
    if (const int status = TerminationExitStatus())
        return status;

    if (!QDir().mkpath(root + QStringLiteral("tmp"))) {
        err << "cannot make " << root << "tmp\n";
        return 1;
    }
    QTemporaryFile out(root + QStringLiteral("tmp/pageXXXXXX.html"));
    out.setAutoRemove(false);
    if (!out.open() || out.write(content.toUtf8()) < 0 || !out.flush()) {
        err << "cannot write the page: " << out.errorString() << '\n';
        return 1;
    }
    QTextStream(stdout) << QFileInfo(out.fileName()).absoluteFilePath() << '\n';
    return 0;
}
