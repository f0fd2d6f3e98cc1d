#pragma once

#include "shell/MenuState.h"

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class QMdiSubWindow;
class TAstroBaseWindow;
class TBrowser;
struct tBrowserEnv;
class TData;
class TGraphicWindow;
class tChart;
class tPCLanguage;
class tRegistryIni;

/// The program's MDI frame and one main window (`MainForm`): the child
/// chart windows live in its MDI area, the tool bar `SpeedPanel` and the
/// status bar `StatusBar` (panel 0 the current hint, panel 1 the date and
/// time every 10 s) belong to it. Its creation (FormCreate) makes the
/// program-wide text object `Language`, the command flags `MenuRef` and the
/// settings object `Options`, which opens the databases; the after-run
/// clean-up is FinishRun.
///
/// Its menu bar and tool bar are built from one table (MainMenu.h): every
/// item and button is a QAction or QToolButton whose objectName is the
/// program's name for it, bound to one handler below. Which of them show
/// depends on the active child window (UpdateMenus); a command whose window
/// or dialog is not part of the program yet is a disabled item.
class TMainForm : public QMainWindow {
public:
    /// data: the data module, created before the form and living longer.
    explicit TMainForm(TData& data, QWidget* parent = nullptr);
    ~TMainForm() override;

    /// Builds everything in its order. False when the settings object could
    /// not be created or could not open the databases: the message "Only
    /// one instance can run!!" (caption "Error", with the real cause) has
    /// been shown, nothing has been saved, and the caller must end the
    /// program at once without any clean-up.
    bool FormCreate();
    void FormShow();
    /// The active child sets its command flags, then the menus follow
    /// (nothing while the form is closing).
    void FormActivate();
    /// Asks about every chart not yet stored first and closes the child
    /// windows only once every answer is in; true (and closing) when all
    /// agreed and closed. Cancel at any prompt leaves every window open.
    bool FormCloseQuery();
    void TimerTimer();
    void DisplayHint(const QString& hint);
    /// The chart table named by the settings must open, else "CHARTS" is
    /// taken and stored.
    void CheckChartTable();
    /// Opens the chart of the current moment at the default place.
    void OpenFirstChart();
    /// Computes chart and opens a natal window of the display mode on it
    /// (the window keeps its own copy; the caller keeps chart): a text
    /// window, or in web mode (Display 1) a natal browser window.
    void OpenNatalChart(tChart& chart, bool modified);
    /// What a chart browser of this form reads: the page environment over
    /// the settings, texts and data module, and the chart file in use.
    tBrowserEnv BrowserEnv();
    /// A chart of the moment `now` at the default place of the settings
    /// (sex 1), in the zone the tables give for that place and moment (not
    /// the machine's), computed.
    void FillChartOfNow(tChart& chart, const QDateTime& now);
    /// The birth data File New starts from: the moment `now` as the clocks
    /// of the default place show it, sex 1, the default place with its
    /// country and state, the zone left to the dialog ("auto").
    void SetNewChartDefaults(tChart& chart, const QDateTime& now);
    /// The moment File New, the charts of now and the technique dialogs
    /// take as now: the program's one clock (SystemClock); tests replace it.
    static std::function<QDateTime()>& Now();

    /// Writes "dddd d mmmm yyyy t" of moment into panel 1 (the timer's work).
    void ShowDateTime(const QDateTime& moment);
    /// A line of the program in panel 0 (until the next hint replaces it).
    void ShowStatus(const QString& text);

    /// Replaces where OpenNatalChart hands its chart (tests): empty, the
    /// natal window opens.
    using tNatalOpener = std::function<void(TMainForm&, tChart& chart, bool modified)>;
    static void SetNatalOpener(tNatalOpener opener);

