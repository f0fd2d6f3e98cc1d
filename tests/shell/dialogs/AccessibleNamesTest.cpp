// What a screen reader reads for the fields of the program's dialogs: each
// is named after its label (or its own caption), through the pass every
// shown window of the program goes through.

#include "shell/dialogs/AnaDlg.h"
#include "shell/dialogs/AnaEdDlg.h"
#include "shell/dialogs/ChartSetup.h"
#include "shell/dialogs/ChtEddlg.h"
#include "shell/dialogs/ChtTblDlg.h"
#include "shell/dialogs/CityDlg.h"
#include "shell/dialogs/CountDlg.h"
#include "shell/dialogs/DisplayDlg.h"
#include "shell/dialogs/FltField.h"
#include "shell/dialogs/InfoDlg.h"
#include "shell/dialogs/Languagedlg.h"
#include "shell/dialogs/NCityDlg.h"
#include "shell/dialogs/NewChDlg.h"
#include "shell/dialogs/OpenCht.h"
#include "shell/dialogs/OptionsDlg.h"
#include "shell/dialogs/PageSetupDlg.h"
#include "shell/dialogs/PlanetDlg.h"
#include "shell/dialogs/StarDlg.h"
#include "shell/dialogs/StateDlg.h"
#include "shell/dialogs/TechniqueDlg.h"
#include "shell/dialogs/TimeDlg.h"
#include "shell/dialogs/TransDlg.h"
#include "shell/dialogs/xMasks.h"
#include "tests/shell/dialogs/SettingsFixture.h"

#include "engine/chart/Chart.h"
#include "engine/chart/Parms.h"
#include "engine/settings/PCOptions.h"
#include "engine/techniques/Transits.h"
#include "engine/texts/PCLanguage.h"
#include "platform/widgets/AccessibleNames.h"
#include "platform/widgets/FindReplaceDialog.h"
#include "shell/dialogs/ChtTblDlg.h"

#include <QAccessible>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// Needs the naming pass installed before a dialog is shown, since the fields get their names when
// their window is shown. Each test builds its dialogs after SetUp and shows them before asking for
// a name.
class AccessibleNamesTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        // The settings come first because the dialogs built in the tests work on them; the naming
        // pass is then in place before the first window appears.
        SettingsFixture::SetUp();
        AccessibleNames::Install();
    }

    /// The fields of a shown window that a screen reader reads as nameless.
    static QStringList Unnamed(QWidget* window)
    {
        // Goes through the window's descendants at every depth, hidden ones included, so a field
        // on a page that is not in front is looked at as well. A name made only of blanks counts
        // as no name. An entry reads "objectName (class)", which tells which widget needs a label
        // even when its object name is empty.
        QStringList unnamed;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (AccessibleNames::IsField(w) && AccessibleNames::NameOf(w).trimmed().isEmpty())
                unnamed << QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
        return unnamed;
    }
};

TEST_F(AccessibleNamesTest, TheNewChartDialogsEditsAreNamedAfterTheirLabels)
{
    tChart chart;
    chart.BIRTHPLACE = "Paris";
    chart.Country = 33;
    TNewChartDlg dlg(nullptr, &chart);
    // Showing the dialog has to come before the checks, as an unshown window has not been through
    // the naming pass.
    dlg.show();
    EXPECT_EQ(AccessibleNames::NameOf(dlg.Name1), QStringLiteral("Name"));
    EXPECT_EQ(AccessibleNames::NameOf(dlg.DateEd), QStringLiteral("Date"));
    EXPECT_EQ(AccessibleNames::NameOf(dlg.TimeEd), QStringLiteral("Time"));
    EXPECT_EQ(AccessibleNames::NameOf(dlg.CityEd), QStringLiteral("Locality"));
    EXPECT_EQ(AccessibleNames::NameOf(dlg.LatEd), QStringLiteral("Lat"));
    EXPECT_EQ(AccessibleNames::NameOf(dlg.AdjustEd), QStringLiteral("Zone"));
    // The edits above are checked for the exact label; this covers the dialog's other fields,
    // which only need to have some name.
    EXPECT_TRUE(Unnamed(&dlg).isEmpty()) << Unnamed(&dlg).join(QStringLiteral(", ")).toStdString();
}

