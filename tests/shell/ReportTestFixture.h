#pragma once

// A report environment without registry or databases: the built-in English
// texts, sign and aspect abbreviations from a small style table, one value
// row, a fixed country name and an interpretation text with bold, italic
// and line breaks. Shared by the report tests and the report benchmark.

#include "engine/chart/Chart.h"
#include "engine/chart/ChartHooks.h"
#include "engine/settings/Options.h"
#include "engine/settings/OptionsDatabase.h"
#include "engine/techniques/Transits.h"
#include "engine/techniques/Values.h"
#include "shell/ReportSectionsEnv.h"
#include "tests/support/ChartBirth.h"

#include <QLocale>

#include <cstdint>
#include <memory>

namespace reportfix {

/// Style rows only: the signs record (0) and the aspect kinds 1..12.
class tStyleTable : public tOptionsDatabase {
public:
    bool OpenDatabases(const QString&, QString&) override { return true; }
    void ReadBodyItems(tOptionItemList& items) override { items.clear(); }
    void ReadStyleItems(tOptionItemList& items) override
    {
        static const char* aspects[] = {"Con", "Sex", "Squ", "Tri", "Opp", "SSx",
                                        "SSq", "Qui", "Ses", "Inc", "BQu", "Sep"};
        items.clear();
        for (int position = 0; position <= 31; ++position) {
            tOptionItem item;
            item.NUM = -position;
            if (position >= 11 && position <= 22)
                item.SHORTNAME = QString::fromLatin1(aspects[position - 11]);
            items.push_back(item);
        }
    }
    bool WritePointValue(int, tPointColumn, int) override { return false; }
};

/// One value row: the Sun in any sign scores 3, -2, 1, 0, 0, 5, -1, 2.
class tOneValueRow : public tValueSource {
public:
    bool QueryValue(std::int32_t, std::int32_t typ, std::int32_t planet1, std::int32_t,
                    std::int32_t, tValueRec& row) override
    {
        if (typ != 1 || planet1 != 1)
            return false;
        const int values[] = {3, -2, 1, 0, 0, 5, -1, 2};
        for (int i = 0; i < 8; ++i)
            row.SetValue(i + 1, values[i]);
        return true;
    }
};

/// Settings, style table and environment kept together. The house orb of 2
/// reaches the chart model as the settings would hand it on; the chart
/// model's record is restored afterwards.
struct tFixture {
    const tChartSettings savedChartSettings = ChartSettings();
    tStyleTable styles;
    TOptions options{nullptr, &styles};
    QStringList sections{QStringLiteral("header"), QStringLiteral("table"), QStringLiteral("analysis")};
    tReportEnv env;

    tFixture()
    {
        options.Font = tFontSpec{QStringLiteral("Liberation Serif"), 11, 0};
        options.HouseOrb = 2;
        options.ApplyChartSettings();
        env.Options = &options;
        env.CountryName = [](int code) { return code == 33 ? QStringLiteral("France") : QString(); };
        env.NatalAnalysis = [](const tChart& chart, int section) {
            return QStringLiteral("<b>Sun</b> in its sign<br><i>section %1</i> of %2<p>Second "
                                  "paragraph with <u>underline</u>.")
                .arg(section)
                .arg(QString::fromStdString(chart.NAME));
        };
        env.DisplayList = [this](int) { return sections; };
        env.Values = std::make_shared<tOneValueRow>();
        env.Locale = QLocale(QLocale::English, QLocale::UnitedStates);
        env.TwelveHourClock = false;
    }
    ~tFixture() { ChartSettings() = savedChartSettings; }
    tFixture(const tFixture&) = delete;
    tFixture& operator=(const tFixture&) = delete;
};

using testcharts::SetBirth;

/// The sample chart of the tests: Marie Dupont, born in Paris (France,
/// state 75) on 5 March 1990 at 14:30 CET.
inline void Paris(tChart& chart)
{
    chart.NAME = "Dupont";
    chart.FIRSTNAME = "Marie";
    chart.COMMENT = "test";
    chart.BIRTHPLACE = "Paris";
    chart.Country = 33;
    chart.State = 75;
    SetBirth(chart, 1990, 3, 5, 14, 30, -1.00, 48.52, -2.20);
}

/// Twelve months of Mars to Pluto from 1 March 2026, seen from Paris.
inline tTransitParms Year2026()
{
    tTransitParms parms;
    parms.Year = 2026;
    parms.Month = 3;
    parms.Day = 1;
    parms.Months = 12;
    parms.Place = "Paris";
    parms.Country = 33;
    parms.State = 75;
    parms.Latitude = 48.52;
    parms.Longitude = -2.20;
    for (int id = 5; id <= 10; ++id)
        parms.Selection[std::size_t(id)] = 1;
    return parms;
}

}  // namespace reportfix
