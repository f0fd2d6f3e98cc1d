/*
 * Builds an interpretation by turning chart facts into lookup keys and gluing the texts found
 * under them together. Query puts the row it finds into found_, and AddText copies found_ to the
 * end of Text, so each AddText has to follow its own successful Query before another one runs. The
 * entry points fetch aspects, transits or numbers from the techniques object or take them as a
 * list, hand them to the helpers pointTexts, aspectTexts and queryAspect, and end in finish, which
 * expands the macros. Text and SecondChart outlive a call and so affect later calls on the same
 * object.
 */
#include "engine/texts/Analysis.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/techniques/Transits.h"
#include "engine/texts/Language.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::int32_t kEnglish = 1;
constexpr std::int32_t kConjunction = 1;
constexpr std::int32_t kOpposition = 5;

bool IsCusp(std::int32_t id)
{
    return id >= PointId::FirstCusp && id <= PointId::LastCusp;
}

/// A computed point the calculation could not place (an asteroid outside
/// its tables) carries a negative longitude.
bool IsAbsent(const tPlanet* point)
{
    return point == nullptr || (point->TYP == PointKind::Computed && point->Longitude < 0.0);
}

/// |score| rounded to a whole number, a half to the even neighbour.
long ScoreLevel(double score)
{
    // The sign is dropped, so -79.6 and 80.2 both have level 80, while 0.5 rounds to 0 and counts
    // as no aspect in aspectTexts.
    return std::labs(std::lrint(score));
}

