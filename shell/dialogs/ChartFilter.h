#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// The filters of the chart file editor, without widgets: the expression
/// of the field filter (one condition per filled row) and of the planet
/// filter (the sign one chart point stands in), in the data sets' filter
/// language, where every value becomes a bound parameter.
namespace ChartFilter {

/// How a row of the field filter compares.
enum class tKind {
    Text,    // a quoted text; "=" takes every value that begins with it
    Number,  // a number, unquoted and checked
    Shown,   // shown only, no part of the expression
};

/// One row of the field filter: its label, the chart column it filters
/// and its default comparison.
struct tRow {
    const char* Label;
    const char* Column;
    tKind Kind;
    const char* Comparison;
};

/// The rows in the order of the dialog.
const QList<tRow>& Rows();
/// The comparisons a row offers.
QStringList Comparisons();

/// What the user entered in one row.
struct tEntry {
    QString Comparison;
    QString Value;
    QString UpperBound;  // "<=" this too, when not empty
};

/// The expression of the entries (one per row of Rows(), in that order):
/// rows with an empty value are left out, the others are joined by " and ".
/// On a value or upper bound that a number row cannot take: false, with
/// the row's index and a message.
bool FieldFilter(const QList<tEntry>& entries, QString& expression, int& badRow, QString& message);

/// The condition "point stands in sign": Pn from (sign - 1) x 30 up to,
/// not including, sign x 30 degrees. Empty (the filter stays as it is)
/// for a point outside 1..24 or a sign outside 1..12.
QString PlanetFilter(int point, int sign);

}  // namespace ChartFilter
