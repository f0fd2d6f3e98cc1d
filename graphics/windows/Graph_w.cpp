/*
 * Shows one page element in a window and sends the same page to the screen, clipboard, metafiles,
 * GIF files and printers. An output first gets its placement (origin, scale, percentages) from a
 * geometry or parameter method, then draws through DrawPlaced or PrintDrawPage, which fit the text
 * size to the canvas. Mouse events go from TGraphicArea to the window, which remembers the element
 * under the press and on release drags it, opens a menu or shows information. The window owns its
 * page, and HitElement and the pop-ups refer to elements in it, so they must be dropped before the
 * page is freed.
 */
#include "graphics/windows/Graph_w.h"

#include "engine/chart/Chart.h"
#include "engine/settings/PCOptions.h"
#include "graphics/display/Element.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/elements/Wheel.h"
#include "graphics/elements/Wheel3.h"
#include "graphics/gif/GifUnit.h"
#include "graphics/pages/DiagramPages.h"
#include "graphics/windows/WheelDlg.h"
#include "platform/gui/EmfCanvas.h"
#include "platform/gui/PagedCanvas.h"
#include "platform/gui/PainterCanvas.h"
#include "platform/gui/WmfCanvas.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/OpenFileDialog.h"
#include "platform/widgets/ProgramPrinter.h"
#include "shell/dialogs/InfoDlg.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t Round(double v) { return RoundHalfEven(v); }

// The proportion percentages and offsets of a square page in a W x H area:
// without kept proportions the page is stretched; else it fills the centred
// square, the offset (page units) centring it in the longer dimension.
void Proportions(int W, int H, bool keep, bool landscape, int32_t& px, int32_t& py, int32_t& ox, int32_t& oy)
{
    // These values fill the whole area. They also stand for an empty area, which returns before
    // the divisions below.
    px = py = 100;
    ox = oy = 0;
    if (!keep || W <= 0 || H <= 0)
        return;
    if (landscape) {
        // The area counts as 10000 page units across. With W = 800 and H = 600, px is 75 and ox is
        // 2500 / 2 = 1250, so the square has equal room on its left and right.
        px = Round(100.0 * H / W);
        ox = Round(10000.0 / W * (W - H)) / 2;
    } else {
        py = Round(100.0 * W / H);
        oy = Round(10000.0 / H * (H - W)) / 2;
    }
}

TOptions& Settings() { return ChartElementEnv().GetOptions(); }

}  // namespace

// For 800 x 600 at zoom 1 with kept proportions the scales are 80 and 60, the percentages 68 and
// 90, and the origin is (1500, 250). Across and down this comes to about 54 either way, which
// keeps the page square.
tDrawParams GraphicPaintParams(int W, int H, bool keepProportions, double zoom)
{
    int32_t px, py, ox, oy;
    Proportions(W, H, keepProportions, H < W, px, py, ox, oy);
    tDrawParams p;
    p.WScale = W / 10;
    p.HScale = H / 10;
    p.PctX = Round(px * zoom * 0.9);
    p.PctY = Round(py * zoom * 0.9);
    // Shifts the origin as the page shrinks or grows: zoom 0.8 moves it 500 units inward, and a
    // zoom above 1 gives a negative shift.
    const int32_t m = Round((1.0 - zoom) * 2500.0);
    p.X0 = ox + 250 + m;
    p.Y0 = oy + 250 + m;
    return p;
}

tDrawParams GraphicPrintParams(int PW, int PH, bool keepProportions, double zoom)
{
    int32_t px, py, ox, oy;
    Proportions(PW, PH, keepProportions, PW > PH, px, py, ox, oy);
    tDrawParams p;
    p.WScale = PW / 10;
    p.HScale = PH / 10;
    p.PctX = Round(px * zoom * 0.9);
    p.PctY = Round(py * zoom * 0.9);
    // The dimension without a proportion offset is centred.
    const int32_t centred = Round((1.0 - 0.9 * zoom) * 5000.0);
    // A 6000 x 4000 sheet at zoom 1 has ox = 3333 / 2 = 1666, which is used as it is, while oy is
    // 0 and becomes (1 - 0.9) * 5000 = 500. On a square sheet both origins are the centred value.
    p.X0 = ox == 0 ? centred : ox;
    p.Y0 = oy == 0 ? centred : oy;
    return p;
}

