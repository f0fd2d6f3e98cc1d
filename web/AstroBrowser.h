#pragma once

#include "engine/chart/Parms.h"
#include "engine/techniques/Aspects.h"
#include "engine/techniques/Transits.h"
#include "web/Browser.h"
#include "web/actions/FileActions.h"
#include "web/actions/FileRequest.h"
#include "web/pages/PageEnv.h"

#include <functional>
#include <memory>

class TData;
class tChart;

/// A text window or printout that a browser asks of the program's text
/// side, on its charts. The charts are the browser's: the text window
/// copies them, a printout reads them while it prints.
struct tTextRequest {
    enum tKind {
        ListWindow,
        AspectsWindow,
        AnalysisWindow,
        MidpointsWindow,     // First and Second
        RevCompareWindow,    // a return (First) with the birth chart (Second)
        ProgCompareWindow,   // a progression (First) with the birth chart (Second)
        NatalPrint,          // one chart (TChartPrint), with the planets
        NatalGraphPrint,     // the wheel of the settings' DefaultGraphic
        TransitsPrint,       // Transits over First
        CompareDayPrint,     // the day chart (Second) against First
        Compare2Print,       // synastry of First and Second
        ReturnPrint,         // Age: the return's year minus the birth year
        ProgressionPrint,    // ProgDate: the moment progressed to
    };
    enum class tReport { Chart, Analysis, All };
    tKind Kind = ListWindow;
    tReport Report = tReport::Chart;
    const tChart* First = nullptr;
    const tChart* Second = nullptr;
    const tTransitsCollection* Transits = nullptr;
    int Age = 0;
    tDateTimeRec ProgDate{};
};

/// What a chart browser reads besides its charts: the page environment of
/// its actions (settings, texts, data lookups) and the chart file in use.
struct tBrowserEnv {
    tPageEnv Page;
    /// Stores a chart in the chart file in use; overwrite is asked when the
    /// chart's row is found. False with a message when nothing was stored;
    /// unset: no chart file is open.
    std::function<bool(tChart&, const std::function<bool()>& overwrite, QString& error)> StoreChart;
    /// The data module whose chart table the open-chart dialog shows.
    TData* Data = nullptr;
    /// Opens the text window or prints the printout of a request (the text
    /// side is built on the browsers, so the main form hands it in); unset:
    /// the browser says the command is not available.
    std::function<void(const tTextRequest&)> TextSide;
};

/// A chart, or a chart technique, shown as an HTML page in a browser
/// window. The window owns its computed copies of its charts: the second
/// chart of a compare-to-day or synastry window is a copy of the chart its
/// opener gave, so that the window's page, wheels and printouts always show
/// the same pair, whatever the opener does next. Its pages are in-process
/// "cgi-bin/astro/" requests on its own request and response.
///
/// A link or form of a page opens its page in this window when the page is
/// of the window's own kind and charts; a page about another chart or
/// another moment (the birth chart of a progression, today's transits, a
/// new target date) opens in a window of its own kind, so that every
/// window's page and commands agree. A request no action serves is a
/// message.
///
/// Open windows through Open(), which shows the window and then navigates
/// it to its page (a kind's address is a virtual and is only known once
/// the window is complete).
class tAstroBrowser : public TBrowser {
    Q_OBJECT
public:
    tAstroBrowser(const tChart& chart, const tBrowserEnv& env, QWidget* parent = nullptr);
    ~tAstroBrowser() override;

    QString GetTitle() override;
    void UpdateMenuItems() override;
    /// The page printed with the settings' margins, the names in the header
    /// (when the settings' Header is set) and the settings' Footer with the
    /// page numbers.
    void Print() override;
    bool RunAstroAction(const QString& actionName) override;

