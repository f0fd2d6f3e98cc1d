#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// A page's tags read as a person reading its source would: enough to find
// the images, links and forms of a page the program wrote.
namespace htmltags {

/// The text with the character references the pages write decoded.
inline QString Decoded(QString text)
{
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

/// The value of an attribute inside one tag's text (quoted or not),
/// decoded; empty when the tag has none.
inline QString Attribute(const QString& tag, const QString& name)
{
    const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|([^\\s>]*))").arg(name),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(tag);
    return m.hasMatch() ? Decoded(m.captured(1).isNull() ? m.captured(2) : m.captured(1)) : QString();
}

/// The opening tags of that name, in document order.
inline QStringList Tags(const QString& html, const QString& name)
{
    QStringList tags;
    const QRegularExpression re(QStringLiteral("<%1\\b[^>]*>").arg(name), QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(html); it.hasNext();)
        tags << it.next().captured(0);
    return tags;
}

}  // namespace htmltags
