/*
 * Finds the transits of a natal chart over a period and shows them as a table, as texts, in print
 * and as wheels of one chosen moment. A short search fills the list while the window is built; a
 * long one runs inside Open, behind a progress dialog that search, table and texts reach through
 * progress_. The list must be filled and scored before the text is laid out. The event commands go
 * through ChooseEvent, which sets Chart2 from the picked transit, and use Chart2 only when it
 * returns true.
 */
#include "shell/qn_w3.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "engine/texts/ReportFormat.h"
#include "graphics/windows/TwoChartWindows.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/ProgressDlg.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/dialogs/TransDlg.h"
#include "shell/qn_p.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <malloc.h>

using namespace ReportFormat;

namespace {

const QString TAB = QStringLiteral("\t");

QString Str(const std::string& s) { return QString::fromStdString(s); }

// The parts of a long opening's work: the search, then the table; the
// texts take the rest.
constexpr double kSearchPart = 0.4, kTablePart = 0.3;

}  // namespace

TTransitsWindow::TTransitsWindow(QWidget* owner, const tChart& natal, const tTransitParms& parms, tReportEnv env)
    : TTwoChartWindow(owner, natal, nullptr, std::move(env))
{
    Parms.Assign(parms);
    Parms.ChosenPoint = parms.ChosenPoint;
    setWindowTitle(Report().T(75) + QStringLiteral(": ") + NameAndFirstName(*Chart1));
    // A search run here has no dialog and so cannot be cancelled; its list is ready when
    // OpenChartWindow calls Open.
    if (!tTransits::IsLong(Parms))
        Search();
    HelpContext = 501;
}

// The timer's context object is the application, not this window: Qt drops a single shot whose
// context is destroyed, so with the window as context the call would never run.
TTransitsWindow::~TTransitsWindow()
{
    if (!tTransits::IsLong(Parms))
        return;
    // The text and the list are freed after this body, in many small
    // blocks the allocator keeps: once they are, it gives them back.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { malloc_trim(0); });
}

bool TTransitsWindow::Search()
{
    tTransits search;
    // Scales the search's own fraction to the first 0.4 of the bar, so a search half done shows
    // 0.2; a returned false carries a cancel back to the search.
    if (progress_)
        search.Progress = [this](double done) { return Advance(kSearchPart * done); };
    if (!search.Calc(*Chart1, Transits, Parms, env_.Aspects))
        return false;
    env_.GetCalc().ScoreTransits(Transits, env_.Aspects);
    return true;
}

bool TTransitsWindow::Advance(double part)
{
    return !progress_ || progress_->Advance(part);
}

void TTransitsWindow::Open()
{
    if (!tTransits::IsLong(Parms)) {
        TTwoChartWindow::Open();
        return;
    }
    TProgressDlg progress(this, windowTitle(), [this](TProgressDlg& dialog) {
        progress_ = &dialog;
        dialog.SetText(Report().T(573));
        bool done = Search();
        if (done) {
            dialog.SetText(Report().T(574).arg(Transits.Count()));
            TTwoChartWindow::Open();
            // A cancel makes the table stop early, but Open returns nothing, so the dialog itself
            // has to be asked.
            done = !dialog.Cancelled();
        }
        // The dialog is a local of Open; a pointer left set would dangle the next time the text is
        // laid out.
        progress_ = nullptr;
        return done;
    });
    progress.CancelBtn->setText(Report().T(223));
    if (DialogRunner::Exec(progress) == QDialog::Accepted)
        return;
    // Cancelled: nothing of it stays, as if the command had not run.
    cancelled_ = true;
    Transits.Clear();
    RichEdit->clear();
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
    // Deletion waits for the event loop, because OpenChartWindow still returns this pointer and
    // OpenTransitsWindow still reads Cancelled from it.
    deleteLater();
}

void TTransitsWindow::UpdateMenuItems()
{
    TTwoChartWindow::UpdateMenuItems();
    if (!MenuRef)
        return;
    tMenuRef& f = *MenuRef;
    f.NewAspects = f.InsertAspects = f.Midpoints = false;
    f.NewAnalysis = f.InsertAnalysis = f.Transitslinegraph = true;
}

