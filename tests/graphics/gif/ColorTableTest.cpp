/*
 * Tests a colour table and two kinds of byte array, each test on objects of its own, so no state
 * passes between tests. Colour table entries count from 0, while array positions, columns and rows
 * count from 1, and the expected values depend on that difference. Failing calls are checked by
 * exception type and, where callers may show it, by the exact message.
 */
#include "graphics/gif/ColorTbl.h"
#include "graphics/gif/DynArrB.h"

#include <gtest/gtest.h>

#include <climits>

TEST(ColorTable, StandardKindsSetEntriesAndCount)
{
    const TColorTable empty(0);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.Entry(1).red, 255);
    // The search is bounded by the count, not by the storage: entry 1 can be read and has red 255,
    // yet with a count of 0 not even white is found.
    EXPECT_EQ(empty.IndexOf(TColorTable::ColorValue(0, 0, 0)), -1);
    EXPECT_EQ(empty.IndexOf(TColorTable::ColorValue(255, 255, 255)), -1);

    const TColorTable blackWhite(2);
    EXPECT_EQ(blackWhite.Count(), 2);
    EXPECT_EQ(blackWhite.IndexOf(TColorTable::ColorValue(255, 255, 255)), 1);

    const TColorTable vga(16);
    EXPECT_EQ(vga.Count(), 16);
    EXPECT_EQ(vga.Entry(8).red, 192);
    EXPECT_EQ(vga.Entry(9).red, 255);
    EXPECT_EQ(vga.Entry(9).green, 0);
    EXPECT_EQ(vga.IndexOf(TColorTable::ColorValue(0, 0, 128)), 4);

    const TColorTable grey(256);
    EXPECT_EQ(grey.Count(), 256);
    EXPECT_EQ(grey.Entry(200).blue, 200);

    const TColorTable other(5);
    EXPECT_EQ(other.Count(), 5);
    EXPECT_EQ(other.Entry(1).red, 0);
}

TEST(ColorTable, IndexOfFindsTheNewestEqualColour)
{
    TColorTable table(0);
    const std::uint32_t red = TColorTable::ColorValue(255, 0, 0);
    table.SetColor(0, red);
    table.SetColor(1, TColorTable::ColorValue(0, 0, 255));
    table.SetColor(2, red);
    // IndexOf sees counted entries only, so the three colours need a count of 3 before the search
    // can reach index 2.
    table.SetCount(3);
    EXPECT_EQ(table.IndexOf(red), 2);
    table.ColorsToRGB();
    EXPECT_EQ(table.Entry(1).blue, 255);
    EXPECT_EQ(table.Entry(1).red, 0);
}

TEST(ColorTable, AdjustColorCountRoundsUpToPowersOfTwo)
{
    // The values sit around the steps: 4 stays 4 while 5 becomes 8, and 0 stays 0 instead of
    // rounding up to 1.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {9, 16}, {17, 32},
        {33, 64}, {65, 128}, {128, 128}, {129, 256}, {255, 256}, {256, 256}};
    for (const auto& [before, after] : cases) {
        TColorTable table(0);
        table.SetCount(before);
        table.AdjustColorCount();
        EXPECT_EQ(table.Count(), after) << "count " << before;
    }
}

TEST(ByteArrays, OneBasedIndicesAndTheirBounds)
{
    TBigByteArray empty(0);
    EXPECT_EQ(empty.Size(), 0);
    EXPECT_THROW(empty.GetByte(1), EIndexOutOfBounds);

    TBigByteArray bytes(4);
    EXPECT_EQ(bytes.GetByte(4), 0) << "new arrays are zero-filled";
    bytes.SetByte(4, 7);
    EXPECT_EQ(bytes.GetByte(4), 7);
    EXPECT_THROW(bytes.GetByte(0), EIndexOutOfBounds);
    try {
        bytes.SetByte(5, 1);
        FAIL();
    } catch (const EIndexOutOfBounds& e) {
        EXPECT_STREQ(e.what(), "Dynamic array index out of bounds");
    }
}

TEST(ByteArrays, MatrixRowsFollowEachOther)
{
    TByteArray2D matrix(3, 2);
    matrix.SetByte(1, 2, 42);
    // With width 3, (x, y) lies at offset (y - 1) * 3 + (x - 1), so (1, 2) and (4, 1) both give 3.
    // The bound applies to the whole array: (4, 2) gives 6, past the last offset 5.
    EXPECT_EQ(matrix.Data()[3], 42) << "(1, 2) is byte 4";
    EXPECT_EQ(matrix.GetByte(4, 1), 42) << "x beyond the width reaches the next row";
    EXPECT_THROW(matrix.GetByte(4, 2), EIndexOutOfBounds);

    auto row = matrix.GetRow(2);
    EXPECT_EQ(row->Size(), 3);
    EXPECT_EQ(row->GetByte(1), 42);
    row->SetByte(3, 9);
    // Row 2 was read as 42, 0, 0 and its third byte then set to 9, so storing it as row 1 puts the
    // 9 at (3, 1).
    matrix.SetRow(1, *row);
    EXPECT_EQ(matrix.GetByte(3, 1), 9);
    EXPECT_THROW(matrix.GetRow(0), EIndexOutOfBounds);
    EXPECT_THROW(matrix.SetRow(3, *row), EIndexOutOfBounds);

    TBigByteArray shortRow(2);
    try {
        matrix.SetRow(1, shortRow);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Row doesn't have equal number of elements as Matrix row");
    }
}

TEST(ByteArrays, HugeRequestsFailWithTheirSize)
{
    try {
        TBigByteArray huge(INT64_MAX / 2);
        FAIL();
    } catch (const ENotEnoughMemory& e) {
        EXPECT_EQ(std::string(e.what()),
            "error in TBigByteArray.create: Not enough contiguous memory available requested memory block: "
                + std::to_string(INT64_MAX / 2) + " bytes");
    }
}
