// The main form's commands that decide something themselves: opening a
// computed chart, the halves of File Open and Select chart file that follow
// their dialogs, the Display menu, the font, the window commands and help.
// The commands that only pass a code or a call on to the active child are
// written in the menu table (MainMenu.cpp).

#include "shell/qn_main.h"

#include "engine/chart/Chart.h"
#include "engine/chart/Parms.h"
#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "engine/techniques/Calc2.h"
#include "engine/texts/PCLanguage.h"
#include "graphics/windows/ClockWindow.h"
#include "graphics/windows/DiagramWindows.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ProgramPrinter.h"
#include "shell/FormatSettings.h"
#include "shell/MainMenu.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/ReportSectionsEnv.h"
#include "shell/dialogs/AnaDlg.h"
#include "shell/dialogs/ChartSetup.h"
#include "shell/dialogs/ChtEddlg.h"
#include "shell/dialogs/ChtTblDlg.h"
#include "shell/dialogs/CityDlg.h"
#include "shell/dialogs/CountDlg.h"
#include "shell/dialogs/DisplayDlg.h"
#include "shell/dialogs/InfoDlg.h"
#include "shell/dialogs/Languagedlg.h"
#include "shell/dialogs/NewChDlg.h"
#include "shell/dialogs/OpenCht.h"
#include "shell/dialogs/OptionsDlg.h"
#include "shell/dialogs/PageSetupDlg.h"
#include "shell/dialogs/StarDlg.h"
#include "shell/dialogs/StateDlg.h"
#include "shell/dialogs/TechniqueDlg.h"
#include "shell/dialogs/TimeDlg.h"
#include "shell/qn_w2.h"
#include "shell/ChartStore.h"
#include "shell/BrowserTextSide.h"
#include "web/AstroBrowser.h"
#include "web/pages/PageEnv.h"

#include <QAction>
#include <QFontDialog>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace {

// Keeps the replacement opener in a function-local static, so it is constructed on first use and
// shared by the whole program. While it is empty, OpenNatalChart opens real windows.
TMainForm::tNatalOpener& natalOpener()
{
    static TMainForm::tNatalOpener opener;
    return opener;
}

}  // namespace

// An empty opener passed here brings back the normal windows, since OpenNatalChart only tests
// whether the stored function can be called.
void TMainForm::SetNatalOpener(tNatalOpener opener) { natalOpener() = std::move(opener); }

void TMainForm::OpenNatalChart(tChart& chart, bool modified)
{
    // Calculated before any branch, so a replacement opener, the browser and the text window all
    // receive finished positions, whatever state the caller's chart was in.
    TheCalc().CalcChart(chart);
    // Comes before the test of Options, so a replacement opener also works when no settings object
    // has been created.
    if (natalOpener()) {
        natalOpener()(*this, chart, modified);
        return;
    }
    if (!Options)
        return;
    if (Options->Display == 1) {
        // The mark is set before the browser is handed to Open, so the page never comes up with a
        // chart whose modified state is still undecided.
        auto* browser = new tNatalBrowser(chart, BrowserEnv());
        browser->Modified = modified;
        tAstroBrowser::Open(browser);
        return;
    }
    auto* window = OpenChartWindow<TNatalWindow>(nullptr, chart, nullptr, ProgramReportEnv(*Options, &data_));
    window->FChartModified = modified;
    // The editor's own flag is separate from FChartModified: filling the window with its report is
    // not an edit by the user, while the chart itself may still be waiting to be stored.
    window->RichEdit->document()->setModified(false);
}

tBrowserEnv TMainForm::BrowserEnv()
{
    tBrowserEnv env;
    env.Page = ProgramPageEnv(*Options, *Language, &data_);
    // The callback below captures this pointer and not the form. A browser may keep the
    // environment for as long as it lives, and the data module is guaranteed to outlive the form.
    TData* data = &data_;
    env.StoreChart = [data](tChart& chart, const std::function<bool()>& overwrite, QString& error) {
        return ChartStore::StoreChart(*data, chart, overwrite, error);
    };
    env.Data = data;
    env.TextSide = BrowserTextSide(ProgramReportEnv(*Options, &data_));
    return env;
}

