#pragma once

#include "graphics/pages/PageGeometry.h"
#include "platform/widgets/MenuRef.h"

#include <QPageLayout>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QAction;
class QMenu;
class QPainter;
class QPrinter;
class tCanvas;
class tChart;
class tElement;

/// How a square page fills a window of W x H pixels: 90 % of each
/// dimension at zoom 1 with a margin of 250 page units, or, keeping the
/// proportions, the centred square. Zoom grows the picture around the
/// window's centre.
tDrawParams GraphicPaintParams(int W, int H, bool keepProportions, double zoom);
/// The same on a printer page of PW x PH device pixels, centred on it.
tDrawParams GraphicPrintParams(int PW, int PH, bool keepProportions, double zoom);

/// The drawing surface of a graphic window: its own size is the one used
/// for painting, hit tests and dragging, so a panel beside it never shifts
/// the picture. It passes paint and mouse events to its window.
class TGraphicArea : public QWidget {
public:
    explicit TGraphicArea(class TGraphicWindow* window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TGraphicWindow* window_;
};

/// The window that shows one page (a chart page or any element tree): it
/// paints the page scaled to its drawing area, zooms, prints it on one
/// page, copies it to the clipboard, exports it as WMF, EMF or GIF, shows
/// the information of the element under a click and lets the user drag
/// movable elements. It owns its page. The chart windows derive from it.
///
/// Information windows never keep a pointer into the page past a rebuild:
/// PageRebuilt (called by every rebuild) forgets the pressed element and
/// closes the pop-ups that were opened on elements of the old page.
class TGraphicWindow : public QWidget, public tMenuClient {
public:
    /// page: built and composed already, or null; owned from now on.
    explicit TGraphicWindow(QWidget* owner, tElement* page = nullptr);
    ~TGraphicWindow() override;

    // --- the clock's menu operations: nothing here ------------------------------
    virtual void Pause() {}
    virtual void Slower() {}
    virtual void Faster() {}
    virtual void Reverse() {}
    virtual void ShowChart() {}

    /// The context menu's "Info": the information of the pressed element at
    /// the cursor.
    virtual void InfoPopup();
    /// Code 0 prints (in black and white when the settings say so); every
    /// other code is ignored.
    virtual void DoCommand(int code);
    /// The picture to the clipboard as an enhanced metafile and as PNG.
    virtual void CopyToCB();
    virtual void SetUp();
    /// Draws the page on a canvas for a drawing area of W x H pixels.
    virtual void SetPaint(tCanvas* canvas, int W, int H);
    /// Where the page lands in a drawing area and on a printer page.
    virtual tDrawParams PaintParams(int W, int H) const;
    virtual tDrawParams PrintParams(int PW, int PH) const;
    /// The settings (options dialog); disabled while there is none.
    virtual void Preferences();
    /// Opens the information of an element (or, without one, of the page)
    /// at a screen position.
    virtual void ShowElementInfo(tElement* element, int screenX, int screenY);
    /// The interpretation text of an element in the extended information
    /// window near a screen position.
    virtual void ShowExInfo(QWidget* owner, tElement* element, int screenX, int screenY);
    /// Prints the page on the program's printer, in this window's
    /// orientation when it has one (asking for a printer first when none
    /// is known; a printer that cannot start is reported).
    virtual void Print(bool Mono);
    /// Prints on printer (one page, this window's orientation when it has
    /// one, on a job of its own: the printer given is not changed); false
    /// when the printer could not start.
    virtual bool PrintOn(QPrinter& printer, bool Mono);
    /// The printer's page layout in this window's orientation.
    QPageLayout PrintLayout(QPageLayout layout) const;
    /// Asks for a file name and writes the metafile: an ".emf" name gets an
    /// enhanced metafile, any other name a Windows metafile.
    virtual void ExportWMF();
    /// Writes the metafile of the export to a file; false with a message.
    bool WriteMetafile(const QString& fileName, QString* error = nullptr);
    /// Writes a GIF image Size pixels wide; an empty name asks for one.
    /// Sizes under 10 are refused with a message.
    virtual void ExportGif(int32_t Size, const QString& FileName);
    virtual void TranslateMenus();