    /// The main form's command code 0..27 to an operation; others nothing.
    virtual void DoCommand(int code);
    virtual void SaveChart() {}
    virtual void ModifyChart() {}
    /// Kinds without a printout of their own say so.
    virtual void PrintChart() { NoPrintout(); }
    virtual void PrintAnalysis() { NoPrintout(); }
    virtual void PrintGraph() { NoPrintout(); }
    virtual void PrintAll() { NoPrintout(); }
    /// A list, aspects or analysis text window on the first chart alone.
    virtual void NewList();
    virtual void NewAspects();
    virtual void NewAnalysis();
    virtual void Transits() {}
    virtual void CompareDay() {}
    virtual void Previsions() {}
    virtual void Compare2() {}
    virtual void Progression() {}
    virtual void MoonReturn() {}
    virtual void SunReturn() {}
    /// A natal browser on the second chart; nothing without one.
    virtual void SecondChartCommand();
    /// The mid-points of the two charts; nothing without a second chart.
    virtual void MidPoints();
    /// The wheel window of a kind number (1 to 4, 11 to 14, 21 to 24) on
    /// the window's charts; nothing for other numbers.
    virtual void DisplayGraph(int kind);
    /// The two charts side by side; nothing without a second chart.
    virtual void SideBySide();
    virtual void SideBySideUS();
    /// The line graph of the first chart from its moment on, the step in
    /// days asked for first (the clock dialog).
    virtual void LineGraph();
    virtual void ValuesPie() {}
    virtual void ValuesBars() {}

    /// The page address of the window's kind, without the template number.
    virtual QString PageAddress() const { return QStringLiteral("cgi-bin/astro/natal"); }
    /// The birth chart the window's pages are about: the first chart, or
    /// the natal chart of a return or a progression.
    virtual const tChart& BirthChart() const { return *FirstChart; }
    /// The settings' HtmlTemplate as two digits ("01"; "12" as it is).
    QString TemplateNumber() const;
    /// Shows window as a child of the main form and opens its page.
    static void Open(tAstroBrowser* window);
    /// "first name name", trimmed; the chart's date and time (FormatMoment)
    /// when it has no name, as a text window of it says.
    static QString ChartTitle(const tChart& chart);
    /// "first name name", trimmed, without the control characters a name
    /// may carry from an import.
    static QString ChartNames(const tChart& chart);

    std::unique_ptr<tChart> FirstChart;
    std::shared_ptr<tChart> SecondChart;
    tFileRequest Request;
    std::unique_ptr<tFileResponse> Response;
    bool Modified = false;
    tBrowserEnv Env;
    /// Folder of the page files (the document root's "tmp").
    QString PagesFolder() const;

protected:
    void SetRequest(const tBrowserRoute& route) override;
    /// The lists of the window's kind, for its action.
    virtual void AddActionInputs(tFileActionInputs&) {}
    /// The print of a command whose window is not in the program yet.
    void NotAvailable();
    void NoPrintout();
    /// Hands a request to the text side; the message when there is none.
    void Ask(const tTextRequest& request);
    /// A request of kind on the window's two charts.
    tTextRequest Request2(tTextRequest::tKind kind, tTextRequest::tReport report = tTextRequest::tReport::Chart) const;
    /// The second chart, made when the window has none.
    tChart& OwnSecondChart();
    /// The when and where a link to a progression starts from (its date
    /// and time replaced by the link's): the birth chart's.
    virtual void LinkParms(tParms& parms) const;
    /// Opens the page of a link or form in a window of its kind on the
    /// birth chart: the natal page, the compare to day and the previsions
    /// of the link's moment, the progression to the form's date. LastError
    /// says why when it cannot.
    void OpenLinked(tPageKind kind, const tRequestFields& fields);
    /// The moment a link or form names: "date2=now", or no date at all, the
    /// current moment; the form fields d2day, d2month, d2year (and d2hour,
    /// d2min) the date of the form, the time in when kept unless given; a
    /// "date2" text by the settings' date format. False with a message for
    /// a date that is none or out of the years a technique takes.
    bool LinkMoment(const tRequestFields& fields, tDateTimeRec& when, QString& error) const;
    QString T(int n) const { return Env.Page.Text(n); }
};

