#pragma once

#include <QString>

#include <functional>

/// The program's message boxes behind one replaceable function, so that a
/// test can answer them without anything modal blocking. The default shows
/// a QMessageBox; a test installs its own handler and gets every request.
///
/// Results are the QMessageBox::StandardButton value of the button pressed.
namespace MessageBox {

enum class tIcon { Warning, Information, Question, Error };

/// One message: its text, the window caption (empty: the application's
/// name), the icon and the buttons as a QMessageBox::StandardButtons mask;
/// Detail, when given, is shown under the text (what the message is about,
/// for desktops that show no caption on a message box).
struct tRequest {
    QString Text;
    QString Caption;
    tIcon Icon = tIcon::Warning;
    int Buttons = 0x00000400;  // QMessageBox::Ok
    int DefaultButton = 0;     // the button Enter presses; 0: Qt's choice
    QString Detail = QString();  // a line under the text; empty: none
};

using tHandler = std::function<int(const tRequest&)>;

/// Shows a message and returns the button pressed.
int Show(const tRequest& request);
/// A warning with one OK button, as most messages of the program are.
int Warning(const QString& text, const QString& caption = QString());

/// The question a window of a chart not yet stored asks before it closes
/// ("Save chart data?"), with Yes, No and Cancel. The chart is named in the
/// caption (the window's, or the chart's when the window has none) and again
/// in the line under the question, for desktops that show no caption on a
/// message box. Yes runs store, which answers whether the chart was stored.
/// True when the window may close: No, or Yes with the chart stored.
bool MayCloseChart(const QString& question, const QString& caption, const QString& chart,
                   const std::function<bool()>& store);

/// Replaces the handler (an empty function restores the QMessageBox one)
/// and returns the previous handler.
tHandler SetHandler(tHandler handler);

}  // namespace MessageBox
