#pragma once

#include "shell/qn_w1.h"

/// The text chart windows of one chart. TAstroWindow is the base of every
/// chart kind and carries the technique commands they share (they open the
/// technique windows; empty until those windows exist); TNatalWindow shows
/// a birth chart; TSecondaryWindow and its kinds show one section and never
/// ask to store. The caller keeps its charts; each window computes copies.
class TAstroWindow : public TAstroBaseWindow {
public:
    TAstroWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, tReportEnv env);

    /// The aspect grid of the window's charts (natal windows).
    virtual void AspectGrid();
};

/// The natal chart window: captioned with the chart's name and first name,
/// its chart a birth chart (type 0), its text the natal report of the
/// settings' section list. It offers every one-chart command.
class TNatalWindow : public TAstroWindow {
public:
    TNatalWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, tReportEnv env);

    /// Lays the text out and shows it (after construction, so that a kind
    /// with its own Display gets it).
    void Open();
    void UpdateMenuItems() override;
    /// Prints the wheel of the default graphic setting (a portrait layout
    /// for the landscape and unknown values).
    void PrintGraph() override;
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

/// The aspects of a chart alone. A chart without a name is named after its
/// date and time (in the window's own copy).
class TAspectsWindow : public TSecondaryWindow {
public:
    TAspectsWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, tReportEnv env);

    void Open();
    void Display() override;
};
