/*
 * Builds the display lists of chart pages: it places headings, wheels, grids and tables as
 * children of a root and leaves their drawing to the elements. A constructor sets the root's
 * position, then Build adds the headings and the page's elements and ends with the base Build.
 * Headings are given absolute page positions, wheels and grids offsets from the root. Drawing
 * first fits the labels to the canvas and then runs the base drawing. Build dereferences the
 * charts, so they must be set by then, and a two-chart page needs both.
 */
#include "graphics/pages/ChartGraph.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/Options.h"
#include "graphics/elements/AspectsGrid.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/elements/TextElement.h"
#include "graphics/elements/Wheel.h"
#include "graphics/elements/Wheel3.h"
#include "graphics/pages/LabelFit.h"
#include "graphics/pages/PageGeometry.h"

#include <iterator>

namespace {

// Every wheel page puts its root at the centre of the drawing area.
constexpr int32_t kCentre = 5000;

// Runs in the page constructors, before any label exists, because AddLabel subtracts X and Y from
// the absolute position it is given.
tChartGraph* Placed(tChartGraph* page)
{
    page->X = kCentre;
    page->Y = kCentre;
    return page;
}

}  // namespace

tChartGraph::tChartGraph(const tChartPair& Charts)
    : tDrawing(QString()), Chart1(Charts.First), Chart2(Charts.Second)
{
}

void tChartGraph::GetInfo(QString& Title, QString& Text)
{
    // Both strings are cleared before the null test, so a page without a first chart reports empty
    // texts and not the caller's old ones.
    Title.clear();
    Text.clear();
    if (Chart1 == nullptr)
        return;
    const tChart& c = *Chart1;
    Title = Shown(c.FIRSTNAME) + QLatin1Char(' ') + Shown(c.NAME);
    Text = DateTimeText(c) + kInfoLineEnd + Shown(c.BIRTHPLACE) + kInfoLineEnd
           + ChartElementEnv().Text(53) + QLatin1Char(' ') + FixedText(c.Zone, 6, 2);
}

// Turns the absolute position into an offset from the root: with the root at 5000, x = 20 becomes
// -4980 and x = 9980 becomes 4980.
tTextElement* tChartGraph::AddLabel(int32_t x, int32_t y, const QString& text, uint16_t align)
{
    auto* label = new tTextElement(this, x - X, y - Y, text);
    TOptions& options = ChartElementEnv().GetOptions();
    const tOptionItem& style = options.TextItem();
    // The font name and size come from the text item, but the character set comes from the
    // options' general font.
    label->SetFont(style.FONTNAME, static_cast<uint16_t>(options.GetFont().CharSet), 0,
                   static_cast<uint16_t>(style.FONTSIZE));
    label->SetColor(static_cast<tColorRef>(style.COLORNATAL));
    label->SetAlign(align);
    AddChild(label);
    return label;
}

void tChartGraph::Draw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                       int32_t PctY, int32_t LineFactor)
{
    if (Canvas != nullptr && Visible) {
        // The callback draws single elements, whose positions are relative to the root, so the
        // root's own scaled offset is added here: X = 5000 at PctX = 50 moves the origin by 2500.
        const int32_t x0 = X0 + RoundHalfEven(static_cast<double>(X) * PctX / 100.0);
        const int32_t y0 = Y0 + RoundHalfEven(static_cast<double>(Y) * PctY / 100.0);
        FitLabels(*this, Canvas->Kind(), Canvas->PixelsPerInch(), [&](tElement& element, tCanvas& canvas) {
            element.Draw(&canvas, x0, y0, WScale, HScale, PctX, PctY, LineFactor);
        });
    }
    // The base method gets the unshifted X0 and Y0. It must follow the fitting, which may shorten
    // label texts, and it also runs for a null canvas or an invisible page, where only the fitting
    // is skipped.
    tElement::Draw(Canvas, X0, Y0, WScale, HScale, PctX, PctY, LineFactor);
}

