/*
 * Exercises the options dialog on the options object of the settings fixture: what OK applies,
 * what a refused OK leaves alone, which controls act at once, and what the dialogs opened from it
 * hand back. A setting can land in the options object, in ChartSettings() or in a point row read
 * with Point(), so the tests look at each place separately. Checks made after RestartOptions()
 * show what was stored and not just held in memory. A dialog opened from this one is answered by a
 * DialogScript, which has to exist before the click or key that opens it.
 */
#include "shell/dialogs/CityDlg.h"
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/OptionsDlg.h"
#include "shell/dialogs/PlanetDlg.h"
#include "shell/dialogs/RadioGroup.h"
#include "tests/shell/dialogs/SettingsFixture.h"

#include "engine/chart/ChartHooks.h"
#include "engine/settings/PCOptions.h"
#include "platform/core/RegistryIni.h"
#include "platform/widgets/OpenFileDialog.h"

#include <QFile>
#include <QTemporaryDir>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace {

class OptionsDlgTest : public SettingsFixture {
protected:
    // A click emits the button's clicked signal as a user's would; setting the checked state from
    // code would not.
    static void Choose(tRadioGroup* group, int index) { group->Button(index)->click(); }
};

// The stored 3 reopens as "Major" and 15 as "All": families are bit values.
TEST_F(OptionsDlgTest, OkTakesEveryPageAndTheChartModelFollowsAtOnce)
{
    // Known starting values that differ from the choices below, so that 15 and 4 can only come
    // from the dialog.
    options->AspectTypes = 3;
    options->HouseType = 0;
    {
        TOptionsDlg dlg(nullptr, *options);
        dlg.show();
        EXPECT_EQ(dlg.AspectsRG->ItemIndex(), 0);
        EXPECT_EQ(dlg.StartGraphicRG->Button(1)->text(), QStringLiteral("Ascendant"));
        EXPECT_EQ(dlg.CheckBox[2]->text(), QStringLiteral("Square"));
        EXPECT_TRUE(dlg.CheckBox[0]->isChecked());
        EXPECT_EQ(dlg.OEd[3]->text(), QStringLiteral("8"));
        Choose(dlg.AspectsRG, 1);
        Choose(dlg.HouseSystemRG, 4);
        Choose(dlg.ZodiacRG, 1);
        Choose(dlg.StartGraphicRG, 2);
        dlg.CheckBox[2]->setChecked(true);  // square searched
        dlg.CheckBox[0]->setChecked(false);
        dlg.HouseOrbEd->setText(QStringLiteral("3"));
        dlg.OkBtn->click();
        EXPECT_FALSE(dlg.isVisible());
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('|').toStdString();
    EXPECT_EQ(options->AspectTypes, 15);
    EXPECT_EQ(ChartSettings().AspectTypes, 15);
    EXPECT_EQ(ChartSettings().HouseOrb, 3);
    // Index i of the aspect controls belongs to point row -11 - i: CheckBox[2] is row -13, now
    // searched, and CheckBox[0] is row -11, now left out.
    EXPECT_EQ(Point(-13, "VISIBLE").toInt(), 1);
    EXPECT_EQ(Point(-11, "VISIBLE").toInt(), 0);

    RestartOptions();
    EXPECT_EQ(options->HouseType, 4);  // Koch
    EXPECT_EQ(options->Zodiac, 1);
    EXPECT_EQ(options->StartGraphic, 2);
    EXPECT_EQ(options->AspectTypes, 15);
    // A second dialog checks the way back, from stored values to controls: 15 must select index 1
    // and the point rows must set the check boxes.
    TOptionsDlg again(nullptr, *options);
    again.show();
    EXPECT_EQ(again.AspectsRG->ItemIndex(), 1);
    EXPECT_TRUE(again.CheckBox[2]->isChecked());
    EXPECT_FALSE(again.CheckBox[0]->isChecked());
}

// A wrong number keeps the dialog open with nothing applied; the Cancel
// that follows stores the valid orb edited meanwhile and nothing else.
TEST_F(OptionsDlgTest, WrongNumbersAreRefusedBeforeAnythingIsApplied)
{
    // Saving first brings the file up to date, so the byte comparison after Cancel shows whether
    // the dialog wrote anything to it.
    options->Save();
    const QByteArray before = SettingsFile();
    const int natalConjunction = Point(-11, "ORB").toInt();
    TOptionsDlg dlg(nullptr, *options);
    dlg.show();
    // A valid choice made next to the wrong number: it must not slip through when OK is refused.
    Choose(dlg.HouseSystemRG, 4);
    dlg.HouseOrbEd->setText(QStringLiteral("abc"));
    // This is the valid orb that Cancel stores later; index 1 is point row -12.
    dlg.OtE[1]->setText(QStringLiteral("5"));
    dlg.OkBtn->click();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("house orb"))) << Messages[0].toStdString();
    EXPECT_EQ(dlg.PageControl1->currentIndex(), 1);

    // With the house orb valid again, the second OK gets as far as the empty conjunction orb. Each
    // refused OK adds one message.
    dlg.HouseOrbEd->setText(QStringLiteral("2"));
    dlg.OEd[0]->clear();  // an empty orb would drop the conjunction from every search
    dlg.OkBtn->click();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_TRUE(Messages[1].contains(QStringLiteral("Conjunction"))) << Messages[1].toStdString();
    EXPECT_EQ(options->HouseType, 0);

    dlg.CancelBtn->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(options->HouseType, 0);
    // The edit showed a valid 2 by then, but a house orb is applied by OK alone, so the option is
    // still 0.
    EXPECT_EQ(options->HouseOrb, 0);
    EXPECT_EQ(SettingsFile(), before);
    EXPECT_EQ(Point(-12, "TRANSITORB").toInt(), 5);
    EXPECT_EQ(options->GetTransitOrb(0, 2), 5);
    // The emptied edit has no valid number to store, so row -11 keeps the orb it had at the start.
    EXPECT_EQ(Point(-11, "ORB").toInt(), natalConjunction);
}

