/*
 * Turns a chart browser's request into a text window or a printout. The function that
 * BrowserTextSide returns keeps the report environment and the printer pointer and hands each
 * request to Serve. Serve first checks that the charts needed are there, dropping the request
 * silently if not, and then picks the window or print class by the request's kind. Print objects
 * last only for the call that prints them.
 */
#include "shell/BrowserTextSide.h"

#include "engine/chart/Chart.h"
#include "engine/settings/PCOptions.h"
#include "engine/techniques/Calc2.h"
#include "graphics/windows/qn_gw.h"
#include "shell/qn_p.h"
#include "shell/qn_w2.h"
#include "shell/qn_w5.h"

#include <memory>

namespace {

// Chart leaves the switch by its break and shares the last return with any value outside the
// enumeration. Without a default label, a compiler that warns about unhandled enumerators can
// point out a new one.
TChartPrint::tReport ReportOf(tTextRequest::tReport report)
{
    switch (report) {
    case tTextRequest::tReport::Analysis: return TChartPrint::tReport::Analysis;
    case tTextRequest::tReport::All: return TChartPrint::tReport::All;
    case tTextRequest::tReport::Chart: break;
    }
    return TChartPrint::tReport::Chart;
}

/// The wheel a natal window prints, printed and freed at once.
void PrintNatalWheel(const tTextRequest& r, const tReportEnv& env)
{
    if (!env.Options)
        return;
    // The unique_ptr owns the window and deletes it on return, after Print. r.Second may be null
    // here, as NeedsSecondChart does not list this kind.
    std::unique_ptr<TAstroGraphicWindow> window(
        NewWheelWindow(NatalPrintedWheel(env.Options->DefaultGraphic), nullptr, *r.First, r.Second));
    if (!window)
        return;
    // When the options are not a TPCOptions the cast gives null, and Print receives false.
    const auto* pc = dynamic_cast<const TPCOptions*>(env.Options);
    window->Print(pc != nullptr && pc->bw);
}

// Lists the kinds that cannot be served with r.Second null; several of their branches in Serve
// dereference it without a check of their own. NatalPrint and TransitsPrint are left out because
// they pass the pointer on as it is. A new kind that reads *r.Second has to be added here, or a
// request without a second chart reaches the dereference.
bool NeedsSecondChart(tTextRequest::tKind kind)
{
    switch (kind) {
    case tTextRequest::MidpointsWindow:
    case tTextRequest::RevCompareWindow:
    case tTextRequest::ProgCompareWindow:
    case tTextRequest::CompareDayPrint:
    case tTextRequest::Compare2Print:
    case tTextRequest::ReturnPrint:
    case tTextRequest::ProgressionPrint:
        return true;
    default:
        return false;
    }
}

void Serve(const tTextRequest& r, const tReportEnv& env, QPrinter* printer)
{
    if (!r.First)
        return;
    const tChart& first = *r.First;
    const TChartPrint::tReport report = ReportOf(r.Report);
    if (!r.Second && NeedsSecondChart(r.Kind))
        return;
    switch (r.Kind) {
    case tTextRequest::ListWindow:
        OpenChartWindow<TListWindow>(nullptr, first, nullptr, env);
        break;
    case tTextRequest::AspectsWindow:
        OpenChartWindow<TAspectsWindow>(nullptr, first, nullptr, env);
        break;
    case tTextRequest::AnalysisWindow:
        OpenChartWindow<TAnalysisWindow>(nullptr, first, nullptr, env);
        break;
    case tTextRequest::MidpointsWindow:
        OpenChartWindow<TMidpointsWindow>(nullptr, first, *r.Second, env);
        break;
    case tTextRequest::RevCompareWindow:
        OpenChartWindow<TRevCompareWindow>(nullptr, first, *r.Second, env);
        break;
    case tTextRequest::ProgCompareWindow:
        OpenChartWindow<TProgCompareWindow>(nullptr, first, *r.Second, env);
        break;
    case tTextRequest::NatalPrint:
        TChartPrint(first, r.Second, env).PrintReport(report, true, printer);
        break;
    case tTextRequest::NatalGraphPrint:
        PrintNatalWheel(r, env);
        break;
    case tTextRequest::TransitsPrint:
        tTransitsPrint(first, r.Second, r.Transits, env).PrintReport(report, false, printer);
        break;
    case tTextRequest::CompareDayPrint:
    // The braces end the scope of aspects and calc, since a jump to a later case label may not
    // pass their initialisation.
    case tTextRequest::Compare2Print: {
        // The aspect list of the printout alone, as the text windows make it.
        tAspectsCollection aspects;
        // Both kinds fill the list, then score it, then print it, so the scoring works on the
        // aspects just found. CompareDayPrint uses transit aspects scored by orb, Compare2Print
        // comparison aspects with their own scoring.
        const tcalc2& calc = env.GetCalc();
        if (r.Kind == tTextRequest::CompareDayPrint) {
            calc.CalcTransitAspects(first, *r.Second, aspects, env.Aspects);
            calc.ScoreAspectsByOrb(aspects, env.Aspects);
            tPrintCompareDay(first, r.Second, aspects, env).PrintReport(report, false, printer);
        } else {
            calc.CalcCompareAspects(first, *r.Second, aspects, env.Aspects);
            calc.ScoreCompareAspects(aspects, env.Aspects);
            tPrintCompare2(first, r.Second, aspects, env).PrintReport(report, false, printer);
        }
        break;
    }
    case tTextRequest::ReturnPrint:
        tprintSunReturn(first, r.Second, r.Age, env).PrintReport(report, false, printer);
        break;
    case tTextRequest::ProgressionPrint:
        tPrintprogression(first, r.Second, r.ProgDate, env).PrintReport(report, false, printer);
        break;
    }
}

}  // namespace

std::function<void(const tTextRequest&)> BrowserTextSide(tReportEnv env, QPrinter* printer)
{
    // Only the pointer to the printer is copied, so a printer given here must outlive the returned
    // function; null goes on to PrintReport unchanged.
    return [env, printer](const tTextRequest& request) { Serve(request, env, printer); };
}
