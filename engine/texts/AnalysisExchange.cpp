#include "engine/texts/AnalysisExchange.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace {

/// One number of a header: the run before the first character that is not
/// part of a number; the rest of the line goes on after that character. An
/// empty run leaves the line as it is and gives 0. False for a run beyond
/// the 32-bit integers, which no key of the texts table can hold.
bool TakeNumber(QString& rest, std::int32_t& value)
{
    value = 0;
    qsizetype n = 0;
    if (n < rest.size() && (rest[n] == QLatin1Char('-') || rest[n] == QLatin1Char('+')))
        ++n;
    const qsizetype digitsFrom = n;
    while (n < rest.size() && rest[n] >= QLatin1Char('0') && rest[n] <= QLatin1Char('9'))
        ++n;
    if (n == digitsFrom)
        return true;
    bool ok = false;
    value = rest.left(n).toInt(&ok);
    rest = rest.mid(n + 1);
    return ok;
}

bool StartsRecord(const QString& line)
{
    return line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('\\'));
}

/// A header that carries its key: the type number right after the "#" or
/// "\", up to three more numbers after dots, then a blank or the end of the
/// line. What else starts with "#" or "\" (a "# Title", "#include", random
/// bytes) is no header of an exchange file.
bool IsHeader(const QString& line)
{
    static const QRegularExpression form(QStringLiteral("^[#\\\\][+-]?\\d+(?:\\.[+-]?\\d+){0,3}(?:[ \\t]|$)"));
    return form.match(line).hasMatch();
}

/// A body line that, without its leading blanks, would start a record.
bool LooksLikeHeader(const QString& line)
{
    qsizetype n = 0;
    while (n < line.size() && line[n] == QLatin1Char(' '))
        ++n;
    return StartsRecord(line.mid(n));
}

/// Reads the key and the first line of a header into r; false when a
/// number of the key is out of range.
bool ParseHeader(const QString& line, tAnalysisRecord& r, QString& firstLine)
{
    const bool olderForm = line.startsWith(QLatin1Char('\\'));
    QString rest = line.mid(1);
    if (!TakeNumber(rest, r.Typ) || !TakeNumber(rest, r.Planet1) || !TakeNumber(rest, r.Planet2))
        return false;
    if (olderForm) {
        if (r.Typ == 3) {
            // The older files numbered the aspect pairs of each point 1, 2,
            // ...: odd numbers conjunctions, even ones oppositions.
            r.Aspect = r.Planet2 % 2;
            if (r.Aspect == 0 && r.Planet2 > 0)
                r.Aspect = 5;
            r.Planet2 = static_cast<std::int32_t>((std::int64_t(r.Planet2) + 1) / 2);
        }
        // Those files padded the text with a 0 and blanks.
        qsizetype skip = 0;
        while (skip < rest.size() && rest[skip] == QLatin1Char('0'))
            ++skip;
        while (skip < rest.size() && rest[skip] == QLatin1Char(' '))
            ++skip;
        firstLine = rest.mid(skip);
        return true;
    }
    // The fourth number is always written, so the text starts right after
    // the blank that follows it, and a first line beginning with "0" or a
    // blank keeps them. A header of three numbers reads as before.
    std::int32_t aspect = 0;
    if (!TakeNumber(rest, aspect))
        return false;
    if (r.Typ == 3)
        r.Aspect = aspect;
    firstLine = rest;
    return true;
}

/// The beginning of a line as a message can show it: control characters
/// as "?", at most 40 characters.
QString Excerpt(const QString& line)
{
    QString shown = line.left(40);
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    return QLatin1Char('"') + shown + (line.size() > 40 ? QStringLiteral("...\"") : QStringLiteral("\""));
}

QString DecodeExchange(const QByteArray& bytes)
{
    QByteArray body = bytes;
    const bool bom = body.startsWith("\xEF\xBB\xBF");
    if (bom)
        body.remove(0, 3);
    const bool ascii = std::all_of(body.cbegin(), body.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (bom || !ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8.decode(body);
        if (bom || !utf8.hasError())
            return decoded;
    }
    return QString::fromLatin1(body);
}

}  // namespace

QString tExchangeRefusal::Text(const std::function<QString(int)>& text) const
{
    const auto of = [&](int n) { return text ? text(n) : QString(); };
    switch (Reason) {
    case tReason::None:
        break;
    case tReason::NoKey:
        return of(485).arg(Line).arg(Excerpt);
    case tReason::NoRecord:
        return of(486);
    case tReason::NumberOutOfRange:
        return of(487).arg(Line).arg(Excerpt);
    case tReason::NulCharacter:
        return of(488).arg(Line);
    }
    return {};
}

