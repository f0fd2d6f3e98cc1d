#include "shell/qn_main.h"

#include "web/AstroBrowser.h"
#include "web/Browser.h"

#include "engine/chart/Chart.h"
#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "engine/techniques/Calc2.h"
#include "engine/texts/PCLanguage.h"
#include "engine/texts/PlanetNameProvider.h"
#include "graphics/windows/ClockWindow.h"
#include "platform/core/RegistryIni.h"
#include "platform/core/SystemClock.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WidgetTexts.h"
#include "shell/ChartGraphicsEnv.h"
#include "shell/FormatSettings.h"
#include "shell/dialogs/ChartSetup.h"
#include "shell/ReportSectionsEnv.h"
#include "shell/dialogs/CityDlg.h"
#include "shell/dialogs/DialogCommon.h"
#include "shell/dialogs/Languagedlg.h"
#include "shell/dialogs/NewChDlg.h"
#include "shell/dialogs/OptionsDlg.h"
#include "shell/dialogs/PlanetDlg.h"
#include "platform/widgets/DialogRunner.h"
#include "shell/qn_w2.h"
#include "shell/qn_w4.h"
#include "platform/widgets/MenuRef.h"
#include "shell/qn_w2.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QWindow>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <exception>

TMainForm* MainForm = nullptr;

namespace {

constexpr int kTimerIntervalMs = 10000;
constexpr int kHintPanelWidthPx = 300;
constexpr int kClockPanelWidthPx = 120;

/// Whether the window holds a chart not yet stored (a text chart window or
/// a chart browser window marked as modified).
bool chartUnstored(const QWidget* window)
{
    if (const auto* text = dynamic_cast<const TAstroBaseWindow*>(window))
        return text->FChartModified;
    if (const auto* browser = dynamic_cast<const tAstroBrowser*>(window))
        return browser->Modified;
    return false;
}

/// The window's own question before it closes, without closing it: true
/// when it may close (nothing to ask, No, or Yes and stored).
bool mayCloseChild(QWidget* window)
{
    if (auto* text = dynamic_cast<TAstroBaseWindow*>(window))
        return text->FormCloseQuery();
    if (auto* browser = dynamic_cast<TBrowser*>(window))
        return browser->CanClose();
    return true;
}

/// Marks the window's chart as given up: it closes without asking again.
void giveUpChart(QWidget* window)
{
    if (auto* text = dynamic_cast<TAstroBaseWindow*>(window))
        text->FChartModified = false;
    else if (auto* browser = dynamic_cast<tAstroBrowser*>(window))
        browser->Modified = false;
}

}  // namespace

QString MainCaption(const QString& chartTable)
{
    const qsizetype cut = std::max({chartTable.lastIndexOf(QLatin1Char('\\')), chartTable.lastIndexOf(QLatin1Char('/')),
                                    chartTable.lastIndexOf(QLatin1Char(':'))});
    return QStringLiteral("Quintara 8.2 - ") + chartTable.mid(cut + 1);
}

TMainForm::TMainForm(TData& data, QWidget* parent) : QMainWindow(parent), data_(data)
{
    setObjectName(QStringLiteral("MainForm"));
    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(MdiArea);
    buildMenus();
    buildSpeedPanel();
    buildStatusBar();

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(kTimerIntervalMs);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
    ChartWindowHost() = [this](QWidget* window) { AddChild(window); };
    RegisterTechniqueWindows();
}

TMainForm::~TMainForm()
{
    // The frame's own members go before its widgets: nothing may reach them
    // while the widgets close.
    FClosing = true;
    TNewChartDlg::SetOptionsOpener({});
    TChartSetup::SetPointDialog({});
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(MdiArea, nullptr, this, nullptr);
    TBrowser::SetChildOpener({});
    TBrowser::SetNavigationState({});
    if (createFailed_) {
        // The settings object of a failed start is never destroyed: its
        // destructor would save settings the run never used.
        UninstallPlanetNameProvider();
        delete Language;
        Language = nullptr;
    }
    if (MainForm == this)
        MainForm = nullptr;
    ChartWindowHost() = {};
    TGraphicWindow::OptionsDialog() = {};
}

void TMainForm::buildStatusBar()
{
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(StatusBar);
    StatusPanel0 = new QLabel(StatusBar);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setFixedWidth(kHintPanelWidthPx);
    StatusPanel1 = new QLabel(StatusBar);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    // The clock panel is the last one: it keeps its width and takes the
    // rest of the bar, so that a long weekday and month name stay readable.
    StatusPanel1->setMinimumWidth(kClockPanelWidthPx);
    StatusBar->addWidget(StatusPanel0);
    StatusBar->addWidget(StatusPanel1, 1);
}