QString FromStd(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

QString AnalysisScoreText(double score)
{
    // The sign is kept here, unlike in ScoreLevel: 87.6 gives "  88" and -12.4 gives " -12".
    return QStringLiteral("%1").arg(static_cast<qlonglong>(std::lrint(score)), 4);
}

tAnalysis::tAnalysis(const tChart* chart, std::int32_t section, tAnalysisTextSource& texts,
                     tAnalysisTechniques& techniques, tLanguage& language)
    : Chart(chart),
      Section(section),
      Locale(tLanguage::LocaleOfLanguage(language.LanguageNumber())),
      texts_(texts),
      techniques_(techniques),
      language_(language)
{
}

bool tAnalysis::Query(std::int32_t typ, std::int32_t planet1, std::int32_t planet2,
                      std::int32_t aspect)
{
    // Cleared before the lookup so that no text of an earlier factor is left behind from the
    // previous Query.
    found_.clear();
    const std::int32_t language = language_.LanguageNumber();
    if (texts_.QueryText(language, Section, typ, planet1, planet2, aspect, found_))
        return true;
    // A language without a text of its own for this factor shows the
    // English one rather than leaving the factor out.
    return language != kEnglish && texts_.QueryText(kEnglish, Section, typ, planet1, planet2, aspect, found_);
}

void tAnalysis::AddText()
{
    Text += found_;
}

void tAnalysis::AddLine(const QString& s)
{
    Text += s;
}

void tAnalysis::AddSectionText(std::int32_t typ, std::int32_t planet1)
{
    if (Query(typ, planet1, 0, 0))
        AddText();
}

void tAnalysis::finish(QString& result) const
{
    // Text itself keeps its macros unexpanded, so a second entry point on the same object expands
    // the whole buffer afresh and not text that was already expanded.
    ExpandMacros(Text, result);
}

// --- entry points ------------------------------------------------------------

void tAnalysis::AnalyseNatal(QString& result)
{
    AddSectionText(AnaTyp::Section, 0);
    AddSectionText(AnaTyp::PlanetInSign, 0);
    if (Chart != nullptr) {
        const tChart& chart = *Chart;
        // Cusps are left out because they get their own loop over the twelve houses below, and
        // absent points because their negative longitude stands for no position.
        const auto listed = [](const tPlanet* p) {
            return !IsCusp(p->NUM) && p->Shown() && !IsAbsent(p);
        };
        for (const tPlanet* p : chart.Points) {
            if (listed(p) && Query(AnaTyp::PlanetInSign, p->NUM, SignNumber(p->GetLongitude()), 0))
                AddText();
        }
        // Rising sign, houses and cusps all depend on the cusps, so a chart without houses goes
        // straight from the signs to the aspects.
        if (chart.HasHouses()) {
            AddSectionText(AnaTyp::SunRising, 0);
            if (Query(AnaTyp::SunRising, SignNumber(chart.BodyLongitude(PointId::Sun)),
                      SignNumber(chart.CuspLongitude(1)), 0))
                AddText();
            AddSectionText(AnaTyp::PlanetInHouse, 0);
            for (const tPlanet* p : chart.Points) {
                if (listed(p) && Query(AnaTyp::PlanetInHouse, p->NUM, p->HousePosition(), 0))
                    AddText();
            }
            AddSectionText(AnaTyp::CuspInSign, 0);
            for (int n = 1; n <= 12; ++n) {
                if (Query(AnaTyp::CuspInSign, n, SignNumber(chart.CuspLongitude(n)), 0))
                    AddText();
            }
        }
        tAspectsCollection aspects;
        techniques_.NatalAspects(chart, aspects);
        AddSectionText(AnaTyp::Aspect, 0);
        aspectTexts(aspects, tOrder::TwoChart, 0, true);
    }
    finish(result);
}

void tAnalysis::AnalysePlanets(QString& result)
{
    AddSectionText(AnaTyp::Section, 0);
    if (Chart != nullptr) {
        tAspectsCollection aspects;
        techniques_.NatalAspects(*Chart, aspects);
        for (std::int32_t p = 1; p <= PointId::LastCusp; ++p) {
            pointTexts(p, false);
            for (const tAspectrec* a : aspects) {
                // An aspect is listed under its first point only, so it appears once in the
                // reading. The raw score is compared, not the rounded level: with Threshold 0 a
                // score of 0.3 is kept here, while aspectTexts drops it as level 0.
                if (a->planet1 != p || !(std::fabs(a->score) > Threshold))
                    continue;
                if (queryAspect(a->planet1, a->planet2, a->kind, a->score)) {
                    // AddLine leaves found_ alone, so the heading can be written between the
                    // lookup and AddText, and an aspect without a text gets no heading.
                    AddLine(AnalysisScoreText(a->score) + QLatin1Char(' ')
                            + language_.AspectName(a->kind) + QStringLiteral("  "));
                    AddText();
                }
            }
        }
    }
    finish(result);
}

void tAnalysis::AnalysePlanet(std::int32_t point, QString& result)
{
    if (Chart != nullptr) {
        pointTexts(point, true);
        tAspectsCollection aspects;
        techniques_.NatalAspects(*Chart, aspects);
        // The point serves as a filter on either side of the aspect, and the threshold is off so
        // that weak aspects are read too.
        aspectTexts(aspects, tOrder::TwoChart, point, false);
    }
    finish(result);
}

void tAnalysis::AnalyseAspects(QString& result)
{
    if (Chart != nullptr) {
        tAspectsCollection aspects;
        techniques_.NatalAspects(*Chart, aspects);
        aspectTexts(aspects, tOrder::TwoChart, 0, true);
    }
    finish(result);
}

void tAnalysis::AnalyseCompare(const tAspectsCollection& aspects, QString& result)
{
    AddSectionText(AnaTyp::Aspect, 0);
    aspectTexts(aspects, tOrder::TwoChart, 0, true);
    finish(result);
}

void tAnalysis::AnalyseCompareDay(const tAspectsCollection& aspects, const tChart* dayChart,
                                  QString& result)
{
    // Stays set after the call, so a later comparison on this object names this chart in its
    // heading lines.
    SecondChart = dayChart;
    AddSectionText(AnaTyp::Aspect, 0);
    aspectTexts(aspects, tOrder::Transit, 0, true);
    finish(result);
}

void tAnalysis::AnalyseRevCompare(const tAspectsCollection& aspects, const tChart* second,
                                  QString& result)
{
    // Has to be set before AnalyseCompare runs, because headingLine picks its form by whether
    // SecondChart is null.
    SecondChart = second;
    AnalyseCompare(aspects, result);
}

void tAnalysis::AnalyseRevCompare2(const tAspectsCollection& aspects, const tChart* second,
                                   QString& result)
{
    AnalyseRevCompare(aspects, second, result);
}

void tAnalysis::AnalyseProgCompare(const tAspectsCollection& aspects, const tChart* second,
                                   QString& result)
{
    AnalyseRevCompare(aspects, second, result);
}

void tAnalysis::AnalyseTransits(const tTransitsCollection& transits, QString& result)
{
    AddSectionText(AnaTyp::Aspect, 0);
    const int count = transits.Count();
    // The limit counts transits looked at, not texts written: those without a text also use up a
    // place.
    for (int i = 0; i < count && i < MaxTransitsInterpreted; ++i) {
        const tTransitrec* t = transits.Items(i);
        // The transiting planet comes first in the key, the same order aspectTexts uses for a day
        // chart.
        if (!queryAspect(t->planet, t->natalPoint, KindOfIndex(t->aspectIndex), t->score))
            continue;
        AddLine(AnalysisScoreText(t->score) + QLatin1Char(' ') + FromStd(FormatDate(t->exact))
                + QLatin1Char(' ') + language_.AspectName(KindOfIndex(t->aspectIndex))
                + QLatin1Char(' ') + nameWord() + QLatin1Char(' '));
        AddText();
        if (Chart != nullptr) {
            // Where the transiting planet stands when the aspect is exact.
            const double x = NormalizeDeg(techniques_.TransitLongitude(*Chart, *t));
            if (Query(AnaTyp::PlanetInSign, t->planet, SignNumber(x), 0))
                AddText();
            if (Chart->HasHouses() && Query(AnaTyp::PlanetInHouse, t->planet, houseOfLongitude(x), 0))
                AddText();
        }
        AddLine(QStringLiteral("\r\n"));
    }
    if (count > MaxTransitsInterpreted)
        AddLine(QStringLiteral("The texts above interpret the first %1 of the %2 transits; a shorter period "
                               "interprets the others.\r\n")
                    .arg(MaxTransitsInterpreted)
                    .arg(count));
    finish(result);
}

void tAnalysis::AnalyseNumerology(QString& result)
{
    if (Chart != nullptr) {
        const tNumerologyItems items = techniques_.Numerology(*Chart);
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Item numbers in the texts start at 1, so items[0] is looked up as item 1.
            if (Query(AnaTyp::Numerology, static_cast<std::int32_t>(i + 1), items[i], 0))
                AddText();
        }
    }
    finish(result);
}

