/*
 * Runs the new chart dialog as a user would, typing and clicking in a visible window, then
 * compares the chart it was given with what was entered. The first fixture prepares a chart and
 * opens the dialog on it; the second adds localities to a database and tries the same typing for
 * users of different countries. The chart is filled in before the dialog opens, because the fields
 * are loaded from it then. OK writes the fields back only when they are all accepted, and a
 * refusal or Cancel must leave the chart untouched, which the tests check by comparing text
 * snapshots.
 */
#include "shell/dialogs/CityDlg.h"
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/NewChDlg.h"
#include "shell/dialogs/xMasks.h"
#include "tests/shell/dialogs/DialogFixture.h"
#include "tests/shell/dialogs/SettingsFixture.h"

#include "engine/chart/Chart.h"
#include "engine/settings/PCOptions.h"
#include "tests/support/ChartBirth.h"
#include "tests/support/ShippedLanguage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <sstream>

namespace {

/// Every birth-data field of a chart, to see that nothing changed.
std::string Snapshot(const tChart& c)
{
    std::ostringstream s;
    // Seventeen significant digits tell any two different doubles apart, so even a tiny change to
    // a coordinate or the zone alters the snapshot.
    s.precision(17);
    s << c.NAME << '|' << c.FIRSTNAME << '|' << c.COMMENT << '|' << c.REFERENCE << '|' << c.BIRTHPLACE << '|'
      << int(c.SEX) << '|' << c.Year << '/' << c.Month << '/' << c.Day << ' ' << c.Hour << ':' << c.Minute << '|'
      << c.Zone << '|' << c.Latitude << '|' << c.Longitude << '|' << c.Country << '|' << c.State << '|'
      << int(c.Calendar) << '|' << c.HouseSystem << '|' << c.Zodiac << '|' << c.ChartType << '|' << c.RecordId;
    return s.str();
}

class NewChart : public DialogFixture {
protected:
    // What File New hands the dialog: now (1 June 2025 12:00) at the
    // default place, Paris in France.
    void SetUp() override
    {
        DialogFixture::SetUp();
        // Coordinates are degrees with the minutes as decimals, and east is negative: 48.52 is 48
        // degrees 52 minutes north, -2.20 is 2 degrees 20 minutes east. The zone 0.0 is what the
        // dialog shows as "auto".
        testcharts::SetBirth(chart_, 2025, 6, 1, 12, 0, 0.0, 48.52, -2.20);
        chart_.BIRTHPLACE = "Paris";
        chart_.Country = 33;
        chart_.SEX = 1;
    }

    // Opens the dialog, shown and active, as a user sees it.
    std::unique_ptr<TNewChartDlg> Open()
    {
        // The dialog works on the fixture's own chart through this pointer, so a test that needs
        // other starting values has to set them before calling Open.
        auto dlg = std::make_unique<TNewChartDlg>(nullptr, &chart_);
        dlg->show();
        dlg->activateWindow();
        // Qt reports a focus widget only while the application has an active window, and the tests
        // check where the focus lands. EXPECT is used because ASSERT cannot return from a function
        // that has a result.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        return dlg;
    }

    // Types over the whole text, as after a triple click.
    static void Retype(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        // With everything selected the first key replaces the old text, so a masked field is
        // filled from its first position.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    tChart chart_;
};

TEST_F(NewChart, OpensOnTheDefaultPlaceAndTypingFindsTheLocality)
{
    auto dlg = Open();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("New chart"));
    EXPECT_EQ(dlg->CityEd->text(), QStringLiteral("Paris"));
    EXPECT_EQ(dlg->CityL->text(), QStringLiteral("Paris"));
    EXPECT_EQ(dlg->CountryDBLbl->text(), QStringLiteral("France"));  // not Paris, Ontario
    // The chart holds 48.52 but 48.51 is shown: opening looks Paris up, and the coordinates of the
    // locality found replace the stored ones.
    EXPECT_EQ(dlg->LatEd->text(), QStringLiteral("48.51"));
    EXPECT_EQ(dlg->NSBtn->text(), QStringLiteral("N"));
    EXPECT_EQ(dlg->EWBtn->text(), QStringLiteral("E"));
    EXPECT_EQ(dlg->AdjustEd->text(), QStringLiteral("auto"));
    EXPECT_EQ(dlg->DateEd->text(), QStringLiteral("01/06/2025"));
    EXPECT_TRUE(dlg->MaleBtn->isChecked());

