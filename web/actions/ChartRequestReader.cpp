/*
 * Turns the form fields of a request, or one line of a member file, into chart data. The first
 * chart is filled before the second, which starts from the first one's moment, place and zone and
 * then takes its own fields. Both go through ReadDate, where the word "now" ends the reading
 * early. Date and time numbers are clamped on the way in, and of the two charts only the first has
 * its date passed to CheckDate here.
 */
#include "web/actions/ChartCGI.h"

#include "engine/chart/Chart.h"
#include "engine/chart/Parms.h"
#include "engine/chart/TextHelpers.h"
#include "engine/data/Data.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Clamps before narrowing: -5 becomes 0 and 70000 becomes 65535, where a bare cast would wrap them
// to 65531 and 4464.
std::uint16_t Word(int value) { return static_cast<std::uint16_t>(std::clamp(value, 0, 65535)); }

int Integer(const QString& text) { return StrToIntPrefix(text.toStdString()); }

/// A number in the C locale; 0 when the text is none.
double Number(const QString& text)
{
    // "nan" and "inf" convert successfully, so the isfinite test is what keeps them out of zones
    // and coordinates.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

/// The text cut at its first character that is not a digit: the part
/// before it and the part after it.
std::pair<QString, QString> CutAtNonDigit(const QString& text)
{
    // The separator itself is dropped: "14h15" gives "14" and "15".
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text[i].isDigit())
            return {text.left(i), text.mid(i + 1)};
    return {text, QString()};
}

/// Hours and minutes of a time text ("14:15", "14h15", "2.15", "9"):
/// the text up to its first non-digit is the hour, the digits after it the
/// minute (0 when there are none).
void ReadTime(const QString& text, std::uint16_t& hour, std::uint16_t& minute)
{
    const auto [hours, rest] = CutAtNonDigit(text);
    const bool hasMinutes = hours.size() < text.size();
    hour = Word(Integer(hours));
    // The minute is cut a second time, so "2.15pm" yields 15 and the suffix is left for the
    // caller.
    minute = Word(hasMinutes ? Integer(CutAtNonDigit(rest).first) : 0);
}

void SetCuspAspects(tChart& chart, std::initializer_list<int> houses, bool inAspects)
{
    for (int house : houses)
        if (tPlanet* cusp = chart.HouseCusp(house))
            cusp->Aspects = inAspects;
}

}  // namespace

bool tChartCGI::ReadDate(tChart& chart, const QString& text, bool dropYearSign)
{
    chart.ErrorFlags &= ~ChartError::NoDate;
    if (text.compare(QLatin1String("now"), Qt::CaseInsensitive) == 0) {
        SetNow(chart);
        return true;
    }
    // "3/4/1990" gives 3, 4 and 1990: 3 April under format 1, 4 March under the default order.
    // Format 2 takes the year first.
    const auto [first, rest] = CutAtNonDigit(text);
    const auto [second, third] = CutAtNonDigit(rest);
    const int a = Integer(first), b = Integer(second);
    int c = Integer(third);
    int year = c, month = a, day = b;
    switch (Env.Options->DateFormat()) {
    case 1: day = a; month = b; year = c; break;
    case 2: year = a; month = b; day = c; break;
    default: break;
    }
    // The third part is not cut at a non-digit, so "3/4/-1990" keeps its minus; without abs, Word
    // would turn that year into 0.
    if (dropYearSign)
        year = std::abs(year);
    chart.Year = Word(year);
    chart.Month = Word(month);
    chart.Day = Word(day);
    return false;
}