QList<tAnalysisRecord> ReadAnalysisExchange(const QByteArray& bytes, tExchangeRefusal* refusal)
{
    QList<tAnalysisRecord> records;
    QString text;
    bool inRecord = false;
    const auto close = [&]() {
        if (!inRecord)
            return;
        text.replace(QLatin1Char('{'), QLatin1Char('[')).replace(QLatin1Char('}'), QLatin1Char(']'));
        text.remove(QLatin1Char('\r'));
        text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        records.last().Text = text;
        text.clear();
    };
    const auto refuse = [&](tExchangeRefusal::tReason reason, int line, const QString& excerpt) {
        if (refusal) {
            refusal->Reason = reason;
            refusal->Line = line;
            refusal->Excerpt = excerpt;
        }
        return QList<tAnalysisRecord>();
    };
    // CR LF, LF and the CR alone of old Mac files all end a line.
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\r|\\n"));
    QStringList lines = DecodeExchange(bytes).split(lineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    int number = 0;
    for (QString line : lines) {
        ++number;
        // A text would be stored cut at a NUL, and a NUL in a line that
        // begins no text marks a file of another kind (UTF-16 read as
        // bytes, a binary file): either way the file is not imported.
        if (line.contains(QChar(0)))
            return refuse(tExchangeRefusal::tReason::NulCharacter, number, {});
        if (StartsRecord(line)) {
            if (!IsHeader(line))
                return refuse(tExchangeRefusal::tReason::NoKey, number, Excerpt(line));
            close();
            tAnalysisRecord record;
            record.Line = number;
            QString first;
            if (!ParseHeader(line, record, first))
                return refuse(tExchangeRefusal::tReason::NumberOutOfRange, number, Excerpt(line));
            records.append(record);
            text = first + QLatin1Char('\n');
            inRecord = true;
        } else if (inRecord) {
            if (line.startsWith(QLatin1Char(' ')) && LooksLikeHeader(line))
                line.remove(0, 1);
            text += line + QLatin1Char('\n');
        }
    }
    close();
    if (records.isEmpty())
        return refuse(tExchangeRefusal::tReason::NoRecord, 0, {});
    return records;
}

QByteArray WriteAnalysisExchange(const QList<tAnalysisRecord>& records)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br>|\\r\\n|\\n|\\r"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString out;
    for (const tAnalysisRecord& r : records) {
        const QStringList lines = r.Text.split(lineBreak);
        out += QStringLiteral("#%1.%2.%3.%4 ").arg(r.Typ).arg(r.Planet1).arg(r.Planet2).arg(r.Aspect);
        out += lines.first();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            out += QStringLiteral("\r\n");
            if (LooksLikeHeader(lines[i]))
                out += QLatin1Char(' ');
            out += lines[i];
        }
        // The reader ends every line, the last one included, with a break:
        // a text that already ends in one needs no further line.
        if (lines.size() == 1 || !lines.last().isEmpty())
            out += QStringLiteral("\r\n");
    }
    // The reader stores braces as square brackets: the file says so at once.
    out.replace(QLatin1Char('{'), QLatin1Char('[')).replace(QLatin1Char('}'), QLatin1Char(']'));
    // Latin-1 as the texts table holds them, unless the reader would take
    // those bytes for something else (Latin-1 that is also valid UTF-8, or
    // characters beyond Latin-1): then UTF-8 with its mark, read back as
    // written.
    const QByteArray latin1 = out.toLatin1();
    const bool fits = std::all_of(out.cbegin(), out.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (fits && DecodeExchange(latin1) == out)
        return latin1;
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

tLatin1Text FitTextToLatin1(const QString& text)
{
    tLatin1Text result;
    result.Text.reserve(text.size());
    for (const char32_t u : text.toUcs4()) {
        if (u <= 0xFF) {
            result.Text += QChar(char16_t(u));
            continue;
        }
        switch (u) {
        case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032:
            result.Text += QLatin1Char('\'');
            break;
        case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033:
            result.Text += QLatin1Char('"');
            break;
        case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
            result.Text += QLatin1Char('-');
            break;
        case 0x2026:
            result.Text += QStringLiteral("...");
            break;
        case 0x20AC:
            // The text windows show markup but no HTML entities, so the
            // written form reads the same everywhere.
            result.Text += QStringLiteral("EUR");
            break;
        case 0x2022: case 0x2027: case 0x2219:
            result.Text += QChar(0xB7);
            break;
        case 0x2002: case 0x2003: case 0x2009: case 0x200A: case 0x202F:
            result.Text += QLatin1Char(' ');
            break;
        case 0x200B: case 0xFEFF:
            break;
        default:
            result.Text += QLatin1Char('?');
            const QString c = QString::fromUcs4(&u, 1);
            if (!result.Refused.contains(c))
                result.Refused += c;
        }
    }
    return result;
}
