/*
 * Writes the parts of a page that lead to the next request: links, the chart image with its
 * clickable map, the folder index, the menu and the form fields. ChartQuery is shared by links,
 * menu and map, and packs the chart into a query so that the next request can rebuild it. InputTag
 * looks up the field's name in a table and hands over to a writer, which fills the field from the
 * chart, the second date or the request. The charts are read here and not changed.
 */
#include "web/pages/AstroHTMLpage.h"

#include "engine/calc/Angles.h"
#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/data/Data.h"
#include "engine/settings/Options.h"
#include "engine/texts/Language.h"
#include "engine/texts/ReportFormat.h"
#include "web/pages/ChartImages.h"

#include <QDir>

#include <algorithm>
#include <cmath>

using namespace ReportFormat;

namespace {

QString Num(long long n) { return QString::number(n); }

/// fixed(x, w, d) with its padding blanks trimmed.
QString Trimmed(double x, int w) { return Fixed(x, w, 2).trimmed(); }

// Plain A to Z; an accented capital doesn't count.
bool isUpperLetter(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

// The language menu's entries: file code and the language's own name.
const std::pair<const char*, const char*> kLanguageMenu[] = {
    {"de", "Deutsch"},  {"en", "English"}, {"es", "Espa\u00f1ol"}, {"fr", "Fran\u00e7ais"},
    {"gr", "Greek"},    {"it", "Italiano"}, {"nl", "Nederlands"}, {"pt", "Portugues"},
    {"fi", "Suomi"},    {"se", "Svenska"}, {"tr", "Turkish"}};

}  // namespace

// --- chart query and links ----------------------------------------------------------

QString tAstroHTMLpage::ChartQuery() const
{
    // A stored chart is passed on by its key alone, and member wins when the request has both. The
    // birth data is spelled out when neither is there.
    if (RequestFields.Has(QStringLiteral("member")))
        return QStringLiteral("member=") + UrlEncodeValue(RequestFields.Value(QStringLiteral("member")));
    if (RequestFields.Has(QStringLiteral("filename")))
        return QStringLiteral("filename=") + UrlEncodeValue(RequestFields.Value(QStringLiteral("filename")));
    // Goes through the virtual method, so a derived page can have its links identify another
    // chart.
    const tChart& c = LinkedChart();
    // Encoding keeps an ampersand or equals sign inside a name from being read as the start of
    // another field.
    const auto enc = [](const std::string& s) { return UrlEncodeValue(QString::fromStdString(s)); };
    QString query = QStringLiteral("name=") + enc(c.NAME) + QStringLiteral("&firstname=") + enc(c.FIRSTNAME) +
                    QStringLiteral("&birthplace=") + enc(c.BIRTHPLACE) + QStringLiteral("&lang=") +
                    UrlEncodeValue(Env.LanguageCode());
    // A missing sex stands for a man, which matches the empty value that InputSex gives to that
    // choice.
    if (c.SEX == 0)
        query += QStringLiteral("&sex=f");
    const QString y = Num(c.Year), m = Num(c.Month), d = Num(c.Day);
    // The format number travels with the date so that the receiver can tell day from month. 5
    // March 1990 is written 5/3/1990 under 1, 1990/3/5 under 2 and 3/5/1990 otherwise, where the
    // number sent is 0 whatever the setting holds.
    switch (DateFormat()) {
    case 1:
        query += QStringLiteral("&dformat=1&date=") + d + QLatin1Char('/') + m + QLatin1Char('/') + y;
        break;
    case 2:
        query += QStringLiteral("&dformat=2&date=") + y + QLatin1Char('/') + m + QLatin1Char('/') + d;
        break;
    default:
        query += QStringLiteral("&dformat=0&date=") + m + QLatin1Char('/') + d + QLatin1Char('/') + y;
        break;
    }
    // The decimals are trimmed because the blanks that pad them to width would end up in the
    // query: a zone of 1 is sent as 1.00.
    query += QStringLiteral("&time=") + Num(c.Hour) + QLatin1Char(':') + Num(c.Minute) + QStringLiteral("&country=") +
             Num(c.Country) + QStringLiteral("&state=") + Num(c.State) + QStringLiteral("&adjust=") +
             Trimmed(c.Zone, 8) + QStringLiteral("&long=") + Trimmed(c.Longitude, 8) + QStringLiteral("&lat=") +
             Trimmed(c.Latitude, 8);
    // Without it a chart of unknown time would come back with houses.
    if (!c.HasHouses())
        query += QStringLiteral("&nohouses=true");
    return query;
}

QString tAstroHTMLpage::LinkTag(tTagParams& params)
{
    QString href = params.Value(QStringLiteral("href"));
    const QString text = params.Value(QStringLiteral("value"));
    // An address that already has a question mark is left alone, so it must end in an ampersand
    // itself, as the menu's addresses do; otherwise the chart query would run into its last value.
    if (!href.contains(QLatin1Char('?')))
        href += QLatin1Char('?');
    // href and value are written once, as the link and its text.
    tTagParams attributes = params;
    // Works on a copy, so the caller's parameters stay complete.
    attributes.Remove(QStringLiteral("href"));
    attributes.Remove(QStringLiteral("value"));
    // The joined address is escaped as a whole because its ampersands stand inside an attribute.
    // The link text goes out as given and may hold HTML.
    return QStringLiteral("<a href=\"") + HtmlEscape(href + ChartQuery()) + QLatin1Char('"') +
           TagAttributes(attributes) + QLatin1Char('>') + text + QStringLiteral("</a>");
}

// --- image and image map ------------------------------------------------------------

QString tAstroHTMLpage::ImageTag(tTagParams& params)
{
    // When an image service is set it writes the entire tag, and the code below isn't reached.
    if (Env.Images)
        return Env.Images->ImageTag(*this, params);
    const tChart& c = *FirstChart;
    QString type = params.Value(QStringLiteral("type"));
    if (type.isEmpty())
        type = QStringLiteral("daisy14");
    // The last two characters of the type carry its number, so daisy14 gives 14. The number
    // decides the shape here and the layout in ImageMap.
    const int number = StrToIntPrefix(RightChars(type.toStdString(), 2));
    int width = StrToIntPrefix(params.Text(QStringLiteral("width")).toStdString());
    int height = StrToIntPrefix(params.Text(QStringLiteral("height")).toStdString());
    QString size;
    // With neither side given no size is sent, and ImageMap receives 0 for both and uses its
    // defaults.
    if (width != 0 || height != 0) {
        // Landscape, 4 to 3. The width leads when it is given, and a height alongside it is
        // replaced: 400 wide becomes 300 high, while a height of 300 alone gives a width of 400.
        if (number >= 10 && number <= 14) {
            if (width < 1)
                width = static_cast<int>(RoundEven(height * 4.0 / 3.0));
            else
                height = static_cast<int>(RoundEven(width * 3.0 / 4.0));
        } else if (number >= 20 && number <= 24) {
            // Portrait, 3 to 4: a width of 300 gives a height of 400.
            if (width < 1)
                width = static_cast<int>(RoundEven(height * 3.0 / 4.0));
            else
                height = static_cast<int>(RoundEven(width * 4.0 / 3.0));
        } else if (width < 1) {
            // The remaining types are square, so one side is copied to the other.
            width = height;
        } else {
            height = width;
        }
        size = QStringLiteral("&x=") + Num(width) + QStringLiteral("&y=") + Num(height);
    }
    // An image address built from birth data must say that the time is unknown, or the picture
    // would be drawn with houses.
    QString extras = c.HasHouses() ? QString() : QStringLiteral("&nohouses=true");
    for (const char* name : {"transparent", "showsymbol", "startgraphic", "showdegree"})
        if (params.Has(QString::fromLatin1(name)))
            extras += QLatin1Char('&') + QString::fromLatin1(name) + QLatin1Char('=') +
                      UrlEncodeValue(params.Value(QString::fromLatin1(name)));
    // The name ties the image to its map and becomes part of the hover function names, so a random
    // number makes a clash between several images on a page unlikely.
    const QString mapName = Num(Env.RandomBelow(101));

    QString source = QStringLiteral("/cgi-bin/graphic/") + UrlEncodeValue(type);
    if (RequestFields.Has(QStringLiteral("filename")))
        source += QStringLiteral("?filename=") + UrlEncodeValue(RequestFields.Value(QStringLiteral("filename")));
    else if (RequestFields.Has(QStringLiteral("member")))
        source += QStringLiteral("?member=") + UrlEncodeValue(RequestFields.Value(QStringLiteral("member")));
    else
        source += QStringLiteral("?dformat=2&date=") + Num(c.Year) + QLatin1Char('/') + Num(c.Month) + QLatin1Char('/') +
                  Num(c.Day) + QStringLiteral("&time=") + Num(c.Hour) + QLatin1Char('.') + Num(c.Minute) +
                  QStringLiteral("&lat=") + Trimmed(c.Latitude, 6) + QStringLiteral("&long=") + Trimmed(c.Longitude, 7) +
                  QStringLiteral("&adjust=") + Trimmed(c.Zone, 6);
    source += QStringLiteral("&lang=") + UrlEncodeValue(Env.LanguageCode()) + size + extras;

    // The address is escaped after it is complete; its parts were URL-encoded one by one before,
    // which is a separate step and can't replace this one.
    const QString element = QStringLiteral("<img src=\"") + HtmlEscape(source) + QLatin1Char('"') +
                            TagAttributes(params) + QStringLiteral(" usemap=\"#") + mapName + QStringLiteral("\">");
    return QStringLiteral("<b>") + T(454) + QStringLiteral("</b><br>\r\n") + element +
           ImageMap(mapName, type, width, height);
}

QString tAstroHTMLpage::ImageMap(const QString& mapName, const QString& type, int width, int height) const
{
    // The two functions are named after the map, because all scripts of a page share one set of
    // names.
    QString text = QStringLiteral("\r\n<SCRIPT language=\"JavaScript\" type=\"text/javascript\">\n<!--\nfunction hover") +
                   mapName + QStringLiteral("(){self.status=\"Click for more information\";};\nfunction hoveroff") +
                   mapName + QStringLiteral("(){self.status=document.title;};\r\n//--></SCRIPT>");
    // Must be read from the type in the same way as in ImageTag, so that the map fits the picture.
    const int number = StrToIntPrefix(RightChars(type.toStdString(), 2));
    const auto round = [](double x) { return static_cast<int>(RoundEven(x)); };
    // A side that is 0 is derived from the other, and with both 0 a default width is used: 800 by
    // 600 for landscape, 450 by 600 for portrait, 600 by 600 for square.
    int W = width, H = height;
    if (number >= 11 && number <= 14) {
        if (W == 0)
            W = H != 0 ? round(H * 4.0 / 3.0) : 800;
        if (H == 0)
            H = round(W * 3.0 / 4.0);
    } else if (number >= 21 && number <= 24) {
        if (W == 0)
            W = H != 0 ? round(H * 3.0 / 4.0) : 450;
        if (H == 0)
            H = round(W * 4.0 / 3.0);
    } else {
        if (W == 0)
            W = H != 0 ? H : 600;
        if (H == 0)
            H = W;
    }
    // The centre, the innermost ring, the distance between rings (0 for a single ring) and the
    // radius of a clickable circle, all in pixels.
    int cx = 0, cy = 0, r0 = 0, dr = 0, rad = 12;
    // The fractions describe where each chart type has its points, so a change to a drawing's
    // layout needs a change here. Type 14 at 800 by 600 gives the centre 500, 276, an inner ring
    // of 141 and a step of 20.
    switch (number) {
    case 2: cx = cy = W / 2; r0 = round(W * 0.35 * 0.34); dr = round(W * 0.35 * 0.22); rad = 15; break;
    case 3:
    case 4: cx = cy = W / 2; r0 = round(W * 0.44 * 0.63); dr = round(W * 0.44 * 0.09); rad = 14; break;
    case 11: cx = round(W * 0.625); cy = round(H * 0.5); r0 = round(W * 0.285); break;
    case 12: cx = round(W * 0.625); cy = round(H * 0.5); r0 = round(W * 0.2 * 0.34); dr = round(W * 0.2 * 0.22); rad = 15; break;
    case 13:
    case 14: cx = round(W * 0.625); cy = round(H * 0.46); r0 = round(W * 0.28 * 0.63); dr = round(W * 0.28 * 0.09); break;
    case 21: cx = W / 2; cy = round(H * 0.375); r0 = round(W * 0.385); break;
    case 22: cx = W / 2; cy = round(H * 0.375); r0 = round(W * 0.31 * 0.275); dr = round(W * 0.31 * 0.22); rad = 11; break;
    case 23: cx = W / 2; cy = round(H * 0.35); r0 = round(W * 0.44 * 0.6); dr = round(W * 0.44 * 0.1); break;
    case 24: cx = W / 2; cy = round(H * 0.35); r0 = round(W * 0.44 * 0.57); dr = round(W * 0.44 * 0.1); break;
    default: cx = cy = round(W * 0.48); r0 = round(W * 0.39); break;
    }
    text += QStringLiteral("\n<map NAME=\"") + mapName + QStringLiteral("\">\n");
    const tChart& c = *FirstChart;
    // Positions are measured from the first house cusp, which puts that cusp at the left edge of
    // the wheel. Without houses, longitude 0 lies there.
    const double a0 = c.HasHouses() ? DegToRad(c.CuspLongitude(1)) : 0.0;
    // Built once, since the ten areas differ just in the planet number placed before it.
    const QString query = HtmlEscape(QLatin1Char('&') + ChartQuery());
    for (int i = 1; i <= 10; ++i) {
        const double a = DegToRad(c.BodyLongitude(i)) - a0;
        // Spreads the points over three rings so that close neighbours can still be clicked apart.
        // With rings of 141 and a step of 20, point 1 lies at 161, point 2 at 181 and point 3 at
        // 141.
        const int r = dr == 0 ? r0 : (i % 3) * dr + r0;
        // The cosine is subtracted, so angle 0 points left, and since y grows downwards the angles
        // run counterclockwise. Point 1 of that example, 90 degrees past the cusp, lands at 500,
        // 437, straight below the centre.
        const int x = cx - round(std::cos(a) * r);
        const int y = round(std::sin(a) * r) + cy;
        text += QStringLiteral("<area SHAPE=\"circle\" COORDS=\"") + Num(x) + QLatin1Char(',') + Num(y) + QLatin1Char(',') +
                Num(rad) + QStringLiteral("\" HREF=\"/cgi-bin/astro/planetinfo?planet=") + Num(i) + query +
                QStringLiteral("\" onMouseOver=\"hover") + mapName + QStringLiteral("()\" onMouseOut=\"hoveroff") +
                mapName + QStringLiteral("()\" target=\"_blank\">\n");
    }
    return text + QStringLiteral("</map>");
}

// --- index, menu, hidden ----------------------------------------------------------------

QString tAstroHTMLpage::IndexEntry(const QString& name, const QString& attributes) const
{
    static const QStringList kSkipped = {QStringLiteral("template"), QStringLiteral("images"), QStringLiteral("banner"),
                                         QStringLiteral(".."), QStringLiteral(".")};
    // Compared in lower case, so Images is skipped as well as images.
    if (kSkipped.contains(name.toLower()))
        return {};
    // Folder names keep their case: on this system it is part of the name.
    QString label = name;
    // The underscore is replaced in the label but not in the address: New_York is shown as New
    // York and still links to the real folder.
    label.replace(QLatin1Char('_'), QLatin1Char(' '));
    return QStringLiteral("<a href=\"") + HtmlEscape(UrlEncodeValue(name)) + QStringLiteral("/index.html\"") +
           attributes + QLatin1Char('>') + HtmlEscape(label) + QStringLiteral("</a><br>\r\n");
}

QString tAstroHTMLpage::IndexTag(tTagParams& params)
{
    const QDir internet(Env.CurrentFolder() + QStringLiteral("/internet"));
    QStringList lines;
    // AllEntries returns files along with folders, so the test for a dot below sorts out names
    // such as index.html. A folder with a dot in its name is left out too.
    for (const QString& name : internet.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (name.contains(QLatin1Char('.')))
            continue;
        const QString line = IndexEntry(name, TagAttributes(params));
        if (!line.isEmpty())
            lines.append(line);
    }
    // The lines differ first at the folder name, so sorting them sorts by name. The comparison is
    // case-sensitive and puts Zebra before apple.
    lines.sort();
    return lines.join(QString());
}

QString tAstroHTMLpage::MenuTag(tTagParams& params)
{
    struct tEntry {
        const char* parameter;
        const char* address;
        int text;
    };
    // Each address ends in a question mark or an ampersand, so that the chart query can be
    // appended directly.
    static const tEntry kEntries[] = {{"now", "/cgi-bin/astro/compd?date2=now&", 462},
                                      {"prev", "/cgi-bin/astro/prev?date2=now&", 77},
                                      {"comp2", "/cgi-bin/astro/comp2?", 452},
                                      {"comp2fast", "/cgi-bin/astro/comp2f?", 452},
                                      {"natal", "/cgi-bin/astro/natal?", 90}};
    QString text = QStringLiteral("<table border=1><tr><th>") + T(453) + QStringLiteral("</th></tr><tr><td>");
    const QString query = ChartQuery();
    // Naming an entry in the tag removes it from the menu, whatever value it is given; a tag
    // without parameters shows all five.
    for (const tEntry& e : kEntries)
        if (!params.Has(QString::fromLatin1(e.parameter)))
            text += QStringLiteral("<a href=\"") + HtmlEscape(QString::fromLatin1(e.address) + query) +
                    QStringLiteral("\">") + T(e.text) + QStringLiteral("</a><br>\n");
    return text + QStringLiteral("</td></tr></table>");
}

QString tAstroHTMLpage::HiddenTag(tTagParams& params)
{
    // One name is both the key looked up in the request and the name of the field, so the value is
    // carried on to the next request.
    const QString name = params.Raw(QStringLiteral("name"));
    QString value = RequestFields.Value(name);
    // Language and date format fall back to the current ones, so that a form keeps them even when
    // the request didn't state them. Other names are written with an empty value.
    if (value.isEmpty() && name == QLatin1String("lang"))
        value = Env.LanguageCode();
    if (value.isEmpty() && name == QLatin1String("dformat"))
        value = Num(DateFormat());
    return QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"") + HtmlEscape(name) + QStringLiteral("\" value=\"") +
           HtmlEscape(value) + QStringLiteral("\">");
}