    // --- menu state and dispatch ------------------------------------------------
    /// Applies MenuUpdate for the active child and the settings, translating
    /// the menus first when the language changed since the last time.
    void UpdateMenus();
    /// Every caption and hint from the text table.
    void TranslateMenus();
    /// Sends a command code 0..27 to the active chart child; nothing without one.
    void SendCommandToActiveChild(int code);
    /// Sends a command code to an active natal window only.
    void SendCommandToNatalChild(int code);
    /// The active MDI child's widget, null without one.
    QWidget* ActiveChild() const;
    /// The active child as a text chart window, null otherwise.
    TAstroBaseWindow* ActiveTextWindow() const;
    /// The active child as a graphic window, null otherwise.
    TGraphicWindow* ActiveGraphicWindow() const;
    /// Puts a chart window into the MDI area, shown maximised, in front and
    /// with the focus; the window goes when it is closed, and the menus
    /// follow.
    QMdiSubWindow* AddChild(QWidget* window);
    /// The active child as a browser window, null otherwise.
    TBrowser* ActiveBrowser() const;
    /// The classes of a child window, for the menu update.
    static tChildClass ClassOf(const QWidget* child);

    /// The menu item, submenu or menu of that name, null when none.
    QAction* Action(const QString& name) const;
    /// The tool button of that name, null when none.
    QToolButton* Button(const QString& name) const;
    /// Whether the button shows in the tool bar.
    bool ButtonVisible(const QString& name) const;

    // --- commands ---------------------------------------------------------------------
    /// The second half of File > Open, once the open-chart dialog has put
    /// the chart table on the chosen row (accepted) or was cancelled: the
    /// row's chart opens unmodified; in both cases the table's filter is
    /// switched off and its order set back to "NAME".
    void FinishFileOpen(bool accepted);
    /// The second half of Select chart file, once a name was chosen: an
    /// existing chart file (any letter case) is taken, another one created
    /// after "Create ?"; the settings, the data module and the caption
    /// follow only when that succeeded. A name that cannot be a chart file
    /// gives a message and changes nothing. True when the file changed.
    bool SelectChartFile(const QString& name);

    // Handlers of the items and buttons that decide something themselves;
    // the others are written in the menu table (MainMenu.cpp).
    /// File New: a chart of now at the default place, edited in the new
    /// chart dialog; OK opens it marked as modified.
    void FileNewItemClick();
    /// File Open: the open-chart dialog, then FinishFileOpen.
    void FileOpenItemClick();
    /// Select chart file: the chart file dialog with the files listed, then
    /// SelectChartFile with the name it hands back on OK.
    void DBSelectchartfileClick();
    void FileCloseItemClick();
    void PrintersetupClick();
    void ExitBtnClick();
    void DisplayaswebpageClick();
    /// template1 .. template4: the natal page template 1 .. 4.
    void SetHtmlTemplate(int number);
    void Toolbar1Click();
    void Formatbar1Click();
    /// Flips the graphic bar setting and shows or hides the tool panel of
    /// every open chart graphic window.
    void Graphicbar1Click();
    /// A wheel item of the Graphics menu: the active text window opens that
    /// wheel, and the item's code becomes the default graphic.
    void WheelItemClick(int code);
    /// The wheel item of the default graphic (Daisywheel11 for others).
    void GraphicBtnClick();
    void ZoomInClick();
    void ZoomOutClick();
    /// File > Export > WMF: a graphic window's metafile export.
    void FileExportFileClick();
    /// File > Export > GIF: a graphic window's GIF export, 760 pixels.
    void GIF1Click();
    /// The Copy button: a text window copies its whole text, a graphic
    /// window its picture.
    void CopyBtnClick();
    /// The clock of the active text window, or else a clock of the current
    /// moment at the default place after the clock dialog.
    void Clock1Click();
    /// The line graph of the active text window, or else of the current
    /// moment at the default place, one date every so many days (the clock
    /// dialog asks).
    void Linegraph1Click();
    /// The moon cycle of the active text window, or else around a date and
    /// place asked for in the date-and-time dialog.
    void Mooncycle1Click();
    /// The aspect grid of the active natal window or style-1 or style-2
    /// wheel window.
    void Aspectgrid1Click();
    /// A sky view of the current moment at the default place: the tropical
    /// strip or the houses labels.
    void Skyviewtropical1Click();
    void Skyviewhouses1Click();
    void Statusbar1Click();
    /// The database dialogs, shown without waiting; one of each at a time
    /// (a second click brings the open one to the front).
    void DBCityClick();
    void DBCountryClick();
    void DBStatesClick();
    void DBTimefilesClick();
    /// The chart file editor, shown without waiting; its Open button opens
    /// the chart in a natal window of this form.
    void DBEditchartfileClick();
    /// The star catalogue, shown without waiting.
    void DBStarFileClick();
    /// The interpretation-text sections and the chart setup, modal.
    void Analysisfiles1Click();
    void ChartSetupItemClick();
    void FontItemClick();
    /// The settings dialogs, modal: page setup, the report sections of a
    /// text-window kind (0 natal .. 6 mid-points), preferences, and national
    /// and language settings (whose formats and language then reach the
    /// data module, the date texts and, at the next activation, the menus).
    void PagesetupClick();
    void SetupDisplay(int kind);
    void OptBirthchartClick();
    void Language1Click();
    void ResetOptionsClick();
    void WindowTileClick();
    void WindowCascadeClick();
    void WindowArrangeAllClick();
    void WindowMinimizeClick();
    void WindowCloseAllClick();
    void NextBtnClick();
    void ProcedingBtnClick();
    void QuintaraWindowsClick();
    void Help1Click();