void TTransitsWindow::Display()
{
    FDisplayKind = 3;
    TTwoChartWindow::Display();
}

void TTransitsWindow::DisplayTableAspects()
{
    tReportSections& r = Report();
    // The braces are evaluated before the assignment, so the last two widths keep their present
    // values while the first six are replaced.
    FColumnWidths() = {8, 10, 10, 8, 10, 8, FColumnWidths()[6], FColumnWidths()[7]};
    SetTabs();
    FColumnWidths() = {8, 10, 8, 8, 4, 4, FColumnWidths()[6], FColumnWidths()[7]};
    const auto pointName = [this](int id) {
        const tPlanet* point = Chart1->BodyById(id);
        return point ? Str(point->Name()) : QString();
    };
    // Used both to measure the columns and to write the rows, so the widths are fitted to the very
    // text that is shown.
    const auto firstLine = [&](const tTransitrec& t) {
        // An index outside 1 to 24 falls back to 0, so 30 reads SignedAngle[0].
        const int index = t.aspectIndex >= 1 && t.aspectIndex <= 24 ? t.aspectIndex : 0;
        const QString aspect = env_.Options ? env_.Options->AspectItem(KindOfIndex(t.aspectIndex)).NAME : QString();
        return pointName(t.planet) + TAB + aspect + TAB + pointName(t.natalPoint) + TAB +
               Fixed(SignedAngle[std::size_t(index)], 3, 0) + QStringLiteral(" +/-") + OrbDMM(t.orb, 5) + TAB +
               (t.retrograde ? r.T(13) : QString()) + TAB + Fixed(t.score, 3, 0);
    };
    // Every column holds its longest text, in every language: a name or an
    // angle wider than its column would push the rest of its line on.
    const QString heading = r.T(297) + TAB + r.T(298) + TAB + r.T(299) + TAB + r.T(300);
    r.WidenToFit(FColumnWidths(), tReportSections::TransitColumnLines(Transits, heading, firstLine));
    SetTabs();
    r.Line(heading);
    const int count = Transits.Count();
    // The table moves the bar from 0.4 to 0.7: 50 transits of 200 give 0.4 + 0.3 * 50 / 200 =
    // 0.475. A false from Advance ends the writing, and the closing blank line is then left out.
    const bool written = r.LinesInSlices(
        count,
        [&](int i, QStringList& lines) {
            const tTransitrec& t = *Transits.Items(i);
            lines << firstLine(t);
            tReportSections::TransitMoments(t, lines);
        },
        [&](int done) { return Advance(kSearchPart + kTablePart * done / count); });
    if (!written)
        return;
    r.Line(QString());
}

void TTransitsWindow::DisplayAnalysis()
{
    if (!env_.TransitsAnalysis || (progress_ && progress_->Cancelled()))
        return;
    if (progress_)
        progress_->SetText(Report().T(575));
    const int section = env_.Options ? env_.Options->AnalysisSection(1) : 0;
    AppendRtf(*RichEdit, env_.TransitsAnalysis(*Chart1, section, Transits));
    Advance(1.0);
}

void TTransitsWindow::PrintChart()
{
    tTransitsPrint(*Chart1, Chart2.get(), &Transits, env_).PrintReport(TChartPrint::tReport::Chart, false);
}

void TTransitsWindow::PrintAnalysis()
{
    tTransitsPrint(*Chart1, Chart2.get(), &Transits, env_).PrintReport(TChartPrint::tReport::Analysis, false);
}

void TTransitsWindow::PrintAll()
{
    tTransitsPrint(*Chart1, Chart2.get(), &Transits, env_).PrintReport(TChartPrint::tReport::All, false);
}

void TTransitsWindow::NewAnalysis()
{
    OpenChartWindow<TTransAnalysisWindow>(nullptr, *Chart1, Chart2.get(), Transits, env_);
}

