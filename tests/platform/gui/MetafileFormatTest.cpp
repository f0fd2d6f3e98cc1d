// The WMF and EMF writers: headers, record chains and the records a drawing
// turns into, read back with a small reader of the published layouts.

#include "platform/gui/EmfCanvas.h"
#include "platform/gui/WmfCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Reads two bytes, low byte first. The casts to uint8_t matter where char is signed: a byte such
// as 0xCD would otherwise extend its sign over the upper bits.
uint16_t u16(const QByteArray& b, int at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// The low word comes first. The high word is widened to unsigned before the shift so that its top
// bit can't overflow an int.
uint32_t u32(const QByteArray& b, int at)
{
    return u16(b, at) | (static_cast<uint32_t>(u16(b, at + 2)) << 16);
}

int16_t i16(const QByteArray& b, int at)
{
    return static_cast<int16_t>(u16(b, at));
}

// Every drawing call once, plus a glyph, a flood fill and state changes.
void drawAll(tCanvas& canvas)
{
    // Colours hold red in the low byte, so this pen is red. The flood fill below names the same
    // value as its border and is therefore bounded by the rectangle's outline, which has to be
    // drawn before it.
    canvas.SetPenColor(0x0000FF);
    canvas.SetPenWidth(2);
    canvas.SetBrushColor(0x00FFFF);
    canvas.Rectangle(10, 10, 200, 200);
    canvas.MoveTo(0, 300);
    canvas.LineTo(400, 300);
    // The box comes first, then the start point (700, 200) and the end point (600, 100); the WMF
    // test looks for these numbers in the record.
    canvas.Arc(500, 100, 700, 300, 700, 200, 600, 100);
    canvas.Pie(500, 400, 700, 600, 700, 500, 600, 400);
    canvas.SetBrushStyle(tBrushStyle::Clear);
    canvas.Ellipse(300, 400, 450, 500);
    // Setting a colour also ends the Clear style chosen for the ellipse. With a clear brush the
    // flood fill would draw nothing and the polygon count in the WMF test would be short.
    canvas.SetBrushColor(0xFF00FF);
    canvas.FloodFill(100, 100, 0x0000FF, tFillStyle::Border);
    canvas.SetFontName(QStringLiteral("DejaVu Sans"));
    canvas.SetFontSize(12);
    canvas.SetFontColor(0x008000);
    canvas.SetTextAlign(tTextAlign::Right | tTextAlign::Bottom);
    canvas.SetBrushStyle(tBrushStyle::Clear);
    canvas.TextOut(800, 800, QStringLiteral("Ab"));
    canvas.SetFontName(QStringLiteral("Quintara"));
    canvas.TextOut(900, 900, QStringLiteral("A"));
}

// One record of the chain. Its size counts 16-bit words and includes the three words of size and
// function.
struct tWmfRecord {
    uint16_t function;
    int offset;  // of the record
    uint32_t words;
};

TEST(MetafileFormat, WmfPlaceableHeaderAndRecordChain)
{
    tWmfCanvas canvas(1000, 1000);
    drawAll(canvas);
    const QByteArray b = canvas.Finish();
    // The placeable header takes 22 bytes and the standard header 18; the records start at byte
    // 40.
    ASSERT_GT(b.size(), 22 + 18);
    EXPECT_EQ(u32(b, 0), 0x9AC6CDD7u);
    EXPECT_EQ(i16(b, 10), 1000);  // right
    EXPECT_EQ(i16(b, 12), 1000);  // bottom
    EXPECT_EQ(u16(b, 14), 96);    // units per inch
    // The checksum is the exclusive or of the ten words before it.
    uint16_t checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= u16(b, i);
    EXPECT_EQ(u16(b, 20), checksum);
    // Standard header.
    EXPECT_EQ(u16(b, 22), 1);
    EXPECT_EQ(u16(b, 24), 9);
    EXPECT_EQ(u16(b, 26), 0x0300);
    // The size field counts words and leaves out the placeable header, hence the doubling and the
    // 22.
    EXPECT_EQ(u32(b, 28) * 2, static_cast<uint32_t>(b.size() - 22));
    const uint16_t objects = u16(b, 32);
    const uint32_t maxRecord = u32(b, 34);

    std::vector<tWmfRecord> records;
    int at = 22 + 18;
    while (at + 6 <= b.size()) {
        const uint32_t words = u32(b, at);
        // Fatal because a size of 0 would keep the walk on the same record for ever.
        ASSERT_GE(words, 3u);
        EXPECT_LE(words, maxRecord);
        records.push_back({u16(b, at + 4), at, words});
        at += static_cast<int>(words) * 2;
    }
    ASSERT_EQ(at, b.size()) << "records end exactly at the end of the file";
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().function, 0) << "last record is the end record";
    EXPECT_EQ(records.back().words, 3u);

    std::map<uint16_t, int> counts;
    for (const tWmfRecord& r : records) {
        ++counts[r.function];
        // Both records carry an object index as their first parameter, right after the six bytes
        // of size and function.
        if (r.function == 0x012D || r.function == 0x01F0) {
            EXPECT_LT(u16(b, r.offset + 6), objects) << "object index inside the table";
        }
    }
    for (uint16_t f : {0x02FA, 0x02FC, 0x02FB, 0x012D, 0x01F0, 0x0214, 0x0213, 0x0817, 0x081A, 0x0418, 0x041B,
                       0x0521, 0x0538, 0x012E, 0x0209})
        EXPECT_GT(counts[f], 0) << std::hex << f;
    // The border fill became a polygon set beside the glyph's outline, with
    // its fill mode set first.
    EXPECT_EQ(counts[0x0538], 2);
    EXPECT_GE(counts[0x0106], 1);

    // Arc parameters are stored last point first.
    for (const tWmfRecord& r : records)
        if (r.function == 0x0817) {
            // The eight parameters run from the end point back to the box: end y, end x, start y,
            // start x, bottom, right, top, left. Left is the eighth word, so it sits at p + 14.
            const int p = r.offset + 6;
            EXPECT_EQ(i16(b, p), 100);       // y of the end point
            EXPECT_EQ(i16(b, p + 2), 600);   // x of the end point
            EXPECT_EQ(i16(b, p + 14), 500);  // left
        }
}

