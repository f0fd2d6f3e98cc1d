/*
 * Sets up the windows for line graphs, sky views, value diagrams, previsions, moon phases and the
 * aspect grid. A constructor prepares its charts and records first, then makes the page, which
 * Install builds, composes and hands to the window. Windows with a tool panel leave their charts
 * to the base class, while those derived from TDiagramWindow compute copies of their own and pass
 * Charts, a pair of plain pointers to them, to the page. The line graphs have factory functions
 * that refuse a step that is too small before any window exists.
 */
#include "graphics/windows/DiagramWindows.h"

#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/elements/LineGrid.h"
#include "graphics/elements/SkyBackground.h"
#include "graphics/pages/DiagramPages.h"
#include "graphics/pages/SkyViewPages.h"
#include "graphics/windows/ClockWindow.h"
#include "platform/widgets/MessageBox.h"

#include <QAction>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

const tChartElementEnv& Env() { return ChartElementEnv(); }

QString NameCaption(int text, const tChart& chart)
{
    return Env().Text(text) + QStringLiteral(": ") + tChartGraph::CaptionName(chart, false);
}

// Graphs of moving points and sky views have no aspects to choose.
void HideAspectControls(TAstroGraphicWindow& window)
{
    for (QWidget* w : std::initializer_list<QWidget*>{window.AAPlusSB, window.AAMinusSB, window.APlusSB,
                                                      window.AMinusSB, window.OrbSE, window.Label2})
        if (w != nullptr)
            w->hide();
}

// Builds and composes a page and gives it to the window.
void Install(TGraphicWindow& window, tElement* page)
{
    // The page is finished before SetPage makes it visible to painting. From then on the window
    // owns it and frees it when another page replaces it or the window goes.
    page->Build();
    page->Compose();
    window.SetPage(page);
}

bool StepAccepted(int32_t stepHours)
{
    // The product is taken in 64 bits, so a huge number of hours cannot wrap round and be refused
    // or accepted by mistake.
    if (static_cast<int64_t>(stepHours) * 60 >= kMinLineGraphStep)
        return true;
    MessageBox::Warning(Env().Text(642));
    return false;
}

}  // namespace

// --- line graphs ------------------------------------------------------------------------

TLineGraphWindow::TLineGraphWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, int32_t stepHours)
    : tFramedExports(owner, chart1, chart2), Step(std::max(stepHours, 1) * 60)
{
    setObjectName(QStringLiteral("TLineGraphWindow"));
    HideAspectControls(*this);
    // Step is already set in the initializer list, where a value below 1 is raised to one hour: 0
    // gives 60 minutes, 6 gives 360.
    Install(*this, new tLineGraph(Charts, Step));
    setWindowTitle(NameCaption(99, *FirstChart));
    HelpContext = 307;
    // The panel shows the points the page left shown.
    syncButtons();
}

// In the initializer list Planet(Planet) sets the member from the parameter of the same name; in
// the body the plain name means the parameter.
TTransLineGraphWindow::TTransLineGraphWindow(QWidget* owner, const tChart& chart1, const tChart& chart2,
                                             int32_t stepHours, int32_t Planet)
    : tFramedExports(owner, chart1, &chart2), Step(std::max(stepHours, 1) * 60), Planet(Planet)
{
    setObjectName(QStringLiteral("TTransLineGraphWindow"));
    HideAspectControls(*this);
    SecondChart->NAME = Env().Text(75).toStdString();
    // Positions count from 1, and the loop ends at the shorter of the two charts. The flags have
    // to be copied before Install, because the page is built from SecondChart and not from the
    // caller's chart2.
    for (int position = 1; position <= SecondChart->Count() && position <= chart2.Count(); ++position)
        SecondChart->BodyByIndex(position)->Visible = chart2.BodyByIndex(position)->Visible;
    Install(*this, new tTransLineGraph(Charts, Step, Planet));
    setWindowTitle(NameCaption(101, *FirstChart));
    HelpContext = 308;
    syncButtons();
}

