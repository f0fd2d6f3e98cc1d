#pragma once

// What the browser window tests share: the English texts, settings whose
// document root is a folder of the test's own (with its "cgi-text"
// folder), the environment of the chart browsers, and the messages the
// windows show, answered and kept.

#include "tests/support/ChartBirth.h"
#include "tests/support/TestPaths.h"

#include "engine/chart/Chart.h"
#include "engine/chart/ChartHooks.h"
#include "engine/chart/Parms.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "engine/texts/PCLanguage.h"
#include "platform/widgets/MessageBox.h"
#include "web/AstroBrowser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

class tBrowserFixture : public ::testing::Test {
protected:
    tPCLanguage language{nullptr, QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/lang")};
    TOptions options{&language, nullptr};
    tBrowserEnv env;
    QTemporaryDir root;
    QStringList messages;
    MessageBox::tHandler previous;

    void SetUp() override
    {
        language.SetLanguage(1);
        options.FDateFormat = 1;
        options.HtmlTemplate = 1;
        options.FDocumentRoot = root.path() + QLatin1Char('/');
        env.Page.Options = &options;
        env.Page.Language = &language;
        QDir(root.path()).mkpath(QStringLiteral("cgi-text"));
        previous = MessageBox::SetHandler([this](const MessageBox::tRequest& r) {
            messages.append(r.Text);
            return 0x00000400;
        });
    }
    void TearDown() override
    {
        MessageBox::SetHandler(previous);
        ChartSettings() = tChartSettings();
    }
    /// A template of the document root's "cgi-text" folder.
    void Write(const QString& name, const QByteArray& text)
    {
        QFile file(root.filePath(QStringLiteral("cgi-text/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    /// A chart born in Paris at 14:30 on that day, computed.
    static void Person(tChart& c, const std::string& name, const std::string& firstName, int year = 1990,
                       int month = 3, int day = 5)
    {
        c.NAME = name;
        c.FIRSTNAME = firstName;
        c.BIRTHPLACE = "Paris";
        testcharts::SetBirth(c, year, month, day, 14, 30, -1);
        TheCalc().CalcChart(c);
    }
    /// Transits of the ten planets over months from the moment and place
    /// of parms.
    static tTransitParms TenPlanets(const tParms& parms, int months = 1)
    {
        tTransitParms transitParms;
        transitParms.Assign(parms);
        transitParms.Months = months;
        for (int planet = 1; planet <= 10; ++planet)
            transitParms.Selection[static_cast<std::size_t>(planet)] = 1;
        return transitParms;
    }
};
