#pragma once

#include "graphics/elements/ChartElement.h"

#include <QPoint>

#include <array>
#include <cstdint>

class tPlanet;
class tRecordElement;

/// One chart point drawn by a chart element: its glyph (or short name) with
/// an optional degree label, and two mark lines that tie the glyph to the
/// point's true longitude on a ring. The position (X, Y) is where the glyph
/// stands; Point1 and Point2 are relative to the parent's origin, DrawOffset
/// displaces the glyph from the position (all page units). A hidden point
/// draws nothing and is never hit.
class tGPlanet : public tChartElement {
public:
    tGPlanet(tElement* Parent, tPlanet* Body, QPoint Position, QPoint Point1, QPoint Point2, double Rotation);

    /// The chart's name and the point's name as title; sign, degree,
    /// retrograde flag, longitude, latitude and house as text.
    void GetInfo(QString& Title, QString& Text) override;
    /// The point's interpretation.
    void GetExInfo(QString& Title, QString& Text) override;
    void Compose() override;

    /// The glyph and its degree label.
    virtual void DrawGlyph(tRecordElement& recorder);
    /// How far across the glyph (with its degree label, when it has one)
    /// stands on a square picture, page units.
    double GlyphSize() const;
    /// The mark lines, then the glyph or the short name.
    virtual void DrawMarks(tRecordElement& recorder);

    tPlanet* Body;    // not owned
    double Rotation;  // radians
    QPoint Point1;
    QPoint Point2;
    QPoint DrawOffset;
    bool WithDegree;

protected:
    /// The glyph when ShowSymbol is set and the point has a glyph string,
    /// else the short name under the glyph's place.
    void DrawGlyphOrName(tRecordElement& recorder);
};

/// The room a spread glyph takes, as a share of its GlyphSize: glyphs
/// differ in width and texts are rounded to whole points, so a glyph is
/// given room to spare beside its neighbours.
constexpr double kGlyphRoom = 1.3;

/// Glyph of the style-1 wheel: marks across the zodiac ring, glyph outside
/// it (placed by the spreader).
class tWheelPlanet : public tGPlanet {
public:
    tWheelPlanet(tElement* Parent, tPlanet* Body, double Rotation, int32_t R1, int32_t R2);
};

/// Glyph of the style-2 wheel: inside the house circle on one of three
/// staggered radii; its marks are always drawn.
class tUSWheelPlanet : public tGPlanet {
public:
    tUSWheelPlanet(tElement* Parent, tPlanet* Body, double Rotation, int32_t R1, int32_t R2);

    void DrawMarks(tRecordElement& recorder) override;

protected:
    tUSWheelPlanet(tElement* Parent, tPlanet* Body, QPoint Position, QPoint Point1, QPoint Point2, double Rotation);
};

/// Glyph of the second chart of the style-1 bi-wheel, outside the ring on
/// one of three staggered radii.
class tWheelPlanet2 : public tGPlanet {
public:
    tWheelPlanet2(tElement* Parent, tPlanet* Body, double Rotation, int32_t R1, int32_t R2);
};

/// Glyph of the second chart of the style-2 bi-wheel.
class tUSWheelPlanet2 : public tGPlanet {
public:
    tUSWheelPlanet2(tElement* Parent, tPlanet* Body, double Rotation, int32_t R1, int32_t R2);
};

/// Glyph of the three-ring wheel: in the house band on one of three
/// staggered radii, marked from just outside the zodiac band's inner edge.
class tWheel3Planet : public tUSWheelPlanet {
public:
    /// R3: the wheel's inner edge of the zodiac band.
    tWheel3Planet(tElement* Parent, tPlanet* Body, double Rotation, int32_t R3);
};

/// Glyph of the four-ring wheel; the same as the three-ring one.
class tWheel4Planet : public tWheel3Planet {
public:
    using tWheel3Planet::tWheel3Planet;
};

/// A point's glyph at the left edge of a line graph and its track over the
/// graph's 21 dates (longitudes in degrees, written by the graph).
class tGridPlanet : public tGPlanet {
public:
    /// ColWidth, RowHeight: the graph's column width and row height.
    tGridPlanet(tElement* Parent, tPlanet* Body, int32_t ColWidth, int32_t RowHeight);

    void Compose() override;

    std::array<double, 21> Track{};
    int32_t ColWidth;
    int32_t RowHeight;
};

/// A natal point's glyph on the one-planet transit graph with a horizontal
/// line and label for each aspect angle a transit can make to it.
class tAspGridPlanet : public tGPlanet {
public:
    tAspGridPlanet(tElement* Parent, tPlanet* Body, double NatalLongitude, int32_t ColWidth, int32_t RowHeight);

    void Compose() override;

    double NatalLongitude;  // degrees
    int32_t ColWidth;
    int32_t RowHeight;
};
