#pragma once

#include "engine/techniques/Aspects.h"
#include "graphics/elements/ChartElement.h"
#include "graphics/elements/SpreadList.h"

#include <QLine>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class tChart;
class tGPlanet;
class tHouseElement;
class tRecordElement;

/// The rotation of a wheel of a computed chart (radians): 0 without houses;
/// else by the settings' StartGraphic: 1 the Ascendant at 9 o'clock, 2 the
/// north node at 12 o'clock, any other value 0 degrees Aries at 9 o'clock.
double WheelRotation(const tChart* chart);

/// Records the degree ticks of a wheel: for every degree from 1 to 360 a
/// tick hanging inward from the given radius, every fifth twice as long.
void RecordDegreeTicks(tRecordElement& recorder, double radius, double rotation);

/// Records one aspect chord from p to q in the colour and line style of the
/// aspect kind's record, then returns the pen to solid and 1 pixel.
void RecordAspectChord(tRecordElement& recorder, int32_t kind, QPoint p, QPoint q);

/// What every wheel shares: the chart it draws (the first of the pair, not
/// owned; computed before the wheel is made), the rotation (radians) and
/// the aspects found by its last Compose. A wheel is placed at its centre,
/// is not movable, shows no short information (a click on it shows its
/// aspect list instead) and shows the interpretation of the chart's aspects.
class tWheelElement : public tChartElement {
public:
    tWheelElement(tElement* Parent, const tChartPair& Charts, int32_t HitRadius);

    void GetInfo(QString& Title, QString& Text) override;
    void GetExInfo(QString& Title, QString& Text) override;

    tChart* Chart;
    double Rotation;
    tAspectsCollection Aspects;
protected:
    /// Gives the glyph and cusp children made so far the wheel's SizeFactor
    /// and TextScale: a page that draws its wheels smaller than its picture
    /// (two wheels side by side) makes their texts smaller with them.
    void ShareSizeFactor();
    /// Moves the labels of the house cusps (the children made so far) that
    /// stand on about one circle apart from each other: the angles' labels
    /// stay on their cusps, the others move aside along the circle.
    void SpreadCuspLabels();
    /// Spreads glyphs standing on one circle of the given radius (page
    /// units) so that no two of them overlap, nor a glyph and a cusp label
    /// on or near that circle, nor a glyph and a line drawn across it.
    void SpreadGlyphs(const std::vector<tGPlanet*>& glyphs, double radius);
    /// The same for glyphs that stand on three staggered circles by their
    /// point's NUM mod 3, at (base + step x (NUM mod 3)) x radius.
    void SpreadStaggeredGlyphs(const std::vector<tGPlanet*>& glyphs, double base, double step, double radius);
    /// The lines drawn across the wheel's glyph circles, in its coordinates
    /// (page units): those of its house cusps, once their labels stand where
    /// they stay.
    virtual std::vector<QLine> CrossingLines();
    /// Fixed entries in a spreader for the lines that run across a circle
    /// where glyphs of the given size stand: each as wide as the angles it
    /// covers within half the glyphs' room of the circle.
    void AddLinesAcross(tSpreadList& spread, std::vector<std::unique_ptr<tSpreadRec>>& recs, double radius,
                        double glyphSize);
    /// Fixed entries in a spreader for the cusp labels (children) that a
    /// glyph of the given size on a circle of the given radius would run
    /// into; returns the width of the widest of them (page units).
    double AddLabelsNear(tSpreadList& spread, std::vector<std::unique_ptr<tSpreadRec>>& recs, double radius,
                         double glyphSize) const;
    /// How far from a cusp label a glyph of the given size stands clear of
    /// it, page units.
    double LabelRoom(double glyphSize, const tHouseElement& label) const;
    /// The room between two glyphs of a size on a circle, as a spreader's
    /// gap: the size times kGlyphRoom.
    int32_t GapFor(double size, double radius) const;

