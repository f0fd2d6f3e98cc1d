/*
 * Writes a text chart report into a rich-text document, each section appending its own block of
 * tab-separated lines. SetChart must come first, because the sections dereference that pointer,
 * and the order of the calls is the order of the blocks. Sections with columns set their widths
 * and tab stops before their first line, then build each row as one string and pass it to Line.
 * Wording, settings, calculation and outside data come through the environment, which supplies
 * fallbacks for much of what is not set. The totals of the value table are worked out apart from
 * the document, by ChartValueTotals.
 */
#include "shell/ReportSections.h"

#include "engine/calc/Angles.h"
#include "engine/chart/Chart.h"
#include "engine/chart/ChartHooks.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Chinese.h"
#include "engine/techniques/Numero.h"
#include "engine/techniques/Transits.h"
#include "engine/techniques/Values.h"
#include "shell/dialogs/QVRICH.h"
#include "engine/texts/ReportFormat.h"

#include <QFontMetricsF>
#include <QSet>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace ReportFormat;

namespace {

const QString TAB = QStringLiteral("\t");

QString Str(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

// Both arguments are kept as references, so the environment and the document must outlive this
// object.
tReportSections::tReportSections(const tReportEnv& env, QTextDocument& doc) : env_(env), doc_(doc) {}

void tReportSections::Line(const QString& text)
{
    RichText::AppendLine(doc_, text);
}

// Slices are counted in items, not lines, since linesOf may add several lines for one item. With
// 1200 items the inserts come after items 500, 1000 and 1200, and sliceDone is told those numbers.
// A count of 0 writes nothing, asks nothing and answers true.
bool tReportSections::LinesInSlices(int count, const std::function<void(int, QStringList&)>& linesOf,
                                    const std::function<bool(int)>& sliceDone)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        linesOf(i, lines);
        // The second test lets the last, shorter slice through; without it the items after the
        // last multiple of 500 would never be written.
        if ((i + 1) % SliceItems != 0 && i + 1 != count)
            continue;
        Line(lines.join(QLatin1Char('\n')));
        lines.clear();
        if (sliceDone && !sliceDone(i + 1))
            return false;
    }
    return true;
}

void tReportSections::TransitMoments(const tTransitrec& t, QStringList& lines)
{
    lines << TAB + Str(FormatDate(t.start)) + TAB + Str(FormatTime(t.start)) + QStringLiteral(" GMT");
    lines << TAB + Str(FormatDate(t.exact)) + TAB + Str(FormatTime(t.exact)) + QStringLiteral(" GMT = 0°");
    lines << TAB + Str(FormatDate(t.end)) + TAB + Str(FormatTime(t.end)) + QStringLiteral(" GMT");
}

// Widths only grow, so calls for several sets of lines can follow one another. A field measuring
// 9.3 units in a column of 8 is rounded up to 10 and given one more, which makes the column 11
// wide. The caller still has to turn the new widths into tab stops.
void tReportSections::WidenToFit(std::span<int> widths, const QStringList& lines) const
{
    const QFontMetricsF metrics(env_.Font());
    const double unit = CharUnit();
    if (unit <= 0)
        return;
    for (const QString& line : lines) {
        const QStringList fields = line.split(TAB);
        // Splitting at tabs leaves the text after the last tab as the final field; it is passed
        // over because no stop limits it. Fields beyond the last width are passed over too.
        for (std::size_t i = 0; i + 1 < std::size_t(fields.size()) && i < widths.size(); ++i) {
            const double units = metrics.horizontalAdvance(fields[qsizetype(i)]) / unit;
            widths[i] = std::max(widths[i], int(std::ceil(units)) + 1);
        }
    }
}

QStringList tReportSections::TransitColumnLines(const tTransitsCollection& transits, const QString& heading,
                                                const std::function<QString(const tTransitrec&)>& firstLine)
{
    QStringList lines{heading};
    QSet<QString> seen;
    for (int i = 0; i < transits.Count(); ++i) {
        QString line = firstLine(*transits.Items(i));
        // The closing tab is kept on purpose: "a", "b" and "c" between tabs become "a", "b" and an
        // empty field, so WidenToFit, which ignores the final field, still measures "b".
        line.truncate(line.lastIndexOf(TAB) + 1);
        // Transits that share a first line are measured once, which keeps the work small for long
        // tables.
        if (!seen.contains(line)) {
            seen.insert(line);
            lines << line;
        }
    }
    if (transits.Count() > 0)
        TransitMoments(*transits.Items(0), lines);
    return lines;
}

