/*
 * Turns the first chart into pieces of HTML for the tags of a page: the heading, interpretation
 * texts, a point's position, the transits ahead and a comparison with today. The tag methods read
 * their parameters, let the engine calculate and return a string, while the small helpers format
 * names, dates and rows for them. Interpretation texts go through Analyse, which holds the chart's
 * own texts in escaped form while the engine writes. OptionsTag is different: it returns nothing
 * but changes the run's settings and recalculates the charts, so it affects the tags produced
 * after it.
 */
#include "web/pages/AstroHTMLpage.h"

#include "engine/chart/Chart.h"
#include "engine/chart/ChartHooks.h"
#include "engine/chart/TextHelpers.h"
#include "engine/data/Data.h"
#include "engine/data/SqlText.h"
#include "engine/settings/Options.h"
#include "engine/techniques/AnalysisCalc2.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Transits.h"
#include "engine/texts/Analysis.h"
#include "engine/texts/Language.h"
#include "engine/texts/ReportFormat.h"

#include <QFile>

#include <algorithm>
#include <cmath>

using namespace ReportFormat;

namespace {

QString Str(const std::string& s) { return QString::fromStdString(s); }
QString Html(const std::string& s) { return HtmlEscape(QString::fromStdString(s)); }

// Compares the stored date numbers as they are, without converting calendar or zone.
bool sameDay(const tDateTimeRec& a, const QDate& b)
{
    return a.Year == b.year() && a.Month == b.month() && a.Day == b.day();
}

// Fills five fields and leaves the rest of the record alone; seconds are dropped. A caller that
// reuses a chart has to reset its calendar itself, as CompareDayTag does.
void setMoment(tDateTimeRec& rec, const QDateTime& moment)
{
    rec.Year = static_cast<std::uint16_t>(moment.date().year());
    rec.Month = static_cast<std::uint16_t>(moment.date().month());
    rec.Day = static_cast<std::uint16_t>(moment.date().day());
    rec.Hour = static_cast<std::uint16_t>(moment.time().hour());
    rec.Minute = static_cast<std::uint16_t>(moment.time().minute());
}

}  // namespace

// --- chart texts as HTML -------------------------------------------------------

tHtmlChartTexts::tHtmlChartTexts(tChart* chart) : chart_(chart)
{
    // A null chart makes the guard do nothing; Analyse relies on this when there is no separate
    // second chart.
    if (!chart_)
        return;
    // The destructor lists the same fields in the same order, because saved_ is matched to them by
    // index alone. A new field must go into both lists and enlarge saved_.
    std::string* fields[] = {&chart_->NAME, &chart_->FIRSTNAME, &chart_->COMMENT, &chart_->REFERENCE,
                             &chart_->BIRTHPLACE};
    for (int i = 0; i < 5; ++i) {
        // The plain text is kept before the field is overwritten. Two guards on one chart would
        // escape twice, turning the ampersand of an already escaped text into another entity.
        saved_[i] = *fields[i];
        *fields[i] = HtmlEscape(Str(saved_[i])).toStdString();
    }
}

tHtmlChartTexts::~tHtmlChartTexts()
{
    if (!chart_)
        return;
    // Must mirror the constructor's order, otherwise a name would come back as a comment or a
    // place.
    std::string* fields[] = {&chart_->NAME, &chart_->FIRSTNAME, &chart_->COMMENT, &chart_->REFERENCE,
                             &chart_->BIRTHPLACE};
    for (int i = 0; i < 5; ++i)
        *fields[i] = std::move(saved_[i]);
}

// --- shared pieces --------------------------------------------------------------

QString tAstroHTMLpage::PlainPointName(const tChart& chart, int id)
{
    const tPlanet* point = chart.BodyById(id);
    // An id the chart doesn't know gives an empty name, so table rows are still written with a
    // blank cell.
    return point ? Str(point->Name()) : QString();
}

QString tAstroHTMLpage::PointName(const tChart& chart, int id) { return HtmlEscape(PlainPointName(chart, id)); }

