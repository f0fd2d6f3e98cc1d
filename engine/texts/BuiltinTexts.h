#pragma once

#include <QString>
#include <QStringList>

// The built-in English vocabulary: the numbered texts 0..467 every window
// takes its captions from, the English of the numbers past them (the
// program's messages, from the English language file as it was at build
// time), the language names offered when the registry holds none, and the
// built-in names and abbreviations of the chart points (ids 1..50).
// Read-only program data; the text object falls back on it.
namespace BuiltinTexts {

// Numbers 0 .. TextCount-1 have a built-in text (possibly empty).
inline constexpr int TextCount = 468;
// Point ids 1 .. PointCount may have a built-in name.
inline constexpr int PointCount = 50;

// The English text of number n: from the table for 0..467, from the
// compiled-in English file above; empty when neither has one.
QString Text(int n);

// The language names as lines of telephone-code "=" name, in menu order.
const QStringList& LanguageNameLines();

// Built-in point name and abbreviation of id; empty when the id has none.
QString PointName(int id);
QString PointShortName(int id);

}  // namespace BuiltinTexts
