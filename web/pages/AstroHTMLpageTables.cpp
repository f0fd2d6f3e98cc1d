/*
 * Builds the HTML tables that a page's table tag can ask for, all drawn from the chart in
 * FirstChart, which must be set. TableTag reads the tag's type, picks the matching row builder and
 * puts its result inside a table element, so the builders return content without that element.
 * Points are reached in two ways that must not be mixed: by id through BodyById, which may find
 * nothing, and by 1-based position through BodyByIndex. The builders write cells piecemeal, often
 * leaving one open for the next piece to close.
 */
#include "web/pages/AstroHTMLpage.h"

#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Values.h"
#include "engine/texts/Analysis.h"
#include "engine/texts/ReportFormat.h"

using namespace ReportFormat;

QString tAstroHTMLpage::TableTag(tTagParams& params)
{
    const QString type = params.Value(QStringLiteral("type"));
    // The type is taken out before TagAttributes runs, so only the remaining parameters can become
    // attributes of the table element.
    params.Remove(QStringLiteral("type"));
    const QString open = QStringLiteral("<table") + TagAttributes(params) + QLatin1Char('>');
    const QString close = QStringLiteral("</table>");
    using tRows = QString (tAstroHTMLpage::*)();
    static const std::pair<const char*, tRows> kTables[] = {
        {"planethouse", &tAstroHTMLpage::TablePlanetHouse}, {"list", &tAstroHTMLpage::TableList},
        {"planets", &tAstroHTMLpage::TablePlanets},         {"planetsext", &tAstroHTMLpage::TablePlanetsExt},
        {"signtypes", &tAstroHTMLpage::TableSignTypes},     {"aspects", &tAstroHTMLpage::TableAspects},
        {"values", &tAstroHTMLpage::TableValues},           {"numero", &tAstroHTMLpage::TableNumero},
        {"chinese", &tAstroHTMLpage::TableChinese}};
    // The comparison is exact and case-sensitive, so "planets" cannot catch "planetsext" and the
    // order of the entries does not matter.
    for (const auto& [name, rows] : kTables)
        if (type == QLatin1String(name))
            return open + (this->*rows)() + close;
    // A missing or unknown type ends here and gives three tables, each opened with the same
    // attributes.
    return open + TablePlanets() + close + QStringLiteral("<br>") + open + TablePlanetsExt() + close +
           QStringLiteral("<br>") + open + TableSignTypes() + close;
}

QString tAstroHTMLpage::TablePlanets()
{
    const tChart& c = *FirstChart;
    // The heading spans 3 + 1 + 3 columns: name, sign and degree of a point, a gap, then the same
    // three for a house cusp.
    QString rows = QStringLiteral("<tr><th colspan=\"3\">") + ZodiacText() +
                   QStringLiteral("</th><th>&nbsp;</th><th colspan=\"3\">") +
                   (c.HasHouses() ? HouseSystemText(false) : T(15)) + QStringLiteral("</th></tr>");
    // The number serves twice, as point id on the left and as house number on the right. The
    // halves are otherwise unrelated: row 4 shows point 4 beside cusp 4, not the house point 4
    // stands in.
    for (int id = 1; id <= 12; ++id) {
        const tPlanet* point = c.BodyById(id);
        if (!point)
            continue;
        int sign = 1;
        double degree = 0;
        SignAndDegree(point->GetLongitude(), sign, degree);
        rows += QStringLiteral("<tr><td>") + PointName(c, id) + QStringLiteral("</td><td>") + SignName(sign) +
                QStringLiteral("</td><td align=\"right\">") + Fixed(degree, 5, 2) +
                (c.Retrograde(id) ? RMark() : QString());
        // The degree cell is still open here. Both branches close it and leave their own last cell
        // open for the shared row ending; the colspan of 3 keeps rows without houses at seven
        // columns.
        if (!c.HasHouses()) {
            rows += QStringLiteral("</td><td>&nbsp;</td><td colspan=\"3\">&nbsp;");
        } else {
            const tPlanet* cusp = c.HouseCusp(id);
            // This overwrites the sign and degree of the point, so the left half must already be
            // in the row.
            SignAndDegree(c.CuspLongitude(id), sign, degree);
            rows += QStringLiteral("</td><td>&nbsp;</td><td>") + (cusp ? PointName(c, cusp->NUM) : QString()) +
                    QStringLiteral("</td><td>") + SignName(sign) + QStringLiteral("</td><td>") + Fixed(degree, 5, 2);
        }
        rows += QStringLiteral("</td></tr>");
    }
    return rows;
}