double tReportSections::CharUnit() const
{
    // The sample string is ten characters long, hence the division by ten.
    return QFontMetricsF(env_.Font()).horizontalAdvance(QStringLiteral("mm mm nnnm")) / 10.0;
}

void tReportSections::SetTabs()
{
    const double unit = CharUnit();
    QList<qreal> stops;
    // The eight widths together must not exceed 255, because the sum is cut to one byte and would
    // start again near 0. The widths of List give the sums 3, 19, 29, 37, 43, 49, 57 and 65.
    std::uint8_t sum = 0;
    for (int width : ColumnWidths) {
        sum = static_cast<std::uint8_t>(sum + width);
        // The running sum is rounded, not each width, so rounding errors do not add up from column
        // to column.
        stops.append(std::round(sum * unit));
    }
    RichText::SetTabStops(doc_, stops);
}

QString tReportSections::PointName(int id) const
{
    const tPlanet* point = chart_->BodyById(id);
    return point ? Str(point->Name()) : QString();
}

// Takes at most eight widths, the size of the array they are copied into. The rest keep what the
// section before left: after List, the widths 8, 4, 3 of PlanetHouse are followed by 8, 6, 6, 8,
// 8.
void tReportSections::SetWidths(std::initializer_list<int> widths)
{
    std::copy(widths.begin(), widths.end(), ColumnWidths.begin());
    SetTabs();
}

// The result fills two columns, so a section must count two widths for each position it prints.
QString tReportSections::SignAndPosition(double lonDeg) const
{
    int sign = 1;
    double inSign = 0;
    env_.GetCalc().SplitSignDegree(lonDeg, sign, inSign, 2);
    return SignAbbr(sign) + TAB + Fixed(inSign, 5, 2);
}

QString tReportSections::ZodiacText() const
{
    return ReportFormat::ZodiacText(chart_->Zodiac, [this](int n) { return T(n); });
}

QString tReportSections::SignAbbr(int sign) const
{
    // Without settings the abbreviation comes from the numbered texts, where sign 1 is text 61.
    return env_.Options ? env_.Options->SignItem(sign).SHORTNAME : T(60 + sign);
}

QString tReportSections::AspectAbbr(int kind) const
{
    return env_.Options ? env_.Options->AspectItem(kind).SHORTNAME : QString();
}

QString tReportSections::HouseSystemText(bool blankBeforeOrb) const
{
    // The zones stated are those the house placements of the chart model use.
    const tChartSettings& zones = ChartSettings();
    return ReportFormat::HouseSystemText(chart_->HouseSystem, zones.HouseCentered, zones.HouseOrb, blankBeforeOrb,
                                         [this](int n) { return T(n); });
}

// Changes the chart itself, so the date and time stay as its name after the report. A chart that
// has a name is left alone, which lets Name and Header both call this.
void tReportSections::GiveUnnamedChartItsDate()
{
    if (!chart_->NAME.empty())
        return;
    chart_->NAME = FormatDate(*chart_);
    chart_->FIRSTNAME = FormatTime(*chart_);
}

void tReportSections::Name()
{
    GiveUnnamedChartItsDate();
    Line(Str(chart_->NAME) + QLatin1Char(' ') + Str(chart_->FIRSTNAME));
    Line(QString());
}

void tReportSections::Header()
{
    GiveUnnamedChartItsDate();
    for (const QString& line : HeaderLines(*chart_))
        Line(line);
}

// Reads the chart passed in, not the one set, so it can describe another chart as well. It does
// not fill in a missing name; Header does that beforehand.
QStringList tReportSections::HeaderLines(const tChart& c) const
{
    QStringList lines;
    lines << Str(c.NAME) + QLatin1Char(' ') + Str(c.FIRSTNAME) + QLatin1Char(' ') + Str(c.COMMENT) +
                 QStringLiteral("  ") + T(51) + QLatin1Char(' ') + (c.SEX != 0 ? T(36) : T(37));

    const bool julian = c.Calendar != 0;
    QString when = LongDateTime(c, julian, env_.TwelveHourClock, env_.NamesLocale());
    if (julian)
        when += QLatin1Char(' ') + T(355);
    const QString country = env_.CountryName ? env_.CountryName(c.Country) : QString();
    lines << Str(c.BIRTHPLACE) + QLatin1Char(' ') + QString::number(c.State) + QLatin1Char(' ') + country +
                 QLatin1Char(' ') + when + QStringLiteral("  ") + T(52) + QLatin1Char(' ') +
                 Fixed(c.JulianDay, 10, 2);

    lines << ZoneAndPlaceLine(c, [this](int n) { return T(n); });
    lines << QString();
    return lines;
}

