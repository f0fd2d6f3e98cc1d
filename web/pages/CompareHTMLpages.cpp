/*
 * Answers the header, table and analysis tags of pages that set a second chart or a list of
 * transits beside FirstChart. The day and synastry pages calculate the second chart when a tag
 * first needs it, then work out and score the aspects anew for each table or analysis. The
 * previsions page reuses the day page after giving its second chart the moment of the parameters,
 * while the transit page prints a list it was handed. Charts are calculated and altered in place,
 * so one tag's work is visible to the next.
 */
#include "web/pages/PageVariants.h"

#include "engine/calc/Calc.h"
#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Transits.h"
#include "engine/texts/Analysis.h"
#include "engine/texts/ReportFormat.h"

using namespace ReportFormat;

namespace {

// Chart text is read as UTF-8 and escaped, so a name containing < or & cannot break the markup.
QString Html(const std::string& s) { return HtmlEscape(QString::fromStdString(s)); }

}  // namespace

// --- compare to day ------------------------------------------------------------------

tChart* tCompdayHTMLpage::Computed(tChart* chart) const
{
    // Null passes straight through, which lets callers test the result for a missing chart. A
    // chart already marked as calculated is not calculated again.
    if (chart && !chart->Calculated)
        TheCalc().CalcChart(*chart);
    return chart;
}

void tCompdayHTMLpage::DayAspects(tAspectsCollection& aspects) const
{
    // Both charts are dereferenced unchecked, so callers first run Computed on SecondChart and
    // stop if it is null. Scoring needs the collection already filled.
    TheCalc().CalcTransitAspects(*FirstChart, *SecondChart, aspects, AspectSettings());
    TheCalc().ScoreAspectsByOrb(aspects, AspectSettings());
}

QString tCompdayHTMLpage::TableTag(tTagParams& params)
{
    const tChart* day = Computed(SecondChart);
    if (!day)
        return {};
    const tChart& c = *FirstChart;
    tAspectsCollection aspects;
    DayAspects(aspects);
    // The label is the first word of the name, so "Anna Maria" gives "Anna". With no blank,
    // indexOf returns -1 and left(-1) keeps the whole string. An empty name is replaced by the
    // chart's date.
    QString label = QString::fromStdString(c.NAME);
    label = label.isEmpty() ? QString::fromStdString(FormatDateByCode(c, DateFormat()))
                            : label.left(label.indexOf(QLatin1Char(' ')));
    QString text = QStringLiteral("<table") + TagAttributes(params) + QStringLiteral("><tr><td>") +
                   QString::fromStdString(FormatDateByCode(*day, DateFormat())) + QStringLiteral("</td><td>") + T(298) +
                   QStringLiteral("</td><td>") + HtmlEscape(label) +
                   QStringLiteral("</td><td colspan=\"2\" align=\"center\">") + T(302) + QStringLiteral("</td></tr>");
    tScoreSums sums;
    for (const tAspectrec* a : aspects) {
        // The day's point comes first although it is planet2 of the aspect. Each number must be
        // looked up in its own chart: planet2 in the day, planet1 in FirstChart.
        text += AspectRow(HtmlEscape(PlainPointName(*day, a->planet2).left(13)), AspectName(a->kind),
                          PointName(c, a->planet1), a->orb, a->score, QStringLiteral("align=\"right\""));
        sums.Add(a->score);
    }
    return text + TotalsRow(sums) + QStringLiteral("</table>\r\n");
}

QString tCompdayHTMLpage::CompareHeader()
{
    const tChart* day = Computed(SecondChart);
    const tChart& c = *FirstChart;
    QString text;
    const QString names = Html(c.NAME) + QLatin1Char(' ') + Html(c.FIRSTNAME);
    // The joined names always hold at least the blank between them, hence the trim before the
    // test.
    if (!names.trimmed().isEmpty())
        text = names + QStringLiteral("<br>");
    text += DateAndTime(c) + QStringLiteral(" - ") + T(53) + QLatin1Char(' ') + Fixed(c.Zone, 5, 2) +
            QStringLiteral(" - ") + T(52) + QLatin1Char(' ') + Fixed(c.JulianDay, 10, 2) + QStringLiteral("<br>");
    if (!day)
        return text;
    QDateTime moment(QDate(day->Year, day->Month, day->Day), QTime(day->Hour, day->Minute));
    // The zone from the options applies when the day's month number equals the current one.
    // Otherwise -255 marks that no zone is used and the time is labelled GMT.
    const double zone = Env.CurrentDateTime().date().month() == day->Month ? Env.Options->ZoneOffset : -255.0;
    if (zone > -24) {
        // The zone is subtracted: -1.0 turns 12:00 into 13:00, and 5.5 turns it into 06:30. An
        // invalid moment is passed on unshifted.
        if (moment.isValid())
            moment = moment.addSecs(-static_cast<qint64>(std::llround(zone * 3600.0)));
        text += FormattedMoment(moment) + QStringLiteral(" - ") + T(53) + QLatin1Char(' ') + Fixed(zone, 5, 2) +
                QStringLiteral(" - ") + T(52) + QLatin1Char(' ');
    } else {
        text += FormattedMoment(moment) + QStringLiteral(" GMT - ") + T(52) + QLatin1Char(' ');
    }
    return text + Fixed(day->JulianDay, 10, 2);
}