// --- input tag and its writers --------------------------------------------------------------

QString tAstroHTMLpage::InputTag(tTagParams& params)
{
    using tWriter = QString (tAstroHTMLpage::*)(tTagParams&);
    // Paired names such as d1year and d2year share a writer, which reads the name again to tell
    // the first date from the second. Calls through these pointers are still virtual, so a derived
    // page's override is used.
    static const std::pair<const char*, tWriter> kWriters[] = {
        {"langmenu", &tAstroHTMLpage::InputLangMenu},   {"adjust", &tAstroHTMLpage::InputAdjust},
        {"date", &tAstroHTMLpage::InputDate},           {"date2", &tAstroHTMLpage::InputDate},
        {"d1year", &tAstroHTMLpage::InputYear},         {"d2year", &tAstroHTMLpage::InputYear},
        {"d1month", &tAstroHTMLpage::InputMonth},       {"d2month", &tAstroHTMLpage::InputMonth},
        {"d1day", &tAstroHTMLpage::InputDay},           {"d2day", &tAstroHTMLpage::InputDay},
        {"time", &tAstroHTMLpage::InputTime},           {"time2", &tAstroHTMLpage::InputTime},
        {"d1hour", &tAstroHTMLpage::InputHour},         {"d2hour", &tAstroHTMLpage::InputHour},
        {"d1min", &tAstroHTMLpage::InputMinute},        {"d2min", &tAstroHTMLpage::InputMinute},
        {"name", &tAstroHTMLpage::InputName},           {"firstname", &tAstroHTMLpage::InputFirstName},
        {"sex", &tAstroHTMLpage::InputSex},             {"dformat", &tAstroHTMLpage::InputDFormat},
        {"nohouses", &tAstroHTMLpage::InputNoHouses},   {"housestype", &tAstroHTMLpage::InputHousesType},
        {"city", &tAstroHTMLpage::InputCity},           {"citylist", &tAstroHTMLpage::InputCityList}};
    const QString name = params.Value(QStringLiteral("name"));
    for (const auto& [writerName, writer] : kWriters)
        if (name == QLatin1String(writerName))
            return (this->*writer)(params);
    // An unknown name leaves nothing on the page.
    return {};
}

