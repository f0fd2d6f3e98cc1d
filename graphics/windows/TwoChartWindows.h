#pragma once

#include "graphics/windows/qn_gw.h"

#include <memory>

/// A deep copy of a chart as it stands: birth data, results, settings of
/// the chart and every point with its computed place and flags. Nothing is
/// computed again.
std::unique_ptr<tChart> ChartAsShown(const tChart& chart);

/// The bi-wheels of a chart and a second chart (a transit, a compare-to-day
/// or synastry chart): the first chart in its lower colours, the second in
/// its upper ones, on the background's upper colour. A second chart is
/// required: Create refuses to make one without it.
class TTwoGraphWindow : public TAstroGraphicWindow {
public:
    /// style 1 (tTwoGraph) or 2 (tUSTwoGraph); title and help of the kind.
    TTwoGraphWindow(QWidget* owner, const tChart& chart1, const tChart& chart2, int style, int titleText,
                    int helpContext);
    int Style;
};

/// The style-2 twin; its own name for the class tests of callers.
class TUSTwoGraphWindow : public TTwoGraphWindow {
public:
    TUSTwoGraphWindow(QWidget* owner, const tChart& chart1, const tChart& chart2, int titleText, int helpContext)
        : TTwoGraphWindow(owner, chart1, chart2, 2, titleText, helpContext) {}
};

class tTransitsGWindow : public TTwoGraphWindow {
public:
    tTransitsGWindow(QWidget* owner, const tChart& c1, const tChart& c2) : TTwoGraphWindow(owner, c1, c2, 1, 75, 308) {}
};
class tCompareDayGWindow : public TTwoGraphWindow {
public:
    tCompareDayGWindow(QWidget* owner, const tChart& c1, const tChart& c2)
        : TTwoGraphWindow(owner, c1, c2, 1, 76, 3011) {}
};
class tCompare2GWindow : public TTwoGraphWindow {
public:
    tCompare2GWindow(QWidget* owner, const tChart& c1, const tChart& c2) : TTwoGraphWindow(owner, c1, c2, 1, 78, 3011) {}
};
class tTransitsGUSWindow : public TUSTwoGraphWindow {
public:
    tTransitsGUSWindow(QWidget* owner, const tChart& c1, const tChart& c2) : TUSTwoGraphWindow(owner, c1, c2, 75, 308) {}
};
class tCompareDayGUSWindow : public TUSTwoGraphWindow {
public:
    tCompareDayGUSWindow(QWidget* owner, const tChart& c1, const tChart& c2)
        : TUSTwoGraphWindow(owner, c1, c2, 76, 3011) {}
};
class tCompare2GUSWindow : public TUSTwoGraphWindow {
public:
    tCompare2GUSWindow(QWidget* owner, const tChart& c1, const tChart& c2)
        : TUSTwoGraphWindow(owner, c1, c2, 78, 3011) {}
};

/// Two wheels side by side (style 1 or 2): the first chart left, the
/// second right. A second chart is required. The page is wider than its
/// square: every picture of it, on the screen, the printer, the clipboard
/// and in the exports, shows all of it (SideBySideBox), centred.
class TSideBySideWindow : public TAstroGraphicWindow {
public:
    TSideBySideWindow(QWidget* owner, const tChart& chart1, const tChart& chart2, int style = 1);

    tDrawParams PaintParams(int W, int H) const override;
    tDrawParams PrintParams(int PW, int PH) const override;
    tPictureGeometry CopyGeometry() const override;
    tPictureGeometry MetafileGeometry() const override;
    tPictureGeometry GifGeometry(int32_t Size) const override;

    int Style;
};

class TUSSideBySideWindow : public TSideBySideWindow {
public:
    TUSSideBySideWindow(QWidget* owner, const tChart& chart1, const tChart& chart2)
        : TSideBySideWindow(owner, chart1, chart2, 2) {}
};

/// The wheel of a mid-points chart: the caller's first chart shown exactly
/// as it is (its points are mid-points computed by the caller, which the
/// calculation would not give again), in a copy of the window's own, so
/// the panel's toggles never reach the caller's chart and the window
/// outlives it safely. style 1 (tDaisyGraph) or 2 (tUSGraph).
class TMidGraphWindow : public TAstroGraphicWindow {
public:
    TMidGraphWindow(QWidget* owner, const tChart& chart1, const tChart& chart2, int style = 1);
    int Style;
};

class TUSMidGraphWindow : public TMidGraphWindow {
public:
    TUSMidGraphWindow(QWidget* owner, const tChart& chart1, const tChart& chart2)
        : TMidGraphWindow(owner, chart1, chart2, 2) {}
};