QString tCompdayHTMLpage::HeaderTag(tTagParams&) { return CompareHeader(); }

QString tCompdayHTMLpage::AnalysisTag(tTagParams&)
{
    const tChart* day = Computed(SecondChart);
    if (!day)
        return {};
    tAspectsCollection aspects;
    DayAspects(aspects);
    // The callback holds a reference to the local aspects, so it must not be kept beyond this
    // call.
    return Analyse(Section(2), nullptr,
                   [&aspects, day](tAnalysis& a, QString& r) { a.AnalyseCompareDay(aspects, day, r); });
}

// --- synastry --------------------------------------------------------------------------

bool tComp2HTMLpage::CompareAspects(tAspectsCollection& aspects)
{
    if (!SecondChart)
        return false;
    if (!SecondChart->Calculated)
        TheCalc().CalcChart(*SecondChart);
    // A chart without a birth time has no Ascendant or Midheaven to aspect.
    for (tChart* chart : {FirstChart, SecondChart}) {
        if (chart->HasHouses())
            continue;
        // Houses 1 and 10 carry the Ascendant and Midheaven. Their flags must be cleared before
        // the aspects are calculated, and they stay cleared on the chart afterwards.
        for (int house : {1, 10})
            if (tPlanet* cusp = chart->HouseCusp(house))
                cusp->Aspects = false;
    }
    TheCalc().CalcCompareAspects(*FirstChart, *SecondChart, aspects, AspectSettings());
    TheCalc().ScoreCompareAspects(aspects, AspectSettings());
    return true;
}

QString tComp2HTMLpage::Label(const tChart& chart) const
{
    // Joins the name and the first letter of FIRSTNAME: "Miller" and "Eva" give "Miller E".
    // Trimming removes the stray blank when one part is empty; if both are, the date stands in.
    const QString label = (QString::fromStdString(chart.NAME) + QLatin1Char(' ') +
                           QString::fromStdString(chart.FIRSTNAME).left(1)).trimmed();
    return label.isEmpty() ? QString::fromStdString(FormatDateByCode(chart, DateFormat())) : HtmlEscape(label);
}

QString tComp2HTMLpage::TableTag(tTagParams& params)
{
    tAspectsCollection aspects;
    if (!CompareAspects(aspects))
        return {};
    QString text = QStringLiteral("<table") + TagAttributes(params) + QStringLiteral("><tr><th>") + Label(*FirstChart) +
                   QStringLiteral("</th><th>") + T(298) + QStringLiteral("</th><th>") + Label(*SecondChart) +
                   QStringLiteral("</th><th colspan=\"2\" align=\"center\">") + T(302) + QStringLiteral("</th></tr>");
    tScoreSums sums;
    for (const tAspectrec* a : aspects) {
        text += AspectRow(PointName(*FirstChart, a->planet1), AspectName(a->kind),
                          HtmlEscape(PlainPointName(*SecondChart, a->planet2).left(13)), a->orb, a->score,
                          QStringLiteral("align=\"right\""));
        sums.Add(a->score);
    }
    return text + TotalsRow(sums) + QStringLiteral("</table>\r\n");
}

QString tComp2HTMLpage::Block(const tChart& c) const
{
    return Html(c.NAME) + QLatin1Char(' ') + Html(c.FIRSTNAME) + QLatin1Char(' ') + Html(c.COMMENT) +
           QStringLiteral("  <br>") + Html(c.BIRTHPLACE) + QLatin1Char(' ') + CountryName(c.Country) + QLatin1Char(' ') +
           DateAndTime(c) + QStringLiteral("  ") + T(52) + QLatin1Char(' ') + Fixed(c.JulianDay, 10, 2) +
           QStringLiteral("<br>") + SiderealLine(c);
}

