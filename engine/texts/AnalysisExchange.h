#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

/// One record of an interpretation-text exchange file: the key of a texts
/// row within its section and the text as it is stored (the record's lines
/// joined by "<br>", each line ending in one, braces turned into square
/// brackets). Line is the 1-based line of the header in the file.
struct tAnalysisRecord {
    std::int32_t Typ = 0;
    std::int32_t Planet1 = 0;
    std::int32_t Planet2 = 0;
    std::int32_t Aspect = 0;
    QString Text;
    int Line = 0;
};

/// Why a file was refused as an exchange file, for the message that says
/// so: the reason, the 1-based line it names (0 when it names none) and
/// the beginning of that line as a message can show it.
struct tExchangeRefusal {
    enum class tReason {
        None,
        /// A line starts with "#" or "\" without the type number.
        NoKey,
        /// A number of a header's key lies outside the 32-bit integers of
        /// the texts table.
        NumberOutOfRange,
        /// A line holds a NUL character, which no text of the table holds.
        NulCharacter,
        /// No line begins a record.
        NoRecord
    };
    tReason Reason = tReason::None;
    int Line = 0;
    QString Excerpt;

    /// The refusal in the words of text(n) (texts 485 to 488), the line
    /// and the excerpt filled in.
    QString Text(const std::function<QString(int)>& text) const;
};

/// Reads an interpretation-text exchange file: each record begins with a
/// header line "#TYP.PLANET1.PLANET2.ASPECT first line" (or, in the older
/// form, "\TYP.PLANET1.PLANET2" with the aspect folded into PLANET2) and
/// runs to the next header; lines before the first header are skipped; CR
/// LF, LF and a lone CR each end a line. Only the key is taken from a
/// header, whatever its length; everything after the blank that follows the
/// key is the text's first line. A body line written with one extra blank
/// before a "#" or "\" is read back without that blank. A header with fewer
/// than four numbers gives zeros for those it lacks. The bytes are UTF-8
/// when they begin with its mark or are valid UTF-8, else Latin-1.
/// A file that cannot be imported as it stands is refused as a whole:
/// nothing is returned, and refusal (when given) says why, naming the first
/// line at fault: one that starts with "#" or "\" without the type number
/// (and, after it, only dotted numbers up to a blank), a header whose key
/// has a number beyond the 32-bit integers, or a line with a NUL character
/// anywhere in the file; or that no record was found.
QList<tAnalysisRecord> ReadAnalysisExchange(const QByteArray& bytes, tExchangeRefusal* refusal = nullptr);

/// Writes records (texts as stored) as an exchange file that reads back to
/// the texts an import stores, so that writing those gives the same bytes
/// again: the header with all four numbers, the text's line breaks ("<br>"
/// and any CR/LF) as CR LF, a closing CR LF only when the text does not
/// already end in a line break, one blank before a body line that would
/// otherwise begin a new record, and braces as the square brackets the
/// reader makes of them. Latin-1 bytes, as the texts table holds them;
/// when the reader would take those for UTF-8 (or a text has characters
/// beyond Latin-1), UTF-8 with its byte-order mark instead.
QByteArray WriteAnalysisExchange(const QList<tAnalysisRecord>& records);

/// A text made fit for the texts table, whose texts are 8-bit Latin-1:
/// typographic quotes, dashes, the ellipsis, the euro sign and a few spaces
/// and bullets become their nearest Latin-1 forms; Refused lists, once each,
/// the characters that have none (the text keeps them as "?").
struct tLatin1Text {
    QString Text;
    QString Refused;
    bool Fits() const { return Refused.isEmpty(); }
};
tLatin1Text FitTextToLatin1(const QString& text);