// Writes one option for each number of the range. A selected value outside the range marks none,
// and the browser then shows the first, so callers pass a value that fits. Labels are inserted
// unescaped; without a label function the number itself is shown.
QString tAstroHTMLpage::selectOptions(const QString& selectName, int first, int last, int selected,
                                      const std::function<QString(int)>& label) const
{
    QString text = QStringLiteral("<select name=") + selectName + QLatin1Char('>');
    for (int n = first; n <= last; ++n)
        text += QStringLiteral("<option value=") + Num(n) + (n == selected ? QStringLiteral(" selected>") : QStringLiteral(">")) +
                (label ? label(n) : Num(n));
    return text + QStringLiteral("</select>");
}

// A null second chart stays null here, and DateOf turns that into zeros.
const tDateTimeRec* tAstroHTMLpage::SecondDate() const { return SecondChart; }

const tDateTimeRec* tAstroHTMLpage::DateOf(bool forSecond) const
{
    // Static because a pointer to it is returned. Its zeros make the date lists start at their
    // defaults, 2002 and 1 January, and the time at 0.
    static const tDateTimeRec none{0, 0, 0, 0, 0};
    if (!forSecond)
        return FirstChart;
    const tDateTimeRec* second = SecondDate();
    return second ? second : &none;
}

QString tAstroHTMLpage::InputLangMenu(tTagParams&)
{
    const QString current = Env.LanguageCode();
    QString text = QStringLiteral("<select name=\"lang\">");
    // The codes are plain letters, but the labels contain accented ones and are therefore read as
    // UTF-8. A current language that isn't in the list leaves every entry unmarked.
    for (const auto& [code, label] : kLanguageMenu)
        text += QStringLiteral("<option value=\"") + QString::fromLatin1(code) + QLatin1Char('"') +
                (current == QLatin1String(code) ? QStringLiteral(" selected") : QString()) + QLatin1Char('>') +
                QString::fromUtf8(label);
    return text + QStringLiteral("</select>");
}