    // Three letters are enough to find the locality. The edit may hold only "Lyo", yet OK stores
    // the full name "Lyon".
    Retype(dlg->CityEd, QStringLiteral("Lyo"));
    EXPECT_EQ(dlg->CityL->text(), QStringLiteral("Lyon"));
    EXPECT_EQ(dlg->LatEd->text(), QStringLiteral("45.45"));
    EXPECT_EQ(dlg->LongEd->text(), QStringLiteral("004.51"));
    // Longitude as time, at four minutes per degree: 4 degrees 51 minutes is 4.85 degrees, which
    // gives 19.4 minutes, shown as 00:19.
    EXPECT_EQ(dlg->LongTEd->text(), QStringLiteral("00:19"));
    EXPECT_EQ(dlg->EWBtn->text(), QStringLiteral("E"));
    EXPECT_EQ(dlg->PlusBtn->text(), QStringLiteral("-"));

    Type(dlg->Name1, QStringLiteral("Doe"));
    // Only digits are typed here and for the time, since the masks supply the separators.
    Retype(dlg->DateEd, QStringLiteral("12051990"));
    Retype(dlg->TimeEd, QStringLiteral("1030"));
    Click(dlg->OkBtn);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(chart_.NAME, "Doe");
    EXPECT_EQ(chart_.BIRTHPLACE, "Lyon");
    EXPECT_EQ(chart_.Country, 33);
    EXPECT_EQ(chart_.State, 11);
    EXPECT_DOUBLE_EQ(chart_.Latitude, 45.45);
    EXPECT_DOUBLE_EQ(chart_.Longitude, -4.51);
    EXPECT_EQ(chart_.Year, 1990);
    EXPECT_EQ(chart_.Month, 5);
    EXPECT_EQ(chart_.Day, 12);
    EXPECT_EQ(chart_.Hour, 10);
    EXPECT_EQ(chart_.Minute, 30);
    // The zone was left on "auto", so it was worked out from place and date. France was on summer
    // time in May 1990, two hours ahead of Greenwich, and east counts as negative.
    EXPECT_DOUBLE_EQ(chart_.Zone, -2.0);
    EXPECT_EQ(chart_.HouseSystem, 0);
}

TEST_F(NewChart, ABadDateKeepsTheDialogOpenAndCancelLeavesTheChartAsItWas)
{
    // Taken before the dialog opens, so a change made by merely opening it would be noticed too.
    const std::string before = Snapshot(chart_);
    auto dlg = Open();
    Type(dlg->Name1, QStringLiteral("Changed"));
    Retype(dlg->CityEd, QStringLiteral("Lyo"));
    Retype(dlg->DateEd, QStringLiteral("31021990"));
    Click(dlg->OkBtn);
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("'31/02/1990' is not a valid date"));
    EXPECT_EQ(QApplication::focusWidget(), dlg->DateEd);
    // The new name and locality were acceptable, but one bad date keeps them out of the chart as
    // well: nothing is stored until every field has passed.
    EXPECT_EQ(Snapshot(chart_), before);
    Click(dlg->CancelBtn);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(Snapshot(chart_), before);
}

// The refusals speak the program's language, the values as typed.
TEST_F(NewChart, RefusalsFollowTheProgramsLanguage)
{
    // Declared before the dialog, so the German texts are in place when it is built and outlive
    // it.
    languagetest::tShippedLanguage german(49);
    auto dlg = Open();
    Retype(dlg->CityEd, QStringLiteral("Lyo"));
    Retype(dlg->DateEd, QStringLiteral("31022001"));
    Click(dlg->OkBtn);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("'31/02/2001' ist kein g\u00fcltiges Datum"));
    Retype(dlg->DateEd, QStringLiteral("28022001"));
    // The date is valid again by now, so the time is the only field left to refuse.
    Retype(dlg->TimeEd, QStringLiteral("2599"));
    Click(dlg->OkBtn);
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_EQ(Messages[1], QStringLiteral("'25:99' ist keine g\u00fcltige Uhrzeit"));
    EXPECT_TRUE(dlg->isVisible());
    Click(dlg->CancelBtn);
}

