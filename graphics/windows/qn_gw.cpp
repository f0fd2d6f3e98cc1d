/*
 * Builds the windows that draw one or two charts from private copies, with a side panel of toggles
 * and spin boxes. A panel action changes a copy's flags, its orb or the window's zoom, and Redraw
 * then rebuilds the page and schedules a repaint. Construction has a fixed order: copies, zoom,
 * panel, set-up, button states, and last the zoom signal; a wheel constructor then hands over its
 * page through SetChartPage. The geometry functions turn a size in pixels, the proportions flag
 * and the zoom into an origin and two percentages, and the landscape and portrait windows pass
 * their own state to them.
 */
#include "graphics/windows/qn_gw.h"

#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/ChartPairs.h"
#include "graphics/display/BaseRec.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/pages/ChartGraph.h"
#include "graphics/windows/DiagramWindows.h"
#include "platform/gui/GlyphFont.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>

namespace {

int32_t Round(double v) { return RoundHalfEven(v); }

TOptions& Settings() { return ChartElementEnv().GetOptions(); }

// The window's own copy of a caller's chart: its birth data, computed (a
// composite keeps its points).
std::unique_ptr<tChart> ComputedCopy(const tChart& chart)
{
    // The leading :: names the global two-argument function, not this helper.
    return ::ComputedCopy(chart, ChartElementEnv().GetCalc());
}

// The settings' zoom, or 1 when it is unusable.
double StartZoom()
{
    const double zoom = Settings().Zoom;
    // NaN has to be caught here: std::clamp in the constructor would let it through, since its
    // comparisons with NaN are all false.
    return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
}

// The panel owns the button. Being checkable, it flips its own state before clicked is emitted,
// which is why the handlers set the checked state again from the chart.
QToolButton* ToggleButton(QWidget* panel, const char* name, const QString& caption, QRect at)
{
    auto* button = new QToolButton(panel);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setCheckable(true);
    button->setGeometry(at);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

// A position in this list is also the position in PointButtons. The first twelve get glyph
// captions; 13 and 22 end up as the "Asc" and "MH" buttons.
const std::array<int, 14>& TAstroGraphicWindow::PointButtonIds()
{
    static const std::array<int, 14> ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 22};
    return ids;
}

// 22 is left out because it has a button of its own in PointButtonIds. The first id speaks for the
// whole group when the state of "II-XII" is read.
const std::array<int, 10>& TAstroGraphicWindow::HouseButtonIds()
{
    static const std::array<int, 10> ids = {14, 15, 16, 17, 18, 19, 20, 21, 23, 24};
    return ids;
}

TAstroGraphicWindow::TAstroGraphicWindow(QWidget* owner, const tChart& chart1, const tChart* chart2)
    : TGraphicWindow(owner, nullptr)
{
    FirstChart = ComputedCopy(chart1);
    if (chart2 != nullptr)
        SecondChart = ComputedCopy(*chart2);
    // These are plain pointers to the copies, so replacing FirstChart or SecondChart later would
    // leave the pair dangling.
    Charts = {FirstChart.get(), SecondChart.get()};
    Zoom = std::clamp(StartZoom(), MinZoom, MaxZoom);
    // Needs the first copy, for the glyph captions, and Zoom, for the start value of its spin box.
    buildPanel();
    // The base constructor ran its own SetUp: this one runs now that the
    // panel exists.
    SetUp();
    syncButtons();
    // Bound only now, so that the start value redraws nothing.
    connect(ZoomSE, &QSpinBox::valueChanged, this, [this](int v) { ZoomSEChange(v); });
}

TAstroGraphicWindow::~TAstroGraphicWindow()
{
    // The page points at the charts: it goes first.
    SetPage(nullptr);
}

void TAstroGraphicWindow::buildPanel()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedWidth(50);
    Row()->addWidget(Panel1, 0);

