/*
 * Implements the commands of the chart text windows and the sections in which the window kinds
 * differ. A window is built first and laid out by Open, which runs the kind's Display, clears the
 * document's modified mark and shows the text. Commands that need a second moment or chart fill
 * Chart2, calculate it and hand the charts to an opener taken from the table in TechniqueWindows;
 * an empty slot there means the command does nothing. Graphic windows go through ShowChartWindow,
 * which passes them to a host when one is set. Two-chart windows show an existing pair, so their
 * versions of several commands use Chart2 as it is.
 */
#include "shell/qn_w2.h"

#include "engine/chart/Chart.h"
#include "engine/chart/Parms.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/ChartPairs.h"
#include "engine/texts/ReportFormat.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/dialogs/TechniqueDlg.h"
#include "shell/qn_w3.h"

#include <QDate>
#include <QDialog>
#include <QTextCursor>
#include <QTextDocument>

using namespace ReportFormat;
#include "engine/settings/PCOptions.h"
#include "graphics/windows/DiagramWindows.h"
#include "graphics/windows/TwoChartWindows.h"
#include "graphics/windows/qn_gw.h"

#include <memory>

namespace {

QString Str(const std::string& s) { return QString::fromStdString(s); }

const QString TAB = QStringLiteral("\t");

}  // namespace

// Returns a reference, so a caller can install the host by assigning to the result. The static is
// created at the first call, which makes it usable even while other files' globals are being
// initialised.
tChartWindowHost& ChartWindowHost()
{
    static tChartWindowHost host;
    return host;
}

