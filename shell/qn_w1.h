#pragma once

#include "engine/techniques/Aspects.h"
#include "platform/widgets/MenuRef.h"
#include "shell/ReportSections.h"
#include "shell/ReportSectionsEnv.h"
#include "shell/Scroller.h"

#include <QPointer>
#include <QString>
#include <QTextDocument>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

class QPrinter;
class TFindReplaceDialog;
class tChart;

/// The base of every text chart window: an MDI text child holding its own
/// computed copies of the charts it was opened on (Chart1 and, when one was
/// given, Chart2) and the aspect list of its aspects section; it lays its
/// text out section by section in the order the settings give for its kind
/// (FDisplayKind: 0 natal, 1 compare to day, 2 synastry, 3 transits,
/// 4 return, 5 progression, 6 mid-points), prints it with a page header and
/// footer, and receives the main form's command codes 0..27.
///
/// The window kinds derive from it and change a section or a command by
/// overriding its operation. The constructor leaves the text hidden and
/// empty: a kind's constructor sets FDisplayKind and its caption, runs
/// Display and then shows the rich edit (ShowText).
///
/// Results of storing and saving are reported: a line in the frame's
/// status bar on success (a status-tip event the frame shows), a message
/// on failure.
class TAstroBaseWindow : public TTextViewer, public tMenuClient {
public:
    /// Copies chart1 (and chart2 when given) and computes the copies; the
    /// caller keeps its charts.
    TAstroBaseWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, tReportEnv env);
    ~TAstroBaseWindow() override;

    // --- overrides of the viewer --------------------------------------------
    void Footer(TQVRichEdit* sender) override;
    void Header(TQVRichEdit* sender) override;
    void CreateInfoPopup(int x, int y) override;
    void SetupEditor() override;

    // --- the window's own operations -----------------------------------------
    /// On activation: the kind's menu flags, then the format bar as the
    /// settings say.
    void FormActivate() override;
    /// True when the window may close (asks to store a modified chart).
    virtual bool FormCloseQuery();
    /// Codes above 27 are ignored.
    virtual void DoCommand(int code);
    virtual void UpdateMenuItems();
    /// Stores Chart1 in the chart file in use (asking "Overwrite saved
    /// chart" when its row is there); once stored, the chart and the text
    /// count as unmodified. False, with the database's message shown and
    /// the window still modified, when nothing was stored.
    virtual bool SaveChart();
    /// Stores the window's text with the stored chart (natal windows);
    /// a chart not stored yet stores nothing and says so.
    virtual void SaveText();
    /// Saves the text as a rich-text file, proposing the chart's name (made
    /// a plain file name) in the save dialog.
    virtual void SaveAs();
    virtual void Undo();
    virtual void SelectAll();
    virtual void Cut();
    virtual void Paste();
    virtual void Copy();
    virtual void CopyAll();
    /// Opens the non-modal find dialog (and the replace dialog).
    virtual void Find();
    virtual void Replace();
    /// The dialogs' buttons: Find next of the find dialog, Find next of the
    /// replace dialog, Replace and Replace all.
    void FindDialog1Find();
    void ReplaceDialog1Find();
    void ReplaceDialog1Replace(bool all);
    virtual void SetBold();
    virtual void FontBigger();
    virtual void FontSmaller();
    virtual void SetUnderline();
    virtual void SetItalic();

    /// Appends every section of the kind's list; does not clear the text.
    virtual void Display();
    virtual void DisplayName();
    virtual void DisplayHeader();
    virtual void DisplayTable();
    virtual void DisplayList();
    virtual void DisplayPlanets();
    virtual void DisplayPlanetsExt();
    virtual void DisplayPlanetHouse();
    virtual void DisplayTableAspects();
    virtual void DisplaySignTypes();
    virtual void DisplayValues();
    virtual void DisplayNumero();
    virtual void DisplayChinese();
    virtual void DisplayAnalysis();
    virtual void SetTabs();
    /// Runs the section of a keyword; false (and nothing written) for a word
    /// that is not one (the comparison is exact, lower case).
    bool RunSection(const QString& keyword);

    virtual void PrintWindow();
    /// PrintWindow on a given printer; returns the pages printed.
    int PrintWindowOn(QPrinter& printer);

    /// The printed report of the chart: header, planets and aspects.
    virtual void PrintChart();
    /// Header and interpretation.
    virtual void PrintAnalysis();
    /// Prints the style-1 wheel of the window's charts.
    virtual void PrintGraph();
    /// Header, planets, aspects and interpretation, then the wheel.
    virtual void PrintAll();

    // Technique commands and windows of later kinds: nothing here.
    virtual void ChartItem() {}
    virtual void NewList() {}
    virtual void NewAspects() {}
    virtual void NewAnalysis() {}
    virtual void Transits() {}
    virtual void CompareDay() {}
    virtual void Compare2() {}
    virtual void Previsions() {}
    virtual void MoonReturn() {}
    virtual void SunReturn() {}
    virtual void Progression() {}
    virtual void MidPoints() {}
    virtual void SecondChart() {}
    /// Empty in every window.
    virtual void CompareFile() {}
    virtual void SideBySide() {}
    virtual void SideBySideUS() {}
    virtual void TransitsLineGraph() {}
    /// The chart values of Chart1 as a pie or as bars, in a window of
    /// their own (which keeps copies of the totals).
    virtual void ValuesPie();
    virtual void ValuesBars();
    /// The line graph of the window's charts, one date every so many days
    /// asked for in the clock dialog.
    virtual void LineGraph();
    /// The lunar phases around a date asked for, with Chart2 moved to it
    /// (made from Chart1 when the window has none).
    virtual void MoonCycle();
    /// The same on a chart that takes the date: the moon cycle of the
    /// date, time and place asked for, from Chart1.
    void MoonCycleOf(tChart& moment);
    /// Opens the wheel window of a kind number (1 to 4, 11 to 14, 21 to 24)
    /// on the window's charts.
    virtual void DisplayGraph(int kind);
    /// The clock of the window's charts after the clock dialog.
    virtual void Clock();

    /// The charts that a window of one chart opened from this one shows
    /// (New > Chart, List, Aspects and Analysis, the printed wheel), first
    /// and second: the window's own pair, whose copies show what it shows
    /// (a composite's copy keeps its points, ComputedCopy). A window whose
    /// first chart carries the birth data of another chart hands on the
    /// chart it shows instead.
    virtual std::pair<const tChart*, const tChart*> ShownCharts() const;

