"""Number and text forms of the astro database.

Packed sexagesimal numbers: the integer part is degrees (or hours), the
first two decimals are minutes (2.30 is 2 degrees 30 minutes). Longitudes
and time zones are positive west; a zone added to local time gives UT.
Texts are ISO 8859-1; a text that does not fit is stored in its ASCII form.
"""
import unicodedata


def packed_from_minutes(minutes):
    """Whole minutes (signed) -> packed D.MM / H.MM, two decimals."""
    sign = -1 if minutes < 0 else 1
    m = abs(minutes)
    return sign * round(m // 60 + (m % 60) / 100.0, 2)


def packed_from_degrees(deg):
    """Decimal degrees -> packed D.MM, rounded to the nearest minute."""
    return packed_from_minutes(int(round(deg * 60.0)))


def packed_zone_from_utoff(utoff_seconds):
    """UT offset in seconds east (as zdump prints gmtoff) -> packed zone,
    positive west, rounded to the nearest minute."""
    return packed_from_minutes(-int(round(utoff_seconds / 60.0)))


def ascii_fold(text):
    """Drops accents and any character without an ASCII base letter."""
    special = {"ß": "ss", "Æ": "AE", "æ": "ae", "Ø": "O", "ø": "o", "Œ": "OE",
               "œ": "oe", "Ð": "D", "ð": "d", "Þ": "Th", "þ": "th", "Ł": "L",
               "ł": "l", "Đ": "D", "đ": "d", "ı": "i", "ʻ": "'", "ʼ": "'",
               "‘": "'", "’": "'", "–": "-", "—": "-"}
    out = []
    for ch in text:
        if ch in special:
            out.append(special[ch])
            continue
        base = unicodedata.normalize("NFKD", ch)
        out.append("".join(c for c in base if ord(c) < 128 and not unicodedata.combining(c)))
    return "".join(out)


def latin1_text(text, ascii_form=None, limit=None):
    """The text as stored: itself when ISO 8859-1 holds it, else its ASCII
    form (the given one when there is one). Cut to limit characters."""
    try:
        text.encode("latin-1")
        result = text
    except UnicodeEncodeError:
        result = ascii_form if ascii_form else ascii_fold(text)
        try:
            result.encode("latin-1")
        except UnicodeEncodeError:
            result = ascii_fold(result)
    result = " ".join(result.split())
    if limit is not None:
        result = result[:limit].rstrip()
    return result


def sql_text(text):
    return "'" + text.replace("'", "''") + "'"


def sql_num(value):
    if value is None:
        return "NULL"
    if isinstance(value, float):
        return repr(round(value, 6))
    return str(value)