    /// Records the chords of the aspects in Aspects at the given radius:
    /// first points on chart first, second points on chart second.
    void RecordChords(tRecordElement& recorder, const tChart& first, const tChart& second, double radius);
};

/// Wheel style 1: a zodiac ring (R1 inner, R2 outer radius, page units) with
/// degree ticks and sign glyphs, the aspect chords ending on its inner
/// circle, the point glyphs spread outside it and the house cusps. The
/// position is the wheel's centre. Not movable.
class tWheel : public tWheelElement {
public:
    /// Only the first chart of the pair is drawn.
    tWheel(tElement* Parent, const tChartPair& Charts, int32_t R1, int32_t R2);
    ~tWheel() override;

    void Build() override;
    void Compose() override;

    /// The degree ticks and the aspect chords.
    virtual void DrawAspects(tRecordElement& recorder);

    int32_t R1;
    int32_t R2;
    tSpreadList Spread;

protected:
    /// Adds a glyph as a child and, when it is drawn, to the spreader.
    void AddSpreadGlyph(tPlanet* point);
    /// Frees the spreader's entries.
    void ClearSpread();
    /// Spreads the first chart's glyphs afresh from their points'
    /// longitudes, clear of the cusp labels and lines made so far.
    void SpreadFirstChart();
};

/// The style-1 bi-wheel: the first chart as tWheel, the second chart's
/// glyphs spread on a circle of their own outside the first chart's
/// (1.9 x R1) and its cusps outside the ring, chords between the two charts.
class tTwoWheel : public tWheel {
public:
    tTwoWheel(tElement* Parent, const tChartPair& Charts, int32_t R1, int32_t R2);

    void Build() override;
    /// The chords of the aspects between the two charts (compare orbs); no
    /// degree ticks.
    void DrawAspects(tRecordElement& recorder) override;

    tChart* SecondChart;
};

/// Wheel style 2: three circles (R1 and R2 the zodiac ring, R3 the innermost
/// circle), house lines across the inner disc, the glyphs inside on three
/// staggered radii, spread apart on each; no ticks and no chords. Not
/// movable.
class tUSWheel : public tWheelElement {
public:
    tUSWheel(tElement* Parent, const tChartPair& Charts, int32_t R1, int32_t R2, int32_t R3);

    void Build() override;
    void Compose() override;
    /// The house cusps' lines and the wheel's own house lines.
    std::vector<QLine> CrossingLines() override;

    int32_t R1;
    int32_t R2;
    int32_t R3;

private:
    /// The line of house n across the inner disc, from the zodiac ring to
    /// the innermost circle; false when the chart lacks that cusp.
    bool HouseLine(int n, QLine& line) const;
};

/// The style-2 bi-wheel: the first chart inside, the second chart's glyphs
/// spread on one circle outside the ring (1.75 x R1) and its cusps outside
/// the ring.
class tUSTwoWheel : public tUSWheel {
public:
    tUSTwoWheel(tElement* Parent, const tChartPair& Charts, int32_t R1, int32_t R2, int32_t R3);

    void Build() override;

    tChart* SecondChart;
};

/// The order in which a wheel creates the elements of a chart's points.
enum class tWheelOrder {
    CuspsBetween,  // points 1 to 12, the cusps, then the further points
    CuspsFirst,    // the cusps, points 1 to 12, then the further points
    SecondChart,   // as CuspsBetween, without the second chart's house rulers
};

/// Calls point for every point a wheel draws as a glyph and cusp for every
/// house cusp (only when the chart has houses), in the given order; points
/// the chart does not hold are skipped.
void ForEachWheelPoint(const tChart& chart, tWheelOrder order, const std::function<void(tPlanet*)>& point,
                       const std::function<void(tPlanet*)>& cusp);

/// Whether a bi-wheel draws a further point (list position 25 onward) of
/// its second chart: all but those with NUM 36 to 48 (the house rulers).
bool DrawnOnSecondChart(const tPlanet& point);
