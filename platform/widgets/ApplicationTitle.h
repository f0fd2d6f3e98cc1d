#pragma once

#include <QString>

/// The application's title ("Quintara 8.2"), which message boxes without a
/// caption of their own show. Kept apart from Qt's application display
/// name on purpose: a display name is appended to every window title by
/// the window system integration, and the main form's caption must read
/// exactly as the program sets it.
namespace ApplicationTitle {

void Set(const QString& title);
/// The title set, else the application name.
QString Get();

}  // namespace ApplicationTitle