QString tAstroHTMLpage::InputAdjust(tTagParams&)
{
    const tChart& c = *FirstChart;
    // The zone is asked for just when a city was chosen from the list, bit 8 of the error flags is
    // set and the chart has houses. A chart of unknown time has no use for it.
    if (!RequestFields.Has(QStringLiteral("citylist")) || (c.ErrorFlags & 8) == 0 || !c.HasHouses())
        return {};
    // The value 255 stands for no zone; an estimate then comes from the longitude, at 15 degrees
    // an hour. Longitude 31 gives 2.07, which is offered as 2.
    const double zone = c.Zone == 255 ? c.Longitude / 15.0 : c.Zone;
    return T(269) + QStringLiteral("<br><INPUT TYPE=\"TEXT\" NAME=\"adjust\" value=\"") + Num(RoundEven(zone)) +
           QStringLiteral("\">");
}

QString tAstroHTMLpage::InputDate(tTagParams& params)
{
    const tChart& c = *FirstChart;
    const QString name = params.Text(QStringLiteral("name"));
    QString value;
    if (name == QLatin1String("date2")) {
        // The second date is returned just as it was entered, which also keeps words such as now.
        value = RequestFields.Value(QStringLiteral("date2"));
    } else if (c.Year != 0) {
        const QString y = Num(c.Year), m = Num(c.Month), d = Num(c.Day);
        switch (DateFormat()) {
        case 0: value = m + QLatin1Char('/') + d + QLatin1Char('/') + y; break;
        case 1: value = d + QLatin1Char('/') + m + QLatin1Char('/') + y; break;
        case 2: value = y + QLatin1Char('/') + m + QLatin1Char('/') + d; break;
        default: value = QStringLiteral("01/01/2000"); break;
        }
    }
    // Bit 1 of the error flags puts text 448 above the field, so the visitor sees it next to the
    // date.
    return ((c.ErrorFlags & 1) ? T(448) + QStringLiteral("<br>") : QString()) +
           QStringLiteral("<INPUT TYPE=\"TEXT\" NAME=\"") + HtmlEscape(name) + QStringLiteral("\" value=\"") +
           HtmlEscape(value) + QStringLiteral("\">");
}

