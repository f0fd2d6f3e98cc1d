#pragma once

#include <cstdint>
#include <string>

/// The numerology of one person: six numbers from the letters of the name,
/// the birth number, and the current one of four life periods with its
/// pinnacle and challenge. Filled by tNumero::Calc.
struct tNumeroRec {
    std::string Name;  // UTF-8: first name, a blank and the name, trimmed
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;
    std::uint16_t Hour = 0;
    std::uint16_t Minute = 0;
    std::int32_t Expression = 0;
    std::int32_t Vowel = 0;
    std::int32_t Consonant = 0;
    std::int32_t Initials = 0;
    std::int32_t FirstConsonant = 0;
    std::int32_t FirstVowel = 0;
    std::int32_t Birth = 0;
    std::int32_t Period = 0;      // current life period 1..4 (0 without a date)
    std::int32_t StartYear = 0;   // of the current period
    std::int32_t EndYear = 0;
    std::int32_t StartAge = 0;    // years
    std::int32_t EndAge = 0;
    std::int32_t Pinnacle = 0;    // of the current period
    std::int32_t Challenge = 0;   // of the current period
};

/// Numerology of a name and a birth date (the Pythagorean letter values
/// A=1..Z=26 reduced by digit sums, with the master numbers 11 and 22 kept).
/// "Today" decides the current life period; it is taken from the system date
/// by the default constructor and can be given for reproducible results.
class tNumero {
public:
    tNumero();  // today from the system clock
    tNumero(std::uint16_t todayYear, std::uint16_t todayMonth, std::uint16_t todayDay);

    /// Fills the numbers of rec from its Name and birth date.
    void Calc(tNumeroRec& rec) const;

    std::uint16_t Year = 0;   // today
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;

    /// Capital letter 'A'..'Z' a Unicode character folds to, or 0 for a
    /// character that is no Latin-1 letter.
    static char FoldLetter(char32_t ch);
    /// Digit sum repeated while above 9.
    static std::int32_t Reduce(std::int64_t n);
    /// As Reduce, but stops at the master numbers 11 and 22 as well.
    static std::int32_t ReduceMaster(std::int64_t n);
};
