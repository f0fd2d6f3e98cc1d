/*
 * Turns each Write hook into one or more binary records appended to records_; Complete then puts
 * the header in front, once the totals are known. beginRecord and endRecord frame a record by
 * leaving its size open and patching it afterwards, and simple does both for records made just of
 * 32-bit values. Pens, brushes and fonts go through replaceObject, which hands out numbers from
 * handles_. Complete adds the end record, so it comes after the last drawing call.
 */
#include "platform/gui/EmfCanvas.h"

#include <algorithm>

namespace {

// Record types ([MS-EMF] 2.1.1).
enum : uint32_t {
    emrHeader = 1,
    emrPolyPolygon = 8,
    emrEof = 14,
    emrSetBkMode = 18,
    emrSetPolyFillMode = 19,
    emrSetTextAlign = 22,
    emrSetTextColor = 24,
    emrSetBkColor = 25,
    emrMoveToEx = 27,
    emrSelectObject = 37,
    emrCreatePen = 38,
    emrCreateBrushIndirect = 39,
    emrDeleteObject = 40,
    emrEllipse = 42,
    emrRectangle = 43,
    emrArc = 45,
    emrPie = 47,
    emrLineTo = 54,
    emrExtCreateFontIndirectW = 82,
    emrExtTextOutW = 84,
};

}  // namespace

tEmfCanvas::tEmfCanvas(int widthPx, int heightPx)
    : tMetafileCanvas(widthPx, heightPx), handles_{true}
{
    // Mode 1 is transparent; without this record text would start with the default opaque
    // background.
    simple(emrSetBkMode, {1});
}

int tEmfCanvas::beginRecord(uint32_t type)
{
    const int start = records_.Size();
    records_.U32(type);
    records_.U32(0);
    ++recordCount_;
    return start;
}

void tEmfCanvas::endRecord(int start)
{
    // Padding comes before the size is taken, so that the size counts the fill bytes and the next
    // record starts on a 4-byte boundary.
    records_.PadTo(4);
    records_.PutU32At(start + 4, static_cast<uint32_t>(records_.Size() - start));
}

// Eight bytes of type and size plus four per value: emrLineTo with its two coordinates takes 16
// bytes.
void tEmfCanvas::simple(uint32_t type, std::vector<int32_t> values)
{
    const int start = beginRecord(type);
    for (int32_t v : values)
        records_.I32(v);
    endRecord(start);
}

// Reuses the lowest free handle, or adds a new one. If pen, brush and font hold 1, 2 and 3, a new
// pen gets 4 and frees 1, and the next new brush gets 1. handles_ never shrinks, so its size is
// the count the header needs.
void tEmfCanvas::replaceObject(int* current, const std::function<void(uint32_t)>& create)
{
    auto free = std::find(handles_.begin(), handles_.end(), false);
    const int handle = static_cast<int>(free - handles_.begin());
    if (free == handles_.end())
        handles_.push_back(true);
    else
        *free = true;
    create(static_cast<uint32_t>(handle));
    // The new object is selected before the old one is deleted, because an object must not be
    // deleted while it is selected.
    simple(emrSelectObject, {handle});
    if (*current > 0) {
        simple(emrDeleteObject, {*current});
        handles_[static_cast<std::size_t>(*current)] = false;
    }
    *current = handle;
}

void tEmfCanvas::WritePen(tPenStyle style, int width, tColorRef color)
{
    replaceObject(&pen_, [&](uint32_t handle) {
        simple(emrCreatePen, {static_cast<int32_t>(handle), static_cast<int32_t>(style), width, 0,
                              static_cast<int32_t>(color)});
    });
}

void tEmfCanvas::WriteBrush(tBrushStyle style, tColorRef color)
{
    replaceObject(&brush_, [&](uint32_t handle) {
        // Brush style 1 is the null brush, which leaves interiors unpainted; the last 0 is the
        // hatch, unused by both styles.
        simple(emrCreateBrushIndirect, {static_cast<int32_t>(handle), style == tBrushStyle::Clear ? 1 : 0,
                                        static_cast<int32_t>(color), 0});
    });
}

void tEmfCanvas::WriteFont(const QString& faceName, uint8_t charset, int heightPx)
{
    replaceObject(&font_, [&](uint32_t handle) {
        const int start = beginRecord(emrExtCreateFontIndirectW);
        records_.U32(handle);
        // A negative height asks for the em height; a positive one would mean the cell height,
        // leading included.
        records_.I32(-heightPx);
        records_.I32(0);    // width
        records_.I32(0);    // escapement
        records_.I32(0);    // orientation
        records_.I32(400);  // weight
        records_.U8(0);     // italic
        records_.U8(0);     // underline
        records_.U8(0);     // strike-out
        records_.U8(charset);
        records_.U8(0);  // output precision
        records_.U8(0);  // clip precision
        records_.U8(0);  // quality
        records_.U8(0);  // pitch and family
        // At most 31 units, so that the fixed 32-unit field ends in at least one zero.
        const QString face = faceName.left(31);
        for (int i = 0; i < 32; ++i)
            records_.U16(i < face.size() ? face[i].unicode() : 0);
        endRecord(start);
    });
}

void tEmfCanvas::WriteTextAlign(uint16_t align)
{
    simple(emrSetTextAlign, {align});
}

void tEmfCanvas::WriteTextColor(tColorRef color)
{
    simple(emrSetTextColor, {static_cast<int32_t>(color)});
}

