/*
 * Pins the exact output of the text, number and date routines for charts, including what they do
 * with malformed input. Most tests are plain pairs of input and expected result. The date format
 * test also changes the settings object returned by ChartSettings, which is shared state and has
 * to be put back before other tests run.
 */
#include <gtest/gtest.h>

#include "engine/chart/ChartHooks.h"
#include "engine/chart/TextHelpers.h"

namespace {

// Stores the parts unchecked, so day 0, hour 24 or month 13 reach NormalizeDateTime as given. The
// casts to 16 bits want values from 0 to 65535.
tDateTimeRec Rec(int y, int m, int d, int h = 0, int n = 0)
{
    tDateTimeRec r;
    r.Year = static_cast<std::uint16_t>(y);
    r.Month = static_cast<std::uint16_t>(m);
    r.Day = static_cast<std::uint16_t>(d);
    r.Hour = static_cast<std::uint16_t>(h);
    r.Minute = static_cast<std::uint16_t>(n);
    return r;
}

TEST(TextHelpers, FormatDateByCodeWritesTheThreeOrders)
{
    EXPECT_EQ(FormatDateByCode(Rec(2007, 3, 5), 0), "03/05/2007");
    EXPECT_EQ(FormatDateByCode(Rec(2007, 3, 5), 1), "05/03/2007");
    EXPECT_EQ(FormatDateByCode(Rec(2007, 3, 5), 2), "2007/03/05");
    // An unknown code falls back to the order of code 0. The year is written without padding, so
    // year 7 stays "7".
    EXPECT_EQ(FormatDateByCode(Rec(2007, 3, 5), 9), "03/05/2007");
    EXPECT_EQ(FormatDateByCode(Rec(7, 3, 5), 0), "03/05/7");
}

TEST(TextHelpers, FormatDateFollowsTheShortDateFormat)
{
    ChartSettings().ShortDateFormat = "dd/mm/yyyy";
    EXPECT_EQ(FormatDate(Rec(1999, 12, 4)), "04/12/1999");
    ChartSettings().ShortDateFormat = "m/d/yy";
    EXPECT_EQ(FormatDate(Rec(1999, 12, 4)), "12/4/99");
    // Restores the defaults, which the next line relies on and which keeps the changed format from
    // leaking into other tests.
    ChartSettings() = tChartSettings();
    EXPECT_EQ(FormatDate(Rec(1999, 12, 4)), "12/04/1999");
    EXPECT_EQ(FormatTime(Rec(1999, 12, 4, 7, 5)), "07:05");
    // Only the fraction of the day matters for the time: 10/24 gives 10:00, and 0.75 * 24 gives
    // 18:00.
    EXPECT_EQ(DateTimeToHHNN(36526.0 + 10.0 / 24.0), "10:00");
    EXPECT_EQ(DateTimeToHHNN(0.75), "18:00");
}

TEST(TextHelpers, NormalizeDateTimeCarriesAndBorrows)
{
    // A carry may run through several fields: hour 24 on 31 December 2000 becomes hour 0 of day
    // 32, then 1 January 2001. Day 0 borrows the last day of the month before, so the leap year
    // decides between 28 and 29 February.
    const struct {
        const char* name;
        tDateTimeRec in, out;
    } cases[] = {
        {"day 0 of March, common year", Rec(2001, 3, 0), Rec(2001, 2, 28)},
        {"day 0 of March, leap year", Rec(2000, 3, 0), Rec(2000, 2, 29)},
        {"day 0 of January", Rec(2001, 1, 0), Rec(2000, 12, 31)},
        {"hour 24 on New Year's Eve", Rec(2000, 12, 31, 24, 30), Rec(2001, 1, 1, 0, 30)},
        {"29 February of a common year", Rec(2001, 2, 29), Rec(2001, 3, 1)},
        {"minute 60", Rec(2001, 6, 30, 23, 60), Rec(2001, 7, 1, 0, 0)},
        {"month 13", Rec(2001, 13, 2), Rec(2002, 1, 2)},
        {"valid record stays", Rec(2004, 2, 29, 12, 0), Rec(2004, 2, 29, 12, 0)},
    };
    for (const auto& c : cases) {
        tDateTimeRec r = c.in;
        NormalizeDateTime(r);
        EXPECT_EQ(FormatDateByCode(r, 2) + " " + FormatTime(r), FormatDateByCode(c.out, 2) + " " + FormatTime(c.out))
            << c.name;
    }
}

TEST(TextHelpers, StrToBooleanReadsTheFirstCharacter)
{
    // A leading "t", "T" or "0" means true, so "1" is false, against the usual reading of digits.
    for (const char* t : {"true", "t", "T", "0", "0abc", "True"})
        EXPECT_TRUE(StrToBoolean(t)) << t;
    for (const char* t : {"false", "1", "", "yes", "F"})
        EXPECT_FALSE(StrToBoolean(t)) << t;
}

TEST(TextHelpers, IntegerConversions)
{
    // The dollar sign selects hexadecimal: 1 * 16 + 15 = 31. Blanks around the number are ignored.
    EXPECT_EQ(HexOrDecToInt("  $1F  "), 31);
    EXPECT_EQ(HexOrDecToInt("$1g2"), 18);  // the g is skipped
    EXPECT_EQ(HexOrDecToInt("12x"), 12);
    EXPECT_EQ(HexOrDecToInt("$"), 0);
    EXPECT_EQ(HexOrDecToInt("-7"), -7);
    EXPECT_EQ(StrToIntPrefix("42abc"), 42);
    EXPECT_EQ(StrToIntPrefix("abc"), 0);
    EXPECT_EQ(StrToIntPrefix(""), 0);
    int value = -1, pos = -1;
    ValInteger("123", value, pos);
    EXPECT_EQ(value, 123);
    EXPECT_EQ(pos, 0);
    // The position counts from 1 and names the first bad character, here the "a" in third place; 0
    // means success. A number too large for the int also gives a position other than 0.
    ValInteger("12a4", value, pos);
    EXPECT_EQ(pos, 3);
    ValInteger("99999999999", value, pos);
    EXPECT_NE(pos, 0);
}

TEST(TextHelpers, SmallTextRoutines)
{
    // The line feed makes the break, and carriage returns vanish, even a lone one at the end.
    EXPECT_EQ(LfToBr("a\r\nb\nc\r"), "a<br>b<br>c");
    EXPECT_EQ(RightChars("abcdef", 3), "def");
    EXPECT_EQ(RightChars("ab", 5), "ab");
    EXPECT_EQ(RightChars("x\u00e9\u00e8", 2), "\u00e9\u00e8");  // never splits a UTF-8 sequence
    EXPECT_EQ(RightChars("abc", 0), "");
    EXPECT_DOUBLE_EQ(AddIfPositive(2.0, 3.0), 5.0);
    EXPECT_DOUBLE_EQ(AddIfPositive(0.0, 3.0), 0.0);
    EXPECT_DOUBLE_EQ(AddIfPositive(-1.0, 3.0), -1.0);
}

// What a picture, a caption or a page shows of a chart text: no C0 or C1
// control character nor DEL; tab and line breaks only in texts of lines.
TEST(TextHelpers, WithoutControlCharsDropsEveryControlCharacter)
{
    // C1 controls take two bytes in UTF-8, C2 80 to C2 9F, and C2 also begins printable characters
    // such as C2 A9. The byte after it therefore decides, and a C2 with nothing after it is kept.
    struct tRow {
        const char* Case;
        std::string In;
        bool KeepLayout;
        std::string Out;
    } rows[] = {
        {"plain", "Doe", false, "Doe"},
        {"C0, DEL and C1", std::string("D\x01o\x1f\x7f") + "e\xc2\x80\xc2\x9f", false, "Doe"},
        {"NUL inside", std::string("Do\0e", 4), false, "Doe"},
        {"layout dropped", "a\tb\r\nc", false, "abc"},
        {"layout kept", "a\tb\r\nc", true, "a\tb\r\nc"},
        {"letters of two bytes stay", "Lo\xc3\xafc \xc2\xa0\xc2\xa9", false, "Lo\xc3\xafc \xc2\xa0\xc2\xa9"},
        {"a lone byte stays", "x\xc2", false, "x\xc2"},
    };
    for (const tRow& row : rows)
        EXPECT_EQ(WithoutControlChars(row.In, row.KeepLayout), row.Out) << row.Case;
}

TEST(TextHelpers, HtmlEncodeGreekOnlyForLanguage30)
{
    // Alpha of the Greek code page (0xC1) read as one byte per character.
    EXPECT_EQ(HtmlEncodeGreek(30, "a\u00c1b"), "a&#913;b");
    EXPECT_EQ(HtmlEncodeGreek(30, "\u0391"), "&#913;");  // already Unicode
    EXPECT_EQ(HtmlEncodeGreek(49, "a\u00c1b"), "a\u00c1b");
    EXPECT_EQ(HtmlEncodeGreek(30, "plain <b>"), "plain <b>");
}

TEST(TextHelpers, LongitudeAndTimeTexts)
{
    // The longitude is written as degrees.minutes, and a degree equals 4 minutes of time: 2.30 is
    // 2.5 degrees, hence 10 minutes.
    EXPECT_EQ(LongitudeToTimeText("2.30"), " 0:10");
    EXPECT_EQ(LongitudeToTimeText("15.00"), " 1: 0");
    EXPECT_EQ(LongitudeToTimeText("-2.30"), "-0:10");
    EXPECT_EQ(TimeTextToLongitude("00:10"), "  2.30");
    EXPECT_EQ(TimeTextToLongitude("01:00"), " 15.00");
    EXPECT_EQ(TimeTextToLongitude("nonsense"), "");
}

}  // namespace