TEST_F(OptionsDlgTest, ImmediateControlsAndTheHouseOrbRules)
{
    TOptionsDlg dlg(nullptr, *options);
    dlg.show();
    dlg.HouseOrbEd->setText(QStringLiteral("2"));
    // Centring and a house orb exclude each other: checking the box sets the orb to 0, and typing
    // an orb clears the box.
    Click(dlg.CenteredCB);
    EXPECT_TRUE(dlg.CenteredCB->isChecked());
    EXPECT_EQ(dlg.HouseOrbEd->text(), QStringLiteral("0"));
    dlg.HouseOrbEd->clear();
    Type(dlg.HouseOrbEd, QStringLiteral("2"));
    EXPECT_FALSE(dlg.CenteredCB->isChecked());

    // The spin box counts in percent, so 150 becomes a factor of 1.5, and it reaches the options
    // without OK.
    dlg.ZoomSE->setValue(150);
    EXPECT_DOUBLE_EQ(options->Zoom, 1.5);
    // The line factor stops at 6, so a 9 ends up as 6.
    dlg.PrintSE->setValue(9);
    EXPECT_EQ(options->PrintLineFactor, 6);
    dlg.PrintChSE->setValue(7);
    EXPECT_EQ(options->PrintCh, 7);
    // Closing with Cancel shows that these controls do not wait for OK: the values are still there
    // after the restart.
    dlg.CancelBtn->click();
    RestartOptions();
    EXPECT_DOUBLE_EQ(options->Zoom, 1.5);
    EXPECT_EQ(options->PrintLineFactor, 6);
}

TEST_F(OptionsDlgTest, HelpFileButtonTakesAnExistingFile)
{
    QTemporaryDir help;
    const QString chosen = help.filePath(QStringLiteral("fr.html"));
    // Opening for writing creates the empty file; the button accepts only a file that exists.
    QFile(chosen).open(QIODevice::WriteOnly);
    // The handler holds this variable by reference, so changing it later changes what the second
    // click is answered.
    QString answer = chosen;
    OpenFileDialog::SetHandler([&](const OpenFileDialog::tRequest& request) {
        EXPECT_EQ(request.Filter, QStringLiteral("Help files|*.html"));
        return answer;
    });
    TOptionsDlg dlg(nullptr, *options);
    dlg.show();
    dlg.HelpFileBtn->click();
    EXPECT_EQ(dlg.HelpFileBtn->text(), QStringLiteral("fr.html"));
    EXPECT_EQ(options->ApplicationHelpFile, chosen);
    answer = help.filePath(QStringLiteral("missing.html"));
    dlg.HelpFileBtn->click();
    // One message for two clicks: the existing file raised none, and the missing one was refused
    // and left the button as it was.
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(dlg.HelpFileBtn->text(), QStringLiteral("fr.html"));
    // The handler refers to locals of this test and must not outlive them.
    OpenFileDialog::SetHandler({});
    dlg.CancelBtn->click();
    RestartOptions();
    // The temporary path does not come back after the restart; the name now resolves inside a help
    // directory.
    EXPECT_TRUE(options->GetHelpFile().endsWith(QStringLiteral("/help/fr.html")));
}

