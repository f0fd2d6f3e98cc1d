/*
 * Defines the windows that compare a chart to a day, compare two charts and show previsions, and
 * fills the table through which the technique commands open them. Each constructor does its
 * calculation once, and text, print and wheels then work from the stored results. The two compare
 * windows share an analysis helper, while previsions keep their steps in a shared list that is
 * also handed to the graph. RegisterTechniqueWindows must run before the first technique command,
 * since an empty table entry opens nothing.
 */
#include "shell/qn_w4.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Previsions.h"
#include "engine/texts/ReportFormat.h"
#include "graphics/windows/DiagramWindows.h"
#include "graphics/windows/TwoChartWindows.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/qn_p.h"
#include "shell/qn_w5.h"

#include <array>

using namespace ReportFormat;

namespace {

const QString TAB = QStringLiteral("\t");

QString Str(const std::string& s) { return QString::fromStdString(s); }

// Analysis modules of the settings' texts sections.
constexpr int kModuleCompareDay = 2;
constexpr int kModuleCompare = 3;

}  // namespace

// Numbers are 1-based positions in the table below, so its order is a contract with the callers:
// 20 sets flags[19], which is Secondchart. An entry inserted in the middle would shift the items
// of windows that pass later numbers.
void SetMenuFlags(tMenuRef& f, std::initializer_list<int> numbers)
{
    static const std::array<bool tMenuRef::*, 32> flags = {
        &tMenuRef::Chart1,        &tMenuRef::NewList,        &tMenuRef::NewAspects,   &tMenuRef::NewAnalysis,
        &tMenuRef::Chart2Item,    &tMenuRef::InsertList,     &tMenuRef::InsertAspects, &tMenuRef::InsertAnalysis,
        &tMenuRef::NatalExtra,    &tMenuRef::Chart21,        &tMenuRef::Transits1,    &tMenuRef::CompareDay,
        &tMenuRef::Previsions,    &tMenuRef::Compare2,       &tMenuRef::CompareFile,  &tMenuRef::Moonreturn,
        &tMenuRef::Sunreturn,     &tMenuRef::Progression,    &tMenuRef::Midpoints,    &tMenuRef::Secondchart,
        &tMenuRef::Compare2charts, &tMenuRef::Graphics1,     &tMenuRef::DaisywheelM0, &tMenuRef::Daisywheel03,
        &tMenuRef::Daisywheel04,  &tMenuRef::DaisywheelM1,   &tMenuRef::DaisywheelM2, &tMenuRef::Aspectgrid1,
        &tMenuRef::PrevisionsItem, &tMenuRef::Sidebyside,    &tMenuRef::Sidebyside2,  &tMenuRef::Transitslinegraph,
    };
    // Reset comes first, so a caller lists the whole set of enabled items, not additions to an
    // earlier one.
    f.Reset();
    for (const int n : numbers)
        if (n >= 1 && n <= 32)
            f.*flags[static_cast<std::size_t>(n - 1)] = true;
}

// Both point names are looked up in the one chart given, whichever chart a point belongs to, so an
// id has to mean the same point in both. The caller sets the tab stops and writes the heading
// beforehand.
void WriteAspectRows(TAstroBaseWindow& window, const tChart& chart, const tAspectsCollection& aspects,
                     const tAspectRowsLayout& layout)
{
    tReportSections& r = window.Report();
    TOptions* options = window.Env().Options;
    const auto pointName = [&](int id) {
        const tPlanet* point = chart.BodyById(id);
        return point ? Str(point->Name()).left(layout.NameChars) : QString();
    };
    long long positive = 0, negative = 0;
    for (const tAspectrec* a : aspects) {
        // Rounded once per row, and the sums add the rounded values, so the totals match the
        // printed rows: two scores of 1.4 print as 1 and 1 with a sum of 2, where the raw 2.8
        // would round to 3.
        const long long score = RoundEven(a->score);
        const QString aspect = options ? options->AspectItem(a->kind).NAME : QString::number(a->kind);
        const QString first = pointName(layout.SecondPointFirst ? a->planet2 : a->planet1);
        const QString second = pointName(layout.SecondPointFirst ? a->planet1 : a->planet2);
        r.Line(first + TAB + aspect + TAB + second + TAB + OrbDMM(a->orb, 5) + TAB + FixedInt(score, 4));
        // The sign is taken from the unrounded score: 0.4 counts as positive but adds 0. A score
        // of exactly 0 goes to the negative side and changes nothing.
        if (a->score > 0)
            positive += score;
        else
            negative += score;
    }
    r.Line(TAB.repeated(layout.TotalsTabs) + FixedInt(positive, 7) + TAB + FixedInt(negative, 7) + TAB +
           FixedInt(positive + negative, 7));
    r.Line(QString());
}

