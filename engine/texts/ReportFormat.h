#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <functional>

struct tDateTimeRec;
class tChart;

// Number and date formats shared by the text reports and the HTML chart
// pages, so that both write a chart alike to the character. Number columns
// are padded with blanks on the left so that they line up under a tab stop.
namespace ReportFormat {

/// x rounded to d decimals, padded with blanks on the left to w characters.
QString Fixed(double x, int w, int d);
/// An integer right-aligned in w characters (w 0: no padding).
QString FixedInt(long long n, int w = 0);
/// Decimal degrees (or hours) to degrees and minutes as a decimal number:
/// int(x) + frac(x) x 6 / 10, rounded to two decimals with the engine's rule
/// (RoundDMM): the minutes never read 60 (10.9999 gives 10.59, not 10.60),
/// so a longitude agrees with its position in the sign.
double DegToDMM2(double x);
/// DegToDMM2 written as Fixed(.., w, 2).
QString DMM(double x, int w);
/// An orb in decimal degrees as degrees and minutes: rounded to whole
/// minutes first, then split (1.999 gives 2.00, 1.5 gives 1.30), written
/// as Fixed(.., w, 2).
QString OrbDMM(double x, int w);
/// A score rounded to a whole number, a half to the even neighbour.
long long RoundEven(double x);

/// The date and time of a chart as the reports write it: "dddd d mmmm yyyy"
/// and the time (24-hour "hh:nn" or 12-hour "hh:nn am"), names from the
/// locale. Julian-calendar dates leave out the weekday (the weekday of the
/// Gregorian reading would be wrong), as does a date Qt cannot represent.
QString LongDateTime(const tDateTimeRec& when, bool julian, bool twelveHourClock,
                     const QLocale& locale);
/// The same of a chart, followed by its ZoneMark (" UT" when its time is
/// universal time for want of a zone of its place).
QString LongDateTime(const tChart& chart, bool julian, bool twelveHourClock, const QLocale& locale);

/// Numbered texts of the current language.
using tTextOf = std::function<QString(int)>;

/// "Zodiac in degrees" and the zodiac value's degree within its sign as a
/// longitude (6.2): 0.00 for the tropical zodiac.
QString ZodiacText(double zodiac, const tTextOf& text);
/// The house system's name, a blank, then "Centered", or the orb as
/// "Orb:n" (with one more blank before it when blankBeforeOrb). A code
/// outside the nine systems has no name.
QString HouseSystemText(int houseSystem, bool centered, int houseOrb, bool blankBeforeOrb,
                        const tTextOf& text);
/// "Adjust", the zone, "ST" and the local sidereal time (packed H.MM,
/// within 0..24 hours), "Lat" and "Long" as a chart header writes them.
QString ZoneAndPlaceLine(const tChart& chart, const tTextOf& text);
/// The texts module of a chart type: solar return 7, lunar return 9,
/// progression 5, mid-points 11, previsions 4, else the birth chart's 0.
int ModuleOfChartType(int chartType);

}  // namespace ReportFormat
