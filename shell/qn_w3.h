#pragma once

#include "shell/qn_w2.h"

#include "engine/techniques/Transits.h"

class TProgressDlg;

/// The transits of a natal chart over a period: found by the transit
/// search when the window is built, scored, and shown as a table (four
/// lines per transit: the aspect, then its start, exact moment and end in
/// universal time) and as interpretation texts. Its event commands let the
/// user pick one transit and open a chart of its exact moment.
///
/// A long search (tTransits::IsLong) runs
/// when the window opens, with its table and texts, behind a progress
/// dialog with Cancel; a cancelled window closes.
///
/// The window owns its copy of the parameters and its transit list.
class TTransitsWindow : public TTwoChartWindow {
public:
    /// natal: the birth chart (copied and computed); parms: the period the
    /// transits dialog filled (copied). A short search runs here.
    TTransitsWindow(QWidget* owner, const tChart& natal, const tTransitParms& parms, tReportEnv env);
    /// Hands the memory of a long list and its text back to the system.
    ~TTransitsWindow() override;

    /// Runs a long search with its progress, then lays the text out.
    void Open() override;
    /// Whether the user cancelled the long search (the window then closes).
    bool Cancelled() const { return cancelled_; }

    void UpdateMenuItems() override;
    /// The transits sections of the settings (display kind 3).
    void Display() override;
    /// The transit table.
    void DisplayTableAspects() override;
    /// The interpretation of the transit list.
    void DisplayAnalysis() override;
    void PrintChart() override;
    void PrintAnalysis() override;
    void PrintAll() override;
    /// A transit analysis window on (a copy of) the list.
    void NewAnalysis() override;
    /// Compare to day at the moment of a chosen transit.
    void Compare2() override;
    /// A natal window of the moment of a chosen transit.
    void SecondChart() override;
    /// The transit line graph from the start the dialog gives.
    void TransitsLineGraph() override;
    /// The bi-wheels (kinds 1 and 2) and the side-by-side wheels of the
    /// moment of a chosen transit; other kinds as in every two-chart window.
    void DisplayGraph(int kind) override;
    void SideBySide() override;
    void SideBySideUS() override;

    /// Lets the user choose a transit; on OK the second chart is the chart
    /// of its exact moment (universal time, the natal chart's zodiac, houses
    /// and calendar), computed. False when cancelled or nothing was chosen.
    /// chartType: the second chart's type, or -1 to keep it.
    bool ChooseEvent(int chartType);

    tTransitParms Parms;
    tTransitsCollection Transits;

private:
    /// Finds and scores the transits; false when the progress was cancelled.
    bool Search();
    /// Moves the progress to part of the whole work (true without one);
    /// false once cancelled.
    bool Advance(double part);

    TProgressDlg* progress_ = nullptr;  // while a long search opens
    bool cancelled_ = false;
};

/// Opens a transits window for a natal chart and a period; null when the
/// user cancelled its long search.
TTransitsWindow* OpenTransitsWindow(const tChart& natal, const tTransitParms& parms, const tReportEnv& env);