// Reads the window's Aspects and Chart2 as they stand, so both have to be filled before; the
// constructors do that. Without settings the section is 0, and without an analysis function
// nothing is appended.
void AppendCompareAnalysis(TAstroBaseWindow& window, int module, tReportEnv::tComparison kind)
{
    const tReportEnv& env = window.Env();
    if (!env.CompareAnalysis)
        return;
    const int section = env.Options ? env.Options->AnalysisSection(module) : 0;
    AppendRtf(*window.RichEdit, env.CompareAnalysis(*window.Chart1, section, kind, window.Aspects, window.Chart2.get()));
}

// Changes the chart itself, so pass a window's own copy. An empty NAME alone triggers it, and
// FIRSTNAME is then replaced as well.
void NameAfterMoment(tChart& chart)
{
    if (!chart.NAME.empty())
        return;
    chart.NAME = FormatDate(chart);
    chart.FIRSTNAME = FormatTime(chart);
}

// --- TCompareDayWindow ----------------------------------------------------------

TCompareDayWindow::TCompareDayWindow(QWidget* owner, const tChart& natal, const tChart& day, tReportEnv env)
    : TTwoChartWindow(owner, natal, &day, std::move(env))
{
    // The parameter env was moved into the base, so the body must use env_. The order counts: the
    // day's chart is calculated before aspects to it are sought, and only aspects already found
    // can be scored.
    const tcalc2& calc = env_.GetCalc();
    calc.CalcChart(*Chart2);
    calc.CalcTransitAspects(*Chart1, *Chart2, Aspects, env_.Aspects);
    calc.ScoreAspectsByOrb(Aspects, env_.Aspects);
    HelpContext = 502;
    setWindowTitle(Report().T(76) + QStringLiteral(": ") + NameAndFirstName(*Chart1));
    FDisplayKind = 1;
}

void TCompareDayWindow::UpdateMenuItems()
{
    if (MenuRef)
        SetMenuFlags(*MenuRef, {1, 8, 10, 19, 20, 22, 23, 30, 31});
}

void TCompareDayWindow::Display()
{
    FDisplayKind = 1;
    TTwoChartWindow::Display();
}

void TCompareDayWindow::DisplayName()
{
    // The natal chart is named before the line is built, as an empty name would leave its side
    // blank; the day shows as date and time even if it has a name.
    NameAfterMoment(*Chart1);
    Report().Line(NameAndFirstName(*Chart1) + QStringLiteral(" <-> ") + Str(FormatDate(*Chart2)) +
                  QLatin1Char(' ') + Str(FormatTime(*Chart2)));
    Report().Line(QString());
}

void TCompareDayWindow::DisplayTableAspects()
{
    if (!Chart2)
        return;
    tReportSections& r = Report();
    // The blank line is written with this first set of stops, the heading and rows with the
    // second: 8, 10, 8 and 6, then 10 and 8 left over from the first set.
    FColumnWidths() = {8, 10, 10, 8, 10, 8, FColumnWidths()[6], FColumnWidths()[7]};
    SetTabs();
    r.Line(QString());
    FColumnWidths()[0] = 8;
    FColumnWidths()[1] = 10;
    FColumnWidths()[2] = 8;
    FColumnWidths()[3] = 6;
    SetTabs();
    r.Line(Str(FormatDate(*Chart2)) + TAB + r.T(298) + TAB + Str(Chart1->NAME) + TAB + r.T(302));
    // The second point goes first, so that the day's points stand under the date and the natal
    // points under the natal name.
    WriteAspectRows(*this, *Chart1, Aspects, {true, 13, 2});
}

void TCompareDayWindow::DisplayAnalysis()
{
    AppendCompareAnalysis(*this, kModuleCompareDay, tReportEnv::tComparison::CompareDay);
}

