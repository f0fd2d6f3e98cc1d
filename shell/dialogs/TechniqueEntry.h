#pragma once

#include "engine/chart/DateTimeRec.h"
#include "engine/techniques/Previsions.h"

#include <QString>

class tTransitrec;

/// What the technique parameter dialogs read from their fields, without
/// widgets: step lengths typed as days and hours ("dd.hh"), whole numbers
/// within a range, the dates a technique may start at, and the rows of the
/// transit chooser. Every reader returns false with a message for the user
/// when the text does not hold; nothing is written then.
namespace TechniqueEntry {

/// The years a technique's date may lie in.
inline constexpr int FirstYear = 1000;
inline constexpr int LastYear = 2999;

/// Bounds of the counts the dialogs take.
inline constexpr int MaxStepDays = 999;        // a "dd.hh" step
inline constexpr int MaxPrevisionSteps = PrevisionLimits::MaxSteps; // previsions
inline constexpr int MaxTransitMonths = 600;   // a transits period
inline constexpr int MaxClockStepHours = 8784; // a year of 366 days

/// What the previsions dialog proposes: a step of a week, twelve steps.
inline constexpr int DefaultPrevisionStepHours = 7 * 24;
inline constexpr int DefaultPrevisionSteps = 12;

/// A step typed as days and hours: the whole part counts days, the first
/// two decimals count hours (rounded on the third, a half to the even
/// neighbour), even above 23: "7.00" is 168 hours, "1.12" 36, "2.5" 98,
/// "1.99" 123. A "," may stand for the ".". Refused: anything that is not
/// an unsigned decimal number, more than MaxStepDays days, and a step below
/// one hour ("0.00").
bool ParseStepDays(const QString& text, int& hours, QString& message);
/// A step in hours as the dialogs show it: days, ".", hours in two digits,
/// right-aligned in five characters (168 gives " 7.00").
QString StepDaysText(int hours);

/// A whole number from minimum to maximum, blanks around it allowed.
bool ParseCount(const QString& text, int minimum, int maximum, const QString& what, int& value, QString& message);
/// A decimal number rounded to a whole one (a half to the even neighbour),
/// then from minimum to maximum; "," may stand for ".".
bool ParseRounded(const QString& text, int minimum, int maximum, const QString& what, int& value,
                  QString& message);
/// Whether a date lies in the years FirstYear to LastYear.
bool CheckYear(int year, QString& message);

/// One row of the transit chooser, its columns separated by tabs: the
/// transiting planet, the aspect, the natal point, the exact date and time
/// (then "R" when retrograde) and the score right-aligned in seven places
/// without decimals.
QString TransitRowText(const tTransitrec& transit, const QString& planet, const QString& aspect,
                       const QString& natal);

// --- names of the current language (built-in English without one) --------

/// The name of a chart point id.
QString PointName(int id);
/// The display record's name of a point id (the settings' points table).
QString BodyItemName(int id);
/// The name of aspect kind n (1..21).
QString AspectName(int kind);
/// The name of sign n (1..12).
QString SignName(int sign);

}  // namespace TechniqueEntry
