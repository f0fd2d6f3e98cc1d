/*
 * Turns canvas calls into metafile records through the pure virtual Write methods that an encoder
 * subclass fills in. A Do method first checks finished_, then brings pen, brush, font or fill mode
 * up to date, then writes the shape. The cached members mirror what the encoder was last told, so
 * a state record written around them would leave later shapes with the wrong state. Flood fills
 * take a detour: the raster mirror finds the pixels, which come back as polygons. Finish closes
 * the picture once and keeps the bytes. The byte writer at the top appends values and can patch
 * ones already written.
 */
#include "platform/gui/MetafileCanvas.h"


#include <QFile>
#include <QFontMetrics>
#include <QPainterPath>
#include <QRegion>

#include <cmath>
#include <cstring>

void tByteWriter::F32(float v)
{
    // Copying the bits and passing them to U32 gives the same little-endian order as the integers,
    // whatever the byte order of the host.
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
}

// Appends zero bytes up to the next multiple: a size of 5 padded to 4 becomes 8, and 8 stays 8.
// The multiple must not be zero.
void tByteWriter::PadTo(int multiple)
{
    while (bytes_.size() % multiple != 0)
        U8(0);
}

// Overwrites four bytes in place, low half first, for values known only after later data is
// written. The range from offset to offset + 3 must already exist, since nothing is appended here.
void tByteWriter::PutU32At(int offset, uint32_t v)
{
    PutU16At(offset, static_cast<uint16_t>(v & 0xFFFF));
    PutU16At(offset + 2, static_cast<uint16_t>(v >> 16));
}

void tByteWriter::PutU16At(int offset, uint16_t v)
{
    bytes_[offset] = static_cast<char>(v & 0xFF);
    bytes_[offset + 1] = static_cast<char>(v >> 8);
}

tMetafileCanvas::tMetafileCanvas(int widthPx, int heightPx)
    : width_(widthPx), height_(heightPx)
{
    // A new QImage holds undefined pixels, so it is filled before use; flood fills then see
    // untouched paper as white.
    mirrorImage_ = QImage(width_, height_, QImage::Format_RGB32);
    mirrorImage_.fill(Qt::white);
    mirror_ = std::make_unique<tRasterCanvas>(mirrorImage_, tCanvasKind::Metafile, 96);
    SetMirror(mirror_.get());
}

// Detaches the mirror before the members go, so the base class never holds a pointer to a
// destroyed canvas. The picture is not completed here: Complete belongs to the subclass, whose
// part is already gone by now.
tMetafileCanvas::~tMetafileCanvas()
{
    SetMirror(nullptr);
}

QByteArray tMetafileCanvas::Finish()
{
    // Complete runs only on the first call; later calls return the stored bytes. The flag also
    // turns the Do methods into no-ops, and the mirror can go because no fill will need it again.
    if (!finished_) {
        finished_ = true;
        SetMirror(nullptr);
        mirror_.reset();
        result_ = Complete();
    }
    return result_;
}

bool tMetafileCanvas::SaveToFile(const QString& path, QString* error)
{
    const QByteArray bytes = Finish();
    QFile file(path);
    // A short write counts as a failure too, not only a file that cannot be opened.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        if (error != nullptr)
            *error = file.errorString();
        return false;
    }
    return true;
}

void tMetafileCanvas::usePen(const tPenKey& pen)
{
    // A null pen_ means that no pen has been written yet, so the first shape always writes one.
    if (pen_ && *pen_ == pen)
        return;
    pen_ = std::make_unique<tPenKey>(pen);
    WritePen(pen.Style, pen.Width, pen.Color);
}

void tMetafileCanvas::useBrush(const tBrushKey& brush)
{
    if (brush_ && *brush_ == brush)
        return;
    brush_ = std::make_unique<tBrushKey>(brush);
    WriteBrush(brush.Style, brush.Color);
}

// Colours are compared after a trip through ColorFromRef and back, so two refs that give the same
// colour share one record.
void tMetafileCanvas::useShapeState()
{
    usePen({state_.PenStyle, state_.PenWidth, RefFromColor(ColorFromRef(state_.PenColor))});
    useBrush({state_.BrushStyle, RefFromColor(ColorFromRef(state_.BrushColor))});
}

void tMetafileCanvas::usePolyFillMode(bool winding)
{
    // The start value 0 matches neither mode, so the first polygon set always writes its mode.
    if (fillMode_ == (winding ? 2 : 1))
        return;
    fillMode_ = winding ? 2 : 1;
    WritePolyFillMode(winding);
}

void tMetafileCanvas::DoMoveTo(QPoint p)
{
    if (!finished_)
        WriteMoveTo(p);
}

// The start point is not passed on: the encoder gets only the end, so the line starts where the
// last move or line record left off. That is why DoMoveTo must write its record even though it
// draws nothing.
void tMetafileCanvas::DoLineTo(QPoint, QPoint to)
{
    if (finished_)
        return;
    useShapeState();
    WriteLineTo(to);
}

void tMetafileCanvas::DoArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (finished_)
        return;
    useShapeState();
    WriteArc(false, x1, y1, x2, y2, x3, y3, x4, y4);
}

void tMetafileCanvas::DoPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (finished_)
        return;
    useShapeState();
    WriteArc(true, x1, y1, x2, y2, x3, y3, x4, y4);
}

void tMetafileCanvas::DoEllipse(int x1, int y1, int x2, int y2)
{
    if (finished_)
        return;
    useShapeState();
    WriteEllipse(x1, y1, x2, y2);
}

