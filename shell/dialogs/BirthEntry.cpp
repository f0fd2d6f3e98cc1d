/*
 * Turns the typed fields of a birth-data entry into checked values and writes them to a chart.
 * Check takes place, date, time and zone in that order, stops at the first one refused and hands
 * back the field at fault with a message; Apply then copies a result that passed. Zones and angles
 * travel packed, with the whole part before the point and the minutes as two decimals, so 5.30
 * means 5 and 30 minutes, not 5.3. CheckLocality and CheckChartColumn hold single database values
 * to ranges of the same kind.
 */
#include "shell/dialogs/BirthEntry.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "shell/dialogs/DialogCommon.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace BirthEntry {

namespace {

// Bounds both the typed zone in ParseZone and the ADJUST column in CheckChartColumn, so the two
// accept the same range.
constexpr double kMaxZoneHours = 14.0;
constexpr int kNoon = 12;

// The order of day, month and year in a short date format: the letters
// 'd', 'm', 'y' by their first position.
QString fieldOrder(const QString& format)
{
    const QString f = format.toLower();
    QList<QPair<qsizetype, QChar>> found;
    for (const QChar c : {QLatin1Char('d'), QLatin1Char('m'), QLatin1Char('y')}) {
        const qsizetype at = f.indexOf(c);
        // A format that lacks one of the letters falls back as a whole, so callers can count on
        // three distinct letters. "dd.MM.yyyy" gives "dmy".
        if (at < 0)
            return QStringLiteral("mdy");
        found.append({at, c});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString order;
    for (const auto& p : found)
        order += p.second;
    return order;
}

// The month must already be 1 to 12, since it indexes the table unchecked; ParseDate tests it
// earlier in the same condition.
int daysInMonth(int year, int month, bool julian)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year, julian))
        return 29;
    return days[month - 1];
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Packed D.MM (or H.MM) to whole minutes, from the text's own digits so that
// no binary fraction creeps in: "2.3" is 2 and 30 minutes.
bool packedTextToParts(const QString& text, int& whole, int& minutes)
{
    // One or two decimals, or a bare point, are taken; a third decimal, a sign or a missing whole
    // part is refused. Minutes up to 99 get through, so each caller tests for 59 itself.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3})(?:\\.(\\d{0,2}))?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    whole = m.captured(1).toInt();
    QString frac = m.captured(2);
    // Pads on the right, because the digits are decimals: "2.3" gives 30 minutes and "2.05" gives
    // 5.
    while (frac.size() < 2)
        frac += QLatin1Char('0');
    minutes = frac.toInt();
    return true;
}

}  // namespace

// The calendars differ in the century years: 1900 is a leap year in the Julian calendar but not in
// the Gregorian, while 2000 is one in both.
bool IsLeapYear(int year, bool julian)
{
    if (julian)
        return year % 4 == 0;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool ParseDate(const QString& format, const QString& text, const QDate& today, bool julian, tDate& date)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    // The parts are split at slashes whatever separator the format has; the format decides only
    // their order. FormatDate writes slashes to match.
    const QStringList parts = cleaned.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return false;
    static const QRegularExpression digits(QStringLiteral("^\\d{1,4}$"));
    const QString order = fieldOrder(format);
    int day = 0, month = 0, year = 0;
    int yearDigits = 0;
    for (int i = 0; i < 3; ++i) {
        if (!digits.match(parts[i]).hasMatch())
            return false;
        const int value = parts[i].toInt();
        switch (order[i].unicode()) {
        case 'd':
            if (parts[i].size() > 2)
                return false;
            day = value;
            break;
        case 'm':
            if (parts[i].size() > 2)
                return false;
            month = value;
            break;
        default:
            year = value;
            yearDigits = int(parts[i].size());
            break;
        }
    }
    // The count of digits typed decides, not the value: "30" is given a century, while "0030" and
    // "987" are taken as they stand.
    if (yearDigits <= 2) {
        // The latest year not after today's that ends in these digits.
        const int thisYear = today.year();
        // With today in 2024, "30" gives (2024 - 30) % 100 = 94 and so 1930, while "24" gives 0
        // and so 2024. Adding 100 before the second remainder keeps the distance from going
        // negative when the typed number is larger than today's year.
        year = thisYear - ((thisYear - year) % 100 + 100) % 100;
    }
    // The month test has to come before daysInMonth. The date is assigned only after this, so a
    // refused text leaves the caller's value alone.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month, julian))
        return false;
    date = {year, month, day};
    return true;
}

