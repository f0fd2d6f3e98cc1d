#pragma once

#include "engine/chart/DateTimeRec.h"
#include "shell/dialogs/BirthEntry.h"

#include <QDate>
#include <QLineEdit>

#include <functional>

/// The edit masks the forms give their masked fields, in the forms' own
/// mask language (see InputMask).
namespace EditMasks {
inline constexpr const char* ChartDate = "!90/00/0099;1;_";      // two- or four-digit year
inline constexpr const char* TechniqueDate = "!90/90/0000;1;_";  // four-digit year
inline constexpr const char* Time = "!90:00 ll;1;_";             // hour, minute, am/pm
inline constexpr const char* Latitude = "!99.99!;1;_";
inline constexpr const char* Longitude = "!999.99!;1;_";
inline constexpr const char* LongitudeTime = "99:99;1;_";         // new chart dialog
inline constexpr const char* NewCityLongitudeTime = "!99:99;1;_";
}  // namespace EditMasks

/// A masked edit: a line edit whose input mask is given in the forms' mask
/// language.
class tMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit tMaskEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}
    void SetEditMask(const char* formMask);
    /// The typed text with the mask's empty positions left out.
    QString MaskedText() const { return text(); }
};

/// The date field: reads and writes its text as a date in the current short
/// date format (the chart model's, "mm/dd/yyyy" or "dd/mm/yyyy", unless one
/// is set), with the two-digit-year rule of BirthEntry::ParseDate against
/// today's date (injectable, for tests).
class tMaskDate : public tMaskEdit {
    Q_OBJECT
public:
    explicit tMaskDate(QWidget* parent = nullptr) : tMaskEdit(parent) {}

    /// The date of the text; on success the text is rewritten as the
    /// program understood it (four-digit year). False when the text is no
    /// date: the text stays as typed.
    bool GetDate(BirthEntry::tDate& date);
    void SetDate(const BirthEntry::tDate& date);
    /// Year, month and day of GetDate; hour and minute 0.
    bool GetDateRec(tDateTimeRec& rec);
    /// Shows the record's date (its time is not shown).
    void SetDateRec(const tDateTimeRec& rec);

    /// Leap days follow the Julian calendar while set.
    void SetJulian(bool julian) { julian_ = julian; }
    /// An empty format (the default) follows the chart model's setting.
    void SetShortDateFormat(const QString& format) { format_ = format; }
    QString ShortDateFormat() const;

    /// Where "today" comes from, for every date field; empty: the clock.
    using tToday = std::function<QDate()>;
    static void SetToday(tToday today);
    static QDate Today();

private:
    QString format_;
    bool julian_ = false;
};

/// The time field ("hh:nn", optionally am or pm).
class tMaskTime : public tMaskEdit {
    Q_OBJECT
public:
    explicit tMaskTime(QWidget* parent = nullptr) : tMaskEdit(parent) {}
};

/// The latitude field (degrees and minutes, no sign).
class tMaskLat : public tMaskEdit {
    Q_OBJECT
public:
    explicit tMaskLat(QWidget* parent = nullptr) : tMaskEdit(parent) {}
};

/// The longitude field (degrees and minutes, or a time difference).
class tMaskLong : public tMaskEdit {
    Q_OBJECT
public:
    explicit tMaskLong(QWidget* parent = nullptr) : tMaskEdit(parent) {}
};
