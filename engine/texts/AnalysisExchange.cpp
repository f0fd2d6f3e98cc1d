#include "engine/texts/AnalysisExchange.h"

namespace {

/// One number of a header: the run before the first character that is not
/// part of a number; the rest of the line goes on after that character. An
/// empty run leaves the line as it is and gives 0.
std::int32_t TakeNumber(QString& rest)
{
    qsizetype n = 0;
    if (n < rest.size() && (rest[n] == QLatin1Char('-') || rest[n] == QLatin1Char('+')))
        ++n;
    const qsizetype digitsFrom = n;
    while (n < rest.size() && rest[n] >= QLatin1Char('0') && rest[n] <= QLatin1Char('9'))
        ++n;
    if (n == digitsFrom)
        return 0;
    bool ok = false;
    const std::int32_t value = rest.left(n).toInt(&ok);
    rest = rest.mid(n + 1);
    return ok ? value : 0;
}

tAnalysisRecord ParseHeader(const QString& line, int lineNumber, QString& firstLine)
{
    tAnalysisRecord r;
    r.Line = lineNumber;
    const bool olderForm = line.startsWith(QLatin1Char('\\'));
    QString rest = line.mid(1, 200);
    r.Typ = TakeNumber(rest);
    r.Planet1 = TakeNumber(rest);
    r.Planet2 = TakeNumber(rest);
    if (r.Typ == 3) {
        if (olderForm) {
            // The older files numbered the aspect pairs of each point 1, 2,
            // ...: odd numbers conjunctions, even ones oppositions.
            r.Aspect = r.Planet2 % 2;
            if (r.Aspect == 0 && r.Planet2 > 0)
                r.Aspect = 5;
            r.Planet2 = (r.Planet2 + 1) / 2;
        } else {
            r.Aspect = TakeNumber(rest);
        }
    }
    qsizetype skip = 0;
    while (skip < rest.size() && rest[skip] == QLatin1Char('0'))
        ++skip;
    while (skip < rest.size() && rest[skip] == QLatin1Char(' '))
        ++skip;
    firstLine = rest.mid(skip);
    return r;
}

}  // namespace

QList<tAnalysisRecord> ReadAnalysisExchange(const QByteArray& bytes)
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
    const QString all = QString::fromLatin1(bytes);
    QStringList lines = all.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    int number = 0;
    for (QString line : lines) {
        ++number;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('\\'))) {
            close();
            QString first;
            records.append(ParseHeader(line, number, first));
            text = first + QLatin1Char('\n');
            inRecord = true;
        } else if (inRecord) {
            text += line + QLatin1Char('\n');
        }
    }
    close();
    return records;
}