void tChartGraph::PrintDraw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                            int32_t PctY, int32_t LineFactor, int32_t CharAdd, bool Mono)
{
    if (Canvas != nullptr && Visible) {
        const int32_t x0 = X0 + RoundHalfEven(static_cast<double>(X) * PctX / 100.0);
        const int32_t y0 = Y0 + RoundHalfEven(static_cast<double>(Y) * PctY / 100.0);
        // The fit goes through PrintDraw with CharAdd and Mono passed on, so that labels are
        // measured against what this call will draw. A change to the fitting in Draw is needed
        // here too.
        FitLabels(*this, Canvas->Kind(), Canvas->PixelsPerInch(), [&](tElement& element, tCanvas& canvas) {
            element.PrintDraw(&canvas, x0, y0, WScale, HScale, PctX, PctY, LineFactor, CharAdd, Mono);
        });
    }
    tElement::PrintDraw(Canvas, X0, Y0, WScale, HScale, PctX, PctY, LineFactor, CharAdd, Mono);
}

QString tChartGraph::Shown(const std::string& text)
{
    return QString::fromStdString(WithoutControlChars(text));
}

QString tChartGraph::NameText(const tChart& chart)
{
    return Shown(chart.NAME) + QLatin1Char(' ') + Shown(chart.FIRSTNAME);
}

QString tChartGraph::DateTimeText(const tChart& chart)
{
    return QString::fromStdString(FormatMoment(chart));
}

QString tChartGraph::CaptionName(const tChart& chart, bool withFirstName)
{
    // With withFirstName false, a chart that has only a first name leaves this text empty, and the
    // next step takes the first name from NameText. The trim matters because NameText puts a blank
    // between its parts even when both are empty.
    QString names = (withFirstName ? NameText(chart) : Shown(chart.NAME)).trimmed();
    if (names.isEmpty())
        names = NameText(chart).trimmed();
    return names.isEmpty() ? DateTimeText(chart) : names;
}

QString tChartGraph::KindText(int chartType)
{
    // Text numbers indexed by chart type: type 3 gives text 80. Entry 0 is a filler, since type 0
    // returns before the lookup, as do negative types and those from 7 up.
    static const int texts[] = {0, 83, 82, 80, 85, 75, 76};
    if (chartType <= 0 || chartType >= static_cast<int>(std::size(texts)))
        return {};
    return ChartElementEnv().Text(texts[chartType]);
}

// For a named chart of type 2, byKind true gives the name as title and the moment as second line.
// With byKind false the name is passed over, and the moment becomes the title with no second line.
tChartGraph::tHeading tChartGraph::HeadingOf(const tChart& chart, bool byKind)
{
    const QString moment = DateTimeText(chart);
    const QString name = NameText(chart);
    // Only the test uses the trimmed text, since a chart without names still yields a blank. A
    // name that contains the moment text leaves Moment empty, so the moment is not shown twice.
    if (!name.trimmed().isEmpty() && (byKind || chart.ChartType == 0))
        return {name, name.contains(moment) ? QString() : moment};
    if (const QString kind = byKind ? KindText(chart.ChartType) : QString(); !kind.isEmpty())
        return {kind, moment};
    return {moment, QString()};
}

tTextElement* tChartGraph::AddHeading(int32_t x, int32_t y, const QString& text, uint16_t align)
{
    tTextElement* label = AddLabel(x, y, text, align);
    label->KeepClear = true;
    return label;
}

// --- one chart -------------------------------------------------------------

tOneChartGraph::tOneChartGraph(const tChartPair& Charts) : tChartGraph(Charts)
{
    Placed(this);
}

void tOneChartGraph::Build()
{
    // A chart without a name (a progressed or a return chart) is headed by
    // its kind, and every chart shows its moment once. The heading stands
    // in the top-left corner of every kind: lower, on the landscape page of
    // the style-1 wheel, its descenders would reach the data table's top
    // line below it.
    const tHeading heading = HeadingOf(*Chart1, true);
    AddHeading(20, 20, heading.Title, tLabelAlign::TopLeft);
    if (!heading.Moment.isEmpty()) {
        const tCorner corner = DateCorner();
        AddHeading(corner.At.x(), corner.At.y(), heading.Moment, corner.Align);
    }
    // AddElements is virtual and is therefore called here and not in the constructor, where the
    // derived page's version and its fields, such as Layout and Style, are not yet in place.
    AddElements();
    tElement::Build();
}

