/*
 * Turns a name and a birth date into numerology numbers. Each character is folded to a capital A
 * to Z, valued 1 to 26 and added to running sums, which are then brought down by repeated digit
 * sums. The birth date gives a digit that fixes where four life periods begin and end, and the
 * stored current year picks the period whose pinnacle and challenge are reported. Results go into
 * the caller's record, so one calculator can serve many records.
 */
#include "engine/techniques/Numero.h"

#include <QDate>
#include <QString>

#include <cstdlib>
#include <string>

namespace {

int LetterValue(char32_t ch)
{
    const char c = tNumero::FoldLetter(ch);
    return c == 0 ? 0 : c - 'A' + 1;
}

// Expects a letter already folded to a capital; Y counts as a vowel.
bool IsVowel(char c)
{
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y';
}

/// Sums the decimal digits of |n| until one digit is left, or, with
/// keepMasters, until a master number (11, 22) is reached.
std::int32_t reduceDigits(std::int64_t n, bool keepMasters)
{
    // Dropping the sign lets callers pass plain differences: 4 - 5 gives 1.
    n = std::llabs(n);
    // The master test runs before each pass, so 11 or 22 stops the loop as input or as an
    // intermediate sum: 29 stays at 11 with keepMasters and goes on to 2 without.
    while (n > 9 && !(keepMasters && (n == 11 || n == 22))) {
        std::int64_t sum = 0;
        for (; n > 0; n /= 10)
            sum += n % 10;
        n = sum;
    }
    return static_cast<std::int32_t>(n);
}

}  // namespace

tNumero::tNumero()
{
    const QDate today = QDate::currentDate();
    Year = static_cast<std::uint16_t>(today.year());
    Month = static_cast<std::uint16_t>(today.month());
    Day = static_cast<std::uint16_t>(today.day());
}

tNumero::tNumero(std::uint16_t todayYear, std::uint16_t todayMonth, std::uint16_t todayDay)
    : Year(todayYear), Month(todayMonth), Day(todayDay)
{
}

char tNumero::FoldLetter(char32_t ch)
{
    if (ch >= U'a' && ch <= U'z')
        return static_cast<char>(ch - U'a' + 'A');
    if (ch >= U'A' && ch <= U'Z')
        return static_cast<char>(ch);
    if ((ch >= 0xC0 && ch <= 0xC6) || (ch >= 0xE0 && ch <= 0xE6))
        return 'A';
    switch (ch) {
    case 0xC7: case 0xE7: return 'C';
    case 0xD0: case 0xF0: return 'D';
    case 0xD1: case 0xF1: return 'N';
    case 0xD8: case 0xF8: case 0x153: return 'O';
    case 0xDE: case 0xFE: return 'P';
    case 0x160: case 0x161: case 0xDF: return 'S';
    case 0x178: case 0xDD: case 0xFD: case 0xFF: return 'Y';
    default: break;
    }
    // The accented ranges leave out 0xD7 and 0xF7, the multiplication and division signs, which
    // therefore end at 0.
    if ((ch >= 0xC8 && ch <= 0xCB) || (ch >= 0xE8 && ch <= 0xEB))
        return 'E';
    if ((ch >= 0xCC && ch <= 0xCF) || (ch >= 0xEC && ch <= 0xEF))
        return 'I';
    if ((ch >= 0xD2 && ch <= 0xD6) || (ch >= 0xF2 && ch <= 0xF6))
        return 'O';
    if ((ch >= 0xD9 && ch <= 0xDC) || (ch >= 0xF9 && ch <= 0xFC))
        return 'U';
    return 0;
}

std::int32_t tNumero::Reduce(std::int64_t n) { return reduceDigits(n, false); }

std::int32_t tNumero::ReduceMaster(std::int64_t n) { return reduceDigits(n, true); }

