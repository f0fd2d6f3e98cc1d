#pragma once

#include "web/pages/HTMLpage.h"

#include <QString>

#include <functional>
#include <string>

struct tDateTimeRec;

class tAnalysis;
class tAspectsCollection;
class tPlanet;
class tTransitsCollection;

/// The page of one chart and the default page of every request action: the
/// content tags (tables of nine kinds, header, interpretation text, planet,
/// transits of the coming months, compare-to-day, options) and the tags
/// that address other requests or build forms (link with the chart query,
/// image with its clickable map, index, menu, hidden, input).
///
/// Chart texts (names, places, comments, point and country names) are
/// written as HTML text, query values URL-encoded; the language texts and
/// interpretation texts carry HTML of their own and are written as they are.
class tAstroHTMLpage : public THTMLpage {
public:
    using THTMLpage::THTMLpage;

    QString TableTag(tTagParams& params) override;
    QString ImageTag(tTagParams& params) override;
    QString LinkTag(tTagParams& params) override;
    QString IndexTag(tTagParams& params) override;
    QString HeaderTag(tTagParams& params) override;
    QString AnalysisTag(tTagParams& params) override;
    QString InputTag(tTagParams& params) override;
    QString HiddenTag(tTagParams& params) override;
    QString OptionsTag(tTagParams& params) override;
    QString MenuTag(tTagParams& params) override;
    QString PlanetTag(tTagParams& params) override;
    QString TransitsTag(tTagParams& params) override;
    QString CompareDayTag(tTagParams& params) override;

    /// Produces "internet/template.html" of the current folder into
    /// "internet/index.html"; false with a message when it fails.
    virtual bool WriteIndexPage(QString& error);
    // Rows of the tables, without the table element.
    virtual QString TablePlanets();
    virtual QString TablePlanetsExt();
    virtual QString TableSignTypes();
    virtual QString TablePlanetHouse();
    virtual QString TableList();
    virtual QString TableAspects();
    virtual QString TableValues();
    virtual QString TableNumero();
    virtual QString TableChinese();
    // The writers of the input tag, by its "name" parameter.
    virtual QString InputLangMenu(tTagParams& params);
    virtual QString InputAdjust(tTagParams& params);
    virtual QString InputDate(tTagParams& params);
    virtual QString InputYear(tTagParams& params);
    virtual QString InputMonth(tTagParams& params);
    virtual QString InputDay(tTagParams& params);
    virtual QString InputTime(tTagParams& params);
    virtual QString InputHour(tTagParams& params);
    virtual QString InputMinute(tTagParams& params);
    virtual QString InputName(tTagParams& params);
    virtual QString InputFirstName(tTagParams& params);
    virtual QString InputSex(tTagParams& params);
    virtual QString InputDFormat(tTagParams& params);
    virtual QString InputNoHouses(tTagParams& params);
    virtual QString InputHousesType(tTagParams& params);
    virtual QString InputCity(tTagParams& params);
    virtual QString InputCityList(tTagParams& params);

    /// The query part (no "?") that identifies the first chart in every
    /// link: the request's member or chart file, else its birth data.
    QString ChartQuery() const;
    /// The clickable circles of the points 1 to 10 on an image of that type
    /// and size, and the script that names them in the status bar.
    QString ImageMap(const QString& mapName, const QString& type, int width, int height) const;
    /// One line of the index tag for a folder entry; empty for names it skips.
    QString IndexEntry(const QString& name, const QString& attributes) const;

    /// How far past the current year the year lists of the forms reach.
    static constexpr int YearsAhead = 100;

    /// Transits a transits table lists at most: a few hundred screens. A
    /// browser lays out a table of tens of thousands for minutes, in
    /// gigabytes.
    static constexpr int MaxTransitRows = 2000;

protected:
    /// The chart the links, the menu and the image map identify: the first.
    virtual const tChart& LinkedChart() const { return *FirstChart; }
    /// The moment the writers of the second date show (d2year, d2hour ...):
    /// the second chart's; none without one.
    virtual const tDateTimeRec* SecondDate() const;
    /// The first chart's moment, or SecondDate (every value 0 without one).
    const tDateTimeRec* DateOf(bool forSecond) const;
    QString T(int n) const { return Env.Text(n); }
    /// Name of point id of a chart, as HTML text.
    static QString PointName(const tChart& chart, int id);
    QString SignName(int sign) const;
    QString AspectName(int kind) const;
    /// Sign 1..12 and the packed D.MM degree within it.
    static void SignAndDegree(double lonDeg, int& sign, double& degreeDMM);
    /// " " and the retrograde mark.
    QString RMark() const { return QLatin1Char(' ') + T(13); }
    /// "Zodiac in degrees" and the zodiac's degree within its sign.
    QString ZodiacText() const;
    /// The house system's name and its orb (or "centred").
    QString HouseSystemText(bool blankBeforeOrb) const;
    int DateFormat() const;
    /// Texts section of a technique module.
    int Section(int module) const;
    /// The interpretation text that fill writes through an analysis of the
    /// first chart in a texts section (and of second as its second chart).
    /// The chart texts read as HTML while it runs. Empty without texts.
    QString Analyse(int section, const tChart* second, const std::function<void(tAnalysis&, QString&)>& fill,
                    int threshold = 0);
    /// Point name of a chart as plain text (cut it before escaping).
    static QString PlainPointName(const tChart& chart, int id);
    /// Sums of rounded scores: above 0 positive, 0 and below negative.
    struct tScoreSums {
        long long Positive = 0;
        long long Negative = 0;
        void Add(double score);
    };
    /// One aspect row: point, aspect, point, orb in D.MM (5.2) and score
    /// (4.0); align is the right-alignment attribute as the table writes it.
    static QString AspectRow(const QString& left, const QString& kind, const QString& right, double orbDeg,
                             double score, const QString& align);
    /// "<tr><td colspan=\"2\">&nbsp;</td>" + the three sums right-aligned.
    static QString TotalsRow(const tScoreSums& sums);
    /// The rows of a transits list (two per transit). A list longer than
    /// MaxTransitRows has its first ones listed and a closing row that says
    /// how many of how many.
    QString TransitRows(const tTransitsCollection& transits) const;
    /// The table element and heading row of a transits table.
    QString TransitHeading(const tTagParams& params) const;
    /// A date by the settings' date format and its time ("hh:nn").
    QString DateAndTime(const tDateTimeRec& when) const;
    /// The same of a chart, its time marked "UT" when no zone of its place
    /// is known.
    QString DateAndTime(const tChart& chart) const;
    /// A date-time by the settings' date format ("mm/dd/yyyy hh:nn" ...).
    QString FormattedMoment(const QDateTime& moment) const;
    /// The country name of a code, as HTML text.
    QString CountryName(int code) const;
    /// Julian day, zone, sidereal time, latitude and longitude lines as the
    /// chart header writes them.
    QString SiderealLine(const tChart& chart) const;

private:
    QString selectOptions(const QString& selectName, int first, int last, int selected,
                          const std::function<QString(int)>& label) const;
};

/// The chart texts (name, first name, comment, reference, place) of a chart
/// read as HTML text while this lives; the plain texts come back after.
class tHtmlChartTexts {
public:
    explicit tHtmlChartTexts(tChart* chart);
    ~tHtmlChartTexts();
    tHtmlChartTexts(const tHtmlChartTexts&) = delete;
    tHtmlChartTexts& operator=(const tHtmlChartTexts&) = delete;

private:
    tChart* chart_;
    std::string saved_[5];
};
