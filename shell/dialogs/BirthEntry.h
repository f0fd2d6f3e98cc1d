#pragma once

#include "engine/chart/DateTimeRec.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdint>

class tChart;

/// What the birth-data dialogs read from their fields, without widgets:
/// dates in the short date format, times, zones and packed coordinates, and
/// the whole entry of the new chart dialog, checked before anything is
/// written into a chart.
namespace BirthEntry {

/// A calendar date as typed (day 1..31, month 1..12, year 1..9999), in the
/// Gregorian or the Julian calendar.
struct tDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

/// Reads a date typed in a short date format ("dd/mm/yyyy", "mm/dd/yyyy"
/// or "yyyy/mm/dd": day, month and year in the order the format names
/// them, separated by "/"); blanks and "_" (empty mask positions) are
/// ignored. A year of one or two digits is the latest year not after
/// today's year that ends in those digits ("25" is 2025 in 2025, 1925 in
/// 2024); three or four digits are the year as written. False for anything
/// that is not a day of the calendar (31/02, 29/02 of a year that is not a
/// leap year in that calendar, an empty field).
bool ParseDate(const QString& format, const QString& text, const QDate& today, bool julian, tDate& date);
/// The date written in the short date format, two-digit day and month and
/// four-digit year ("05/12/1990").
QString FormatDate(const QString& format, const tDate& date);
/// Whether the year is a leap year in that calendar.
bool IsLeapYear(int year, bool julian);

/// Reads a time "h:mm" or "hh:mm", optionally followed by "am" or "pm"
/// (a twelve-hour clock, 12 am is midnight): the whole text, or, when that
/// fails, its first five characters ("10:30 xy" is 10:30). False when
/// neither is a time of day.
bool ParseTime(const QString& text, int& hour, int& minute);

/// Reads a zone as the dialog shows it: packed hours and minutes with a
/// "." ("-2.00", "5.30", "3"), from -14.00 to 14.00, minutes 0..59. False,
/// with a message for the user, for anything else (a "," included).
bool ParseZone(const QString& text, double& zonePacked, QString& message);
/// A zone as the dialog shows it ("-2.00").
QString ZoneText(double zonePacked);

/// Reads an unsigned packed D.MM angle ("45.30", "2.2", "7"): whole degrees
/// at most maxDegrees, minutes 0..59, and no minutes at maxDegrees itself.
bool ParseAngle(const QString& text, int maxDegrees, double& packed);
/// Whether a signed packed D.MM value is an angle of at most maxDegrees
/// with minutes 0..59.
bool IsPackedAngle(double packed, int maxDegrees);
/// Checks a locality row before it is written: a name, a country, a
/// latitude (all three required by the table) and coordinates in range.
/// False with a message for the user.
bool CheckLocality(const QString& city, const QVariant& country, const QVariant& latitude,
                   const QVariant& longitude, QString& message);
/// Checks a value typed into a column of a chart file (the chart file
/// editor's fields and grid) by the rules the new chart dialog applies:
/// the date a day of the years 1 to 9999, the zone from -14.00 to 14.00,
/// the coordinates in range, sex 1 (male) or 0 (female), and the computed
/// columns within what a chart can hold. An empty (null) value and the
/// text columns pass. False with a message for the user that names the
/// column by label.
bool CheckChartColumn(const QString& column, const QString& label, const QVariant& value, QString& message);
/// The time difference of a packed longitude as the masked fields show it,
/// "hh:mm" with zeros ("00:10" for 2.30).
QString LongitudeTime(double packed);
/// |packed| written with two decimals and zero-padded to width characters
/// ("05.30" for width 5), as the coordinate fields show it.
QString AngleText(double packed, int width);

/// Which field of the new chart dialog an entry fails on.
enum class tField { None, City, Date, Time, Latitude, Longitude, Zone };

/// The fields of the new chart dialog, as texts and choices.
struct tEntry {
    QString Name, FirstName, Comment, Reference;
    bool Male = true;
    /// "Look up locality" ticked: the place comes from the locality row.
    bool Lookup = true;
    bool HasRow = false;       // the locality query stands on a row
    QString RowCity;
    std::int32_t RowCountry = 0;
    std::int32_t RowState = 0;
    double RowLatitude = 0;    // packed D.MM, north positive
    double RowLongitude = 0;   // packed D.MM, west positive
    /// Unticked: the typed place.
    QString CityText;
    QString LatitudeText, LongitudeText;
    bool North = true;
    bool West = true;
    QString DateFormat;        // the short date format
    QString DateText;
    QDate Today;
    bool Julian = false;
    QString TimeText;
    bool NoTime = false;
    QString ZoneText;          // "auto" or a zone
};

/// The checked entry, ready to be written into a chart.
struct tResult {
    QString Name, FirstName, Comment, Reference;
    bool Male = true;
    bool PlaceFromRow = true;
    QString Birthplace;
    std::int32_t Country = 0;  // used when PlaceFromRow
    std::int32_t State = 0;
    double Latitude = 0;
    double Longitude = 0;
    tDate Date;
    bool Julian = false;
    int Hour = 12;
    int Minute = 0;
    bool NoTime = false;
    bool AutoZone = true;
    double Zone = 0;           // when not AutoZone
};

/// Checks every field; on failure returns false with the field to put the
/// focus on and a message for the user, and the result is not to be used.
/// A time-unknown chart takes noon whatever its time field holds.
bool Check(const tEntry& entry, tResult& result, tField& field, QString& message);

/// Writes a checked result into the chart: names, sex, place and
/// coordinates (country and state only from a locality row), date,
/// calendar, time, house system (255 without a time, else 0) and, unless
/// the zone is automatic, the zone. Nothing else of the chart changes.
void Apply(const tResult& result, tChart& chart);

}  // namespace BirthEntry