QString tAstroHTMLpage::InputYear(tTagParams& params)
{
    const bool second = params.Text(QStringLiteral("name")) == QLatin1String("d2year");
    const int year = DateOf(second)->Year;
    // An unset year starts the list at 2002 instead of 0, which would stretch the list back two
    // thousand years.
    const int selected = year == 0 ? 2002 : year;
    // The list covers the chart's year and a century past the current year,
    // so that a submit never moves the year and a technique's target date
    // (a progression, a return) may lie ahead.
    const int now = Env.CurrentDateTime().date().year();
    // With 2024 as the current year, a chart of 1950 gets the years 1920 to 2124, and a chart of
    // 1890 extends the start to 1890.
    return selectOptions(second ? QStringLiteral("d2year") : QStringLiteral("d1year"), std::min({1920, selected, now}),
                         std::max({2010, selected, now + YearsAhead}), selected, {});
}

QString tAstroHTMLpage::InputMonth(tTagParams& params)
{
    const bool second = params.Text(QStringLiteral("name")) == QLatin1String("d2month");
    const int month = DateOf(second)->Month;
    // The names are labels; the submitted values remain 1 to 12 in any language. Without a
    // language object the numbers are shown.
    return selectOptions(second ? QStringLiteral("d2month") : QStringLiteral("d1month"), 1, 12, month == 0 ? 1 : month,
                         [this](int n) { return Env.Language ? Env.Language->MonthName(n) : Num(n); });
}