bool TMainForm::FormCreate()
{
    // The settings store, which the text object reads its language from.
    languageRegistry_ = std::make_unique<tRegistryIni>(TPCOptions::DefaultRegistryKey());
    Language = new tPCLanguage(languageRegistry_->KeySettings());
    InstallPlanetNameProvider(*Language);
    // The help window and the print preview speak the program's language.
    WidgetTexts::SetSource([](int n) { return Language ? Language->GetText(n) : QString(); });

    MenuRef = new tMenuRef();
    FMenuLanguage = 0;

    // Another form or MDI child becoming active runs FormActivate too.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow*) { FormActivate(); });
    connect(MdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { FormActivate(); });
    // The menu's shortcuts reach the menu, also from a text window that
    // would take them for itself.
    qApp->installEventFilter(this);

    if (!createOptions())
        return false;

    HelpViewer::SetFileProvider([] { return Options ? Options->ApplicationHelpFile : QString(); });
    DialogCommon::SetHelpHandler([](QWidget*, int context) { HelpViewer::ShowContext(context); });
    InstallBirthplaceChooser(*Options);
    TNewChartDlg::SetOptionsOpener([](QWidget* owner) {
        TOptionsDlg dialog(owner);
        DialogRunner::Exec(dialog);
    });
    // A graphic window's Preferences: the window redraws in the new colours
    // once the dialog is confirmed.
    TGraphicWindow::OptionsDialog() = [](QWidget* owner) {
        TOptionsDlg dialog(owner);
        return DialogRunner::Exec(dialog) == QDialog::Accepted ? 1 : 0;
    };
    // Chart setup's Setup edits the chosen point in the chart point dialog,
    // then shows the row as that dialog committed it.
    TChartSetup::SetPointDialog(&TPlanetDlg::EditRowOf);
    InstallChartGraphicsEnv(*Options, &data_);
    TClockWindow::ChartOpener() = [this](QWidget*, const tChart& chart1, const tChart* chart2) {
        OpenChartWindow<TNatalWindow>(nullptr, chart1, chart2, ProgramReportEnv(*Options, &data_));
    };
    data_.SetOptions(Options);
    data_.InstallPointRowSource();
    data_.SetLanguage(*Language);

    applyBarSettings();
    // Chart windows a browser opens go into this frame, and the active
    // browser's back and forward state into the tool bar.
    TBrowser::SetChildOpener([this](QWidget* window) { AddChild(window); });
    TBrowser::SetNavigationState([this](TBrowser* window, bool back, bool forward) {
        if (window != ActiveChild())
            return;
        if (QToolButton* button = Button(QStringLiteral("IntBackBtn")))
            button->setEnabled(back);
        if (QToolButton* button = Button(QStringLiteral("IntForwardBtn")))
            button->setEnabled(forward);
    });

    CheckChartTable();
    setWindowTitle(MainCaption(Options->GetChartTable()));

    FormatSettings::Apply(Options->DateFormat());
    Options->ApplyChartSettings();
    data_.SetDateFormat(FormatSettings::QtShortDateFormat());

    FFirstShow = true;
    FClosing = false;

    TLanguageDlg::WritePointNames(*Language, data_);
    return true;
}

bool TMainForm::createOptions()
{
    QString cause;
    try {
        Options = new TPCOptions(Language, &data_);
        if (!Options->DatabasesOpen())
            cause = Options->DatabaseError().isEmpty() ? Language->GetText(548) : Options->DatabaseError();
    } catch (const std::exception& error) {
        cause = QString::fromLocal8Bit(error.what());
        if (cause.isEmpty())
            cause = Language->GetText(549);
    } catch (...) {
        cause = Language->GetText(550);
    }
    if (cause.isEmpty())
        return true;

    createFailed_ = true;
    Options = nullptr;  // left undestroyed on purpose, see the destructor
    MessageBox::Show({Language->GetText(551) + QStringLiteral("\n\n") + cause, Language->GetText(552),
                      MessageBox::tIcon::Error, QMessageBox::Ok});
    return false;
}

void TMainForm::applyBarSettings()
{
    Formatbar1->setChecked(Options->Formatbar);
    Graphicbar1->setChecked(Options->Graphicbar);
    SpeedPanel->setHidden(!Options->Toolbar);
    Toolbar1->setChecked(Options->Toolbar);
    StatusBar->setHidden(!Options->Statusbar);
    Statusbar1->setChecked(Options->Statusbar);
}

void TMainForm::CheckChartTable()
{
    // The data module falls back to "CHARTS" itself (and stores it through
    // the settings) when the table named by the settings cannot be opened.
    data_.ProbeChartTable();
    data_.ChartTable.Close();
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!Timer->isActive() && Options)
        Timer->start();
    FormShow();
    // Captions and states from the start, also where the window system
    // does not activate the frame.
    FormActivate();
}

void TMainForm::FormShow()
{
    if (!FFirstShow)
        return;
    FFirstShow = false;
    OpenFirstChart();
}