protected:
    /// Shows a graphic window this window opened beside it.
    static void ShowChildWindow(QWidget* window);

public:
    /// Changes the birth data of Chart1 in the new chart dialog; on OK the
    /// chart is computed again and the text laid out again (unless the
    /// user edited it and wants to keep it).
    virtual void ModifyChart();

    /// Shows the laid-out text (the kinds' constructors end with it).
    void ShowText();
    /// The window's whole text as plain text, lines ending in "\n".
    QString PlainText() const;

    bool FChartModified = false;
    uint8_t FDisplayKind = 0;
    std::unique_ptr<tChart> Chart1;
    std::unique_ptr<tChart> Chart2;
    tAspectsCollection Aspects;
    /// The help topic of the window's kind.
    int HelpContext = 0;
    /// Widths of the eight tab columns in character units.
    std::array<int, 8>& FColumnWidths() { return report_.ColumnWidths; }

    const tReportEnv& Env() const { return env_; }
    tReportSections& Report() { return report_; }

    /// The find and replace dialogs once opened (they live with the window).
    TFindReplaceDialog* FindDialog1() const;
    TFindReplaceDialog* ReplaceDialog1() const;

protected:
    /// The first steps of every layout: the settings font, the column
    /// widths 8, 10, 10, 8, 10, 8 (the last two kept) and the tab stops.
    void BeginDisplay();
    /// A line for the frame's status bar.
    void ShowStatus(const QString& text);
    /// Selects length characters from start of the text; start -1 clears
    /// the selection (nothing found).
    void SelectText(int start, int length);
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Wraps the text at the view's width, but never narrower than forty
    /// characters of the settings font.
    void UpdateWrapWidth();

    tReportEnv env_;
    tReportSections report_;
    QPointer<TFindReplaceDialog> findDialog_;
    QPointer<TFindReplaceDialog> replaceDialog_;
};

/// The margins of a print from the settings (hundredths of a millimetre
/// from the paper's edges): 10 mm more at the top for the page header when
/// it is on, and at the bottom for a footer text.
void ApplyPrintMargins(TQVRichEdit& edit, const tReportEnv& env);
/// The page header of a print (nothing when the Header setting is off):
/// names at the settings' own left and top margin, the page number
/// numberFromRight device pixels left of the printable area's right edge.
void DrawPageHeader(TQVRichEdit& edit, const tReportEnv& env, const QString& names, int numberFromRight);
/// The footer text at the left margin, 100 device pixels above the bottom
/// of the printable area (nothing when the footer text is empty).
void DrawPageFooter(TQVRichEdit& edit, const tReportEnv& env);

/// The house system of a chart after Modify: none when the dialog says
/// the time is unknown; otherwise the chart's own system, or the settings'
/// one for a chart that had no houses before (as File New takes it).
std::int32_t ModifiedHouseSystem(std::int32_t before, std::int32_t fromDialog, std::int32_t settings);

/// The file name that Save as proposes for a chart name: the name with
/// every path separator and control character made "_", so that the file
/// lands in the folder the dialog shows.
QString ProposedFileName(const std::string& chartName);

/// The chart's name and first name as window titles show them, without
/// control characters.
QString NameAndFirstName(const tChart& chart);

/// A chart window's caption: the chart's name and first name, or for an
/// unnamed chart (the chart of now) its date and time, as its header
/// names it.
QString ChartCaption(const tChart& chart);