void TCompareDayWindow::PrintChart()
{
    tPrintCompareDay(*Chart1, Chart2.get(), Aspects, env_).PrintReport(TChartPrint::tReport::Chart, false);
}

void TCompareDayWindow::PrintAnalysis()
{
    tPrintCompareDay(*Chart1, Chart2.get(), Aspects, env_).PrintReport(TChartPrint::tReport::Analysis, false);
}

void TCompareDayWindow::PrintAll()
{
    tPrintCompareDay(*Chart1, Chart2.get(), Aspects, env_).PrintReport(TChartPrint::tReport::All, false);
}

TAstroGraphicWindow* TCompareDayWindow::NewBiWheel(int style)
{
    if (style == 2)
        return new tCompareDayGUSWindow(nullptr, *Chart1, *Chart2);
    return new tCompareDayGWindow(nullptr, *Chart1, *Chart2);
}

// --- TPrevisionsWindow ----------------------------------------------------------

tPrevGraphOpener& PrevGraphWindow()
{
    // Built on the first call and returned by reference, so RegisterTechniqueWindows can fill it;
    // until then it is empty and PrevGraph does nothing.
    static tPrevGraphOpener opener;
    return opener;
}

// The natal chart is passed twice so that Chart2 exists: the call to CalcPrevisions dereferences
// it. The steps sit in a shared list because the graph opener receives them by shared pointer.
TPrevisionsWindow::TPrevisionsWindow(QWidget* owner, const tChart& natal, const tParms& parms, tReportEnv env)
    : TTwoChartWindow(owner, natal, &natal, std::move(env)), previsions_(std::make_shared<tPrevCollection>())
{
    stepsRun_ = CalcPrevisions(env_.GetCalc(), env_.Aspects, *Chart1, parms, *Chart2, Aspects, *previsions_);
    HelpContext = 503;
    setWindowTitle(Report().T(77) + QStringLiteral(": ") + NameAndFirstName(*Chart1));
}

void TPrevisionsWindow::UpdateMenuItems()
{
    if (MenuRef)
        SetMenuFlags(*MenuRef, {3, 7, 14, 19, 20, 22, 29});
}

void TPrevisionsWindow::Display()
{
    // Lays out the name and the table only. The qualified call runs the base's own name section
    // even where a derived class overrides it.
    BeginDisplay();
    TAstroBaseWindow::DisplayName();
    DisplayTableAspects();
}

void TPrevisionsWindow::DisplayTableAspects()
{
    if (previsions_->Count() == 0)
        return;
    tReportSections& r = Report();
    FColumnWidths() = {8, 10, 10, 8, 10, 8, FColumnWidths()[6], FColumnWidths()[7]};
    SetTabs();
    FColumnWidths()[0] = 10;
    FColumnWidths()[1] = 6;
    FColumnWidths()[2] = 6;
    FColumnWidths()[3] = 6;
    SetTabs();
    r.Line(r.T(265) + TAB + r.T(266) + TAB + r.T(303) + TAB + r.T(304) + TAB + r.T(305));
    for (const tPrevisionRec* p : *previsions_) {
        const tDateTimeRec when{p->Year, p->Month, p->Day, p->Hour, p->Minute};
        r.Line(Str(FormatDate(when)) + TAB + Str(FormatTime(when)) + TAB + Fixed(p->positive, 6, 0) + TAB +
               Fixed(p->negative, 6, 0) + TAB + Fixed(p->total, 6, 0));
    }
    r.Line(QString());
}

void TPrevisionsWindow::PrevGraph()
{
    if (const auto& open = PrevGraphWindow())
        open(*Chart1, *Chart2, previsions_, env_);
}

// --- TCompare2Window ------------------------------------------------------------

TCompare2Window::TCompare2Window(QWidget* owner, const tChart& first, const tChart& second, tReportEnv env)
    : TTwoChartWindow(owner, first, &second, std::move(env))
{
    const tcalc2& calc = env_.GetCalc();
    calc.CalcCompareAspects(*Chart1, *Chart2, Aspects, env_.Aspects);
    calc.ScoreCompareAspects(Aspects, env_.Aspects);
    HelpContext = 504;
    setWindowTitle(Report().T(78) + QStringLiteral(": ") + Str(WithoutControlChars(Chart1->NAME)) + QLatin1Char(' ') +
                   Str(WithoutControlChars(Chart2->NAME)));
    FDisplayKind = 2;
}

