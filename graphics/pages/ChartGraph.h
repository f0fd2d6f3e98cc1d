#pragma once

#include "graphics/elements/ChartElement.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class tChart;
class tTextElement;

/// The root of the display list of one picture of one or two charts. It
/// keeps pointers to the charts of its owner (a window or an HTML page),
/// never copies: the owner keeps them alive as long as the page exists, and
/// a change to them shows after Rebuild. The page only places elements;
/// their positions are relative to its root, which every wheel page puts at
/// the centre (5000, 5000) of the 10000 x 10000 page-unit drawing area.
class tChartGraph : public tDrawing {
public:
    explicit tChartGraph(const tChartPair& Charts);

    /// The first chart's first name and name; its date and time, place and
    /// time zone ("Adjust" and the zone in six places with two decimals).
    void GetInfo(QString& Title, QString& Text) override;

    /// Before drawing, the labels that keep clear are shortened where the
    /// rest of the page would run through them on this canvas (LabelFit).
    void Draw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX, int32_t PctY,
              int32_t LineFactor) override;
    void PrintDraw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                   int32_t PctY, int32_t LineFactor, int32_t CharAdd, bool Mono) override;

    /// The pair as the elements take it.
    tChartPair Charts() const { return {Chart1, Chart2}; }

    /// A chart text as a picture or a caption shows it: without the control
    /// characters an import may have left in it.
    static QString Shown(const std::string& text);
    /// The chart's name, a blank and its first name, as shown.
    static QString NameText(const tChart& chart);
    /// The chart's date, a blank and its time.
    static QString DateTimeText(const tChart& chart);
    /// How a window's caption names a chart: by its name, with its first
    /// name where withFirstName, trimmed; a chart without a name by its
    /// first name, and one without either (a chart of the current moment)
    /// by its date and time, as a text window's caption names it.
    static QString CaptionName(const tChart& chart, bool withFirstName);

    tChart* Chart1;
    tChart* Chart2;

protected:
    /// A label at an absolute page position (page units from the drawing
    /// area's top-left corner) in the font and colour of the "Text" display
    /// record; alignment 0 puts the text's top-left corner at the point, 10
    /// its bottom-right corner.
    tTextElement* AddLabel(int32_t x, int32_t y, const QString& text, uint16_t align);
    /// How a chart is headed in its corner: by its name when it has one
    /// (a two-chart page names birth charts only), else by the name of its
    /// kind where byKind allows (a progressed or a return chart), else by
    /// its date and time; and the date-and-time line that goes with the
    /// heading, empty where the heading already says it. So every chart of
    /// a page shows its moment.
    struct tHeading {
        QString Title;
        QString Moment;
    };
    static tHeading HeadingOf(const tChart& chart, bool byKind);
    /// The label of a heading, kept clear of the rest of the page.
    tTextElement* AddHeading(int32_t x, int32_t y, const QString& text, uint16_t align);
    /// The name of a chart type (progression, returns, mid-points, transit
    /// and compare-to-day moments); empty for a birth chart.
    static QString KindText(int chartType);
};

/// Label alignments of the pages: the text's top-left corner at the point,
/// or its bottom-right corner.
namespace tLabelAlign {
constexpr uint16_t TopLeft = 0, TopRight = 2, BottomRight = 10;
}  // namespace tLabelAlign

/// The pages of one chart: its heading (name, kind or moment) in the
/// top-left corner, its date and time in another corner of the picture
/// unless the heading says them, and the elements of the kind.
class tOneChartGraph : public tChartGraph {
public:
    explicit tOneChartGraph(const tChartPair& Charts);

    void Build() override;

    /// Where the date line stands (absolute page units) and how it is
    /// aligned there: the bottom-right corner of the square picture.
    struct tCorner {
        QPoint At;
        uint16_t Align;
    };
    virtual tCorner DateCorner() const { return {QPoint(10000, 10000), tLabelAlign::BottomRight}; }

protected:
    /// Adds the wheel and any further elements of the kind.
    virtual void AddElements() = 0;
};

/// Wheel style 1.
class tDaisyGraph : public tOneChartGraph {
public:
    explicit tDaisyGraph(const tChartPair& Charts);

protected:
    void AddElements() override;
};

/// Wheel style 2.
class tUSGraph : public tOneChartGraph {
public:
    explicit tUSGraph(const tChartPair& Charts);

protected:
    void AddElements() override;
};

/// Wheel style 3.
class tDaisyGraph03 : public tOneChartGraph {
public:
    explicit tDaisyGraph03(const tChartPair& Charts);

protected:
    void AddElements() override;
};

