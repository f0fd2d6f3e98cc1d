#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

#include "engine/texts/AnalysisSources.h"

class tChart;
class tLanguage;
class tTransitsCollection;

/// Text kinds (TYP) of the interpretation texts. PLANET1 and PLANET2 mean:
/// PlanetInSign (point id, sign), PlanetInHouse (point id, house), Aspect
/// (point id, point id; ASPECT the kind), CuspInSign (house, sign),
/// SunRising (Sun's sign, Ascendant's sign), PointMeaning (point id, 0),
/// Chinese (animal, element or 0), Numerology (item 1..8, number). Row
/// (k, 0, 0, 0) of kind k is the heading of that part of a reading; row
/// (0, 0, 0, 0) names the section.
namespace AnaTyp {
constexpr std::int32_t Section = 0, PlanetInSign = 1, PlanetInHouse = 2, Aspect = 3;
constexpr std::int32_t CuspInSign = 4, SunRising = 5, PointMeaning = 6;
constexpr std::int32_t Chinese = 10, Numerology = 20;
}  // namespace AnaTyp

/// Assembles the interpretation text of a chart, of two charts, of a list of
/// aspects or of a list of transits from the texts of one section in the
/// language of the text object, then expands the macros written in the
/// texts against the chart. The result is markup (see Markup.h).
///
/// One object serves one interpretation: created on the chart and the
/// section, one or more entry points called (each appends to Text, which is
/// never cleared, and returns the expansion of all of it), then freed. The
/// chart, the second chart, the sources and the language are not owned.
class tAnalysis {
public:
    tAnalysis(const tChart* chart, std::int32_t section, tAnalysisTextSource& texts,
              tAnalysisTechniques& techniques, tLanguage& language);

    // --- lookups and the buffer ----------------------------------------------
    /// Looks the row (language, section, typ, planet1, planet2, aspect) up,
    /// the English row (language 1) when the language has none for that
    /// key; true when found (AddText then appends it).
    bool Query(std::int32_t typ, std::int32_t planet1, std::int32_t planet2, std::int32_t aspect);
    /// Appends the text of the row the last successful Query found.
    void AddText();
    void AddLine(const QString& s);
    /// The row (typ, planet1, 0, 0), when it exists.
    void AddSectionText(std::int32_t typ, std::int32_t planet1);

    // --- entry points ----------------------------------------------------------
    /// Section name and introduction, points in signs, (with houses) Sun and
    /// rising sign, points in houses, cusps in signs, then the chart's
    /// aspects from the strongest.
    void AnalyseNatal(QString& result);
    /// For each point 1 to 24 its texts and the aspects it begins, only
    /// those whose |score| is above Threshold.
    void AnalysePlanets(QString& result);
    /// One point's texts (for a cusp also the points in its house), then
    /// every aspect that involves it.
    void AnalysePlanet(std::int32_t point, QString& result);
    /// The chart's aspects alone, from the strongest.
    void AnalyseAspects(QString& result);
    /// Aspects between the chart and SecondChart (given list), smaller id
    /// first in the lookup.
    void AnalyseCompare(const tAspectsCollection& aspects, QString& result);
    /// Aspects of a day chart's points (each record's second point) to the
    /// chart's points, transiting point first in the lookup.
    void AnalyseCompareDay(const tAspectsCollection& aspects, const tChart* dayChart,
                           QString& result);
    /// Aspects to a second chart (progression, return) named in the
    /// heading lines; the three names are one operation.
    void AnalyseRevCompare(const tAspectsCollection& aspects, const tChart* second,
                           QString& result);
    void AnalyseRevCompare2(const tAspectsCollection& aspects, const tChart* second,
                            QString& result);
    void AnalyseProgCompare(const tAspectsCollection& aspects, const tChart* second,
                            QString& result);
    /// One block per transit, in list order: a line with score, date, aspect
    /// and name, the aspect text, and the transiting planet's sign and
    /// house texts. A list longer than MaxTransitsInterpreted has its first
    /// ones interpreted and a closing line that says how many of how many.
    void AnalyseTransits(const tTransitsCollection& transits, QString& result);
    /// A few hundred pages of text, about a year of every planet: beyond
    /// that, the texts of a long search would take gigabytes and minutes.
    static constexpr int MaxTransitsInterpreted = 2000;
    /// The numerology texts of items 1 to 8.
    void AnalyseNumerology(QString& result);
    /// The Chinese sign's name and its text.
    void AnalyseChinese(QString& result);

    // --- macros ----------------------------------------------------------------
    /// Expands every bracketed macro of text against the chart: fields
    /// ([$N] name, [$F] first name, [$B] birthplace, [$D] birth date,
    /// [$T] birth time, [$S] state code, [$PSn] sign and degree of point n,
    /// [$HSn] of cusp n), conditions ([?PSn,m text] when point n lies in
    /// house m, [?HSn,m text] for cusp n) and alternatives ([man|woman]).
    /// Two blanks are appended to the text first and stay in the result.
    /// What a macro gives (names typed by the user, dates) is put in as it
    /// is and never scanned again.
    void ExpandMacros(const QString& text, QString& result) const;
    QString ExpandMacros(const QString& text) const;

    const tChart* Chart;
    const tChart* SecondChart = nullptr;
    std::int32_t Section;
    std::int32_t Threshold = 0;
    QString Text;
    /// Formats of [$D] (long date) and [$T] (short time): those of the
    /// language's locale.
    QLocale Locale = QLocale::system();

private:
    enum class tOrder { TwoChart, Transit };

    void pointTexts(std::int32_t point, bool withHouseOccupants);
    void aspectTexts(const tAspectsCollection& aspects, tOrder order, std::int32_t onlyPoint,
                     bool useThreshold);
    bool queryAspect(std::int32_t planet1, std::int32_t planet2, std::int32_t kind, double score);
    QString headingLine(double score, std::int32_t kind) const;
    QString nameWord() const;
    void finish(QString& result) const;

    QString expandBody(const QString& body) const;
    QString expandSpan(const QString& text, int endExclusive) const;
    QString fieldMacro(const QString& body) const;
    QString conditionMacro(const QString& body) const;
    QString alternativesMacro(const QString& body) const;
    QString signAndDegree(double lonDeg, bool withMinutes) const;
    int houseOfLongitude(double lonDeg) const;

    tAnalysisTextSource& texts_;
    tAnalysisTechniques& techniques_;
    tLanguage& language_;
    QString found_;
};

/// The score as written in heading lines: rounded to a whole number, a half
/// to the even neighbour, right-aligned in four characters.
QString AnalysisScoreText(double score);