    AAPlusSB = ToggleButton(Panel1, "AAPlusSB", QStringLiteral("A+"), {0, 0, 25, 25});
    AAMinusSB = ToggleButton(Panel1, "AAMinusSB", QStringLiteral("A-"), {24, 0, 25, 25});
    APlusSB = ToggleButton(Panel1, "APlusSB", QStringLiteral("a+"), {0, 24, 25, 25});
    AMinusSB = ToggleButton(Panel1, "AMinusSB", QStringLiteral("a-"), {24, 24, 25, 25});
    AAMinusSB->setStyleSheet(QStringLiteral("color: red"));
    AMinusSB->setStyleSheet(QStringLiteral("color: red"));
    // The numbers are bits of AspectSet, the same ones that syncButtons tests.
    connect(AAPlusSB, &QToolButton::clicked, this, [this] { AspectFamilyClick(1); });
    connect(AAMinusSB, &QToolButton::clicked, this, [this] { AspectFamilyClick(2); });
    connect(APlusSB, &QToolButton::clicked, this, [this] { AspectFamilyClick(4); });
    connect(AMinusSB, &QToolButton::clicked, this, [this] { AspectFamilyClick(8); });

    Label2 = new QLabel(Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(8, 56, 42, 16);
    OrbSE = new QSpinBox(Panel1);
    OrbSE->setObjectName(QStringLiteral("OrbSE"));
    OrbSE->setGeometry(0, 72, 48, 22);
    // The range comes before the value: a new QSpinBox only allows 0 to 99 and would cut 100 to
    // 99.
    OrbSE->setRange(50, 200);
    OrbSE->setSingleStep(10);
    // Set before the connection below, so that building the panel does not run OrbSEChange.
    OrbSE->setValue(100);
    OrbSE->findChild<QLineEdit*>()->setReadOnly(true);  // stepped only, never typed into
    connect(OrbSE, &QSpinBox::valueChanged, this, [this](int v) { OrbSEChange(v); });

    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 96, 42, 16);
    ZoomSE = new QSpinBox(Panel1);
    ZoomSE->setObjectName(QStringLiteral("ZoomSE"));
    ZoomSE->setGeometry(0, 112, 48, 22);
    ZoomSE->setRange(50, 150);
    ZoomSE->setSingleStep(5);
    // Zoom is a factor and the box shows percent: 1.25 appears as 125, and ZoomSEChange divides by
    // 100 again.
    ZoomSE->setValue(Round(Zoom * 100));
    ZoomSE->findChild<QLineEdit*>()->setReadOnly(true);

    const auto& ids = PointButtonIds();
    for (size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        QRect at;
        QString caption;
        QByteArray name;
        // Two columns and six rows, 24 pixels apart, so that the 25-pixel buttons share an edge.
        // For i = 5 the column is 1 and the row 2, which gives x 24, y 192 and the name
        // SpeedButton6.
        if (i < 12) {
            at = QRect(static_cast<int>(i % 2) * 24, 144 + static_cast<int>(i / 2) * 24, 25, 25);
            name = "SpeedButton" + QByteArray::number(static_cast<int>(i) + 1);
            const tPlanet* point = FirstChart->BodyById(id);
            // A point the chart lacks leaves its button without a caption; the button still
            // exists, so the indexes keep matching PointButtonIds.
            caption = point != nullptr ? tGlyphFont::ToUnicode(QString::fromStdString(point->FONTCHAR)) : QString();
        } else {
            at = QRect(i == 12 ? 0 : 24, 296, 25, 25);
            name = i == 12 ? "AscSB" : "MidHSB";
            caption = i == 12 ? QStringLiteral("Asc") : QStringLiteral("MH");
        }
        QToolButton* button = ToggleButton(Panel1, name.constData(), caption, at);
        // Only the glyph captions need the glyph font; "Asc" and "MH" are ordinary text.
        if (i < 12)
            button->setFont(tGlyphFont::Font(15));
        PointButtons[i] = button;
        // clicked is emitted for the left button only, so right clicks have to be caught in
        // eventFilter.
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, i] { PointButtonClick(static_cast<int>(i)); });
    }
    HousesSB = ToggleButton(Panel1, "HousesSB", QStringLiteral("II-XII"), {0, 320, 49, 25});
    HousesSB->installEventFilter(this);
    connect(HousesSB, &QToolButton::clicked, this, [this] { HousesSBClick(); });
}

