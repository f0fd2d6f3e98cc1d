/*
 * Tests the dialogs that choose and edit countries, states and localities, and the hook that asks
 * for a default birthplace. The dialogs work on the shared tables and queries of the fixture's
 * data_, so a test can follow filters, the current row and the Browse state directly while a
 * dialog is open. What was really stored is read separately, by SQL through Scalar, by CityCount
 * or after Restart(). The recurring question is how far OK and Cancel reach: into the dialog's own
 * edits, rows already posted, and work confirmed in an earlier or inner dialog.
 */
#include "shell/dialogs/CityDlg.h"
#include "shell/dialogs/CountDlg.h"
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/NCityDlg.h"
#include "shell/dialogs/StateDlg.h"
#include "shell/dialogs/xMasks.h"
#include "tests/shell/dialogs/DialogFixture.h"

#include "engine/data/DataSetModel.h"
#include "engine/settings/PCOptions.h"
#include "platform/widgets/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using PlaceDialogs = DialogFixture;

// Collects one field over the rows the data set currently shows, so an active filter narrows the
// result. Sorting makes the comparisons independent of the row order.
QStringList names(const tDataSet& ds, const char* field)
{
    QStringList out;
    const int c = ds.FieldIndex(QString::fromLatin1(field));
    for (int r = 0; r < ds.RecordCount(); ++r)
        out << ds.ValueAt(r, c).toString();
    out.sort();
    return out;
}

// An unknown text gives index -1, which clears the selection, so a missing entry shows up in the
// check that follows.
void chooseEntry(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

TEST_F(PlaceDialogs, CountryListFollowsTheLanguageBoxAndTheFilterIsRestored)
{
    // The dialog filters this very table, so its rows can be read here without going through the
    // widgets.
    TIBTable2& t = data_->CountryTable;
    {
        TCountryDlg dlg(nullptr, 49);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Countries"));
        EXPECT_EQ(dlg.LanguageCB->currentText(), QStringLiteral("German"));
        EXPECT_EQ(names(t, "COUNTRY"), (QStringList{"Canada", "Deutschland", "France", "Frankreich", "Germany", "Italy"}));
        chooseEntry(dlg.LanguageCB, QStringLiteral("Dutch"));
        EXPECT_EQ(names(t, "COUNTRY"), (QStringList{"Nederland", "Pays-Bas"}));
        chooseEntry(dlg.LanguageCB, QStringLiteral("All Languages"));
        // The six names listed for German, the two for Dutch, and Italia.
        EXPECT_EQ(t.RecordCount(), 9);
        // The search ignores case and takes the beginning of a name.
        dlg.FindEdChange(QStringLiteral("ital"));
        EXPECT_EQ(t.AsString(QStringLiteral("COUNTRY")), QStringLiteral("Italia"));
        dlg.reject();
    }
    // The country-name lookup sees every row again.
    EXPECT_FALSE(t.Filtered());
    QString name;
    // Country 31 was not in the German list, so a filter left behind could hide it from this
    // lookup.
    ASSERT_TRUE(data_->GetCountryName(31, 1, name));
    EXPECT_EQ(name, QStringLiteral("Pays-Bas"));

    // A language of none of the entries shows its own number.
    TCountryDlg italian(nullptr, 39);
    EXPECT_EQ(italian.LanguageCB->currentText(), QStringLiteral("39"));
    // Canada, France, Germany and Italy were in the starting list for 49 too; only the names in
    // the language itself change, here Italia for Deutschland and Frankreich.
    EXPECT_EQ(names(t, "COUNTRY"), (QStringList{"Canada", "France", "Germany", "Italia", "Italy"}));
}

TEST_F(PlaceDialogs, AnItalianRowKeepsItsLanguageWhenItsListIsEnteredAndLeft)
{
    TCountryDlg dlg(nullptr, 0);
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    TIBTable2& t = data_->CountryTable;
    dlg.FindEdChange(QStringLiteral("Italia"));
    ASSERT_EQ(t.AsString(QStringLiteral("COUNTRY")), QStringLiteral("Italia"));
    ASSERT_NE(dlg.LanguageDBLB->currentItem(), nullptr);
    // Language 39 has no name in the list, so its number stands in. Without such an entry, the
    // row's value would have nothing to be shown by.
    EXPECT_EQ(dlg.LanguageDBLB->currentItem()->text(), QStringLiteral("39"));
    dlg.LanguageDBLB->setFocus();
    QTest::keyClick(dlg.LanguageDBLB, Qt::Key_Tab);
    dlg.CodeDBEd->setFocus();
    // Browse means that entering and leaving the list began no edit, so nothing is waiting to be
    // written.
    EXPECT_EQ(t.State(), tDataSetState::Browse);
    EXPECT_EQ(t.AsInteger(QStringLiteral("LANGUAGE")), 39);

    // A user's choice writes it.
    dlg.LanguageDBLB->setCurrentRow(dlg.LanguageDBLB->row(dlg.LanguageDBLB->findItems(QStringLiteral("German"), Qt::MatchExactly).first()));
    EXPECT_EQ(t.AsInteger(QStringLiteral("LANGUAGE")), 49);
    dlg.accept();
    // Read by SQL, so this sees the stored row and not the dialog's view of it.
    EXPECT_EQ(Scalar(QStringLiteral("select LANGUAGE from COUNTRY where COUNTRY = 'Italia'")).toInt(), 49);
}

TEST_F(PlaceDialogs, CountryEditsKeptByOkAndGoneWithCancelAfterARestart)
{
    // Edits a row in a dialog of its own, closes it with OK or Cancel, and returns the chosen
    // code, which is 0 after a Cancel.
    const auto rename = [this](const QString& to, bool ok) {
        TCountryDlg dlg(nullptr, 0);
        dlg.show();
        dlg.FindEdChange(QStringLiteral("Canada"));
        dlg.CountryDBEd->selectAll();
        Type(dlg.CountryDBEd, to);
        ok ? dlg.accept() : dlg.reject();
        return dlg.ChosenCode();
    };
    EXPECT_EQ(rename(QStringLiteral("Kanada"), true), 101);
    EXPECT_EQ(rename(QStringLiteral("Dominion"), false), 0);
    // The counts follow a restart, so they see what was kept in the database and not an edit still
    // held in memory.
    Restart();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from COUNTRY where COUNTRY = 'Kanada'")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from COUNTRY where COUNTRY in ('Dominion', 'Canada')")).toInt(), 0);

    // A duplicate row is refused with the database's message; the dialog
    // stays open and its Cancel leaves nothing.
    TCountryDlg dlg(nullptr, 0);
    dlg.show();
    dlg.AddBtnClick();
    Type(dlg.CodeDBEd, QStringLiteral("33"));
    Type(dlg.CountryDBEd, QStringLiteral("France"));
    Type(dlg.LangDBEd, QStringLiteral("1"));
    // The new row reaches the database only here, so the duplicate is noticed on OK and not while
    // typing.
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_TRUE(Messages.last().contains(QStringLiteral("astro.adb")));
    dlg.reject();
    // Back in Browse, the refused row is no longer pending in the shared table; the one France
    // counted below is the original.
    EXPECT_EQ(data_->CountryTable.State(), tDataSetState::Browse);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from COUNTRY where COUNTRY = 'France'")).toInt(), 1);
}

