#pragma once

#include <cstdint>
#include <string>

/// The Chinese year sign (animal and element) of a date, from a table of
/// the dates of the Chinese new year 1900 to 2100 (published calendars).
/// Animals are numbered 1 Rat to 12 Pig, elements 1 metal, 2 water, 3 wood,
/// 4 fire, 5 earth. Dates before the first new year of the table take its
/// first row, dates after its last new year the last row.
class tChinese {
public:
    /// Sign of the lunar year holding the Gregorian date.
    void GetSign(int year, int month, int day, int& animal, int& element) const;

    /// The animal name, a blank and the element name (UTF-8, the names
    /// stored in this form whatever the language); empty parts for numbers
    /// out of range.
    std::string SignName(int animal, int element) const;

    /// Number of rows of the new-year table, the closing row included.
    static int RowCount();
    /// One row of the table: "yyyy/mm/dd aa ee" (new-year date, animal and
    /// element of that year), the last being "9999/99/99 01 01".
    static const char* Row(int index);
};
