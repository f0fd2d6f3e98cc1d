/*
 * Replaces the tags of an HTML template in one pass from left to right. ContentFromString looks
 * for "<#", scanTag splits the tag into its name and parameter lines, and the handler's text takes
 * the tag's place. The handler gets the parameters as a tTagParams it may change, which affects
 * that one tag only. Content does the same for the template file.
 */
#include "web/pages/PageProducer.h"

#include "engine/settings/OptionsLanguage.h"
#include "engine/texts/PCLanguage.h"

#include <QFile>

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

/// Reads one tag from its "<#" at start; false when it has no closing ">".
/// end is the position after the ">".
bool scanTag(const QString& text, qsizetype start, QString& name, QStringList& lines, qsizetype& end)
{
    const qsizetype size = text.size();
    qsizetype i = start + 2;
    while (i < size && !isBlank(text[i]) && text[i] != QLatin1Char('>'))
        name += text[i++];
    while (i < size) {
        while (i < size && isBlank(text[i]))
            ++i;
        if (i >= size)
            return false;
        if (text[i] == QLatin1Char('>')) {
            end = i + 1;
            return true;
        }
        QString line;
        bool quoted = false;
        // Inside double quotes blanks and ">" belong to the value: <#image alt="a > b" width=5>
        // gives the lines alt="a > b" and width=5. A quote left open runs to the end of the text,
        // so the tag counts as unclosed.
        while (i < size && (quoted || (!isBlank(text[i]) && text[i] != QLatin1Char('>')))) {
            if (text[i] == QLatin1Char('"'))
                quoted = !quoted;
            line += text[i++];
        }
        lines.append(line);
    }
    return false;
}

}  // namespace

QString tTagParams::Raw(const QString& name) const
{
    const qsizetype i = indexOf(name);
    if (i < 0)
        return {};
    // Splits at the first "=" only, so href=a?b=1 has the value a?b=1. A line without "=" is
    // present by name but has an empty value.
    const qsizetype eq = Lines[i].indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : Lines[i].mid(eq + 1);
}

void tTagParams::Remove(const QString& name)
{
    // Removes the first line of that name; a repeated parameter then shows its next value.
    const qsizetype i = indexOf(name);
    if (i >= 0)
        Lines.removeAt(i);
}

qsizetype tTagParams::indexOf(const QString& name) const
{
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        const qsizetype eq = Lines[i].indexOf(QLatin1Char('='));
        const QString lineName = eq < 0 ? Lines[i] : Lines[i].left(eq);
        if (lineName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

tTagKind TPageProducer::KindOf(const QString& tagName)
{
    const QString n = tagName.toUpper();
    if (n == QLatin1String("LINK"))
        return tTagKind::Link;
    if (n == QLatin1String("IMAGE"))
        return tTagKind::Image;
    if (n == QLatin1String("TABLE"))
        return tTagKind::Table;
    if (n == QLatin1String("IMAGEMAP"))
        return tTagKind::ImageMap;
    if (n == QLatin1String("OBJECT"))
        return tTagKind::Object;
    if (n == QLatin1String("EMBED"))
        return tTagKind::Embed;
    return tTagKind::Custom;
}

QString TPageProducer::ContentFromString(const QString& text) const
{
    QString out;
    out.reserve(text.size() * 2);
    qsizetype pos = 0;
    for (;;) {
        const qsizetype start = text.indexOf(QLatin1String("<#"), pos);
        if (start < 0)
            break;
        QString name;
        QStringList lines;
        qsizetype end = 0;
        // One unclosed tag ends the scan: the text from there on is copied as written, including
        // later tags that are well formed.
        if (!scanTag(text, start, name, lines, end))
            break;
        out += QStringView(text).mid(pos, start - pos);
        tTagParams params(lines);
        // Without a handler the tag simply disappears from the page.
        if (OnHTMLTag)
            out += OnHTMLTag(KindOf(name), name, params);
        // Goes on after the tag in the template, so tags within the handler's text are not
        // replaced in this pass.
        pos = end;
    }
    out += QStringView(text).mid(pos);
    return out;
}

bool TPageProducer::Content(QString& page, QString& error) const
{
    QFile file(HTMLFile);
    // On failure page keeps its former content.
    if (!file.open(QIODevice::ReadOnly)) {
        error = OptionsLanguage::Text(Language, 637).arg(HTMLFile, file.errorString());
        return false;
    }
    page = ContentFromString(QString::fromUtf8(file.readAll()));
    return true;
}
