#pragma once

#include "shell/qn_w1.h"

#include "engine/techniques/Transits.h"

#include <functional>
#include <memory>
#include <utility>

class tParms;
class TAstroGraphicWindow;

/// Where a chart window opened by a command goes: the main form puts it
/// into its MDI area (it frees itself when closed). Without a host (tests)
/// the window is shown as a top-level window that frees itself on close.
using tChartWindowHost = std::function<void(QWidget* window)>;
tChartWindowHost& ChartWindowHost();
void ShowChartWindow(QWidget* window);

/// The windows of techniques that other files build, opened by the
/// technique commands once the command has prepared its charts. An empty
/// entry means that window is not part of the program yet: the command
/// does nothing then (and its menu item is disabled).
struct tTechniqueWindows {
    using tPair = std::function<void(QWidget* owner, const tChart& first, const tChart& second,
                                     const tReportEnv& env)>;
    tPair CompareDay;
    tPair Compare2;
    tPair MoonReturn;
    tPair Progression;
    tPair MidPoints;
    std::function<void(QWidget* owner, const tChart& first, const tChart& second, const tParms& parms,
                       const tReportEnv& env)>
        Previsions;
    std::function<void(QWidget* owner, const tChart& first, const tChart& second, int age, const tReportEnv& env)>
        SunReturn;
    /// The transit line graph from the second chart's moment, a step in
    /// hours and a point id (0 for all planets).
    std::function<void(QWidget* owner, const tChart& first, const tChart& second, int stepHours, int point,
                       const tReportEnv& env)>
        TransitsLineGraph;
};
tTechniqueWindows& TechniqueWindows();

/// Opens a chart window in two steps: the constructor builds it, then the
/// window is put where chart windows go and its virtual Open lays the text
/// out. (A constructor cannot do the layout: a virtual call from a base
/// constructor would run the base's Display.)
template <class W, class... A>
W* OpenChartWindow(A&&... args)
{
    auto* window = new W(std::forward<A>(args)...);
    ShowChartWindow(window);
    window->Open();
    return window;
}

/// The base of every chart kind: carries the technique commands the kinds
/// share. Each opens a new window on this window's charts (the new window
/// computes its own copies) and returns at once; a dialog that is
/// cancelled opens nothing.
class TAstroWindow : public TAstroBaseWindow {
public:
    TAstroWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, tReportEnv env);

    /// Lays the text out and shows it; OpenChartWindow calls it once the
    /// window is built.
    virtual void Open();

    void ChartItem() override;
    void NewList() override;
    void NewAspects() override;
    void NewAnalysis() override;
    void Transits() override;
    void CompareDay() override;
    void Compare2() override;
    void Previsions() override;
    void MoonReturn() override;
    void SunReturn() override;
    void Progression() override;

    /// The aspect grid of the window's charts (natal windows).
    virtual void AspectGrid();

protected:
    /// The second chart of a compare-to-day, lunar return or progression:
    /// the first chart's birth data with the given chart type, then (on
    /// OK of the date, time and place dialog) that moment and place, a date
    /// of the Gregorian calendar whatever the birth's, with the zone in
    /// force there when the technique uses it (lookUpZone). False when
    /// cancelled.
    bool PrepareDatedSecondChart(int chartType, bool lookUpZone = true);
    /// Looks the zone of the second chart's place and date up, saying
    /// "Time zone not sure" when the lookup cannot be sure.
    void LookUpSecondZone();
};

/// The natal chart window: captioned with the chart's name and first name,
/// its chart a birth chart (type 0), its text the natal report of the
/// settings' section list, or the text stored with the chart. It offers
/// every one-chart command.
class TNatalWindow : public TAstroWindow {
public:
    TNatalWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, tReportEnv env);

    /// The report, replaced by the text stored with the chart when the chart
    /// has a row of its own (found by its record id) holding one.
    void Open() override;
    void UpdateMenuItems() override;
    /// Modifies the chart; the caption then names it as it now stands.
    void ModifyChart() override;
    /// Prints the wheel of the default graphic setting (a portrait layout
    /// for the landscape and unknown values).
    void PrintGraph() override;
    /// Whether Open showed the stored text.
    bool ShowsStoredText() const { return storedText_; }

private:
    bool storedText_ = false;
};

/// A natal window whose report is the list section alone.
class TListWindow : public TNatalWindow {
public:
    using TNatalWindow::TNatalWindow;
    void Display() override;
};

/// The wheel kind the natal window prints for a DefaultGraphic value.
int NatalPrintedWheel(int defaultGraphic);

/// A window of one section: never asks to store, offers no chart command.
class TSecondaryWindow : public TAstroWindow {
public:
    using TAstroWindow::TAstroWindow;
    bool FormCloseQuery() override { return true; }
    void UpdateMenuItems() override;
};

/// The interpretation texts of a chart alone.
class TAnalysisWindow : public TSecondaryWindow {
public:
    TAnalysisWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, tReportEnv env);
    void Display() override;
};

/// The interpretation of a transit list. The window keeps its own copy of
/// the list, so that it outlives the transits window that opened it.
class TTransAnalysisWindow : public TAnalysisWindow {
public:
    TTransAnalysisWindow(QWidget* owner, const tChart& chart1, const tChart* chart2,
                         const tTransitsCollection& transits, tReportEnv env);
    void DisplayAnalysis() override;

    tTransitsCollection Transits;
};

/// The aspects of a chart alone. A chart without a name is named after its
/// date and time (in the window's own copy).
class TAspectsWindow : public TSecondaryWindow {
public:
    TAspectsWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, tReportEnv env);

    void Display() override;
};

/// The base of every window on two charts (a natal chart and the chart a
/// technique made, or two natal charts): a two-chart aspect table with
/// sums, a save that always adds a copy, and a close that never asks.
class TTwoChartWindow : public TAstroWindow {
public:
    using TAstroWindow::TAstroWindow;

    bool FormCloseQuery() override { return true; }
    void UpdateMenuItems() override;
    /// Stores a copy of the first chart as a new row (the stored chart it
    /// came from stays as it is); on failure says so and stays modified.
    bool SaveChart() override;
    /// The aspect list (filled by the kind) with the positive and negative
    /// sums of its scores.
    void DisplayTableAspects() override;
    void Compare2() override;
    void MidPoints() override;
    /// A natal window of the second chart, which closes without asking.
    void SecondChart() override;
    /// The two charts' wheels side by side (style 1 or 2).
    void SideBySide() override;
    void SideBySideUS() override;
    /// Kinds 1 and 2 open the kind's bi-wheel where it has one; the other
    /// kinds (and kinds without a bi-wheel) open the plain wheel windows.
    void DisplayGraph(int kind) override;
    /// The moon cycle on a chart of its own: the window's second chart
    /// stays the one its text, wheels and commands show.
    void MoonCycle() override;

protected:
    /// Opens the natal window of SecondChart on a chart.
    void OpenNatalOfSecond(const tChart& chart);
    /// The kind's own wheel of both charts in style 1 or 2; none by default.
    virtual TAstroGraphicWindow* NewBiWheel(int /*style*/) { return nullptr; }
};