// Returns nullptr after the warning when the step is refused, so the caller must test the result
// before using the window.
TLineGraphWindow* NewLineGraphWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, int32_t stepHours)
{
    return StepAccepted(stepHours) ? new TLineGraphWindow(owner, chart1, chart2, stepHours) : nullptr;
}

TTransLineGraphWindow* NewTransLineGraphWindow(QWidget* owner, const tChart& chart1, const tChart& chart2,
                                               int32_t stepHours, int32_t planet)
{
    return StepAccepted(stepHours) ? new TTransLineGraphWindow(owner, chart1, chart2, stepHours, planet) : nullptr;
}

// --- sky views -----------------------------------------------------------------------------

tSkyViewWindow::tSkyViewWindow(QWidget* owner, const tChart& chart1, const tChart* chart2)
    : tFramedExports(owner, chart1, chart2)
{
    // Installs no page: the derived constructors do that after this one has run, when FirstChart
    // and Charts are ready.
    HideAspectControls(*this);
    setWindowTitle(NameCaption(99, *FirstChart));
}

tSkyViewHWindow::tSkyViewHWindow(QWidget* owner, const tChart& chart1, const tChart* chart2)
    : tSkyViewWindow(owner, chart1, chart2)
{
    setObjectName(QStringLiteral("tSkyViewHWindow"));
    Install(*this, new tSkyViewHGraph(Charts));
    HelpContext = 311;
}

tSkyViewZWindow::tSkyViewZWindow(QWidget* owner, const tChart& chart1, const tChart* chart2)
    : tSkyViewWindow(owner, chart1, chart2)
{
    setObjectName(QStringLiteral("tSkyViewZWindow"));
    const tOptionItem& sky = Env().GetOptions().SkyItem(1);
    // The colour is chosen once, from the chart as it stands when the window opens. It fills the
    // drawing area and the GIF export, while the clipboard picture keeps a white ground.
    SetColor(static_cast<uint32_t>(SunAboveHorizon(*FirstChart) ? sky.COLORUPPER : sky.COLORNATAL));
    Install(*this, new tSkyViewZGraph(Charts));
    HelpContext = 312;
}

// --- windows without a panel ----------------------------------------------------------------

namespace {

// The calculation runs on the copy, so the caller's chart keeps its values.
std::unique_ptr<tChart> ComputedChart(const tChart& chart)
{
    auto copy = std::make_unique<tChart>();
    copy->Assign(chart);
    Env().GetCalc().CalcChart(*copy);
    return copy;
}

}  // namespace

// The base class starts without a page, because the charts a page would point at do not exist yet.
// Derived constructors supply one through SetDiagramPage once their own data is in place.
TDiagramWindow::TDiagramWindow(QWidget* owner, const tChart& chart1, const tChart* chart2)
    : tFramedExports(owner, nullptr)
{
    FirstChart = ComputedChart(chart1);
    if (chart2 != nullptr)
        SecondChart = ComputedChart(*chart2);
    // These pointers do not follow a later change of FirstChart or SecondChart; whoever replaces a
    // chart must set the pair again, as TMoonGraphWindow does.
    Charts = {FirstChart.get(), SecondChart.get()};
    TOptions& options = Env().GetOptions();
    const double zoom = options.Zoom;
    // A zoom that is not finite or not above 0 counts as 1.0. The test comes before the clamp,
    // which would let a NaN through.
    Zoom = std::clamp(std::isfinite(zoom) && zoom > 0 ? zoom : 1.0, MinZoom, MaxZoom);
    N1->setVisible(false);
    PreferencesItem->setVisible(false);
    SetColor(static_cast<uint32_t>(options.BackgroundItem().COLORLOWER));
    TranslateMenus();
}

TDiagramWindow::~TDiagramWindow()
{
    // The page points at the charts and records: it goes first.
    SetPage(nullptr);
}