QString FormatDate(const QString& format, const tDate& date)
{
    const QString order = fieldOrder(format);
    QStringList parts;
    for (const QChar c : order) {
        switch (c.unicode()) {
        case 'd': parts << twoDigits(date.Day); break;
        case 'm': parts << twoDigits(date.Month); break;
        // Four digits are needed for ParseDate to read the text back: year 30 written as "30"
        // would be moved to a recent century, "0030" is not.
        default: parts << QStringLiteral("%1").arg(date.Year, 4, 10, QLatin1Char('0')); break;
        }
    }
    return parts.join(QLatin1Char('/'));
}

bool ParseTime(const QString& text, int& hour, int& minute)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*(am|pm|a|p)?\\s*$"), QRegularExpression::CaseInsensitiveOption);
    // The second try takes just the first five characters, so "12:30:45" is read as 12:30. A text
    // whose whole form breaks a rule gets this try too: "13:45 pm" fails with its marker and is
    // then read as 13:45.
    for (const QString& candidate : {text, text.left(5)}) {
        const QRegularExpressionMatch m = form.match(candidate);
        if (!m.hasMatch())
            continue;
        int h = m.captured(1).toInt();
        const int mm = m.captured(2).toInt();
        const QString marker = m.captured(3).toLower();
        if (mm > 59)
            continue;
        if (marker.isEmpty()) {
            if (h > 23)
                continue;
        } else {
            if (h > 12)
                continue;
            // On the twelve-hour clock 12 is the exception: "12:30 am" becomes 0:30 and "12:30 pm"
            // stays 12:30, while "7:30 pm" becomes 19:30.
            if (marker.startsWith(QLatin1Char('p')) && h < 12)
                h += 12;
            else if (marker.startsWith(QLatin1Char('a')) && h == 12)
                h = 0;
        }
        hour = h;
        minute = mm;
        return true;
    }
    return false;
}

bool ParseZone(const QString& text, double& zonePacked, QString& message)
{
    QString t = text.trimmed();
    bool negative = false;
    // The sign is taken off and remembered apart, because packedTextToParts accepts digits only
    // and the whole number of "-0.30" could not carry it.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t = t.mid(1).trimmed();
    }
    int hours = 0, minutes = 0;
    const bool read = packedTextToParts(t, hours, minutes);
    // Comparing in minutes makes the limit exact: 14.00 is 840 and passes, 14.01 is 841 and is
    // refused.
    if (!read || minutes > 59 || hours * 60 + minutes > int(kMaxZoneHours) * 60) {
        message = DialogCommon::Text(500).arg(text.trimmed()) + QLatin1Char('\n') + DialogCommon::Text(501);
        return false;
    }
    const double packed = hours + minutes / 100.0;
    zonePacked = negative ? -packed : packed;
    return true;
}

QString ZoneText(double zonePacked) { return QString::number(zonePacked, 'f', 2); }

// Takes no sign, so a negative angle is refused; Check applies the hemisphere afterwards. The
// limit itself passes only without minutes: 90.00 is accepted for 90, 90.01 is not.
bool ParseAngle(const QString& text, int maxDegrees, double& packed)
{
    int degrees = 0, minutes = 0;
    if (!packedTextToParts(text.trimmed(), degrees, minutes))
        return false;
    if (minutes > 59 || degrees > maxDegrees || (degrees == maxDegrees && minutes > 0))
        return false;
    packed = degrees + minutes / 100.0;
    return true;
}

// The counterpart of ParseAngle for numbers already stored. The sign is ignored, and a value such
// as 12.75 is refused because 75 is no count of minutes.
bool IsPackedAngle(double packed, int maxDegrees)
{
    if (!std::isfinite(packed))
        return false;
    const double a = std::fabs(packed);
    // The small addition lets a value a hair below a whole degree, such as 4.9999999999, count as
    // 5 with no minutes; rounding the rest then absorbs the binary error of the decimals.
    const double whole = std::floor(a + 1e-9);
    const int minutes = int(std::lround((a - whole) * 100.0));
    return minutes <= 59 && (whole < maxDegrees || (whole == maxDegrees && minutes == 0));
}