void tMetafileCanvas::DoRectangle(int x1, int y1, int x2, int y2)
{
    if (finished_)
        return;
    useShapeState();
    WriteRectangle(x1, y1, x2, y2);
}

// Writes text in one of two ways. Glyph font text becomes polygons placed at TextOrigin, because
// outlines know no alignment. Other text keeps the caller's point and leaves alignment to the
// WriteTextAlign record.
void tMetafileCanvas::DoTextOut(int x, int y, const QString& text)
{
    if (finished_ || text.isEmpty())
        return;
    const QString drawn = ResolvedText(text);
    const QFont font = ResolvedFont();
    const QFontMetrics metrics(font);
    const tColorRef textColor = RefFromColor(ColorFromRef(state_.FontColor));
    const bool opaque = state_.BrushStyle == tBrushStyle::Solid;
    if (UsesGlyphFont()) {
        const QPoint origin = TextOrigin(x, y, drawn);
        if (opaque) {
            const tColorRef bk = RefFromColor(ColorFromRef(state_.BrushColor));
            usePen({tPenStyle::Clear, 1, bk});
            useBrush({tBrushStyle::Solid, bk});
            // GDI leaves out the right and bottom edge of a rectangle, and one more pixel when
            // there is no pen; the added 1 makes up for the latter. With x = 5 and an advance of
            // 10 the right side is 16, which fills columns 5 to 14.
            WriteRectangle(origin.x(), origin.y() - metrics.ascent(),
                           origin.x() + metrics.horizontalAdvance(drawn) + 1,
                           origin.y() + metrics.descent() + 1);
        }
        QPainterPath path;
        path.addText(origin, font, drawn);
        // Fewer than three points enclose no area. Text without outlines, such as blanks, ends
        // below with only its background written.
        std::vector<QPolygon> polygons;
        for (const QPolygonF& polygon : path.toFillPolygons())
            if (polygon.size() >= 3)
                polygons.push_back(polygon.toPolygon());
        if (polygons.empty())
            return;
        usePen({tPenStyle::Clear, 1, textColor});
        useBrush({tBrushStyle::Solid, textColor});
        usePolyFillMode(path.fillRule() == Qt::WindingFill);
        WritePolyPolygon(polygons);
        return;
    }
    // The charset is mapped before the comparison, so a change between 1 and 2 writes no new font
    // record. The cached value starts at -1, which no charset equals, so the first text always
    // writes its font.
    const uint8_t charset = state_.FontCharset == 2 ? 1 : state_.FontCharset;
    const int height = FontPixelSize();
    if (TextFaceName() != fontFace_ || charset != fontCharset_ || height != fontHeight_) {
        fontFace_ = TextFaceName();
        fontCharset_ = charset;
        fontHeight_ = height;
        WriteFont(fontFace_, charset, height);
    }
    if (textAlign_ != state_.TextAlign) {
        textAlign_ = state_.TextAlign;
        WriteTextAlign(state_.TextAlign);
    }
    if (textColor_ != static_cast<int64_t>(textColor)) {
        textColor_ = textColor;
        WriteTextColor(textColor);
    }
    const tColorRef bk = RefFromColor(ColorFromRef(state_.BrushColor));
    // The colour matters only in opaque mode; going from transparent to opaque writes a record
    // anyway because the mode differs.
    if (bkMode_ != (opaque ? 2 : 1) || (opaque && bk != bkColor_)) {
        bkMode_ = opaque ? 2 : 1;
        bkColor_ = bk;
        WriteBkMode(opaque, bk);
    }
    // Each advance is the difference between two prefix widths, so the sum equals the width of the
    // whole text and rounding does not add up. Prefix widths 7, 13 and 20 give advances 7, 6 and
    // 7.
    std::vector<int> advances;
    int previous = 0;
    for (int i = 1; i <= drawn.size(); ++i) {
        const int position = metrics.horizontalAdvance(drawn.left(i));
        advances.push_back(position - previous);
        previous = position;
    }
    WriteText(QPoint(x, y), drawn, advances);
}

void tMetafileCanvas::DoFloodFill(int x, int y, tColorRef color, tFillStyle style)
{
    if (finished_ || !mirror_)
        return;
    // FillSpans paints with the mirror's own state, so the brush must be handed over first. It
    // also colours the mirror, and later fills then meet this area as painted.
    mirror_->SetState(state_);
    const std::vector<tFillSpan> spans = mirror_->FillSpans(x, y, color, style);
    if (state_.BrushStyle != tBrushStyle::Solid || spans.empty())
        return;
    // The area's outline in pixel-edge coordinates; holes (a ring between
    // two circles) are separate polygons filled even-odd.
    QRegion region;
    for (const QRect& r : MergeFillSpans(spans))
        region += r;
    QPainterPath area;
    area.addRegion(region);
    std::vector<QPolygon> polygons;
    // The region enters the path as separate rectangles; simplified() removes the edges they share
    // and leaves the outline. Subpath polygons keep each hole as a polygon of its own, as the
    // even-odd mode set below needs.
    for (const QPolygonF& polygon : area.simplified().toSubpathPolygons())
        if (polygon.size() >= 3)
            polygons.push_back(polygon.toPolygon());
    if (polygons.empty())
        return;
    // Without a pen a polygon of pixel-edge vertices covers exactly the
    // area's pixels; a pen would spill onto the bounding outline.
    const tColorRef fill = RefFromColor(ColorFromRef(state_.BrushColor));
    usePen({tPenStyle::Clear, 1, fill});
    useBrush({tBrushStyle::Solid, fill});
    usePolyFillMode(false);
    WritePolyPolygon(polygons);
}
