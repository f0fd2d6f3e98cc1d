/*
 * Turns dates, times, longitudes and numbers into text and back, and cleans or encodes text for
 * output. The date functions read the format setting on each call, and the chart overloads format
 * the chart's base record and append a zone mark. Number parsing rests on ValInteger, which
 * reports where it stopped; StrToIntPrefix uses that position to keep the leading number, and
 * HexOrDecToInt falls back on it for text without a dollar sign. Longitudes travel in packed D.MM
 * form, so they are unpacked before any arithmetic.
 */
#include "engine/chart/TextHelpers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/chart/Chart.h"
#include "engine/chart/ChartHooks.h"

namespace {

std::string TwoDigits(int value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", value);
    return buf;
}

std::string RightAligned(const std::string& text, std::size_t width)
{
    // Text already at or beyond the width is returned whole, never cut.
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

bool IsLeap4(int year) { return year % 4 == 0; }

// Month length with the divisible-by-4 leap rule; months above 12 wrap.
int MonthLength(int month, int year)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The double modulo also keeps month 0 in range: it maps to index 11, December.
    const int m = ((month - 1) % 12 + 12) % 12;
    return m == 1 && IsLeap4(year) ? 29 : lengths[m];
}

// Decodes one UTF-8 sequence at pos; an invalid byte stands for itself.
unsigned DecodeUtf8(std::string_view s, std::size_t& pos)
{
    const unsigned c = static_cast<unsigned char>(s[pos]);
    const std::size_t extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC0 && c < 0xE0 ? 1 : 0;
    // A sequence cut off by the end of the text is treated as a single byte. Each path advances
    // pos by at least one, which callers that loop to the end depend on.
    if (extra == 0 || pos + extra >= s.size()) {
        ++pos;
        return c;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes. For C3 A9 the lead gives 3, and 3 shifted by 6 plus 0x29 makes U+00E9.
    unsigned cp = c & (0x3Fu >> extra);
    for (std::size_t i = 1; i <= extra; ++i) {
        const unsigned b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return c;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

std::string Trimmed(const std::string& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1])))
        --e;
    return text.substr(b, e - b);
}

}  // namespace

std::string FormatDate(const tDateTimeRec& rec)
{
    const std::string& format = ChartSettings().ShortDateFormat;
    std::string out;
    std::size_t i = 0;
    // Counts how often the letter repeats from the current position, ignoring case; the length of
    // the run selects padded or plain output.
    const auto run = [&](char c) {
        std::size_t n = 0;
        while (i + n < format.size() && std::tolower(static_cast<unsigned char>(format[i + n])) == c)
            ++n;
        return n;
    };
    // For 5 March 2024, mm/dd/yyyy gives 03/05/2024 and d/m/yy gives 5/3/24. Characters other than
    // d, m and y are copied as they stand.
    while (i < format.size()) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
        std::size_t n = 0;
        if (c == 'd' && (n = run('d')) > 0) {
            out += n >= 2 ? TwoDigits(rec.Day) : std::to_string(rec.Day);
        } else if (c == 'm' && (n = run('m')) > 0) {
            out += n >= 2 ? TwoDigits(rec.Month) : std::to_string(rec.Month);
        } else if (c == 'y' && (n = run('y')) > 0) {
            out += n >= 3 ? std::to_string(rec.Year) : TwoDigits(rec.Year % 100);
        } else {
            out += format[i];
            n = 1;
        }
        i += n;
    }
    return out;
}

std::string FormatTime(const tDateTimeRec& rec)
{
    return TwoDigits(rec.Hour) + ":" + TwoDigits(rec.Minute);
}

std::string FormatMoment(const tDateTimeRec& rec)
{
    return FormatDate(rec) + ' ' + FormatTime(rec);
}

std::string ZoneMark(const tChart& chart)
{
    return chart.ZoneKnown ? std::string() : std::string(" UT");
}

std::string FormatTime(const tChart& chart)
{
    // The cast selects the overload for the plain record; without it this function would call
    // itself without end.
    return FormatTime(static_cast<const tDateTimeRec&>(chart)) + ZoneMark(chart);
}

std::string FormatMoment(const tChart& chart)
{
    return FormatMoment(static_cast<const tDateTimeRec&>(chart)) + ZoneMark(chart);
}

std::string WithoutControlChars(const std::string& text, bool keepLayout)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20) {
            if (keepLayout && (c == '\t' || c == '\n' || c == '\r'))
                out += static_cast<char>(c);
            continue;
        }
        if (c == 0x7f)
            continue;
        // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F in UTF-8.
        if (c == 0xc2 && i + 1 < text.size()) {
            // Both bytes are dropped together, since a lone C2 would leave broken UTF-8. Other
            // pairs with this lead, such as C2 B0 for the degree sign, pass through.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9f) {
                ++i;
                continue;
            }
        }
        out += static_cast<char>(c);
    }
    return out;
}