void ShowChartWindow(QWidget* window)
{
    // An installed host takes over the showing of the window entirely. Without one the window
    // deletes itself on closing, so a caller must not use its pointer after that.
    if (ChartWindowHost()) {
        ChartWindowHost()(window);
        return;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

// One table shared by all windows and filled through the returned reference. The commands test
// their slot before they show a dialog, so the user is not asked for data that nothing would use.
tTechniqueWindows& TechniqueWindows()
{
    static tTechniqueWindows windows;
    return windows;
}

// --- TAstroWindow -------------------------------------------------------------

TAstroWindow::TAstroWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, tReportEnv env)
    : TAstroBaseWindow(owner, chart1, chart2, std::move(env))
{
}

// Kept apart from the constructor because a virtual call made there would not reach the Display of
// a derived kind. The modified mark is cleared after Display, since writing the text sets it.
void TAstroWindow::Open()
{
    Display();
    // The laid-out report is not an edit of the user's.
    RichEdit->document()->setModified(false);
    ShowText();
}

// The charts come from ShownCharts rather than from Chart1 and Chart2, so a kind that shows
// another chart can hand that one on. The first pointer is dereferenced and must not be null; the
// second may be. The three commands below work the same way.
void TAstroWindow::ChartItem()
{
    const auto [first, second] = ShownCharts();
    OpenChartWindow<TNatalWindow>(nullptr, *first, second, env_);
}

void TAstroWindow::NewList()
{
    const auto [first, second] = ShownCharts();
    OpenChartWindow<TListWindow>(nullptr, *first, second, env_);
}

void TAstroWindow::NewAspects()
{
    const auto [first, second] = ShownCharts();
    OpenChartWindow<TAspectsWindow>(nullptr, *first, second, env_);
}

void TAstroWindow::NewAnalysis()
{
    const auto [first, second] = ShownCharts();
    OpenChartWindow<TAnalysisWindow>(nullptr, *first, second, env_);
}

// The dialog edits parms in place, starting from the date and place of Chart1. Chart2 plays no
// part and stays unchanged.
void TAstroWindow::Transits()
{
    tTransitParms parms;
    Chart1->GetWhenWhere(parms);
    TTransitsDlg dialog(this, &parms);
    if (DialogRunner::Exec(dialog) == QDialog::Accepted)
        OpenTransitsWindow(*Chart1, parms, env_);
}

// Chart2 must exist and already hold its new date and place. A failed lookup only produces a
// warning; the caller goes on with the zone the chart then has. Without a lookup function nothing
// is said.
void TAstroWindow::LookUpSecondZone()
{
    if (!env_.LookUpZone || env_.LookUpZone(*Chart2))
        return;
    MessageBox::Warning(Report().T(269), windowTitle());
}

// Makes Chart2 a copy of Chart1 at the moment and place entered in the dialog. True means that
// Chart2 is calculated and ready for an opener; on false the caller must not open anything. The
// callers pass chart type 6 for the day comparison, 2 for the moon return and 3 for the
// progression.
bool TAstroWindow::PrepareDatedSecondChart(int chartType, bool lookUpZone)
{
    tParms parms;
    if (!Chart2)
        Chart2 = std::make_unique<tChart>();
    Chart2->Assign(*Chart1);
    Chart2->ChartType = chartType;
    // A chart made from the stored one is not that stored chart.
    Chart2->RecordId = -1;
    Chart1->GetWhenWhere(parms);
    TDateTimeDlg dialog(this, &parms);
    if (DialogRunner::Exec(dialog) != QDialog::Accepted)
        return false;
    Chart2->SetWhenWhere(parms);
    // The dialog's date is a civil date of today's calendar, also for a
    // birth entered in the Julian one.
    Chart2->Calendar = 0;
    // Another place or date may lie in another zone or season.
    if (lookUpZone)
        LookUpSecondZone();
    // The calculation comes last because the date, calendar and zone set above all have to be in
    // place first.
    env_.GetCalc().CalcChart(*Chart2);
    return true;
}

void TAstroWindow::CompareDay()
{
    const auto& open = TechniqueWindows().CompareDay;
    // The slot is tested first: with an empty one the && stops there, so no dialog appears and
    // Chart2 is left alone.
    if (open && PrepareDatedSecondChart(6))
        open(nullptr, *Chart1, *Chart2, env_);
}

void TAstroWindow::MoonReturn()
{
    const auto& open = TechniqueWindows().MoonReturn;
    if (open && PrepareDatedSecondChart(2))
        open(nullptr, *Chart1, *Chart2, env_);
}

void TAstroWindow::Progression()
{
    const auto& open = TechniqueWindows().Progression;
    // The progressed moment is read in the birth's zone: the target
    // place's zone is not used, so it is not looked up (nor warned about).
    if (open && PrepareDatedSecondChart(3, false))
        open(nullptr, *Chart1, *Chart2, env_);
}

// Works on Chart1 alone, which is passed in both chart positions. Step 7 and Steps 12 are the
// values the dialog starts with.
void TAstroWindow::Previsions()
{
    const auto& open = TechniqueWindows().Previsions;
    if (!open)
        return;
    tParms parms;
    parms.Place = Chart1->BIRTHPLACE;
    parms.Step = 7;
    parms.Steps = 12;
    TPrevisionsDlg dialog(this, &parms, Chart1.get());
    if (DialogRunner::Exec(dialog) == QDialog::Accepted)
        open(nullptr, *Chart1, *Chart1, parms, env_);
}

void TAstroWindow::Compare2()
{
    const auto& open = TechniqueWindows().Compare2;
    if (!open || !env_.ChooseChart)
        return;
    if (!Chart2) {
        Chart2 = std::make_unique<tChart>();
        Chart2->Assign(*Chart1);
        env_.GetCalc().CalcChart(*Chart2);
    }
    const QDate today = QDate::currentDate();
    Chart2->Year = std::uint16_t(today.year());
    Chart2->Month = std::uint16_t(today.month());
    Chart2->Day = std::uint16_t(today.day());
    auto chosen = std::make_unique<tChart>();
    if (!env_.ChooseChart(this, *chosen))
        return;
    // The chosen chart replaces what Chart2 held, so it has to be calculated again before the
    // window opens.
    Chart2->Assign(*chosen);
    env_.GetCalc().CalcChart(*Chart2);
    open(nullptr, *Chart1, *Chart2, env_);
}

void TAstroWindow::SunReturn()
{
    const auto& open = TechniqueWindows().SunReturn;
    if (!open)
        return;
    tParms parms;
    Chart1->GetWhenWhere(parms);
    // Months carries a number of years here: the current year at the chart's place less the birth
    // year. A birth in 1980 looked at in 2020 gives 40 as the dialog's starting value.
    parms.Months = tTechniqueDlg::NowAt(parms).Year - Chart1->Year;
    if (!Chart2)
        Chart2 = std::make_unique<tChart>();
    TSunReturnDlg dialog(this, &parms);
    if (DialogRunner::Exec(dialog) != QDialog::Accepted)
        return;
    // The return starts from the birth data (zodiac, houses, names, zone),
    // then takes the place of the return.
    const bool samePlace = parms.Country == Chart1->Country && parms.State == Chart1->State &&
                           parms.Latitude == Chart1->Latitude && parms.Longitude == Chart1->Longitude;
    Chart2->Assign(*Chart1);
    Chart2->ChartType = 1;
    Chart2->RecordId = -1;
    Chart2->SetWhenWhere(parms);
    // For an unchanged place the zone copied from Chart1 stays. Otherwise the lookup reads the
    // date from Chart2, so the year is moved for its duration: birth year 1980 and Months 40 give
    // 2020. Afterwards the year from the dialog's parms is put back, before the chart is
    // calculated.
    if (!samePlace) {
        // The zone of the new place around the birthday of the return year.
        Chart2->Year = std::uint16_t(Chart1->Year + parms.Months);
        LookUpSecondZone();
        Chart2->Year = parms.Year;
    }
    env_.GetCalc().CalcChart(*Chart2);
    open(nullptr, *Chart1, *Chart2, parms.Months, env_);
}

// --- TNatalWindow ---------------------------------------------------------------

TNatalWindow::TNatalWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, tReportEnv env)
    : TAstroWindow(owner, chart1, chart2, std::move(env))
{
    setWindowTitle(ChartCaption(*Chart1));
    // A composite stays one: its points are not those of its birth data,
    // and the windows opened from this one must show them too.
    if (Chart1->ChartType != CompositeChartType)
        Chart1->ChartType = 0;
    HelpContext = 404;
}