bool CheckLocality(const QString& city, const QVariant& country, const QVariant& latitude,
                   const QVariant& longitude, QString& message)
{
    if (city.trimmed().isEmpty() || country.isNull() || latitude.isNull()) {
        message = DialogCommon::Text(502);
        return false;
    }
    if (!IsPackedAngle(latitude.toDouble(), 90)) {
        message = DialogCommon::Text(503).arg(latitude.toDouble(), 0, 'f', 2);
        return false;
    }
    // Unlike the latitude, the longitude may be missing; it is checked only when present.
    if (!longitude.isNull() && !IsPackedAngle(longitude.toDouble(), 180)) {
        message = DialogCommon::Text(504).arg(longitude.toDouble(), 0, 'f', 2);
        return false;
    }
    return true;
}

bool CheckChartColumn(const QString& column, const QString& label, const QVariant& value, QString& message)
{
    if (value.isNull())
        return true;
    const QString c = column.toUpper();
    // Returns false after writing the message, so that a rule can end in "|| refuse(...)" and
    // yield the verdict directly.
    const auto refuse = [&](int rule) {
        message = DialogCommon::Text(505).arg(label, value.toString(), DialogCommon::Text(rule));
        return false;
    };
    // Date and time columns are settled before the conversion to a number below, which the
    // remaining rules rest on.
    if (c == QLatin1String("DT")) {
        const QDate date = value.toDate();
        return (date.isValid() && date.year() >= 1 && date.year() <= 9999)
               || refuse(506);
    }
    if (c == QLatin1String("TM"))
        return value.toTime().isValid() || refuse(507);

    bool isNumber = false;
    const double x = value.toDouble(&isNumber);
    const bool finite = isNumber && std::isfinite(x);
    const auto oneOf = [&](std::initializer_list<int> allowed, int rule) {
        // The comparison is made on the double, so a fraction such as 0.5 matches none of the
        // allowed integers.
        return (finite && std::find(allowed.begin(), allowed.end(), x) != allowed.end()) || refuse(rule);
    };
    const auto within = [&](double low, double high, int rule) {
        return (finite && x >= low && x <= high) || refuse(rule);
    };
    const auto packed = [&](int maxDegrees, int rule) {
        return (finite && IsPackedAngle(x, maxDegrees)) || refuse(rule);
    };
    static const QRegularExpression point(QStringLiteral("^P(\\d+)$")), retro(QStringLiteral("^R\\d+$"));
    if (c == QLatin1String("SEX"))
        return oneOf({0, 1}, 508);
    if (c == QLatin1String("ADJUST"))
        return packed(int(kMaxZoneHours), 509);
    if (c == QLatin1String("LATITUDE"))
        return packed(90, 510);
    if (c == QLatin1String("LONGITUDE"))
        return packed(180, 511);
    if (c == QLatin1String("ZODIAC"))
        return oneOf({0, 1}, 512);
    if (c == QLatin1String("CHARTTYPE"))
        return oneOf({0, 1, 2, 3, 4, 5, 6}, 513);
    // NoHouses is allowed beside the numbered systems because Apply stores it for a chart without
    // a birth time.
    if (c == QLatin1String("HOUSETYPE"))
        return oneOf({0, 1, 2, 3, 4, 5, 6, 7, 8, NoHouses},
                     514);
    if (c == QLatin1String("COUNTRY") || c == QLatin1String("STATE"))
        return within(0.0, 2147483647.0, 515);
    if (c == QLatin1String("JULIANDAY"))
        // The Julian days of the years 1 to 9999, with days to spare for
        // the zone and the Julian calendar.
        return within(1721420.0, 5373570.0, 516);
    if (c == QLatin1String("SIDERAL_T"))
        return within(-4.0 * M_PI, 4.0 * M_PI, 517);
    if (retro.match(c).hasMatch())
        return oneOf({0, 1}, 518);
    const QRegularExpressionMatch p = point.match(c);
    if (p.hasMatch()) {
        // The cusps of a chart without houses are stored as -1.
        if (p.captured(1).toInt() > 12 && finite && x == -1.0)
            return true;
        return within(0.0, 360.0, 519);
    }
    return true;  // the text columns: what the database takes
}

// The sign is dropped, so east and west longitudes of the same size give the same text.
QString LongitudeTime(double packed)
{
    const std::string text = LongitudeToTimeText(QString::number(std::fabs(packed), 'f', 2).toStdString());
    return QString::fromStdString(text).replace(QLatin1Char(' '), QLatin1Char('0'));
}

// The width counts the point and both decimals: 7.5 gives "07.50" at width 5 and "007.50" at width
// 6. The sign is dropped here as well.
QString AngleText(double packed, int width)
{
    return QStringLiteral("%1").arg(std::fabs(packed), width, 'f', 2, QLatin1Char('0'));
}

