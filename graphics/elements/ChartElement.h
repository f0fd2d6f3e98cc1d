#pragma once

#include "engine/chart/DateTimeRec.h"
#include "graphics/display/Element.h"

#include <QPoint>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

class tChart;
class tOptionItem;
class tPlanet;
class tRecordElement;

/// The chart pair a page hands to its elements: the first chart and the
/// second one or none. Neither is owned; the window or page that made them
/// keeps them alive as long as the elements exist.
struct tChartPair {
    tChart* First = nullptr;
    tChart* Second = nullptr;
};

/// Base of every element that draws a chart. Display attributes (colours,
/// line widths, fonts, glyph strings) are read when the element composes,
/// never when it draws, so a changed setting shows after the next Compose.
/// SizeFactor is in percent: every font size in points taken from a display
/// record or a point is multiplied by it to give the recorded text size, and
/// some glyphs lower their baseline by it (page units).
class tChartElement : public tElement {
public:
    explicit tChartElement(tElement* Parent);

    int32_t SizeFactor = 80;
    /// How many times as large beside the page its texts stand as the text
    /// size rule makes them on a page that fills its picture: 1 but on the
    /// side-by-side pages, whose pictures show more than the page's square.
    double TextScale = 1.0;

    /// The recorded text size of a font size in points.
    int32_t TextSize(int32_t fontSizePt) const { return fontSizePt * SizeFactor; }
    /// How high a text of a font size in points stands, page units.
    double TextHeight(int32_t fontSizePt) const;
    /// How wide a text stands, page units, in a font (name, character set,
    /// size in points) of this element: its advance in the font the
    /// canvases draw it with, at the height TextHeight gives.
    double TextWidth(const QString& fontName, int32_t charset, int32_t fontSizePt, const QString& text) const;
    /// Records sign s (1..12) centred on the baseline at (x, y): its glyph,
    /// baseline lowered by 2 x SizeFactor, with ShowSymbol; else its
    /// abbreviation, lowered by SizeFactor.
    void RecordSignGlyph(tRecordElement& recorder, int sign, QPoint at) const;

protected:
    /// |round(FONTSIZE x SizeFactor x PPI / divisor)|: how far a glyph with
    /// a degree label is raised and its label lowered (PPI of the screen).
    int32_t LabelOffset(int32_t fontSizePt, int32_t divisor) const;
};

/// Character set numbers of recorded text styles.
namespace tCharset {
constexpr int32_t Default = 1;  // house-cusp labels and degree labels
constexpr int32_t Symbol = 2;   // glyphs of points, signs and aspects
}  // namespace tCharset

/// Text-alignment values the chart elements record (horizontal + vertical).
namespace tElementAlign {
constexpr uint16_t CentreTop = 6, CentreBottom = 14, LeftBaseline = 24, RightBaseline = 26,
                   CentreBaseline = 30;
}  // namespace tElementAlign

/// The point at radius (page units) of a longitude (degrees) on a wheel
/// turned by rotation (radians): 0 degrees at 9 o'clock for rotation 0,
/// longitudes growing counter-clockwise on the screen (y grows downwards).
QPoint PolarPoint(double lonDeg, double radius, double rotation);
/// The point at radius of an angle (radians, rotation already taken off).
QPoint AnglePoint(double angleRad, double radius);
/// Each coordinate of p times k, rounded.
QPoint ScaledPoint(QPoint p, double k);
/// Whether some part of the segment from a to b lies inside the box, and
/// which (from and to, 0 at a and 1 at b), by Liang and Barsky's clipping.
bool SegmentInBox(QPointF a, QPointF b, const QRectF& box, double& from, double& to);

/// x rounded to d decimals, padded on the left with blanks to w characters.
QString FixedText(double x, int w, int d);
/// A longitude's degree within its sign, packed degrees.minutes in width 4
/// with one decimal: 12 degrees 34 minutes gives "12.3", 5 degrees 7 " 5.1".
QString DegreeLabel(double lonDeg);

/// The character of sign s (1..12) in the glyph font: the signs record's
/// first glyph code plus s - 1; empty when the record has no glyph string.
QString SignGlyphText(const tOptionItem& signs, int sign);

/// The title of a point's or cusp's information: the chart's name and the
/// point's name for a birth chart, else text 94.
QString InfoTitle(const tPlanet& point);
/// The first line of a point's or cusp's information: its name, its sign's
/// name and its degree in the sign (width 5, 2 decimals), without line end.
QString SignDegreeLine(const tPlanet& point);
/// The line end of information texts.
inline const QString kInfoLineEnd = QStringLiteral("\r\n");

/// The labels of the steps of a date axis, in order. Steps a day or more
/// apart, or apart by any change of the date, read "d/m" (with "/yyyy"
/// when a day and month would repeat); steps within one day read "hh:nn",
/// but the first step its date.
std::vector<QString> DateAxisLabels(const std::vector<tDateTimeRec>& steps);

/// Shorthands for a point's display fields as text.
QString GlyphString(const tPlanet& point);
QString FontName(const tPlanet& point);
