/*
 * Builds the windows that show two charts together, or one wheel copied from a caller's chart.
 * Each constructor lets the TAstroGraphicWindow base set up the charts and then hands SetChartPage
 * a page built on Charts; the bi-wheel and mid-point windows change their charts before that step.
 * The style number chooses the page class: 1 takes one, any other value the second. The
 * side-by-side window also overrides the geometry methods, since its page has to be fitted by its
 * own wider box.
 */
#include "graphics/windows/TwoChartWindows.h"

#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/pages/ChartGraph.h"

#include <QAction>
#include <QToolButton>

std::unique_ptr<tChart> ChartAsShown(const tChart& chart)
{
    auto copy = std::make_unique<tChart>();
    copy->Assign(chart);
    copy->AspectSet = chart.AspectSet;
    copy->Calculated = chart.Calculated;
    copy->OrbPercent = chart.OrbPercent;
    copy->ColorSet = chart.ColorSet;
    copy->T = chart.T;
    copy->JulianDay = chart.JulianDay;
    copy->ErrorFlags = chart.ErrorFlags;
    copy->SiderealTime = chart.SiderealTime;
    // The points the copy holds so far are freed before Clear drops their pointers, so the loop
    // below leaves one clone for each point of the source.
    for (tPlanet* p : copy->Points)
        delete p;
    copy->Points.Clear();
    for (const tPlanet* p : chart.Points) {
        auto* point = new tPlanet(*p);
        // Ties the clone to the new chart, because the source may be freed while the copy is still
        // shown.
        point->Owner = copy.get();
        copy->Points.Add(point);
    }
    return copy;
}

TTwoGraphWindow::TTwoGraphWindow(QWidget* owner, const tChart& chart1, const tChart& chart2, int style,
                                 int titleText, int helpContext)
    : TAstroGraphicWindow(owner, chart1, &chart2), Style(style)
{
    setObjectName(style == 1 ? QStringLiteral("TTwoGraphWindow") : QStringLiteral("TUSTwoGraphWindow"));
    FirstChart->ColorSet = 2;
    SecondChart->ColorSet = 1;
    SetColor(static_cast<uint32_t>(ChartElementEnv().GetOptions().BackgroundItem().COLORUPPER));
    if (style == 1)
        // The style-1 bi-wheel keeps only the angles of both charts readable.
        for (int id : HouseButtonIds()) {
            if (tPlanet* p = FirstChart->BodyById(id))
                p->Visible = false;
            if (tPlanet* p = SecondChart->BodyById(id))
                p->Visible = false;
        }
    if (style == 1)
        SetChartPage(new tTwoGraph(Charts), titleText, helpContext);
    else
        SetChartPage(new tUSTwoGraph(Charts), titleText, helpContext);
    KeepProportions = true;
    syncButtons();
    PopupMenu = TwoChartPopup;
}

TSideBySideWindow::TSideBySideWindow(QWidget* owner, const tChart& chart1, const tChart& chart2, int style)
    : TAstroGraphicWindow(owner, chart1, &chart2), Style(style)
{
    setObjectName(style == 1 ? QStringLiteral("TSideBySideWindow") : QStringLiteral("TUSSideBySideWindow"));
    if (style == 1)
        SetChartPage(new tSideBySideGraph(Charts), 102, 304);
    else
        SetChartPage(new tUSSideBySideGraph(Charts), 102, 304);
    KeepProportions = true;
    PopupMenu = ContextMenu;
}

tDrawParams TSideBySideWindow::PaintParams(int W, int H) const
{
    // As the other windows: 90 % of the area at zoom 1, zoomed about the
    // centre.
    return FitBox(W, H, SideBySideBox(), 0.9 * Zoom);
}

tDrawParams TSideBySideWindow::PrintParams(int PW, int PH) const
{
    // Zoom 1 passes 0.9 and zoom 2 passes 1.8, the same factor as PaintParams, so a print follows
    // the window's zoom.
    return FitBox(PW, PH, SideBySideBox(), 0.9 * Zoom);
}

tPictureGeometry TSideBySideWindow::CopyGeometry() const
{
    // Only the size is taken from the base; the placement is worked out again for the wide page.
    const QSize size = TAstroGraphicWindow::CopyGeometry().Size;
    return SideBySideGeometry(size.width(), size.height());
}

tPictureGeometry TSideBySideWindow::MetafileGeometry() const
{
    const QSize size = TAstroGraphicWindow::MetafileGeometry().Size;
    return SideBySideGeometry(size.width(), size.height());
}

tPictureGeometry TSideBySideWindow::GifGeometry(int32_t Size) const
{
    return SideBySideGeometry(Size, Size);
}

TMidGraphWindow::TMidGraphWindow(QWidget* owner, const tChart& chart1, const tChart& chart2, int style)
    : TAstroGraphicWindow(owner, chart2, &chart2), Style(style)
{
    setObjectName(style == 1 ? QStringLiteral("TMidGraphWindow") : QStringLiteral("TUSMidGraphWindow"));
    // The base was given chart2 in both places. Its page has to go first, since the next
    // assignment replaces a chart that page may still refer to.
    SetPage(nullptr);
    FirstChart = ChartAsShown(chart1);
    // Charts refers to the chart by plain pointer, so it must be redirected before a page is built
    // from it.
    Charts.First = FirstChart.get();
    if (style == 1)
        SetChartPage(new tDaisyGraph(Charts), 175, 301);
    else
        SetChartPage(new tUSGraph(Charts), 175, 302);
    KeepProportions = true;
    syncButtons();
}
