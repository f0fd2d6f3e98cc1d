/*
 * Fixes the meridian longitude in the shared constructor, then builds either corner headings or a
 * sky strip that is handed that stored value.
 */
#include "graphics/pages/SkyViewPages.h"

#include "engine/chart/Chart.h"
#include "graphics/elements/SkyBackground.h"

tSkyViewGraph::tSkyViewGraph(const tChartPair& Charts)
    : tChartGraph(Charts)
{
    X = 0;
    Y = 0;
    // Without a first chart the longitude keeps its default of 0.0.
    if (Chart1 != nullptr)
        MeridianLongitude = SkyMeridianLongitude(*Chart1);
}

void tSkyViewHGraph::Build()
{
    if (Chart1 != nullptr) {
        // As on the wheel pages: headed in one corner, dated in the other.
        const tHeading heading = HeadingOf(*Chart1, true);
        AddHeading(20, 20, heading.Title, tLabelAlign::TopLeft);
        // An empty moment adds no label, which leaves the title heading alone.
        if (!heading.Moment.isEmpty())
            AddHeading(10000, 10000, heading.Moment, tLabelAlign::BottomRight);
    }
    tElement::Build();
}

void tSkyViewZGraph::Build()
{
    AddChild(new tSkyBackground(this, MeridianLongitude, Charts()));
    tElement::Build();
}