void tReportSections::List()
{
    SetWidths({3, 16, 10, 8, 6, 6, 8, 8});
    const tChart& c = *chart_;
    Line(ZodiacText());
    Line(QString());
    for (int position = 1; position <= c.Count(); ++position) {
        const tPlanet* point = c.BodyByIndex(position);
        const int id = point->NUM;
        // This test comes before the Ascendant heading and the blank lines below, so a point
        // passed over here brings neither of them.
        if (PointId::IsHouseRuler(id) || !point->HasPlace())
            continue;
        if (id == PointId::Ascendant) {
            Line(HouseSystemText(true));
            Line(QString());
        }
        const double lon = point->GetLongitude();
        QString text = FixedInt(id, 2) + TAB + Str(point->Name()) + TAB + SignAndPosition(lon);
        // Both branches end in a tab, and so do those for the latitude below: an empty field must
        // still use up its column, or the rest of the row would move left.
        text += point->Retrograde ? QLatin1Char(' ') + T(13) + TAB : TAB;
        text += DMM(lon, 6) + TAB;
        text += (position >= 3 && position <= 10) ? DMM(point->Latitude, 6) + TAB : TAB;
        // Positions 13 to 24 get no house columns, nor does a row whose house number lies outside
        // 1 to 12.
        if ((position <= 12 || position >= 25) && c.HasHouses()) {
            const int house = point->HousePosition();
            if (house >= 1 && house <= 12) {
                const tPlanet* cusp = c.HouseCusp(house);
                text += TAB + (cusp ? Str(cusp->Name()) : QString()) + TAB + QString::number(house);
            }
        }
        Line(text);
        // The groups are closed by the point's id, not by its position in the chart.
        if (id == 12 || id == 24 || id == 36)
            Line(QString());
    }
    Line(QString());
}

void tReportSections::Planets()
{
    SetWidths({8, 10, 10, 8, 10, 8});
    const tChart& c = *chart_;
    Line(ZodiacText() + TAB + TAB + (c.HasHouses() ? HouseSystemText(false) : T(15)));
    Line(QString());
    // One counter drives two tables side by side: row 3 shows point 3 and the cusp of house 3,
    // which does not mean that the point stands in that house. PlanetHouse answers that question.
    for (int id = 1; id <= 12; ++id) {
        const tPlanet* point = c.BodyById(id);
        if (!point)
            continue;
        QString text = Str(point->Name()) + TAB + SignAndPosition(point->GetLongitude());
        if (point->Retrograde)
            text += QLatin1Char(' ') + T(13);
        if (c.HasHouses()) {
            const tPlanet* cusp = c.HouseCusp(id);
            if (cusp)
                text += TAB + Str(cusp->Name()) + TAB + SignAndPosition(cusp->GetLongitude());
        }
        Line(text);
    }
    Line(QString());
}

void tReportSections::PlanetsExt()
{
    SetWidths({16, 10, 10, 8, 10, 8});
    const tChart& c = *chart_;
    // Takes up the chart's list at position 25; Planets covers ids 1 to 12.
    for (int position = 25; position <= c.Count(); ++position) {
        const tPlanet* point = c.BodyByIndex(position);
        if (PointId::IsHouseRuler(point->NUM) || !point->HasPlace())
            continue;
        QString text = Str(point->Name()) + TAB + SignAndPosition(point->GetLongitude());
        text += point->Retrograde ? QLatin1Char(' ') + T(13) + TAB : TAB;
        Line(text);
    }
    Line(QString());
}

void tReportSections::PlanetHouse()
{
    const tChart& c = *chart_;
    if (c.HasHouses()) {
        SetWidths({8, 4, 3});
        Line(QString());
        for (int id = 1; id <= 12; ++id) {
            const tPlanet* point = c.BodyById(id);
            if (!point)
                continue;
            const tPlanet* cusp = c.HouseCusp(point->HousePosition());
            Line(Str(point->Name()) + TAB + T(0) + TAB + (cusp ? Str(cusp->Name()) : QString()));
        }
    }
    Line(QString());
}

