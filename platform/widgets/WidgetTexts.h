#pragma once

#include <QString>

#include <functional>

/// The texts of the platform's own windows and messages (the help window,
/// the print preview) in the program's language. This layer has no text
/// table: the program installs a source that gives text n of its current
/// language. Until then, and for a number the source has no text for, the
/// English text the caller gives is shown. GUI thread only.
namespace WidgetTexts {

using tSource = std::function<QString(int n)>;

/// Replaces the source (an empty function: English only).
void SetSource(tSource source);
/// Text n of the program's language, else english.
QString Text(int n, const QString& english);

}  // namespace WidgetTexts