TEST_F(NewChart, ZonesTypedOrLookedUpAreCheckedAndGoBackToAuto)
{
    auto dlg = Open();
    // A decimal comma, plain letters, a zone of 15 hours and the value 2.75 are each refused, and
    // the focus returns to the zone field every time.
    for (const char* bad : {"-2,00", "abc", "15.00", "2.75"}) {
        SCOPED_TRACE(bad);
        dlg->AdjustEd->setText(QString::fromLatin1(bad));
        Click(dlg->OkBtn);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dlg->AdjustEd);
        ASSERT_FALSE(Messages.isEmpty());
        EXPECT_TRUE(Messages.last().contains(QStringLiteral("zone"))) << Messages.last().toStdString();
    }
    // A changed date, time or locality forgets a zone typed or stored.
    dlg->AdjustEd->setText(QStringLiteral("-1.00"));
    Retype(dlg->DateEd, QStringLiteral("12051990"));
    EXPECT_EQ(dlg->AdjustEd->text(), QStringLiteral("auto"));
    dlg->AdjustEd->setText(QStringLiteral("-1.00"));
    Retype(dlg->CityEd, QStringLiteral("Lyo"));
    EXPECT_EQ(dlg->AdjustEd->text(), QStringLiteral("auto"));

    // The tables are not sure of Germany: the zone found is shown for a
    // second OK.
    Retype(dlg->CityEd, QStringLiteral("Muni"));
    // The refusals above are still in the list, so the next check counts from here instead of from
    // zero.
    const int messages = int(Messages.size());
    Click(dlg->OkBtn);
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(Messages.size(), messages + 1);
    EXPECT_EQ(Messages.last(), QStringLiteral("Time zone not sure"));
    // The zone found has replaced "auto" in the field, and the second OK takes that number without
    // asking again.
    EXPECT_EQ(dlg->AdjustEd->text(), QStringLiteral("-1.00"));
    EXPECT_EQ(QApplication::focusWidget(), dlg->AdjustEd);
    Click(dlg->OkBtn);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(chart_.Zone, -1.0);
    EXPECT_EQ(chart_.BIRTHPLACE, "Munich");
}

TEST_F(NewChart, AStoredZoneShowsAsANumberUntilTheDateChanges)
{
    // Set before opening; unlike the fixture's 0.0, a zone other than zero appears as a number and
    // is kept by OK.
    chart_.Zone = -1.0;
    auto dlg = Open();
    EXPECT_EQ(dlg->AdjustEd->text(), QStringLiteral("-1.00"));
    Click(dlg->OkBtn);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(chart_.Zone, -1.0);
}

TEST_F(NewChart, TypedPlaceWithSidesAndTimeUnknown)
{
    auto dlg = Open();
    const int country = chart_.Country;
    // Switching the look-up off disables the locality chooser and opens the coordinate fields for
    // typing.
    Click(dlg->LookupCB);
    EXPECT_FALSE(dlg->CityBtn->isEnabled());
    EXPECT_TRUE(dlg->LatEd->isEnabled());
    Retype(dlg->CityEd, QStringLiteral("Nowhere"));
    EXPECT_TRUE(Messages.isEmpty());  // no look-up, no chooser
    Retype(dlg->LatEd, QStringLiteral("4530"));
    // The side button toggles between N and S. The field itself holds no sign, so this click is
    // what makes the stored latitude -45.30.
    Click(dlg->NSBtn);
    EXPECT_EQ(dlg->NSBtn->text(), QStringLiteral("S"));
    Retype(dlg->LongEd, QStringLiteral("00220"));
    // Moves the focus out of the longitude field before its time equivalent is checked: 2 degrees
    // 20 minutes is 2.33 degrees, or 9.3 minutes, shown as 00:09.
    dlg->Name1->setFocus();
    EXPECT_EQ(dlg->LongTEd->text(), QStringLiteral("00:09"));
    Click(dlg->NoTimeBtn);
    EXPECT_FALSE(dlg->TimeEd->isEnabled());
    EXPECT_EQ(dlg->TimeEd->text(), QStringLiteral("12:00 "));
    // Entered last, because a later change of date, time or locality would turn the zone back to
    // "auto".
    dlg->AdjustEd->setText(QStringLiteral("-1.00"));
    Click(dlg->OkBtn);
    ASSERT_EQ(dlg->result(), QDialog::Accepted) << Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(chart_.BIRTHPLACE, "Nowhere");
    EXPECT_DOUBLE_EQ(chart_.Latitude, -45.30);
    EXPECT_DOUBLE_EQ(chart_.Longitude, -2.20);  // "E" stayed from Paris
    EXPECT_EQ(chart_.Country, country);
    // An unknown time stores noon but switches the houses off, whereas a chart with a known time
    // gets house system 0.
    EXPECT_EQ(chart_.HouseSystem, NoHouses);
    EXPECT_EQ(chart_.Hour, 12);
    EXPECT_EQ(chart_.Minute, 0);
}

