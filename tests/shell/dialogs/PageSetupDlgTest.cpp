/*
 * Checks the page setup and display dialogs together with the two helpers behind them, MarginText
 * for margin texts and tSectionChoice for moving report sections between two lists. The helpers
 * are tested directly, without a window, and the dialogs through the settings fixture. Both
 * dialogs store their contents even when closed with Cancel, so their tests close that way and
 * then read the options again after RestartOptions().
 */
#include "shell/dialogs/DisplayDlg.h"
#include "shell/dialogs/PageSetupDlg.h"
#include "shell/dialogs/xMasks.h"
#include "tests/shell/dialogs/SettingsFixture.h"

#include "engine/settings/PCOptions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

TEST(MarginText, ShowsAndReadsCentimetresAndInchesWithAPoint)
{
    const QLocale saved;
    // German writes a decimal comma, so a conversion that followed the locale would show "01,50"
    // and fail here. The default locale is shared by the process and is put back at the end.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        const char* name;
        int unit;
        int margin;
        const char* shown;
    } cases[] = {
        {"15 mm", 0, 1500, "01.50"},
        {"one inch", 1, 2540, "01.00"},
        {"6.40 in round trips", 1, 16256, "06.40"},
        {"no margin", 0, 0, "00.00"},
        {"25.4 cm", 0, 25400, "25.40"},
    };
    for (const auto& c : cases) {
        // A margin is held in thousandths of a centimetre, with unit 0 for centimetres and 1 for
        // inches. So 6.40 inches are 6.4 × 2540 = 16256, which must survive both directions
        // exactly.
        EXPECT_EQ(MarginText::Show(c.margin, c.unit), QString::fromLatin1(c.shown)) << c.name;
        EXPECT_EQ(MarginText::Read(QString::fromLatin1(c.shown), c.unit), c.margin) << c.name;
    }
    EXPECT_EQ(MarginText::Read(QStringLiteral("2.00"), 0), 2000);
    // An edit left blank gives no value at all, which keeps it apart from "00.00", a real margin
    // of 0.
    EXPECT_EQ(MarginText::Read(QStringLiteral(" ."), 0), std::nullopt);
    EXPECT_EQ(MarginText::Read(QStringLiteral("1,50"), 0), std::nullopt);
    QLocale::setDefault(saved);
}

using PageSetupDlgTest = SettingsFixture;

// Whichever button closes it, what the dialog shows is stored; a text that
// is no number keeps its margin, an untouched one its exact value.
TEST_F(PageSetupDlgTest, CancelStoresWhatTheDialogShows)
{
    options->FMeasureUnit = 0;
    // 1501 would show as 01.50 and read back as 1500, so finding it unchanged later proves that
    // the text was not converted back.
    options->SaveMargins({1500, 1501, 1500, 1500});
    options->Header = true;
    {
        TPageSetupDlg dlg(nullptr, *options);
        dlg.show();
        EXPECT_EQ(dlg.LeftED->text(), QStringLiteral("01.50"));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Page setup"));
        dlg.LeftED->selectAll();
        // The digits fill the mask as 02.00, which is 2000.
        Type(dlg.LeftED, QStringLiteral("0200"));
        dlg.RightED->selectAll();  // emptied: keeps its margin
        dlg.RightED->del();
        Click(dlg.HeaderCB);
        dlg.FooterED->setText(QStringLiteral("Printed for A & B"));
        dlg.CancelBtn->click();
    }
    RestartOptions();
    EXPECT_EQ(options->Margins, (tPageMargins{2000, 1501, 1500, 1500}));
    EXPECT_FALSE(options->Header);
    EXPECT_EQ(options->Footer, QStringLiteral("Printed for A & B"));

    options->FMeasureUnit = 1;
    TPageSetupDlg inches(nullptr, *options);
    inches.show();
    // 2000 / 2540 is 0.787, shown rounded to two decimals.
    EXPECT_EQ(inches.LeftED->text(), QStringLiteral("00.79"));
    inches.LeftED->selectAll();
    Type(inches.LeftED, QStringLiteral("0100"));
    inches.OkBtn->click();
    // The same digits mean another length in this unit: 01.00 inch is 2540, where a centimetre
    // would be 1000.
    EXPECT_EQ(options->Margins.Left, 2540);
}

