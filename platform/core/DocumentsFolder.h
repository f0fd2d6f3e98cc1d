#pragma once

#include <QString>

/// Folders the program finds on the user's system: the documents folder
/// (the stand-in of the shell's "Personal" folder) and the program's own
/// folder. Paths use "/" and end with "/".
namespace DocumentsFolder {

/// The user's documents folder, created when it does not exist yet; empty
/// when the system names none or it cannot be created.
QString Personal();

/// The folder of the running executable.
QString ProgramFolder();

/// path with exactly one "/" at its end (empty stays empty); "\" become "/".
QString WithSlash(const QString& path);

}  // namespace DocumentsFolder