// --- drawing area --------------------------------------------------------------

TGraphicArea::TGraphicArea(TGraphicWindow* window) : QWidget(window), window_(window)
{
    setObjectName(QStringLiteral("DrawArea"));
    // Tells Qt not to erase the area first. This holds because paintEvent covers it completely
    // with an image of the same size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events then arrive just while a button is held, which is what drag detection needs.
    setMouseTracking(false);
    setMinimumSize(40, 40);
}

// Draws into an image in memory and copies that to the screen in one go, so a half-drawn page is
// not seen. The inner block ends the canvas before the image is used.
void TGraphicArea::paintEvent(QPaintEvent*)
{
    // The window's paintArea does the work: kinds override SetPaint only.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(ColorFromRef(window_->Color()));
    {
        tRasterCanvas canvas(image, tCanvasKind::Screen, ChartElementEnv().ScreenPixelsPerInch);
        window_->SetPaint(&canvas, width(), height());
        canvas.Finish();
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void TGraphicArea::mousePressEvent(QMouseEvent* event)
{
    window_->FormMouseDown(event->button(), event->position().toPoint());
}

void TGraphicArea::mouseMoveEvent(QMouseEvent* event)
{
    window_->FormMouseMove(event->position().toPoint());
}

void TGraphicArea::mouseReleaseEvent(QMouseEvent* event)
{
    window_->FormMouseUp(event->button(), event->position().toPoint());
}

void TGraphicArea::resizeEvent(QResizeEvent*)
{
    // Scale and origin depend on the size of the area, so the whole picture has to be drawn again.
    update();
}

// --- window --------------------------------------------------------------------------

std::function<int(QWidget*)>& TGraphicWindow::OptionsDialog()
{
    // One dialog hook serves the whole program. TranslateMenus enables the preferences items by
    // it, so windows that exist before it is set need another call to that method.
    static std::function<int(QWidget*)> dialog;
    return dialog;
}

// Takes ownership of the page, which may be null. The area and the menus must exist before SetUp,
// which sets the colour and the menu texts.
TGraphicWindow::TGraphicWindow(QWidget* owner, tElement* page) : QWidget(owner), Page(page)
{
    setObjectName(QStringLiteral("GraphicWindow"));
    // Closing deletes the window, so a pointer kept elsewhere goes stale; the information
    // callbacks hold a QPointer for this reason.
    setAttribute(Qt::WA_DeleteOnClose);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    area_ = new TGraphicArea(this);
    row_->addWidget(area_, 1);
    buildMenus();
    SetUp();
}

TGraphicWindow::~TGraphicWindow()
{
    // Pop-ups go first, because their callbacks carry pointers to elements of the page freed next.
    closeInfoWindow();
    if (Page != nullptr)
        Page->FreeElement();
}

// Creates the context, clock and two-chart menus in every window; PopupMenu decides which one a
// right click opens. The handlers call Pause, Slower and the like as virtual methods, so a derived
// window such as the clock gets its own version.
void TGraphicWindow::buildMenus()
{
    // The name is both the object name and a first caption, which TranslateMenus replaces.
    auto action = [this](QMenu* menu, const char* name, auto handler) {
        QAction* a = menu->addAction(QString::fromLatin1(name));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* a = menu->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    ContextMenu = new QMenu(this);
    ContextMenu->setObjectName(QStringLiteral("ContextMenu"));
    InfoPopupItem = action(ContextMenu, "InfoPopup", [this] { InfoPopup(); });
    CopyItem = action(ContextMenu, "CopyItem", [this] { CopyToCB(); });
    N1 = separator(ContextMenu, "N1");
    PreferencesItem = action(ContextMenu, "Preferences", [this] { Preferences(); });

    ClockMenu = new QMenu(this);
    ClockMenu->setObjectName(QStringLiteral("ClockMenu"));
    PauseItem = action(ClockMenu, "PauseItem", [this] { Pause(); });
    PauseItem->setCheckable(true);
    SlowerItem = action(ClockMenu, "SlowerItem", [this] { Slower(); });
    FasterItem = action(ClockMenu, "FasterItem", [this] { Faster(); });
    ReverseItem = action(ClockMenu, "ReverseItem", [this] { Reverse(); });
    separator(ClockMenu, "N3");
    Copy2 = action(ClockMenu, "Copy2", [this] { CopyToCB(); });
    ShowchartItem = action(ClockMenu, "ShowchartItem", [this] { ShowChart(); });
    separator(ClockMenu, "N6");
    Preferences2 = action(ClockMenu, "Preferences2", [this] { Preferences(); });

    TwoChartPopup = new QMenu(this);
    TwoChartPopup->setObjectName(QStringLiteral("TwoChartPopup"));
    CopyItem3 = action(TwoChartPopup, "CopyItem3", [this] { CopyToCB(); });
    separator(TwoChartPopup, "N2");
    // These two name the charts of a bi-wheel; they do nothing.
    BirthOptions = TwoChartPopup->addAction(QString());
    BirthOptions->setObjectName(QStringLiteral("BirthOptions"));
    BirthOptions->setEnabled(false);
    OtherChartOptions = TwoChartPopup->addAction(QString());
    OtherChartOptions->setObjectName(QStringLiteral("OtherChartOptions"));
    OtherChartOptions->setEnabled(false);

    // The default; a derived constructor may point this at another menu, as the clock does with
    // ClockMenu.
    PopupMenu = ContextMenu;
}

void TGraphicWindow::SetUp()
{
    SetColor(0xFFFFFF);
    TranslateMenus();
}

void TGraphicWindow::SetColor(uint32_t colorRef)
{
    color_ = colorRef;
    if (area_ != nullptr)
        area_->update();
}

void TGraphicWindow::TranslateMenus()
{
    const tChartElementEnv& env = ChartElementEnv();
    InfoPopupItem->setText(env.Text(206));
    CopyItem->setText(env.Text(47));
    Copy2->setText(env.Text(47));
    CopyItem3->setText(env.Text(47));
    PreferencesItem->setText(env.Text(189));
    Preferences2->setText(env.Text(189));
    PauseItem->setText(env.Text(134));
    SlowerItem->setText(env.Text(135));
    FasterItem->setText(env.Text(136));
    ReverseItem->setText(env.Text(137));
    BirthOptions->setText(env.Text(90));
    OtherChartOptions->setText(env.Text(139));
    ShowchartItem->setText(env.Text(138));
    // Without a dialog the items stay visible but disabled. The hook is looked at again on each
    // call.
    const bool canSetUp = static_cast<bool>(OptionsDialog());
    PreferencesItem->setEnabled(canSetUp);
    Preferences2->setEnabled(canSetUp);
}

void TGraphicWindow::FormActivate()
{
    if (MenuRef != nullptr)
        MenuRef->Reset();
}

void TGraphicWindow::DoCommand(int code)
{
    // Code 0 prints; other codes are ignored here.
    if (code != 0)
        return;
    // The settings object need not be a TPCOptions. If it is not, the page prints with Mono off.
    auto* pc = dynamic_cast<TPCOptions*>(&Settings());
    Print(pc != nullptr && pc->bw);
}

void TGraphicWindow::SetZoom(double zoom)
{
    // Clamping does not catch a NaN, since its comparisons are false, so such a value is dropped
    // and the old zoom stays.
    if (!std::isfinite(zoom))
        return;
    Zoom = std::clamp(zoom, MinZoom, MaxZoom);
    area_->update();
}

// One step in and one step out do not cancel exactly: 1.0 becomes 1.1 and then 0.99.
void TGraphicWindow::ZoomIn() { SetZoom(Zoom * 1.1); }
void TGraphicWindow::ZoomOut() { SetZoom(Zoom * 0.9); }

// Painting and dragging both take their placement from here, so a change moves the picture and the
// pointer arithmetic together.
tDrawParams TGraphicWindow::PaintParams(int W, int H) const
{
    return GraphicPaintParams(W, H, KeepProportions, Zoom);
}

tDrawParams TGraphicWindow::PrintParams(int PW, int PH) const
{
    return GraphicPrintParams(PW, PH, KeepProportions, Zoom);
}

void TGraphicWindow::SetPaint(tCanvas* canvas, int W, int H)
{
    DrawPlaced(canvas, PaintParams(W, H));
}

// Screen and print share this one reference for the size of text against the page. GifGeometry is
// virtual, so a window with framed exports supplies its own proportion.
double TGraphicWindow::PageTextScale() const
{
    // The GIF the main form exports.
    return TextPerPageScale(GifGeometry(760).Params);
}

void TGraphicWindow::DrawPlaced(tCanvas* canvas, const tDrawParams& placement) const
{
    if (Page == nullptr || canvas == nullptr)
        return;
    // The -1 takes the place where printing passes PrintLineFactor; TextSized and the drawing call
    // get the same value.
    const tDrawParams p = TextSized(placement, PageTextScale(), *canvas, -1);
    Page->Draw(canvas, p.X0, p.Y0, p.WScale, p.HScale, p.PctX, p.PctY, -1);
}

void TGraphicWindow::PrintDrawPage(tCanvas* canvas, int PW, int PH, bool Mono) const
{
    if (Page == nullptr || canvas == nullptr)
        return;
    const int32_t lineFactor = Settings().PrintLineFactor;
    const tDrawParams p = TextSized(PrintParams(PW, PH), PageTextScale(), *canvas, lineFactor);
    auto* pc = dynamic_cast<TPCOptions*>(&Settings());
    // Settings that are not a TPCOptions pass 0 for PrintCh.
    Page->PrintDraw(canvas, p.X0, p.Y0, p.WScale, p.HScale, p.PctX, p.PctY, lineFactor, pc != nullptr ? pc->PrintCh : 0,
                    Mono);
}

// Takes ownership of the page; null leaves the window empty. Giving the current page again changes
// nothing, as going on would free the very page that is kept.
void TGraphicWindow::SetPage(tElement* page)
{
    if (page == Page)
        return;
    // Must come before FreeElement, because the hit element and an open pop-up may still refer to
    // the old page.
    PageRebuilt();
    if (Page != nullptr)
        Page->FreeElement();
    Page = page;
    area_->update();
}

void TGraphicWindow::PageRebuilt()
{
    // Forgets a press in progress as well, so that a release after the change cannot drag an
    // element that is gone.
    HitElement = nullptr;
    Dragging = false;
    MouseIsDown = false;
    closeInfoWindow();
}

void TGraphicWindow::closeInfoWindow()
{
    if (QWidget* info = InfoWindow.data()) {
        // Cleared before closing, so a call that comes back here during close() finds nothing left
        // to close.
        InfoWindow.clear();
        info->close();
    }
}

// --- copy, export, print ---------------------------------------------------------------

tPictureGeometry TGraphicWindow::CopyGeometry() const
{
    return {QSize(1000, 1000), {0, 0, 100, 100, 100, 100}};
}

tPictureGeometry TGraphicWindow::MetafileGeometry() const
{
    return CopyGeometry();
}

tPictureGeometry TGraphicWindow::GifGeometry(int32_t Size) const
{
    // The scale is a whole number, so 765 pixels give 76 and the remainder is dropped.
    return {QSize(Size, Size), {0, 0, Size / 10, Size / 10, 100, 100}};
}

namespace {

// Serves both metafile formats: a canvas type needs a constructor taking width and height, and a
// Finish that returns the bytes.
template <class tMetafile>
QByteArray MetafileBytes(const TGraphicWindow& window, const tPictureGeometry& g)
{
    tMetafile canvas(g.Size.width(), g.Size.height());
    window.DrawPicture(&canvas, g);
    return canvas.Finish();
}

QImage Bitmap(const TGraphicWindow& window, const tPictureGeometry& g, uint32_t background)
{
    QImage image(g.Size, QImage::Format_RGB32);
    // A new QImage has undefined contents, so the ground is filled before the page is drawn over
    // it.
    image.fill(ColorFromRef(background));
    tRasterCanvas canvas(image);
    window.DrawPicture(&canvas, g);
    canvas.Finish();
    return image;
}

}  // namespace

void TGraphicWindow::CopyToCB()
{
    const tPictureGeometry g = CopyGeometry();
    // Offers the same picture as an enhanced metafile and as a bitmap on white, and the receiving
    // program picks one. The clipboard takes ownership of the data object.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/x-emf"), MetafileBytes<tEmfCanvas>(*this, g));
    data->setImageData(Bitmap(*this, g, 0xFFFFFF));
    QApplication::clipboard()->setMimeData(data);
}

bool TGraphicWindow::WriteMetafile(const QString& fileName, QString* error)
{
    const tPictureGeometry g = MetafileGeometry();
    // The suffix alone decides: emf in any letter case gives the enhanced format, and any other
    // name the plain one.
    const bool enhanced = QFileInfo(fileName).suffix().compare(QLatin1String("emf"), Qt::CaseInsensitive) == 0;
    const QByteArray bytes = enhanced ? MetafileBytes<tEmfCanvas>(*this, g) : MetafileBytes<tWmfCanvas>(*this, g);
    QFile file(fileName);
    // A write that takes fewer bytes than given counts as a failure. The message is built just
    // when the caller passes a string for it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        if (error != nullptr)
            *error = ChartElementEnv().Text(583).arg(fileName, file.errorString());
        return false;
    }
    return true;
}

void TGraphicWindow::ExportWMF()
{
    // The Windows metafile comes first: it is what a name without a
    // suffix gets unless the enhanced format's filter was chosen.
    SaveFileDialog::tRequest request;
    request.Filter = ChartElementEnv().Text(643);
    QString filter;
    request.SelectedFilter = &filter;
    QString name = SaveFileDialog::Execute(request);
    if (name.isEmpty())
        return;
    const QString suffix = QFileInfo(name).suffix().toLower();
    // An unknown suffix is kept as part of the name: chart.v2 becomes chart.v2.wmf, or
    // chart.v2.emf with the other filter.
    if (suffix != QLatin1String("wmf") && suffix != QLatin1String("emf"))
        name += filter.endsWith(QLatin1String("*.emf")) ? QStringLiteral(".emf") : QStringLiteral(".wmf");
    QString error;
    if (!WriteMetafile(name, &error))
        MessageBox::Warning(error);
}

void TGraphicWindow::ExportGif(int32_t Size, const QString& FileName)
{
    // Below 10 the scale Size / 10 of GifGeometry would be 0. The check comes first, so no file
    // dialog opens for a size that is refused.
    if (Size < 10 || Size > 16384) {
        MessageBox::Warning(ChartElementEnv().Text(644).arg(Size));
        return;
    }
    QString name = FileName;
    if (name.isEmpty()) {
        SaveFileDialog::tRequest request;
        request.Filter = ChartElementEnv().Text(645);
        request.DefaultSuffix = QStringLiteral("gif");
        name = SaveFileDialog::Execute(request);
        if (name.isEmpty())
            return;
    }
    try {
        TGifFile gif;
        // The ground is the window's colour here, unlike the white one of the clipboard picture.
        gif.AddBitmap(Bitmap(*this, GifGeometry(Size), color_));
        gif.SaveToFile(name);
    } catch (const std::exception& e) {
        MessageBox::Warning(ChartElementEnv().Text(583).arg(name, QString::fromUtf8(e.what())));
    }
}

void TGraphicWindow::Print(bool Mono)
{
    ProgramPrinter::tJob job(this);
    if (!job.Ready())
        return;
    const QPageLayout layout = PrintLayout(job.Printer().pageLayout());
    // A null painter means the job did not start, and nothing is drawn.
    if (QPainter* painter = job.Begin(windowTitle(), &layout, true))
        PrintPage(job.Printer(), *painter, Mono);
}

bool TGraphicWindow::PrintOn(QPrinter& shared, bool Mono)
{
    // A job of its own: the kind's orientation must not stay on the
    // printer given.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(shared.printerName());
    printer.setOutputFormat(shared.outputFormat());
    printer.setOutputFileName(shared.outputFileName());
    printer.setResolution(tPagedCanvas::PrintResolutionDpi);
    printer.setPageLayout(PrintLayout(shared.pageLayout()));
    // PrintPage measures the whole sheet, so the origin has to lie at the corner of the paper and
    // not at its margins.
    printer.setFullPage(true);
    printer.setDocName(windowTitle());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PrintPage(printer, painter, Mono);
    return true;
}

QPageLayout TGraphicWindow::PrintLayout(QPageLayout layout) const
{
    // 1 asks for portrait and 2 for landscape; any other value leaves the layout as the printer
    // has it.
    if (PrintOrientation() == 1)
        layout.setOrientation(QPageLayout::Portrait);
    else if (PrintOrientation() == 2)
        layout.setOrientation(QPageLayout::Landscape);
    return layout;
}

void TGraphicWindow::PrintPage(QPrinter& printer, QPainter& painter, bool Mono)
{
    // The sheet is measured in pixels at the printer's resolution, the unit in which PrintDrawPage
    // expects its width and height.
    const QRect page = printer.pageLayout().fullRectPixels(printer.resolution());
    tPagedCanvas canvas(printer, painter);
    PrintDrawPage(&canvas, page.width(), page.height(), Mono);
    canvas.Finish();
}

void TGraphicWindow::Preferences()
{
    if (OptionsDialog())
        OptionsDialog()(this);
}

// --- mouse and information --------------------------------------------------------------

void TGraphicWindow::FormMouseDown(Qt::MouseButton, QPoint at)
{
    // Every press starts afresh, whatever an earlier press left behind.
    MouseIsDown = true;
    Dragging = false;
    pressAt_ = at;
    // Kept after the release on purpose: the information item of the context menu runs later and
    // asks for the element under this press.
    HitElement = Page != nullptr ? Page->HitTest(at.x(), at.y()) : nullptr;
}

void TGraphicWindow::FormMouseMove(QPoint at)
{
    // Smaller movements still count as a click. The distance is the sum of both directions, so 3
    // right and 4 down make 7. The element itself moves on release.
    if (MouseIsDown && !Dragging && (at - pressAt_).manhattanLength() >= QApplication::startDragDistance())
        Dragging = true;
}

void TGraphicWindow::FormMouseUp(Qt::MouseButton button, QPoint at)
{
    // The state is copied and reset before anything else, so each of the returns below leaves the
    // window ready for the next press.
    const bool dragged = Dragging;
    tElement* element = HitElement;
    Dragging = false;
    MouseIsDown = false;
    if (button == Qt::RightButton) {
        // Setting AutoPopup to false holds back one menu; the line after this turns it on again
        // for the next right click.
        if (AutoPopup && PopupMenu != nullptr)
            PopupMenu->popup(area_->mapToGlobal(at));
        AutoPopup = true;
        return;
    }
    if (button != Qt::LeftButton)
        return;
    // A drag that began on no element falls through and is treated as a click.
    if (dragged && element != nullptr) {
        // Dragging must map pixels to page units as painting does, so the
        // element follows the pointer exactly.
        const tDrawParams p = PaintParams(area_->width(), area_->height());
        // For an 800 x 600 area at zoom 1 with kept proportions both arguments are 54 (80 * 68 /
        // 100 = 54.4 and 60 * 90 / 100).
        element->DragTo(at.x(), at.y(), Round(p.WScale * p.PctX / 100.0), Round(p.HScale * p.PctY / 100.0));
        area_->update();
        return;
    }
    closeInfoWindow();
    const QPoint global = area_->mapToGlobal(at);
    ShowElementInfo(element, global.x(), global.y());
}

// Returns the chart whose aspects are to be listed for a wheel or the aspect grid. Null sends
// ShowElementInfo on to the ordinary information text.
tChart* TGraphicWindow::AspectListChart(tElement* element) const
{
    if (auto* wheel = dynamic_cast<tWheelElement*>(element))
        return wheel->Chart;
    // The aspect grid page lists its first chart's aspects when its origin
    // is clicked.
    if (auto* grid = dynamic_cast<tAspectsGraph*>(element))
        return grid->Chart1;
    return nullptr;
}

void TGraphicWindow::ShowElementInfo(tElement* element, int screenX, int screenY)
{
    LastInfoPos = QPoint(screenX, screenY);
    QString title, text;
    if (element != nullptr) {
        if (tChart* chart = AspectListChart(element)) {
            // The guarded pointer turns null when the window is deleted, so a dialog still open
            // then does nothing instead of calling into it.
            QPointer<TGraphicWindow> self(this);
            auto* dialog = new TWheelAspects(this, *chart, [self, element](QWidget* owner) {
                if (self)
                    self->ShowExInfo(owner, element, 250, 250);
            });
            InfoWindow = dialog;
            return;
        }
        element->GetInfo(title, text);
        QPointer<TGraphicWindow> self(this);
        // The " +" action reaches the element only through this window,
        // which closes its pop-ups whenever the page is rebuilt.
        InfoWindow = new TInfoDlg(
            this, screenX, screenY,
            [self, element](QWidget* owner, int left, int top) {
                if (self)
                    self->ShowExInfo(owner, element, left, top);
            },
            title, text);
        return;
    }
    if (Page == nullptr)
        return;
    // A click beside the elements shows the page's own text, if it has one, without an action for
    // more.
    Page->GetInfo(title, text);
    if (!text.isEmpty())
        InfoWindow = new TInfoDlg(this, screenX, screenY, {}, title, text);
}

void TGraphicWindow::ShowExInfo(QWidget* owner, tElement* element, int screenX, int screenY)
{
    if (element == nullptr)
        return;
    QString title, text;
    element->GetExInfo(title, text);
    // The dialog receives text and no element, so it does not depend on the page. It opens 50
    // pixels up and left of the given point, but not beyond 0: 250 gives 200, and 30 gives 0.
    if (!text.isEmpty())
        new TExInfoDlg(owner != nullptr ? owner : this, std::max(screenX - 50, 0), std::max(screenY - 50, 0), title,
                       text);
}

void TGraphicWindow::InfoPopup()
{
    const QPoint at = QCursor::pos();
    // ShowElementInfo overwrites InfoWindow, so an earlier pop-up has to be closed while it can
    // still be reached.
    closeInfoWindow();
    ShowElementInfo(HitElement, at.x(), at.y());
    // Stays null when there was no element and the page had no text to show.
    if (QWidget* info = InfoWindow.data()) {
        info->show();
        info->raise();
        info->activateWindow();
    }
}
