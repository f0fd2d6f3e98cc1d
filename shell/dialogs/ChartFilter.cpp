/*
 * Turns what was entered in the chart file editor's filter dialogs into condition texts.
 * FieldFilter walks the entries alongside the Rows() table, so entry i has to belong to row i, and
 * joins one or two conditions per filled row. PlanetFilter works alone and gives the range of one
 * sign on one column. Text values are quoted and number values checked first, because both are
 * pasted into the expression as they are.
 */
#include "shell/dialogs/ChartFilter.h"

#include "shell/dialogs/DialogCommon.h"

#include <QRegularExpression>

namespace ChartFilter {

namespace {

constexpr int kSigns = 12;
constexpr int kPoints = 24;
constexpr double kSignDegrees = 30;

// Doubling each apostrophe keeps it inside the literal: O'Neil becomes 'O''Neil'.
QString quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// Takes an optional minus, 1 to 15 digits and optionally a point with 1 to 15 more: "-2.5" passes,
// while "+3", ".5" and "1,5" do not.
bool isNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^-?\\d{1,15}(\\.\\d{1,15})?$"));
    return number.match(text).hasMatch();
}

}  // namespace

const QList<tRow>& Rows()
{
    // Sex is a 1/0 column and compares as a number. The "Zodiac/degrees"
    // row names no column of a chart file and only shows.
    static const QList<tRow> rows = {
        {"Name", "Name", tKind::Text, "="},
        {"Firstname", "FirstName", tKind::Text, "="},
        {"Comment", "Comment", tKind::Text, "="},
        {"Reference", "Reference", tKind::Text, "="},
        {"Birthplace", "Birthplace", tKind::Text, "="},
        {"Sex", "Sex", tKind::Number, "="},
        {"Country", "Country", tKind::Number, "="},
        {"State", "State", tKind::Number, "="},
        {"Chart type", "CHARTTYPE", tKind::Number, "="},
        {"House system", "HouseType", tKind::Number, "="},
        {"Zodiac/degrees", "", tKind::Shown, ">"},
        {"Zodiac type", "Zodiac", tKind::Number, "="},
        {"Date", "DT", tKind::Shown, "="},
        {"Time", "TM", tKind::Shown, ">"},
        {"Adjust", "Adjust", tKind::Shown, "="},
        {"Longitude", "Longitude", tKind::Shown, ">"},
        {"Latitude", "Latitude", tKind::Shown, ">"},
        {"Julian day", "JulianDay", tKind::Shown, ">"},
        {"Sideral time", "Sideral_T", tKind::Shown, ">"},
    };
    return rows;
}

QStringList Comparisons()
{
    return {QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("="),
            QStringLiteral("<>")};
}

bool FieldFilter(const QList<tEntry>& entries, QString& expression, int& badRow, QString& message)
{
    QStringList parts;
    const QList<tRow>& rows = Rows();
    for (int i = 0; i < entries.size() && i < rows.size(); ++i) {
        const tRow& row = rows[i];
        const tEntry& e = entries[i];
        const QString value = e.Value.trimmed();
        const QString upper = e.UpperBound.trimmed();
        // A row without a value is dropped even when its upper bound is filled.
        if (value.isEmpty() || row.Kind == tKind::Shown)
            continue;
        const QString column = QString::fromLatin1(row.Column);
        // A comparison that is not on offer gives way to the row's default, so no other operator
        // text gets into the expression.
        const QString comparison = Comparisons().contains(e.Comparison) ? e.Comparison : QString::fromLatin1(row.Comparison);
        if (row.Kind == tKind::Text) {
            if (comparison == QLatin1String("=")) {
                parts << column + QStringLiteral(" starting with ") + quoted(value);
                continue;
            }
            parts << column + comparison + quoted(value);
            if (!upper.isEmpty())
                parts << column + QStringLiteral("<=") + quoted(upper);
            continue;
        }
        // Both numbers are checked before either is used, and the caller's expression is assigned
        // only at the end, so a refusal leaves it unchanged. Country with ">=", 3 and upper bound
        // 7 gives "Country>=3 and Country<=7".
        for (const QString& number : {value, upper}) {
            if (!number.isEmpty() && !isNumber(number)) {
                badRow = i;
                message = DialogCommon::Text(595).arg(number, column);
                return false;
            }
        }
        parts << column + comparison + value;
        if (!upper.isEmpty())
            parts << column + QStringLiteral("<=") + upper;
    }
    expression = parts.join(QStringLiteral(" and "));
    return true;
}

QString PlanetFilter(int point, int sign)
{
    if (point < 1 || point > kPoints || sign < 1 || sign > kSigns)
        return {};
    const QString column = QStringLiteral("P%1").arg(point);
    // Point 5 in sign 2 gives "P5>=30 and P5<60"; a point at exactly 60 belongs to sign 3.
    return QStringLiteral("%1>=%2 and %1<%3").arg(column).arg((sign - 1) * kSignDegrees).arg(sign * kSignDegrees);
}

}  // namespace ChartFilter
