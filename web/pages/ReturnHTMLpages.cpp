/*
 * Builds the table and header of the two return pages, which differ only in whose moment the
 * header puts first. Both expect the return chart as the first chart and the natal chart as the
 * second. The table lists planets and the analysis is empty.
 */
#include "web/pages/PageVariants.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/techniques/Calc2.h"
#include "engine/texts/ReportFormat.h"

using namespace ReportFormat;

namespace {

QDateTime momentOf(const tChart& chart)
{
    return QDateTime(QDate(chart.Year, chart.Month, chart.Day), QTime(chart.Hour, chart.Minute));
}

}  // namespace

QString tMoonRetHTMLpage::TableTag(tTagParams& params)
{
    // The return chart's positions on both return pages.
    params.Remove(QStringLiteral("type"));
    // The type parameter is removed beforehand so that it does not reach the table's attributes.
    return QStringLiteral("<table") + TagAttributes(params) + QLatin1Char('>') + TablePlanets() +
           QStringLiteral("</table>");
}

QString tMoonRetHTMLpage::AnalysisTag(tTagParams&) { return {}; }

QString tMoonRetHTMLpage::ReturnHeader(bool natalFirst)
{
    const tChart& ret = *FirstChart;
    // Without a second chart the first one stands in for both, and the header shows its moment
    // twice.
    const tChart& natal = SecondChart ? *SecondChart : *FirstChart;
    // Must come before the text is built, which reads the Julian days; the references above see
    // the computed values because they name the same charts.
    for (tChart* chart : {FirstChart, SecondChart})
        if (chart && !chart->Calculated)
            TheCalc().CalcChart(*chart);
    // The return chart has no names of its own: the natal person's.
    const tChart& first = natalFirst ? natal : ret;
    const tChart& second = natalFirst ? ret : natal;
    return HtmlEscape(QString::fromStdString(natal.NAME)) + QLatin1Char(' ') +
           HtmlEscape(QString::fromStdString(natal.FIRSTNAME)) + QStringLiteral("<br>") + DateAndTime(first) +
           QStringLiteral("  ") + T(52) + QLatin1Char(' ') + Fixed(first.JulianDay, 10, 2) + QStringLiteral("<br>") +
           FormattedMoment(momentOf(second)) + QString::fromStdString(ZoneMark(second)) + QStringLiteral("  ") +
           T(52) + QLatin1Char(' ') + Fixed(second.JulianDay, 10, 2);
}

QString tMoonRetHTMLpage::HeaderTag(tTagParams&) { return ReturnHeader(true); }

QString tSunRetHTMLpage::HeaderTag(tTagParams&) { return ReturnHeader(false); }