TEST_F(PlaceDialogs, StateDialogCommitsOnOkAndItsCancelKeepsConfirmedWork)
{
    {
        TStateFileDlg dlg(nullptr);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("States"));
        dlg.show();
        dlg.FindEdChange(QStringLiteral("bay"));
        ASSERT_EQ(data_->StateTable.AsString(QStringLiteral("STATE")), QStringLiteral("Bayern"));
        // In this dialog CountryDBEd edits the name of the state: the text typed here ends up in
        // the STATE column.
        dlg.CountryDBEd->selectAll();
        Type(dlg.CountryDBEd, QStringLiteral("Bavaria"));
        dlg.accept();
        EXPECT_TRUE(dlg.HasChoice());
    }
    {
        TStateFileDlg dlg(nullptr);
        dlg.show();
        dlg.AddBtnClick();
        Type(dlg.CodeDBEd, QStringLiteral("2"));
        Type(dlg.CountryDBEd, QStringLiteral("Lazio"));
        Type(dlg.LanguageDBEd, QStringLiteral("39"));
        // Posts the new row without OK. The Cancel that follows must therefore undo a row already
        // written, not just an open edit.
        ASSERT_TRUE(PostPending(&data_->StateTable));
        dlg.reject();
    }
    Restart();
    // The first dialog was confirmed before the second was cancelled, so its change must survive
    // that Cancel.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from STATE where STATE = 'Bavaria'")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from STATE where STATE = 'Lazio'")).toInt(), 0);
}

