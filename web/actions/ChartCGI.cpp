/*
 * Reads a web request into run-time options and a calculated chart, ready for a page to show. Run
 * fixes the order: page, options, chart, then template, each step relying on what the earlier ones
 * left in the shared charts and options. Problems with the input are not returned but gathered as
 * bits in the chart's ErrorFlags, which the actions test later. The remaining methods check or
 * adjust a single chart.
 */
#include "web/actions/ChartCGI.h"

#include "engine/calc/Angles.h"
#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/data/Data.h"
#include "engine/data/SqlText.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "engine/texts/Language.h"
#include "web/actions/WebResponse.h"
#include "web/pages/AstroHTMLpage.h"
#include "web/pages/WebRequest.h"

tChartCGI::tChartCGI(const tWebRequest* request, tWebResponse* response, tChart* firstChart, tChart* secondChart,
                     const tPageEnv& env)
    : Request(request), Response(response), FirstChart(firstChart), SecondChart(secondChart), Env(env)
{
    // Without a request the fields stay empty and the defaults apply.
    if (request)
        RequestFields = request->Fields();
}

tChartCGI::~tChartCGI() = default;

std::unique_ptr<THTMLpage> tChartCGI::MakePage()
{
    return CreatePage<tAstroHTMLpage>(Request, FirstChart, SecondChart, Env);
}

bool tChartCGI::Run()
{
    if (!Page)
        Page = MakePage();
    // Options go first because they set the chart's house system and the language before the chart
    // is read and calculated. FindTemplate goes last because its choice depends on the chart's
    // error flags.
    ReadOptions();
    ChartFromRequest();
    // A second chart made while reading belongs to the page as well.
    if (!Page->SecondChart)
        Page->SecondChart = SecondChart;
    FindTemplate();
    return true;
}

void tChartCGI::ReadOptions()
{
    // A field with an empty value counts as not given, so "showdegree=" leaves the option as it
    // is.
    const auto given = [this](const char* name) { return !RequestFields.Value(QString::fromLatin1(name)).isEmpty(); };
    const auto value = [this](const char* name) { return RequestFields.Value(QString::fromLatin1(name)); };
    const auto integer = [&](const char* name) { return StrToIntPrefix(value(name).toStdString()); };
    const auto flag = [&](const char* name) { return StrToBoolean(value(name).toStdString()); };
    // What a request sets holds for this run only.
    Env.Options->ChangeForRun([&](TOptions& o) {
        if (given("housetype")) {
            const int type = integer("housetype");
            // A house type outside 0 to 8 is ignored and the current one stays.
            if (type >= 0 && type <= 8)
                o.HouseType = type;
        }
        if (given("startgraphic"))
            o.StartGraphic = integer("startgraphic");
        if (given("showdegree"))
            o.ShowDegree = flag("showdegree");
        if (given("transparent"))
            o.transparent = flag("transparent");
        if (given("showsymbol"))
            o.ShowSymbol = flag("showsymbol");
        if (given("dformat"))
            o.FDateFormat = integer("dformat");
        if (given("lang") && Env.Language)
            Env.Language->SetLanguageCode(value("lang").toLower());
        if (given("user"))
            o.DatabaseUser = value("user");
        // A table name goes into SQL: only a plain identifier is taken.
        if (given("anatable") && sqltext::IsIdentifier(value("anatable")))
            o.SetAnalysisTable(value("anatable"));
        // Comes after the fields above so that it works on the values they set.
        o.ApplyChartSettings();
    });
    // Read after the change, so a house type from the request reaches the chart.
    FirstChart->HouseSystem = Env.Options->HouseType;
    if (Response) {
        // Clearing happens before FindTemplate and Produce, which only append to the content.
        Response->Content.clear();
        if (value("ssi") != QLatin1String("true"))
            Response->ContentType = QStringLiteral("text/html");
    }
}