tDaisyGraph::tDaisyGraph(const tChartPair& Charts) : tOneChartGraph(Charts) {}
void tDaisyGraph::AddElements() { AddChild(new tWheel(this, Charts(), 2400, 3400)); }

tUSGraph::tUSGraph(const tChartPair& Charts) : tOneChartGraph(Charts) {}
// The radii 3000, 4000 and 640 keep the cusp labels and the angles' markers
// outside the ring on the page.
void tUSGraph::AddElements() { AddChild(new tUSWheel(this, Charts(), 3000, 4000, 640)); }

tDaisyGraph03::tDaisyGraph03(const tChartPair& Charts) : tOneChartGraph(Charts) {}
void tDaisyGraph03::AddElements() { AddChild(new tWheel3(this, Charts(), 400, 2400, 4000, 4800)); }

tDaisyGraph04::tDaisyGraph04(const tChartPair& Charts) : tOneChartGraph(Charts) {}
// The first four values are those of style 3; the fifth, 5000, equals the distance from the root
// to the edge of the drawing area.
void tDaisyGraph04::AddElements() { AddChild(new tWheel4(this, Charts(), 400, 2400, 4000, 4800, 5000)); }

// --- wheel with aspect grid and data table ---------------------------------

namespace {

// The wheel of a layout page with its radii, made from those of the
// full-page wheel of the same style scaled to fit beside the grids.
tElement* LayoutWheel(tElement* page, const tChartPair& charts, tLayoutGraph::tLayout layout, int style)
{
    const bool landscape = layout == tLayoutGraph::tLayout::Landscape;
    // Styles 1 and 2 use one set of radii for both layouts. Style 3 takes its full-page values
    // times 0.65 in landscape and 0.7 in portrait, style 4 times 0.65 and 0.68: 4000 becomes 2600
    // or 2720. Scale all values of a set together to keep the wheel's proportions. A style outside
    // 1 to 3 is built as style 4.
    switch (style) {
    case 1:
        return new tWheel(page, charts, 1680, 2400);
    case 2:
        return new tUSWheel(page, charts, 1815, 2420, 385);
    case 3:
        return landscape ? new tWheel3(page, charts, 260, 1560, 2600, 3120)
                         : new tWheel3(page, charts, 280, 1680, 2800, 3360);
    default:
        return landscape ? new tWheel4(page, charts, 260, 1560, 2600, 3120, 3250)
                         : new tWheel4(page, charts, 272, 1632, 2720, 3264, 3400);
    }
}

// Offsets from the root at (5000, 5000). Styles 1 and 2 land at (6250, 3750) in landscape, halfway
// down the 7500-unit picture, and at (3750, 3750) in portrait, halfway across it. The larger
// styles 3 and 4 sit higher: style 4 in portrait is centred at (3750, 3550), so its largest
// radius, 3400, reaches up to 150 and right to 7150.
QPoint LayoutWheelPosition(tLayoutGraph::tLayout layout, int style)
{
    if (layout == tLayoutGraph::tLayout::Landscape)
        return style <= 2 ? QPoint(1250, -1250) : QPoint(1250, -1600);
    switch (style) {
    case 1:
    case 2:
        return {-1250, -1250};
    case 3:
        return {-1250, -1500};
    default:
        return {-1250, -1450};
    }
}

}  // namespace

tLayoutGraph::tLayoutGraph(const tChartPair& Charts, tLayout Layout, int Style)
    : tOneChartGraph(Charts), Layout(Layout), Style(Style)
{
}

tOneChartGraph::tCorner tLayoutGraph::DateCorner() const
{
    // Both points lie 20 units inside the visible part of the page; the inherited corner (10000,
    // 10000) would fall outside it in either layout.
    return Layout == tLayout::Landscape ? tCorner{QPoint(9980, 7480), tLabelAlign::BottomRight}
                                        : tCorner{QPoint(7480, 20), tLabelAlign::TopRight};
}