    /// The picture geometries of the clipboard, the metafile export and the
    /// GIF export of a given width.
    virtual tPictureGeometry CopyGeometry() const;
    virtual tPictureGeometry MetafileGeometry() const;
    virtual tPictureGeometry GifGeometry(int32_t Size) const;
    /// How large the page's texts stand beside it (TextPerPageScale) in
    /// every output, whatever its shape, zoom, resolution or kind: as in the
    /// GIF export, the picture the pages are laid out on.
    double PageTextScale() const;
    /// Draws the page into a picture of the geometry (a copy or an export).
    void DrawPicture(tCanvas* canvas, const tPictureGeometry& geometry) const { DrawPlaced(canvas, geometry.Params); }
    /// Draws the page where placement puts it, its texts at PageTextScale.
    void DrawPlaced(tCanvas* canvas, const tDrawParams& placement) const;
    /// Draws the page for printing on a canvas of a printer page PW x PH
    /// device pixels, with the settings' line factor and added points.
    void PrintDrawPage(tCanvas* canvas, int PW, int PH, bool Mono) const;
    /// The orientation printing uses; 0 keeps the printer's, 1 portrait,
    /// 2 landscape.
    virtual int PrintOrientation() const { return 0; }
    /// Draws the page on painter, active on printer whose origin is the
    /// paper's corner.
    void PrintPage(QPrinter& printer, QPainter& painter, bool Mono);

    /// Frees the page and the window at once (a window made only to print
    /// or export, never shown).
    void FreeWindow() { delete this; }

    void ZoomIn();
    void ZoomOut();
    /// Sets the zoom, kept between MinZoom and MaxZoom, and repaints.
    void SetZoom(double zoom);
    static constexpr double MinZoom = 0.1;
    static constexpr double MaxZoom = 10.0;

    /// Replaces the page (owned; the old one is freed) after a rebuild.
    void SetPage(tElement* page);
    /// What every rebuild of the page must be followed by.
    void PageRebuilt();

    // tMenuClient: graphic windows only clear the command flags.
    void FormActivate() override;

    // --- mouse, in drawing-area pixels (the area's events call them) ----------
    void FormMouseDown(Qt::MouseButton button, QPoint at);
    void FormMouseMove(QPoint at);
    void FormMouseUp(Qt::MouseButton button, QPoint at);

    TGraphicArea* DrawArea() const { return area_; }
    /// The colour the drawing area is filled with before painting.
    void SetColor(uint32_t colorRef);
    uint32_t Color() const { return color_; }

    QPointer<QWidget> InfoWindow;
    double Zoom = 1.0;
    tElement* Page = nullptr;
    tElement* HitElement = nullptr;
    bool KeepProportions = false;
    bool Dragging = false;
    bool MouseIsDown = false;
    int HelpContext = 3011;

    // The context menus and their items.
    QMenu* ContextMenu = nullptr;
    QAction* InfoPopupItem = nullptr;
    QAction* CopyItem = nullptr;
    QAction* N1 = nullptr;
    QAction* PreferencesItem = nullptr;
    QMenu* ClockMenu = nullptr;
    QAction* PauseItem = nullptr;
    QAction* SlowerItem = nullptr;
    QAction* FasterItem = nullptr;
    QAction* ReverseItem = nullptr;
    QAction* Copy2 = nullptr;
    QAction* ShowchartItem = nullptr;
    QAction* Preferences2 = nullptr;
    QMenu* TwoChartPopup = nullptr;
    QAction* CopyItem3 = nullptr;
    QAction* BirthOptions = nullptr;
    QAction* OtherChartOptions = nullptr;
    /// The menu a right click over the drawing opens.
    QMenu* PopupMenu = nullptr;
    /// Whether the next right-button release opens PopupMenu.
    bool AutoPopup = true;

    /// Where information pop-ups open (tests read it): the screen point
    /// passed to the last one.
    QPoint LastInfoPos;

    /// The options dialog; empty while the program has none (the
    /// Preferences items are then disabled). Returns the modal result.
    static std::function<int(QWidget* owner)>& OptionsDialog();

protected:
    /// Paints the page to a QImage of the area's size and shows it.
    void paintArea(QWidget* area);
    /// The layout row holding the drawing area (panels go beside it).
    class QHBoxLayout* Row() const { return row_; }
    /// The chart of an element whose click lists the aspects (the wheels and
    /// the aspect grid page); null for any other element.
    virtual tChart* AspectListChart(tElement* element) const;

private:
    void buildMenus();
    void closeInfoWindow();

    TGraphicArea* area_ = nullptr;
    QHBoxLayout* row_ = nullptr;
    uint32_t color_ = 0xFFFFFF;
    QPoint pressAt_;
};
