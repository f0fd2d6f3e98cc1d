#pragma once

#include <QDateTime>
#include <QString>

/// The program's date and time formats for the whole run, in the pattern
/// language the program uses ("dd/mm/yyyy", "hh:nn am/pm": d day, m month,
/// y year, h hour, n minute, s second, "am/pm" a twelve-hour clock; four d
/// or m letters give the long day or month name, three the short one;
/// "t" the short time format). Set once by the main form from the
/// settings' DateFormat; the system's later changes of its regional
/// settings do not reach them. Names of days and months are those of the
/// default QLocale (the system's unless the program sets another).
namespace FormatSettings {

/// DateFormat 0: "mm/dd/yyyy" and "hh:nn am/pm"; any other value
/// "dd/mm/yyyy" and "hh:nn".
void Apply(int dateFormat);

const QString& ShortDateFormat();
const QString& ShortTimeFormat();
/// The short date format as a Qt date format ("MM/dd/yyyy").
QString QtShortDateFormat();

/// A moment written in a pattern of the language above.
QString FormatDateTime(const QString& pattern, const QDateTime& moment);

}  // namespace FormatSettings