void tLayoutGraph::AddElements()
{
    const bool landscape = Layout == tLayout::Landscape;
    tElement* wheel = LayoutWheel(this, Charts(), Layout, Style);
    const QPoint at = LayoutWheelPosition(Layout, Style);
    wheel->X = at.x();
    wheel->Y = at.y();
    AddChild(wheel);

    auto* grid = new tAspectsGrid(this, Charts(), 65);
    grid->X = -5500;
    grid->Y = landscape ? -2000 : 750;
    grid->CellWidth = landscape ? 450 : 400;
    grid->CellHeight = landscape ? 325 : 310;
    AddChild(grid);

    // The table's top left lies at page position (0, 400) in landscape, below the heading, and at
    // (4830, 6860) in portrait. The landscape width limit is 14 * 180 = 2520 units; in portrait
    // MaxWidth keeps the value the table was made with.
    auto* table = new tDataGrid(this, Charts());
    table->X = landscape ? -5000 : -170;
    table->Y = landscape ? -4600 : 1860;
    table->ColWidth = landscape ? 180 : 200;
    table->RowHeight = landscape ? 220 : 240;
    // Long point names widen the landscape table by up to a column, which
    // stays clear of the wheel's markers; the portrait table ends at the
    // picture's edge.
    if (landscape)
        table->MaxWidth = 14 * table->ColWidth;
    AddChild(table);
}

using L = tLayoutGraph::tLayout;
tDaisyGraph11::tDaisyGraph11(const tChartPair& Charts) : tLayoutGraph(Charts, L::Landscape, 1) {}
tDaisyGraph12::tDaisyGraph12(const tChartPair& Charts) : tLayoutGraph(Charts, L::Landscape, 2) {}
tDaisyGraph13::tDaisyGraph13(const tChartPair& Charts) : tLayoutGraph(Charts, L::Landscape, 3) {}
tDaisyGraph14::tDaisyGraph14(const tChartPair& Charts) : tLayoutGraph(Charts, L::Landscape, 4) {}
tDaisyGraph21::tDaisyGraph21(const tChartPair& Charts) : tLayoutGraph(Charts, L::Portrait, 1) {}
tDaisyGraph22::tDaisyGraph22(const tChartPair& Charts) : tLayoutGraph(Charts, L::Portrait, 2) {}
tDaisyGraph23::tDaisyGraph23(const tChartPair& Charts) : tLayoutGraph(Charts, L::Portrait, 3) {}
tDaisyGraph24::tDaisyGraph24(const tChartPair& Charts) : tLayoutGraph(Charts, L::Portrait, 4) {}

// --- clock -------------------------------------------------------------------

tClockGraph::tClockGraph(const tChartPair& Charts, int32_t Step) : tChartGraph(Charts), Step(Step)
{
    Placed(this);
}

void tClockGraph::Build()
{
    DateLabel = AddHeading(20, 20, DateTimeText(*Chart1), tLabelAlign::TopLeft);
    AddChild(new tWheel(this, Charts(), 2400, 3400));
    tElement::Build();
}

void tClockGraph::Compose()
{
    // The label is null until Build has run. Its text is replaced before the base Compose, so that
    // step already works with the new moment.
    if (DateLabel != nullptr)
        DateLabel->SetText(DateTimeText(*Chart1));
    tElement::Compose();
}

// --- two charts ----------------------------------------------------------------

tTwoChartGraph::tTwoChartGraph(const tChartPair& Charts) : tChartGraph(Charts)
{
    Placed(this);
}

void tTwoChartGraph::Build()
{
    // A transit or compare-to-day moment is known by its date and time; a
    // birth chart by its name, with its date and time beside the wheel.
    const tHeading first = HeadingOf(*Chart1, false);
    AddHeading(20, 20, first.Title, tLabelAlign::TopLeft);
    if (!first.Moment.isEmpty())
        AddHeading(20, 20 + LineStep, first.Moment, tLabelAlign::TopLeft);
    // The second chart's lines grow upwards from its corner: the title ends at 9980 and the moment
    // at 9980 - 450 = 9530, while the first chart's moment starts at 20 + 450 = 470.
    const tHeading second = HeadingOf(*Chart2, false);
    AddHeading(9980, 9980, second.Title, tLabelAlign::BottomRight);
    if (!second.Moment.isEmpty())
        AddHeading(9980, 9980 - LineStep, second.Moment, tLabelAlign::BottomRight);
    AddElements();
    tElement::Build();
}