void TNatalWindow::Open()
{
    // The computed report is laid out first and remains when no stored text is found. A stored
    // text replaces it completely, hence the clear before loading.
    Display();
    // The text stored with this chart, looked up by the chart's own record
    // id: a new chart, or one the chart table does not stand on, never
    // shows another chart's text.
    QString stored;
    // Record ids below 1, such as the -1 given to charts derived from a stored one, stand for no
    // stored row and skip the lookup.
    if (Chart1->RecordId >= 1 && env_.StoredText && env_.StoredText(Chart1->RecordId, stored)) {
        RichEdit->clear();
        ChartStore::LoadTextIntoDocument(*RichEdit->document(), stored);
        storedText_ = true;
    }
    QTextCursor cursor(RichEdit->document());
    cursor.movePosition(QTextCursor::Start);
    RichEdit->setTextCursor(cursor);
    // Must follow both the layout and the loading, as either one marks the document modified.
    RichEdit->document()->setModified(false);
    ShowText();
    RichEdit->setFocus();
}

// Adds to the flags the base class has set, while the secondary and two-chart windows start again
// from Reset.
void TNatalWindow::UpdateMenuItems()
{
    TAstroWindow::UpdateMenuItems();
    if (!MenuRef)
        return;
    tMenuRef& f = *MenuRef;
    f.NewList = f.NewAspects = f.NewAnalysis = f.Chart2Item = true;
    f.InsertList = f.InsertAspects = f.InsertAnalysis = f.NatalExtra = true;
    f.Transits1 = f.CompareDay = f.Previsions = f.Compare2 = f.CompareFile = true;
    f.Moonreturn = f.Sunreturn = f.Progression = true;
    f.Daisywheel03 = f.Daisywheel04 = f.DaisywheelM1 = f.DaisywheelM2 = f.Aspectgrid1 = true;
}

// Maps the default graphic of the settings to a wheel kind to print. 1 to 4 stay as they are, and
// 12 to 14 become their counterparts 22 to 24: 13 prints as 23. Everything else, including 11 and
// 0, prints as 21.
int NatalPrintedWheel(int defaultGraphic)
{
    switch (defaultGraphic) {
    case 1: case 2: case 3: case 4:
        return defaultGraphic;
    case 12: case 22:
        return 22;
    case 13: case 23:
        return 23;
    case 14: case 24:
        return 24;
    default:
        return 21;
    }
}

void TNatalWindow::PrintGraph()
{
    if (!Env().Options)
        return;
    // The wheel is created just for printing and is never shown, so no host or close event would
    // free it; the unique_ptr does so once Print has returned.
    std::unique_ptr<TAstroGraphicWindow> window(
        NewWheelWindow(NatalPrintedWheel(Env().Options->DefaultGraphic), nullptr, *Chart1, Chart2.get()));
    // Options of another class than TPCOptions have no bw setting, in which case Print receives
    // false.
    auto* pc = dynamic_cast<TPCOptions*>(Env().Options);
    window->Print(pc != nullptr && pc->bw);
}

void TListWindow::Display()
{
    BeginDisplay();
    DisplayList();
}

