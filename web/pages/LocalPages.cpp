/*
 * Produces the parts of the chart pages that depend on local files: included texts, chart images,
 * the previsions table and the progression header. Each ImageTag follows one path: guard the
 * shared settings, apply the tag's overrides, describe the image in a tLocalImage and pass it with
 * its charts to WriteImage. LocalImageElement draws such an image, stores it as a GIF file and
 * returns the img element. The settings belong to Env.Options rather than to one image, so the
 * guard has to live until the drawing is done.
 */
#include "web/pages/LocalPages.h"

#include "engine/chart/Chart.h"
#include "engine/chart/Parms.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Aspects.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Transits.h"
#include "engine/texts/Analysis.h"
#include "engine/texts/ReportFormat.h"
#include "web/pages/HtmlText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QUrl>

#include <optional>

QString ReadIncludeFile(const QString& documentRoot, const QString& path)
{
    // Backslashes are turned first, so that a path starting with one also counts as starting from
    // the root.
    QString name = path;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Where the path points is decided as it was written: "../x/y.txt" is
    // a file of the templates' folder, never one above the root.
    const bool fromRoot = name.startsWith(QLatin1Char('/'));
    // "../x/y.txt" becomes "/x/y.txt" here; testing for the leading slash after this step would
    // wrongly look for it under the root instead of under cgi-text.
    name.remove(QLatin1String(".."));
    const QString root = documentRoot.endsWith(QLatin1Char('/')) ? documentRoot : documentRoot + QLatin1Char('/');
    // With the root "/docs", "/a.txt" leads to "/docs/a.txt" and "a.txt" to
    // "/docs/cgi-text/a.txt"; cleanPath then merges doubled slashes.
    const QString file = root + (fromRoot ? QString() : QStringLiteral("cgi-text/")) + name;
    QFile in(QDir::cleanPath(file));
    if (!QFileInfo(in.fileName()).isFile() || !in.open(QIODevice::ReadOnly))
        return {};
    QTextStream stream(&in);
    QString text;
    // readLine drops the line break and nothing replaces it, so the lines "ab" and "cd" become
    // "abcd". THTMLpage::ReadLines, by contrast, keeps the breaks.
    while (!stream.atEnd())
        text += stream.readLine();
    return text;
}

namespace {

/// The settings an image tag may change while its image is drawn, put back
/// when it goes out of scope.
class tImageSettings {
public:
    // Saves the present values without changing any; changes come from Apply, which must therefore
    // be called on an object already constructed.
    explicit tImageSettings(TOptions& options)
        : options_(options), showSymbol_(options.ShowSymbol), showDegree_(options.ShowDegree),
          startGraphic_(options.StartGraphic)
    {
    }
    ~tImageSettings()
    {
        options_.ShowSymbol = showSymbol_;
        options_.ShowDegree = showDegree_;
        options_.StartGraphic = startGraphic_;
    }
    // A copy would write the saved values back a second time, at the end of its own scope.
    tImageSettings(const tImageSettings&) = delete;
    tImageSettings& operator=(const tImageSettings&) = delete;

    // The three flags say which settings the calling page lets a tag change; a parameter whose
    // flag is false is ignored.
    void Apply(const tTagParams& params, bool symbol, bool degree, bool start)
    {
        // An absent parameter gives nullopt, which leaves the setting as it is, while one that is
        // present but empty is still converted and applied.
        const auto value = [&params](const char* name) {
            return params.Has(QString::fromLatin1(name)) ? std::optional<std::string>(
                                                               params.Value(QString::fromLatin1(name)).toStdString())
                                                         : std::nullopt;
        };
        if (const auto v = value("showsymbol"); symbol && v)
            options_.ShowSymbol = StrToBoolean(*v);
        if (const auto v = value("showdegree"); degree && v)
            options_.ShowDegree = StrToBoolean(*v);
        if (const auto v = value("startgraphic"); start && v)
            options_.StartGraphic = StrToIntPrefix(*v);
    }

private:
    // A reference to the live settings, which must outlive this object because the destructor
    // writes to them.
    TOptions& options_;
    bool showSymbol_;
    bool showDegree_;
    std::int32_t startGraphic_;
};

}  // namespace