QMdiSubWindow* TMainForm::AddChild(QWidget* window)
{
    QMdiSubWindow* child = MdiArea->addSubWindow(window);
    // Closing has to destroy the child, not just hide it, because the menu update below hangs on
    // its destroyed signal. That signal is sent from inside the destructor, so the queued
    // connection lets the destruction finish before FormActivate looks for the active child.
    child->setAttribute(Qt::WA_DeleteOnClose);
    // Closing a child changes the menus once it is gone.
    connect(child, &QObject::destroyed, this, [this] { FormActivate(); }, Qt::QueuedConnection);
    child->showMaximized();
    // The new window keeps the focus also when the frame is activated again
    // after the dialog that asked for it closed, which would otherwise give
    // it back to the window that had it before (and bring that one up).
    window->setFocus(Qt::OtherFocusReason);
    return child;
}

void TMainForm::FinishFileOpen(bool accepted)
{
    // An accepted dialog is not enough: without an open table holding at least one row there is no
    // current row to load, and only the clean-up below runs.
    if (accepted && data_.ChartTable.Active() && !data_.ChartTable.IsEmpty()) {
        auto chart = std::make_unique<tChart>();
        // The chart is read while the table still stands on the row chosen in the dialog. Changing
        // the filter or the order first could leave the table on another row.
        data_.LoadChart(*chart);
        OpenNatalChart(*chart, false);
    }
    data_.ChartTable.SetFiltered(false);
    data_.ChartTable.SetIndexFieldNames(QStringLiteral("NAME"));
}

bool TMainForm::SelectChartFile(const QString& typed)
{
    // Two forms of the name go on: the trimmed upper-case one for comparing and creating, and the
    // trimmed one as typed for the warning. For example " smith " becomes "SMITH" and "smith". A
    // name of blanks only ends here without a message.
    const QString name = typed.trimmed().toUpper();
    if (name.isEmpty())
        return false;
    const bool changed = selectChartFile(name, typed.trimmed());
    // Whatever the outcome, the chart database's work is committed.
    if (data_.ChartTrans->InTransaction())
        data_.ChartTrans->Commit();
    return changed;
}

// Does the work of SelectChartFile and may leave at several points. The commit stays in the caller
// so that it covers each of these exits.
bool TMainForm::selectChartFile(const QString& name, const QString& typed)
{
    const QString caption = Language->GetText(553);
    // The name becomes a table of the chart database: it has to be a plain
    // identifier, which is checked before anything is asked or created.
    if (!TData::IsValidChartFileName(name)) {
        MessageBox::Warning(Language->GetText(554).arg(typed), caption);
        return false;
    }
    bool listed = false;
    // The listed names are raised to upper case for the comparison, because name already is. A
    // table listed as "Smith" therefore matches "SMITH" and no question about creating it is
    // asked.
    for (const QString& table : data_.ChartFileNames())
        listed = listed || table.toUpper() == name;
    if (!listed && MessageBox::Show({Language->GetText(555), caption, MessageBox::tIcon::Question,
                                     QMessageBox::Yes | QMessageBox::No}) != QMessageBox::Yes)
        return false;
    QString error;
    // Runs for a listed name as well as for a new one, so this call also takes an existing file
    // into use. The caption and status line change only after it has succeeded.
    if (!data_.CreateChartFile(name, error)) {
        MessageBox::Warning(error, caption);
        return false;
    }
    setWindowTitle(Language->GetText(120) + QStringLiteral(" - ") + name);
    ShowStatus(Language->GetText(556).arg(name));
    return true;
}

void TMainForm::FileNewItemClick()
{
    auto chart = std::make_unique<tChart>();
    // Now() returns the clock function itself, and the second pair of brackets calls it.
    SetNewChartDefaults(*chart, Now()());
    // The dialog edits the chart through this pointer, so the chart has to outlive it. On Cancel
    // the half-edited chart is simply discarded on return.
    TNewChartDlg dialog(this, chart.get());
    if (DialogRunner::Exec(dialog) != QDialog::Accepted)
        return;
    // Zodiac and house system come from the settings once the dialog is done. NoHouses is left
    // alone, because replacing it would give houses to a chart that was marked as having none.
    chart->Zodiac = Options->Zodiac;
    if (chart->HouseSystem != NoHouses)
        chart->HouseSystem = Options->HouseType;
    OpenNatalChart(*chart, true);
}

void TMainForm::FileOpenItemClick()
{
    TOpenChartDlg dialog(this);
    FinishFileOpen(DialogRunner::Exec(dialog) == QDialog::Accepted);
}

