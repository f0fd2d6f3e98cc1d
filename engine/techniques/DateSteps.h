#pragma once

#include <cstdint>

#include "engine/chart/DateTimeRec.h"

// Whole-hour steps of a local date and time counted through a day number,
// so that any number of hours, negative ones included, lands on a valid
// date: the word-by-word carry of NormalizeDateTime only handles records
// pushed slightly out of range and cannot borrow at all.

/// Days from 1 January 2000 (Gregorian) of a civil date of the Gregorian
/// calendar, or of the Julian one when julianCalendar is true: the Julian
/// day number at noon minus 2451545. Months outside 1..12 carry into the
/// year.
std::int64_t CivilDayNumber(int year, int month, int day, bool julianCalendar = false);
/// The civil date of a day number of CivilDayNumber.
void CivilDate(std::int64_t dayNumber, int& year, int& month, int& day, bool julianCalendar = false);
/// The record moved by a whole number of hours (either sign); the minute is
/// kept. Returns false, leaving out untouched, when the result falls outside
/// the years 1..9999 or the record is not a valid date.
bool AddHours(const tDateTimeRec& from, std::int64_t hours, tDateTimeRec& out, bool julianCalendar = false);