TEST(MetafileFormat, EmfHeaderAndRecordChain)
{
    tEmfCanvas canvas(1000, 1000);
    drawAll(canvas);
    const QByteArray b = canvas.Finish();
    ASSERT_GE(b.size(), 108);
    EXPECT_EQ(u32(b, 0), 1u);
    const uint32_t headerSize = u32(b, 4);
    EXPECT_EQ(u32(b, 40), 0x464D4520u);
    EXPECT_EQ(u32(b, 48), static_cast<uint32_t>(b.size()));
    const uint32_t recordCount = u32(b, 52);
    const uint16_t handles = u16(b, 56);
    EXPECT_EQ(static_cast<int32_t>(u32(b, 72)), 1000);  // reference device width in pixels

    std::map<uint32_t, int> counts;
    uint32_t walked = 0;
    uint32_t lastType = 0;
    // Sizes here are in bytes and include the eight bytes of type and size. The walk starts at the
    // header, which is a record itself and counts in the total. The limit after each step means
    // that the loop can only end exactly at the end of the data.
    for (int at = 0; at < b.size();) {
        const uint32_t type = u32(b, at);
        const uint32_t size = u32(b, at + 4);
        ASSERT_EQ(size % 4, 0u);
        ASSERT_GE(size, 8u);
        if (type == 37 || type == 40) {
            const uint32_t handle = u32(b, at + 8);
            // Handles with the top bit set name stock objects, which take no place in the table.
            EXPECT_TRUE(handle < handles || handle >= 0x80000000u) << "handle inside the table";
        }
        ++counts[type];
        ++walked;
        lastType = type;
        at += static_cast<int>(size);
        ASSERT_LE(at, b.size());
    }
    EXPECT_EQ(walked, recordCount);
    EXPECT_EQ(lastType, 14u);
    EXPECT_EQ(headerSize, 108u);
    for (uint32_t t : {38u, 39u, 82u, 37u, 40u, 27u, 54u, 45u, 47u, 42u, 43u, 84u, 8u, 22u, 24u})
        EXPECT_GT(counts[t], 0) << t;
}

// Drawing after the first Finish must not change the bytes, and a second call hands out the same
// data again.
TEST(MetafileFormat, FinishIsFinal)
{
    tEmfCanvas canvas(100, 100);
    canvas.Rectangle(0, 0, 10, 10);
    const QByteArray first = canvas.Finish();
    canvas.Rectangle(0, 0, 50, 50);
    EXPECT_EQ(canvas.Finish(), first);
    EXPECT_TRUE(canvas.IsMetafile());
    EXPECT_EQ(canvas.PixelsPerInch(), 96);
}

TEST(MetafileFormat, SizeZeroFontIsWrittenAtTheDefaultHeight)
{
    tWmfCanvas canvas(1000, 1000);
    canvas.SetFontName(QStringLiteral("DejaVu Sans"));
    canvas.SetFontSize(0);
    canvas.TextOut(10, 10, QStringLiteral("Title"));
    const QByteArray b = canvas.Finish();
    // A negative height means the height of the characters without the internal leading. Points
    // become pixels at 96 per inch: 12 points would give -16.
    const int expected = -static_cast<int>(std::lround(tCanvas::DefaultFontSizePt * 96 / 72.0));
    bool found = false;
    // Steps through the records after both headers and checks the height of every font record, not
    // just the first.
    for (int at = 22 + 18; at + 6 <= b.size(); at += static_cast<int>(u32(b, at)) * 2)
        if (u16(b, at + 4) == 0x02FB) {
            EXPECT_EQ(i16(b, at + 6), expected) << "the font record's height, in pixels";
            found = true;
        }
    EXPECT_TRUE(found);
}

}  // namespace