void TSecondaryWindow::UpdateMenuItems()
{
    if (MenuRef)
        MenuRef->Reset();
}

void TNatalWindow::ModifyChart()
{
    TAstroWindow::ModifyChart();
    // The caption is built from the data of Chart1, which the dialog may have changed.
    setWindowTitle(ChartCaption(*Chart1));
}

// --- TAnalysisWindow, TTransAnalysisWindow --------------------------------------

TAnalysisWindow::TAnalysisWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, tReportEnv env)
    : TSecondaryWindow(owner, chart1, chart2, std::move(env))
{
    setWindowTitle(Report().T(73) + QStringLiteral(": ") + NameAndFirstName(*Chart1));
    HelpContext = 403;
}

// DisplayAnalysis is virtual: the transit kind replaces just that section and keeps this layout.
void TAnalysisWindow::Display()
{
    BeginDisplay();
    DisplayAnalysis();
}

TTransAnalysisWindow::TTransAnalysisWindow(QWidget* owner, const tChart& chart1, const tChart* chart2,
                                           const tTransitsCollection& transits, tReportEnv env)
    : TAnalysisWindow(owner, chart1, chart2, std::move(env))
{
    // Each record is copied, so the list does not point into the caller's collection. The list is
    // filled here, before Open lays out the text that needs it.
    for (int i = 0; i < transits.Count(); ++i) {
        auto* copy = new tTransitrec(*transits.Items(i));
        Transits.Add(copy);
    }
}

void TTransAnalysisWindow::DisplayAnalysis()
{
    if (!env_.TransitsAnalysis)
        return;
    // Without settings the section number falls back to 0.
    const int section = env_.Options ? env_.Options->AnalysisSection(1) : 0;
    AppendRtf(*RichEdit, env_.TransitsAnalysis(*Chart1, section, Transits));
}

// --- TAspectsWindow ----------------------------------------------------------------

TAspectsWindow::TAspectsWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, tReportEnv env)
    : TSecondaryWindow(owner, chart1, chart2, std::move(env))
{
    // An unnamed chart gets its date as name and its time as first name, so that the title has
    // something to show. This changes the window's own copy, not the caller's chart.
    if (Chart1->NAME.empty()) {
        Chart1->NAME = FormatDate(*Chart1);
        Chart1->FIRSTNAME = FormatTime(*Chart1);
    }
    setWindowTitle(Report().T(74) + QStringLiteral(": ") + NameAndFirstName(*Chart1));
    HelpContext = 402;
}

void TAspectsWindow::Display()
{
    BeginDisplay();
    DisplayTableAspects();
}

// --- TTwoChartWindow -------------------------------------------------------------

void TTwoChartWindow::UpdateMenuItems()
{
    if (!MenuRef)
        return;
    tMenuRef& f = *MenuRef;
    f.Reset();
    f.Chart1 = f.NewAspects = f.InsertAspects = f.Chart21 = f.Compare2 = f.Midpoints = f.Secondchart = true;
    f.Graphics1 = f.DaisywheelM0 = f.Sidebyside = f.Sidebyside2 = true;
    f.Aspectgrid1 = false;
}

bool TTwoChartWindow::SaveChart()
{
    // Both failure paths return before the modified marks are cleared, so the window still counts
    // as unsaved.
    if (!env_.StoreChart) {
        MessageBox::Warning(Report().T(558), windowTitle());
        return false;
    }
    // Always a new row: a copy without record id, so that the stored chart
    // this one was made from stays as it is.
    tChart copy;
    copy.Assign(*Chart1);
    copy.RecordId = -1;
    QString error;
    // The callback returns false without asking the user anything. Chart1 keeps its own record id,
    // so saving again sends another copy with id -1.
    if (!env_.StoreChart(copy, [] { return false; }, error)) {
        MessageBox::Warning(Report().T(560) + QStringLiteral("\n\n") + error, windowTitle());
        return false;
    }
    FChartModified = false;
    RichEdit->document()->setModified(false);
    ShowStatus(Report().T(572).arg(NameAndFirstName(*Chart1)).simplified());
    return true;
}