// Setting the checked state from code does not emit clicked, so no handler runs and nothing is
// redrawn. Only the first chart is reflected; the second has no display on the panel.
void TAstroGraphicWindow::syncButtons()
{
    const int32_t set = FirstChart->AspectTypes();
    AAPlusSB->setChecked(set & 1);
    AAMinusSB->setChecked(set & 2);
    APlusSB->setChecked(set & 4);
    AMinusSB->setChecked(set & 8);
    for (size_t i = 0; i < PointButtons.size(); ++i)
        PointButtons[i]->setChecked(PointShown(PointButtonIds()[i]));
    HousesSB->setChecked(PointShown(HouseButtonIds()[0]));
}

void TAstroGraphicWindow::SetUp()
{
    SetColor(static_cast<uint32_t>(Settings().BackgroundItem().COLORNATAL));
    TranslateMenus();
    if (Panel1 != nullptr)
        Panel1->setVisible(Settings().Graphicbar);
}

void TAstroGraphicWindow::Preferences()
{
    // With no dialog installed, or with a result other than 1, colour and page stay as they are.
    if (!OptionsDialog() || OptionsDialog()(this) != 1)
        return;
    SetColor(static_cast<uint32_t>(Settings().BackgroundItem().COLORNATAL));
    Redraw();
}

void TAstroGraphicWindow::TranslateMenus()
{
    TGraphicWindow::TranslateMenus();
    if (Panel1 == nullptr)
        return;
    const tChartElementEnv& env = ChartElementEnv();
    Label1->setText(env.Text(207));
    Label2->setText(env.Text(95));
    // Splits a text at its first bar: "Point|Show the point" gives the tool tip "Point" and the
    // status tip "Show the point". Without a bar both get the whole text.
    auto hint = [](QWidget* w, const QString& text) {
        const int bar = text.indexOf(QLatin1Char('|'));
        w->setToolTip(bar < 0 ? text : text.left(bar));
        w->setStatusTip(bar < 0 ? text : text.mid(bar + 1));
    };
    hint(AAPlusSB, env.Text(220));
    hint(AAMinusSB, env.Text(220));
    hint(APlusSB, env.Text(221));
    hint(AMinusSB, env.Text(221));
    for (QToolButton* b : PointButtons)
        hint(b, env.Text(140));
    hint(HousesSB, env.Text(140));
}

void TAstroGraphicWindow::FormActivate()
{
    // The setting is read again at each activation, so a change made elsewhere shows up here.
    if (Panel1 != nullptr)
        Panel1->setVisible(Settings().Graphicbar);
    TGraphicWindow::FormActivate();
}

// Holds only until the next SetUp or FormActivate, which both set the visibility from the settings
// again.
void TAstroGraphicWindow::ShowToolPanel(bool visible)
{
    Panel1->setVisible(visible);
}

bool TAstroGraphicWindow::PointShown(int id) const
{
    const tPlanet* point = FirstChart->BodyById(id);
    return point != nullptr && point->Visible;
}

void TAstroGraphicWindow::SetPointShown(int id, bool shown)
{
    tPlanet* point = FirstChart->BodyById(id);
    // An id the chart does not have changes nothing and costs no rebuild.
    if (point == nullptr)
        return;
    point->Visible = shown;
    Redraw();
}

void TAstroGraphicWindow::TogglePoint2(int id)
{
    if (!SecondChart)
        return;
    if (tPlanet* point = SecondChart->BodyById(id)) {
        point->Visible = !point->Visible;
        Redraw();
    }
}

void TAstroGraphicWindow::Redraw()
{
    // There is no page until SetChartPage has run; until then only the repaint is requested.
    if (Page != nullptr) {
        Page->Rebuild();
        PageRebuilt();
    }
    // update() only schedules the paint, so several redraws within one handler end in a single
    // paint event.
    DrawArea()->update();
}