// Without a language object the sign number itself serves as the text number.
QString tAstroHTMLpage::SignName(int sign) const { return Env.Language ? Env.Language->SignName(sign) : T(sign); }

QString tAstroHTMLpage::AspectName(int kind) const
{
    // The numbered texts for aspects start from 140, so kind 3 falls back to text 143.
    return Env.Language ? Env.Language->AspectName(kind) : T(140 + kind);
}

// Longitude 45.5, for example, lies 15.5 degrees into the second sign, which gives sign 2 and the
// packed degree 15.30 (15 degrees 30 minutes, not a decimal fraction).
void tAstroHTMLpage::SignAndDegree(double lonDeg, int& sign, double& degreeDMM)
{
    TheCalc().SplitSignDegree(lonDeg, sign, degreeDMM, 2);
}

QString tAstroHTMLpage::ZodiacText() const
{
    return ReportFormat::ZodiacText(FirstChart->Zodiac, [this](int n) { return T(n); });
}

QString tAstroHTMLpage::HouseSystemText(bool blankBeforeOrb) const
{
    // The zones stated are those the house placements of the chart model use.
    const tChartSettings& zones = ChartSettings();
    // The system comes from the chart, but the centring and the orb come from the global chart
    // settings, so a change of settings shows here without touching the chart.
    return ReportFormat::HouseSystemText(FirstChart->HouseSystem, zones.HouseCentered, zones.HouseOrb, blankBeforeOrb,
                                         [this](int n) { return T(n); });
}

int tAstroHTMLpage::DateFormat() const { return Env.Options->DateFormat(); }

int tAstroHTMLpage::Section(int module) const { return Env.Options->AnalysisSection(module); }

QString tAstroHTMLpage::Analyse(int section, const tChart* second,
                                const std::function<void(tAnalysis&, QString&)>& fill, int threshold)
{
    // Both the text store and the language are dereferenced below, so the tag stays empty when
    // either is absent.
    if (!Env.Texts || !Env.Language)
        return {};
    const QDate today = Env.CurrentDateTime().date();
    tAnalysisCalc2 techniques(AspectSettings(),
                              tNumero(static_cast<std::uint16_t>(today.year()), static_cast<std::uint16_t>(today.month()),
                                      static_cast<std::uint16_t>(today.day())));
    // Macros put the chart's names and place into the text: as HTML text.
    const tHtmlChartTexts first(FirstChart);
    // When second is the first chart again, a second guard would escape its texts twice, so it
    // gets null. The cast is needed because the guard edits the chart for a while; the destructor
    // puts the plain texts back.
    const tHtmlChartTexts other(second != FirstChart ? const_cast<tChart*>(second) : nullptr);
    // Declared after the guards and so destroyed before them: the analysis never outlives the
    // escaped texts it works with. The guards also restore the charts if fill throws.
    tAnalysis analysis(FirstChart, section, *Env.Texts, techniques, *Env.Language);
    analysis.SecondChart = second;
    analysis.Threshold = threshold;
    QString result;
    fill(analysis, result);
    return result;
}

void tAstroHTMLpage::tScoreSums::Add(double score)
{
    // Each score is rounded before it is added, so that the totals agree with the rounded scores
    // in the rows: 2.6 and 2.6 add up to 6, not 5. The side is chosen by the unrounded score.
    const long long rounded = RoundEven(score);
    if (score > 0)
        Positive += rounded;
    else
        Negative += rounded;
}

// The three texts and align are inserted as they are, so the caller escapes the names first.
QString tAstroHTMLpage::AspectRow(const QString& left, const QString& kind, const QString& right, double orbDeg,
                                  double score, const QString& align)
{
    return QStringLiteral("<tr><td>") + left + QStringLiteral("</td><td>") + kind + QStringLiteral("</td><td>") +
           right + QStringLiteral("</td><td ") + align + QLatin1Char('>') + OrbDMM(orbDeg, 5) + QStringLiteral("</td><td ") +
           align + QLatin1Char('>') + FixedInt(RoundEven(score), 4) + QStringLiteral("</td></tr>");
}

