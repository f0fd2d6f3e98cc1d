#pragma once

#include "engine/data/SqlText.h"

#include <QString>

/// Turns a data-set filter expression, as the dialogs write it
/// ("CHARTTYPE=1", "Name>='Sm' and Name<='Sm}'", "Language=1 or Language=49"),
/// into a SQL condition whose values are all bound parameters.
///
/// Grammar: expr = term {("and" | "or") term}; term = ["not"] ( "(" expr ")"
/// | field op value | field "starting" ["with"] text | field "is" ["not"]
/// "null" ); op = = <> != < > <= >=;
/// value = number | 'text' (a quote inside doubled) | "null". Field names
/// must be plain identifiers. With caseInsensitive, text comparisons compare
/// both sides in upper case. Anything else is refused with a message, so a
/// filter can never add SQL of its own.
class tFilterExpression {
public:
    /// Parses filter into result; false and a message in error when the text
    /// breaks the grammar. An empty or blank filter gives an empty fragment.
    static bool Parse(const QString& filter, bool caseInsensitive,
                      sqltext::tSqlFragment& result, QString& error);
};