void TMainForm::setDefaultPlace(tChart& chart)
{
    chart.SEX = 1;
    chart.Latitude = Options->Latitude;
    chart.Longitude = Options->Longitude;
    chart.BIRTHPLACE = Options->Birthplace.toStdString();
    chart.Country = Options->Country;
    chart.State = Options->State;
}

void TMainForm::SetNewChartDefaults(tChart& chart, const QDateTime& now)
{
    setDefaultPlace(chart);
    // Now as the clocks of the default place show it, whatever zone the
    // machine runs in; the dialog looks the zone up again ("auto") for
    // whatever the user enters.
    data_.SetLocalMoment(chart, now);
    chart.Zone = 0;
}

std::function<QDateTime()>& TMainForm::Now()
{
    return SystemClock::Source();
}

void TMainForm::FillChartOfNow(tChart& chart, const QDateTime& now)
{
    setDefaultPlace(chart);
    chart.Zodiac = Options->Zodiac;
    if (chart.HouseSystem != NoHouses)
        chart.HouseSystem = Options->HouseType;
    data_.SetLocalMoment(chart, now);
    TheCalc().CalcChart(chart);
}

void TMainForm::OpenFirstChart()
{
    if (!Options)
        return;
    auto chart = std::make_unique<tChart>();
    FillChartOfNow(*chart, Now()());
    OpenNatalChart(*chart, false);
    // In text mode the chart's wheel opens beside its text.
    if (ClassOf(ActiveChild()).NatalWindow) {
        QMdiSubWindow* text = MdiArea->currentSubWindow();
        ActiveTextWindow()->DisplayGraph(14);
        for (QMdiSubWindow* sub : MdiArea->subWindowList())
            sub->showNormal();
        // Side by side once the frame has its size (the first show is still
        // under way here).
        QTimer::singleShot(0, this, [this, text = QPointer<QMdiSubWindow>(text)] {
            const QList<QMdiSubWindow*> children = MdiArea->subWindowList();
            if (!text || children.size() != 2)
                return;
            // The text on the left half, the wheel on the right.
            const QRect area = MdiArea->viewport()->rect();
            const int half = area.width() / 2;
            for (QMdiSubWindow* sub : children) {
                sub->showNormal();
                sub->setGeometry(sub == text ? QRect(0, 0, half, area.height())
                                             : QRect(half, 0, area.width() - half, area.height()));
            }
            MdiArea->setActiveSubWindow(text);
        });
    }
}

void TMainForm::FormActivate()
{
    if (FClosing)
        return;
    // The active child's flags first, so that no flag of the window active
    // before survives.
    QWidget* child = ActiveChild();
    if (auto* client = dynamic_cast<tMenuClient*>(child))
        client->FormActivate();
    else if (MenuRef)
        MenuRef->Reset();
    UpdateMenus();
}

bool TMainForm::FormCloseQuery()
{
    // Every window of a chart not yet stored asks first ("Save chart
    // data?"), in front while it asks, and no window closes before the
    // last answer is in: Cancel at any prompt, or a chart that could not be
    // stored, ends the quitting with every window still open and every
    // chart answered No still unstored. A chart answered Yes is stored at
    // once, so that a Cancel after it loses nothing.
    QList<QPointer<QMdiSubWindow>> children;
    for (QMdiSubWindow* child : MdiArea->subWindowList())
        children << child;
    for (const QPointer<QMdiSubWindow>& child : children) {
        if (!child || !chartUnstored(child->widget()))
            continue;
        MdiArea->setActiveSubWindow(child);
        if (!mayCloseChild(child->widget()))
            return false;
    }
    // Every answer is in: the charts answered No are given up, and their
    // windows close without asking again.
    for (const QPointer<QMdiSubWindow>& child : children)
        if (child)
            giveUpChart(child->widget());
    for (const QPointer<QMdiSubWindow>& child : children)
        if (child && !child->close())
            return false;
    if (!MdiArea->subWindowList().isEmpty())
        return false;
    FClosing = true;
    return true;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery()) {
        Timer->stop();
        event->accept();
        // The run ends with the main window, whatever other window of the
        // program (the help) is still open.
        QCoreApplication::exit(0);
    } else {
        event->ignore();
    }
}

void TMainForm::TimerTimer() { ShowDateTime(QDateTime::currentDateTime()); }

void TMainForm::ShowDateTime(const QDateTime& moment)
{
    StatusPanel1->setText(FormatSettings::FormatDateTime(QStringLiteral("dddd d mmmm yyyy t"), moment));
}

void TMainForm::DisplayHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    StatusPanel0->setText(bar >= 0 ? hint.mid(bar + 1) : hint);
}

void TMainForm::ShowStatus(const QString& text) { DisplayHint(text); }

bool TMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        DisplayHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}