QString tAstroHTMLpage::InputDay(tTagParams& params)
{
    const bool second = params.Text(QStringLiteral("name")) == QLatin1String("d2day");
    const int day = DateOf(second)->Day;
    // Offers 31 days for every month, since the list is written before the visitor picks one.
    return selectOptions(second ? QStringLiteral("d2day") : QStringLiteral("d1day"), 1, 31, day == 0 ? 1 : day, {});
}

QString tAstroHTMLpage::InputTime(tTagParams& params)
{
    const bool second = params.Text(QStringLiteral("name")) == QLatin1String("time2");
    const tDateTimeRec& when = *DateOf(second);
    // Hour and minute are joined by a point and the minute is padded to two digits, so five past
    // nine reads 9.05.
    return QStringLiteral("<INPUT TYPE=\"TEXT\" NAME=\"") + (second ? QStringLiteral("time2") : QStringLiteral("time")) +
           QStringLiteral("\" value=\"") + Num(when.Hour) + QLatin1Char('.') +
           QStringLiteral("%1").arg(when.Minute, 2, 10, QLatin1Char('0')) + QStringLiteral("\">");
}

QString tAstroHTMLpage::InputHour(tTagParams& params)
{
    const bool second = params.Text(QStringLiteral("name")) == QLatin1String("d2hour");
    return selectOptions(second ? QStringLiteral("d2hour") : QStringLiteral("d1hour"), 0, 23,
                         DateOf(second)->Hour, [](int h) {
                             // The labels explain the 24-hour value in words: 0 is midnight, 12 is
                             // noon, 9 reads 9 am and 15 reads 15 = 3 pm.
                             if (h == 0)
                                 return QStringLiteral("0 midnight");
                             if (h == 12)
                                 return QStringLiteral("12 noon");
                             if (h < 12)
                                 return Num(h) + QStringLiteral(" am");
                             return Num(h) + QStringLiteral(" = ") + Num(h - 12) + QStringLiteral(" pm");
                         });
}