// Builds each dialog of the table in turn, shows it and collects its nameless fields. A dialog
// missing from the table is not checked, so a new one has to be added by hand.
TEST_F(AccessibleNamesTest, NoDialogOfTheProgramLeavesAFieldUnnamed)
{
    // The dialogs get pointers or references to these locals, which therefore have to stand
    // outside the loop and outlive each dialog.
    tChart chart;
    chart.BIRTHPLACE = "Paris";
    chart.Country = 33;
    tTransitParms parms;
    parms.Year = 1990;
    tCTParms files;
    tTransitsCollection transits;
    QTemporaryDir languageFiles;
    // Both paths lie under a temporary folder, which keeps the run away from the user's own
    // language files. The folder object is declared first, so it is removed only after the
    // language object is gone.
    tPCLanguage language(options->Registry().KeySettings(), languageFiles.filePath(QStringLiteral("program")),
                         languageFiles.filePath(QStringLiteral("user")));
    using tMake = std::function<QWidget*()>;
    // The table holds functions, not finished dialogs: one is built only when its turn comes and
    // is gone before the next, so no two of them exist at once. The entries that capture by
    // reference are those that need the test's locals or the fixture's data.
    const std::pair<const char*, tMake> dialogs[] = {
        {"TAnalyseDlg", [] { return new TAnalyseDlg(nullptr); }},
        {"TAnaEditDlg", [] { return new TAnaEditDlg(nullptr, 0); }},
        {"TAnalysisTable", [] { return new TAnalysisTable(nullptr, 0); }},
        {"TChartSetup", [] { return new TChartSetup(nullptr); }},
        {"TChartDBDlg", [] { return new TChartDBDlg(nullptr); }},
        {"TChartTableDlg", [&] { return new TChartTableDlg(nullptr, &files); }},
        {"TCityFileDlg", [] { return new TCityFileDlg(nullptr, QStringLiteral("Paris")); }},
        {"TCountryDlg", [] { return new TCountryDlg(nullptr, 1); }},
        {"TDisplayDlg", [] { return new TDisplayDlg(nullptr, 0); }},
        {"TFilterFieldDlg", [] { return new TFilterFieldDlg(nullptr); }},
        {"TFilterPlanetDlg", [] { return new TFilterPlanetDlg(nullptr); }},
        {"TAboutBox", [] { return new TAboutBox(nullptr); }},
        {"TLanguageDlg", [&] { return new TLanguageDlg(nullptr, language, *options, data_.get()); }},
        {"TNewCityDlg", [] { return new TNewCityDlg(nullptr); }},
        {"TNewChartDlg", [&] { return new TNewChartDlg(nullptr, &chart); }},
        {"TOpenChartDlg", [] { return new TOpenChartDlg(nullptr); }},
        {"TOptionsDlg", [] { return new TOptionsDlg(nullptr); }},
        {"TPageSetupDlg", [] { return new TPageSetupDlg(nullptr); }},
        {"TPointFontDlg", [] { return new TPointFontDlg(nullptr, QStringLiteral("DejaVu Sans"), 12); }},
        {"TPlanetDlg", [] { return new TPlanetDlg(nullptr, 5); }},
        {"TStarFileDlg", [] { return new TStarFileDlg(nullptr); }},
        {"TStateFileDlg", [] { return new TStateFileDlg(nullptr); }},
        {"TTransitsDlg", [&] { return new TTransitsDlg(nullptr, &parms); }},
        {"TDateTimeDlg", [&] { return new TDateTimeDlg(nullptr, &parms); }},
        {"TPrevisionsDlg", [&] { return new TPrevisionsDlg(nullptr, &parms); }},
        {"TSunReturnDlg", [&] { return new TSunReturnDlg(nullptr, &parms); }},
        {"TClockDlg", [&] { return new TClockDlg(nullptr, &parms); }},
        {"TTimeFileDlg", [] { return new TTimeFileDlg(nullptr); }},
        {"TTransLineGraphDlg", [&] { return new TTransLineGraphDlg(nullptr, &chart, &parms); }},
        {"TTransChooseDlg", [&] { return new TTransChooseDlg(nullptr, &chart, &transits, &parms); }},
        {"TFindReplaceDialog", [] {
             // Replace mode brings the replacement edit besides the search edit, so both are
             // covered by one entry.
             return new TFindReplaceDialog(nullptr, TFindReplaceDialog::tMode::Replace, QStringLiteral("Replace"),
                                           QStringLiteral("en"));
         }},
    };
    for (const auto& [name, make] : dialogs) {
        // The dialogs are made without a parent, so this pointer is their only owner and deletes
        // each at the end of its round.
        std::unique_ptr<QWidget> dialog(make());
        dialog->show();
        const QStringList unnamed = Unnamed(dialog.get());
        // An EXPECT, not an ASSERT: one dialog with a nameless field is reported by name and the
        // rest are still checked.
        EXPECT_TRUE(unnamed.isEmpty()) << name << ": " << unnamed.join(QStringLiteral(", ")).toStdString();
        dialog->close();
    }
}

}  // namespace