QString tAstroHTMLpage::TotalsRow(const tScoreSums& sums)
{
    // Negative already carries its minus sign, so the net value is a plain addition: 12 and -5
    // give 7.
    return QStringLiteral("<tr><td colspan=\"2\">&nbsp;</td><td align=\"right\">") + FixedInt(sums.Positive, 7) +
           QStringLiteral("</td><td align=\"right\">") + FixedInt(sums.Negative, 7) +
           QStringLiteral("</td><td align=\"right\">") + FixedInt(sums.Positive + sums.Negative, 7) +
           QStringLiteral("</td></tr>");
}

QString tAstroHTMLpage::DateAndTime(const tDateTimeRec& when) const
{
    return Str(FormatDateByCode(when, DateFormat())) + QLatin1Char(' ') + Str(FormatTime(when));
}

QString tAstroHTMLpage::DateAndTime(const tChart& chart) const
{
    // The cast selects the overload for a plain date record. Without it the call would resolve to
    // this same method and recurse without end.
    return DateAndTime(static_cast<const tDateTimeRec&>(chart)) + Str(ZoneMark(chart));
}

QString tAstroHTMLpage::FormattedMoment(const QDateTime& moment) const
{
    tDateTimeRec rec;
    setMoment(rec, moment);
    return DateAndTime(rec);
}

QString tAstroHTMLpage::CountryName(int code) const
{
    // The lookup is an optional callback; when it isn't set the country is left blank.
    return Env.CountryName ? HtmlEscape(Env.CountryName(code)) : QString();
}

QString tAstroHTMLpage::SiderealLine(const tChart& chart) const
{
    return ZoneAndPlaceLine(chart, [this](int n) { return T(n); });
}

// --- content tags ----------------------------------------------------------------

QString tAstroHTMLpage::HeaderTag(tTagParams&)
{
    const tChart& c = *FirstChart;
    // The chart holds plain text at this point, so each field is escaped here. Inside Analyse the
    // same fields are escaped already.
    return Html(c.NAME) + QLatin1Char(' ') + Html(c.FIRSTNAME) + QLatin1Char(' ') + Html(c.COMMENT) +
           QStringLiteral("  ") + T(51) + QLatin1Char(' ') + (c.SEX != 0 ? T(36) : T(37)) + QStringLiteral("<br>") +
           Html(c.BIRTHPLACE) + QLatin1Char(' ') + QString::number(c.State) + QLatin1Char(' ') + CountryName(c.Country) +
           QLatin1Char(' ') + DateAndTime(c) + QStringLiteral(" - ") + T(52) + QLatin1Char(' ') +
           Fixed(c.JulianDay, 10, 2) + QStringLiteral("<br>") + SiderealLine(c);
}

QString tAstroHTMLpage::AnalysisTag(tTagParams& params)
{
    const QString type = params.Value(QStringLiteral("type"));
    const int section = Section(0);
    // Six letters decide, so longer spellings that begin this way match too. This branch and the
    // next return before the threshold is read and therefore run with 0.
    if (type.left(6) == QLatin1String("numero"))
        return Analyse(section, nullptr, [](tAnalysis& a, QString& r) { a.AnalyseNumerology(r); });
    if (type.left(6) == QLatin1String("chines"))
        return Analyse(section, nullptr, [](tAnalysis& a, QString& r) { a.AnalyseChinese(r); });
    const int threshold = StrToIntPrefix(params.Value(QStringLiteral("threshold")).toStdString());
    // A planet in the request wins over the one in the template, so a link can choose the point
    // while the page stays the same.
    const QString planet = RequestFields.Has(QStringLiteral("planet")) ? RequestFields.Value(QStringLiteral("planet"))
                                                                        : params.Value(QStringLiteral("planet"));
    const int point = StrToIntPrefix(planet.toStdString());
    // A number outside 1 to 24 isn't an error: it leads on to the texts for the whole chart,
    // ordered by planet or in the natal order.
    if (point >= 1 && point <= 24)
        return Analyse(section, nullptr, [point](tAnalysis& a, QString& r) { a.AnalysePlanet(point, r); }, threshold);
    if (params.Value(QStringLiteral("sort")) == QLatin1String("planet"))
        return Analyse(section, nullptr, [](tAnalysis& a, QString& r) { a.AnalysePlanets(r); }, threshold);
    return Analyse(section, nullptr, [](tAnalysis& a, QString& r) { a.AnalyseNatal(r); }, threshold);
}