QString tAstroHTMLpage::InputMinute(tTagParams& params)
{
    const bool second = params.Text(QStringLiteral("name")) == QLatin1String("d2min");
    return selectOptions(second ? QStringLiteral("d2min") : QStringLiteral("d1min"), 0, 59,
                         DateOf(second)->Minute, {});
}

QString tAstroHTMLpage::InputName(tTagParams&)
{
    // Escaping keeps a quotation mark in the name from ending the attribute early.
    return QStringLiteral("<INPUT type=\"text\" name=\"name\" value=\"") + HtmlEscape(QString::fromStdString(FirstChart->NAME)) +
           QStringLiteral("\">");
}

QString tAstroHTMLpage::InputFirstName(tTagParams&)
{
    return QStringLiteral("<INPUT type=\"text\" name=\"firstname\" value=\"") +
           HtmlEscape(QString::fromStdString(FirstChart->FIRSTNAME)) + QStringLiteral("\">");
}

QString tAstroHTMLpage::InputSex(tTagParams&)
{
    // A value of 1 marks the first button and any other marks the second, so one of the two is
    // checked in each case.
    const bool man = FirstChart->SEX == 1;
    return T(307) + QStringLiteral(" <INPUT type=\"radio\" name=\"sex\" value=\"\"") +
           (man ? QStringLiteral(" checked") : QString()) + QStringLiteral("> ") + T(308) +
           QStringLiteral("<INPUT type=\"radio\" name=\"sex\" value=\"f\"") + (man ? QString() : QStringLiteral(" checked")) +
           QStringLiteral(">");
}

