#pragma once

#include "shell/qn_w2.h"

#include "engine/chart/DateTimeRec.h"

/// The windows of a chart made from a birth chart (a progression or a
/// return): the made chart first, the birth chart second. Their header
/// names the birth moment and the made chart's moment; their aspect table
/// lists the aspects within the made chart.
class TDerivedChartWindow : public TTwoChartWindow {
public:
    using TTwoChartWindow::TTwoChartWindow;

    /// The kind's title, the birth moment and place, the made chart's
    /// moment and place, an empty line.
    void DisplayHeader() override;
    /// The aspects within the first chart, scored with the dignities, and
    /// their sums.
    void DisplayTableAspects() override;
    /// The interpretation of the first chart from the kind's texts section.
    void DisplayAnalysis() override;
    void Display() override;

protected:
    /// The number of the kind's title text and its analysis module.
    virtual int TitleText() const = 0;
    virtual int AnalysisModule() const = 0;
    virtual int DisplayKind() const = 0;
    /// Puts the birth chart second and the chart to be made first.
    void ExchangeCharts();
};

/// The progressed chart of a birth chart for a target date: one day of
/// life after birth for each year of age, cast at the target place.
class TProgressionWindow : public TDerivedChartWindow {
public:
    /// target: the birth data with the target moment and place (type 3).
    TProgressionWindow(QWidget* owner, const tChart& natal, const tChart& target, tReportEnv env);

    void UpdateMenuItems() override;
    void PrintAnalysis() override;
    void PrintAll() override;
    /// The progression compared with the birth chart.
    void Compare2() override;

    /// The target moment the progression was made for.
    tDateTimeRec Target{};

protected:
    int TitleText() const override { return 80; }
    int AnalysisModule() const override { return 5; }
    int DisplayKind() const override { return 5; }
};

/// The windows of a solar or lunar return.
class TReturnWindow : public TDerivedChartWindow {
public:
    using TDerivedChartWindow::TDerivedChartWindow;

    void PrintAnalysis() override;
    void PrintAll() override;
    /// The return compared with the birth chart.
    void Compare2() override;

    /// The age in years (the return year minus the birth year).
    int Age = 0;

protected:
    int DisplayKind() const override { return 4; }
};

/// The lunar return nearest the chosen date, at the chosen place.
class TMoonReturnWindow : public TReturnWindow {
public:
    /// target: the birth data with the chosen date and place (type 2).
    TMoonReturnWindow(QWidget* owner, const tChart& natal, const tChart& target, tReportEnv env);
    void UpdateMenuItems() override;

protected:
    int TitleText() const override { return 82; }
    int AnalysisModule() const override { return 9; }
};

/// The solar return of a given age, at the chosen place.
class TSunReturnWindow : public TReturnWindow {
public:
    TSunReturnWindow(QWidget* owner, const tChart& natal, const tChart& place, int age, tReportEnv env);
    void UpdateMenuItems() override;

protected:
    int TitleText() const override { return 83; }
    int AnalysisModule() const override { return 7; }
};

/// A progressed or return chart compared with its birth chart. The two
/// charts exchange their birth data but keep their points: the first shows
/// the made chart's points under the birth chart's name, the second the
/// birth points under the made chart's date, which heads the aspect table.
class TChartCompareWindow : public TTwoChartWindow {
public:
    /// made: the progressed or return chart; natal: its birth chart.
    TChartCompareWindow(QWidget* owner, const tChart& made, const tChart& natal, tReportEnv env);
    void Display() override;
    /// The made chart, then the birth chart: after the exchange their birth
    /// data are the second and the first chart's, and a window of one chart
    /// opened from here shows the progressed or return chart compared.
    std::pair<const tChart*, const tChart*> ShownCharts() const override;
protected:
    TAstroGraphicWindow* NewBiWheel(int style) override;
};

class TProgCompareWindow : public TChartCompareWindow {
public:
    TProgCompareWindow(QWidget* owner, const tChart& progressed, const tChart& natal, tReportEnv env);
    void UpdateMenuItems() override;
    void DisplayAnalysis() override;
    void PrintChart() override;
    void PrintAnalysis() override;
    void PrintAll() override;
};

class TRevCompareWindow : public TChartCompareWindow {
public:
    TRevCompareWindow(QWidget* owner, const tChart& ret, const tChart& natal, tReportEnv env);
    void UpdateMenuItems() override;
    void DisplayAnalysis() override;
    void PrintChart() override;
    void PrintAnalysis() override;
    void PrintAll() override;

    /// Whether the compared return is a solar one (else lunar).
    bool SolarReturn() const;
};

/// The composite chart of two charts: every point, the cusps included, the
/// mid-point of the two charts' points. The first chart is the composite
/// (named after the second chart given), the second the first chart given.
class TMidpointsWindow : public TTwoChartWindow {
public:
    TMidpointsWindow(QWidget* owner, const tChart& a, const tChart& b, tReportEnv env);
    void UpdateMenuItems() override;
    void Display() override;
    void DisplayName() override;
    /// The aspects within the composite, as a birth chart's table shows
    /// them: the window has no aspect list between two charts.
    void DisplayTableAspects() override;
protected:
    TAstroGraphicWindow* NewBiWheel(int style) override;
};