// Fields are applied in a fixed order and later ones win, so moving a block changes which field
// decides.
void tChartCGI::ReadChartParams()
{
    tChart& c = *FirstChart;
    const auto value = [this](const char* name) { return RequestFields.Value(QString::fromLatin1(name)); };
    const auto given = [&](const char* name) { return !value(name).isEmpty(); };

    if (given("name"))
        c.NAME = value("name").toStdString();
    if (given("firstname"))
        c.FIRSTNAME = value("firstname").toStdString();
    // Unlike the names, the sex is overwritten even when its field is missing; whatever is not "f"
    // gives 1.
    c.SEX = value("sex") == QLatin1String("f") ? 0 : 1;
    if (given("birthplace"))
        c.BIRTHPLACE = value("birthplace").toStdString();
    if (given("country"))
        c.Country = Integer(value("country"));
    if (given("state"))
        c.State = Integer(value("state"));
    if (given("zodiac"))
        c.Zodiac = Integer(value("zodiac"));
    // Zone and coordinates become 0 when their fields are missing. This zone counts for "now",
    // which returns before the zone is set again below.
    c.Zone = Number(value("adjust"));
    c.Latitude = Number(value("lat"));
    if (c.Latitude == 0)
        c.Latitude = Number(value("lt"));
    c.Longitude = Number(value("long"));
    if (c.Longitude == 0)
        c.Longitude = Number(value("lg"));
    // A city is looked up only while the chart has no birthplace, whether from this request or
    // from before.
    if (given("citylist") && c.BIRTHPLACE.empty() && Env.Data)
        Env.Data->LoadCity(value("citylist"), c);

    if (given("date")) {
        // "now" calculates the chart at once; the time, house and zone fields below are not read.
        if (ReadDate(c, value("date"), true)) {
            TheCalc().CalcChart(c);
            return;
        }
    } else if (given("d1year")) {
        c.ErrorFlags &= ~ChartError::NoDate;
        c.Year = Word(Integer(value("d1year")));
        c.Month = Word(Integer(value("d1month")));
        c.Day = Word(Integer(value("d1day")));
    }

    const bool hasTime = given("time");
    const bool hasHour = !hasTime && given("d1hour");
    if (hasTime) {
        const QString time = value("time").toLower();
        ReadTime(time, c.Hour, c.Minute);
        // "12:30 am" becomes 0:30 and "2:15 pm" becomes 14:15, while "12:10 pm" and "14:15 pm"
        // keep their hour.
        if (time.contains(QLatin1String("am")) && c.Hour == 12)
            c.Hour = 0;
        if (time.contains(QLatin1String("pm")) && c.Hour < 12)
            c.Hour = static_cast<std::uint16_t>(c.Hour + 12);
    } else if (hasHour) {
        c.Hour = Word(Integer(value("d1hour")));
        c.Minute = Word(Integer(value("d1min")));
    }
    if (hasTime || hasHour)
        SetCuspAspects(c, {1, 10}, true);
    else
        c.HouseSystem = NoHouses;
    if (StrToBoolean(value("nohouses").toStdString()))
        c.HouseSystem = NoHouses;
    // A request can give a time and still ask for no houses; then the hour is kept. Noon is filled
    // in only when no time came at all.
    if (c.HouseSystem == NoHouses) {
        DropHouses(c);
        if (!hasTime && !hasHour) {
            c.Hour = 12;
            c.Minute = 0;
        }
    }

    // Set again after the city lookup, so the form's zone, and its coordinates when not blank, win
    // over anything the lookup stored.
    c.Zone = Integer(value("zone"));
    if (!value("long").trimmed().isEmpty())
        c.Longitude = Number(value("long"));
    if (!value("lat").trimmed().isEmpty())
        c.Latitude = Number(value("lat"));
    // The zone lookup runs only for an accepted date. A number in "adjust", such as 5.5, replaces
    // the whole-number zone; after a rejected date the "zone" value stays.
    if (CheckDate(c)) {
        const QString adjust = value("adjust").trimmed();
        if (adjust.isEmpty() || adjust.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
            CheckTimeAdjust(c);
        else
            c.Zone = Number(adjust);
    }
}

void tTwoChartAction::ChartFromRequest()
{
    if (!SecondChart) {
        ownSecond_ = std::make_unique<tChart>();
        SecondChart = ownSecond_.get();
    }
    tChart& second = *SecondChart;
    // Raised before any reading; only "date2" or "d2year" lowers it below, so a month or day alone
    // does not count as a date.
    second.ErrorFlags |= ChartError::NoDate;
    tChartAction::ChartFromRequest();
    // The second chart is a moment at the first chart's place and zone.
    tParms where;
    // Must follow the base call, which fills the first chart. Second-chart fields missing from the
    // request keep these copied values.
    FirstChart->GetWhenWhere(where);
    second.SetWhenWhere(where);
    second.Zone = FirstChart->Zone;

    const auto value = [this](const char* name) { return RequestFields.Value(QString::fromLatin1(name)); };
    const auto given = [&](const char* name) { return !value(name).isEmpty(); };
    if (given("date2")) {
        if (ReadDate(second, value("date2"), false)) {
            SetCuspAspects(second, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false);
            return;
        }
    }
    if (given("time2")) {
        ReadTime(value("time2"), second.Hour, second.Minute);
    } else if (!given("hour2") && !given("d2hour")) {
        // Without a time for the second chart its houses mean nothing, so its cusps leave both
        // drawing and aspects. The option change lasts for this run.
        Env.Options->ChangeForRun([](TOptions& o) { o.StartGraphic = 0; });
        second.HouseSystem = NoHouses;
        for (int id = PointId::FirstCusp; id <= PointId::LastCusp; ++id)
            if (tPlanet* cusp = second.BodyById(id)) {
                cusp->Visible = false;
                cusp->Aspects = false;
            }
    }
    // These single fields come after "date2" and "time2" and override the matching part of them.
    if (given("d2year")) {
        second.ErrorFlags &= ~ChartError::NoDate;
        second.Year = Word(Integer(value("d2year")));
    }
    if (given("d2month"))
        second.Month = Word(Integer(value("d2month")));
    if (given("d2day"))
        second.Day = Word(Integer(value("d2day")));
    if (given("d2hour"))
        second.Hour = Word(Integer(value("d2hour")));
    if (given("d2min"))
        second.Minute = Word(Integer(value("d2min")));
}

bool IsMemberFileName(const QString& name)
{
    // Refuses the empty name, which all_of would accept, and names made of dots alone, such as
    // "..".
    if (name.isEmpty() || name.count(QLatin1Char('.')) == name.size())
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar ch) {
        const char16_t c = ch.unicode();
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

void tChartCGI::ReadMemberFile(const QString& name)
{
    // A request names the file; only a bare name inside the folder of the
    // generated files is read, checked again once every link is resolved.
    if (!IsMemberFileName(name))
        return;
    const QString tmp = QFileInfo(Env.Options->GetDocumentRoot() + QStringLiteral("/tmp")).canonicalFilePath();
    if (tmp.isEmpty())
        return;
    // canonicalFilePath resolves links and is empty for a missing file, so the prefix test below
    // sees the real location. The added slash keeps a sibling such as "/tmp2" from matching
    // "/tmp".
    const QString file = QFileInfo(tmp + QStringLiteral("/~") + name).canonicalFilePath();
    if (file.isEmpty() || !file.startsWith(tmp + QLatin1Char('/')) || !QFileInfo(file).isFile())
        return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return;
    // Only the first line counts; its fields are separated by backslashes.
    const QString line = QString::fromUtf8(in.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    tChart& c = *FirstChart;
    c.ErrorFlags &= ~ChartError::NoDate;
    const QStringList f = line.split(QLatin1Char('\\'));
    // A short line is accepted: fields past its end read as empty text.
    const auto field = [&f](int i) { return i < f.size() ? f[i] : QString(); };
    c.NAME = field(0).toStdString();
    c.FIRSTNAME = field(1).toStdString();
    c.SEX = field(2) == QLatin1String("True") ? 1 : 0;
    const int houseSystem = Integer(field(3));
    // House systems 0 to 8 are kept; 9 or -1 becomes NoHouses.
    c.HouseSystem = houseSystem >= 0 && houseSystem <= 8 ? houseSystem : NoHouses;
    if (c.HouseSystem == NoHouses)
        Env.Options->ChangeForRun([](TOptions& o) { o.StartGraphic = 0; });
    c.BIRTHPLACE = field(4).toStdString();
    c.Year = Word(Integer(field(5)));
    c.Month = Word(Integer(field(6)));
    c.Day = Word(Integer(field(7)));
    c.Hour = Word(Integer(field(8)));
    c.Minute = Word(Integer(field(9)));
    c.Zone = Number(field(10));
    c.Latitude = Number(field(11));
    c.Longitude = Number(field(12));
}