QString LocalImageElement(THTMLpage& page, const tLocalImage& image, const tLocalImageSource& source,
                          const tTagParams& params, QStringList& errors)
{
    QImage bitmap;
    QString error;
    QString file;
    // The file is written only when drawing succeeds. Either failure leaves the file name empty
    // and the message in error, so the one test below covers both. The document root must end with
    // "/" here, since nothing is put between it and "tmp".
    if (DrawLocalImage(image, source, bitmap, error))
        file = WriteLocalGif(page.Env.Options->GetDocumentRoot() + QStringLiteral("tmp"), image.Prefix, bitmap, error);
    if (file.isEmpty()) {
        errors.append(error);
        return {};
    }
    // The caller's parameters are const, so the width is exchanged in a copy.
    tTagParams attributes = params;
    // The img element states the size that was drawn, not the one asked for.
    attributes.Remove(QStringLiteral("width"));
    // A tag asking for width=5000 is drawn at 3000 and gets width=3000 here.
    attributes.Lines.append(QStringLiteral("width=%1").arg(image.Width));
    // Percent-encoding leaves characters such as "&" in an address, so it is escaped as an
    // attribute value too. The leading blank from TagAttributes separates src from the next
    // attribute.
    return QStringLiteral("<img src=\"") + HtmlEscape(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)) +
           QLatin1Char('"') + page.TagAttributes(attributes) + QLatin1Char('>');
}

QString tAstroHTMLWpage::ImageTag(tTagParams& params)
{
    // Declared before the image is described and alive until WriteImage has returned, so the
    // drawing sees the tag's settings and later tags see the old ones.
    tImageSettings settings(*Env.Options);
    settings.Apply(params, true, true, true);
    const QString type = params.Value(QStringLiteral("type"));
    // The type chooses the wheel and is no attribute of the image, so it is taken out, after being
    // read, before the parameters are passed on.
    params.Remove(QStringLiteral("type"));
    const tLocalImage image = NatalLocalImage(type, LocalImageWidth(params), Env.Options->DefaultGraphic);
    return WriteImage(image, {Env.Options, FirstChart, SecondChart, nullptr}, params);
}

QString tPrevHTMLWpage::ImageTag(tTagParams& params)
{
    // The natal data on a chart of the image's own: the window's second
    // chart keeps the moment it was given.
    tChart natal;
    // The copy is what gets calculated, so FirstChart stays untouched. It lives until this
    // function returns, which is long enough for the pointer handed to WriteImage.
    natal.Assign(*FirstChart);
    TheCalc().CalcChart(natal);
    tImageSettings settings(*Env.Options);
    // Of the three settings a tag can name, this image takes just showsymbol.
    settings.Apply(params, true, false, false);
    tLocalImage image;
    image.Kind = tLocalImage::Previsions;
    image.Width = image.Height = LocalImageWidth(params);
    // The two scales differ although the bitmap is square: a width of 720 gives 65 across and 72
    // down, both by integer division.
    image.WScale = image.Width / 11;
    image.HScale = image.Width / 10;
    image.Prefix = QStringLiteral("prev");
    return WriteImage(image, {Env.Options, FirstChart, &natal, Previsions}, params);
}

QString tPrevHTMLWpage::TableTag(tTagParams&)
{
    QString text = QStringLiteral("<table><tr><th>") + T(265) + QStringLiteral("</th><th>") + T(303) +
                   QStringLiteral("</th><th>") + T(304) + QStringLiteral("</th><th>") + T(305) +
                   QStringLiteral("</th></tr>\r\n");
    // Closes one cell and opens the next, so each number's cell is ended by the following use or
    // by the end of the row.
    const QString right = QStringLiteral("</td><td align=\"right\">");
    // Without a list the table still appears, with its heading row alone.
    if (Previsions) {
        for (int i = 0; i < Previsions->Count(); ++i) {
            const tPrevisionRec& rec = *Previsions->Items(i);
            // The record's year, month and day are moved into a tDateTimeRec because the date
            // formatter works on that type.
            tDateTimeRec date;
            date.Year = rec.Year;
            date.Month = rec.Month;
            date.Day = rec.Day;
            text += QStringLiteral("<tr><td>") + QString::fromStdString(FormatDateByCode(date, DateFormat())) + right +
                    ReportFormat::Fixed(rec.positive, 6, 0) + right + ReportFormat::Fixed(rec.negative, 6, 0) + right + ReportFormat::Fixed(rec.total, 6, 0) +
                    QStringLiteral("</td></tr>\r\n");
        }
    }
    return text + QStringLiteral("</table>\r\n");
}