// Chart2 is first filled from Parms and the natal chart, then given the picked transit's date and
// time. A false return can leave it in that first state, so callers must not use it then.
bool TTransitsWindow::ChooseEvent(int chartType)
{
    if (!Chart2)
        Chart2 = std::make_unique<tChart>();
    Chart2->SetWhenWhere(Parms);
    // The moment of a transit is universal time and a date of the
    // Gregorian calendar (as the search finds it, whatever the birth's
    // calendar), in the natal chart's zodiac and houses.
    Chart2->Zone = 0;
    Chart2->Zodiac = Chart1->Zodiac;
    Chart2->HouseSystem = Chart1->HouseSystem;
    Chart2->Calendar = 0;
    Chart2->RecordId = -1;
    if (chartType >= 0)
        Chart2->ChartType = chartType;
    TTransChooseDlg dialog(this, Chart1.get(), &Transits, &Parms);
    if (DialogRunner::Exec(dialog) != QDialog::Accepted)
        return false;
    // The dialog hands the picked row back in Parms.Steps. The range check also covers an empty
    // list, where even index 0 is refused.
    const int index = Parms.Steps;
    if (index < 0 || index >= Transits.Count())
        return false;
    // Only the date and time part is assigned; the place, zodiac and houses set above stay. Zone
    // must still be 0 here, as the exact moment is in universal time.
    static_cast<tDateTimeRec&>(*Chart2) = Transits.Items(index)->exact;
    // Shown in the zone of the place at that moment, as a return is.
    env_.GetCalc().DateAtPlaceTime(*Chart2);
    return true;
}

void TTransitsWindow::Compare2()
{
    // The opener is tested first, so no dialog appears when there is no window to open.
    const auto& open = TechniqueWindows().CompareDay;
    if (open && ChooseEvent(-1))
        open(nullptr, *Chart1, *Chart2, env_);
}

void TTransitsWindow::SecondChart()
{
    if (ChooseEvent(5))
        OpenNatalOfSecond(*Chart2);
}

void TTransitsWindow::DisplayGraph(int kind)
{
    if (kind != 1 && kind != 2) {
        TTwoChartWindow::DisplayGraph(kind);
        return;
    }
    // The second style shows the moment as a transit chart (type 5).
    if (!ChooseEvent(kind == 2 ? 5 : -1))
        return;
    if (kind == 1)
        ShowChartWindow(new tTransitsGWindow(nullptr, *Chart1, *Chart2));
    else
        ShowChartWindow(new tTransitsGUSWindow(nullptr, *Chart1, *Chart2));
}

void TTransitsWindow::SideBySide()
{
    if (ChooseEvent(5))
        ShowChartWindow(new TSideBySideWindow(nullptr, *Chart1, *Chart2));
}

void TTransitsWindow::SideBySideUS()
{
    if (ChooseEvent(5))
        ShowChartWindow(new TUSSideBySideWindow(nullptr, *Chart1, *Chart2));
}

void TTransitsWindow::TransitsLineGraph()
{
    const auto& open = TechniqueWindows().TransitsLineGraph;
    if (!open)
        return;
    if (!Chart2)
        Chart2 = std::make_unique<tChart>();
    Chart2->SetWhenWhere(Parms);
    // The dialog starts from a step of 168 hours, which is 7 days, whatever step was used last.
    Parms.Step = 168;
    TTransLineGraphDlg dialog(this, Chart1.get(), &Parms);
    if (DialogRunner::Exec(dialog) != QDialog::Accepted)
        return;
    // The graph starts at the date and time the dialog gives.
    Chart2->SetWhenWhere(Parms);
    Chart2->Calendar = 0;
    env_.GetCalc().CalcChart(*Chart2);
    open(nullptr, *Chart1, *Chart2, Parms.Step, Parms.ChosenPoint, env_);
}

TTransitsWindow* OpenTransitsWindow(const tChart& natal, const tTransitParms& parms, const tReportEnv& env)
{
    TTransitsWindow* window = OpenChartWindow<TTransitsWindow>(nullptr, natal, parms, env);
    return window->Cancelled() ? nullptr : window;
}
