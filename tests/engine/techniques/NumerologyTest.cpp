/*
 * Checks the numerology of names and birth dates, and the Chinese sign of a date. The numerology
 * tests go from digit sums and letter folding up to whole records, where Calc fills a tNumeroRec
 * from its name and birth date, using a current date given to the constructor so that results do
 * not depend on the clock. The Chinese tests check the sign table in three ways: by chosen dates,
 * by the arithmetic of the 60-year cycle, and against a data file of new-year dates.
 */
#include "engine/techniques/Chinese.h"
#include "engine/techniques/Numero.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reduce goes on to a single digit, so 29 gives 11 and then 2. ReduceMaster stops as soon as it
// meets 11 or 22, but 28 and 10 are not such stops.
TEST(NumeroReduce, MasterNumbersStopOnlyInReduceMaster)
{
    EXPECT_EQ(tNumero::Reduce(29), 2);
    EXPECT_EQ(tNumero::ReduceMaster(29), 11);
    EXPECT_EQ(tNumero::ReduceMaster(22), 22);
    EXPECT_EQ(tNumero::ReduceMaster(1975321), 1);  // 28 -> 10 -> 1
    EXPECT_EQ(tNumero::Reduce(9), 9);
}

TEST(NumeroFold, Latin1LettersFoldToCapitals)
{
    struct Case { char32_t ch; char folded; };
    // Ligatures and special letters fold to one capital, so the ae ligature counts as A alone.
    // Some rows lie beyond Latin-1, such as U+0153 and U+0178. The multiplication sign U+00D7 sits
    // among the accented capitals but is no letter, so it gives 0 like the hyphen and the digit.
    const Case cases[] = {
        {U'a', 'A'}, {U'Z', 'Z'}, {U'\u00c9', 'E'}, {U'\u00e6', 'A'}, {U'\u00e7', 'C'},
        {U'\u00f0', 'D'}, {U'\u00f1', 'N'}, {U'\u00f8', 'O'}, {U'\u0153', 'O'},
        {U'\u00fe', 'P'}, {U'\u00df', 'S'}, {U'\u0161', 'S'}, {U'\u00fc', 'U'},
        {U'\u00ff', 'Y'}, {U'\u0178', 'Y'}, {U'-', 0}, {U'1', 0}, {U'\u00d7', 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tNumero::FoldLetter(c.ch), c.folded) << static_cast<unsigned>(c.ch);
}

TEST(NumeroCalc, ElodieFoldsAndGivesFirstVowelAndConsonant)
{
    tNumeroRec rec;
    rec.Name = "\u00c9lodie";
    rec.Year = 1975;
    rec.Month = 3;
    rec.Day = 21;
    tNumero(2006, 6, 1).Calc(rec);
    // Letters count by their place in the alphabet after folding, so the accented E is a vowel
    // worth 5 and L is the first consonant, worth 12.
    EXPECT_EQ(rec.FirstVowel, 5);
    EXPECT_EQ(rec.FirstConsonant, 12);
    // E5 L12 O15 D4 I9 E5 = 50 -> 5; vowels 34 -> 7; consonants 16 -> 7.
    EXPECT_EQ(rec.Expression, 5);
    EXPECT_EQ(rec.Vowel, 7);
    EXPECT_EQ(rec.Consonant, 7);
    EXPECT_EQ(rec.Initials, 5);
    // The digits of 1975, 3 and 21 sum to 28, which reduces to 10 and then to 1.
    EXPECT_EQ(rec.Birth, 1);
}

TEST(NumeroCalc, InitialsAndMasterNumbersOfAName)
{
    tNumeroRec rec;
    rec.Name = "Kim Kay";  // K11 I9 M13 K11 A1 Y25 = 70 -> 7; initials 22
    rec.Year = 1990;
    rec.Month = 1;
    rec.Day = 1;
    tNumero(2006, 1, 1).Calc(rec);
    EXPECT_EQ(rec.Expression, 7);
    // The two initials K give 11 + 11 = 22, which stays a master number instead of falling to 4. Y
    // counts as a vowel in this name, which is why 25 enters the vowel sum below.
    EXPECT_EQ(rec.Initials, 22);
    EXPECT_EQ(rec.Vowel, 8);        // I9 A1 Y25 = 35 -> 8
    EXPECT_EQ(rec.FirstConsonant, 11);
}

// Life periods of a birth on 1990/3/6: its digits sum to 28, 10, 1, so the
// first period ends at age 36 - 1 = 35, in 2025.
TEST(NumeroCalc, CurrentPeriodFollowsInjectedToday)
{
    struct Case { int todayYear; int period, startYear, endYear, startAge, endAge; };
    // End years are inclusive: 2025 is still period 1 and 2026 opens period 2. Periods 2 and 3
    // last nine years each, ages 36 to 44 and 45 to 53. In period 4 the end fields hold 2043 and
    // 53, the same values as in period 3.
    const Case cases[] = {
        {2006, 1, 1990, 2025, 0, 35},
        {2025, 1, 1990, 2025, 0, 35},
        {2026, 2, 2026, 2034, 36, 44},
        {2035, 3, 2035, 2043, 45, 53},
        {2043, 3, 2035, 2043, 45, 53},
        {2044, 4, 2044, 2043, 54, 53},
    };
    for (const Case& c : cases) {
        tNumeroRec rec;
        rec.Name = "Ann";
        rec.Year = 1990;
        rec.Month = 3;
        rec.Day = 6;
        tNumero(static_cast<std::uint16_t>(c.todayYear), 6, 1).Calc(rec);
        SCOPED_TRACE(c.todayYear);
        EXPECT_EQ(rec.Birth, 1);
        EXPECT_EQ(rec.Period, c.period);
        EXPECT_EQ(rec.StartYear, c.startYear);
        EXPECT_EQ(rec.EndYear, c.endYear);
        EXPECT_EQ(rec.StartAge, c.startAge);
        EXPECT_EQ(rec.EndAge, c.endAge);
    }
}

TEST(NumeroCalc, PinnacleAndChallengeOfEachPeriod)
{
    // Birth 1990/3/6: p1 = reduce(9) = 9, p2 = reduce(1996) = 7,
    // p3 = reduce(16) = 7, p4 = reduce(1993) = 4; m = 3, d = 6, y = 1:
    // c1 = 3, c2 = 5, c3 = 2, c4 = 2.
    const int todays[] = {2006, 2030, 2040, 2050};
    const int pinnacles[] = {9, 7, 7, 4};
    const int challenges[] = {3, 5, 2, 2};
    for (int i = 0; i < 4; ++i) {
        tNumeroRec rec;
        rec.Name = "Ann";
        rec.Year = 1990;
        rec.Month = 3;
        rec.Day = 6;
        tNumero(static_cast<std::uint16_t>(todays[i]), 1, 1).Calc(rec);
        EXPECT_EQ(rec.Period, i + 1);
        EXPECT_EQ(rec.Pinnacle, pinnacles[i]) << "period " << i + 1;
        EXPECT_EQ(rec.Challenge, challenges[i]) << "period " << i + 1;
    }
}

TEST(ChineseSign, NewYearDatesAcrossTheWholeTable)
{
    // Animals are numbered 1 (Rat) to 12 (Pig) and elements 1 (Metal) to 5 (Earth). A date before
    // its year's new year still has the sign of the year before, so 4 February 2000 is a Rabbit
    // and 5 February a Dragon.
    struct Case { const char* name; int y, m, d; int animal, element; };
    const Case cases[] = {
        {"new-year day itself", 2000, 2, 5, 5, 1},        // Metal Dragon
        {"day before new year", 2000, 2, 4, 4, 5},        // Earth Rabbit
        {"last day of 2019 year", 2020, 1, 24, 12, 5},    // Earth Pig
        {"new year 2020", 2020, 1, 25, 1, 1},             // Metal Rat
        {"after the old table's end", 2008, 2, 7, 1, 5},  // Earth Rat
        {"2024 dragon", 2024, 6, 1, 5, 3},                // Wood Dragon
        {"1925 new year (24 Jan)", 1925, 1, 24, 2, 3},    // Wood Ox
        {"first row", 1900, 1, 31, 1, 1},                 // Metal Rat
        {"last row", 2100, 12, 31, 9, 1},                 // Metal Monkey
    };
    tChinese chinese;
    for (const Case& c : cases) {
        int animal = 0, element = 0;
        chinese.GetSign(c.y, c.m, c.d, animal, element);
        EXPECT_EQ(animal, c.animal) << c.name;
        EXPECT_EQ(element, c.element) << c.name;
    }
}

TEST(ChineseSign, TableFollowsTheSexagenaryCycle)
{
    // Every row's sign must be that of its year in the 60-year cycle
    // (1924 a Rat, 1920 metal), so no transcription slip goes unseen.
    ASSERT_EQ(tChinese::RowCount(), 202);
    for (int i = 0; i + 1 < tChinese::RowCount(); ++i) {
        const std::string row = tChinese::Row(i);
        const int year = std::stoi(row.substr(0, 4));
        EXPECT_EQ(year, 1900 + i);
        // A row reads "YYYY/MM/DD AA EE", so the animal starts at column 11 and the element at
        // column 14. Moving either field would break these offsets.
        const int animal = std::stoi(row.substr(11, 2));
        const int element = std::stoi(row.substr(14, 2));
        // The remainder of a negative number is negative in C++, so 12 is added before the second
        // modulo. For 1901, -23 % 12 is -11, which becomes 1 and so animal 2, the Ox.
        EXPECT_EQ(animal, ((year - 1924) % 12 + 12) % 12 + 1) << row;
        // An element lasts two years. Adding 2000 keeps the dividend positive, so the division
        // rounds down: 1901 gives 1981 / 2 - 1000 = -10, where halving -19 directly would give -9.
        const int pairs = (year - 1920 + 2000) / 2 - 1000;  // floor((year - 1920) / 2)
        EXPECT_EQ(element, (pairs % 5 + 5) % 5 + 1) << row;
    }
    EXPECT_STREQ(tChinese::Row(tChinese::RowCount() - 1), "9999/99/99 01 01");
}

// The published new-year dates 1900-2100: each date opens its row's sign and
// the day before it still belongs to the previous row's.
TEST(ChineseSign, MatchesThePublishedNewYearDates)
{
    std::ifstream in(testpaths::testDataDir() + "/chinese-new-year.csv");
    ASSERT_TRUE(in) << "cannot read tests/data/chinese-new-year.csv";
    const std::vector<std::string> animals = {"Rat", "Ox", "Tiger", "Rabbit", "Dragon", "Snake",
                                              "Horse", "Goat", "Monkey", "Rooster", "Dog", "Pig"};
    const std::vector<std::string> elements = {"Metal", "Water", "Wood", "Fire", "Earth"};
    // Turns a name into its 1-based number, the numbering GetSign uses. An unknown name gives 0,
    // which is no valid sign, so a misspelling in the data shows up as a failure.
    const auto number = [](const std::vector<std::string>& names, const std::string& name) {
        const auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? 0 : static_cast<int>(it - names.begin()) + 1;
    };
    // Slot 0 is a filler so that months index directly. February needs no leap day here, because
    // only January's length is ever looked up.
    static const int kMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    tChinese chinese;
    std::string line;
    std::getline(in, line);  // header
    int rows = 0, previousAnimal = 0, previousElement = 0;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string y, m, d, animalName, elementName;
        std::getline(fields, y, ',');
        std::getline(fields, m, ',');
        std::getline(fields, d, ',');
        std::getline(fields, animalName, ',');
        std::getline(fields, elementName, ',');
        const int year = std::stoi(y), month = std::stoi(m), day = std::stoi(d);
        int animal = 0, element = 0;
        chinese.GetSign(year, month, day, animal, element);
        EXPECT_EQ(animal, number(animals, animalName)) << line;
        EXPECT_EQ(element, number(elements, elementName)) << line;
        // The first row has no predecessor to compare with.
        if (rows > 0) {
            // New years fall in January or February, so the day before is
            // in the same month or on the last day of January.
            const int beforeMonth = day > 1 ? month : month - 1;
            const int beforeDay = day > 1 ? day - 1 : kMonthDays[beforeMonth];
            chinese.GetSign(year, beforeMonth, beforeDay, animal, element);
            EXPECT_EQ(animal, previousAnimal) << "day before " << line;
            EXPECT_EQ(element, previousElement) << "day before " << line;
        }
        // Taken from the data file and not from GetSign, so a wrong answer for one row cannot
        // become the expectation for the next.
        previousAnimal = number(animals, animalName);
        previousElement = number(elements, elementName);
        ++rows;
    }
    // Without this count an empty or shortened file would pass, since the loop would simply check
    // fewer rows.
    EXPECT_EQ(rows, 201);
}

TEST(ChineseSign, SignNames)
{
    tChinese chinese;
    EXPECT_EQ(chinese.SignName(1, 1), "Rat de m\u00e9tal");
    EXPECT_EQ(chinese.SignName(8, 2), "Ch\u00e8vre d'eau");
    // Numbers outside the tables give a single space, not an empty string.
    EXPECT_EQ(chinese.SignName(0, 9), " ");
}

}  // namespace