/// The birth chart: stores and modifies it, and opens the technique kinds.
class tNatalBrowser : public tAstroBrowser {
    Q_OBJECT
public:
    using tAstroBrowser::tAstroBrowser;
    void UpdateMenuItems() override;
    bool CanClose() override;
    void SaveChart() override;
    void ModifyChart() override;
    void Transits() override;
    void CompareDay() override;
    void Previsions() override;
    void Compare2() override;
    void Progression() override;
    void MoonReturn() override;
    void SunReturn() override;
    /// The value totals per life domain of the first chart, as a pie or bars.
    void ValuesPie() override;
    void ValuesBars() override;
    void AspectGrid();
    void CompareFile() {}
    /// The chart (header, planets, aspects), its analysis, or both and then
    /// the wheel; PrintGraph the wheel of the settings' default graphic.
    void PrintChart() override;
    void PrintAnalysis() override;
    void PrintAll() override;
    void PrintGraph() override;
    /// Whether the last SaveChart stored the chart.
    bool Stored = false;
};

/// Transits of a period: the transits list of the parameters.
class tTransitBrowser : public tAstroBrowser {
    Q_OBJECT
public:
    /// A short search runs here; a long one (tTransits::IsLong) in Search.
    tTransitBrowser(const tChart& chart, const tTransitParms& parms, const tBrowserEnv& env, QWidget* parent = nullptr);
    /// Runs a long search behind a progress dialog with Cancel (owned by
    /// owner); false when the user cancelled it, and the window is then
    /// not to be shown. Nothing to do after a short search.
    bool Search(QWidget* owner);
    QString GetTitle() override;
    void UpdateMenuItems() override;
    QString PageAddress() const override { return QStringLiteral("cgi-bin/astro/trans"); }
    /// A natal browser on the moment of a transit chosen from the list.
    void SecondChartCommand() override;
    /// A compare-to-day browser on the moment of a chosen transit.
    void Compare2() override;
    /// The natal chart beside the sky of a chosen transit (no houses).
    void SideBySide() override;
    void SideBySideUS() override;
    /// The transits list, its interpretation, or both.
    void PrintChart() override;
    void PrintAnalysis() override;
    void PrintAll() override;
    /// Wheels 1 and 2: the natal chart inside the sky of a chosen transit
    /// (no houses).
    void DisplayGraph(int kind) override;
    /// The transit line graph from the parameters' moment, the step in days
    /// proposed from the spread of the transits found.
    void TransitsLineGraph();

    tTransitParms TransitParms;
    tTransitsCollection TransitList;

protected:
    void AddActionInputs(tFileActionInputs& inputs) override;
    /// The transit chosen in the chooser: the second chart at its moment
    /// at the parameters' place (without houses for the graphics); false on
    /// Cancel.
    bool ChooseTransit(bool noHouses = false);
};

/// Compare to day: the second chart is the window's own copy of the day
/// chart given.
class tCompDayBrowser : public tAstroBrowser {
    Q_OBJECT
public:
    tCompDayBrowser(const tChart& chart, const tChart& day, const tBrowserEnv& env, QWidget* parent = nullptr);
    QString GetTitle() override;
    void UpdateMenuItems() override;
    /// Wheels 1 and 2 are the comparison bi-wheels of the two charts.
    void DisplayGraph(int kind) override;
    /// The aspects of the day to the birth chart, their interpretation, or both.
    void PrintChart() override;
    void PrintAnalysis() override;
    void PrintAll() override;
    QString PageAddress() const override { return QStringLiteral("cgi-bin/astro/compd"); }
};