TEST_F(PlaceDialogs, LocalityAddedWithOkIsFoundAfterARestartAndWithCancelIsAbsent)
{
    const auto add = [this](const QString& name, bool confirm) {
        // AddBtnClick runs the inner dialog before it returns, so its answers have to be in place
        // beforehand. Runs then tells whether it opened exactly once.
        DialogScript script([&](QDialog& d) {
            auto& city = dynamic_cast<TNewCityDlg&>(d);
            Type(city.CityDBEd, name);
            Type(city.CountryDBEd, QStringLiteral("33"));
            Type(city.LatDBEd, QStringLiteral("45.30"));
            Type(city.LongDBEd, QStringLiteral("-4.10"));
            confirm ? city.accept() : city.reject();
        });
        TCityFileDlg dlg(nullptr, QString());
        dlg.show();
        dlg.AddBtnClick();
        EXPECT_EQ(script.Runs, 1);
        // Confirmed or cancelled, the inner dialog must leave no open edit on the query that both
        // dialogs share.
        EXPECT_EQ(data_->CityQuery.State(), tDataSetState::Browse);
        if (confirm) {
            EXPECT_EQ(data_->CityQuery.AsString(QStringLiteral("CITY")), name);
        }
        // Cancel of the chooser does not undo a confirmed locality.
        dlg.reject();
    };
    add(QStringLiteral("Testville"), true);
    add(QStringLiteral("Nowhereville"), false);
    Restart();
    // A partial key that ignores case: "Testv" is enough to reach Testville after the restart.
    ASSERT_TRUE(data_->CityQuery.LocatePrefix(QStringLiteral("CITY"), QStringLiteral("Testv"),
                                              tDataSet::loCaseInsensitive | tDataSet::loPartialKey));
    EXPECT_EQ(data_->CityQuery.AsString(QStringLiteral("CITY")), QStringLiteral("Testville"));
    EXPECT_DOUBLE_EQ(data_->CityQuery.AsFloat(QStringLiteral("LONGITUDE")), -4.10);
    EXPECT_EQ(CityCount(QStringLiteral("Nowhereville")), 0);
}

TEST_F(PlaceDialogs, ARefusedLocalityStaysInItsDialogAndLeavesNothing)
{
    // Counts the OKs after which the dialog was still open; a true isVisible() adds 1, so two
    // refusals give 2.
    int tries = 0;
    DialogScript script([&](QDialog& d) {
        auto& city = dynamic_cast<TNewCityDlg&>(d);
        // Lyon 33/11 exists: the key is refused, then a latitude above 90.
        Type(city.CityDBEd, QStringLiteral("Lyon"));
        Type(city.CountryDBEd, QStringLiteral("33"));
        Type(city.LatDBEd, QStringLiteral("45.45"));
        // The state is part of the key and is set on the query directly: Lyon with 33 and 11 is
        // already there.
        ASSERT_TRUE(data_->CityQuery.SetValue(QStringLiteral("STATE"), 11));
        city.accept();
        tries += city.isVisible();
        city.LatDBEd->selectAll();
        Type(city.LatDBEd, QStringLiteral("95"));
        // State 12 makes the key free, so the second refusal can come only from the latitude of
        // 95.
        data_->CityQuery.SetValue(QStringLiteral("STATE"), 12);
        city.accept();
        tries += city.isVisible();
        city.reject();
    });
    TCityFileDlg dlg(nullptr, QStringLiteral("Lyon"));
    dlg.show();
    dlg.AddBtnClick();
    EXPECT_EQ(tries, 2);
    ASSERT_EQ(Messages.size(), 2);
    // The two refusals differ in origin: the first message names the database file, the second the
    // field that is out of range.
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("astro.adb"))) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[1].contains(QStringLiteral("latitude"))) << Messages[1].toStdString();
    EXPECT_EQ(data_->CityQuery.State(), tDataSetState::Browse);
    // After the inner Cancel the chooser is back on the row it was opened with.
    EXPECT_EQ(data_->CityQuery.AsString(QStringLiteral("CITY")), QStringLiteral("Lyon"));
    dlg.accept();
    EXPECT_EQ(CityCount(QStringLiteral("Lyon")), 1);
}