// The default place takes the chosen locality's state too; a cancelled
// chooser leaves the place as it was.
TEST_F(OptionsDlgTest, DefaultPlaceComesFromTheLocalityChooser)
{
    options->Birthplace = QStringLiteral("Paris");
    options->Country = 33;
    options->State = 1;
    TOptionsDlg dlg(nullptr, *options);
    dlg.show();
    {
        DialogScript cancel([](QDialog& d) { d.reject(); });
        // Any key typed into the place edit opens the chooser. The letter itself must not stay
        // when the chooser is cancelled.
        Type(dlg.CityED, QStringLiteral("x"));
        EXPECT_EQ(cancel.Runs, 1);
    }
    EXPECT_EQ(dlg.CityED->text(), QStringLiteral("Paris"));
    EXPECT_EQ(options->Birthplace, QStringLiteral("Paris"));
    EXPECT_EQ(options->State, 1);
    {
        DialogScript choose([](QDialog& d) {
            // The cast to a reference throws if some other dialog opened, so the script cannot act
            // on the wrong one.
            auto& c = dynamic_cast<TCityFileDlg&>(d);
            c.FindEd->setText(QStringLiteral("Muni"));
            c.accept();
        });
        dlg.CityED->selectAll();
        // The "M" only opens the chooser; the town is decided by the "Muni" its script searches
        // for.
        Type(dlg.CityED, QStringLiteral("M"));
    }
    EXPECT_EQ(dlg.CityED->text(), QStringLiteral("Munich"));
    EXPECT_EQ(options->Birthplace, QStringLiteral("Munich"));
    EXPECT_EQ(options->Country, 49);
    EXPECT_EQ(options->State, 11);
    EXPECT_DOUBLE_EQ(options->Latitude, 48.08);
    // East is negative here too: 11°35' east is stored as -11.35.
    EXPECT_DOUBLE_EQ(options->Longitude, -11.35);
}

// Each planet button opens the point dialog at its row; what that dialog
// changed shows in the orb edits the user has not touched.
TEST_F(OptionsDlgTest, PointButtonsOpenTheirRows)
{
    TOptionsDlg dlg(nullptr, *options);
    dlg.show();
    dlg.OcE[0]->setText(QStringLiteral("6"));  // touched: stays
    int shown = 0;
    {
        DialogScript script([&](QDialog& d) {
            auto& p = dynamic_cast<TPlanetDlg&>(d);
            // Read before moving, to learn the row the button opened. Four steps on from -15 pass
            // -14, -13 and -12 and end at -11.
            shown = p.DBText1->text().toInt();
            for (int i = 0; i < 4; ++i)
                p.DBNavigator1->BtnClick(TDBNavigator::nbNext);  // to the conjunction, row -11
            p.OrbDBE->selectAll();
            Type(p.OrbDBE, QStringLiteral("12"));
            p.CompareOrbDBE->selectAll();
            Type(p.CompareOrbDBE, QStringLiteral("7"));
            p.accept();
        });
        dlg.Button[1]->click();
    }
    EXPECT_EQ(shown, -15);
    // The button belonged to row -15 but the script changed row -11, so the dialog must refresh
    // the orbs of other rows as well.
    EXPECT_EQ(dlg.OEd[0]->text(), QStringLiteral("12"));
    EXPECT_EQ(dlg.OcE[0]->text(), QStringLiteral("6"));
    for (int n = 1; n <= 13; ++n) {
        // No point row has this number, so a button that opens no dialog fails the comparison.
        int row = 999;
        DialogScript script([&](QDialog& d) { row = dynamic_cast<TPlanetDlg&>(d).DBText1->text().toInt(); });
        dlg.Button[n - 1]->click();
        // Rows the small table lacks show its last row (NUM 13).
        const int expected = TOptionsDlg::PointRow(n);
        // The || is evaluated before the ?:, so 37 and the rows below -22 both become 13, while a
        // row such as -15 is expected as it is.
        EXPECT_EQ(row, expected == 37 || expected < -22 ? 13 : expected) << "Button" << n;
    }
}

}  // namespace
