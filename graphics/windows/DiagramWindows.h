#pragma once

#include "engine/techniques/Aspects.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Values.h"
#include "graphics/elements/ChartElement.h"
#include "graphics/windows/qn_gw.h"

#include <cstdint>
#include <memory>

class tChart;

/// The copies and exports of diagram pages keep the margin of the window's
/// picture (FramedDiagram).
template <class tBase>
class tFramedExports : public tBase {
public:
    using tBase::tBase;
    tPictureGeometry CopyGeometry() const override { return Framed(tBase::CopyGeometry()); }
    tPictureGeometry MetafileGeometry() const override { return Framed(tBase::MetafileGeometry()); }
    tPictureGeometry GifGeometry(int32_t Size) const override { return Framed(tBase::GifGeometry(Size)); }

    static tPictureGeometry Framed(tPictureGeometry g)
    {
        g.Params = FramedDiagram(g.Params);
        return g;
    }
};

/// The line graph of a chart from its moment on, one date every Step
/// minutes. The tool panel keeps its point buttons; the aspect controls
/// have nothing to act on and are hidden.
class TLineGraphWindow : public tFramedExports<TAstroGraphicWindow> {
public:
    /// stepHours: 1 or more (see NewLineGraphWindow).
    TLineGraphWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, int32_t stepHours);
    int32_t Step;  // minutes
};

/// The transit line graph of the second chart (the transiting one) over
/// the first: all transiting planets (Planet 0) or one natal point with its
/// aspect lines. The second chart shows the points the caller's second
/// chart shows.
class TTransLineGraphWindow : public tFramedExports<TAstroGraphicWindow> {
public:
    TTransLineGraphWindow(QWidget* owner, const tChart& chart1, const tChart& chart2, int32_t stepHours,
                          int32_t Planet);
    int32_t Step;  // minutes
    int32_t Planet;
};

/// A line graph window, or none when the step is below one minute (a
/// warning says so): all dates would fall on one moment.
TLineGraphWindow* NewLineGraphWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, int32_t stepHours);
TTransLineGraphWindow* NewTransLineGraphWindow(QWidget* owner, const tChart& chart1, const tChart& chart2,
                                               int32_t stepHours, int32_t planet);

/// The sky views of a chart: the strip (tropical) or the labels (houses).
class tSkyViewWindow : public tFramedExports<TAstroGraphicWindow> {
public:
    tSkyViewWindow(QWidget* owner, const tChart& chart1, const tChart* chart2);
};

class tSkyViewHWindow : public tSkyViewWindow {
public:
    tSkyViewHWindow(QWidget* owner, const tChart& chart1, const tChart* chart2);
};

/// The tropical strip on a day colour while the Sun is above the horizon,
/// else on a night colour (the sky record's upper and natal colours).
class tSkyViewZWindow : public tSkyViewWindow {
public:
    tSkyViewZWindow(QWidget* owner, const tChart& chart1, const tChart* chart2);
};

/// The graphic windows of a diagram without a tool panel: they copy and
/// compute the charts they are given, and also copy every record or list
/// their page draws, so that the window that opened them may close first.
class TDiagramWindow : public tFramedExports<TGraphicWindow> {
public:
    TDiagramWindow(QWidget* owner, const tChart& chart1, const tChart* chart2);
    ~TDiagramWindow() override;

    std::unique_ptr<tChart> FirstChart;
    std::unique_ptr<tChart> SecondChart;
    tChartPair Charts;

protected:
    /// Builds, composes and takes the page; the caption is text titleText,
    /// followed by ": " and the first chart's name when withName is set.
    void SetDiagramPage(tElement* page, int titleText, bool withName, int helpContext);
};

class TValuePieWindow : public TDiagramWindow {
public:
    TValuePieWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, const tValueRec& positive,
                    const tValueRec& negative);
    tValueRec Positive;
    tValueRec Negative;

protected:
    /// For the bars: the records are copied before the page is made.
    TValuePieWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, const tValueRec& positive,
                    const tValueRec& negative, bool bars);
};

class TValueBarWindow : public TValuePieWindow {
public:
    TValueBarWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, const tValueRec& positive,
                    const tValueRec& negative);
};

class TPrevGraphWindow : public TDiagramWindow {
public:
    TPrevGraphWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, const tPrevCollection& previsions);
    tPrevCollection Previsions;  // the window's copy
};

/// The lunar-phase calendar around the second chart's moment (the first
/// chart's when there is none).
class TMoonGraphWindow : public TDiagramWindow {
public:
    TMoonGraphWindow(QWidget* owner, const tChart& chart1, const tChart* chart2);
    tLunarPhases MoonRecord{};
};

/// The aspect grid of the first chart.
class TAspectTableWindow : public TDiagramWindow {
public:
    TAspectTableWindow(QWidget* owner, const tChart& chart1, const tChart* chart2);
};