QString tAstroHTMLpage::PlanetTag(tTagParams& params)
{
    const int n = StrToIntPrefix(params.Value(QStringLiteral("number")).toStdString());
    if (n < 1 || n > 24)
        return {};
    QString result;
    // The label is on unless the parameter starts with f, so leaving it out shows the name. The
    // degree parameter below works the same way.
    if (!params.Value(QStringLiteral("label")).startsWith(QLatin1Char('f')) && Env.Language)
        result = HtmlEscape(Env.Language->PlanetName(n));
    int sign = 1;
    double degree = 0;
    SignAndDegree(FirstChart->BodyLongitude(n), sign, degree);
    result = result.isEmpty() ? SignName(sign) : result + QLatin1Char(' ') + T(0) + QLatin1Char(' ') + SignName(sign);
    if (!params.Value(QStringLiteral("degree")).startsWith(QLatin1Char('f'))) {
        int decimals = 2;
        // A missing parameter means 2 decimals; a given one is held within 0 to 6.
        if (params.Has(QStringLiteral("decimals")))
            decimals = std::clamp(StrToIntPrefix(params.Value(QStringLiteral("decimals")).toStdString()), 0, 6);
        // The width leaves room for two digits, the point and one blank, which separates the
        // number from the sign's name: with 2 decimals the width is 6 and 15.30 gets one leading
        // blank.
        result += Fixed(degree, decimals + 4, decimals);
    }
    return result;
}

// Opens the table and leaves it open; TransitsTag appends the rows and the closing tag. The five
// columns set the column spans used in TransitRows.
QString tAstroHTMLpage::TransitHeading(const tTagParams& params) const
{
    return QStringLiteral("<table") + TagAttributes(params) + QStringLiteral("><tr><th>") + T(297) +
           QStringLiteral("</th><th>") + T(298) + QStringLiteral("</th><th>") + T(299) + QStringLiteral("</th><th>") +
           T(300) + QStringLiteral("</th><th>") + T(463) + QStringLiteral("</th></tr>");
}

QString tAstroHTMLpage::TransitRows(const tTransitsCollection& transits) const
{
    const tChart& c = *FirstChart;
    QString rows;
    const int count = transits.Count();
    for (int i = 0; i < count && i < MaxTransitRows; ++i) {
        const tTransitrec* t = transits.Items(i);
        // The index addresses SignedAngle and the aspect options, so it is forced into 1 to 24
        // before use.
        const int index = std::clamp(t->aspectIndex, 1, 24);
        rows += QStringLiteral("<tr><td>") + PointName(c, t->planet) + QStringLiteral("</td><td>") +
                HtmlEscape(Env.Options->AspectItem(KindOfIndex(index)).NAME) + QStringLiteral("</td><td>") +
                PointName(c, t->natalPoint) + QStringLiteral("</td><td>") + Fixed(SignedAngle[index], 3, 0) +
                QStringLiteral(" \u00b1") + OrbDMM(t->orb, 5) + (t->retrograde ? T(13) : QString()) +
                QStringLiteral("</td><td>") + FixedInt(RoundEven(t->score), 3) + QStringLiteral("</td></tr>");
        // The second row of a transit gives start, exact moment and end, one under the other, with
        // dates and times in separate cells. Its last cell spans two columns to fill the five of
        // the heading.
        rows += QStringLiteral("<tr><td>&nbsp;</td><td>") + Str(FormatDate(t->start)) + QStringLiteral("<br>") +
                Str(FormatDate(t->exact)) + QStringLiteral("<br>") + Str(FormatDate(t->end)) +
                QStringLiteral("</td><td>") + Str(FormatTime(t->start)) + QStringLiteral(" GMT<br>") +
                Str(FormatTime(t->exact)) + QStringLiteral(" GMT = 0\u00b0<br>") + Str(FormatTime(t->end)) +
                QStringLiteral(" GMT</td><td colspan=2>&nbsp;</td></tr>");
    }
    // Tells the reader that the list was cut: with 2500 transits the row is built from 2000 and
    // 2500.
    if (count > MaxTransitRows)
        rows += QStringLiteral("<tr><td colspan=5>") + T(635).arg(MaxTransitRows).arg(count) +
                QStringLiteral("</td></tr>");
    return rows;
}

