#pragma once

#include "engine/techniques/Calc2.h"
#include "graphics/pages/ChartGraph.h"

#include <cstdint>

class tPrevCollection;
class tValueRec;

/// The chart pages whose picture is a diagram: line graphs, the value pie
/// and bars, the previsions graph, the lunar-phase calendar and the aspect
/// grid. Their root stays at (0, 0), so their elements use absolute page
/// units. Each Build makes its one diagram element anew; records and lists
/// given to a page are its owner's, who keeps them alive with the page.
class tDiagramGraph : public tChartGraph {
public:
    explicit tDiagramGraph(const tChartPair& Charts);

    /// The chart's first name and name; its date and time and birth place.
    void GetInfo(QString& Title, QString& Text) override;

protected:
    /// Records the chart's name and first name at the top left, in the
    /// text record's font at its plain FONTSIZE (a size the canvas draws at
    /// its default text height on screen-sized pictures).
    void RecordTitle();
};

/// The line graph of a chart from its moment on, Step minutes per date. The
/// fast points are hidden once, when the page is made.
class tLineGraph : public tDiagramGraph {
public:
    tLineGraph(const tChartPair& Charts, int32_t Step);
    void Build() override;
    int32_t Step;
};

/// The transit line graph of the second chart over the first: all transiting
/// points (Planet 0), or one natal point with its aspect lines.
class tTransLineGraph : public tDiagramGraph {
public:
    tTransLineGraph(const tChartPair& Charts, int32_t Step, int32_t Planet);
    /// For one natal point, leaves only that point of the first chart shown,
    /// whatever its id.
    void Build() override;
    int32_t Step;
    int32_t Planet;
};

class tValuePie : public tDiagramGraph {
public:
    tValuePie(const tChartPair& Charts, const tValueRec* Values1, const tValueRec* Values2);
    void Build() override;
    void Compose() override;
    const tValueRec* Values1;  // positive counters, not owned
    const tValueRec* Values2;  // negative counters, not owned
};

class tValueBar : public tValuePie {
public:
    using tValuePie::tValuePie;
    void Build() override;
};

class tPrevGraph : public tDiagramGraph {
public:
    tPrevGraph(const tChartPair& Charts, const tPrevCollection* Previsions);
    void Build() override;
    void Compose() override;
    const tPrevCollection* Previsions;  // not owned
};

/// The lunar-phase calendar; it keeps its own copy of the phases.
class tMoonGraph : public tDiagramGraph {
public:
    tMoonGraph(const tChartPair& Charts, const tLunarPhases& MoonRecord);
    void Build() override;
    /// As the wheel pages: with the time-zone line.
    void GetInfo(QString& Title, QString& Text) override;
    tLunarPhases MoonRecord;
};

/// The aspect grid of the first chart; its extended information is the
/// chart's aspect interpretation.
class tAspectsGraph : public tDiagramGraph {
public:
    explicit tAspectsGraph(const tChartPair& Charts);
    void Build() override;
    void GetExInfo(QString& Title, QString& Text) override;
};