void tAnalysis::AnalyseChinese(QString& result)
{
    if (Chart != nullptr) {
        std::int32_t animal = 0;
        std::int32_t element = 0;
        QString name;
        techniques_.ChineseSign(*Chart, animal, element, name);
        AddLine(name);
        // The text for animal and element is preferred to the general one with element 0. Since
        // each Query includes the English fallback, an English text for the exact pair wins over a
        // general text in the reader's own language.
        if (Query(AnaTyp::Chinese, animal, element, 0) || Query(AnaTyp::Chinese, animal, 0, 0))
            AddText();
    }
    finish(result);
}

// --- helpers -----------------------------------------------------------------

void tAnalysis::pointTexts(std::int32_t p, bool withHouseOccupants)
{
    // Chart is dereferenced without a test, so callers check it for null first.
    const tChart& chart = *Chart;
    const tPlanet* point = chart.BodyById(p);
    if (Query(AnaTyp::PointMeaning, p, 0, 0))
        AddText();
    if (!IsCusp(p)) {
        // An absent point keeps its general meaning text but gets nothing that depends on a
        // position.
        if (IsAbsent(point))
            return;
        if (Query(AnaTyp::PlanetInSign, p, SignNumber(point->GetLongitude()), 0))
            AddText();
    }
    if (!chart.HasHouses())
        return;
    // The combined Sun and rising sign text belongs to both points, so it is read under either of
    // them.
    if ((p == PointId::Sun || p == PointId::Ascendant)
        && Query(AnaTyp::SunRising, SignNumber(chart.BodyLongitude(PointId::Sun)),
                 SignNumber(chart.CuspLongitude(1)), 0))
        AddText();
    if (p >= 1 && p <= 12) {
        if (Query(AnaTyp::PlanetInHouse, p, point ? point->HousePosition() : -1, 0))
            AddText();
        return;
    }
    // Maps cusp ids to houses: 13 becomes 1 and 24 becomes 12. A higher id gives a number above
    // 12, for which the point's own longitude is used, as there is no such cusp.
    const std::int32_t house = p - 12;
    const double lonDeg = house <= 12 ? chart.CuspLongitude(house)
                                      : (point ? point->GetLongitude() : 0.0);
    if (Query(AnaTyp::CuspInSign, house, SignNumber(lonDeg), 0))
        AddText();
    if (withHouseOccupants && IsCusp(p)) {
        // Only points 1 to 12 are looked for as occupants of the house.
        for (std::int32_t q = 1; q <= 12; ++q) {
            const tPlanet* occupant = chart.BodyById(q);
            if (occupant != nullptr && occupant->HousePosition() == house
                && Query(AnaTyp::PlanetInHouse, q, house, 0))
                AddText();
        }
    }
}