void TMainForm::DBSelectchartfileClick()
{
    tCTParms parms;
    TChartTableDlg dialog(this, &parms);
    dialog.ListBox->addItems(data_.ChartFileNames());
    if (DialogRunner::Exec(dialog) == QDialog::Accepted)
        SelectChartFile(parms.TableName);
    // Needed here as well as in SelectChartFile: after Cancel that method never runs, and a
    // transaction open from listing the files would stay open.
    if (data_.ChartTrans->InTransaction())
        data_.ChartTrans->Commit();
}

void TMainForm::FileCloseItemClick()
{
    // The current sub-window is still known when the frame itself is not the active window,
    // whereas the active one would then be null.
    if (QMdiSubWindow* child = MdiArea->currentSubWindow())
        child->close();
}

void TMainForm::PrintersetupClick()
{
    ProgramPrinter::Choose(this, Language->GetText(172), Language->GetText(222));
}

// Goes through the normal close event instead of quitting directly, so the form's closeEvent still
// has its say.
void TMainForm::ExitBtnClick() { close(); }

void TMainForm::DisplayaswebpageClick()
{
    // Any value other than 1 switches to web mode, and 1 goes back to 0. Open windows stay as they
    // are; OpenNatalChart reads the setting for the next chart.
    Options->Display = Options->Display == 1 ? 0 : 1;
    Action(QStringLiteral("Displayaswebpage"))->setChecked(Options->Display == 1);
}

// The number must be 1 to 4: it becomes part of the item's name, and the action found under that
// name is used without a null test.
void TMainForm::SetHtmlTemplate(int number)
{
    Options->HtmlTemplate = number;
    Action(QStringLiteral("template%1").arg(number))->setChecked(true);
}

void TMainForm::Toolbar1Click()
{
    // isHidden reports whether the bar itself was switched off. isVisible would also be false
    // while the whole frame is not on screen, and the toggle would then go the wrong way.
    const bool show = SpeedPanel->isHidden();
    SpeedPanel->setVisible(show);
    Toolbar1->setChecked(show);
    Options->Toolbar = show;
}

void TMainForm::Statusbar1Click()
{
    const bool show = StatusBar->isHidden();
    StatusBar->setVisible(show);
    Statusbar1->setChecked(show);
    Options->Statusbar = show;
}

void TMainForm::Formatbar1Click()
{
    Options->Formatbar = !Options->Formatbar;
    Formatbar1->setChecked(Options->Formatbar);
    // The setting is flipped once and then passed to each open window, so they all end in the same
    // state even if one differed before. Children that are not text viewers are passed over.
    for (QMdiSubWindow* child : MdiArea->subWindowList())
        if (auto* viewer = dynamic_cast<TTextViewer*>(child->widget()))
            viewer->ShowFormatBar(Options->Formatbar);
}

void TMainForm::Graphicbar1Click()
{
    Options->Graphicbar = !Options->Graphicbar;
    Graphicbar1->setChecked(Options->Graphicbar);
    for (QMdiSubWindow* sub : MdiArea->subWindowList())
        if (auto* window = dynamic_cast<TAstroGraphicWindow*>(sub->widget()))
            window->ShowToolPanel(Options->Graphicbar);
}

void TMainForm::WheelItemClick(int code)
{
    if (TAstroBaseWindow* window = ActiveTextWindow())
        window->DisplayGraph(code);
    else if (auto* browser = dynamic_cast<tAstroBrowser*>(ActiveChild()))
        browser->DisplayGraph(code);
    // Stored even when no text or browser window took the command, so choosing a wheel also sets
    // what the Graphic button will open later. UpdateMenus follows because the menus depend on the
    // settings.
    Options->DefaultGraphic = code;
    UpdateMenus();
}

void TMainForm::GraphicBtnClick()
{
    // The wheel code is taken from the last two characters of the item name: "Daisywheel11" gives
    // "11" and so code 11. Wheel item names must therefore end in their two-digit code. If the
    // stored default is not a wheel, the fallback item's code is opened and becomes the new
    // default.
    const QString item = QString::fromLatin1(WheelItemOf(Options->DefaultGraphic));
    WheelItemClick(item.right(2).toInt());
}

