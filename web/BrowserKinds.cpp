// The chart browser kinds: what each computes when it opens, its title,
// its command flags and the commands it fills.

#include "web/AstroBrowser.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/data/Data.h"
#include "engine/settings/Options.h"
#include "engine/techniques/AspectSettings.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Values.h"
#include "graphics/windows/DiagramWindows.h"
#include "graphics/windows/TwoChartWindows.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ProgramPrinter.h"
#include "platform/widgets/ProgressDlg.h"
#include "shell/dialogs/NewChDlg.h"
#include "shell/dialogs/OpenCht.h"
#include "shell/dialogs/TechniqueDlg.h"
#include "shell/dialogs/TransDlg.h"
#include "web/actions/BrowserCharts.h"
#include "web/pages/LocalImages.h"

#include <QDate>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

QString Str(const std::string& text) { return QString::fromStdString(text); }

/// The value totals of the chart from the birth chart's analysis section;
/// false with a message shown when the value rows cannot be read (an empty
/// diagram would say nothing).
bool ValueTotals(const tChart& chart, const tPageEnv& env, tValueRec& positive, tValueRec& negative)
{
    // Without options the analysis section falls back to 0, so the totals can still be asked for.
    const int section = env.Options ? env.Options->AnalysisSection(0) : 0;
    tNoValueSource none;
    tValueSource& source = env.Values ? *env.Values : static_cast<tValueSource&>(none);
    tValues values(&chart, section, source, AspectSettings());
    if (values.Calc(positive, negative))
        return true;
    // The reason comes from the calculation itself. The callers add no message of their own; they
    // just open no diagram when this returns false.
    MessageBox::Warning(values.Error);
    return false;
}

}  // namespace

// --- natal ------------------------------------------------------------------------

void tNatalBrowser::UpdateMenuItems()
{
    // The base sets its flags first and this kind then adds its own. Flags are switched on here
    // and never off, so a command this kind lacks is simply left out of the list.
    tAstroBrowser::UpdateMenuItems();
    // MenuRef may be null, in which case there are no command flags to set.
    if (!MenuRef)
        return;
    tMenuRef& m = *MenuRef;
    m.Chart21 = m.Transits1 = m.CompareDay = m.Previsions = m.Compare2 = true;
    m.Moonreturn = m.Sunreturn = m.Progression = true;
    m.DaisywheelM0 = m.Daisywheel03 = m.Daisywheel04 = m.DaisywheelM1 = m.DaisywheelM2 = m.Aspectgrid1 = true;
}

// An unmodified chart closes without a question. Otherwise MayCloseChart gets a callback that
// saves and answers with Stored, because SaveChart itself returns nothing: a store that failed or
// was refused yields false.
bool tNatalBrowser::CanClose()
{
    if (!Modified)
        return true;
    // The chart named as its page header names it.
    return MessageBox::MayCloseChart(T(38), windowTitle(), ChartTitle(*FirstChart), [this] {
        SaveChart();
        return Stored;
    });
}

// Reports its outcome through two fields. Stored is cleared at the start, so every early return
// counts as not saved; Modified is cleared only after the store succeeded, so a failed attempt
// leaves the chart marked as changed.
void tNatalBrowser::SaveChart()
{
    Stored = false;
    // StoreChart is a callable the environment may leave unset; calling an empty one would throw
    // if it is a std::function, so the user gets a message instead.
    if (!Env.StoreChart) {
        MessageBox::Warning(T(558), windowTitle());
        return;
    }
    tChart& chart = *FirstChart;
    // A nameless chart is stored under its formatted date. The name is written into the window's
    // own chart and stays there even when the store below fails.
    if (chart.NAME.empty())
        chart.NAME = FormatDate(chart);
    // The question is handed over as a callback, so the store decides whether it has to be asked.
    // Any answer but Yes counts as a refusal.
    const auto overwrite = [this] {
        return MessageBox::Show({QString(), T(559), MessageBox::tIcon::Question,
                                 QMessageBox::Yes | QMessageBox::No}) == QMessageBox::Yes;
    };
    QString error;
    if (!Env.StoreChart(chart, overwrite, error)) {
        MessageBox::Warning(T(560) + QStringLiteral("\n\n") + error, windowTitle());
        return;
    }
    Modified = false;
    Stored = true;
}

