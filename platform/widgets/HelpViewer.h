#pragma once

#include <QString>

#include <functional>

class QTextBrowser;
class QWidget;

/// The program's help, in place of the platform's help system: one help
/// window of our own (a QTextBrowser) over the HTML help file of the user's
/// language, opened at the anchor of a help context. Every form has a help
/// context number; 0 (the main form) is the contents. A context n is the
/// anchor "context-n" of the file; a number the file has no anchor for
/// shows the contents.
namespace HelpViewer {

/// Where the help file is; asked each time help is shown, so that a change
/// of language takes effect at the next call. Empty provider or empty path:
/// no help file.
void SetFileProvider(std::function<QString()> provider);

/// The anchor name of a help context ("context-101").
QString AnchorOf(int context);

/// Shows (and raises) the help window at the context's topic. Without a
/// readable help file the message "Help file not found: " and the path is
/// shown instead and null is returned.
QWidget* ShowContext(int context);

/// The help window's browser while the window exists, else null.
QTextBrowser* Browser();

/// Closes and frees the help window (at the end of the run, and in tests).
void CloseWindow();

}  // namespace HelpViewer