void TMainForm::ZoomInClick()
{
    if (TGraphicWindow* window = ActiveGraphicWindow())
        window->ZoomIn();
}

void TMainForm::ZoomOutClick()
{
    if (TGraphicWindow* window = ActiveGraphicWindow())
        window->ZoomOut();
}

void TMainForm::FileExportFileClick()
{
    // A text window takes the command first and saves its text; the metafile is written only when
    // the active child is a graphic window. With neither, nothing happens.
    if (TAstroBaseWindow* window = ActiveTextWindow())
        window->SaveAs();
    else if (TGraphicWindow* graphic = ActiveGraphicWindow())
        graphic->ExportWMF();
}

void TMainForm::GIF1Click()
{
    if (TGraphicWindow* window = ActiveGraphicWindow())
        window->ExportGif(760, QString());
}

void TMainForm::CopyBtnClick()
{
    if (TAstroBaseWindow* window = ActiveTextWindow())
        window->CopyallClick();
    else if (TGraphicWindow* graphic = ActiveGraphicWindow())
        graphic->CopyToCB();
    else if (TBrowser* browser = ActiveBrowser())
        browser->CopyAll();
}

void TMainForm::Clock1Click()
{
    if (TAstroBaseWindow* window = ActiveTextWindow()) {
        window->Clock();
        return;
    }
    auto chart = std::make_unique<tChart>();
    FillChartOfNow(*chart, Now()());
    tChart start;
    int hours = 0;
    // The false asks for a step in hours; Linegraph1Click passes true and gets days. The answers
    // land in start and hours, and Cancel opens nothing. Since start is a local variable, the
    // clock window must not keep a reference to it.
    if (AskClockStart(this, *chart, false, start, hours))
        AddChild(new TClockWindow(nullptr, start, nullptr, hours));
}

void TMainForm::showDatabaseDialog(const QString& name, const std::function<QDialog*()>& make)
{
    // The entry is a QPointer, which turns null by itself when the dialog is deleted on closing.
    // The next click then builds a new dialog instead of touching the old one, and make is not
    // called while one is still open.
    QPointer<QDialog>& open = databaseDialogs_[name];
    if (!open) {
        open = make();
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->setModal(false);
    }
    open->show();
    open->raise();
    open->activateWindow();
}

void TMainForm::DBCityClick()
{
    showDatabaseDialog(QStringLiteral("DBCity"), [this] { return new TCityFileDlg(this, QString()); });
}

void TMainForm::DBCountryClick()
{
    showDatabaseDialog(QStringLiteral("DBCountries"), [this] { return new TCountryDlg(this); });
}

void TMainForm::DBStatesClick()
{
    showDatabaseDialog(QStringLiteral("DBStates"), [this] { return new TStateFileDlg(this); });
}

void TMainForm::DBTimefilesClick()
{
    showDatabaseDialog(QStringLiteral("DBTimefiles"), [this] { return new TTimeFileDlg(this); });
}

void TMainForm::DBEditchartfileClick()
{
    // The opener is set on each click, before the dialog can appear, so its Open button always
    // leads to this form. Charts opened this way count as unmodified.
    TChartDBDlg::SetChartOpener([this](tChart& chart) { OpenNatalChart(chart, false); });
    showDatabaseDialog(QStringLiteral("DBEditchartfile"), [this] { return new TChartDBDlg(this); });
}

void TMainForm::DBStarFileClick()
{
    // The key only has to differ from those of the other database dialogs; sharing one would bring
    // up the wrong dialog.
    showDatabaseDialog(QStringLiteral("DBPlanets"), [this] { return new TStarFileDlg(this); });
}

void TMainForm::Analysisfiles1Click()
{
    TAnalyseDlg dialog(this);
    DialogRunner::Exec(dialog);
}

void TMainForm::ChartSetupItemClick()
{
    TChartSetup dialog(this);
    DialogRunner::Exec(dialog);
}

void TMainForm::FontItemClick()
{
    const tFontSpec current = Options->GetFont();
    QFont start(current.Name);
    // A font needs a positive point size, so a stored size of 0 opens the dialog at 11 points.
    start.setPointSize(current.Size > 0 ? current.Size : 11);
    QFontDialog dialog(start, this);
    if (DialogRunner::Exec(dialog) != QDialog::Accepted)
        return;
    const QFont chosen = dialog.selectedFont();
    // Starts from the current font so that fields the dialog result does not supply are kept. A
    // font measured in pixels reports a point size of -1, in which case the stored size stays.
    tFontSpec font = current;
    font.Name = chosen.family();
    font.Size = chosen.pointSize() > 0 ? chosen.pointSize() : current.Size;
    Options->SetFont(font);
}