void TCompare2Window::UpdateMenuItems()
{
    if (MenuRef)
        SetMenuFlags(*MenuRef, {1, 8, 10, 19, 20, 22, 23, 30, 31});
}

void TCompare2Window::Display()
{
    FDisplayKind = 2;
    TTwoChartWindow::Display();
}

void TCompare2Window::DisplayName()
{
    // Both charts are shown by name here, so either may need one; compare to day names only its
    // natal chart.
    NameAfterMoment(*Chart1);
    NameAfterMoment(*Chart2);
    Report().Line(NameAndFirstName(*Chart1) + QStringLiteral(" <-> ") + NameAndFirstName(*Chart2));
    Report().Line(QString());
}

void TCompare2Window::DisplayAnalysis()
{
    AppendCompareAnalysis(*this, kModuleCompare, tReportEnv::tComparison::Compare);
}

void TCompare2Window::PrintChart()
{
    tPrintCompare2(*Chart1, Chart2.get(), Aspects, env_).PrintReport(TChartPrint::tReport::Chart, false);
}

void TCompare2Window::PrintAnalysis()
{
    tPrintCompare2(*Chart1, Chart2.get(), Aspects, env_).PrintReport(TChartPrint::tReport::Analysis, false);
}

void TCompare2Window::PrintAll()
{
    tPrintCompare2(*Chart1, Chart2.get(), Aspects, env_).PrintReport(TChartPrint::tReport::All, false);
}

TAstroGraphicWindow* TCompare2Window::NewBiWheel(int style)
{
    if (style == 2)
        return new tCompare2GUSWindow(nullptr, *Chart1, *Chart2);
    return new tCompare2GWindow(nullptr, *Chart1, *Chart2);
}

// --- registration -------------------------------------------------------------------

void RegisterTechniqueWindows()
{
    tTechniqueWindows& w = TechniqueWindows();
    w.CompareDay = [](QWidget* owner, const tChart& first, const tChart& second, const tReportEnv& env) {
        OpenChartWindow<TCompareDayWindow>(owner, first, second, env);
    };
    w.Compare2 = [](QWidget* owner, const tChart& first, const tChart& second, const tReportEnv& env) {
        OpenChartWindow<TCompare2Window>(owner, first, second, env);
    };
    // The second chart is ignored, as the previsions window makes its own from the natal chart.
    w.Previsions = [](QWidget* owner, const tChart& first, const tChart&, const tParms& parms,
                      const tReportEnv& env) { OpenChartWindow<TPrevisionsWindow>(owner, first, parms, env); };
    w.MoonReturn = [](QWidget* owner, const tChart& first, const tChart& second, const tReportEnv& env) {
        OpenChartWindow<TMoonReturnWindow>(owner, first, second, env);
    };
    w.SunReturn = [](QWidget* owner, const tChart& first, const tChart& second, int age, const tReportEnv& env) {
        OpenChartWindow<TSunReturnWindow>(owner, first, second, age, env);
    };
    w.Progression = [](QWidget* owner, const tChart& first, const tChart& second, const tReportEnv& env) {
        OpenChartWindow<TProgressionWindow>(owner, first, second, env);
    };
    w.MidPoints = [](QWidget* owner, const tChart& first, const tChart& second, const tReportEnv& env) {
        OpenChartWindow<TMidpointsWindow>(owner, first, second, env);
    };
    // The graph is shown directly, since OpenChartWindow would also call Open to lay out a text.
    w.TransitsLineGraph = [](QWidget* owner, const tChart& first, const tChart& second, int stepHours, int point,
                             const tReportEnv&) {
        // No window (and a warning) when the step is too small to draw.
        if (QWidget* graph = NewTransLineGraphWindow(owner, first, second, stepHours, point))
            ShowChartWindow(graph);
    };
    // The graph copies the steps: the previsions window may close first.
    PrevGraphWindow() = [](const tChart& natal, const tChart& transit,
                           std::shared_ptr<const tPrevCollection> previsions, const tReportEnv&) {
        if (previsions)
            ShowChartWindow(new TPrevGraphWindow(nullptr, natal, &transit, *previsions));
    };
}
