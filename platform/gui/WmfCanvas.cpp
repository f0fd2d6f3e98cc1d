/*
 * Builds a Windows metafile in memory: each drawing call becomes one record in records_, and
 * Complete puts the two headers in front of them. The Write methods turn their arguments into
 * 16-bit parameters and hand them to record, which also tracks the largest record. Pens, brushes
 * and fonts go through replaceObject, which numbers them by slot in slots_. Both headers depend on
 * totals known only after the last record, so they are written at the end, and Complete is the
 * last call on a canvas.
 */
#include "platform/gui/WmfCanvas.h"

namespace {

// Record functions ([MS-WMF] 2.1.1.1).
enum : uint16_t {
    metaEof = 0x0000,
    metaSetBkColor = 0x0201,
    metaSetBkMode = 0x0102,
    metaSetMapMode = 0x0103,
    metaSetPolyFillMode = 0x0106,
    metaSetTextColor = 0x0209,
    metaSetWindowOrg = 0x020B,
    metaSetWindowExt = 0x020C,
    metaLineTo = 0x0213,
    metaMoveTo = 0x0214,
    metaSetTextAlign = 0x012E,
    metaSelectObject = 0x012D,
    metaDeleteObject = 0x01F0,
    metaEllipse = 0x0418,
    metaRectangle = 0x041B,
    metaTextOut = 0x0521,
    metaPolyPolygon = 0x0538,
    metaArc = 0x0817,
    metaPie = 0x081A,
    metaCreatePenIndirect = 0x02FA,
    metaCreateFontIndirect = 0x02FB,
    metaCreateBrushIndirect = 0x02FC,
};

uint16_t lo(uint32_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
uint16_t hi(uint32_t v) { return static_cast<uint16_t>(v >> 16); }
// Goes through int16_t so that negative values keep their two's complement form: -1 becomes
// 0xFFFF. Values must lie in -32768..32767, since higher bits are dropped.
uint16_t s16(int v) { return static_cast<uint16_t>(static_cast<int16_t>(v)); }

// Appends bytes as little-endian 16-bit words, padding an odd count with a
// zero byte.
void appendWords(std::vector<uint16_t>& params, QByteArray bytes)
{
    if (bytes.size() % 2 != 0)
        bytes.append('\0');
    // The padding above makes bytes[i + 1] valid for every i. Casting to uint8_t first stops bytes
    // from 0x80 up from being sign-extended into the other half of the word. "AB" gives 0x4241.
    for (int i = 0; i < bytes.size(); i += 2)
        params.push_back(static_cast<uint16_t>(static_cast<uint8_t>(bytes[i])
                                               | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
}

}  // namespace

tWmfCanvas::tWmfCanvas(int widthPx, int heightPx)
    : tMetafileCanvas(widthPx, heightPx)
{
    record(metaSetMapMode, {8});  // anisotropic: the window maps onto the frame
    record(metaSetWindowOrg, {0, 0});
    // Like most records here, this one takes its parameters in reverse of the usual call order:
    // height before width, y before x.
    record(metaSetWindowExt, {s16(heightPx), s16(widthPx)});
    record(metaSetBkMode, {1});  // transparent
}

void tWmfCanvas::record(uint16_t function, const std::vector<uint16_t>& params)
{
    // The size counts 16-bit words and includes the record's own head: two for the size, one for
    // the function. A move with two parameters is 5 words, or 10 bytes.
    const uint32_t words = 3 + static_cast<uint32_t>(params.size());
    records_.U32(words);
    records_.U16(function);
    for (uint16_t p : params)
        records_.U16(p);
    if (words > maxRecordWords_)
        maxRecordWords_ = words;
}

// The new object is created and selected before the old one is deleted, so the deleted object is
// never the one in use. The old slot is therefore still taken during the search. With pen, brush
// and font in slots 0, 1 and 2, a second pen goes to slot 3 and frees 0, and a brush after it
// takes slot 0 and frees 1.
void tWmfCanvas::replaceObject(uint16_t createFunction, const std::vector<uint16_t>& params, int* current)
{
    int slot = 0;
    // The file gives no slot number when creating an object; a reader puts it in the lowest free
    // slot. This search must follow the same rule, or later select and delete records would name
    // the wrong object.
    while (slot < static_cast<int>(slots_.size()) && slots_[static_cast<std::size_t>(slot)])
        ++slot;
    // slots_ only grows, so its size is the highest number of objects alive at once, which
    // Complete writes to the header.
    if (slot == static_cast<int>(slots_.size()))
        slots_.push_back(false);
    slots_[static_cast<std::size_t>(slot)] = true;
    record(createFunction, params);
    record(metaSelectObject, {static_cast<uint16_t>(slot)});
    if (*current >= 0) {
        record(metaDeleteObject, {static_cast<uint16_t>(*current)});
        slots_[static_cast<std::size_t>(*current)] = false;
    }
    *current = slot;
}

void tWmfCanvas::WritePen(tPenStyle style, int width, tColorRef color)
{
    // The enum value is written as the style number, so tPenStyle must keep the metafile's
    // numbering. The width is stored as a point whose y, the 0 here, is unused.
    replaceObject(metaCreatePenIndirect,
                  {static_cast<uint16_t>(style), s16(width), 0, lo(color), hi(color)}, &pen_);
}

void tWmfCanvas::WriteBrush(tBrushStyle style, tColorRef color)
{
    replaceObject(metaCreateBrushIndirect,
                  {static_cast<uint16_t>(style == tBrushStyle::Clear ? 1 : 0), lo(color), hi(color), 0},
                  &brush_);
}

void tWmfCanvas::WriteFont(const QString& faceName, uint8_t charset, int heightPx)
{
    // A negative height asks for the character height, a positive one for the cell height. Byte
    // pairs share a word with the first in the low half, hence the shift that puts charset second.
    std::vector<uint16_t> params = {s16(-heightPx), 0, 0, 0, 400,
                                    0,                                        // italic, underline
                                    static_cast<uint16_t>(charset << 8),      // strike-out, charset
                                    0,                                        // precisions
                                    0};                                       // quality, pitch
    // At most 31 characters plus the terminator fit the 32-byte face name field. "Arial" with its
    // zero takes 3 words, giving 12 parameters and a record of 15 words.
    QByteArray face = faceName.toLatin1().left(31);
    face.append('\0');
    appendWords(params, face);
    replaceObject(metaCreateFontIndirect, params, &font_);
}

void tWmfCanvas::WriteTextAlign(uint16_t align)
{
    record(metaSetTextAlign, {align, 0});
}

void tWmfCanvas::WriteTextColor(tColorRef color)
{
    record(metaSetTextColor, {lo(color), hi(color)});
}

void tWmfCanvas::WriteBkMode(bool opaque, tColorRef color)
{
    if (opaque)
        record(metaSetBkColor, {lo(color), hi(color)});
    record(metaSetBkMode, {static_cast<uint16_t>(opaque ? 2 : 1), 0});
}

void tWmfCanvas::WriteMoveTo(QPoint p)
{
    record(metaMoveTo, {s16(p.y()), s16(p.x())});
}

void tWmfCanvas::WriteLineTo(QPoint p)
{
    record(metaLineTo, {s16(p.y()), s16(p.x())});
}

void tWmfCanvas::WriteArc(bool pie, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    record(pie ? metaPie : metaArc,
           {s16(y4), s16(x4), s16(y3), s16(x3), s16(y2), s16(x2), s16(y1), s16(x1)});
}

void tWmfCanvas::WriteEllipse(int x1, int y1, int x2, int y2)
{
    record(metaEllipse, {s16(y2), s16(x2), s16(y1), s16(x1)});
}

void tWmfCanvas::WriteRectangle(int x1, int y1, int x2, int y2)
{
    record(metaRectangle, {s16(y2), s16(x2), s16(y1), s16(x1)});
}

// The advances are ignored because this text record has no place for them, so spacing is left to
// the font of the reader.
void tWmfCanvas::WriteText(QPoint p, const QString& text, const std::vector<int>&)
{
    QByteArray bytes;
    for (QChar c : text)
        bytes.append(c.unicode() < 256 ? static_cast<char>(c.unicode()) : '?');
    // The count is taken before padding: "abc" is stored as 3, followed by two words. Position
    // comes after the text.
    std::vector<uint16_t> params = {static_cast<uint16_t>(bytes.size())};
    appendWords(params, bytes);
    params.push_back(s16(p.y()));
    params.push_back(s16(p.x()));
    record(metaTextOut, params);
}

void tWmfCanvas::WritePolyPolygon(const std::vector<QPolygon>& polygons)
{
    // All the point counts come before the first point, and points are stored x first, unlike the
    // other records. Polygons of 3 and 4 points need 1 + 2 + 14 = 17 parameters.
    std::vector<uint16_t> params = {static_cast<uint16_t>(polygons.size())};
    for (const QPolygon& polygon : polygons)
        params.push_back(static_cast<uint16_t>(polygon.size()));
    for (const QPolygon& polygon : polygons)
        for (const QPoint& point : polygon) {
            params.push_back(s16(point.x()));
            params.push_back(s16(point.y()));
        }
    record(metaPolyPolygon, params);
}

void tWmfCanvas::WritePolyFillMode(bool winding)
{
    record(metaSetPolyFillMode, {static_cast<uint16_t>(winding ? 2 : 1)});
}

QByteArray tWmfCanvas::Complete()
{
    // Added before the headers so that the total size and the largest record take it into account.
    record(metaEof, {});
    tByteWriter out;
    // Placeable header: key, handle, bounding box, units per inch, reserved,
    // checksum (XOR of the ten words before it).
    out.U32(0x9AC6CDD7);
    out.U16(0);
    out.I16(0);
    out.I16(0);
    out.I16(Width());
    out.I16(Height());
    out.U16(96);
    out.U32(0);
    uint16_t checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= static_cast<uint16_t>(static_cast<uint8_t>(out.Data()[i])
                                          | (static_cast<uint8_t>(out.Data()[i + 1]) << 8));
    out.U16(checksum);
    // Standard header: memory metafile, 9 words, version 3.0, size in words,
    // object slots, largest record, no parameters.
    out.U16(1);
    out.U16(9);
    out.U16(0x0300);
    // Counts the standard header and the records, but not the 22-byte placeable header. With
    // nothing but the four constructor records and the end record, that is 9 + 21 = 30 words.
    out.U32(9 + static_cast<uint32_t>(records_.Size() / 2));
    out.U16(static_cast<uint16_t>(slots_.size()));
    out.U32(maxRecordWords_);
    out.U16(0);
    out.Bytes(records_.Data());
    return out.Data();
}