void TAstroGraphicWindow::AspectGrid()
{
    auto* table = new TAspectTableWindow(this, *FirstChart, SecondChart.get());
    // Changing a window flag hides the widget, so show() has to come after it.
    table->setWindowFlag(Qt::Window);
    table->show();
}

void TAstroGraphicWindow::PointButtonClick(int index)
{
    const int id = PointButtonIds()[static_cast<size_t>(index)];
    const bool shown = !PointShown(id);
    SetPointShown(id, shown);
    // Read back from the chart instead of using shown: for a missing point the button, already
    // flipped by the click, returns to unchecked.
    PointButtons[static_cast<size_t>(index)]->setChecked(PointShown(id));
}

void TAstroGraphicWindow::HousesSBClick()
{
    // The new state is taken from the first cusp and given to all ten, so a mixed group becomes
    // uniform.
    const bool shown = !PointShown(HouseButtonIds()[0]);
    for (int id : HouseButtonIds())
        SetPointShown(id, shown);
    HousesSB->setChecked(shown);
}

void TAstroGraphicWindow::HousesSBRightClick()
{
    if (!SecondChart)
        return;
    // Here each cusp flips by itself, unlike the left click, so a mixed group stays mixed.
    for (int id : HouseButtonIds())
        if (tPlanet* point = SecondChart->BodyById(id))
            point->Visible = !point->Visible;
    Redraw();
}

void TAstroGraphicWindow::AspectFamilyClick(int bit)
{
    const int32_t set = FirstChart->AspectTypes();
    // Flips one family: with set 5, bit 4 gives 1 and bit 2 gives 7. The argument must be a single
    // bit, because a subtraction of several bits would borrow from the others.
    FirstChart->AspectSet = (set & bit) ? set - bit : set + bit;
    // The second chart flips its own bit, so families that differ between the charts go on
    // differing.
    if (SecondChart)
        SecondChart->AspectSet = SecondChart->AspectTypes() ^ bit;
    QToolButton* button = bit == 1 ? AAPlusSB : bit == 2 ? AAMinusSB : bit == 4 ? APlusSB : AMinusSB;
    button->setChecked(FirstChart->AspectSet & bit);
    Redraw();
}

void TAstroGraphicWindow::OrbSEChange(int value)
{
    FirstChart->OrbPercent = value;
    Redraw();
}

void TAstroGraphicWindow::ZoomSEChange(int value)
{
    // 85 in the box becomes 0.85; PaintParams and PrintParams of the layout windows read the
    // result.
    Zoom = std::clamp(value / 100.0, MinZoom, MaxZoom);
    Redraw();
}

bool TAstroGraphicWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because only a mouse event may be cast to QMouseEvent.
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Without a second chart the right click has no target and is swallowed here.
        if (!SecondChart)
            return true;
        // This right click is the panel's own: the drawing's menu must not
        // open for it.
        AutoPopup = false;
        if (watched == HousesSB) {
            HousesSBRightClick();
            return true;
        }
        for (size_t i = 0; i < PointButtons.size(); ++i)
            if (watched == PointButtons[i]) {
                TogglePoint2(PointButtonIds()[i]);
                return true;
            }
    }
    // Left clicks and all other events go on to the base class, so the buttons still work
    // normally.
    return TGraphicWindow::eventFilter(watched, event);
}

void TAstroGraphicWindow::SetChartPage(tChartGraph* page, int titleText, int helpContext)
{
    setWindowTitle(ChartElementEnv().Text(titleText) + QStringLiteral(": ")
                   + tChartGraph::CaptionName(*FirstChart, true));
    // The page is built and composed before the window takes it, so SetPage receives it ready to
    // draw. It must not be null.
    page->Build();
    page->Compose();
    SetPage(page);
    HelpContext = helpContext;
}

// --- wheel kinds -------------------------------------------------------------------