/// Synastry: the second chart is the window's own copy of the partner's.
class tComp2Browser : public tAstroBrowser {
    Q_OBJECT
public:
    tComp2Browser(const tChart& chart, const tChart& partner, const tBrowserEnv& env, QWidget* parent = nullptr);
    QString GetTitle() override;
    void UpdateMenuItems() override;
    /// Wheels 1 and 2 are the comparison bi-wheels of the two charts.
    void DisplayGraph(int kind) override;
    void PrintChart() override;
    void PrintAnalysis() override;
    void PrintAll() override;
    QString PageAddress() const override { return QStringLiteral("cgi-bin/astro/comp2"); }
};

/// A technique of a moment and place: keeps its own copy of the parameters.
class tAstroParmsBrowser : public tAstroBrowser {
    Q_OBJECT
public:
    tAstroParmsBrowser(const tChart& chart, const tParms& parms, const tBrowserEnv& env, QWidget* parent = nullptr);
    tParms Parms;
};

/// Previsions: the scores of the transits at each step.
class tPrevBrowser : public tAstroParmsBrowser {
    Q_OBJECT
public:
    tPrevBrowser(const tChart& chart, const tParms& parms, const tBrowserEnv& env, QWidget* parent = nullptr);
    QString GetTitle() override;
    void UpdateMenuItems() override;
    QString PageAddress() const override { return QStringLiteral("cgi-bin/astro/prev"); }
    /// The scores of the list as a graph; the window keeps its own copy.
    void PrevGraph();
    tPrevCollection PrevisionList;

protected:
    void AddActionInputs(tFileActionInputs& inputs) override;
};

/// Solar and lunar returns: the first chart is the return chart, the
/// second the natal chart.
class tSunRetBrowser : public tAstroParmsBrowser {
    Q_OBJECT
public:
    tSunRetBrowser(const tChart& chart, const tParms& parms, const tBrowserEnv& env, QWidget* parent = nullptr);
    const tChart& BirthChart() const override { return *SecondChart; }
    QString GetTitle() override;
    void UpdateMenuItems() override;
    /// The return compared with the birth chart.
    void Compare2() override;
    /// The interpretation, or the aspects and the interpretation (there is
    /// no chart printout of its own).
    void PrintAnalysis() override;
    void PrintAll() override;
    QString PageAddress() const override { return QStringLiteral("cgi-bin/astro/sunret"); }
};

class tMoonRetBrowser : public tAstroParmsBrowser {
    Q_OBJECT
public:
    tMoonRetBrowser(const tChart& chart, const tParms& parms, const tBrowserEnv& env, QWidget* parent = nullptr);
    const tChart& BirthChart() const override { return *SecondChart; }
    QString GetTitle() override;
    void UpdateMenuItems() override;
    /// The return compared with the birth chart.
    void Compare2() override;
    /// The interpretation, or the aspects and the interpretation (there is
    /// no chart printout of its own).
    void PrintAnalysis() override;
    void PrintAll() override;
    QString PageAddress() const override { return QStringLiteral("cgi-bin/astro/moonret"); }
};

/// Progression: the first chart is the progressed chart, the second the
/// natal chart.
class tProgressBrowser : public tAstroParmsBrowser {
    Q_OBJECT
public:
    tProgressBrowser(const tChart& chart, const tParms& parms, const tBrowserEnv& env, QWidget* parent = nullptr);
    const tChart& BirthChart() const override { return *SecondChart; }
    QString GetTitle() override;
    void UpdateMenuItems() override;
    /// The progression compared with the birth chart.
    void Compare2() override;
    /// The interpretation, or the aspects and the interpretation (there is
    /// no chart printout of its own).
    void PrintAnalysis() override;
    void PrintAll() override;
    QString PageAddress() const override { return QStringLiteral("cgi-bin/astro/progress"); }

protected:
    void AddActionInputs(tFileActionInputs& inputs) override;
    /// A new target date keeps the place and time of this progression.
    void LinkParms(tParms& parms) const override;
};