TEST_F(NewChart, CoordinatesOutOfRangeAreRefused)
{
    auto dlg = Open();
    Click(dlg->LookupCB);
    const std::string before = Snapshot(chart_);
    // 95 degrees is beyond the pole. The next value, 4575, has acceptable degrees but 75 minutes,
    // so both parts are checked.
    Retype(dlg->LatEd, QStringLiteral("9500"));
    Click(dlg->OkBtn);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dlg->LatEd);
    Retype(dlg->LatEd, QStringLiteral("4575"));
    Click(dlg->OkBtn);
    EXPECT_EQ(QApplication::focusWidget(), dlg->LatEd);
    Retype(dlg->LatEd, QStringLiteral("4500"));
    // With the latitude now valid the check moves on to the longitude, where 181 degrees is over
    // the limit of 180.
    Retype(dlg->LongEd, QStringLiteral("18100"));
    Click(dlg->OkBtn);
    EXPECT_EQ(QApplication::focusWidget(), dlg->LongEd);
    EXPECT_EQ(Messages.size(), 3);
    EXPECT_EQ(Snapshot(chart_), before);
}

TEST_F(NewChart, APlaceNotAmongTheLocalitiesKeepsItsCoordinates)
{
    // With no such locality to find, the dialog opens with the look-up off and shows the chart's
    // own coordinates. The positive longitude appears as W and goes back with the same sign.
    chart_.BIRTHPLACE = "Atlantis";
    chart_.Latitude = 31.15;
    chart_.Longitude = 24.30;
    chart_.Zone = -1.0;
    auto dlg = Open();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(dlg->LookupCB->isChecked());
    EXPECT_EQ(dlg->LatEd->text(), QStringLiteral("31.15"));
    EXPECT_EQ(dlg->LongEd->text(), QStringLiteral("024.30"));
    EXPECT_EQ(dlg->EWBtn->text(), QStringLiteral("W"));
    Click(dlg->OkBtn);
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(chart_.BIRTHPLACE, "Atlantis");
    EXPECT_DOUBLE_EQ(chart_.Latitude, 31.15);
    EXPECT_DOUBLE_EQ(chart_.Longitude, 24.30);
}

TEST_F(NewChart, FieldsAreFilledOnceAndTheChoosersCancelChangesNothing)
{
    auto dlg = Open();
    Type(dlg->Name1, QStringLiteral("Typed"));
    {
        // The chooser opens while the click is being handled, so the script that answers it must
        // exist beforehand. The cast to a reference throws if some other dialog appears.
        DialogScript script([](QDialog& d) {
            auto& chooser = dynamic_cast<TCityFileDlg&>(d);
            chooser.FindEd->setText(QStringLiteral("Lyo"));
            chooser.reject();
        });
        Click(dlg->CityBtn);
        EXPECT_EQ(script.Runs, 1);
    }
    EXPECT_EQ(dlg->Name1->text(), QStringLiteral("Typed"));
    EXPECT_EQ(dlg->CityL->text(), QStringLiteral("Paris"));
    EXPECT_EQ(dlg->CountryDBLbl->text(), QStringLiteral("France"));
    // Showing the dialog a second time must not load the fields from the chart again, or the typed
    // name would be lost.
    dlg->hide();
    dlg->show();
    dlg->activateWindow();
    EXPECT_EQ(dlg->Name1->text(), QStringLiteral("Typed"));

    // A locality nobody has: beep, then the chooser; its choice is taken.
    {
        DialogScript script([](QDialog& d) {
            auto& chooser = dynamic_cast<TCityFileDlg&>(d);
            chooser.FindEd->setText(QStringLiteral("Gree"));
            chooser.accept();
        });
        Retype(dlg->CityEd, QStringLiteral("X"));
        EXPECT_EQ(script.Runs, 1);
    }
    EXPECT_EQ(dlg->CityL->text(), QStringLiteral("Greenwich"));
    EXPECT_EQ(dlg->CityEd->text(), QStringLiteral("Greenwich"));
    // Greenwich lies on longitude zero, which has no side of its own; the dialog shows it as E.
    EXPECT_EQ(dlg->LongEd->text(), QStringLiteral("000.00"));
    EXPECT_EQ(dlg->EWBtn->text(), QStringLiteral("E"));

    const std::string before = Snapshot(chart_);
    Click(dlg->CancelBtn);
    EXPECT_EQ(Snapshot(chart_), before);
}