void tChartCGI::ChartFromRequest()
{
    tChart& c = *FirstChart;
    c.Year = 2000;
    c.Month = 1;
    c.Day = 1;
    c.Hour = 12;
    c.Minute = 0;
    // Assigned, not added: flags from earlier use are wiped, and NoDate stands until a source
    // below supplies a date. The date and time above are placeholders until then.
    c.ErrorFlags = ChartError::NoDate;
    if (RequestFields.Has(QStringLiteral("filename"))) {
        ReadMemberFile(RequestFields.Value(QStringLiteral("filename")));
    } else {
        c.REFERENCE = RequestFields.Value(QStringLiteral("member")).toStdString();
        bool found = false;
        // Without a data source, or when the member isn't found, the chart is read from the
        // request's fields instead. With "recalc" the stored chart is loaded first and the fields
        // are then read over it, starting from an empty birthplace.
        if (!c.REFERENCE.empty() && Env.Data && Env.Data->LoadMemberChart(c)) {
            found = true;
            if (StrToBoolean(RequestFields.Value(QStringLiteral("recalc")).toStdString())) {
                c.BIRTHPLACE.clear();
                ReadChartParams();
            } else {
                c.ErrorFlags &= ~ChartError::NoDate;
            }
        }
        if (!found)
            ReadChartParams();
    }
    // The cookies only fill in values: NoDate stays set, so tNatal::NeedsInput still returns true.
    if (c.ErrorFlags & ChartError::NoDate) {
        const tRequestFields cookies = Request ? Request->CookieFields() : tRequestFields();
        const std::string date = cookies.Value(QStringLiteral("birthdate")).toStdString();
        const std::string time = cookies.Value(QStringLiteral("birthtime")).toStdString();
        if (date.size() >= 10) {
            // Fixed positions: "1987-03-05" gives 1987, 3 and 5. The clamp comes before the
            // narrowing to 16 bits, where -1 would otherwise become 65535; a 0 for month or day is
            // caught by CheckDate.
            c.Year = static_cast<std::uint16_t>(std::clamp(StrToIntPrefix(date.substr(0, 4)), 0, 65535));
            c.Month = static_cast<std::uint16_t>(std::clamp(StrToIntPrefix(date.substr(5, 2)), 0, 65535));
            c.Day = static_cast<std::uint16_t>(std::clamp(StrToIntPrefix(date.substr(8, 2)), 0, 65535));
        }
        if (time.size() >= 5) {
            c.Hour = static_cast<std::uint16_t>(std::clamp(StrToIntPrefix(time.substr(0, 2)), 0, 65535));
            c.Minute = static_cast<std::uint16_t>(std::clamp(StrToIntPrefix(time.substr(3, 2)), 0, 65535));
        }
    }
    // CheckDate may rewrite the year, so it must come before the calculation, which a bad date
    // skips.
    if (CheckDate(c))
        TheCalc().CalcChart(c);
    if (Env.Language && Env.Language->LanguageNumber() < 0)
        Env.Options->ChangeForRun([this](TOptions&) { Env.Language->SetLanguage(1); });
}

// Normalises the year in place and reports whether the date is valid. It adds BadDate on failure
// but does not clear an earlier one.
bool tChartCGI::CheckDate(tChart& chart)
{
    // Short years: 5 becomes 2005 and 10 becomes 2010, while 11 becomes 1911 and 87 becomes 1987.
    if (chart.Year < 100)
        chart.Year = static_cast<std::uint16_t>(chart.Year <= 10 ? chart.Year + 2000 : chart.Year + 1900);
    bool valid = true;
    // These dates are replaced by 1 January 2002, whereas a day beyond its month's length, such as
    // 31 April, is flagged below but kept as entered.
    if (chart.Year > 2100 || chart.Month > 12 || chart.Month < 1 || chart.Day < 1) {
        valid = false;
        chart.Year = 2002;
        chart.Month = 1;
        chart.Day = 1;
    }
    static const int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Testing valid first guarantees a month from 1 to 12 for the table index.
    if (valid && chart.Day > kMonthDays[chart.Month - 1])
        valid = false;
    if (!valid)
        chart.ErrorFlags |= ChartError::BadDate;
    return valid;
}

void tChartCGI::CheckTimeAdjust(tChart& chart)
{
    if (!Env.Data || !Env.Data->GetTimeAdjust(chart))
        chart.ErrorFlags |= ChartError::NoZone;
}

void tChartCGI::SetNow(tChart& chart) const
{
    // The current moment in the chart's own zone (local + zone = UT).
    const QDateTime utc = Env.CurrentDateTime().toUTC();
    // The zone must be set beforehand. It is subtracted: a zone of -1 hour turns 10:00 UT into
    // 11:00 local, and the date moves along when midnight is crossed. Seconds are not stored.
    const QDateTime local = utc.addSecs(-static_cast<qint64>(std::llround(DMMToDeg(chart.Zone) * 3600.0)));
    chart.Year = static_cast<std::uint16_t>(local.date().year());
    chart.Month = static_cast<std::uint16_t>(local.date().month());
    chart.Day = static_cast<std::uint16_t>(local.date().day());
    chart.Hour = static_cast<std::uint16_t>(local.time().hour());
    chart.Minute = static_cast<std::uint16_t>(local.time().minute());
}

// Switches houses off for a chart. The cusps lose both display and aspects, and ids the chart has
// no body for are skipped. StartGraphic is a shared option, so its change reaches beyond this
// chart for the rest of the run.
void tChartCGI::DropHouses(tChart& chart)
{
    chart.HouseSystem = NoHouses;
    Env.Options->ChangeForRun([](TOptions& o) { o.StartGraphic = 0; });
    for (int id = PointId::FirstCusp; id <= PointId::LastCusp; ++id)
        if (tPlanet* cusp = chart.BodyById(id)) {
            cusp->Visible = false;
            cusp->Aspects = false;
        }
}