    // --- components ---------------------------------------------------------------
    QMdiArea* MdiArea = nullptr;
    QToolBar* SpeedPanel = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusPanel0 = nullptr;  // 300 px: the current hint
    QLabel* StatusPanel1 = nullptr;  // 120 px: date and time
    QTimer* Timer = nullptr;
    QAction* Formatbar1 = nullptr;
    QAction* Graphicbar1 = nullptr;
    QAction* Toolbar1 = nullptr;
    QAction* Statusbar1 = nullptr;
    QMenu* Window2 = nullptr;

    bool FirstShow() const { return FFirstShow; }
    bool Closing() const { return FClosing; }
    int MenuLanguage() const { return FMenuLanguage; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildSpeedPanel();
    void buildStatusBar();
    bool createOptions();
    /// The default place of the settings, with its country and state, sex 1.
    void setDefaultPlace(tChart& chart);
    /// The bars shown and their items marked as the settings say.
    void applyBarSettings();
    void runHandler(const QString& name);
    /// Whether a table row's command can run in this program.
    bool available(const QString& name) const;
    /// The menu action whose shortcut a key press is, when it can run now.
    QAction* shortcutAction(const class QKeyEvent& key) const;
    bool selectChartFile(const QString& name, const QString& typed);
    void fillWindowList();
    /// Shows a database dialog without waiting, unless one of that name is
    /// open: then that one comes to the front and dialog is not used.
    void showDatabaseDialog(const QString& name, const std::function<QDialog*()>& make);

    TData& data_;
    std::unique_ptr<tRegistryIni> languageRegistry_;  // outlives Language
    QHash<QString, QAction*> actions_;                // items, submenus, menus
    QHash<QString, QToolButton*> buttons_;
    QHash<QString, QAction*> buttonActions_;          // a button's place in the tool bar
    QHash<QString, bool> available_;                  // per item and button
    QHash<QString, QActionGroup*> radioGroups_;       // per submenu
    QList<QAction*> windowList_;                      // the Window menu's list of children
    QHash<QString, QPointer<QDialog>> databaseDialogs_;
    bool FFirstShow = false;
    bool FClosing = false;
    int FMenuLanguage = 0;
    bool createFailed_ = false;
};

/// The program's main form, its text object and its data module.
extern TMainForm* MainForm;
extern tPCLanguage* Language;
extern TData* Data;

/// The caption of the frame: "Quintara 8.2 - " and the chart table name
/// (the part after its last "\", "/" or ":").
QString MainCaption(const QString& chartTable);