QString tAstroHTMLpage::TablePlanetsExt()
{
    const tChart& c = *FirstChart;
    QString rows;
    // The position is a place in the chart's list, not an id. A chart with fewer than 25 entries
    // gives no rows.
    for (int position = 25; position <= c.Count(); ++position) {
        const tPlanet* point = c.BodyByIndex(position);
        if (PointId::IsHouseRuler(point->NUM) || !point->HasPlace())
            continue;
        int sign = 1;
        double degree = 0;
        SignAndDegree(point->GetLongitude(), sign, degree);
        // The name is raw text and is escaped before it enters the markup.
        rows += QStringLiteral("<tr><td>") + HtmlEscape(QString::fromStdString(point->Name())) +
                QStringLiteral("</td><td>") + SignName(sign) + QStringLiteral("</td><td align=\"right\">") +
                Fixed(degree, 5, 2) + (point->Retrograde ? RMark() : QString()) + QStringLiteral("</td></tr>");
    }
    return rows;
}

QString tAstroHTMLpage::TableSignTypes()
{
    tSignQualities counters{};
    TheCalc().CountSignQualities(*FirstChart, counters);
    const QString signs = T(26) + QLatin1Char(' ');
    QString rows;
    // Nine counters fill two columns. The left takes counters 0 to 4 with texts 27 to 31, the
    // right counters 5 to 8 with texts 32 to 35. For i = 1 that is counter 0 with text 27 beside
    // counter 5 with text 32; for i = 5 the right side has nothing left and gets blank cells.
    for (int i = 1; i <= 5; ++i) {
        rows += QStringLiteral("<tr><td>") + signs + T(26 + i) + QStringLiteral("</td><td align=\"right\">") +
                FixedInt(counters[static_cast<std::size_t>(i - 1)], 2);
        if (i < 5)
            rows += QStringLiteral("</td><td>&nbsp;</td><td>") + signs + T(31 + i) +
                    QStringLiteral("</td><td align=\"right\">") + FixedInt(counters[static_cast<std::size_t>(4 + i)], 2);
        else
            rows += QStringLiteral("</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;");
        rows += QStringLiteral("</td></tr>");
    }
    return rows;
}

QString tAstroHTMLpage::TablePlanetHouse()
{
    const tChart& c = *FirstChart;
    // Without houses there are no rows, and TableTag still returns an empty table element.
    if (!c.HasHouses())
        return {};
    QString rows;
    for (int id = 1; id <= 12; ++id) {
        const tPlanet* point = c.BodyById(id);
        if (!point)
            continue;
        const tPlanet* cusp = c.HouseCusp(point->HousePosition());
        rows += QStringLiteral("<tr><td>") + PointName(c, id) + QStringLiteral("</td><td>") + T(0) +
                QStringLiteral("</td><td>") + (cusp ? PointName(c, cusp->NUM) : QString()) + QStringLiteral("</td></tr>");
    }
    return rows;
}

