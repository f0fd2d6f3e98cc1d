#pragma once

// The settings, texts and clock the page tests share: the shipped English
// language file, a points table with the sign and aspect styles, a few
// interpretation texts with markup and name macros, a country table of
// one name, and a fixed "now" (1 May 2024, 10:00 local time).

#include "tests/engine/texts/AnalysisFixtures.h"
#include "tests/engine/texts/QStringPrinter.h"
#include "tests/shell/ReportTestFixture.h"
#include "tests/support/TestPaths.h"

#include "engine/chart/ChartHooks.h"
#include "engine/techniques/AspectSettings.h"
#include "engine/techniques/Calc2.h"
#include "engine/texts/PCLanguage.h"
#include "engine/texts/PlanetNameProvider.h"
#include "web/pages/PageEnv.h"
#include "web/pages/PageKinds.h"
#include "web/pages/WebRequest.h"

#include <QDateTime>

#include <memory>

namespace pagefix {

inline const QDateTime kNow(QDate(2024, 5, 1), QTime(10, 0));

struct tPageFixture {
    reportfix::tStyleTable styles;
    tPCLanguage language{nullptr, QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/lang")};
    TOptions options{&language, &styles};
    std::shared_ptr<tFixtureTexts> texts = std::make_shared<tFixtureTexts>();
    tPageEnv env;

    tPageFixture()
    {
        language.SetLanguage(1);
        InstallPlanetNameProvider(language);
        AspectSettings() = tAspectSettings::Defaults();
        options.HouseOrb = 2;
        options.FDateFormat = 1;
        options.ZoneOffset = -256;
        options.ApplyChartSettings();
        texts->Add(0, 0, 0, 0, 0, QStringLiteral("<b>Birth chart</b><br>Welcome [$F] [$N] of [$B]"));
        texts->Add(0, 1, 3, 12, 0, QStringLiteral("<b>Mercury in Pisces</b> dreams in images."));
        texts->Add(0, 1, 3, 1, 0, QStringLiteral("<b>Mercury in Aries</b> speaks first."));
        texts->Add(0, 1, 3, 2, 0, QStringLiteral("<b>Mercury in Taurus</b> thinks slowly."));
        texts->Add(1, 3, 0, 0, 0, QStringLiteral("<b>Aspects of the moment</b> for [$N]"));
        texts->Add(2, 3, 0, 0, 0, QStringLiteral("<b>Synastry</b> of [$N]"));
        env.Options = &options;
        env.Language = &language;
        env.Texts = texts;
        env.CountryName = [](int code) { return code == 33 ? QStringLiteral("France & <Outre-mer>") : QString(); };
        env.Now = [] { return kNow; };
        env.Random = [](int) { return 42; };
    }
    ~tPageFixture()
    {
        UninstallPlanetNameProvider();
        ChartSettings() = tChartSettings();
    }
};

/// Marie Dupont's chart (Paris, 5 March 1990 14:30 CET), computed, under
/// the name, first name and place given.
inline void Person(tChart& chart, const std::string& name = "Dupont", const std::string& firstName = "Marie",
                   const std::string& place = "Paris")
{
    reportfix::Paris(chart);
    chart.NAME = name;
    chart.FIRSTNAME = firstName;
    chart.BIRTHPLACE = place;
    TheCalc().CalcChart(chart);
}

/// The page of a template text for the charts, produced.
inline QString Produce(tAstroHTMLpage& page, const QString& templateText)
{
    return page.Producer.ContentFromString(templateText);
}

}  // namespace pagefix