QString tTransHTMLWpage::ImageTag(tTagParams& params)
{
    tImageSettings settings(*Env.Options);
    // The start graphic stays as set; symbols and degrees may be changed by the tag.
    settings.Apply(params, true, true, false);
    // The transit moment on a chart of the image's own (see the previsions).
    tChart moment;
    moment.Assign(*FirstChart);
    TheCalc().CalcChart(moment);
    if (TransitParms) {
        // Visibility is taken over for the ids 1 to 24; an id for which this chart has no body is
        // passed over.
        for (int id = 1; id <= 24; ++id)
            if (tPlanet* point = moment.BodyById(id))
                point->Visible = TransitParms->Selection[static_cast<std::size_t>(id)] != 0;
        // Both sides are cast to their common base, so only the date and time part is replaced and
        // the rest of the copied chart stays.
        static_cast<tDateTimeRec&>(moment) = static_cast<const tDateTimeRec&>(*TransitParms);
        moment.Calendar = 0;  // a date of the dialog, Gregorian
    }
    // Replaces the name copied from the birth chart, with or without TransitParms.
    moment.NAME = T(75).toStdString();
    tLocalImage image;
    image.Kind = tLocalImage::TransitLines;
    image.Width = image.Height = LocalImageWidth(params);
    // The reverse of the previsions image: a width of 720 gives 72 across and 65 down.
    image.WScale = image.Width / 10;
    image.HScale = image.Width / 11;
    image.Point = StrToIntPrefix(params.Value(QStringLiteral("planet")).toStdString());
    // Days become minutes: 7 days are 10080. As the step is at least 7 days, the one-day minimum
    // in DrawLocalImage never changes it.
    image.StepMinutes = (Transits ? TransitStepDays(*Transits) : 7) * 1440;
    image.Prefix = QStringLiteral("transits");
    return WriteImage(image, {Env.Options, FirstChart, &moment, nullptr}, params);
}

// Keeps the pointer to parms, not a copy, so the object must outlive the page; null is allowed and
// means that no target date is known.
tProgressHTMLWpage::tProgressHTMLWpage(const tWebRequest* request, tChart* firstChart, tChart* secondChart,
                                       const tPageEnv& env, const tParms* parms)
    : tAstroHTMLWpage(request, firstChart, secondChart, env), Parms(parms)
{
}

// The birth chart is the second chart; without one the first stands in, so FirstChart must not be
// null in that case.
const tChart& tProgressHTMLWpage::LinkedChart() const { return SecondChart ? *SecondChart : *FirstChart; }

const tDateTimeRec* tProgressHTMLWpage::SecondDate() const
{
    // Without a target date, the moment of the progressed chart itself is given.
    if (Parms)
        return Parms;
    return FirstChart;
}

QString tProgressHTMLWpage::HeaderTag(tTagParams&)
{
    // The progressed chart has no names or sex of its own: the birth
    // chart's, then the birth moment, the target date and the moment that
    // stands for it.
    const tChart& natal = LinkedChart();
    const tChart& progressed = *FirstChart;
    // Names and places come from chart data and are escaped; the numbered texts from T go in as
    // they are, since they may carry HTML.
    const auto html = [](const std::string& text) { return HtmlEscape(QString::fromStdString(text)); };
    const auto julianDay = [this](const tChart& chart) {
        return QStringLiteral(" - ") + T(52) + QLatin1Char(' ') + ReportFormat::Fixed(chart.JulianDay, 10, 2);
    };
    QString text = html(natal.NAME) + QLatin1Char(' ') + html(natal.FIRSTNAME) + QStringLiteral("  ") + T(51) +
                   QLatin1Char(' ') + (natal.SEX != 0 ? T(36) : T(37)) + QStringLiteral("<br>") + T(90) +
                   QStringLiteral(": ") + html(natal.BIRTHPLACE) + QLatin1Char(' ') + DateAndTime(natal) +
                   julianDay(natal) + QStringLiteral("<br>") + T(80) + QStringLiteral(": ");
    // The target date and the equals sign appear together or not at all, so without Parms the line
    // goes straight to the progressed moment.
    if (Parms)
        text += DateAndTime(*Parms) + QStringLiteral(" = ");
    return text + DateAndTime(progressed) + julianDay(progressed);
}

QString tProgressHTMLWpage::AnalysisTag(tTagParams& params)
{
    // The texts of the progression module (5), as its text window reads them.
    const int threshold = StrToIntPrefix(params.Value(QStringLiteral("threshold")).toStdString());
    // The callback runs the natal analysis; it is the section passed in that makes it speak of the
    // progression.
    return Analyse(Section(5), nullptr, [](tAnalysis& a, QString& r) { a.AnalyseNatal(r); },
                   threshold);
}