QString tAstroHTMLpage::TransitsTag(tTagParams& params)
{
    const QDate today = Env.CurrentDateTime().date();
    // A chart dated today gets no transit table at all, not even a heading.
    if (sameDay(*FirstChart, today))
        return {};
    tTransitParms parms;
    parms.Year = static_cast<std::uint16_t>(today.year());
    parms.Month = static_cast<std::uint16_t>(today.month());
    parms.Day = static_cast<std::uint16_t>(today.day());
    parms.Months = 2;
    // Selects points 4 to 10; the others keep the default of tTransitParms.
    for (int planet = 4; planet <= 10; ++planet)
        parms.Selection[static_cast<std::size_t>(planet)] = 1;
    tTransitsCollection transits;
    tTransits().Calc(*FirstChart, transits, parms, AspectSettings());
    // Scoring works on the list that Calc has filled, and TransitRows prints the scores, so the
    // order of these calls matters.
    TheCalc().ScoreTransits(transits, AspectSettings());
    return TransitHeading(params) + TransitRows(transits) + QStringLiteral("</table>");
}

QString tAstroHTMLpage::CompareDayTag(tTagParams& params)
{
    const tChart& c = *FirstChart;
    tChart day;
    // The day chart starts from the first chart, and its type, moment and calendar are then
    // replaced before anything is calculated.
    day.Assign(c);
    day.ChartType = 6;
    setMoment(day, Env.CurrentDateTime());
    day.Calendar = 0;  // today, whatever the birth's calendar
    if (sameDay(c, QDate(day.Year, day.Month, day.Day)))
        return {};
    // Has to follow the change of date and precede the aspects, which compare the positions of
    // both charts.
    TheCalc().CalcChart(day);
    tAspectsCollection aspects;
    TheCalc().CalcTransitAspects(c, day, aspects, AspectSettings());
    TheCalc().ScoreAspectsByOrb(aspects, AspectSettings());

    QString text = QStringLiteral("<table") + TagAttributes(params) + QStringLiteral("><tr><th>") +
                   Str(FormatDate(day)) + QStringLiteral("</th><th>") + T(298) + QStringLiteral("</th><th>") +
                   Html(c.NAME) + QStringLiteral("</th><th>") + T(95) + QStringLiteral("</th><th>") + T(463) +
                   QStringLiteral("</th></tr>");
    tScoreSums sums;
    for (const tAspectrec* a : aspects) {
        // In these aspects planet2 belongs to the day and planet1 to the birth chart. Names are
        // cut to 13 characters before escaping, so that the cut can't split an HTML entity.
        text += AspectRow(HtmlEscape(PlainPointName(day, a->planet2).left(13)),
                          HtmlEscape(Env.Options->AspectItem(a->kind).NAME),
                          HtmlEscape(PlainPointName(c, a->planet1).left(13)), a->orb, a->score,
                          QStringLiteral("align=right"));
        sums.Add(a->score);
    }
    const long long totals[] = {sums.Positive, sums.Negative, sums.Positive + sums.Negative};
    // Texts 312, 313 and 314 label the positive, negative and net totals in the order of the
    // array.
    for (int i = 0; i < 3; ++i)
        text += QStringLiteral("<tr><td colspan=2>&nbsp;</td><td colspan=2>") + T(312 + i) +
                QStringLiteral("</td><td align=right>") + FixedInt(totals[i], 7) + QStringLiteral("</td></tr>");
    return text + QStringLiteral("</table>");
}