TEST_F(NewChart, PreferencesButtonOpensTheOptionsDialogOnceOneIsInstalled)
{
    {
        auto dlg = Open();
        EXPECT_FALSE(dlg->OptionsBtn->isEnabled());
        EXPECT_FALSE(dlg->HelpBtn->isEnabled());
    }
    int opened = 0;
    // The opener is static and so shared by all dialogs of this class. It is installed before the
    // second dialog opens, which then finds its button enabled.
    TNewChartDlg::SetOptionsOpener([&](QWidget*) { ++opened; });
    auto dlg = Open();
    ASSERT_TRUE(dlg->OptionsBtn->isEnabled());
    Click(dlg->OptionsBtn);
    EXPECT_EQ(opened, 1);
    // The installed function refers to a local counter, so it has to be removed before the test
    // returns.
    TNewChartDlg::SetOptionsOpener({});
}

// Typing a locality finds the place the user means: of the localities whose
// name begins with the text, one of that very name first, then one of the
// default place's country, then the larger place.
class NewChartForUser : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so without this check the
        // inserts would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        Exec(QStringLiteral("insert into COUNTRY (COUNTRY, CODE, LANGUAGE) values ('United Kingdom', 44, 1)"));
        const QString city = QStringLiteral(
            "insert into CITY (CITY, COUNTRY, STATE, LATITUDE, LONGITUDE, POPULATION) values (?, ?, ?, ?, ?, ?)");
        // The rows are chosen to compete: two places named London, a longer name beginning the
        // same way, and a Lyonsdale in country 1 with a large population that must still lose to
        // an exact "Lyon".
        Exec(city, {QStringLiteral("London"), 101, 13, 42.59, 81.14, 346765});
        Exec(city, {QStringLiteral("London"), 44, 2, 51.31, 0.08, 8961989});
        Exec(city, {QStringLiteral("Londonderry"), 44, 4, 54.59, 7.19, 83652});
        Exec(city, {QStringLiteral("Lyonsdale"), 1, 33, 43.37, 75.18, 1000000});
    }
};

TEST_F(NewChartForUser, TheLocalityTypedIsTheOneTheUserMeans)
{
    // For "Lond" and country 49 no match is exact or in the user's country, so population decides:
    // 8961989 beats 346765 and 83652, giving the London at 51.31. For "London" and country 101
    // both exact names tie, and the country picks the smaller one at 42.59.
    const tLocalityCase cases[] = {
        {"Paris, France for a user in France", 33, "Paris", "France", "48.51"},
        {"London, United Kingdom for a user in France", 33, "London", "United Kingdom", "51.31"},
        {"London, Ontario for a user in Canada", 101, "London", "Canada", "42.59"},
        {"Paris, Ontario for a user in Canada", 101, "Paris", "Canada", "43.12"},
        {"the larger of the places beginning so", 49, "Lond", "United Kingdom", "51.31"},
        {"a name of its own before a longer one of the user's country", 1, "Lyon", "France", "45.45"},
    };
    for (const auto& c : cases) {
        // The user's country is set both in the options and in the chart, so the two agree on the
        // default place.
        options->Country = c.DefaultCountry;
        tChart chart;
        testcharts::SetBirth(chart, 2025, 6, 1, 12, 0, 0.0, 48.52, -2.20);
        chart.BIRTHPLACE = "Paris";
        chart.Country = c.DefaultCountry;
        TNewChartDlg dlg(nullptr, &chart);
        ASSERT_NO_FATAL_FAILURE(TypeLocality(dlg, QString::fromLatin1(c.Typed)));
        EXPECT_EQ(dlg.CountryDBLbl->text(), QString::fromLatin1(c.Country)) << c.Name;
        EXPECT_EQ(dlg.LatEd->text(), QString::fromLatin1(c.Latitude)) << c.Name;
        dlg.AdjustEd->setText(QStringLiteral("0.00"));  // not every country has zone tables here
        Click(dlg.OkBtn);
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.Name << ": " << Messages.join(QLatin1Char('\n')).toStdString();
        // Formatted with two decimals so that the stored number can be compared with the same text
        // as the field.
        EXPECT_EQ(QString::number(chart.Latitude, 'f', 2), QString::fromLatin1(c.Latitude)) << c.Name;
        // Cleared so that a later case's failure text lists only its own messages.
        Messages.clear();
    }
}

}  // namespace