QString tAstroHTMLpage::InputDFormat(tTagParams&)
{
    // A format other than 1 or 2 is shown as 0, in line with the number ChartQuery sends.
    const int format = DateFormat() == 1 || DateFormat() == 2 ? DateFormat() : 0;
    // Indexed by the format number, so the order must stay that of formats 0, 1 and 2.
    const int texts[] = {446, 447, 467};
    QString text = QStringLiteral("<select name=\"dformat\" size=\"2\">");
    for (int n = 0; n <= 2; ++n)
        text += QStringLiteral("<option value=\"") + Num(n) + QLatin1Char('"') +
                (n == format ? QStringLiteral(" selected") : QString()) + QLatin1Char('>') + T(texts[n]);
    return text + QStringLiteral("</select>");
}

QString tAstroHTMLpage::InputNoHouses(tTagParams&)
{
    // A browser sends a checkbox when it is ticked and omits it otherwise, so the field's presence
    // carries the meaning, as in ChartQuery.
    return QStringLiteral("<INPUT type=\"CHECKBOX\" name=\"nohouses\" value=\"true\"") +
           (FirstChart->HasHouses() ? QString() : QStringLiteral(" checked")) + QLatin1Char('>');
}

// Writes no field, so the tag disappears from the page.
QString tAstroHTMLpage::InputHousesType(tTagParams&) { return {}; }

QString tAstroHTMLpage::InputCity(tTagParams& params)
{
    // The chart's place comes first, then what was typed, then the earlier choice from the list.
    QString place = QString::fromStdString(FirstChart->BIRTHPLACE);
    if (place.isEmpty())
        place = RequestFields.Value(QStringLiteral("city"));
    if (place.isEmpty())
        place = RequestFields.Value(QStringLiteral("citylist"));
    // A list of matches is preferred. Without a place, a database or a match the visitor gets a
    // text field that still holds what was entered.
    const QString list = place.isEmpty() ? QString() : InputCityList(params);
    if (!list.isEmpty())
        return list;
    return QStringLiteral("<INPUT TYPE=\"TEXT\" NAME=\"city\" SIZE=20 MAXLENGTH=20 value=\"") + HtmlEscape(place) +
           QStringLiteral("\">");
}

QString tAstroHTMLpage::InputCityList(tTagParams&)
{
    QString place = QString::fromStdString(FirstChart->BIRTHPLACE);
    if (place.isEmpty())
        place = RequestFields.Value(QStringLiteral("city"));
    if (place.isEmpty()) {
        place = RequestFields.Value(QStringLiteral("citylist"));
        // A list entry carries more than the city's name, so it is cut at the bracket or, without
        // one, at the comma: Paris (France) is searched as Paris.
        qsizetype cut = place.indexOf(QLatin1Char('('));
        if (cut < 0)
            cut = place.indexOf(QLatin1Char(','));
        if (cut >= 0)
            place = place.left(cut);
        place = place.trimmed();
    }
    // Raises a small first letter, so that paris is looked up as Paris.
    if (!place.isEmpty() && place[0] >= QLatin1Char('a') && place[0] <= QLatin1Char('z'))
        place[0] = place[0].toUpper();
    // A capital in second place is taken as a sign of typing in capitals: PARIS becomes Paris,
    // while New York stays as it is.
    if (place.size() >= 2 && isUpperLetter(place[1]))
        place = place.left(1) + place.mid(1).toLower();
    QStringList cities;
    if (Env.Data) {
        Env.Data->FindCities(cities, place);
        // Drops one letter at a time from the end until something is found, so a misspelt ending
        // still brings up similar names: Parisx is tried again as Paris. The last attempt uses a
        // single letter, and an empty name is never reached by shortening.
        while (cities.isEmpty() && place.size() >= 2) {
            place.chop(1);
            Env.Data->FindCities(cities, place);
        }
    }
    // The empty result tells InputCity to offer its text field instead.
    if (cities.isEmpty())
        return {};
    QString text = QStringLiteral("<select name=\"citylist\" size=\"10\">");
    for (qsizetype i = 0; i < cities.size(); ++i) {
        const QString city = HtmlEscape(cities[i]);
        // The first match is preselected, so submitting without a click still sends a city. The
        // text is both value and label, and it comes back as the citylist field handled above.
        text += QStringLiteral("<option value=\"") + city + QLatin1Char('"') +
                (i == 0 ? QStringLiteral(" selected") : QString()) + QLatin1Char('>') + city;
    }
    return text + QStringLiteral("</select>");
}