tTwoGraph::tTwoGraph(const tChartPair& Charts) : tTwoChartGraph(Charts) {}
void tTwoGraph::AddElements() { AddChild(new tTwoWheel(this, Charts(), 2400, 3400)); }

tUSTwoGraph::tUSTwoGraph(const tChartPair& Charts) : tTwoChartGraph(Charts) {}
void tUSTwoGraph::AddElements() { AddChild(new tUSTwoWheel(this, Charts(), 2500, 3500, 500)); }

namespace {

// The two wheels of a side-by-side page, left and right of the centre so
// far that their angles' markers do not meet. Their pictures show the
// page's width of SideBySideBox: the wheels' texts shrink with the page.
void AddSideBySide(tElement* page, tWheelElement* left, tWheelElement* right)
{
    left->X = -kSideBySideOffset;
    right->X = kSideBySideOffset;
    for (tWheelElement* wheel : {left, right}) {
        // The two factors are reciprocal: were the scale 1.25, a SizeFactor of 100 would become
        // 125 and TextScale 0.8, their product staying 100 apart from rounding. SizeFactor is
        // multiplied in place, so a wheel must pass through here only once.
        wheel->SizeFactor = RoundHalfEven(wheel->SizeFactor * SideBySideScale());
        wheel->TextScale = 1.0 / SideBySideScale();
        page->AddChild(wheel);
    }
}

}  // namespace

tSideBySideGraph::tSideBySideGraph(const tChartPair& Charts) : tTwoChartGraph(Charts) {}
void tSideBySideGraph::AddElements()
{
    // The right wheel gets Chart2 in both places of the pair, so it shows the second chart
    // whichever member it reads. The two wheels may be constructed in either order, but
    // AddSideBySide adds the left one first.
    AddSideBySide(this, new tWheel(this, Charts(), 1680, 2400), new tWheel(this, {Chart2, Chart2}, 1680, 2400));
}

tUSSideBySideGraph::tUSSideBySideGraph(const tChartPair& Charts) : tTwoChartGraph(Charts) {}
void tUSSideBySideGraph::AddElements()
{
    AddSideBySide(this, new tUSWheel(this, Charts(), 2300, 2900, 450),
                  new tUSWheel(this, {Chart2, Chart2}, 2300, 2900, 450));
}

// --- kinds by number -------------------------------------------------------------

const std::vector<int>& WheelGraphKinds()
{
    // The units digit is the wheel style; the tens digit is 0 for the full page, 1 for landscape
    // and 2 for portrait, so 23 is style 3 in portrait. Keep the list in step with the cases of
    // NewWheelGraph, which returns nullptr for a number it lacks.
    static const std::vector<int> kinds = {1, 2, 3, 4, 11, 12, 13, 14, 21, 22, 23, 24};
    return kinds;
}

// The caller takes over the new page and has to call Build on it, as the constructors only set the
// root's position and the page's fields.
tChartGraph* NewWheelGraph(int kind, const tChartPair& Charts)
{
    switch (kind) {
    case 1: return new tDaisyGraph(Charts);
    case 2: return new tUSGraph(Charts);
    case 3: return new tDaisyGraph03(Charts);
    case 4: return new tDaisyGraph04(Charts);
    case 11: return new tDaisyGraph11(Charts);
    case 12: return new tDaisyGraph12(Charts);
    case 13: return new tDaisyGraph13(Charts);
    case 14: return new tDaisyGraph14(Charts);
    case 21: return new tDaisyGraph21(Charts);
    case 22: return new tDaisyGraph22(Charts);
    case 23: return new tDaisyGraph23(Charts);
    case 24: return new tDaisyGraph24(Charts);
    default: return nullptr;
    }
}