std::string DateTimeToHHNN(double dayValue)
{
    // Only the time of day counts: the whole days and the sign are dropped, so -1.25 reads 06:00.
    // A fraction that rounds up to a full day wraps to 00:00 through the modulo below.
    double fraction = std::fabs(dayValue - std::trunc(dayValue));
    // Whole milliseconds first, so that 10:00 stored as 0.41666... stays 10:00.
    const long long ms = std::llround(fraction * 86400000.0) % 86400000LL;
    // Seconds are cut off, not rounded, so 10:00:59 still reads 10:00.
    const int minutes = static_cast<int>(ms / 60000);
    return TwoDigits(minutes / 60) + ":" + TwoDigits(minutes % 60);
}

std::string FormatDateByCode(const tDateTimeRec& rec, int code)
{
    const std::string d = TwoDigits(rec.Day), m = TwoDigits(rec.Month), y = std::to_string(rec.Year);
    switch (code) {
    case 1:
        return d + "/" + m + "/" + y;
    case 2:
        return y + "/" + m + "/" + d;
    default:
        return m + "/" + d + "/" + y;
    }
}

void NormalizeDateTime(tDateTimeRec& rec)
{
    // The work is done in signed ints because the 16-bit unsigned fields would wrap when a month
    // or year is counted down.
    int year = rec.Year, month = rec.Month, day = rec.Day, hour = rec.Hour, minute = rec.Minute;
    const auto lastDayOfPreviousMonth = [&] {
        --month;
        if (month <= 0) {
            month += 12;
            --year;
        }
        day = MonthLength(month, year);
    };
    // Day 0 means the last day of the month before: day 0 of March 2024 becomes 29 February.
    if (day == 0)
        lastDayOfPreviousMonth();
    while (month == 0) {
        month += 12;
        --year;
    }
    // Minutes must be carried before hours and hours before days, as each step can overflow the
    // next. 31 December 2023 at 23:75 becomes 24:15, then day 32 at 00:15, and finally 1 January
    // 2024.
    while (minute > 59) {
        minute -= 60;
        ++hour;
    }
    while (hour > 23) {
        hour -= 24;
        ++day;
    }
    // Each pass takes off at most one month, so the loop goes on while the day is 32 or more. Day
    // 70 of January 2023 becomes 39 February, then 11 March.
    for (int pass = 0; pass < 2 || day >= 32; ++pass) {
        if (day > MonthLength(month, year)) {
            day -= MonthLength(month, year);
            ++month;
        } else if (day == 0) {
            lastDayOfPreviousMonth();
        }
        if (month > 12) {
            month -= 12;
            ++year;
        }
    }
    while (month > 12) {
        month -= 12;
        ++year;
    }
    if (month == 0 && year > 0) {
        month = 12;
        --year;
    }
    rec.Year = static_cast<std::uint16_t>(year);
    rec.Month = static_cast<std::uint16_t>(month);
    rec.Day = static_cast<std::uint16_t>(day);
    rec.Hour = static_cast<std::uint16_t>(hour);
    rec.Minute = static_cast<std::uint16_t>(minute);
}

std::string LfToBr(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        // Dropping the carriage return makes a CR LF pair yield a single break.
        if (c == '\n')
            out += "<br>";
        else if (c != '\r')
            out += c;
    }
    return out;
}

bool StrToBoolean(const std::string& text)
{
    if (text.empty())
        return false;
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return c == '0' || c == 't';
}

std::string HtmlEncodeGreek(int language, const std::string& text)
{
    if (language != 30)
        return text;
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        // A raw code page byte that does not form valid UTF-8 comes back as its own value, which
        // is how it reaches the offset branch below.
        const unsigned cp = DecodeUtf8(text, pos);
        if (cp <= 126) {
            out.append(text, start, pos - start);
        } else if (cp <= 255) {
            // A byte of the Greek Windows code page: 0xC1 + 720 = U+0391 (Alpha).
            out += "&#" + std::to_string(cp + 720) + ";";
        } else {
            // Already a Unicode character: written as it stands.
            out += "&#" + std::to_string(cp) + ";";
        }
    }
    return out;
}

// Parses a decimal number, or a hexadecimal one after $ or 0x, with leading spaces and a sign
// allowed. errorPos is 0 on success, otherwise the 1-based position where parsing stopped. With
// trailing text the number read so far is kept: 12ab gives 12 and position 3. Without digits, or
// out of range, value stays 0.
void ValInteger(const std::string& text, int& value, int& errorPos)
{
    value = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    long long v = 0;
    const std::size_t firstDigit = i;
    for (; i < text.size(); ++i) {
        const int c = std::tolower(static_cast<unsigned char>(text[i]));
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0)
            break;
        v = v * base + digit;
        // Stopping as soon as the largest permitted magnitude is passed keeps v far from
        // overflowing, however many digits follow.
        if (v > 2147483648LL)
            break;
    }
    // The negative limit is one larger, so -2147483648 is accepted while 2147483648 is not.
    if (i == firstDigit || v > (negative ? 2147483648LL : 2147483647LL)) {
        errorPos = static_cast<int>(i) + 1;
        return;
    }
    value = static_cast<int>(negative ? -v : v);
    errorPos = i < text.size() ? static_cast<int>(i) + 1 : 0;
}

