#pragma once

#include "web/pages/HTMLpage.h"
#include "web/pages/PageEnv.h"

#include <QString>

#include <memory>

class tChart;
class tWebRequest;
class tWebResponse;

/// Error flags of a chart read from a request.
namespace ChartError {
constexpr int BadDate = 1;
constexpr int BadTime = 2;
constexpr int NoPlace = 4;
constexpr int NoZone = 8;
constexpr int NoDate = 32;
}  // namespace ChartError

/// A request action: reads settings and birth data from the form fields of
/// a request ("/cgi-bin/astro/" + action + "?" + query, as the links and
/// forms of the pages write them), validates them, chooses an HTML template
/// and produces it through a page into the response.
///
/// The request, the response and the charts belong to the caller (the
/// second chart is made by the two-chart actions when none is given and
/// then belongs to the action). Settings a request changes hold for this
/// run only. An action serves one request: create, Run, destroy.
class tChartCGI {
public:
    tChartCGI(const tWebRequest* request, tWebResponse* response, tChart* firstChart, tChart* secondChart,
              const tPageEnv& env);
    virtual ~tChartCGI();
    tChartCGI(const tChartCGI&) = delete;
    tChartCGI& operator=(const tChartCGI&) = delete;

    /// Two-digit years become 2000-2010 or 1911-1999; a date out of range
    /// sets the error flag 1 (and an impossible one becomes 2002-01-01).
    virtual bool CheckDate(tChart& chart);
    /// The zone from the time-zone tables; flag 8 when none is found.
    virtual void CheckTimeAdjust(tChart& chart);
    /// Makes the page (when none yet), reads the options and the chart, and
    /// finds the template.
    virtual bool Run();
    virtual void ReadOptions();
    virtual void ChartFromRequest();
    virtual void FindTemplate() {}
    /// The birth data fields of the request into the first chart.
    void ReadChartParams();
    /// The chart of a member file "tmp/~name" of the document root; a name
    /// that is not a bare file name is refused and nothing is read.
    void ReadMemberFile(const QString& name);

    const tWebRequest* Request;
    tWebResponse* Response;
    tChart* FirstChart;
    tChart* SecondChart;
    QString TemplatePath;
    std::unique_ptr<THTMLpage> Page;
    tRequestFields RequestFields;
    tPageEnv Env;

protected:
    /// The chart page, when the action made none before Run.
    virtual std::unique_ptr<THTMLpage> MakePage();
    /// Applies the "date" field; true when it was "now" (the reading ends).
    bool ReadDate(tChart& chart, const QString& text, bool dropYearSign);
    /// Sets the chart to the current moment in its own zone.
    void SetNow(tChart& chart) const;
    /// A chart without a birth time: no houses, cusps out of every drawing
    /// and aspect, wheels starting at Aries.
    void DropHouses(tChart& chart);

    std::unique_ptr<tChart> ownSecond_;
};

/// The action base that chooses a template and produces the page.
class tChartAction : public tChartCGI {
public:
    using tChartCGI::tChartCGI;

    /// Produces the page when the first chart has no error flags, else the
    /// input page of the template search; false when no page was produced.
    bool Run() override;
    void ChartFromRequest() override;
    /// The input template ("d" + name) when true.
    virtual bool NeedsInput() { return true; }
    virtual bool Produce();
    /// A small page naming a bad date or time.
    virtual QString ErrorPage();
    virtual QString DefaultTemplate() { return QStringLiteral("default.html"); }
    virtual void WriteContent(const QString& text);
    virtual bool ProduceError() { return Produce(); }
    void FindTemplate() override;

    /// Why the last production failed.
    QString LastError;

protected:
    /// name + ".html" from the path info when that template exists in the
    /// templates folder, else fallback.
    QString TemplateFromPathInfo(const QString& fallback) const;
    /// The templates folder beside the current folder.
    QString TemplatesFolder() const;
    /// The document root as the template search sees it: the parent of the
    /// current folder. A candidate outside it is never read.
    bool InsideRoot(const QString& path) const;
};

/// The birth chart of the request; sets its cookies.
class tNatal : public tChartAction {
public:
    using tChartAction::tChartAction;
    bool NeedsInput() override;
    bool Produce() override;
    QString DefaultTemplate() override { return TemplateFromPathInfo(QStringLiteral("natal.html")); }
};

/// An action on two charts: reads the second chart's date from the request.
class tTwoChartAction : public tChartAction {
public:
    using tChartAction::tChartAction;
    void ChartFromRequest() override;

protected:
    /// True when either chart has error flags or the second chart's date is
    /// not valid; optionally a place without zone tables is accepted.
    bool NeedsInputWithZone(bool ignoreMissingZone);
};

/// Compare to day.
class tCompday : public tTwoChartAction {
public:
    using tTwoChartAction::tTwoChartAction;
    bool NeedsInput() override { return NeedsInputWithZone(false); }
    QString DefaultTemplate() override { return TemplateFromPathInfo(QStringLiteral("compdf.html")); }
};

/// Compare to day that accepts a place without zone tables.
class tCompdayfast : public tCompday {
public:
    using tCompday::tCompday;
    bool NeedsInput() override { return NeedsInputWithZone(true); }
};

/// Transits (as the fast compare to day).
class tTransit : public tCompdayfast {
public:
    using tCompdayfast::tCompdayfast;
};

/// Previsions.
class tPrevision : public tTwoChartAction {
public:
    using tTwoChartAction::tTwoChartAction;
    bool NeedsInput() override { return NeedsInputWithZone(false); }
    QString DefaultTemplate() override { return TemplateFromPathInfo(QStringLiteral("prev.html")); }
};

/// A member-file name is a bare file name: letters, digits, "_", "-" and
/// "." only, and not "." or "..".
bool IsMemberFileName(const QString& name);
