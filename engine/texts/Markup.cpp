/*
 * Turns stored markup into RTF, plain text or formatted runs, and converts line breaks to and from
 * "<br>". The three whole-text converters share one loop: NextTag finds a tag, the text before it
 * is copied, the tag is translated and pos moves past it; what follows the last tag is added after
 * the loop. Tags are handled singly, without a stack, so unbalanced markup still gives a result.
 */
#include "engine/texts/Markup.h"

namespace {

const QString kRtfHeader = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0");
const QString kCrLf = QStringLiteral("\r\n");

// A tag's name: lower case, without attributes.
QString TagName(const QString& tag)
{
    QString name = tag.toLower();
    // A space is what ends the name: "FONT size=2" gives "font", while "br/" stays whole and
    // counts as unknown.
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank >= 0) name.truncate(blank);
    return name;
}

// One tag of a text: where its "<" is, its contents, and whether a ">"
// closed it.
struct tTag {
    qsizetype start = -1;
    qsizetype end = 0;  // index after the tag
    QString contents;
    bool closed = false;
};

// The next tag at or after from; start -1 when there is none. A "<" that
// is the text's last character does not open a tag.
tTag NextTag(const QString& text, qsizetype from)
{
    tTag tag;
    const qsizetype open = text.indexOf(QLatin1Char('<'), from);
    if (open < 0 || open == text.size() - 1) return tag;
    // In "a<b>c" the tag has start 1, end 4 and contents "b". In "a<b" no ">" follows, so end is
    // 3, the text's size, and closed stays false.
    const qsizetype close = text.indexOf(QLatin1Char('>'), open + 1);
    tag.start = open;
    tag.closed = close >= 0;
    tag.end = tag.closed ? close + 1 : text.size();
    tag.contents = text.mid(open + 1, (tag.closed ? close : text.size()) - open - 1);
    return tag;
}

// An unknown tag as it stood in the text.
QString Verbatim(const tTag& tag)
{
    return QLatin1Char('<') + tag.contents + (tag.closed ? QStringLiteral(">") : QString());
}

QString EscapeRtf(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

}  // namespace

QString BrToLineBreaks(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("<br>"), kCrLf, Qt::CaseInsensitive);
    return out;
}

QString LineBreaksToBr(const QString& text)
{
    QString out = text;
    // Pairs go first: if single CRs were replaced before them, each CR LF would leave its LF
    // behind the tag.
    out.replace(kCrLf, QLatin1String("<br>"));
    out.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    return out;
}

QString EditTextToBr(const QString& text)
{
    QString out = text;
    // Everything is brought to LF before the tags are put in, pairs first, so that CR LF counts as
    // one break: "a\r\nb\rc" gives "a<br>b<br>c".
    out.replace(kCrLf, QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    out.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return out;
}

QString BrToEditText(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("<br>"), QStringLiteral("\n"), Qt::CaseInsensitive);
    return out;
}

QString TagToRtf(const QString& tag)
{
    // The blank that ends each control word is part of it: RTF readers swallow it, and without it
    // "\b" before "old" would be read as the word "\bold".
    if (tag == QLatin1String("\t")) return QStringLiteral("\\tab ");
    const QString name = TagName(tag);
    if (name == QLatin1String("br")) return QStringLiteral("\\par ");
    if (name == QLatin1String("p")) return QStringLiteral("\\par\\par ");
    if (name == QLatin1String("u")) return QStringLiteral("\\ul ");
    if (name == QLatin1String("/u")) return QStringLiteral("\\ul0 ");
    if (name == QLatin1String("b")) return QStringLiteral("\\b ");
    if (name == QLatin1String("/b")) return QStringLiteral("\\b0 ");
    if (name == QLatin1String("i")) return QStringLiteral("\\i ");
    if (name == QLatin1String("/i")) return QStringLiteral("\\i0 ");
    if (name == QLatin1String("/p") || name == QLatin1String("font")
        || name == QLatin1String("/font"))
        return {};
    return QLatin1Char('<') + tag + QLatin1Char('>');
}

