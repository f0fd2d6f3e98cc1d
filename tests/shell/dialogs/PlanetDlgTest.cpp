/*
 * Opens TPlanetDlg on rows the fixture seeded and works its buttons and fields as a user would. An
 * edit passes through three places the tests tell apart: the open dataset data_->PlanetTable, the
 * stored row read by Point, and the settings records reached through options. A posted edit is
 * visible in the dataset first; closing the dialog commits it, and only then do Point and options
 * show it.
 */
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/PlanetDlg.h"
#include "tests/shell/dialogs/SettingsFixture.h"

#include "engine/settings/PCOptions.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

using PlanetDlgTest = SettingsFixture;

// Row numbers follow the seeding: -12 is aspect kind 2, since kinds lie at -(kind + 10). Number 99
// is not seeded, so the dialog falls back to 13, the highest row there is.
TEST_F(PlanetDlgTest, OpensAtItsRowWithTheVisibilityBoxOfThatKind)
{
    const struct {
        const char* name;
        int num;
        int shownNum;
        bool visibleBox;
        const char* caption;
    } cases[] = {
        {"aspect kind (sextile)", -12, -12, true, "Transits"},
        {"base style", -1, -1, false, ""},
        {"chart point (Mars)", 5, 5, true, "Visible"},
        {"missing row: the last one", 99, 13, true, "Visible"},
    };
    for (const auto& c : cases) {
        TPlanetDlg dlg(nullptr, c.num);
        dlg.show();
        EXPECT_EQ(dlg.DBText1->text().toInt(), c.shownNum) << c.name;
        EXPECT_EQ(dlg.VisibleCB->isVisible(), c.visibleBox) << c.name;
        if (c.visibleBox) {
            EXPECT_EQ(dlg.VisibleCB->text(), QString::fromLatin1(c.caption)) << c.name;
        }
        dlg.reject();
    }
    EXPECT_TRUE(Messages.isEmpty());
}

// A colour is posted at once and shown in its panel and the line sample;
// closing, Cancel included, commits it and the settings read every record
// again.
TEST_F(PlanetDlgTest, ColourIsPostedShownCommittedAndReachesTheRecords)
{
    EXPECT_EQ(options->BodyItem(5).COLORNATAL, 0x000080);
    TPlanetDlg dlg(nullptr, 5);
    dlg.show();
    {
        // The script has to exist before the click, because the click opens the colour dialog and
        // returns only when that has closed.
        DialogScript script([](QDialog& d) {
            auto& colours = dynamic_cast<QColorDialog&>(d);
            colours.setCurrentColor(Qt::red);
            colours.accept();
        });
        dlg.ColorNBtn->click();
        EXPECT_EQ(script.Runs, 1);
    }
    EXPECT_TRUE(dlg.PanelN->styleSheet().contains(QStringLiteral("#ff0000"))) << dlg.PanelN->styleSheet().toStdString();
    EXPECT_EQ(dlg.LineSample->Color(), QColor(Qt::red));
    EXPECT_EQ(Point(5, "COLORNATAL").toInt(), 0x000080);  // posted, not yet committed

    dlg.CancelBtn->click();
    // Stored colours keep red in the lowest byte, so #ff0000 in the panel becomes 0x0000FF in the
    // table.
    EXPECT_EQ(Point(5, "COLORNATAL").toInt(), 0x0000FF);
    EXPECT_EQ(options->BodyItem(5).COLORNATAL, 0x0000FF);
}

TEST_F(PlanetDlgTest, FontChooserKeepsTheGlyphFontAndRefusesNamesTooLong)
{
    TPlanetDlg dlg(nullptr, 1);
    dlg.show();
    {
        DialogScript unchanged([](QDialog& d) {
            auto& font = dynamic_cast<TPointFontDlg&>(d);
            EXPECT_EQ(font.Family(), QStringLiteral("Quintara"));
            EXPECT_EQ(font.PointSize(), 12);
            // Only the size changes here; accepting must write back the row's own font name
            // untouched.
            font.FontSizeSE->setValue(20);
            font.accept();
        });
        dlg.FontBtn->click();
    }
    {
        DialogScript tooLong([](QDialog& d) {
            auto& font = dynamic_cast<TPointFontDlg&>(d);
            // With spaces this name has 29 characters; it is expected to be refused with one
            // message.
            font.FontNameCB->addItem(QStringLiteral("A Font Name Of Thirty Letters"));
            font.FontNameCB->setCurrentIndex(font.FontNameCB->count() - 1);
            font.accept();
        });
        dlg.FontBtn->click();
    }
    EXPECT_EQ(Messages.size(), 1);
    // Browse shows that the refusal left no half-finished edit open; the row keeps the size 20 of
    // the first visit.
    EXPECT_EQ(data_->PlanetTable.State(), tDataSetState::Browse);
    EXPECT_EQ(data_->PlanetTable.AsString(QStringLiteral("FONTNAME")), QStringLiteral("Quintara"));
    EXPECT_EQ(data_->PlanetTable.AsInteger(QStringLiteral("FONTSIZE")), 20);
    dlg.accept();
    EXPECT_EQ(Point(1, "FONTNAME").toString(), QStringLiteral("Quintara"));
    EXPECT_EQ(Point(1, "FONTSIZE").toInt(), 20);
}

// An edit still pending is posted on closing; OK waits while it cannot be
// stored, Cancel then drops it. An orb factor reaches the orbs at once.
TEST_F(PlanetDlgTest, PendingEditsArePostedOnClosing)
{
    EXPECT_EQ(options->GetOrb(1, 1), 10);
    {
        TPlanetDlg dlg(nullptr, 1);
        dlg.show();
        // Selecting first makes the typed 5 replace the seeded 10 instead of being added to it.
        dlg.OrbDBE->selectAll();
        Type(dlg.OrbDBE, QStringLiteral("5"));
        dlg.CancelBtn->click();
    }
    EXPECT_EQ(Point(1, "ORB").toInt(), 5);
    EXPECT_EQ(options->GetOrb(1, 1), 5);

    TPlanetDlg dlg(nullptr, 1);
    dlg.show();
    dlg.NameDBE->selectAll();
    // At 38 characters the name cannot be posted, so OK leaves the dialog open with one message.
    Type(dlg.NameDBE, QStringLiteral("A name much longer than thirty letters"));
    dlg.OkBtn->click();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Messages.size(), 1);
    dlg.CancelBtn->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(Point(1, "NAME").toString(), QStringLiteral("Sun"));
    // The orb of 5 committed by the first dialog stays; Cancel drops only the name that could not
    // be stored.
    EXPECT_EQ(Point(1, "ORB").toInt(), 5);
}

}  // namespace
