#pragma once

#include <string>

#include "engine/chart/DateTimeRec.h"

class tChart;

// Dates, times, packed longitudes and flags to text and back. UTF-8 texts,
// no locale: the short date format comes from ChartSettings().

/// The date in the current short date format (tokens dd, d, mm, m, yyyy, yy).
std::string FormatDate(const tDateTimeRec& rec);
/// Hour and minute as "hh:nn".
std::string FormatTime(const tDateTimeRec& rec);
/// FormatDate and FormatTime with a blank between: what an unnamed chart
/// goes by (its header, its window's caption, the prompt to store it).
std::string FormatMoment(const tDateTimeRec& rec);
/// " UT" for a chart whose time is universal time because no zone of its
/// place is known (tChart::ZoneKnown false), else nothing: written after the
/// chart's time wherever it is shown.
std::string ZoneMark(const tChart& chart);
/// The chart's time and moment as above, followed by its ZoneMark.
std::string FormatTime(const tChart& chart);
std::string FormatMoment(const tChart& chart);
/// A date-time value in days (the fraction is the time of day) as "hh:nn".
std::string DateTimeToHHNN(double dayValue);
/// Code 1 "dd/mm/yyyy", 2 "yyyy/mm/dd", otherwise "mm/dd/yyyy"; the year is
/// written as its plain number.
std::string FormatDateByCode(const tDateTimeRec& rec, int code);
/// Carries and borrows a record pushed slightly out of range back into
/// valid ranges (one carry of a few days, hours or minutes at a time).
void NormalizeDateTime(tDateTimeRec& rec);
/// The text without its control characters (C0, DEL and C1), which a chart
/// text may carry from an import and no picture, caption or page can show;
/// tab and line breaks stay when keepLayout is set (texts of several lines).
/// The text is UTF-8; a byte that begins no valid sequence is kept.
std::string WithoutControlChars(const std::string& text, bool keepLayout = false);
/// Every LF becomes "<br>", then every CR is removed.
std::string LfToBr(const std::string& text);
/// True when the lower-cased text begins with "0" or "t".
bool StrToBoolean(const std::string& text);
/// For language 30 every byte above 126 becomes "&#" + (code + 720) + ";".
std::string HtmlEncodeGreek(int language, const std::string& text);
/// Integer conversion: value and the 1-based position of the first
/// character that is not part of the number (0 when all converted).
void ValInteger(const std::string& text, int& value, int& errorPos);
/// The integer value of the text, or of its leading number part.
int StrToIntPrefix(const std::string& text);
/// "$1F" as hexadecimal (other characters skipped), else StrToIntPrefix.
int HexOrDecToInt(const std::string& text);
/// The last n characters (bytes).
std::string RightChars(const std::string& text, int n);
/// a + b when a is above 0, else a.
double AddIfPositive(double a, double b);
/// Packed D.MM longitude text to "hh:mm" of degrees / 15, each part
/// right-aligned in two places ("2.30" gives " 0:10").
std::string LongitudeToTimeText(const std::string& text);
/// A time text ("00:10") to the longitude its day fraction stands for,
/// packed D.MM right-aligned in six places with 2 decimals ("  2.30").
std::string TimeTextToLongitude(const std::string& text);