void tNatalBrowser::ModifyChart()
{
    // The dialog gets the window's own chart, not a copy, so what it writes there is what the
    // steps below compute and pass on.
    TNewChartDlg dialog(this, FirstChart.get());
    dialog.setWindowTitle(T(165));
    if (DialogRunner::Exec(dialog) == QDialog::Accepted) {
        // Computed before the new window is built from the chart, so that the window starts with
        // positions that match the edited data.
        TheCalc().CalcChart(*FirstChart);
        // The unsaved state moves along with the chart: the new window is marked as modified, and
        // this one is cleared so that CanClose lets it go without asking about a chart that lives
        // on elsewhere. The new window must exist before this one closes, since it is built from
        // this window's FirstChart.
        Modified = false;
        auto* window = new tNatalBrowser(*FirstChart, Env);
        window->Modified = true;
        Open(window);
    }
    // The frame's sub-window goes with the page it holds.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void tNatalBrowser::PrintChart() { Ask(Request2(tTextRequest::NatalPrint, tTextRequest::tReport::Chart)); }

void tNatalBrowser::PrintAnalysis() { Ask(Request2(tTextRequest::NatalPrint, tTextRequest::tReport::Analysis)); }

void tNatalBrowser::PrintAll()
{
    // The report and the wheel as one document.
    const ProgramPrinter::tCommand all;
    // The command object lives until the end of the method, so both print requests fall within its
    // scope. Moving it into an inner block would end it before the wheel is printed. The order of
    // the calls puts the report before the wheel.
    Ask(Request2(tTextRequest::NatalPrint, tTextRequest::tReport::All));
    PrintGraph();
}

void tNatalBrowser::PrintGraph() { Ask(Request2(tTextRequest::NatalGraphPrint)); }

void tNatalBrowser::ValuesPie()
{
    tValueRec positive, negative;
    // When the totals cannot be read, ValueTotals has already told the user, so nothing is left to
    // do here.
    if (ValueTotals(*FirstChart, Env.Page, positive, negative))
        OpenChild(new TValuePieWindow(nullptr, *FirstChart, SecondChart.get(), positive, negative));
}

void tNatalBrowser::ValuesBars()
{
    tValueRec positive, negative;
    if (ValueTotals(*FirstChart, Env.Page, positive, negative))
        OpenChild(new TValueBarWindow(nullptr, *FirstChart, SecondChart.get(), positive, negative));
}

void tNatalBrowser::AspectGrid() { OpenChild(new TAspectTableWindow(nullptr, *FirstChart, SecondChart.get())); }

void tNatalBrowser::Transits()
{
    tTransitParms parms;
    // Filled from the chart first, so that the dialog starts with the chart's values instead of
    // blank ones.
    FirstChart->GetWhenWhere(parms);
    TTransitsDlg dialog(this, &parms);
    if (DialogRunner::Exec(dialog) != QDialog::Accepted)
        return;
    // The constructor searches a short span at once, while a long one is left to Search with its
    // progress dialog. The unique_ptr keeps the window until the search is done: a cancelled
    // search destroys it unseen, a successful one releases it to Open.
    auto window = std::make_unique<tTransitBrowser>(*FirstChart, parms, Env);
    if (window->Search(this))
        Open(window.release());
}

void tNatalBrowser::CompareDay()
{
    tParms parms;
    FirstChart->GetWhenWhere(parms);
    TDateTimeDlg dialog(this, &parms);
    if (DialogRunner::Exec(dialog) != QDialog::Accepted)
        return;
    // The day is only set here, not computed: tCompDayBrowser makes its own copy and computes
    // that. The next command may therefore overwrite SecondChart without changing a window that is
    // already open.
    OwnSecondChart().SetWhenWhere(parms);
    Open(new tCompDayBrowser(*FirstChart, *SecondChart, Env));
}

void tNatalBrowser::Previsions()
{
    tParms parms;
    // Unlike the neighbouring commands, this one does not fill the parameters from the chart
    // beforehand; the dialog gets the chart itself beside them.
    TPrevisionsDlg dialog(this, &parms, FirstChart.get());
    if (DialogRunner::Exec(dialog) == QDialog::Accepted)
        Open(new tPrevBrowser(*FirstChart, parms, Env));
}

void tNatalBrowser::Compare2()
{
    tChart& second = OwnSecondChart();
    if (!Env.Data) {
        MessageBox::Warning(T(630), windowTitle());
        return;
    }
    TOpenChartDlg dialog(this);
    const bool accepted = DialogRunner::Exec(dialog) == QDialog::Accepted;
    TData& data = *Env.Data;
    // Accepting the dialog is not enough: the table must also be open and hold a row, otherwise
    // there is no chart to load.
    const bool chosen = accepted && data.ChartTable.Active() && !data.ChartTable.IsEmpty();
    if (chosen)
        data.LoadChart(second);
    // Ends the transaction after the load, which still reads from the database, and before the
    // early return below, so a cancelled dialog does not leave it open either.
    if (data.ChartTrans->InTransaction())
        data.ChartTrans->Commit();
    if (!chosen)
        return;
    TheCalc().CalcChart(second);
    Open(new tComp2Browser(*FirstChart, second, Env));
}

void tNatalBrowser::Progression()
{
    tParms parms;
    FirstChart->GetWhenWhere(parms);
    TDateTimeDlg dialog(this, &parms);
    // The moment is passed on as chosen; the constructor of the new window computes the progressed
    // chart from it.
    if (DialogRunner::Exec(dialog) == QDialog::Accepted)
        Open(new tProgressBrowser(*FirstChart, parms, Env));
}

void tNatalBrowser::MoonReturn()
{
    tParms parms;
    FirstChart->GetWhenWhere(parms);
    TDateTimeDlg dialog(this, &parms);
    if (DialogRunner::Exec(dialog) == QDialog::Accepted)
        Open(new tMoonRetBrowser(*FirstChart, parms, Env));
}

void tNatalBrowser::SunReturn()
{
    tParms parms;
    FirstChart->GetWhenWhere(parms);
    // Despite its name, Months carries a difference in years here: the present year at the chart's
    // place minus the birth year. A chart of 1980 opened in 2024 gives 44. NowAt reads parms, so
    // GetWhenWhere has to fill them first.
    parms.Months = tTechniqueDlg::NowAt(parms).Year - FirstChart->Year;
    TSunReturnDlg dialog(this, &parms);
    if (DialogRunner::Exec(dialog) == QDialog::Accepted)
        Open(new tSunRetBrowser(*FirstChart, parms, Env));
}

// --- transits -----------------------------------------------------------------------

tTransitBrowser::tTransitBrowser(const tChart& chart, const tTransitParms& parms, const tBrowserEnv& env,
                                 QWidget* parent)
    : tAstroBrowser(chart, env, parent)
{
    TransitParms.Assign(parms);
    // ChosenPoint is copied on its own here, as in TransitsLineGraph; neither place relies on
    // Assign to carry it over.
    TransitParms.ChosenPoint = parms.ChosenPoint;
    // A long search would block without a way to cancel, so it is left to Search and TransitList
    // stays empty until then. Both places ask IsLong about the same TransitParms, so the list is
    // computed in one of them, not in both.
    if (!tTransits::IsLong(TransitParms)) {
        tTransits().Calc(*FirstChart, TransitList, TransitParms, AspectSettings());
        TheCalc().ScoreTransits(TransitList, AspectSettings());
    }
    // During construction a virtual call reaches the version of the class being built, so a base
    // constructor could not set this kind's title. That is why the kinds set it at the end of
    // their own constructors.
    setWindowTitle(GetTitle());
}

// Second half of opening a transit window, called after construction and before the window is
// shown. True means the list is ready, at once for a short span; false means the caller should
// drop the window.
bool tTransitBrowser::Search(QWidget* owner)
{
    if (!tTransits::IsLong(TransitParms))
        return true;
    TProgressDlg progress(owner, windowTitle(), [this](TProgressDlg& dialog) {
        dialog.SetText(T(573));
        tTransits search;
        // The result of Advance goes back into the calculation as its answer on each progress
        // report. When Calc returns false, the work ends as failed and the incomplete list is not
        // scored.
        search.Progress = [&dialog](double done) { return dialog.Advance(done); };
        if (!search.Calc(*FirstChart, TransitList, TransitParms, AspectSettings()))
            return false;
        TheCalc().ScoreTransits(TransitList, AspectSettings());
        return true;
    });
    progress.CancelBtn->setText(T(223));
    if (DialogRunner::Exec(progress) == QDialog::Accepted)
        return true;
    // Drops whatever a stopped search had already found, so that no partial list passes for a
    // result.
    TransitList.Clear();
    return false;
}

QString tTransitBrowser::GetTitle() { return T(75) + QStringLiteral(": ") + tAstroBrowser::GetTitle(); }

void tTransitBrowser::UpdateMenuItems()
{
    tAstroBrowser::UpdateMenuItems();
    if (!MenuRef)
        return;
    tMenuRef& m = *MenuRef;
    m.Chart21 = m.Secondchart = m.Compare2charts = m.DaisywheelM0 = true;
    m.Sidebyside = m.Sidebyside2 = m.Transitslinegraph = true;
}

// Lends pointers to the window's own parameters and list instead of copies, so they are valid only
// while this window exists.
void tTransitBrowser::AddActionInputs(tFileActionInputs& inputs)
{
    inputs.TransitParms = &TransitParms;
    inputs.Transits = &TransitList;
}

// Lets the user pick a transit and turns it into SecondChart, which the callers then draw or open.
// On false SecondChart was not touched by this method, and the callers open nothing.
bool tTransitBrowser::ChooseTransit(bool noHouses)
{
    TTransChooseDlg dialog(this, FirstChart.get(), &TransitList, &TransitParms);
    if (DialogRunner::Exec(dialog) != QDialog::Accepted)
        return false;
    // After the dialog, Steps holds the index of the chosen transit in the list. With five
    // transits 0 to 4 pass; with an empty list even 0 is turned down, as is a negative value.
    const int index = TransitParms.Steps;
    if (index < 0 || index >= TransitList.Count())
        return false;
    tChart& second = OwnSecondChart();
    // The order matters: SetWhenWhere takes moment and place from the search parameters, then the
    // transit's exact moment replaces the date and time. The cast limits that assignment to the
    // date and time part, so the place stays. Swapped, the moment of the search would overwrite
    // that of the transit.
    second.SetWhenWhere(TransitParms);
    static_cast<tDateTimeRec&>(second) = TransitList.Items(index)->exact;
    // The transit's moment is universal time; its chart shows it in the
    // zone of the place at that moment.
    second.Zone = 0;
    if (noHouses)
        second.HouseSystem = NoHouses;
    TheCalc().DateAtPlaceTime(second);
    return true;
}

void tTransitBrowser::SideBySide()
{
    if (ChooseTransit(true))
        OpenChild(new TSideBySideWindow(nullptr, *FirstChart, *SecondChart));
}

void tTransitBrowser::SideBySideUS()
{
    if (ChooseTransit(true))
        OpenChild(new TUSSideBySideWindow(nullptr, *FirstChart, *SecondChart));
}

void tTransitBrowser::DisplayGraph(int kind)
{
    // Kinds 1 and 2 need a transit as second chart and ask for it below. The others go to the base
    // first, so no needless dialog appears.
    if (kind != 1 && kind != 2) {
        tAstroBrowser::DisplayGraph(kind);
        return;
    }
    if (!ChooseTransit(true))
        return;
    if (kind == 1)
        OpenChild(new tTransitsGWindow(nullptr, *FirstChart, *SecondChart));
    else
        OpenChild(new tTransitsGUSWindow(nullptr, *FirstChart, *SecondChart));
}

namespace {

// Filled by hand because it also carries the transit list. Charts and list are lent as plain
// pointers, so the window must outlive the use of the request.
tTextRequest TransitsRequest(const tTransitBrowser& window, tTextRequest::tReport report)
{
    tTextRequest request;
    request.Kind = tTextRequest::TransitsPrint;
    request.Report = report;
    request.First = window.FirstChart.get();
    request.Second = window.SecondChart.get();
    request.Transits = &window.TransitList;
    return request;
}

}  // namespace

void tTransitBrowser::PrintChart() { Ask(TransitsRequest(*this, tTextRequest::tReport::Chart)); }

void tTransitBrowser::PrintAnalysis() { Ask(TransitsRequest(*this, tTextRequest::tReport::Analysis)); }

void tTransitBrowser::PrintAll() { Ask(TransitsRequest(*this, tTextRequest::tReport::All)); }

void tTransitBrowser::TransitsLineGraph()
{
    // On a copy: the page's images keep reading the parameters the list
    // was found with.
    tTransitParms parms;
    parms.Assign(TransitParms);
    parms.ChosenPoint = TransitParms.ChosenPoint;
    // Turns the step from days into hours: 2 days become 48. It is set before the dialog as a
    // starting value, and the window below gets whatever parms.Step holds after the dialog.
    parms.Step = TransitStepDays(TransitList) * 24;
    TTransLineGraphDlg dialog(this, FirstChart.get(), &parms);
    if (DialogRunner::Exec(dialog) != QDialog::Accepted)
        return;
    // The graph starts at the moment the dialog gives.
    tChart& second = OwnSecondChart();
    second.SetWhenWhere(parms);
    // SetWhenWhere changes only the input of the chart; it must be computed again before the graph
    // starts from it.
    TheCalc().CalcChart(second);
    // A null result means no graph window was made, and then nothing is opened.
    if (TTransLineGraphWindow* window =
            NewTransLineGraphWindow(nullptr, *FirstChart, second, parms.Step, parms.ChosenPoint))
        OpenChild(window);
}

void tTransitBrowser::SecondChartCommand()
{
    if (ChooseTransit())
        Open(new tNatalBrowser(*SecondChart, Env));
}

void tTransitBrowser::Compare2()
{
    // The new window copies SecondChart, so choosing another transit later does not alter a
    // comparison that is already open.
    if (ChooseTransit())
        Open(new tCompDayBrowser(*FirstChart, *SecondChart, Env));
}

// --- compare to day and synastry ----------------------------------------------------------

namespace {

/// The window's own computed copy of a chart its opener gave: the opener
/// may change its chart for its next command.
std::shared_ptr<tChart> OwnCopy(const tChart& chart)
{
    // Only copies; the constructors that call this compute the copy themselves, so they can still
    // change its input before that.
    auto copy = std::make_shared<tChart>();
    copy->Assign(chart);
    return copy;
}

}  // namespace

tCompDayBrowser::tCompDayBrowser(const tChart& chart, const tChart& day, const tBrowserEnv& env, QWidget* parent)
    : tAstroBrowser(chart, env, parent)
{
    SecondChart = OwnCopy(day);
    // Set on the copy, so the opener's chart keeps its own type, and before CalcChart, so the
    // calculation already sees it.
    SecondChart->ChartType = 6;
    TheCalc().CalcChart(*SecondChart);
    setWindowTitle(GetTitle());
}

void tCompDayBrowser::DisplayGraph(int kind)
{
    // Kinds 1 and 2 pair the birth chart with the day's chart in this kind's own wheel windows;
    // any other kind is left to the base.
    if (kind == 1)
        OpenChild(new tCompareDayGWindow(nullptr, *FirstChart, *SecondChart));
    else if (kind == 2)
        OpenChild(new tCompareDayGUSWindow(nullptr, *FirstChart, *SecondChart));
    else
        tAstroBrowser::DisplayGraph(kind);
}

void tCompDayBrowser::PrintChart() { Ask(Request2(tTextRequest::CompareDayPrint, tTextRequest::tReport::Chart)); }

void tCompDayBrowser::PrintAnalysis()
{
    Ask(Request2(tTextRequest::CompareDayPrint, tTextRequest::tReport::Analysis));
}

void tCompDayBrowser::PrintAll() { Ask(Request2(tTextRequest::CompareDayPrint, tTextRequest::tReport::All)); }

QString tCompDayBrowser::GetTitle() { return T(76) + QStringLiteral(": ") + tAstroBrowser::GetTitle(); }

void tCompDayBrowser::UpdateMenuItems()
{
    tAstroBrowser::UpdateMenuItems();
    if (!MenuRef)
        return;
    tMenuRef& m = *MenuRef;
    m.Chart21 = m.Midpoints = m.Secondchart = m.DaisywheelM0 = m.Sidebyside = m.Sidebyside2 = true;
}

tComp2Browser::tComp2Browser(const tChart& chart, const tChart& partner, const tBrowserEnv& env, QWidget* parent)
    : tAstroBrowser(chart, env, parent)
{
    // The partner keeps its chart type, unlike the day in tCompDayBrowser. Computing the copy here
    // means the window does not depend on the opener having done so.
    SecondChart = OwnCopy(partner);
    TheCalc().CalcChart(*SecondChart);
    setWindowTitle(GetTitle());
}

void tComp2Browser::DisplayGraph(int kind)
{
    if (kind == 1)
        OpenChild(new tCompare2GWindow(nullptr, *FirstChart, *SecondChart));
    else if (kind == 2)
        OpenChild(new tCompare2GUSWindow(nullptr, *FirstChart, *SecondChart));
    else
        tAstroBrowser::DisplayGraph(kind);
}

void tComp2Browser::PrintChart() { Ask(Request2(tTextRequest::Compare2Print, tTextRequest::tReport::Chart)); }

void tComp2Browser::PrintAnalysis() { Ask(Request2(tTextRequest::Compare2Print, tTextRequest::tReport::Analysis)); }

void tComp2Browser::PrintAll() { Ask(Request2(tTextRequest::Compare2Print, tTextRequest::tReport::All)); }

QString tComp2Browser::GetTitle() { return T(78) + QStringLiteral(": ") + tAstroBrowser::GetTitle(); }

void tComp2Browser::UpdateMenuItems()
{
    tAstroBrowser::UpdateMenuItems();
    if (!MenuRef)
        return;
    tMenuRef& m = *MenuRef;
    // No transit line graph: a synastry has no transit list to draw.
    m.Chart21 = m.Midpoints = m.Secondchart = m.DaisywheelM0 = m.Sidebyside = m.Sidebyside2 = true;
}

// --- techniques of a moment -------------------------------------------------------------

tAstroParmsBrowser::tAstroParmsBrowser(const tChart& chart, const tParms& parms, const tBrowserEnv& env,
                                       QWidget* parent)
    : tAstroBrowser(chart, env, parent)
{
    // Only stores the moment. The derived constructors run after this and compute their charts
    // from FirstChart and Parms.
    Parms.Assign(parms);
}

tPrevBrowser::tPrevBrowser(const tChart& chart, const tParms& parms, const tBrowserEnv& env, QWidget* parent)
    : tAstroParmsBrowser(chart, parms, env, parent)
{
    // Fills both the second chart and the list in one call. The birth chart stays first here,
    // whereas the returns and the progression swap the two with PutFirst.
    BrowserCharts::Previsions(*FirstChart, Parms, OwnSecondChart(), PrevisionList);
    setWindowTitle(GetTitle());
}

QString tPrevBrowser::GetTitle() { return T(77) + QStringLiteral(": ") + tAstroBrowser::GetTitle(); }

void tPrevBrowser::UpdateMenuItems()
{
    tAstroBrowser::UpdateMenuItems();
    if (MenuRef)
        MenuRef->PrevisionsItem = true;
}

void tPrevBrowser::PrevGraph()
{
    OpenChild(new TPrevGraphWindow(nullptr, *FirstChart, SecondChart.get(), PrevisionList));
}

void tPrevBrowser::AddActionInputs(tFileActionInputs& inputs)
{
    inputs.Parms = &Parms;
    inputs.Previsions = &PrevisionList;
}

namespace {

/// The return or progressed chart becomes the first chart; the natal copy
/// the second.
void PutFirst(tAstroBrowser& window, std::unique_ptr<tChart> made)
{
    // Nothing is copied: the natal chart changes from sole to shared ownership, and release leaves
    // FirstChart empty for the new chart. Moving the new chart in first would delete the natal
    // one. Afterwards the window's commands see the computed chart as the first.
    window.SecondChart = std::shared_ptr<tChart>(window.FirstChart.release());
    window.FirstChart = std::move(made);
}

// Puts the natal names before the window's own title, in the form "technique: natal -> base".
QString ReturnTitle(const QString& technique, const tChart& natal, const QString& base)
{
    return technique + QStringLiteral(": ") + tAstroBrowser::ChartNames(natal) +
           QStringLiteral(" -> ") + base;
}

/// The printout of a return: the age is the return's year minus the birth year.
tTextRequest ReturnPrint(const tAstroBrowser& window, tTextRequest::tReport report)
{
    tTextRequest request;
    request.Kind = tTextRequest::ReturnPrint;
    request.Report = report;
    request.First = window.FirstChart.get();
    request.Second = window.SecondChart.get();
    // Relies on PutFirst having made the return the first chart and the natal chart the second. A
    // return in 2024 for a birth in 1980 gives 44; month and day play no part.
    request.Age = window.FirstChart->Year - window.SecondChart->Year;
    return request;
}

// Shared by the solar and lunar return windows, which call it after the base has set its flags.
void SetReturnFlags()
{
    if (!MenuRef)
        return;
    tMenuRef& m = *MenuRef;
    m.Chart21 = m.Compare2charts = m.DaisywheelM0 = m.Daisywheel03 = m.Daisywheel04 = true;
    m.DaisywheelM1 = m.DaisywheelM2 = true;
}

}  // namespace

tSunRetBrowser::tSunRetBrowser(const tChart& chart, const tParms& parms, const tBrowserEnv& env, QWidget* parent)
    : tAstroParmsBrowser(chart, parms, env, parent)
{
    // The return is computed from the natal chart while that is still FirstChart, and only then
    // are the two swapped. The title comes last because GetTitle dereferences SecondChart, which
    // PutFirst sets.
    PutFirst(*this, BrowserCharts::SolarReturn(*FirstChart, Parms));
    setWindowTitle(GetTitle());
}

QString tSunRetBrowser::GetTitle() { return ReturnTitle(T(83), *SecondChart, tAstroBrowser::GetTitle()); }

void tSunRetBrowser::Compare2() { Ask(Request2(tTextRequest::RevCompareWindow)); }

void tSunRetBrowser::PrintAnalysis() { Ask(ReturnPrint(*this, tTextRequest::tReport::Analysis)); }

void tSunRetBrowser::PrintAll() { Ask(ReturnPrint(*this, tTextRequest::tReport::All)); }

void tSunRetBrowser::UpdateMenuItems()
{
    tAstroBrowser::UpdateMenuItems();
    SetReturnFlags();
}

tMoonRetBrowser::tMoonRetBrowser(const tChart& chart, const tParms& parms, const tBrowserEnv& env, QWidget* parent)
    : tAstroParmsBrowser(chart, parms, env, parent)
{
    // Same order as for the solar return: compute from the natal chart, swap, then build the title
    // from both.
    PutFirst(*this, BrowserCharts::LunarReturn(*FirstChart, Parms));
    setWindowTitle(GetTitle());
}

QString tMoonRetBrowser::GetTitle() { return ReturnTitle(T(82), *SecondChart, tAstroBrowser::GetTitle()); }

void tMoonRetBrowser::Compare2() { Ask(Request2(tTextRequest::RevCompareWindow)); }

void tMoonRetBrowser::PrintAnalysis() { Ask(ReturnPrint(*this, tTextRequest::tReport::Analysis)); }

void tMoonRetBrowser::PrintAll() { Ask(ReturnPrint(*this, tTextRequest::tReport::All)); }

void tMoonRetBrowser::UpdateMenuItems()
{
    tAstroBrowser::UpdateMenuItems();
    SetReturnFlags();
}

tProgressBrowser::tProgressBrowser(const tChart& chart, const tParms& parms, const tBrowserEnv& env,
                                   QWidget* parent)
    : tAstroParmsBrowser(chart, parms, env, parent)
{
    // Here too the swap must precede the title, which reads the natal names from SecondChart.
    PutFirst(*this, BrowserCharts::Progressed(*FirstChart, Parms));
    setWindowTitle(GetTitle());
}

QString tProgressBrowser::GetTitle()
{
    // After PutFirst the natal chart is the second one. The date in the title is the one asked
    // for, taken from Parms and not from the progressed chart.
    const tChart& natal = *SecondChart;
    return T(80) + QStringLiteral(": ") + tAstroBrowser::ChartNames(natal) +
           QStringLiteral(" -> ") + Str(FormatDate(Parms)) + QStringLiteral(" = ") + tAstroBrowser::GetTitle();
}

void tProgressBrowser::Compare2() { Ask(Request2(tTextRequest::ProgCompareWindow)); }

void tProgressBrowser::PrintAnalysis()
{
    tTextRequest request = Request2(tTextRequest::ProgressionPrint, tTextRequest::tReport::Analysis);
    // Request2 is given only the kind and the report, so the date the progression was asked for is
    // added by hand.
    request.ProgDate = Parms;
    Ask(request);
}

void tProgressBrowser::PrintAll()
{
    tTextRequest request = Request2(tTextRequest::ProgressionPrint, tTextRequest::tReport::All);
    request.ProgDate = Parms;
    Ask(request);
}

void tProgressBrowser::AddActionInputs(tFileActionInputs& inputs) { inputs.Parms = &Parms; }

// Copies the moment into the caller's object, whereas AddActionInputs lends a pointer to the
// window's own.
void tProgressBrowser::LinkParms(tParms& parms) const { parms.Assign(Parms); }

void tProgressBrowser::UpdateMenuItems()
{
    // The base comes first here as well, and this kind's commands are added only when there is a
    // MenuRef to hold them.
    tAstroBrowser::UpdateMenuItems();
    if (!MenuRef)
        return;
    tMenuRef& m = *MenuRef;
    // No transit line graph: a progression has no transit list to draw.
    m.Chart21 = m.Secondchart = m.Compare2charts = m.DaisywheelM0 = m.Sidebyside = m.Sidebyside2 = true;
}