void TMainForm::PagesetupClick()
{
    TPageSetupDlg dialog(this);
    DialogRunner::Exec(dialog);
}

void TMainForm::SetupDisplay(int kind)
{
    TDisplayDlg dialog(this, kind);
    DialogRunner::Exec(dialog);
}

void TMainForm::OptBirthchartClick()
{
    TOptionsDlg dialog(this);
    DialogRunner::Exec(dialog);
}

void TMainForm::Language1Click()
{
    {
        TLanguageDlg dialog(this);
        DialogRunner::Exec(dialog);
    }
    // A language chosen in the list stays even after Cancel: the formats,
    // the collations and the captions follow whatever is current now.
    FormatSettings::Apply(Options->DateFormat());
    Options->ApplyChartSettings();
    data_.SetDateFormat(FormatSettings::QtShortDateFormat());
    data_.SetLanguage(*Language);
    // Back to its starting value, so that UpdateMenus sees a changed language and translates the
    // captions again.
    FMenuLanguage = 0;
    UpdateMenus();
}

void TMainForm::ResetOptionsClick()
{
    Options->ResetDefaults();
    // The frame shows the settings it now has: bars, chart file, marks.
    applyBarSettings();
    setWindowTitle(MainCaption(Options->GetChartTable()));
    UpdateMenus();
    ShowStatus(Language->GetText(557));
}

void TMainForm::WindowTileClick()
{
    // Side by side, each child as high as the area.
    QList<QMdiSubWindow*> children;
    for (QMdiSubWindow* child : MdiArea->subWindowList())
        if (!child->isMinimized())
            children << child;
    if (children.isEmpty())
        return;
    const QRect area = MdiArea->viewport()->rect();
    // The empty list has been ruled out, so the division is defined. It rounds down: three windows
    // in 1000 pixels get 333 each, at 0, 333 and 666, leaving one pixel free on the right.
    const int width = area.width() / int(children.size());
    int x = 0;
    for (QMdiSubWindow* child : children) {
        // AddChild shows its windows maximised; they have to leave that state before a geometry of
        // their own can take hold.
        child->showNormal();
        child->setGeometry(x, 0, width, area.height());
        x += width;
    }
    MdiArea->viewport()->update();
}

void TMainForm::WindowCascadeClick()
{
    // Each window two thirds of the area, one title bar lower and to the
    // right of the one below it; a window that was never restored has no
    // size of its own worth going back to.
    QList<QMdiSubWindow*> children;
    // Stacking order runs from the bottom window to the top one. Raising the windows in that same
    // order keeps their arrangement, with the topmost lowest and furthest right.
    for (QMdiSubWindow* child : MdiArea->subWindowList(QMdiArea::StackingOrder))
        if (!child->isMinimized())
            children << child;
    if (children.isEmpty())
        return;
    // Remembered because restoring and raising the windows can change which one is active; it is
    // activated again at the end.
    QMdiSubWindow* active = MdiArea->activeSubWindow();
    const QRect area = MdiArea->viewport()->rect();
    const int step = std::max(16, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, children.first()));
    const QSize size(std::max(area.width() * 2 / 3, 200), std::max(area.height() * 2 / 3, 150));
    QPoint at(0, 0);
    for (QMdiSubWindow* child : children) {
        // Starts again at the corner when the next window would stick out. In an area of 900 by
        // 600 the size is 600 by 400; with a step of 20 the windows go down to offset 200, and the
        // twelfth, due at 220, returns to 0. In an area smaller than the minimum size each window
        // lands in the corner.
        if (at.x() + size.width() > area.width() || at.y() + size.height() > area.height())
            at = QPoint(0, 0);
        child->showNormal();
        child->setGeometry(QRect(at, size.expandedTo(child->minimumSizeHint())));
        child->raise();
        at += QPoint(step, step);
    }
    if (active)
        MdiArea->setActiveSubWindow(active);
    MdiArea->viewport()->update();
}