TDaisyGraphWindow::TDaisyGraphWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, int kind)
    : TAstroGraphicWindow(owner, chart1, chart2), Kind(kind)
{
    // The number is padded to two digits: kind 2 gives "TDaisyGraph02Window".
    setObjectName(QStringLiteral("TDaisyGraph%1Window").arg(kind, 2, 10, QLatin1Char('0')));
    SetChartPage(NewWheelGraph(kind, Charts), 175, kind == 2 ? 302 : 301);
    KeepProportions = true;
}

TAstroGraphicWindow* NewWheelWindow(int kind, QWidget* owner, const tChart& chart1, const tChart* chart2)
{
    switch (kind) {
    case 1: return new TDaisyGraph01Window(owner, chart1, chart2);
    case 2: return new TDaisyGraph02Window(owner, chart1, chart2);
    case 3: return new TDaisyGraph03Window(owner, chart1, chart2);
    case 4: return new TDaisyGraph04Window(owner, chart1, chart2);
    // These two families share one class each, so the kind is passed on; kinds 1 to 4 have classes
    // with the number built in.
    case 11: case 12: case 13: case 14:
        return new TLandscapeWindow(owner, chart1, chart2, kind);
    case 21: case 22: case 23: case 24:
        return new TPortraitWindow(owner, chart1, chart2, kind);
    default:
        return nullptr;
    }
}

// --- landscape and portrait geometry -------------------------------------------------

namespace {

// Applied last, after the proportions are settled. Even at zoom 1 the drawing is scaled by 0.9:
// 133 becomes 120 and 100 becomes 90.
tDrawParams Zoomed(tDrawParams p, double zoom)
{
    p.PctX = Round(p.PctX * zoom * 0.9);
    p.PctY = Round(p.PctY * zoom * 0.9);
    return p;
}

}  // namespace

// Fits a 4:3 frame into the window. At 1000 by 600, zoom 1, the window is too wide: PctX is 133 *
// 600 / 1000, rounded to 80, and ox is 2250 / 2 = 1125. The result is X0 1375, Y0 250, PctX 72 and
// PctY 120.
tDrawParams LandscapePaintParams(int W, int H, bool keep, double zoom)
{
    tDrawParams p{0, 0, W / 10, H / 10, 133, 133};
    int32_t ox = 0, oy = 0;
    // The size test also guards the divisions below; an empty window keeps the full percentages.
    if (keep && W > 0 && H > 0) {
        if (3 * W > 4 * H) {
            p.PctX = Round(133.0 * H / W);
            ox = Round(3750.0 * (3 * W - 4 * H) / W) / 2;
        } else {
            // Too tall or exactly 4:3: the width is kept and the height reduced. 800 by 600 gives
            // PctY 133 and oy 0.
            p.PctX = 100;
            p.PctY = Round(100.0 * W / H);
            oy = Round(2500.0 * (4 * H - 3 * W) / H) / 2;
        }
    }
    // Moves the origin against the zoom: 0.8 adds 750 on both axes and 1.2 takes 750 away, which
    // can make the origin negative.
    const int32_t m = Round((1.0 - zoom) * 3750.0);
    p.X0 = ox + 250 + m;
    p.Y0 = oy + 250 + m;
    return Zoomed(p, zoom);
}

// The same scheme for a 3:4 frame with its own constants. At 800 by 800, zoom 1, PctX is 100 and
// ox is 2500 / 2 = 1250, so X0 becomes 1500 and both percentages end at 90.
tDrawParams PortraitPaintParams(int W, int H, bool keep, double zoom)
{
    tDrawParams p{0, 0, W / 10, H / 10, 100, 100};
    int32_t ox = 0, oy = 0;
    if (keep && W > 0 && H > 0) {
        if (4 * W > 3 * H) {
            p.PctX = Round(100.0 * H / W);
            ox = Round(2500.0 * (4 * W - 3 * H) / W) / 2;
        } else {
            p.PctX = 120;
            p.PctY = Round(120.0 * W / H);
            oy = Round(3700.0 * (3 * H - 4 * W) / H) / 2;
        }
    }
    const int32_t m = Round((1.0 - zoom) * 2200.0);
    p.X0 = ox + 250 + m;
    p.Y0 = oy + 250 + m;
    return Zoomed(p, zoom);
}