int StrToIntPrefix(const std::string& text)
{
    int value = 0, errorPos = 0;
    ValInteger(text, value, errorPos);
    if (errorPos == 0)
        return value;
    if (errorPos <= 1)
        return 0;
    // The second parse sees only the text before the stopping point: 12ab stops at 3, so 12 is
    // parsed alone. A bare sign still fails and gives 0.
    ValInteger(text.substr(0, static_cast<std::size_t>(errorPos - 1)), value, errorPos);
    return errorPos == 0 ? value : 0;
}

int HexOrDecToInt(const std::string& text)
{
    std::string t = Trimmed(text);
    for (char& c : t)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t.empty() || t[0] != '$')
        return StrToIntPrefix(t);
    unsigned value = 0, scale = 1;
    // Digits are taken from the right, stopping before the dollar sign at index 0. Other
    // characters are skipped without raising the scale, so $1-f reads as 0x1f, or 31.
    for (std::size_t i = t.size(); i-- > 1;) {
        const char c = t[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0)
            continue;
        // Unsigned arithmetic wraps, so only the last eight hexadecimal digits affect the result.
        value += static_cast<unsigned>(digit) * scale;
        scale *= 16;
    }
    return static_cast<int>(value);
}

std::string RightChars(const std::string& text, int n)
{
    if (n <= 0)
        return std::string();
    // Counted in characters, not bytes: a UTF-8 sequence is never split.
    std::size_t pos = text.size();
    int count = 0;
    while (pos > 0 && count < n) {
        --pos;
        // Continuation bytes are passed over until the lead byte is reached, so the whole sequence
        // counts as one character. If n exceeds the length, the entire text is returned.
        while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
            --pos;
        ++count;
    }
    return text.substr(pos);
}

double AddIfPositive(double a, double b)
{
    return a > 0.0 ? a + b : a;
}

std::string LongitudeToTimeText(const std::string& text)
{
    double packed = 0.0;
    try {
        packed = std::stod(Trimmed(text));
    } catch (...) {
        packed = 0.0;
    }
    const bool negative = packed < 0.0;
    packed = std::fabs(packed);
    const double whole = std::trunc(packed);
    // Packed minutes become a decimal fraction: 73.30 is 73 degrees 30 minutes, or 73.5. At 15
    // degrees an hour that is 294 minutes, shown as 4:54 with a leading space.
    const double deg = whole + (packed - whole) * 10.0 / 6.0;
    // Rounding the total minutes before splitting off the hours means the minute part can never
    // show 60.
    long long minutes = std::llround(deg / 15.0 * 60.0);
    const long long hours = minutes / 60;
    minutes %= 60;
    return RightAligned((negative ? "-" : "") + std::to_string(hours), 2) + ":" +
           RightAligned(std::to_string(minutes), 2);
}

std::string TimeTextToLongitude(const std::string& text)
{
    const std::string t = Trimmed(text);
    int h = 0, m = 0, s = 0;
    char tail[8] = {0};
    const int n = std::sscanf(t.c_str(), "%d:%d:%d%7s", &h, &m, &s, tail);
    // Two numbers are enough, because the seconds are optional and stay 0 when absent.
    if (n < 2) {
        if (std::sscanf(t.c_str(), "%d:%d%7s", &h, &m, tail) < 2)
            return std::string();
    }
    if (t.find(':') == std::string::npos || h < 0 || m < 0 || m > 59 || s < 0 || s > 59)
        return std::string();
    std::string lower;
    for (const char c : t)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Twelve is the special hour: 12 pm stays 12 and 12 am becomes 0, while 7:30 pm becomes 19:30.
    if (lower.find("pm") != std::string::npos && h < 12)
        h += 12;
    else if (lower.find("am") != std::string::npos && h == 12)
        h = 0;
    if (h > 23)
        return std::string();
    // A full day corresponds to 360 degrees, so 6:30 gives 97.5 degrees, packed as 97.30.
    const double deg = (h * 3600.0 + m * 60.0 + s) / 86400.0 * 360.0;
    const double whole = std::trunc(deg);
    long long minutes = std::llround((deg - whole) * 60.0);
    double packed = whole + static_cast<double>(minutes) / 100.0;
    // Sixty minutes must carry into the next degree: 0:03:59 comes to 59.75 minutes, which rounds
    // to 60 and is written as 1.00, not 0.60.
    if (minutes >= 60)
        packed = whole + 1.0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%6.2f", packed);
    return buf;
}