void TDiagramWindow::SetDiagramPage(tElement* page, int titleText, bool withName, int helpContext)
{
    Install(*this, page);
    // The caption is read from the window's own FirstChart, so a derived class that alters that
    // chart has to do so before this call.
    setWindowTitle(withName ? NameCaption(titleText, *FirstChart) : Env().Text(titleText));
    HelpContext = helpContext;
}

TValuePieWindow::TValuePieWindow(QWidget* owner, const tChart& chart1, const tChart* chart2,
                                 const tValueRec& positive, const tValueRec& negative)
    : TValuePieWindow(owner, chart1, chart2, positive, negative, false)
{
}

TValuePieWindow::TValuePieWindow(QWidget* owner, const tChart& chart1, const tChart* chart2,
                                 const tValueRec& positive, const tValueRec& negative, bool bars)
    : TDiagramWindow(owner, chart1, chart2), Positive(positive), Negative(negative)
{
    setObjectName(bars ? QStringLiteral("TValueBarWindow") : QStringLiteral("TValuePieWindow"));
    // The page gets the addresses of the window's own records, not of the caller's arguments. The
    // casts give both branches one type, which the conditional operator needs.
    tElement* page = bars ? static_cast<tElement*>(new tValueBar(Charts, &Positive, &Negative))
                          : static_cast<tElement*>(new tValuePie(Charts, &Positive, &Negative));
    SetDiagramPage(page, 90, true, 310);
}

TValueBarWindow::TValueBarWindow(QWidget* owner, const tChart& chart1, const tChart* chart2,
                                 const tValueRec& positive, const tValueRec& negative)
    : TValuePieWindow(owner, chart1, chart2, positive, negative, true)
{
}

TPrevGraphWindow::TPrevGraphWindow(QWidget* owner, const tChart& chart1, const tChart* chart2,
                                   const tPrevCollection& previsions)
    : TDiagramWindow(owner, chart1, chart2)
{
    setObjectName(QStringLiteral("TPrevGraphWindow"));
    // The list holds pointers, so each record is duplicated; copying the pointers alone would tie
    // the page to records of the caller.
    for (const tPrevisionRec* step : previsions)
        Previsions.Add(new tPrevisionRec(*step));
    SetDiagramPage(new tPrevGraph(Charts, &Previsions), 77, true, 303);
}

TMoonGraphWindow::TMoonGraphWindow(QWidget* owner, const tChart& chart1, const tChart* chart2)
    : TDiagramWindow(owner, chart1, chart2)
{
    setObjectName(QStringLiteral("TMoonGraphWindow"));
    const tcalc2& calc = Env().GetCalc();
    // The zone comes first, since the calculation depends on it and the fallback for the second
    // chart below copies the corrected first chart.
    if (TClockWindow::ZoneLookup()) {
        TClockWindow::ZoneLookup()(*FirstChart);
        calc.CalcChart(*FirstChart);
    }
    if (!SecondChart) {
        SecondChart = ComputedChart(*FirstChart);
        // The base class left this pointer null when no second chart was given, so it has to be
        // set along with the new chart.
        Charts.Second = SecondChart.get();
    }
    // The phases are searched on a copy: the search moves the chart it is
    // given to the last phase, and the second chart's moment is the marker.
    tChart work;
    work.Assign(*SecondChart);
    calc.CalcChart(work);
    MoonRecord = tLunarPhases{};
    calc.CalcLunarPhases(work, MoonRecord);
    SetDiagramPage(new tMoonGraph(Charts, MoonRecord), 100, false, 309);
}

TAspectTableWindow::TAspectTableWindow(QWidget* owner, const tChart& chart1, const tChart* chart2)
    : TDiagramWindow(owner, chart1, chart2)
{
    setObjectName(QStringLiteral("TAspectTableWindow"));
    // A click that hits this page itself opens the list of the first chart's aspects, through
    // AspectListChart of the base window.
    SetDiagramPage(new tAspectsGraph(Charts), 74, true, 521);
}
