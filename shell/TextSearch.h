#pragma once

#include <QString>

class QTextDocument;

/// The find and replace of the text chart windows, without widgets. Every
/// search ignores letter case and word boundaries.
namespace TextSearch {

/// Where Find next starts: one character after the start of a selection
/// (so that the found text is passed over), at the caret when nothing is
/// selected (so that text at the very start can be found).
int FindStart(int selectionStart, int selectionLength, int caret);

/// The same for the replace dialog, which starts again at the beginning of
/// the text when the start lies beyond its tenth-last character.
int ReplaceFindStart(int selectionStart, int selectionLength, int caret, int textLength);

/// Position of what in text at or after from, -1 when none (or when what
/// is empty).
int Find(const QString& text, const QString& what, int from);

/// Replaces every occurrence of what in the document by with, as one step
/// of undo; returns how many were replaced.
int ReplaceAll(QTextDocument& document, const QString& what, const QString& with);

}  // namespace TextSearch