QString tComp2HTMLpage::HeaderTag(tTagParams&)
{
    // The blocks print the Julian day, so both charts are brought up to date first. This keeps the
    // header independent of whether the table tag ran earlier.
    for (tChart* chart : {FirstChart, SecondChart})
        if (chart && !chart->Calculated)
            TheCalc().CalcChart(*chart);
    return SecondChart ? Block(*FirstChart) + QStringLiteral("<br>") + Block(*SecondChart) : Block(*FirstChart);
}

QString tComp2HTMLpage::AnalysisTag(tTagParams&)
{
    tAspectsCollection aspects;
    if (!CompareAspects(aspects))
        return {};
    // SecondChart is handed to Analyse as well, where the day and transit pages pass null.
    return Analyse(Section(3), SecondChart, [&aspects](tAnalysis& a, QString& r) { a.AnalyseCompare(aspects, r); });
}

// --- previsions -----------------------------------------------------------------------------

tPrevHTMLpage::tPrevHTMLpage(const tWebRequest* request, tChart* firstChart, tChart* secondChart,
                             const tPageEnv& env, const tParms* parms, const tPrevCollection* previsions)
    : tCompdayHTMLpage(request, firstChart, secondChart, env), Parms(parms), Previsions(previsions)
{
    // Without a second chart the page makes its own copy of the first. ownSecond_ owns it and
    // SecondChart merely points to it, so it lives as long as the page.
    if (!SecondChart) {
        ownSecond_ = std::make_unique<tChart>();
        ownSecond_->Assign(*FirstChart);
        SecondChart = ownSecond_.get();
    }
    // The table and the header show the moment of the parameters.
    if (Parms) {
        // The casts limit the assignment to the date and time part, leaving names and other data
        // alone. If the caller supplied the second chart, that very chart is changed.
        static_cast<tDateTimeRec&>(*SecondChart) = static_cast<const tDateTimeRec&>(*Parms);
        SecondChart->Calendar = 0;  // a date of the dialog, Gregorian
        // Clearing the mark makes Computed calculate the new moment; otherwise positions from the
        // earlier one could be shown.
        SecondChart->Calculated = false;
    }
}

// Defined where tChart is a complete type, which unique_ptr needs in order to delete it.
tPrevHTMLpage::~tPrevHTMLpage() = default;

QString tPrevHTMLpage::HeaderTag(tTagParams&)
{
    if (Parms) {
        // The moment is set again and the chart calculated regardless of its mark, so the header
        // does not depend on what happened to the chart since construction. Without parameters,
        // CompareHeader calculates it only if needed.
        static_cast<tDateTimeRec&>(*SecondChart) = static_cast<const tDateTimeRec&>(*Parms);
        TheCalc().CalcChart(*SecondChart);
    }
    return CompareHeader();
}

// Replaces the day page's analysis, so this page gives no text for the tag.
QString tPrevHTMLpage::AnalysisTag(tTagParams&) { return {}; }

// --- transits ---------------------------------------------------------------------------------

tTransHTMLpage::tTransHTMLpage(const tWebRequest* request, tChart* firstChart, tChart* secondChart,
                               const tPageEnv& env, const tTransitParms* parms, const tTransitsCollection* transits)
    : tCompdayHTMLpage(request, firstChart, secondChart, env), TransitParms(parms), Transits(transits)
{
}

QString tTransHTMLpage::TableTag(tTagParams& params)
{
    // TransitHeading has to open the table, since only the closing tag is added here. Without a
    // transit list the heading stands alone.
    return TransitHeading(params) + (Transits ? TransitRows(*Transits) : QString()) + QStringLiteral("</table>");
}

QString tTransHTMLpage::HeaderTag(tTagParams&)
{
    // The result is dereferenced untested, so FirstChart must not be null; calculating it first
    // makes the Julian day below current.
    const tChart& c = *Computed(FirstChart);
    return Html(c.NAME) + QLatin1Char(' ') + Html(c.FIRSTNAME) + QLatin1Char(' ') + Html(c.COMMENT) +
           QStringLiteral("  <br>") + Html(c.BIRTHPLACE) + QLatin1Char(' ') + CountryName(c.Country) + QLatin1Char(' ') +
           DateAndTime(c) + QStringLiteral("  ") + T(52) + QLatin1Char(' ') + Fixed(c.JulianDay, 10, 2);
}

QString tTransHTMLpage::AnalysisTag(tTagParams&)
{
    // A missing list and an empty one are treated alike: no analysis is started and the tag yields
    // nothing.
    if (!Transits || Transits->Count() == 0)
        return {};
    const tTransitsCollection& transits = *Transits;
    return Analyse(Section(1), nullptr, [&transits](tAnalysis& a, QString& r) { a.AnalyseTransits(transits, r); });
}