// The atlas holds ISO 8859-1 like the chart file: a locality named with
// other letters is refused before the database is asked, naming the field
// and the letter, and nothing is stored.
TEST_F(PlaceDialogs, ALocalityTheAtlasCannotHoldIsRefusedNamingTheLetter)
{
    int tries = 0;
    DialogScript script([&](QDialog& d) {
        auto& city = dynamic_cast<TNewCityDlg&>(d);
        // The keys below go to the focus widget of an active window, so the inner dialog has to be
        // activated first.
        city.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&city));
        city.CityDBEd->setFocus();
        // Typed as a keyboard gives them: keys whose texts are the letters.
        for (const QChar letter : QStringLiteral("\u0141\u00f3d\u017a"))
            QTest::sendKeyEvent(QTest::Click, city.CityDBEd, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        city.CountryDBEd->setFocus();
        Type(city.CountryDBEd, QStringLiteral("48"));
        Type(city.LatDBEd, QStringLiteral("51.46"));
        Type(city.LongDBEd, QStringLiteral("-19.27"));
        city.accept();
        tries += city.isVisible();
        city.reject();
    });
    TCityFileDlg dlg(nullptr, QString());
    dlg.show();
    dlg.AddBtnClick();
    EXPECT_EQ(tries, 1);
    ASSERT_GE(Messages.size(), 1);
    // Two of the four letters are named. The ó and the d exist in ISO 8859-1 and so are not
    // reported.
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("\u0141 (U+0141), \u017a (U+017A)"))) << Messages[0].toStdString();
    // This word would belong to a refusal by the database, which must not have been reached.
    EXPECT_FALSE(Messages[0].contains(QStringLiteral("transliterate"))) << Messages[0].toStdString();
    EXPECT_EQ(data_->CityQuery.State(), tDataSetState::Browse);
    dlg.accept();
    EXPECT_EQ(CityCount(QStringLiteral("\u0141\u00f3d\u017a")), 0);
}

TEST_F(PlaceDialogs, LocalityGridEditKeptByOkAndTheChooserStandsOnItsRow)
{
    {
        TCityFileDlg dlg(nullptr, QStringLiteral("Lyon"));
        // The chooser searches for the first three letters of the name it is given, and still
        // stands on Lyon itself.
        EXPECT_EQ(dlg.FindEd->text(), QStringLiteral("Lyo"));
        tIBQuery2& q = data_->CityQuery;
        ASSERT_EQ(q.AsString(QStringLiteral("CITY")), QStringLiteral("Lyon"));
        const int lat = q.FieldIndex(QStringLiteral("LATITUDE"));
        // RecNo() counts from 1 and the grid's model from 0, hence the - 1. Setting data on the
        // model is the same as editing the cell.
        ASSERT_TRUE(dlg.DBGrid1->Model()->setData(dlg.DBGrid1->Model()->index(q.RecNo() - 1, lat), 45.46));
        dlg.accept();
        EXPECT_EQ(q.AsString(QStringLiteral("CITY")), QStringLiteral("Lyon"));
    }
    {
        TCityFileDlg dlg(nullptr, QStringLiteral("Lyon"));
        tIBQuery2& q = data_->CityQuery;
        const int lat = q.FieldIndex(QStringLiteral("LATITUDE"));
        ASSERT_TRUE(dlg.DBGrid1->Model()->setData(dlg.DBGrid1->Model()->index(q.RecNo() - 1, lat), 10.0));
        // Cancel has to drop the 10.0, so the value read at the end is still the 45.46 confirmed
        // by the first chooser.
        dlg.reject();
    }
    // After a search for "Lyo", an empty one shows every locality again.
    TCityFileDlg all(nullptr, QString());
    EXPECT_EQ(data_->CityQuery.RecordCount(), Scalar(QStringLiteral("select count(*) from CITY")).toInt());
    all.reject();
    Restart();
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select LATITUDE from CITY where CITY = 'Lyon'")).toDouble(), 45.46);
}

TEST_F(PlaceDialogs, CountryFilterOfTheChooserAndItsCancel)
{
    TCityFileDlg dlg(nullptr, QString());
    tIBQuery2& q = data_->CityQuery;
    EXPECT_TRUE(dlg.AllCB->isChecked());
    {
        DialogScript script([](QDialog& d) {
            auto& c = dynamic_cast<TCountryDlg&>(d);
            c.FindEdChange(QStringLiteral("Canada"));
            c.accept();
        });
        dlg.FilterBtnClick();
    }
    // Choosing a country only prepares the filter text. It takes effect when the box for all
    // localities is unchecked.
    EXPECT_EQ(q.Filter(), QStringLiteral("COUNTRY=101"));
    EXPECT_FALSE(q.Filtered());
    dlg.AllCB->click();
    EXPECT_TRUE(q.Filtered());
    // The Paris in Canada; the French one is filtered out.
    EXPECT_EQ(names(q, "CITY"), (QStringList{"Paris"}));
    {
        DialogScript script([](QDialog& d) { d.reject(); });
        dlg.FilterBtnClick();
    }
    // Cancelling the country dialog keeps the filter that was set before.
    EXPECT_EQ(q.Filter(), QStringLiteral("COUNTRY=101"));
    dlg.reject();
    // The next chooser finds the switch as it was left.
    TCityFileDlg next(nullptr, QString());
    // The switch outlives its dialog, even one closed with Cancel.
    EXPECT_FALSE(next.AllCB->isChecked());
}