void tNumero::Calc(tNumeroRec& rec) const
{
    const QString name = QString::fromUtf8(rec.Name.data(), static_cast<qsizetype>(rec.Name.size()));
    // Code points rather than UTF-16 units, so a character outside the basic plane is seen once.
    const QList<uint> chars = name.toUcs4();

    std::int64_t all = 0, vowels = 0, consonants = 0, initials = 0;
    int firstVowel = 0, firstConsonant = 0;
    bool wordStart = true;
    for (const uint code : chars) {
        const auto ch = static_cast<char32_t>(code);
        if (ch == U' ') {
            wordStart = true;
            continue;
        }
        const int value = LetterValue(ch);
        if (wordStart)
            initials += value;
        // Cleared before the letter test: only a blank starts a word, so "Anna-Maria" has one
        // initial.
        wordStart = false;
        if (value == 0)
            continue;
        all += value;
        if (IsVowel(FoldLetter(ch))) {
            vowels += value;
            // Zero can mean "none yet" because a counted letter is worth at least 1.
            if (firstVowel == 0)
                firstVowel = value;
        } else {
            consonants += value;
            if (firstConsonant == 0)
                firstConsonant = value;
        }
    }
    // "Anna" sums to 1 + 14 + 14 + 1 = 30, which reduces to 3.
    rec.Expression = ReduceMaster(all);
    rec.Vowel = ReduceMaster(vowels);
    rec.Consonant = ReduceMaster(consonants);
    rec.Initials = ReduceMaster(initials);
    // The first letters keep their plain values (L stays 12).
    rec.FirstConsonant = firstConsonant;
    rec.FirstVowel = firstVowel;

    // The digits of year, month and day written one after the other.
    const std::string digits =
        std::to_string(rec.Year) + std::to_string(rec.Month) + std::to_string(rec.Day);
    const std::int64_t birthDigits = std::stoll(digits);
    rec.Birth = ReduceMaster(birthDigits);

    // Cleared before the early return, so a reused record keeps no period from an earlier date.
    rec.Period = rec.StartYear = rec.EndYear = rec.StartAge = rec.EndAge = 0;
    rec.Pinnacle = rec.Challenge = 0;
    if (birthDigits <= 0)
        return;

    // The digit is 1 to 9, so the first period ends at age 27 to 35. For 1985-7-4 the digits
    // 198574 sum to 34, then 7, giving age 29 and year 2014.
    const std::int32_t firstEndAge = 36 - Reduce(birthDigits);
    const std::int32_t firstEndYear = rec.Year + firstEndAge;
    const std::int32_t y = Year;
    if (y > firstEndYear + 18)
        rec.Period = 4;
    else if (y > firstEndYear + 9)
        rec.Period = 3;
    else if (firstEndYear >= y)
        rec.Period = 1;
    else
        rec.Period = 2;

    rec.EndAge = firstEndAge;
    rec.StartYear = rec.Year;
    rec.EndYear = firstEndYear;
    // Periods two and three last nine years each: after 2014 they run 2015 to 2023 and 2024 to
    // 2032.
    for (int period = 2; period <= 3 && period <= rec.Period; ++period) {
        rec.StartAge = rec.EndAge + 1;
        rec.EndAge += 9;
        rec.StartYear = rec.EndYear + 1;
        rec.EndYear += 9;
    }
    // Only the start moves on for the fourth period; EndAge and EndYear keep the third period's
    // values.
    if (rec.Period == 4) {
        rec.StartAge = rec.EndAge + 1;
        rec.StartYear = rec.EndYear + 1;
    }

    const std::int32_t p1 = Reduce(rec.Month + rec.Day);
    const std::int32_t p2 = Reduce(rec.Day + rec.Year);
    // Indexed by period - 1. For 1985-7-4 these are 2, 9, 2 and 3.
    const std::int32_t pinnacles[4] = {p1, p2, Reduce(p1 + p2), Reduce(rec.Month + rec.Year)};
    const std::int32_t m = Reduce(rec.Month), d = Reduce(rec.Day), yr = Reduce(rec.Year);
    const std::int32_t c1 = Reduce(m - d);
    const std::int32_t c2 = Reduce(d - yr);
    const std::int32_t challenges[4] = {c1, c2, Reduce(c1 - c2), Reduce(m - yr)};
    rec.Pinnacle = ReduceMaster(pinnacles[rec.Period - 1]);
    rec.Challenge = ReduceMaster(challenges[rec.Period - 1]);
}
