/*
 * Checks the text helpers behind the technique dialogs without opening a window: reading steps,
 * counts and years, and writing steps and transit rows. The parsers share one pattern, a bool
 * result with the value and the message handed back through parameters. The values are given odd
 * starting numbers so that a parser that wrote nothing, or wrote on failure, is noticed.
 */
#include "shell/dialogs/TechniqueEntry.h"

#include "engine/chart/ChartHooks.h"
#include "engine/techniques/Transits.h"

#include <gtest/gtest.h>

namespace {

using namespace TechniqueEntry;

// The part after the point is hours, rounded to two digits with halves going to the even one:
// 0.125 gives 12, 0.135 gives 14, .5 is read as .50 and gives 50. Hours above 23 are allowed, so
// 1.99 is 24 + 99 = 123. A comma works as the point, and the largest case is 999 * 24 + 23 =
// 23999.
TEST(TechniqueEntryTest, StepTextsAreDaysAndHours)
{
    const struct {
        const char* text;
        int hours;
    } good[] = {
        {"7.00", 168}, {"1.12", 36}, {"0.06", 6},  {"2.5", 98},  {"1.99", 123}, {" 7.00", 168},
        {"3", 72},     {"1,12", 36}, {".5", 50},   {"0.125", 12}, {"0.135", 14},  {"0.126", 13},
        {"999.23", 23999},
    };
    for (const auto& c : good) {
        int hours = -1;
        QString message;
        EXPECT_TRUE(ParseStepDays(QString::fromLatin1(c.text), hours, message)) << c.text << ": " << message.toStdString();
        EXPECT_EQ(hours, c.hours) << c.text;
    }
    // Zero is refused as well as malformed text, and so are exponents, trailing words and 1000
    // days.
    for (const char* bad : {"abc", "-1", "", " ", "0.00", "0", "1.2.3", "1e3", "7 days", "1000.00", "."}) {
        int hours = 42;
        QString message;
        EXPECT_FALSE(ParseStepDays(QString::fromLatin1(bad), hours, message)) << bad;
        EXPECT_FALSE(message.isEmpty()) << bad;
        // A refused text must leave the caller's value alone.
        EXPECT_EQ(hours, 42) << bad;
    }
}

TEST(TechniqueEntryTest, StepShownAsDaysDotHoursInFivePlaces)
{
    EXPECT_EQ(StepDaysText(168), QStringLiteral(" 7.00"));
    EXPECT_EQ(StepDaysText(36), QStringLiteral(" 1.12"));
    EXPECT_EQ(StepDaysText(6), QStringLiteral(" 0.06"));
    EXPECT_EQ(StepDaysText(24 * 30), QStringLiteral("30.00"));
    // What is shown reads back as the same step.
    for (int hours : {1, 23, 24, 25, 168, 2399}) {
        int back = 0;
        QString message;
        ASSERT_TRUE(ParseStepDays(StepDaysText(hours), back, message)) << hours;
        EXPECT_EQ(back, hours);
    }
}

// Halves go to the even number when rounding: 2.5 gives 2, 3.5 gives 4. The range applies to the
// rounded value, so 0.4 fails as 0 and 1000.6 as 1001. ParseCount takes no fraction at all, and a
// number too big for an int is refused like any other.
TEST(TechniqueEntryTest, CountsAndRoundedNumbersWithinTheirRange)
{
    const struct {
        const char* text;
        bool rounded;
        bool ok;
        int value;
    } cases[] = {
        {"12", false, true, 12},   {" 5 ", false, true, 5},   {"0", false, false, 0},   {"1000", false, true, 1000},
        {"1001", false, false, 0}, {"12a", false, false, 0},  {"abc", false, false, 0}, {"", false, false, 0},
        {"-3", false, false, 0},   {"2.5", false, false, 0},  {"99999999999", false, false, 0},
        {"2.5", true, true, 2},    {"3.5", true, true, 4},    {"1,6", true, true, 2},   {"0.4", true, false, 0},
        {"12", true, true, 12},    {"x", true, false, 0},     {"1000.6", true, false, 0},
    };
    for (const auto& c : cases) {
        int value = -7;
        QString message;
        const QString text = QString::fromLatin1(c.text);
        const bool ok = c.rounded ? ParseRounded(text, 1, 1000, QStringLiteral("Number"), value, message)
                                  : ParseCount(text, 1, 1000, QStringLiteral("Number"), value, message);
        EXPECT_EQ(ok, c.ok) << c.text << (c.rounded ? " rounded" : "");
        if (c.ok)
            EXPECT_EQ(value, c.value) << c.text;
        else
            EXPECT_EQ(message, QStringLiteral("Number must be a whole number from 1 to 1000.")) << c.text;
    }
}

TEST(TechniqueEntryTest, YearsOfATechnique)
{
    QString message;
    EXPECT_TRUE(CheckYear(FirstYear, message));
    EXPECT_TRUE(CheckYear(LastYear, message));
    EXPECT_FALSE(CheckYear(FirstYear - 1, message));
    EXPECT_FALSE(CheckYear(LastYear + 1, message));
    // The text comes from the last refusal; both end years themselves are accepted.
    EXPECT_EQ(message, QStringLiteral("The date must lie in the years 1000 to 2999."));
}

TEST(TechniqueEntryTest, TransitRowColumns)
{
    // The format lies in settings shared by the whole program, so it is set here for the rows and
    // set to another order once they are checked.
    ChartSettings().ShortDateFormat = "dd/mm/yyyy";
    tTransitrec t;
    t.planet = 6;
    t.natalPoint = 1;
    t.aspectIndex = 5;  // kind 3
    t.exact = {2025, 6, 14, 9, 5};
    // The score is rounded to a whole number and right-aligned in seven places: 12.5 shows as 12,
    // and -7.6 below as -8.
    t.score = 12.5;
    EXPECT_EQ(TransitRowText(t, QStringLiteral("Jupiter"), QStringLiteral("Square"), QStringLiteral("Sun")).toStdString(),
              "Jupiter\tSquare\tSun\t14/06/2025\t09:05 \t     12");
    // The mark R takes the place of the blank after the time, so the column keeps its width.
    t.retrograde = 1;
    t.score = -7.6;
    EXPECT_EQ(TransitRowText(t, QStringLiteral("Jupiter"), QStringLiteral("Square"), QStringLiteral("Sun")).toStdString(),
              "Jupiter\tSquare\tSun\t14/06/2025\t09:05 R\t     -8");
    ChartSettings().ShortDateFormat = "mm/dd/yyyy";
    // AspectName goes by kind, not by the index held in a transit: the square is kind 3 but index
    // 5.
    EXPECT_EQ(AspectName(3), QStringLiteral("Square"));
    EXPECT_EQ(PointName(6), QStringLiteral("Jupiter"));
    EXPECT_EQ(SignName(2), QStringLiteral("Taurus"));
}

}  // namespace
