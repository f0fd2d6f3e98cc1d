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
};

/// A chart, or a chart technique, shown as an HTML page in a browser
/// window. The window owns its computed copy of the first chart; the second
/// chart is shared: a natal browser makes its own once and hands that same
/// chart to every compare-to-day and synastry window it opens, so no
/// window is left with a freed chart when another closes. Its pages are
/// in-process "cgi-bin/astro/" requests on its own request and response.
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
    virtual void PrintChart() { NotAvailable(); }
    virtual void PrintAnalysis() { NotAvailable(); }
    virtual void PrintGraph() { NotAvailable(); }
    virtual void PrintAll() { NotAvailable(); }
    virtual void NewList() { NotAvailable(); }
    virtual void NewAspects() { NotAvailable(); }
    virtual void NewAnalysis() { NotAvailable(); }
    virtual void Transits() {}
    virtual void CompareDay() {}
    virtual void Previsions() {}
    virtual void Compare2() {}
    virtual void Progression() {}
    virtual void MoonReturn() {}
    virtual void SunReturn() {}
    /// A natal browser on the second chart; nothing without one.
    virtual void SecondChartCommand();
    virtual void MidPoints() { NotAvailable(); }
    /// The wheel window of a kind number (1 to 4, 11 to 14, 21 to 24) on
    /// the window's charts; nothing for other numbers.
    virtual void DisplayGraph(int kind);
    /// The two charts side by side; nothing without a second chart.
    virtual void SideBySide();
    virtual void SideBySideUS();
    virtual void LineGraph() { NotAvailable(); }
    virtual void ValuesPie() { NotAvailable(); }
    virtual void ValuesBars() { NotAvailable(); }

    /// The page address of the window's kind, without the template number.
    virtual QString PageAddress() const { return QStringLiteral("cgi-bin/astro/natal"); }
    /// The settings' HtmlTemplate as two digits ("01"; "12" as it is).
    QString TemplateNumber() const;
    /// Shows window as a child of the main form and opens its page.
    static void Open(tAstroBrowser* window);
    /// "first name name", trimmed; FormatDate of the chart when empty.
    static QString ChartTitle(const tChart& chart);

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
    /// The second chart, made when the window has none.
    tChart& OwnSecondChart();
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
    void AspectGrid() { NotAvailable(); }
    void CompareFile() {}
    /// Whether the last SaveChart stored the chart.
    bool Stored = false;
};

/// Transits of a period: the transits list of the parameters.
class tTransitBrowser : public tAstroBrowser {
    Q_OBJECT
public:
    tTransitBrowser(const tChart& chart, const tTransitParms& parms, const tBrowserEnv& env, QWidget* parent = nullptr);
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
    /// Wheels 1 and 2 are the transit bi-wheels, not in the program yet.
    void DisplayGraph(int kind) override;

    tTransitParms TransitParms;
    tTransitsCollection TransitList;

protected:
    void AddActionInputs(tFileActionInputs& inputs) override;
    /// The transit chosen in the chooser: the second chart at its moment
    /// at the parameters' place (without houses for the graphics); false on
    /// Cancel.
    bool ChooseTransit(bool noHouses = false);
};

/// Compare to day: the second chart is the opener's, shared.
class tCompDayBrowser : public tAstroBrowser {
    Q_OBJECT
public:
    tCompDayBrowser(const tChart& chart, std::shared_ptr<tChart> second, const tBrowserEnv& env,
                    QWidget* parent = nullptr);
    QString GetTitle() override;
    void UpdateMenuItems() override;
    /// Wheels 1 and 2 are the comparison bi-wheels, not in the program yet.
    void DisplayGraph(int kind) override;
    QString PageAddress() const override { return QStringLiteral("cgi-bin/astro/compd"); }
};

/// Synastry: the second chart is the opener's, shared.
class tComp2Browser : public tAstroBrowser {
    Q_OBJECT
public:
    tComp2Browser(const tChart& chart, std::shared_ptr<tChart> second, const tBrowserEnv& env,
                  QWidget* parent = nullptr);
    QString GetTitle() override;
    void UpdateMenuItems() override;
    /// Wheels 1 and 2 are the comparison bi-wheels, not in the program yet.
    void DisplayGraph(int kind) override;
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
    void PrevGraph() { NotAvailable(); }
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
    QString GetTitle() override;
    void UpdateMenuItems() override;
    /// The comparison of the two charts is a text window, not in the program yet.
    void Compare2() override { NotAvailable(); }
    QString PageAddress() const override { return QStringLiteral("cgi-bin/astro/sunret"); }
};

class tMoonRetBrowser : public tAstroParmsBrowser {
    Q_OBJECT
public:
    tMoonRetBrowser(const tChart& chart, const tParms& parms, const tBrowserEnv& env, QWidget* parent = nullptr);
    QString GetTitle() override;
    void UpdateMenuItems() override;
    /// The comparison of the two charts is a text window, not in the program yet.
    void Compare2() override { NotAvailable(); }
    QString PageAddress() const override { return QStringLiteral("cgi-bin/astro/moonret"); }
};

/// Progression: the first chart is the progressed chart, the second the
/// natal chart.
class tProgressBrowser : public tAstroParmsBrowser {
    Q_OBJECT
public:
    tProgressBrowser(const tChart& chart, const tParms& parms, const tBrowserEnv& env, QWidget* parent = nullptr);
    QString GetTitle() override;
    void UpdateMenuItems() override;
    /// The comparison of the two charts is a text window, not in the program yet.
    void Compare2() override { NotAvailable(); }
    QString PageAddress() const override { return QStringLiteral("cgi-bin/astro/progress"); }
};