/// Wheel style 4.
class tDaisyGraph04 : public tOneChartGraph {
public:
    explicit tDaisyGraph04(const tChartPair& Charts);

protected:
    void AddElements() override;
};

/// A wheel in the upper part of the page beside an aspect grid and a data
/// table: in landscape layout (wheel right, grid and table left) or in
/// portrait layout (wheel top left, grid below it, table right). Style is
/// the wheel style 1 to 4.
class tLayoutGraph : public tOneChartGraph {
public:
    enum class tLayout { Landscape, Portrait };

    tLayoutGraph(const tChartPair& Charts, tLayout Layout, int Style);

    /// The landscape picture shows the page's upper 10000 x 7500 units and
    /// the portrait picture its left 7500 x 10000: the date stands in the
    /// bottom-right corner of the one and, the data table filling that
    /// corner, in the top-right corner of the other.
    tCorner DateCorner() const override;

    tLayout Layout;
    int Style;

protected:
    void AddElements() override;
};

class tDaisyGraph11 : public tLayoutGraph {
public:
    explicit tDaisyGraph11(const tChartPair& Charts);
};
class tDaisyGraph12 : public tLayoutGraph {
public:
    explicit tDaisyGraph12(const tChartPair& Charts);
};
class tDaisyGraph13 : public tLayoutGraph {
public:
    explicit tDaisyGraph13(const tChartPair& Charts);
};
class tDaisyGraph14 : public tLayoutGraph {
public:
    explicit tDaisyGraph14(const tChartPair& Charts);
};
class tDaisyGraph21 : public tLayoutGraph {
public:
    explicit tDaisyGraph21(const tChartPair& Charts);
};
class tDaisyGraph22 : public tLayoutGraph {
public:
    explicit tDaisyGraph22(const tChartPair& Charts);
};
class tDaisyGraph23 : public tLayoutGraph {
public:
    explicit tDaisyGraph23(const tChartPair& Charts);
};
class tDaisyGraph24 : public tLayoutGraph {
public:
    explicit tDaisyGraph24(const tChartPair& Charts);
};

/// The clock page: the first chart's date and time in the top-left corner
/// (set again at every Compose, as the clock advances the chart) and a
/// style-1 wheel; no name. Step is the clock step in minutes, kept only.
class tClockGraph : public tChartGraph {
public:
    tClockGraph(const tChartPair& Charts, int32_t Step);

    void Build() override;
    void Compose() override;

    int32_t Step;
    tTextElement* DateLabel = nullptr;  // owned by the page as a child
};

/// The pages of two charts: each chart labelled in its own corner, the
/// first top left, the second bottom right (a birth chart by its name and,
/// unless the name says its moment, on a second line towards the wheel its
/// date and time; any other chart, or a birth chart without a name, by its
/// date and time), and a bi-wheel or two wheels.
class tTwoChartGraph : public tChartGraph {
public:
    explicit tTwoChartGraph(const tChartPair& Charts);

    void Build() override;

    /// Page units between the two lines of a corner label: room for the
    /// largest text a picture draws (a metafile's doubled one).
    static constexpr int32_t LineStep = 450;

protected:
    virtual void AddElements() = 0;
};

/// The style-1 bi-wheel page.
class tTwoGraph : public tTwoChartGraph {
public:
    explicit tTwoGraph(const tChartPair& Charts);

protected:
    void AddElements() override;
};

/// The style-2 bi-wheel page.
class tUSTwoGraph : public tTwoChartGraph {
public:
    explicit tUSTwoGraph(const tChartPair& Charts);

protected:
    void AddElements() override;
};

/// Two style-1 wheels side by side: the first chart left, the second right.
class tSideBySideGraph : public tTwoChartGraph {
public:
    explicit tSideBySideGraph(const tChartPair& Charts);

protected:
    void AddElements() override;
};

/// Two style-2 wheels side by side.
class tUSSideBySideGraph : public tTwoChartGraph {
public:
    explicit tUSSideBySideGraph(const tChartPair& Charts);

protected:
    void AddElements() override;
};

/// The numbers by which the settings' default graphic and the HTML pages
/// choose a one-chart wheel page: 1 to 4, 11 to 14 and 21 to 24.
const std::vector<int>& WheelGraphKinds();
/// A new one-chart wheel page of a kind number (not built); nullptr for a
/// number that names none.
tChartGraph* NewWheelGraph(int kind, const tChartPair& Charts);
