#pragma once

#include <QString>

/// The names of the pages and chart images the program writes into the
/// documents root's "html/tmp" folder: a prefix, "-", six letters or digits
/// that make the name unique, and the extension ("page-aBcDeF.html",
/// "daisy14-QwErTy.gif"). The end of a run deletes the files so named and
/// nothing else there, so that a file the user keeps in that folder stays.
namespace GeneratedFiles {

/// The QTemporaryFile template of a new file in folder: folder/prefix-
/// XXXXXX.extension. Prefixes in use: "page" for pages (extension "html"),
/// "daisy" and the wheel kind, "prev" and "transits" for images ("gif").
QString Template(const QString& folder, const QString& prefix, const QString& extension);

/// Whether a file name (without its folder) is one the program gives.
bool IsGeneratedName(const QString& fileName);

}  // namespace GeneratedFiles