TEST(SectionChoice, MovesKeepASelectionAndNeedOne)
{
    tSectionChoice c({QStringLiteral("header"), QStringLiteral("mine")});
    // "header" is already chosen and so missing from the available lines; "mine" was never one of
    // them. That makes 13 known sections.
    EXPECT_EQ(c.Available.size(), 12);
    EXPECT_EQ(c.Chosen, (QStringList{"header", "mine"}));  // an unknown keyword stays
    EXPECT_EQ(c.AvailableIndex, 0);

    c.AvailableIndex = int(c.Available.indexOf("aspects"));
    c.Add();
    EXPECT_EQ(c.Chosen, (QStringList{"header", "mine", "aspects"}));
    // The added line leaves the list and the index stays, so the selection now stands on the line
    // that followed it.
    EXPECT_EQ(c.Available.value(c.AvailableIndex), QStringLiteral("signtypes"));
    EXPECT_EQ(c.ChosenIndex, 0);

    c.Up();  // the first line stays first
    EXPECT_EQ(c.Chosen.first(), QStringLiteral("header"));
    c.ChosenIndex = 2;
    c.Down();  // the last line stays last
    EXPECT_EQ(c.ChosenIndex, 2);
    // The selection moves with its line: "aspects" goes from 2 to 1 and stays selected.
    c.Up();
    EXPECT_EQ(c.Chosen, (QStringList{"header", "aspects", "mine"}));
    EXPECT_EQ(c.ChosenIndex, 1);

    c.ChosenIndex = -1;  // nothing selected: nothing moves
    c.Remove();
    c.Up();
    c.Down();
    EXPECT_EQ(c.Chosen.size(), 3);

    // Adding the last available line empties the list without error.
    c.AvailableIndex = int(c.Available.size()) - 1;
    // Each Add takes the last line, so the index has to step back to the new last one for the loop
    // to finish.
    while (!c.Available.isEmpty())
        c.Add();
    EXPECT_EQ(c.AvailableIndex, -1);
    c.Add();
    // The 3 lines chosen before the loop and the 11 that were still available.
    EXPECT_EQ(c.Chosen.size(), 14);
}

using DisplayDlgTest = SettingsFixture;

TEST_F(DisplayDlgTest, ChosenSectionsAreStoredForTheKindWhicheverButtonCloses)
{
    EXPECT_EQ(options->GetDisplayList(0), (QStringList{"header", "table", "analysis"}));
    TDisplayDlg dlg(nullptr, 0, *options);
    dlg.show();
    // Of the 13 known sections, the 3 chosen ones are not offered.
    EXPECT_EQ(dlg.ListBox1->count(), 10);
    dlg.ListBox2->setCurrentRow(1);  // table
    dlg.RemoveBtn->click();
    EXPECT_EQ(dlg.ListBox2->count(), 2);
    dlg.ListBox1->setCurrentItem(dlg.ListBox1->findItems(QStringLiteral("aspects"), Qt::MatchExactly).value(0));
    dlg.AddBtn->click();
    // The added section arrives at the end, row 2; one step up puts it between "header" and
    // "analysis".
    dlg.ListBox2->setCurrentRow(2);
    dlg.UpButton->click();
    EXPECT_EQ(dlg.ListBox2->currentRow(), 1);
    dlg.CancelBtn->click();
    EXPECT_EQ(options->GetDisplayList(0), (QStringList{"header", "aspects", "analysis"}));
    // Each kind has its own list, so a dialog opened for kind 0 leaves that of kind 3 alone.
    EXPECT_EQ(options->GetDisplayList(3), (QStringList{"name", "aspects", "analysis"}));
    RestartOptions();
    EXPECT_EQ(options->GetDisplayList(0), (QStringList{"header", "aspects", "analysis"}));
}

}  // namespace
