#pragma once

#include "graphics/pages/ChartGraph.h"

/// A sky view page: the ecliptic as a strip of the sky around the meridian
/// of the first chart's place and moment. The meridian longitude is found
/// once, when the page is made: a rebuild after a change of the chart keeps
/// the centre the strip had. Root at (0, 0).
class tSkyViewGraph : public tChartGraph {
public:
    explicit tSkyViewGraph(const tChartPair& Charts);

    double MeridianLongitude = 0.0;  // degrees 0..360
};

/// The houses kind: the chart's labels only.
class tSkyViewHGraph : public tSkyViewGraph {
public:
    using tSkyViewGraph::tSkyViewGraph;
    void Build() override;
};

/// The tropical kind: the sky strip with the signs, cusps and points.
class tSkyViewZGraph : public tSkyViewGraph {
public:
    using tSkyViewGraph::tSkyViewGraph;
    void Build() override;
};