TEST_F(PlaceDialogs, NewLocalitySidesAndTimeDifference)
{
    tIBQuery2& q = data_->CityQuery;
    ASSERT_TRUE(q.Open());
    // The dialog edits the query's current row and does not create one, so the new row is appended
    // first. The Cancel at the end discards it.
    ASSERT_TRUE(q.Append());
    TNewCityDlg dlg(nullptr);
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(dlg.EWBtn->text(), QStringLiteral("W"));
    Type(dlg.LongDBEd, QStringLiteral("-2.30"));
    // 15 degrees make one hour, so a degree is 4 minutes: 2°30' is 2.5 × 4 = 10 minutes.
    EXPECT_EQ(dlg.LongTEd->text(), QStringLiteral("00:10"));
    EXPECT_EQ(dlg.EWBtn->text(), QStringLiteral("E"));
    // The sign follows the stored longitude, where east is negative; west shows "+".
    EXPECT_EQ(dlg.PlusBtn->text(), QStringLiteral("-"));
    // "W" on 2.30 east stores 2.30 west.
    dlg.EWBtnClick();
    EXPECT_DOUBLE_EQ(q.AsFloat(QStringLiteral("LONGITUDE")), 2.30);
    EXPECT_EQ(dlg.EWBtn->text(), QStringLiteral("W"));
    EXPECT_EQ(dlg.LongDBEd->text(), QStringLiteral("2.3"));
    // The time 00:20 with "+" is 5.00 west.
    dlg.LongTEd->setFocus();
    dlg.LongTEd->selectAll();
    QTest::keyClicks(dlg.LongTEd, QStringLiteral("0020"));
    // Moving the focus away ends the entry, and only then is the time turned into a longitude: 20
    // / 4 = 5 degrees.
    dlg.CityDBEd->setFocus();
    EXPECT_DOUBLE_EQ(q.AsFloat(QStringLiteral("LONGITUDE")), 5.0);
    // At 0 the turned side stays and signs the next time.
    dlg.LongDBEd->selectAll();
    Type(dlg.LongDBEd, QStringLiteral("0"));
    // A longitude of 0 has no sign to carry the side, so the dialog has to remember the turn from
    // W to E by itself.
    dlg.EWBtnClick();
    EXPECT_EQ(dlg.PlusBtn->text(), QStringLiteral("-"));
    dlg.LongTEd->setFocus();
    dlg.LongTEd->selectAll();
    QTest::keyClicks(dlg.LongTEd, QStringLiteral("0010"));
    dlg.CityDBEd->setFocus();
    // 10 minutes are 2°30', negative because of the remembered east side.
    EXPECT_DOUBLE_EQ(q.AsFloat(QStringLiteral("LONGITUDE")), -2.30);
    // Latitude side.
    Type(dlg.LatDBEd, QStringLiteral("45.3"));
    EXPECT_EQ(dlg.NSBtn->text(), QStringLiteral("N"));
    dlg.NSBtnClick();
    // Latitudes are signed the usual way, north positive, unlike the longitudes; turning the side
    // negates the value.
    EXPECT_DOUBLE_EQ(q.AsFloat(QStringLiteral("LATITUDE")), -45.3);
    EXPECT_EQ(dlg.NSBtn->text(), QStringLiteral("S"));
    // The state list holds the states of the locality's country.
    Type(dlg.CountryDBEd, QStringLiteral("33"));
    EXPECT_EQ(dlg.DBLookupListBox1->count(), 2);
    q.Cancel();
}

TEST_F(PlaceDialogs, ChooserOfTheDefaultBirthplace)
{
    TPCOptions options(nullptr, nullptr);
    // With no birthplace set, GetBirthplace() has to ask the installed chooser.
    options.Birthplace.clear();
    InstallBirthplaceChooser(options);
    DialogScript script([](QDialog& d) {
        auto& c = dynamic_cast<TCityFileDlg&>(d);
        c.FindEd->setText(QStringLiteral("Lyo"));
        c.accept();
    });
    // This call opens the chooser and fills in the country and coordinates too, so it must come
    // before the checks on them.
    EXPECT_EQ(options.GetBirthplace(), QStringLiteral("Lyon"));
    EXPECT_EQ(options.Country, 33);
    EXPECT_DOUBLE_EQ(options.Latitude, 45.45);
    EXPECT_DOUBLE_EQ(options.Longitude, -4.51);
}

}  // namespace
