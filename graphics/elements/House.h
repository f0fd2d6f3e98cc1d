#pragma once

#include "graphics/elements/ChartElement.h"

#include <QLine>
#include <QPoint>
#include <QRectF>

#include <vector>

class tPlanet;
class tRecordElement;

/// What every house cusp element of a wheel shares: the cusp (ids 13 to 24,
/// not owned), the wheel's rotation (radians) and two of its radii (page
/// units). The position is where the cusp's label stands; everything
/// recorded is relative to it. A hidden cusp draws nothing and is never hit.
class tHouseElement : public tChartElement {
public:
    tHouseElement(tElement* Parent, tPlanet* Cusp, double R1, double R2, double Rotation);

    /// The chart's name and the cusp's name as title; sign, degree,
    /// longitude and the house system as text.
    void GetInfo(QString& Title, QString& Text) override;
    /// The cusp's interpretation; the title is left as the caller passed it.
    void GetExInfo(QString& Title, QString& Text) override;
    void Compose() override;

    /// The cusp line, its marker and the label, at angle a (radians,
    /// rotation taken off).
    virtual void DrawCusp(tRecordElement& recorder, double a) = 0;
    /// The tick where the house's zone begins, at angle b.
    virtual void DrawHouseStart(tRecordElement& recorder, double b);
    /// Colours and styles, then the cusp and the house start.
    virtual void DrawHouse(tRecordElement& recorder);

    /// True for the cusps of houses 1, 4, 7 and 10.
    bool IsAngle() const;
    /// The distance of the label from the wheel's centre (page units).
    double LabelRadius() const;
    /// Moves the label along its circle to a longitude (degrees): the
    /// spreader's place for it when a neighbour stood too close.
    void MoveLabel(double lonDeg);
    /// Puts the label on the cusp's longitude at another radius.
    void SetLabelRadius(double radius);
    /// How high the label stands on a square picture, page units.
    double LabelSize() const;
    /// Where the label stands when its cusp's line would run through it:
    /// nothing to do here (see tHouse and tHouse2). The wheels call it once
    /// the label has its size, before they spread the labels.
    virtual void PlaceLabelClear() {}
    /// The lines the element draws, in its wheel's coordinates (page units):
    /// what the glyphs around the wheel keep clear of.
    std::vector<QLine> Lines();

    tPlanet* Cusp;
    double Rotation;
    double R1;
    double R2;
    /// Where the cusp's line ends, relative to the wheel: the label's place,
    /// which stays on the line when the label of an angle stands beside it.
    QPoint Anchor;

protected:
    /// Puts the label on the cusp's longitude at the given radius: the angles
    /// (houses 1, 4, 7 and 10) at angleRadius, the other cusps at otherRadius.
    void PlaceLabel(double angleRadius, double otherRadius);
    /// Puts the label beside the cusp's line, towards the growing longitudes
    /// (in the house that begins there), as near the radius as it may stand
    /// between the zodiac ring (R2) and the highest radius, clear of the line
    /// and of both by a third of the label's height.
    void PlaceBeside(double radius, double highest);
    /// The point relative to the label of a point relative to the wheel.
    QPoint FromLabel(QPoint p) const { return p - QPoint(X, Y); }
    /// The box of the texts DrawLabel records, around the label's position
    /// (page units; every character taken as wide as a capital).
    QRectF LabelBox() const;
    /// The box the element's lines keep out of: the label's, with room to
    /// spare around it.
    QRectF ClearBox() const;
    /// The point at radius (page units) and angle a, relative to the label.
    QPoint At(double radius, double a) const;
    /// The label at the element's position: glyph string and degree label by
    /// ShowSymbol and ShowDegree. alignTop: without ShowSymbol the text is
    /// aligned centred at the top (the ring wheels' cusps).
    void DrawLabel(tRecordElement& recorder, bool alignTop = false);
    /// The cusp's longitude and the start of its house's zone as angles on
    /// the wheel (radians, rotation taken off).
    double CuspAngle() const;
    double StartAngle() const;
    /// Colours and line style of the cusp.
    void RecordCuspPen(tRecordElement& recorder);
};