bool tAnalysis::queryAspect(std::int32_t planet1, std::int32_t planet2, std::int32_t kind,
                            double score)
{
    // Without a text for the exact kind, a positive score borrows the conjunction text, and a zero
    // or negative one the opposition text. The English text for the exact kind is tried before
    // either of these.
    return Query(AnaTyp::Aspect, planet1, planet2, kind)
           || Query(AnaTyp::Aspect, planet1, planet2, score > 0.0 ? kConjunction : kOpposition);
}

void tAnalysis::aspectTexts(const tAspectsCollection& aspects, tOrder order,
                            std::int32_t onlyPoint, bool useThreshold)
{
    // From the strongest level down, list order within a level. The levels
    // start at the strongest aspect of the list: tight aspects of the lights
    // and the angles, strengthened by dignity, score above 800 in ordinary
    // charts and are the first to be read.
    std::vector<const tAspectrec*> ordered;
    for (const tAspectrec* a : aspects) {
        if (ScoreLevel(a->score) == 0)
            continue;
        // 0 means no filter; otherwise the point may stand on either side of the aspect.
        if (onlyPoint != 0 && a->planet1 != onlyPoint && a->planet2 != onlyPoint)
            continue;
        ordered.push_back(a);
    }
    // Comparing rounded levels with a stable sort keeps list order among equals: 79.6 listed
    // before 80.2 stays before it, as both are level 80.
    std::stable_sort(ordered.begin(), ordered.end(), [](const tAspectrec* a, const tAspectrec* b) {
        return ScoreLevel(a->score) > ScoreLevel(b->score);
    });
    const long threshold = std::labs(static_cast<long>(Threshold));
    for (const tAspectrec* a : ordered) {
        // Pairs are stored with the smaller id first, so an aspect from 5 to 2 finds the row (2,
        // 5). For transits the roles matter instead: planet2, the day chart's point, leads
        // whatever its id.
        std::int32_t p1 = std::min(a->planet1, a->planet2);
        std::int32_t p2 = std::max(a->planet1, a->planet2);
        if (order == tOrder::Transit) {
            p1 = a->planet2;
            p2 = a->planet1;
        }
        if (queryAspect(p1, p2, a->kind, a->score)) {
            AddLine(order == tOrder::Transit ? AnalysisScoreText(a->score) + QLatin1Char(' ')
                                                   + language_.AspectName(a->kind)
                                                   + QLatin1Char(' ')
                                             : headingLine(a->score, a->kind));
            AddText();
        }
        // Tested after the text is added, so the first aspect below the threshold is still read
        // and ends the list. With Threshold 50 and levels 80, 60, 40, 30 the first three are
        // written.
        if (useThreshold && threshold > ScoreLevel(a->score))
            break;
    }
}

QString tAnalysis::headingLine(double score, std::int32_t kind) const
{
    const QString head = AnalysisScoreText(score) + QLatin1Char(' ');
    if (SecondChart == nullptr)
        return head + language_.AspectName(kind) + QLatin1Char(' ');
    // A second chart of type 0 is named by its full name, any other type by its date.
    const QString other = SecondChart->ChartType == 0 ? FromStd(SecondChart->NAME)
                                                      : FromStd(FormatDate(*SecondChart));
    return head + nameWord() + QLatin1Char(' ') + language_.AspectName(kind) + QLatin1Char(' ')
           + other + QLatin1Char(' ');
}

QString tAnalysis::nameWord() const
{
    if (Chart == nullptr)
        return {};
    const QString name = FromStd(Chart->NAME);
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    // Only the part before the first blank is used; a name that begins with a blank therefore
    // gives an empty word.
    return blank < 0 ? name : name.left(blank);
}

int tAnalysis::houseOfLongitude(double lonDeg) const
{
    // The same zones as the chart's own points (house orb, centred houses).
    tPlanet probe(const_cast<tChart*>(Chart));
    probe.TYP = PointKind::Computed;
    probe.SetLongitude(lonDeg);
    return probe.HousePosition();
}