QString tAstroHTMLpage::OptionsTag(tTagParams& params)
{
    // Values keep their case (paths, places, table names); numbers are read
    // in the C locale. What a page sets holds for this run only.
    tChart* second = SecondChart != FirstChart ? SecondChart : nullptr;
    Env.Options->ChangeForRun([&](TOptions& o) {
        const auto text = [&params](const char* name) { return params.Text(QString::fromLatin1(name)); };
        // An empty value counts as not given, so a page can't use one to clear a setting.
        const auto given = [&](const char* name) { return !text(name).isEmpty(); };
        const auto integer = [&](const char* name) { return StrToIntPrefix(text(name).toStdString()); };
        const auto number = [&](const char* name) { return text(name).trimmed().toDouble(); };
        if (given("housecentered"))
            o.HouseCentered = StrToBoolean(text("housecentered").toStdString());
        if (given("housetype")) {
            const int type = integer("housetype");
            if (type >= 0 && type <= 8) {
                o.HouseType = type;
                // A first chart without houses keeps that state, while the new type still becomes
                // the setting for the run.
                if (FirstChart->HouseSystem < NoHouses)
                    FirstChart->HouseSystem = type;
                if (second)
                    second->HouseSystem = type;
            }
        }
        if (given("houseorb"))
            o.HouseOrb = integer("houseorb");
        if (given("aspecttypes"))
            o.AspectTypes = integer("aspecttypes");
        if (given("zodiac")) {
            o.Zodiac = integer("zodiac");
            // The zodiac is stored in the chart as well as in the options, so the setting alone
            // wouldn't reach a chart that already exists.
            FirstChart->Zodiac = o.Zodiac;
            if (second)
                second->Zodiac = o.Zodiac;
        }
        if (given("dformat"))
            o.FDateFormat = integer("dformat");
        if (given("defaultgraphic"))
            o.DefaultGraphic = integer("defaultgraphic");
        if (given("zoom"))
            o.Zoom = number("zoom");
        if (given("database"))
            o.DataBaseDir = text("database");
        // A name that fails the check is passed over without a message and the current table stays
        // in use; the chart table below is treated alike.
        if (given("dbanatable") && sqltext::IsIdentifier(text("dbanatable")))
            o.SetAnalysisTable(text("dbanatable"));
        if (given("dbcharts") && TData::IsValidChartFileName(text("dbcharts")))
            o.SetChartTable(text("dbcharts"));
        if (given("dbuser"))
            o.DatabaseUser = text("dbuser");
        if (given("dbhost"))
            o.DatabaseHost = text("dbhost");
        if (given("dbpassword"))
            o.DatabasePassword = text("dbpassword");
        if (given("birthplace"))
            o.Birthplace = text("birthplace");
        if (given("country"))
            o.Country = integer("country");
        if (given("long"))
            o.Longitude = number("long");
        if (given("lat"))
            o.Latitude = number("lat");
        // Comes last because it works from the values assigned above.
        o.ApplyChartSettings();
    });
    // The charts were calculated under the earlier settings, so they are calculated again for the
    // tags that follow.
    TheCalc().CalcChart(*FirstChart);
    if (second)
        TheCalc().CalcChart(*second);
    return {};
}

bool tAstroHTMLpage::WriteIndexPage(QString& error)
{
    const QString folder = Env.CurrentFolder() + QStringLiteral("/internet/");
    QString page;
    // The page is produced in full before the output file is opened, so a template that fails
    // leaves the existing index page untouched.
    if (!Produce(folder + QStringLiteral("template.html"), page, error))
        return false;
    QFile out(folder + QStringLiteral("index.html"));
    // Opening with Truncate discards the old page, so a failure in the write itself no longer
    // leaves it in place. The text is stored as UTF-8.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(page.toUtf8()) < 0) {
        error = T(583).arg(out.fileName(), out.errorString());
        return false;
    }
    return true;
}