QString tAstroHTMLpage::TableList()
{
    const tChart& c = *FirstChart;
    QString rows = QStringLiteral("<tr><th colspan=\"8\">") + ZodiacText() + QStringLiteral("</th></tr>");
    for (int position = 1; position <= c.Count(); ++position) {
        const tPlanet* point = c.BodyByIndex(position);
        const int id = point->NUM;
        if (PointId::IsHouseRuler(id) || !point->HasPlace())
            continue;
        // The house heading goes in just before the Ascendant's own row, so its place in the table
        // follows the chart's list order.
        if (id == PointId::Ascendant)
            rows += QStringLiteral("<tr><th colspan=\"8\">") + HouseSystemText(true) + QStringLiteral("</th></tr>");
        const double lon = point->GetLongitude();
        int sign = 1;
        double degree = 0;
        SignAndDegree(lon, sign, degree);
        rows += QStringLiteral("<tr><td>") + FixedInt(id, 2) + QStringLiteral("</td><td>") +
                HtmlEscape(QString::fromStdString(point->Name())) + QStringLiteral("</td><td>") + SignName(sign) +
                QStringLiteral("</td><td align=\"right\">") + Fixed(degree, 5, 2);
        rows += point->Retrograde ? QLatin1Char(' ') + T(13) + QStringLiteral("</td><td align=\"right\">")
                                  : QStringLiteral("&nbsp;</td><td align=\"right\">");
        rows += DMM(lon, 6);
        // Latitude is shown for positions 3 to 10 only; other rows get a blank cell.
        rows += position >= 3 && position <= 10 ? QStringLiteral("</td><td>") + DMM(point->Latitude, 6)
                                                : QStringLiteral("</td><td>&nbsp;");
        const int house = point->HousePosition();
        // Positions 13 to 24 get no house, nor does a point whose house number falls outside 1 to
        // 12.
        if ((position <= 12 || position >= 25) && c.HasHouses() && house >= 1 && house <= 12) {
            const tPlanet* cusp = c.HouseCusp(house);
            rows += QStringLiteral("</td><td align=\"right\">") + (cusp ? PointName(c, cusp->NUM) : QString()) +
                    QStringLiteral("</td><td align=\"right\">") + QString::number(house);
        } else {
            rows += QStringLiteral("&nbsp;</td><td>&nbsp;");
        }
        rows += QStringLiteral("</td></tr>\r\n");
        if (id == PointId::LastCusp)
            rows += QStringLiteral("<tr><td colspan=\"8\">&nbsp;</td></tr>");
    }
    return rows + QStringLiteral("<br>");
}

QString tAstroHTMLpage::TableAspects()
{
    const tChart& c = *FirstChart;
    tAspectsCollection aspects;
    TheCalc().CalcAspects(c, aspects, AspectSettings());
    // Scoring works on the aspects just found, so it must follow CalcAspects and precede the loop
    // that prints and sums the scores.
    TheCalc().ScoreAspects(c, aspects, AspectSettings());
    QString rows = QStringLiteral("<tr><th>") + T(301) + QStringLiteral("</th><th>") + T(298) +
                   QStringLiteral("</th><th>") + T(301) + QStringLiteral("</th><th colspan=\"2\" align=\"center\">") +
                   T(302) + QStringLiteral("</th></tr>");
    tScoreSums sums;
    for (const tAspectrec* a : aspects) {
        // The second name is cut to 13 characters before escaping; cutting afterwards could split
        // an entity such as &amp; in the middle.
        rows += AspectRow(PointName(c, a->planet1), AspectName(a->kind),
                          HtmlEscape(PlainPointName(c, a->planet2).left(13)), a->orb, a->score,
                          QStringLiteral("align=\"right\""));
        sums.Add(a->score);
    }
    return rows + TotalsRow(sums);
}

QString tAstroHTMLpage::TableValues()
{
    const int section = Section(ModuleOfChartType(FirstChart->ChartType));
    tNoValueSource none;
    tValueSource& source = Env.Values ? *Env.Values : static_cast<tValueSource&>(none);
    tValues values(FirstChart, section, source, AspectSettings());
    tValueRec positive, negative;
    values.Calc(positive, negative);
    QString rows;
    for (int i = 1; i <= 8; ++i) {
        // The last column adds the two values: 12 and -5 would show 7. The row labels are texts
        // 339 to 346.
        const int p = positive.GetValue(i), n = negative.GetValue(i);
        rows += QStringLiteral("<tr><td>") + T(338 + i) + QStringLiteral("</td><td>") + QString::number(p) +
                QStringLiteral("</td><td>") + QString::number(n) + QStringLiteral("</td><td>") + QString::number(p + n) +
                QStringLiteral("</td></tr>");
    }
    return rows;
}

QString tAstroHTMLpage::TableNumero()
{
    // The callback only chooses which text is produced; Analyse supplies the analysis object and
    // the string it writes to.
    return Analyse(Section(12), nullptr, [](tAnalysis& a, QString& r) { a.AnalyseNumerology(r); });
}

QString tAstroHTMLpage::TableChinese()
{
    return Analyse(Section(13), nullptr, [](tAnalysis& a, QString& r) { a.AnalyseChinese(r); });
}
