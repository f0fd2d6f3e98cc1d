#pragma once

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class TData;
class tChart;
class tPCLanguage;
class tRegistryIni;

/// The program's MDI frame and one main window (`MainForm`): the child
/// chart windows live in its MDI area, the tool bar `SpeedPanel` and the
/// status bar `StatusBar` (panel 0 the current hint, panel 1 the date and
/// time every 10 s) belong to it. Its creation (FormCreate) makes the
/// program-wide text object `Language`, the command flags `MenuRef` and the
/// settings object `Options`, which opens the databases; the after-run
/// clean-up is FinishRun. Child objects are named as the program names
/// them (objectName), so that tests and later parts find them.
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
    /// Runs the menu update unless the form is closing.
    void FormActivate();
    /// Asks the child windows first; true (and closing) when all agreed.
    bool FormCloseQuery();
    void TimerTimer();
    void DisplayHint(const QString& hint);
    /// The chart table named by the settings must open, else "CHARTS" is
    /// taken and stored.
    void CheckChartTable();
    /// Opens the chart of the current moment at the default place.
    void OpenFirstChart();
    /// Opens a natal window on chart (the window keeps its own copy).
    void OpenNatalChart(tChart& chart, bool modified);

    /// Writes "dddd d mmmm yyyy t" of moment into panel 1 (the timer's work).
    void ShowDateTime(const QDateTime& moment);

    /// Where OpenNatalChart hands a chart until the natal text and browser
    /// windows exist: empty, nothing opens; the chart stays the caller's.
    using tNatalOpener = std::function<void(TMainForm&, tChart& chart, bool modified)>;
    static void SetNatalOpener(tNatalOpener opener);
    /// The menu update of the active child (set by the menu code).
    using tMenuUpdater = std::function<void(TMainForm&)>;
    void SetMenuUpdater(tMenuUpdater updater) { menuUpdater_ = std::move(updater); }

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

    bool FirstShow() const { return FFirstShow; }
    bool Closing() const { return FClosing; }
    int MenuLanguage() const { return FMenuLanguage; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildSpeedPanel();
    void buildStatusBar();
    bool createOptions();

    TData& data_;
    std::unique_ptr<tRegistryIni> languageRegistry_;  // outlives Language
    tMenuUpdater menuUpdater_;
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