namespace {

// Centres only an axis that the proportions left at 0; an offset already set stays, whatever the
// zoom. Zoom 1 gives 500, zoom 1.2 gives -400.
tDrawParams Centred(tDrawParams p, double zoom)
{
    const int32_t centred = Round((1.0 - 0.9 * zoom) * 5000.0);
    if (p.X0 == 0)
        p.X0 = centred;
    if (p.Y0 == 0)
        p.Y0 = centred;
    return Zoomed(p, zoom);
}

}  // namespace

// Has no fixed margin of 250 as on screen; Centred supplies the free axis. A page of 2000 by 2000
// at zoom 1 gives Y0 1250, X0 500 and 90 for both percentages.
tDrawParams LandscapePrintParams(int PW, int PH, bool keep, double zoom)
{
    tDrawParams p{0, 0, PW / 10, PH / 10, 133, 133};
    if (keep && PW > 0 && PH > 0) {
        if (3 * PW > 4 * PH) {
            p.PctX = Round(133.0 * PH / PW);
            p.X0 = Round(10000.0 * (3 * PW - 4 * PH) / PW) / 2;
        } else {
            p.PctX = 100;
            p.PctY = Round(100.0 * PW / PH);
            p.Y0 = Round(2500.0 * (4 * PH - 3 * PW) / PH) / 2;
        }
    }
    return Centred(p, zoom);
}

// For 2000 by 3000 at zoom 1, PctY is 89 and Y0 is 1233 / 2 = 616 by integer division; X0 becomes
// 500, and the percentages end at 120 and 80.
tDrawParams PortraitPrintParams(int PW, int PH, bool keep, double zoom)
{
    tDrawParams p{0, 0, PW / 10, PH / 10, 100, 100};
    if (keep && PW > 0 && PH > 0) {
        if (4 * PW > 3 * PH) {
            p.PctX = Round(100.0 * PH / PW);
            p.X0 = Round(2500.0 * (4 * PW - 3 * PH) / PW) / 2;
        } else {
            p.PctX = 133;
            p.PctY = Round(133.0 * PW / PH);
            p.Y0 = Round(3700.0 * (3 * PH - 4 * PW) / PH) / 2;
        }
    }
    return Centred(p, zoom);
}

tDrawParams TLandscapeWindow::PaintParams(int W, int H) const
{
    return LandscapePaintParams(W, H, KeepProportions, Zoom);
}

tDrawParams TLandscapeWindow::PrintParams(int PW, int PH) const
{
    return LandscapePrintParams(PW, PH, KeepProportions, Zoom);
}

// The export frames depend on Kind alone, not on Zoom or KeepProportions; the GIF adds the
// requested size.
tPictureGeometry TLandscapeWindow::CopyGeometry() const
{
    return WheelCopyGeometry(Kind);
}

tPictureGeometry TLandscapeWindow::MetafileGeometry() const
{
    return WheelMetafileGeometry(Kind);
}

tPictureGeometry TLandscapeWindow::GifGeometry(int32_t Size) const
{
    return WheelGifGeometry(Kind, Size);
}

tDrawParams TPortraitWindow::PaintParams(int W, int H) const
{
    return PortraitPaintParams(W, H, KeepProportions, Zoom);
}

tDrawParams TPortraitWindow::PrintParams(int PW, int PH) const
{
    return PortraitPrintParams(PW, PH, KeepProportions, Zoom);
}

tPictureGeometry TPortraitWindow::CopyGeometry() const
{
    return WheelCopyGeometry(Kind);
}

tPictureGeometry TPortraitWindow::MetafileGeometry() const
{
    return WheelMetafileGeometry(Kind);
}

tPictureGeometry TPortraitWindow::GifGeometry(int32_t Size) const
{
    return WheelGifGeometry(Kind, Size);
}