void tReportSections::TableAspects()
{
    SetWidths({8, 10, 8, 6});
    Line(T(301) + QStringLiteral(" 1") + TAB + T(298) + TAB + T(301) + QStringLiteral(" 2") + TAB + T(302));
    tAspectsCollection own;
    // Without a list from the caller the aspects go into a local one, which is gone when the
    // section ends.
    tAspectsCollection& list = aspects_ ? *aspects_ : own;
    const tcalc2& calc = env_.GetCalc();
    calc.CalcAspects(*chart_, list, env_.Aspects);
    // Scoring works on the list that CalcAspects has filled, so the two calls cannot change
    // places.
    calc.ScoreAspects(*chart_, list, env_.Aspects);
    long long positive = 0, negative = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const tAspectrec& a = *list.Items(i);
        // Each score is rounded before it is added, so the totals agree with the printed rows: two
        // scores of 1.4 appear as 1 and 1 and add up to 2, not 3.
        const long long score = RoundEven(a.score);
        Line(PointName(a.planet1) + TAB + AspectAbbr(a.kind) + TAB +
             PointName(a.planet2).left(13) + TAB + OrbDMM(a.orb, 5) + TAB + FixedInt(score, 4));
        if (a.score > 0)
            positive += score;
        else
            negative += score;
    }
    Line(TAB + FixedInt(positive, 7) + TAB + FixedInt(negative, 7) + TAB + FixedInt(positive + negative, 7));
    Line(QString());
}

void tReportSections::SignTypes()
{
    SetWidths({14, 4, 14, 4});
    tSignQualities counters{};
    env_.GetCalc().CountSignQualities(*chart_, counters);
    const QString signs = T(26) + QLatin1Char(' ');
    // Nine counters are laid out in five rows. The left column takes counters 0 to 4 with texts 27
    // to 31, the right column, from the second row on, counters 5 to 8 with texts 32 to 35. For k
    // = 2 the right side is counter 5 with text 32.
    for (int k = 1; k <= 5; ++k) {
        QString text = signs + T(26 + k) + TAB + FixedInt(counters[static_cast<std::size_t>(k - 1)], 2);
        if (k >= 2)
            text += TAB + signs + T(30 + k) + TAB + FixedInt(counters[static_cast<std::size_t>(k + 3)], 2);
        Line(text);
    }
    Line(QString());
}

void tReportSections::Values()
{
    SetWidths({14, 8, 8, 8});
    tValueRec positive, negative;
    QString error;
    // When the value rows cannot be read, the cause takes the place of the whole table, so partial
    // totals are not shown.
    if (!ChartValueTotals(*chart_, env_, positive, negative, error)) {
        Line(error);
        Line(QString());
        return;
    }
    for (int k = 1; k <= 8; ++k) {
        const int p = positive.GetValue(k), n = negative.GetValue(k);
        Line(T(338 + k) + TAB + QString::number(p) + TAB + QString::number(n) + TAB + QString::number(p + n));
    }
    Line(QString());
}

void tReportSections::Numero()
{
    tNumeroRec rec;
    // Trimming removes the joining blank when either part of the name is empty.
    rec.Name = QString(Str(chart_->FIRSTNAME) + QLatin1Char(' ') + Str(chart_->NAME)).trimmed().toStdString();
    rec.Year = chart_->Year;
    rec.Month = chart_->Month;
    rec.Day = chart_->Day;
    // Only the name and birth numbers are shown; they do not depend on today.
    tNumero(chart_->Year, chart_->Month, chart_->Day).Calc(rec);
    Line(T(577).arg(rec.Expression));
    Line(T(578).arg(rec.Birth));
    Line(QString());
}

void tReportSections::Chinese()
{
    Line(QString());
    int animal = 0, element = 0;
    tChinese chinese;
    chinese.GetSign(chart_->Year, chart_->Month, chart_->Day, animal, element);
    Line(T(579).arg(Str(chinese.SignName(animal, element))));
    Line(QString());
}

void tReportSections::Analysis()
{
    if (!env_.NatalAnalysis)
        return;
    // The birth chart text uses the section of module 0, whereas ChartValueTotals chooses the
    // module by chart type.
    const int section = env_.Options ? env_.Options->AnalysisSection(0) : 0;
    RichText::AppendMarkup(doc_, env_.NatalAnalysis(*chart_, section));
}

bool ChartValueTotals(const tChart& chart, const tReportEnv& env, tValueRec& positive, tValueRec& negative,
                      QString& error)
{
    const int module = ReportFormat::ModuleOfChartType(chart.ChartType);
    const int section = env.Options ? env.Options->AnalysisSection(module) : 0;
    // Stands in for a missing value source. It is declared before values because the calculation
    // may refer to it until the function ends.
    tNoValueSource none;
    tValueSource& source = env.Values ? *env.Values : static_cast<tValueSource&>(none);
    positive = tValueRec();
    negative = tValueRec();
    tValues values(&chart, section, source, env.Aspects);
    const bool read = values.Calc(positive, negative);
    // Copied after a successful read too, so callers should go by the returned flag and not by
    // this text.
    error = values.Error;
    return read;
}
