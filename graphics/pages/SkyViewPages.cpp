#include "graphics/pages/SkyViewPages.h"

#include "engine/chart/Chart.h"
#include "graphics/elements/SkyBackground.h"

tSkyViewGraph::tSkyViewGraph(const tChartPair& Charts)
    : tChartGraph(Charts)
{
    X = 0;
    Y = 0;
    if (Chart1 != nullptr)
        MeridianLongitude = SkyMeridianLongitude(*Chart1);
}

void tSkyViewHGraph::Build()
{
    if (Chart1 != nullptr) {
        AddLabel(20, 20, NameText(*Chart1), tLabelAlign::TopLeft);
        // As on the wheel pages: a name made of a date gets no date line.
        if (Chart1->NAME > std::string("9"))
            AddLabel(10000, 10000, DateTimeText(*Chart1), tLabelAlign::BottomRight);
    }
    tElement::Build();
}

void tSkyViewZGraph::Build()
{
    AddChild(new tSkyBackground(this, MeridianLongitude, Charts()));
    tElement::Build();
}
