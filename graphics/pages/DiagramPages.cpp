/*
 * Turns a pair of charts into pages that show one diagram apiece. A page's Build makes a new grid,
 * pie or bar element, hangs it under the page and then hands over to tElement::Build, so the
 * element must be complete by that call. The value and previsions pages also record a title once
 * tElement::Compose has run. The line pages settle which points are visible beforehand, through
 * the charts they share with their grids.
 */
#include "graphics/pages/DiagramPages.h"

#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/AspectsGrid.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/elements/LineGrid.h"
#include "graphics/elements/MoonGrid.h"
#include "graphics/elements/PrevGrid.h"
#include "graphics/elements/ValueGraphs.h"

// --- tDiagramGraph ------------------------------------------------------------------

tDiagramGraph::tDiagramGraph(const tChartPair& Charts)
    : tChartGraph(Charts)
{
    X = 0;
    Y = 0;
}

void tDiagramGraph::GetInfo(QString& Title, QString& Text)
{
    // Cleared before the chart is tested, so a page without a first chart gives back empty strings
    // and not the caller's old ones.
    Title.clear();
    Text.clear();
    if (Chart1 == nullptr)
        return;
    Title = Shown(Chart1->FIRSTNAME) + QLatin1Char(' ') + Shown(Chart1->NAME);
    Text = DateTimeText(*Chart1) + QStringLiteral("\r\n") + Shown(Chart1->BIRTHPLACE);
}

void tDiagramGraph::RecordTitle()
{
    if (Chart1 == nullptr)
        return;
    TOptions& options = ChartElementEnv().GetOptions();
    const tOptionItem& item = options.TextItem();
    tRecordElement recorder(this);
    recorder.SetTextStyle(item.FONTNAME, options.GetFont().CharSet, 0, item.FONTSIZE);
    recorder.SetTextAlign(0);
    recorder.TextOut(20, 20, NameText(*Chart1));
}

// --- line graphs ----------------------------------------------------------------------

tLineGraph::tLineGraph(const tChartPair& Charts, int32_t Step)
    : tDiagramGraph(Charts), Step(Step)
{
    // Done here and not in Build, so a rebuild does not hide again a point that was switched back
    // on in between.
    if (Chart1 != nullptr)
        HideFastPoints(*Chart1, Step);
}

void tLineGraph::Build()
{
    AddChild(new tLineGrid(this, Charts(), Step));
    tElement::Build();
}

tTransLineGraph::tTransLineGraph(const tChartPair& Charts, int32_t Step, int32_t Planet)
    : tDiagramGraph(Charts), Step(Step), Planet(Planet)
{
    // The second chart supplies the transiting points, so the hiding applies to it; the first
    // chart's points are left to Build.
    if (Chart2 != nullptr)
        HideFastPoints(*Chart2, Step);
}

void tTransLineGraph::Build()
{
    if (Planet == 0) {
        AddChild(new tTransAllGrid(this, Charts(), Step));
    } else {
        if (Chart1 != nullptr) {
            // An id without a body gives null and is passed over. With Planet 3, point 3 is
            // switched on and the others up to Node are switched off.
            for (int id = 1; id <= PointId::Node; ++id)
                if (tPlanet* point = Chart1->BodyById(id))
                    point->Visible = id == Planet;
            // The loop ends at Node, so a chosen point with a higher id is not reached there and
            // has to be switched on here.
            if (tPlanet* chosen = Chart1->BodyById(Planet))
                chosen->Visible = true;
        }
        auto* grid = new tTransOneGrid(this, Charts(), Step);
        // Set before the grid joins the page, so that it is in place when tElement::Build runs.
        grid->ChosenPoint = Planet;
        AddChild(grid);
    }
    tElement::Build();
}

// --- values and previsions ---------------------------------------------------------------

tValuePie::tValuePie(const tChartPair& Charts, const tValueRec* Values1, const tValueRec* Values2)
    : tDiagramGraph(Charts), Values1(Values1), Values2(Values2)
{
}

void tValuePie::Build()
{
    AddChild(new tVPie(this, Values1, Values2));
    tElement::Build();
}

void tValuePie::Compose()
{
    tElement::Compose();
    RecordTitle();
}

// Only the element differs from the pie: the constructor, the counters and the titled Compose come
// from tValuePie.
void tValueBar::Build()
{
    AddChild(new tVBar(this, Values1, Values2));
    tElement::Build();
}

tPrevGraph::tPrevGraph(const tChartPair& Charts, const tPrevCollection* Previsions)
    : tDiagramGraph(Charts), Previsions(Previsions)
{
}

void tPrevGraph::Build()
{
    AddChild(new tPrevGrid(this, Charts(), Previsions));
    tElement::Build();
}

void tPrevGraph::Compose()
{
    tElement::Compose();
    RecordTitle();
}

// --- lunar calendar and aspect grid ----------------------------------------------------------

tMoonGraph::tMoonGraph(const tChartPair& Charts, const tLunarPhases& MoonRecord)
    : tDiagramGraph(Charts), MoonRecord(MoonRecord)
{
}

void tMoonGraph::Build()
{
    AddChild(new moonchart::tMoonGrid(this, Charts(), MoonRecord));
    tElement::Build();
}

void tMoonGraph::GetInfo(QString& Title, QString& Text)
{
    // Names tChartGraph to step over the override in tDiagramGraph, whose text the other diagram
    // pages use.
    tChartGraph::GetInfo(Title, Text);
}

tAspectsGraph::tAspectsGraph(const tChartPair& Charts)
    : tDiagramGraph(Charts)
{
}

void tAspectsGraph::Build()
{
    AddChild(new tAspectsGrid(this, Charts(), 80));
    tElement::Build();
}

void tAspectsGraph::GetExInfo(QString& Title, QString& Text)
{
    Title.clear();
    Text.clear();
    const tChartElementEnv& env = ChartElementEnv();
    // The text comes from a callback that may be unset; without it or without a chart Text stays
    // empty, and Title stays empty either way.
    if (Chart1 != nullptr && env.AspectsText)
        Text = env.AspectsText(*Chart1, env.GetOptions().AnalysisSection(0));
}
