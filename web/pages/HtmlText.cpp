/*
 * Prepares text for a page or an address and reads request fields back. ParseQuery and
 * ParseCookies share split, which cuts the raw text into parts, decodes both sides of each and
 * adds them in order to a tRequestFields; lookups there go through indexOf.
 */
#include "web/pages/HtmlText.h"

#include "engine/chart/TextHelpers.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>

QString HtmlEscape(const QString& text)
{
    // NUL and the other control characters have no place in a page (a
    // chart text may carry them from an import): the one rule of every
    // place a chart text is shown.
    const QString shown = QString::fromStdString(WithoutControlChars(text.toStdString(), true));
    QString out;
    out.reserve(shown.size() + shown.size() / 8);
    // Going through the source once keeps inserted references from being escaped again: "a<b & c"
    // becomes "a&lt;b &amp; c".
    for (const QChar c : shown) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

QString UrlEncodeValue(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("/:")));
}

QString UrlDecodeValue(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    // This must precede the percent decoding: "a%2Bb+c" gives "a+b c", whereas the other order
    // would also turn the decoded plus into a blank.
    bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

QString tRequestFields::Value(const QString& name) const
{
    const qsizetype i = indexOf(name);
    return i < 0 ? QString() : items_[i].second;
}

qsizetype tRequestFields::indexOf(const QString& name) const
{
    for (qsizetype i = 0; i < items_.size(); ++i)
        if (items_[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {

tRequestFields split(const QString& text, QChar separator, bool trim)
{
    tRequestFields fields;
    // Separators are looked for before anything is decoded, so "a=x%26y" stays one field with the
    // value "x&y".
    for (QString part : text.split(separator, Qt::SkipEmptyParts)) {
        if (trim)
            part = part.trimmed();
        // A part made of blanks becomes empty only by the trimming above, after SkipEmptyParts has
        // done its work.
        if (part.isEmpty())
            continue;
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            fields.Add(UrlDecodeValue(part), QString());
        else
            fields.Add(UrlDecodeValue(part.left(eq)), UrlDecodeValue(part.mid(eq + 1)));
    }
    return fields;
}

}  // namespace

tRequestFields ParseQuery(const QString& query) { return split(query, QLatin1Char('&'), false); }

tRequestFields ParseCookies(const QString& header) { return split(header, QLatin1Char(';'), true); }
