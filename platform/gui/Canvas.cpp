/*
 * Keeps the drawing state and runs the steps common to the back ends: colour conversion,
 * mirroring, pen position and text layout. A shape call copies the state to the mirror, repeats
 * the call there, then enters the back end's Do hook; FloodFill goes straight to its hook. For
 * text, FontPixelSize and the font name feed ResolvedFont, and TextOrigin measures with that font,
 * so it expects a string already passed through ResolvedText.
 */
#include "platform/gui/Canvas.h"

#include "platform/gui/GlyphFont.h"

#include <QFontMetrics>

#include <cmath>

QColor ColorFromRef(tColorRef color)
{
    // The whole top byte must be 0x80: 0x8000000F selects case 15, while 0x000000FF goes on to the
    // byte split and gives pure red.
    if ((color & 0xFF000000u) == 0x80000000u) {
        switch (color & 0xFFu) {
        case 1: return QColor(0x3A, 0x6E, 0xA5);   // desktop
        case 5: return QColor(0xFF, 0xFF, 0xFF);   // window
        case 8: return QColor(0x00, 0x00, 0x00);   // window text
        case 15: return QColor(0xF0, 0xF0, 0xF0);  // button face
        default: return QColor(0xC0, 0xC0, 0xC0);
        }
    }
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

tColorRef RefFromColor(const QColor& color)
{
    return static_cast<tColorRef>(color.red()) | (static_cast<tColorRef>(color.green()) << 8)
        | (static_cast<tColorRef>(color.blue()) << 16);
}

void tCanvas::SetBrushColor(tColorRef color)
{
    state_.BrushColor = color;
    if (state_.BrushStyle == tBrushStyle::Clear)
        state_.BrushStyle = tBrushStyle::Solid;
}

tCanvas* tCanvas::SyncedMirror()
{
    // The whole state is overwritten, pen position included, so settings made directly on the
    // mirror don't last.
    if (mirror_ != nullptr)
        mirror_->state_ = state_;
    return mirror_;
}

void tCanvas::MoveTo(int x, int y)
{
    if (tCanvas* mirror = SyncedMirror())
        mirror->MoveTo(x, y);
    state_.PenPos = QPoint(x, y);
    DoMoveTo(state_.PenPos);
}

void tCanvas::LineTo(int x, int y)
{
    // Must run before PenPos changes: the mirror takes its start point from the copied state, and
    // would otherwise draw from the end point to itself.
    if (tCanvas* mirror = SyncedMirror())
        mirror->LineTo(x, y);
    const QPoint from = state_.PenPos;
    state_.PenPos = QPoint(x, y);
    DoLineTo(from, state_.PenPos);
}

void tCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (tCanvas* mirror = SyncedMirror())
        mirror->Arc(x1, y1, x2, y2, x3, y3, x4, y4);
    DoArc(x1, y1, x2, y2, x3, y3, x4, y4);
}

void tCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (tCanvas* mirror = SyncedMirror())
        mirror->Pie(x1, y1, x2, y2, x3, y3, x4, y4);
    DoPie(x1, y1, x2, y2, x3, y3, x4, y4);
}

void tCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (tCanvas* mirror = SyncedMirror())
        mirror->Ellipse(x1, y1, x2, y2);
    DoEllipse(x1, y1, x2, y2);
}

void tCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (tCanvas* mirror = SyncedMirror())
        mirror->Rectangle(x1, y1, x2, y2);
    DoRectangle(x1, y1, x2, y2);
}

void tCanvas::TextOut(int x, int y, const QString& text)
{
    if (tCanvas* mirror = SyncedMirror())
        mirror->TextOut(x, y, text);
    DoTextOut(x, y, text);
}

void tCanvas::FloodFill(int x, int y, tColorRef color, tFillStyle style)
{
    DoFloodFill(x, y, color, style);
}

int tCanvas::FontPixelSize() const
{
    const int32_t points = state_.FontSizePt == 0 ? DefaultFontSizePt : std::abs(state_.FontSizePt);
    const double px = points * static_cast<double>(PixelsPerInch()) / 72.0;
    // Ties go to the even number in the default rounding mode: 10 pt at 96 dpi is 13.33 and gives
    // 13, 9 pt at 100 dpi is 12.5 and gives 12.
    const int rounded = static_cast<int>(std::nearbyint(px));
    return rounded > 0 ? rounded : 1;
}

bool tCanvas::UsesGlyphFont() const
{
    return tGlyphFont::IsGlyphFontName(state_.FontName) && (state_.FontCharset == 1 || state_.FontCharset == 2);
}

QString tCanvas::TextFaceName() const
{
    return tGlyphFont::IsGlyphFontName(state_.FontName) ? QStringLiteral("DejaVu Sans") : state_.FontName;
}

QFont tCanvas::ResolvedFont() const
{
    QFont font;
    if (UsesGlyphFont()) {
        font = tGlyphFont::Font(FontPixelSize());
    } else {
        font.setFamilies({TextFaceName(), QStringLiteral("DejaVu Sans")});
        font.setPixelSize(FontPixelSize());
    }
    return font;
}

QString tCanvas::ResolvedText(const QString& text) const
{
    return UsesGlyphFont() ? tGlyphFont::ToUnicode(text) : text;
}

QPoint tCanvas::TextOrigin(int x, int y, const QString& resolvedText) const
{
    const QFontMetrics metrics(ResolvedFont());
    int ox = x;
    // Compared as a masked whole, since Center (6) contains the bit of Right (2), as Baseline (24)
    // contains that of Bottom (8).
    switch (state_.TextAlign & tTextAlign::HorizontalMask) {
    case tTextAlign::Center: ox = x - metrics.horizontalAdvance(resolvedText) / 2; break;
    case tTextAlign::Right: ox = x - metrics.horizontalAdvance(resolvedText); break;
    default: break;
    }
    // Top alignment is the default: y is the top of the text, so the baseline lies one ascent
    // lower.
    int oy = y + metrics.ascent();
    switch (state_.TextAlign & tTextAlign::VerticalMask) {
    case tTextAlign::Baseline: oy = y; break;
    case tTextAlign::Bottom: oy = y - metrics.descent(); break;
    default: break;
    }
    return {ox, oy};
}
