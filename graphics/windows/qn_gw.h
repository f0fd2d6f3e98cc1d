#pragma once

#include "engine/chart/DateTimeRec.h"
#include "graphics/elements/ChartElement.h"
#include "graphics/windows/Graph_w.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QLabel;
class QSpinBox;
class QTimer;
class QToolButton;
class tChart;
class tChartGraph;

/// A graphic window that shows a chart page drawn from charts of its own:
/// it copies and computes the charts it is given (the caller keeps its
/// own), and its tool panel on the right of the drawing toggles the chart
/// points, the house cusps and the four aspect families, and sets the orb
/// percentage and the zoom. A left click on a point button acts on the
/// first chart, a right click on the second. Panel changes alter the
/// window's copies only, then rebuild the page.
class TAstroGraphicWindow : public TGraphicWindow {
public:
    /// chart1 is required; chart2 may be null.
    TAstroGraphicWindow(QWidget* owner, const tChart& chart1, const tChart* chart2);
    ~TAstroGraphicWindow() override;

    void SetUp() override;
    void Preferences() override;
    void TranslateMenus() override;
    void FormActivate() override;

    bool PointShown(int id) const;
    void SetPointShown(int id, bool shown);
    void ShowToolPanel(bool visible);
    /// Flips the shown flag of a point of the second chart; nothing without one.
    void TogglePoint2(int id);
    /// Rebuilds the page and repaints.
    void Redraw();
    /// Opens the aspect table window of this window's charts as a window
    /// of its own beside the frame; it closes with this window.
    virtual void AspectGrid();

    // The panel's handlers.
    void PointButtonClick(int index);
    void HousesSBClick();
    void HousesSBRightClick();
    /// bit: 1 A+, 2 A-, 4 a+, 8 a-.
    void AspectFamilyClick(int bit);
    void OrbSEChange(int value);
    void ZoomSEChange(int value);

    /// The window's own charts (the second may be null) and their pair.
    std::unique_ptr<tChart> FirstChart;
    std::unique_ptr<tChart> SecondChart;
    tChartPair Charts;

    QWidget* Panel1 = nullptr;
    QToolButton* AAPlusSB = nullptr;
    QToolButton* AAMinusSB = nullptr;
    QToolButton* APlusSB = nullptr;
    QToolButton* AMinusSB = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* OrbSE = nullptr;
    QSpinBox* ZoomSE = nullptr;
    /// SpeedButton1 .. SpeedButton12, then AscSB and MidHSB.
    std::array<QToolButton*, 14> PointButtons{};
    QToolButton* HousesSB = nullptr;

    /// The point ids of the point buttons, in order.
    static const std::array<int, 14>& PointButtonIds();
    /// The cusps that "II-XII" toggles: houses 2 to 12 but the tenth.
    static const std::array<int, 10>& HouseButtonIds();

protected:
    /// Creates, builds and composes the page of a kind on the window's
    /// charts and takes it; title is the caption's text number.
    void SetChartPage(tChartGraph* page, int titleText, int helpContext);
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// The panel's buttons show the first chart's points and families.
    void syncButtons();

private:
    void buildPanel();
};

/// The one-chart wheels by kind number (1 to 4, 11 to 14, 21 to 24).
class TDaisyGraphWindow : public TAstroGraphicWindow {
public:
    TDaisyGraphWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, int kind);
    int Kind;
};

class TDaisyGraph01Window : public TDaisyGraphWindow {
public:
    TDaisyGraph01Window(QWidget* owner, const tChart& chart1, const tChart* chart2)
        : TDaisyGraphWindow(owner, chart1, chart2, 1) {}
};
class TDaisyGraph02Window : public TDaisyGraphWindow {
public:
    TDaisyGraph02Window(QWidget* owner, const tChart& chart1, const tChart* chart2)
        : TDaisyGraphWindow(owner, chart1, chart2, 2) {}
};
class TDaisyGraph03Window : public TDaisyGraphWindow {
public:
    TDaisyGraph03Window(QWidget* owner, const tChart& chart1, const tChart* chart2)
        : TDaisyGraphWindow(owner, chart1, chart2, 3) {}
};
class TDaisyGraph04Window : public TDaisyGraphWindow {
public:
    TDaisyGraph04Window(QWidget* owner, const tChart& chart1, const tChart* chart2)
        : TDaisyGraphWindow(owner, chart1, chart2, 4) {}
};

/// Landscape layout pages (wheel beside the grids, 4:3): painted, printed
/// and exported in a 4:3 frame, printed in landscape orientation.
class TLandscapeWindow : public TDaisyGraphWindow {
public:
    using TDaisyGraphWindow::TDaisyGraphWindow;
    tDrawParams PaintParams(int W, int H) const override;
    tDrawParams PrintParams(int PW, int PH) const override;
    tPictureGeometry CopyGeometry() const override;
    tPictureGeometry MetafileGeometry() const override;
    tPictureGeometry GifGeometry(int32_t Size) const override;
    int PrintOrientation() const override { return 2; }
};

/// Portrait layout pages (3:4): printed in portrait orientation.
class TPortraitWindow : public TDaisyGraphWindow {
public:
    using TDaisyGraphWindow::TDaisyGraphWindow;
    tDrawParams PaintParams(int W, int H) const override;
    tDrawParams PrintParams(int PW, int PH) const override;
    tPictureGeometry CopyGeometry() const override;
    tPictureGeometry MetafileGeometry() const override;
    tPictureGeometry GifGeometry(int32_t Size) const override;
    int PrintOrientation() const override { return 1; }
};

/// The window kind of a wheel kind number; nullptr for a number that names
/// none. The window is not shown yet.
TAstroGraphicWindow* NewWheelWindow(int kind, QWidget* owner, const tChart& chart1, const tChart* chart2);

/// The landscape and portrait geometry, without a window.
tDrawParams LandscapePaintParams(int W, int H, bool keep, double zoom);
tDrawParams LandscapePrintParams(int PW, int PH, bool keep, double zoom);
tDrawParams PortraitPaintParams(int W, int H, bool keep, double zoom);
tDrawParams PortraitPrintParams(int PW, int PH, bool keep, double zoom);