void TTwoChartWindow::DisplayTableAspects()
{
    if (!Chart2)
        return;
    tReportSections& r = Report();
    // The right side is built in full before the assignment, so the last two widths are read first
    // and keep their values. With the changes below, the table ends up with 8, 10, 8, 6, 10, 8 and
    // those two.
    FColumnWidths() = {8, 10, 10, 8, 10, 8, FColumnWidths()[6], FColumnWidths()[7]};
    SetTabs();
    FColumnWidths()[0] = 8;
    FColumnWidths()[1] = 10;
    FColumnWidths()[2] = 8;
    FColumnWidths()[3] = 6;
    SetTabs();
    // Two charts of type 0 are told apart by name. If either has another type, such as 6 from
    // CompareDay, the second was made from the first and would repeat its name, so its date heads
    // the column.
    const QString second = Chart1->ChartType == 0 && Chart2->ChartType == 0 ? Str(Chart2->NAME)
                                                                             : Str(FormatDate(*Chart2));
    r.Line(Str(Chart1->NAME) + TAB + r.T(298) + TAB + second + TAB + r.T(302));
    // Both points of an aspect are looked up in Chart1 by id, just for their names. An id it does
    // not know gives an empty cell.
    const auto pointName = [this](int id) {
        const tPlanet* point = Chart1->BodyById(id);
        return point ? Str(point->Name()) : QString();
    };
    const auto aspectName = [this](int kind) {
        return env_.Options ? env_.Options->AspectItem(kind).NAME : QString::number(kind);
    };
    long long positive = 0, negative = 0;
    for (int i = 0; i < Aspects.Count(); ++i) {
        const tAspectrec& a = *Aspects.Items(i);
        const long long score = RoundEven(a.score);
        r.Line(pointName(a.planet1).left(13) + TAB + aspectName(a.kind) + TAB + pointName(a.planet2).left(13) + TAB +
               OrbDMM(a.orb, 5) + TAB + FixedInt(score, 4));
        // The sign is taken from the unrounded score, but the rounded one is added, so the totals
        // agree with the printed lines. Scores 12.3, -4.8 and 3.1 print as 12, -5 and 3 and total
        // 15, -5 and 10.
        if (a.score > 0)
            positive += score;
        else
            negative += score;
    }
    r.Line(TAB + TAB + FixedInt(positive, 7) + TAB + FixedInt(negative, 7) + TAB + FixedInt(positive + negative, 7));
    r.Line(QString());
}

// Opens directly on the pair shown, without the chart chooser of the one-chart windows.
void TTwoChartWindow::Compare2()
{
    if (const auto& open = TechniqueWindows().Compare2; open && Chart2)
        open(nullptr, *Chart1, *Chart2, env_);
}

void TTwoChartWindow::MidPoints()
{
    if (const auto& open = TechniqueWindows().MidPoints; open && Chart2)
        open(nullptr, *Chart1, *Chart2, env_);
}

// The chart is passed as both first and second chart. The new window takes copies, so it does not
// depend on this window staying open. Its marks are cleared because nothing in it has been edited
// yet.
void TTwoChartWindow::OpenNatalOfSecond(const tChart& chart)
{
    auto* window = OpenChartWindow<TNatalWindow>(nullptr, chart, &chart, env_);
    window->FChartModified = false;
    window->RichEdit->document()->setModified(false);
}

void TTwoChartWindow::SecondChart()
{
    if (Chart2)
        OpenNatalOfSecond(*Chart2);
}

void TTwoChartWindow::MoonCycle()
{
    // The second chart is half of what the window shows: the moon cycle
    // takes a chart of its own.
    tChart moment;
    moment.Assign(*Chart1);
    MoonCycleOf(moment);
}

void TTwoChartWindow::SideBySide()
{
    if (Chart2)
        ShowChartWindow(new TSideBySideWindow(nullptr, *Chart1, *Chart2));
}

void TTwoChartWindow::SideBySideUS()
{
    if (Chart2)
        ShowChartWindow(new TUSSideBySideWindow(nullptr, *Chart1, *Chart2));
}

// Kinds 1 and 2 are drawn as a wheel of both charts. When NewBiWheel returns null, and for every
// other kind or a missing Chart2, the base class opens its usual wheel.
void TTwoChartWindow::DisplayGraph(int kind)
{
    if ((kind == 1 || kind == 2) && Chart2) {
        if (TAstroGraphicWindow* window = NewBiWheel(kind)) {
            ShowChartWindow(window);
            return;
        }
    }
    TAstroBaseWindow::DisplayGraph(kind);
}

void TAstroWindow::AspectGrid()
{
    // Chart2 may be missing, in which case the table window receives a null second chart.
    ShowChildWindow(new TAspectTableWindow(nullptr, *Chart1, Chart2.get()));
}
