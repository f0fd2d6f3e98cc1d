#pragma once

#include <QString>

class TMainForm;

/// The program block: the units' start work, the application object, the
/// data check, the data module and the main form, the message loop and the
/// clean-up after it. Returns the process exit code (1 when the data check
/// failed); a failed creation of the main form ends the process at once.
int QuintaraMain(int argc, char** argv);

/// Makes a settings file that cannot be written show one warning naming the
/// file (the settings store reports each file once per run). Undone by
/// UninstallSettingsWriteReport.
void InstallSettingsWriteReport();
void UninstallSettingsWriteReport();

/// Shows the main form maximised over the whole screen.
void ShowMainForm(TMainForm& form);

/// The clean-up after the message loop: the generated pages of the
/// documents root are deleted, the text object is freed, the settings are
/// saved and freed, and the form is freed (form is null afterwards).
void FinishRun(TMainForm*& form);

/// Deletes the pages and images the program wrote into the "tmp" folder of
/// the settings' document root (htmlRoot, the documents root's "html"
/// folder): the plain files named as GeneratedFiles names them. Only an
/// absolute "html" folder whose "tmp" is a real sub-folder of it
/// qualifies; every other file (the user's), hidden files, symbolic links
/// and sub-folders stay, and files that cannot be deleted are skipped.
/// Returns how many files were deleted.
int DeleteGeneratedPages(const QString& htmlRoot);