void tEmfCanvas::WriteBkMode(bool opaque, tColorRef color)
{
    if (opaque)
        simple(emrSetBkColor, {static_cast<int32_t>(color)});
    simple(emrSetBkMode, {opaque ? 2 : 1});
}

void tEmfCanvas::WriteMoveTo(QPoint p)
{
    simple(emrMoveToEx, {p.x(), p.y()});
}

void tEmfCanvas::WriteLineTo(QPoint p)
{
    simple(emrLineTo, {p.x(), p.y()});
}

void tEmfCanvas::WriteArc(bool pie, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    simple(pie ? emrPie : emrArc, {x1, y1, x2, y2, x3, y3, x4, y4});
}

void tEmfCanvas::WriteEllipse(int x1, int y1, int x2, int y2)
{
    simple(emrEllipse, {x1, y1, x2, y2});
}

void tEmfCanvas::WriteRectangle(int x1, int y1, int x2, int y2)
{
    simple(emrRectangle, {x1, y1, x2, y2});
}

void tEmfCanvas::WriteText(QPoint p, const QString& text, const std::vector<int>& advances)
{
    const int start = beginRecord(emrExtTextOutW);
    const int nChars = static_cast<int>(text.size());
    // Bytes before the string, counted from the record's start: 8 for type and size, 68 for the
    // fields written below.
    const int offString = 76;
    // The advances begin at the next multiple of 4: three characters take 6 bytes, rounded to 8,
    // so offDx is 84. The PadTo after the string must land on the same offset.
    const int offDx = offString + ((nChars * 2 + 3) / 4) * 4;
    for (int v : {0, 0, -1, -1})
        records_.I32(v);  // bounds: not computed
    records_.U32(1);      // compatible graphics mode
    records_.F32(0.0f);
    records_.F32(0.0f);
    records_.I32(p.x());
    records_.I32(p.y());
    records_.U32(static_cast<uint32_t>(nChars));
    records_.U32(static_cast<uint32_t>(offString));
    records_.U32(0);  // options
    for (int v : {0, 0, -1, -1})
        records_.I32(v);
    records_.U32(static_cast<uint32_t>(offDx));
    for (QChar c : text)
        records_.U16(c.unicode());
    records_.PadTo(4);
    // One advance per UTF-16 unit: missing ones become 0, surplus ones are dropped.
    for (int i = 0; i < nChars; ++i)
        records_.I32(i < static_cast<int>(advances.size()) ? advances[static_cast<std::size_t>(i)] : 0);
    endRecord(start);
}

void tEmfCanvas::WritePolyPolygon(const std::vector<QPolygon>& polygons)
{
    // Starts null, which a union ignores, so the first polygon with points sets the bounds; an
    // empty list writes 0, 0, -1, -1.
    QRect bounds;
    uint32_t points = 0;
    for (const QPolygon& polygon : polygons) {
        bounds |= polygon.boundingRect();
        points += static_cast<uint32_t>(polygon.size());
    }
    const int start = beginRecord(emrPolyPolygon);
    records_.I32(bounds.left());
    records_.I32(bounds.top());
    records_.I32(bounds.right());
    records_.I32(bounds.bottom());
    records_.U32(static_cast<uint32_t>(polygons.size()));
    records_.U32(points);
    for (const QPolygon& polygon : polygons)
        records_.U32(static_cast<uint32_t>(polygon.size()));
    for (const QPolygon& polygon : polygons)
        for (const QPoint& point : polygon) {
            records_.I32(point.x());
            records_.I32(point.y());
        }
    endRecord(start);
}

void tEmfCanvas::WritePolyFillMode(bool winding)
{
    simple(emrSetPolyFillMode, {winding ? 2 : 1});
}

QByteArray tEmfCanvas::Complete()
{
    // Goes into records_ so that the file size and record count below include it.
    const int eof = beginRecord(emrEof);
    records_.U32(0);   // palette entries
    records_.U32(16);  // palette offset
    records_.U32(20);  // size of this record again
    endRecord(eof);

    constexpr int headerSize = 108;
    const int w = Width(), h = Height();
    // Pixels at 96 dpi to whole millimetres, 25.4 / 96 kept in integers and cut off: 1000 px gives
    // 264.
    auto mm = [](int px) { return static_cast<int32_t>(px * 254 / 960); };
    tByteWriter out;
    out.U32(emrHeader);
    out.U32(headerSize);
    for (int v : {0, 0, w - 1, h - 1})
        out.I32(v);  // bounds, device pixels
    for (int v : {0, 0, (w - 1) * 2540 / 96, (h - 1) * 2540 / 96})
        out.I32(v);        // frame, 0.01 mm
    out.U32(0x464D4520);   // " EMF"
    out.U32(0x00010000);   // version
    out.U32(static_cast<uint32_t>(headerSize + records_.Size()));
    // The header doesn't pass through beginRecord, so it is added here.
    out.U32(recordCount_ + 1);
    out.U16(static_cast<uint16_t>(handles_.size()));
    out.U16(0);
    out.U32(0);  // description length
    out.U32(0);  // description offset
    out.U32(0);  // palette entries
    out.I32(w);  // reference device, pixels
    out.I32(h);
    out.I32(mm(w));  // reference device, millimetres
    out.I32(mm(h));
    out.U32(0);  // pixel format size
    out.U32(0);  // pixel format offset
    out.U32(0);  // no OpenGL
    out.I32(w * 254000 / 960);  // reference device, micrometres
    out.I32(h * 254000 / 960);
    out.Bytes(records_.Data());
    return out.Data();
}