QString TagToText(const QString& tag)
{
    const QString name = TagName(tag);
    // A "p" gives one line break here, where the RTF and the runs give two.
    return name == QLatin1String("br") || name == QLatin1String("p") ? kCrLf : QString();
}

QString MarkupToRtf(const QString& text)
{
    QString body;
    qsizetype pos = 0;
    for (tTag tag = NextTag(text, pos); tag.start >= 0; tag = NextTag(text, pos)) {
        body += EscapeRtf(QStringView(text).mid(pos, tag.start - pos));
        QString rtf = TagToRtf(tag.contents);
        // No known tag's RTF begins with "<", so that character marks an unknown tag. It is
        // rebuilt from the source because TagToRtf adds a ">" even where the text had none, and it
        // is escaped here because the RTF of known tags must keep its backslashes: "<x{y" becomes
        // "<x\{y".
        if (rtf.startsWith(QLatin1Char('<'))) rtf = EscapeRtf(Verbatim(tag));
        body += rtf;
        pos = tag.end;
    }
    body += EscapeRtf(QStringView(text).mid(pos));
    // This brace closes the group that kRtfHeader opens.
    return kRtfHeader + body + QLatin1Char('}');
}

QString MarkupToText(const QString& text)
{
    QString out;
    qsizetype pos = 0;
    for (tTag tag = NextTag(text, pos); tag.start >= 0; tag = NextTag(text, pos)) {
        out += QStringView(text).mid(pos, tag.start - pos);
        out += TagToText(tag.contents);
        pos = tag.end;
    }
    // Unlike rich text, plain text drops even a final "<".
    QStringView rest = QStringView(text).mid(pos);
    if (rest.endsWith(QLatin1Char('<'))) rest.chop(1);
    out += rest;
    return out;
}

QList<tMarkupRun> MarkupToRuns(const QString& text)
{
    QList<tMarkupRun> runs;
    tMarkupRun format;
    // Adds text in the current format, joining it to the last run when
    // that has the same format.
    auto addText = [&runs, &format](const QString& piece) {
        if (piece.isEmpty()) return;
        tMarkupRun* last = runs.isEmpty() ? nullptr : &runs.last();
        // Joining keeps neighbouring runs different in format, even when a tag between them
        // changed nothing.
        if (last && last->bold == format.bold && last->italic == format.italic
            && last->underline == format.underline) {
            last->text += piece;
            return;
        }
        // The text of format itself stays empty; it serves to carry the three flags into each new
        // run.
        tMarkupRun run = format;
        run.text = piece;
        runs.append(run);
    };
    // Source text loses its own CR and LF here, while the breaks made from "br" and "p" go
    // straight to addText and so survive.
    auto addSourceText = [&addText](QStringView piece) {
        QString clean = piece.toString();
        clean.remove(QLatin1Char('\r'));
        clean.remove(QLatin1Char('\n'));
        addText(clean);
    };

    qsizetype pos = 0;
    for (tTag tag = NextTag(text, pos); tag.start >= 0; tag = NextTag(text, pos)) {
        addSourceText(QStringView(text).mid(pos, tag.start - pos));
        pos = tag.end;
        if (tag.contents == QLatin1String("\t")) {
            addText(QStringLiteral("\t"));
            continue;
        }
        const QString name = TagName(tag.contents);
        // Format tags add no text; they change the flags that the next addText reads.
        // "a<b>b</i>c</b>" gives "a" plain and "bc" bold: "/i" leaves italic off, so "c" joins the
        // run of "b".
        if (name == QLatin1String("br")) addText(QStringLiteral("\n"));
        else if (name == QLatin1String("p")) addText(QStringLiteral("\n\n"));
        else if (name == QLatin1String("b")) format.bold = true;
        else if (name == QLatin1String("/b")) format.bold = false;
        else if (name == QLatin1String("i")) format.italic = true;
        else if (name == QLatin1String("/i")) format.italic = false;
        else if (name == QLatin1String("u")) format.underline = true;
        else if (name == QLatin1String("/u")) format.underline = false;
        else if (name != QLatin1String("/p") && name != QLatin1String("font")
                 && name != QLatin1String("/font"))
            addText(Verbatim(tag));
    }
    addSourceText(QStringView(text).mid(pos));
    return runs;
}
