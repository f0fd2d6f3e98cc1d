#include "engine/texts/Analysis.h"

#include "engine/chart/Chart.h"
#include "engine/texts/Language.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>

// Macro expansion. The text is read once from left to right: each bracket
// is replaced by its expansion and reading goes on after the bracket, so
// what a macro gives (a name typed by the user, a date, a sign name) is
// never taken for a macro itself. A chart named "[$N]" is written as
// "[$N]" instead of being expanded again and again.

namespace {

/// End (exclusive) of the bracket opened at open: one past its matching
/// "]", or -1 when it is not closed before limit.
qsizetype MatchingEnd(const QString& text, qsizetype open, qsizetype limit)
{
    int depth = 0;
    for (qsizetype k = open; k < limit; ++k) {
        if (text[k] == QLatin1Char('[')) {
            ++depth;
        } else if (text[k] == QLatin1Char(']')) {
            if (--depth == 0)
                return k + 1;
        }
    }
    return -1;
}

/// Position of the first "|" outside inner brackets, -1 when none.
qsizetype TopLevelBar(const QString& body)
{
    int depth = 0;
    for (qsizetype k = 0; k < body.size(); ++k) {
        const QChar c = body[k];
        if (c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(']') && depth > 0)
            --depth;
        else if (c == QLatin1Char('|') && depth == 0)
            return k;
    }
    return -1;
}

/// The run of decimal digits at pos as a number (0 when there is none);
/// pos moves past the digits.
int ReadNumber(const QString& text, qsizetype& pos)
{
    long value = 0;
    while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 128) {
        value = std::min(value * 10 + (text[pos].unicode() - '0'), 1000000L);
        ++pos;
    }
    return static_cast<int>(value);
}

}  // namespace

void tAnalysis::ExpandMacros(const QString& text, QString& result) const
{
    const QString padded = text + QStringLiteral("  ");
    // The two blanks stay outside every bracket: an unclosed "[" takes the
    // rest of the text up to them as its body.
    result = expandSpan(padded, padded.size() - 2);
}

QString tAnalysis::ExpandMacros(const QString& text) const
{
    QString result;
    ExpandMacros(text, result);
    return result;
}

QString tAnalysis::expandSpan(const QString& text, int endExclusive) const
{
    QString out;
    qsizetype pos = 0;
    const qsizetype limit = std::min<qsizetype>(endExclusive, text.size());
    while (pos < limit) {
        const qsizetype open = text.indexOf(QLatin1Char('['), pos);
        if (open < 0 || open >= limit) {
            out += text.mid(pos, limit - pos);
            pos = limit;
            break;
        }
        out += text.mid(pos, open - pos);
        qsizetype end = MatchingEnd(text, open, limit);
        QString body;
        if (end < 0) {
            body = text.mid(open + 1, limit - open - 1);
            end = limit;
        } else {
            body = text.mid(open + 1, end - open - 2);
        }
        out += expandBody(body);
        pos = end;
    }
    out += text.mid(limit);
    return out;
}

QString tAnalysis::expandBody(const QString& body) const
{
    if (body.startsWith(QLatin1Char('$')))
        return fieldMacro(body.contains(QLatin1Char('[')) ? expandSpan(body, body.size()) : body);
    if (body.startsWith(QLatin1Char('?')))
        return conditionMacro(body);
    return alternativesMacro(body);
}

QString tAnalysis::fieldMacro(const QString& body) const
{
    if (Chart == nullptr)
        return {};
    const tChart& chart = *Chart;
    const QString code = body.mid(1, 2).toUpper();
    if (body.size() == 2) {
        switch (code[0].unicode()) {
        case 'B':
            return QString::fromStdString(chart.BIRTHPLACE);
        case 'D':
            return Locale.toString(QDate(chart.Year, chart.Month, chart.Day), QLocale::LongFormat);
        case 'F':
            return QString::fromStdString(chart.FIRSTNAME);
        case 'N':
            return QString::fromStdString(chart.NAME);
        case 'S':
            return QString::number(chart.State);
        case 'T':
            return Locale.toString(QTime(chart.Hour, chart.Minute), QLocale::ShortFormat);
        default:
            return {};
        }
    }
    qsizetype pos = 3;
    const int n = ReadNumber(body, pos);
    if (n < 1)
        return {};
    if (code == QStringLiteral("PS")) {
        const tPlanet* point = chart.BodyById(n);
        if (point == nullptr || (point->TYP == PointKind::Computed && point->Longitude < 0.0))
            return {};
        return signAndDegree(point->GetLongitude(), true);
    }
    if (code == QStringLiteral("HS")) {
        if (n > 12 || !chart.HasHouses())
            return {};
        return signAndDegree(chart.CuspLongitude(n), false);
    }
    return {};
}

QString tAnalysis::conditionMacro(const QString& body) const
{
    if (Chart == nullptr)
        return {};
    const QString code = body.mid(1, 2);
    qsizetype pos = 3;
    const int n = ReadNumber(body, pos);
    ++pos;  // separator
    const int house = ReadNumber(body, pos);
    ++pos;  // separator
    const QString text = pos < body.size() ? body.mid(pos) : QString();
    const tPlanet* point = nullptr;
    if (code == QStringLiteral("PS"))
        point = Chart->BodyById(n);
    else if (code == QStringLiteral("HS"))
        point = n >= 1 && n <= 12 ? Chart->HouseCusp(n) : nullptr;
    if (point == nullptr || house < 1 || point->HousePosition() != house)
        return {};
    return expandSpan(text, text.size());
}

QString tAnalysis::alternativesMacro(const QString& body) const
{
    const bool first = Chart != nullptr && Chart->SEX == 1;
    const qsizetype bar = TopLevelBar(body);
    QString chosen;
    if (bar < 0)
        chosen = first ? body : QString();
    else
        chosen = first ? body.left(bar) : body.mid(bar + 1);
    return expandSpan(chosen, chosen.size());
}

QString tAnalysis::signAndDegree(double lonDeg, bool withMinutes) const
{
    const double x = NormalizeDeg(lonDeg) >= 360.0 ? 0.0 : NormalizeDeg(lonDeg);
    const int sign = SignNumber(x);
    // Whole minutes of arc within the sign, truncated as ephemerides do.
    const int minutes = std::clamp(static_cast<int>(std::floor((x - (sign - 1) * 30.0) * 60.0 + 1e-7)),
                                   0, 30 * 60 - 1);
    QString s = language_.SignName(sign) + QLatin1Char(' ') + QString::number(minutes / 60)
                + QChar(0x00B0);
    if (withMinutes)
        s += QString::number(minutes % 60);
    return s;
}