// On failure the result is only partly filled and must not go to Apply. The message is written
// only on failure, so on success it keeps whatever the caller had in it.
bool Check(const tEntry& entry, tResult& result, tField& field, QString& message)
{
    result = {};
    field = tField::None;
    result.Name = entry.Name;
    result.FirstName = entry.FirstName;
    result.Comment = entry.Comment;
    result.Reference = entry.Reference;
    result.Male = entry.Male;
    result.PlaceFromRow = entry.Lookup;
    if (entry.Lookup) {
        // A lookup needs a chosen row; its values are then taken over without the range checks
        // that typed angles get.
        if (!entry.HasRow) {
            field = tField::City;
            message = DialogCommon::Text(520) + QLatin1Char('\n') + DialogCommon::Text(521).arg(DialogCommon::Text(268));
            return false;
        }
        result.Birthplace = entry.RowCity;
        result.Country = entry.RowCountry;
        result.State = entry.RowState;
        result.Latitude = entry.RowLatitude;
        result.Longitude = entry.RowLongitude;
    } else {
        result.Birthplace = entry.CityText;
        double lat = 0, lon = 0;
        const auto angle = [&](const QString& text, int what, int maxDegrees, tField f, double& packed) {
            if (ParseAngle(text, maxDegrees, packed))
                return true;
            field = f;
            message = DialogCommon::Text(what).arg(text.trimmed()) + QLatin1Char('\n')
                      + DialogCommon::Text(524).arg(maxDegrees);
            return false;
        };
        // The latitude is read first, so when both angles are wrong the message and field are
        // those of the latitude.
        if (!angle(entry.LatitudeText, 522, 90, tField::Latitude, lat)
            || !angle(entry.LongitudeText, 523, 180, tField::Longitude, lon))
            return false;
        // North and west are positive: 33.52 south becomes -33.52, and 13.24 east becomes -13.24.
        result.Latitude = entry.North ? lat : -lat;
        result.Longitude = entry.West ? lon : -lon;
    }
    if (!ParseDate(entry.DateFormat, entry.DateText, entry.Today, entry.Julian, result.Date)) {
        field = tField::Date;
        message = DialogCommon::Text(525).arg(entry.DateText.trimmed());
        return false;
    }
    result.Julian = entry.Julian;
    result.NoTime = entry.NoTime;
    // Without a birth time the chart is set for noon and the time text is not read, so its content
    // cannot cause a refusal.
    if (entry.NoTime) {
        result.Hour = kNoon;
        result.Minute = 0;
    } else if (!ParseTime(entry.TimeText, result.Hour, result.Minute)) {
        field = tField::Time;
        message = DialogCommon::Text(526).arg(entry.TimeText.trimmed());
        return false;
    }
    // Only lower-case "auto" counts, with blanks around it ignored; "Auto" goes to ParseZone and
    // is refused. ParseZone writes its own message, so only the field is set here.
    result.AutoZone = entry.ZoneText.trimmed() == QLatin1String("auto");
    if (!result.AutoZone && !ParseZone(entry.ZoneText, result.Zone, message)) {
        field = tField::Zone;
        return false;
    }
    return true;
}

// Expects a result for which Check returned true; its dates and times then fit the 16-bit fields,
// as the year has at most four digits.
void Apply(const tResult& result, tChart& chart)
{
    chart.NAME = result.Name.toStdString();
    chart.FIRSTNAME = result.FirstName.toStdString();
    chart.COMMENT = result.Comment.toStdString();
    chart.REFERENCE = result.Reference.toStdString();
    chart.SEX = result.Male ? 1 : 0;
    chart.BIRTHPLACE = result.Birthplace.toStdString();
    // A typed place brings no country or state, so the chart keeps the ones it has.
    if (result.PlaceFromRow) {
        chart.Country = result.Country;
        chart.State = result.State;
    }
    chart.Latitude = result.Latitude;
    chart.Longitude = result.Longitude;
    chart.Year = std::uint16_t(result.Date.Year);
    chart.Month = std::uint16_t(result.Date.Month);
    chart.Day = std::uint16_t(result.Date.Day);
    chart.Calendar = result.Julian ? 1 : 0;
    chart.Hour = std::uint16_t(result.Hour);
    chart.Minute = std::uint16_t(result.Minute);
    chart.HouseSystem = result.NoTime ? NoHouses : 0;
    // With an automatic zone the result holds no zone of its own, and the chart's value is left as
    // it was.
    if (!result.AutoZone)
        chart.Zone = result.Zone;
}

}  // namespace BirthEntry
