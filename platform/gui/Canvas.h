#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>

#include <cstdint>

/// Colour values as the display records and primitives hold them:
/// 0x00BBGGRR (red in the low byte), or a system colour 0x800000nn.
using tColorRef = uint32_t;

/// System colour constants (0x80000000 plus the colour-scheme index).
namespace tSysColor {
constexpr tColorRef Background = 0x80000001;  // desktop
constexpr tColorRef Window = 0x80000005;
constexpr tColorRef WindowText = 0x80000008;
constexpr tColorRef BtnFace = 0x8000000F;
}  // namespace tSysColor

/// The colour a colour value stands for; system colours are taken from a
/// fixed scheme so that every back end and every test sees the same values.
QColor ColorFromRef(tColorRef color);

/// 0x00BBGGRR of a colour (the inverse of ColorFromRef for plain colours).
tColorRef RefFromColor(const QColor& color);

/// Pen styles, numbered as the platform's pens: 0 solid, 1 dash, 2 dot,
/// 3 dash-dot, 4 dash-dot-dot, 5 clear, 6 inside frame.
enum class tPenStyle : uint8_t { Solid = 0, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };

enum class tBrushStyle : uint8_t { Solid = 0, Clear = 1 };

/// Flood fill: Surface fills the area that has the given colour, Border the
/// area bounded by it.
enum class tFillStyle : uint8_t { Surface = 0, Border = 1 };

/// Text-alignment flags of text output (horizontal and vertical bits).
namespace tTextAlign {
constexpr uint16_t Left = 0, Right = 2, Center = 6, HorizontalMask = 6;
constexpr uint16_t Top = 0, Bottom = 8, Baseline = 24, VerticalMask = 24;
}  // namespace tTextAlign

/// What a canvas paints on. Only a Screen canvas stands for what the user
/// sees, so only drawing on it may update positions used for hit tests.
enum class tCanvasKind : uint8_t { Screen, Bitmap, Printer, Metafile };

/// The drawing state a canvas keeps between calls. Font size in points,
/// pen width in device pixels.
struct tCanvasState {
    tColorRef PenColor = 0;
    tPenStyle PenStyle = tPenStyle::Solid;
    int32_t PenWidth = 1;
    tColorRef BrushColor = 0xFFFFFF;
    tBrushStyle BrushStyle = tBrushStyle::Solid;
    QString FontName = QStringLiteral("DejaVu Sans");
    uint8_t FontCharset = 1;
    int32_t FontSizePt = 10;
    tColorRef FontColor = 0;
    uint16_t TextAlign = 0;
    QPoint PenPos;

    bool operator==(const tCanvasState&) const = default;
};

/// A small device-independent drawing surface shaped after a classic
/// GDI-style canvas, which the chart graphics draw on: pen, brush, font and text
/// alignment state, and shapes in integer device pixels. Boxes are
/// (left, top, right, bottom) with the right and bottom edge outside the
/// shape. Arcs and pies run counter-clockwise from the radial line through
/// the start point to the radial line through the end point.
///
/// Every public drawing call but FloodFill first repeats itself on the mirror
/// canvas, when a back end set one (vector back ends keep a raster mirror to
/// find the extent of their flood fills), then calls the back end's hook.
class tCanvas {
public:
    virtual ~tCanvas() = default;

    virtual tCanvasKind Kind() const = 0;
    bool IsMetafile() const { return Kind() == tCanvasKind::Metafile; }
    /// Device pixels per inch used to turn font points into pixels.
    virtual int PixelsPerInch() const = 0;

    const tCanvasState& State() const { return state_; }
    void SetState(const tCanvasState& state) { state_ = state; }

    void SetPenColor(tColorRef color) { state_.PenColor = color; }
    void SetPenStyle(tPenStyle style) { state_.PenStyle = style; }
    void SetPenWidth(int32_t width) { state_.PenWidth = width; }
    /// Setting a brush colour makes a clear brush solid, as a GDI-style
    /// canvas does.
    void SetBrushColor(tColorRef color);
    void SetBrushStyle(tBrushStyle style) { state_.BrushStyle = style; }
    void SetFontName(const QString& name) { state_.FontName = name; }
    void SetFontCharset(uint8_t charset) { state_.FontCharset = charset; }
    void SetFontSize(int32_t points) { state_.FontSizePt = points; }
    void SetFontColor(tColorRef color) { state_.FontColor = color; }
    void SetTextAlign(uint16_t align) { state_.TextAlign = align; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Rectangle(int x1, int y1, int x2, int y2);
    void TextOut(int x, int y, const QString& text);
    void FloodFill(int x, int y, tColorRef color, tFillStyle style);

    /// Font pixel height (em size) of the current font. A size of 0 points
    /// asks for the default text height (DefaultFontSizePt), as it did on
    /// the platform the pages were drawn for: titles recorded with a small
    /// size value round to 0 on small pictures and must still be readable.
    int FontPixelSize() const;
    static constexpr int32_t DefaultFontSizePt = 10;
    /// True when text is drawn in the glyph font: its name with the symbol (2)
    /// or the default (1) character set. Asked for with any other character
    /// set, the font mapper the chart pages were made for takes a text font
    /// instead (they write digits and names that way), and so do we.
    bool UsesGlyphFont() const;
    /// The face of the current font when it draws text: the glyph font's
    /// name stands for a sans-serif text face.
    QString TextFaceName() const;
    /// The real font that draws the current font (the glyph font resolved).
    QFont ResolvedFont() const;
    /// The text drawn for a string in the current font (glyph codes resolved).
    QString ResolvedText(const QString& text) const;
    /// Baseline origin of a text output at (x, y) with the current alignment.
    QPoint TextOrigin(int x, int y, const QString& resolvedText) const;

protected:
    void SetMirror(tCanvas* mirror) { mirror_ = mirror; }

    virtual void DoLineTo(QPoint from, QPoint to) = 0;
    virtual void DoArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void DoPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void DoEllipse(int x1, int y1, int x2, int y2) = 0;
    virtual void DoRectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void DoTextOut(int x, int y, const QString& text) = 0;
    virtual void DoFloodFill(int x, int y, tColorRef color, tFillStyle style) = 0;
    virtual void DoMoveTo(QPoint) {}

    tCanvasState state_;

private:
    /// The mirror canvas, given this canvas's state, or null without one.
    tCanvas* SyncedMirror();

    tCanvas* mirror_ = nullptr;
};