void TMainForm::WindowArrangeAllClick()
{
    // The minimised children in a row along the bottom of the area.
    const QRect area = MdiArea->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* child : MdiArea->subWindowList()) {
        if (!child->isMinimized())
            continue;
        // Each icon starts where the previous one ended: with widths of 160 they stand at 0, 160
        // and 320. Subtracting the child's own height puts its lower edge on the bottom of the
        // area.
        child->move(x, area.height() - child->height());
        x += child->width();
    }
}

void TMainForm::WindowMinimizeClick()
{
    const QList<QMdiSubWindow*> children = MdiArea->subWindowList();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        (*it)->showMinimized();
}

void TMainForm::WindowCloseAllClick()
{
    // From the last to the first; a window that keeps its chart stays.
    const QList<QMdiSubWindow*> children = MdiArea->subWindowList();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        (*it)->close();
}

void TMainForm::NextBtnClick() { MdiArea->activateNextSubWindow(); }

void TMainForm::ProcedingBtnClick() { MdiArea->activatePreviousSubWindow(); }

void TMainForm::QuintaraWindowsClick()
{
    TAboutBox about(this);
    DialogRunner::Exec(about);
}

void TMainForm::Help1Click() { HelpViewer::ShowContext(0); }

// --- diagram windows and sky views ------------------------------------------------------

void TMainForm::Linegraph1Click()
{
    if (TAstroBaseWindow* window = ActiveTextWindow()) {
        window->LineGraph();
        return;
    }
    // Browser windows are not text windows, so they need a test of their own before the command
    // falls back to a chart of now.
    if (auto* browser = dynamic_cast<tAstroBrowser*>(ActiveChild())) {
        browser->LineGraph();
        return;
    }
    auto chart = std::make_unique<tChart>();
    FillChartOfNow(*chart, Now()());
    tChart start;
    int days = 0;
    if (!AskClockStart(this, *chart, true, start, days))
        return;
    // The dialog answers in days, and the window is given 24 times that: 5 days become 120. The
    // factory may return null, and then no child is added.
    if (TLineGraphWindow* window = NewLineGraphWindow(nullptr, start, nullptr, days * 24))
        AddChild(window);
}

void TMainForm::Mooncycle1Click()
{
    if (TAstroBaseWindow* window = ActiveTextWindow()) {
        window->MoonCycle();
        return;
    }
    auto chart = std::make_unique<tChart>();
    FillChartOfNow(*chart, Now()());
    tParms parms;
    // The chart of now only supplies the dialog's starting values. The answers are written back
    // into the same chart, which must then be calculated again because its positions still belong
    // to the old moment and place.
    chart->GetWhenWhere(parms);
    TDateTimeDlg dialog(this, &parms);
    if (DialogRunner::Exec(dialog) != QDialog::Accepted)
        return;
    chart->SetWhenWhere(parms);
    TheCalc().CalcChart(*chart);
    AddChild(new TMoonGraphWindow(nullptr, *chart, nullptr));
}

void TMainForm::Aspectgrid1Click()
{
    // A natal text window ends the command here in any case, so the later tests see only browser
    // and graphic windows.
    if (ClassOf(ActiveChild()).NatalWindow) {
        if (auto* natal = dynamic_cast<TAstroWindow*>(ActiveTextWindow()))
            natal->AspectGrid();
        return;
    }
    if (auto* browser = dynamic_cast<tNatalBrowser*>(ActiveChild())) {
        browser->AspectGrid();
        return;
    }
    auto* wheel = dynamic_cast<TDaisyGraphWindow*>(ActiveGraphicWindow());
    // The cast gives null for other graphic windows and when no child is active, so that test must
    // come before Kind is read.
    if (wheel == nullptr || (wheel->Kind != 1 && wheel->Kind != 2))
        return;
    wheel->AspectGrid();
}

void TMainForm::Skyviewtropical1Click()
{
    auto chart = std::make_unique<tChart>();
    FillChartOfNow(*chart, Now()());
    // The chart is freed when this method returns while the window lives on, so the window has to
    // hold a copy of its own. The same goes for the houses view below.
    AddChild(new tSkyViewZWindow(nullptr, *chart, nullptr));
}

void TMainForm::Skyviewhouses1Click()
{
    auto chart = std::make_unique<tChart>();
    FillChartOfNow(*chart, Now()());
    AddChild(new tSkyViewHWindow(nullptr, *chart, nullptr));
}