/// A cusp of the style-1 wheel: a line from just inside the zodiac ring to
/// the label, an arrow at the Ascendant reaching 1.45 x R2 and a fork at
/// the other angles reaching 1.45 x R2 as well, so that a wheel of R2 3400
/// stays on its page.
class tHouse : public tHouseElement {
public:
    tHouse(tElement* Parent, tPlanet* Cusp, double R1, double R2, double Rotation);

    void DrawCusp(tRecordElement& recorder, double a) override;
    /// The label of an angle, which would stand on its marker, stands beside
    /// it, between the zodiac ring and where the marker spreads sideways.
    void PlaceLabelClear() override;

protected:
    /// Where the label of an angle stands on its marker, page units from
    /// the centre.
    virtual double AngleLabelRadius() const { return 1.2 * R2; }
    /// How far the markers of the angles reach beyond R2, as a share of the
    /// style-1 reach: a radius k x R2 of the marker is drawn at
    /// (1 + (k - 1) x MarkerReach) x R2.
    virtual double MarkerReach() const { return 1.0; }
    /// The radius of a marker's point given as k x R2 for style 1.
    double Reach(double k) const { return (1.0 + (k - 1.0) * MarkerReach()) * R2; }
    /// Where an angle's marker begins to spread sideways: the barbs of the
    /// Ascendant's arrow, the tip of the other angles' forks.
    double MarkerSpreads() const;
};

/// A cusp of the style-2 wheel (R2: its outer zodiac radius). Its markers
/// reach half as far beyond the ring as those of style 1: the style-2
/// wheel fills more of its page. The label of an angle, which would stand
/// on its marker, stands beside it, in the house that begins there.
class tUSHouse : public tHouse {
public:
    tUSHouse(tElement* Parent, tPlanet* Cusp, double Rotation, double R1, double R2);

protected:
    double MarkerReach() const override { return 0.5; }
    double AngleLabelRadius() const override { return 1.10 * R2; }
};

/// A cusp of the first chart of the style-2 bi-wheel: a plain line from the
/// zodiac ring's inner circle to the label, which stands at 1.05 x R1 for
/// the angles as for the other cusps.
class tUSTwoHouse : public tUSHouse {
public:
    tUSTwoHouse(tElement* Parent, tPlanet* Cusp, double Rotation, double R1, double R2);

    /// Its labels have no markers to keep off: they stay where they are.
    void PlaceLabelClear() override;

    void DrawCusp(tRecordElement& recorder, double a) override;
    void DrawHouseStart(tRecordElement& recorder, double b) override;
};

/// A cusp of the second chart of the style-1 bi-wheel: a plain line from
/// inside the ring to the label outside it; the label of an angle stands
/// beside the line's end.
class tHouse2 : public tHouseElement {
public:
    tHouse2(tElement* Parent, tPlanet* Cusp, double R1, double R2, double Rotation);

    void DrawCusp(tRecordElement& recorder, double a) override;
    void DrawHouse(tRecordElement& recorder) override;
    void PlaceLabelClear() override;
};

/// A cusp of the second chart of the style-2 bi-wheel; as tHouse2.
class tUSHouse2 : public tHouse2 {
public:
    using tHouse2::tHouse2;
};

/// A cusp of the three- and four-ring wheels: the label in the house band;
/// the axis across the inner disc and an arrow into the zodiac band for the
/// Ascendant and the Midheaven, a line across the house band for the
/// Descendant and the Imum Coeli; two house-start ticks.
class tHouse3 : public tHouse {
public:
    tHouse3(tElement* Parent, tPlanet* Cusp, double R1, double R2, double R3, double R4, double Rotation);

    void DrawCusp(tRecordElement& recorder, double a) override;
    void DrawHouseStart(tRecordElement& recorder, double b) override;
    /// Its labels stand in the aspect disc, where no line of theirs runs.
    void PlaceLabelClear() override {}

    double R3;
    double R4;
};
