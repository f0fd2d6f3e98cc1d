/*
 * Translates a form mask character by character into Qt's mask language: mask characters are
 * mapped, literals are copied and escaped where Qt would read them as mask characters.
 * "!90/00/0099;1;_" becomes "09/99/9900;_".
 */
#include "platform/widgets/InputMask.h"

#include <QStringList>

namespace InputMask {

namespace {

// Characters with a meaning in Qt's mask language; a literal of the form
// language that is one of them must be escaped.
bool isQtMaskChar(QChar c)
{
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\");
    return special.contains(c);
}

// Note the swap: in Qt '9' is the required digit and '0' the optional one. A null QChar marks a
// literal.
QChar qtEquivalent(QChar c)
{
    switch (c.unicode()) {
    case '0': return QLatin1Char('9');
    case '9': return QLatin1Char('0');
    case '#': return QLatin1Char('#');
    case 'L': return QLatin1Char('A');
    case 'l': return QLatin1Char('a');
    case 'A': return QLatin1Char('N');
    case 'a': return QLatin1Char('n');
    case 'C': return QLatin1Char('X');
    case 'c': return QLatin1Char('x');
    case '>': return QLatin1Char('>');
    case '<': return QLatin1Char('<');
    default: return QChar();
    }
}

}  // namespace

QString ToQt(const QString& formMask)
{
    const QStringList parts = formMask.split(QLatin1Char(';'));
    const QString& mask = parts.first();
    if (mask.isEmpty())
        return {};
    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('!'))
            continue;
        // A backslash at the very end has nothing to escape and falls through to be kept as an
        // escaped literal.
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            const QChar literal = mask[++i];
            if (isQtMaskChar(literal))
                out += QLatin1Char('\\');
            out += literal;
            continue;
        }
        const QChar q = qtEquivalent(c);
        if (!q.isNull()) {
            out += q;
        } else {
            if (isQtMaskChar(c))
                out += QLatin1Char('\\');
            out += c;
        }
    }
    // The second field is ignored; a missing or empty third one gives an underscore, and a longer
    // one only its first character.
    const QString blank = parts.size() > 2 && !parts[2].isEmpty() ? parts[2].left(1) : QStringLiteral("_");
    return out + QLatin1Char(';') + blank;
}

}  // namespace InputMask
