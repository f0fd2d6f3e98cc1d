/*
 * Runs the technique dialogs against a fixed clock and a record for Lyon, checking what they
 * propose, what they refuse and what they write back. The usual path is record to fields on
 * construction, then fields to record on accept; a refused field leaves a message in Messages, the
 * dialog open and the record unchanged. Dialogs opened from inside another call are handled by a
 * DialogScript, which must be set up before the call that opens them. Visibility serves as the
 * sign that OK was refused, so such tests show the dialog first.
 */
#include "shell/dialogs/CityDlg.h"
#include "shell/dialogs/TechniqueDlg.h"
#include "shell/dialogs/TransDlg.h"
#include "shell/dialogs/xMasks.h"
#include "tests/shell/dialogs/DialogFixture.h"
#include "tests/support/ChartBirth.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ShippedLanguage.h"

#include "engine/chart/Chart.h"
#include "engine/chart/Parms.h"
#include "engine/techniques/Transits.h"
#include "platform/widgets/DialogRunner.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Gives each test the same moment and place. The record names a place but no date, so dialogs that
// need one fall back to the clock.
class TechniqueDlg : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // 14:35 in Lyon (France, one hour east of Greenwich in 2025 here).
        clock_ = std::make_unique<clocktest::tFixedClock>(QDateTime(QDate(2025, 6, 1), QTime(13, 35), Qt::UTC));
        parms.Place = "Lyon";
        parms.Country = 33;
        parms.State = 11;
        // Coordinates are degrees and minutes, so 45.45 means 45 degrees 45 minutes. East is
        // negative, in longitudes as in zones, where -1.00 is one hour east of Greenwich.
        parms.Latitude = 45.45;
        parms.Longitude = -4.51;
    }
    void TearDown() override
    {
        clock_.reset();
        DialogFixture::TearDown();
    }

    // The record's fields as one text, to see that nothing changed.
    static std::string fields(const tParms& p)
    {
        // Each arg fills the lowest marker left, so the chain must keep the order of the markers.
        // After the place come steps, step and months: "12 98 0" is twelve steps of 98 hours and
        // no months. Selection and ChosenPoint are not part of the text and need checks of their
        // own.
        return QStringLiteral("%1-%2-%3 %4:%5 %6 %7/%8 %9 %10 %11 %12 %13")
            .arg(p.Year).arg(p.Month).arg(p.Day).arg(p.Hour).arg(p.Minute)
            .arg(QString::fromStdString(p.Place)).arg(p.Country).arg(p.State)
            .arg(p.Steps).arg(p.Step).arg(p.Months).arg(p.Latitude).arg(p.Longitude)
            .toStdString();
    }

    // It also passes as a plain tParms, as fields() shows, so one record serves the different
    // dialogs.
    tTransitParms parms;

private:
    std::unique_ptr<clocktest::tFixedClock> clock_;
};

TEST_F(TechniqueDlg, PrevisionsStartTodayAndTakeTheStepInDaysAndHours)
{
    TPrevisionsDlg dlg(nullptr, &parms);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Previsions"));
    EXPECT_EQ(dlg.DateED->text(), QStringLiteral("01/06/2025"));
    EXPECT_EQ(dlg.TimeED->text().left(5), QStringLiteral("14:35"));
    // The record's step is still 0 here, and the dialog offers a week in its place.
    EXPECT_EQ(dlg.StepED->text(), QStringLiteral("7.00"));
    EXPECT_EQ(dlg.NumED->text(), QStringLiteral("12"));
    dlg.show();
    // The digits after the point are hours, not a part of a day: 2.5 reads as 2.50, that is 2 * 24
    // + 50 = 98 hours.
    dlg.StepED->setText(QStringLiteral("2.5"));
    dlg.DateED->setText(QStringLiteral("24/12/1999"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(parms.Step, 98);
    EXPECT_EQ(parms.Steps, 12);
    EXPECT_EQ(fields(parms), "1999-12-24 14:35 Lyon 33/11 12 98 0 45.45 -4.51");
}

// Every dialog proposes now as the clocks of its place show it: the
// program's clock in the zone the tables give there and then (France one
// hour east of Greenwich, two in the summer of 1990 here), never the
// machine's zone. The previsions, whose record names only the birthplace,
// propose now at the place of the chart they are made for; the Sun return
// counts its age to the year of that place.
TEST_F(TechniqueDlg, DialogsProposeNowAtTheirPlace)
{
    // Tokyo is nine hours ahead of universal time, so a dialog using the machine's zone would show
    // 08:30 in the first row instead of 00:30. The object has to live as long as the dialogs
    // below.
    const clocktest::tMachineZone tokyo("Asia/Tokyo");
    tChart natal;
    testcharts::SetBirth(natal, 1970, 1, 15, 10, 30, -1.00, 45.45, -4.51);
    natal.Country = 33;
    natal.State = 11;
    const struct {
        const char* name;
        QDateTime clock;
        const char* date;
        const char* time;
    } rows[] = {
        {"New Year's Eve in universal time", QDateTime(QDate(2025, 12, 31), QTime(23, 30), Qt::UTC), "01/01/2026",
         "00:30"},
        {"summer time", QDateTime(QDate(1990, 7, 1), QTime(10, 5), Qt::UTC), "01/07/1990", "12:05"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Takes over from the fixture's clock for this pass.
        const clocktest::tFixedClock clock(row.clock);
        const QString date = QString::fromLatin1(row.date), time = QString::fromLatin1(row.time);
        TDateTimeDlg dateTime(nullptr, &parms);
        EXPECT_EQ(dateTime.DateEd->text(), date);
        EXPECT_EQ(dateTime.TimeED->text().left(5), time);
        tParms birthplace;
        // Country and state stay unset, so the zone can come only from the natal chart passed
        // along.
        birthplace.Place = "Lyon";
        TPrevisionsDlg previsions(nullptr, &birthplace, &natal);
        EXPECT_EQ(previsions.DateED->text(), date);
        EXPECT_EQ(previsions.TimeED->text().left(5), time);
        TTransitsDlg transits(nullptr, &parms);
        EXPECT_EQ(transits.DateED->text(), date);
        TTransLineGraphDlg lineGraph(nullptr, &natal, &parms);
        EXPECT_EQ(lineGraph.DateED->text(), date);
        EXPECT_EQ(lineGraph.TimeED->text().left(5), time);
        // In the first row the year is already 2026 at Lyon while universal time is still in 2025.
        EXPECT_EQ(tTechniqueDlg::NowAt(parms).Year, date.right(4).toInt());
    }
}

// A field that does not hold keeps the dialog open with a message and the
// record as it was.
TEST_F(TechniqueDlg, BadFieldsAreRefusedOnOk)
{
    // One record serves the whole loop, so a single refused dialog that wrote to it would show
    // from then on.
    const std::string before = fields(parms);
    const struct {
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"StepED", "abc", "is no step"},       {"StepED", "-1", "is no step"},
        {"StepED", "", "is no step"},          {"StepED", "0.00", "one hour at least"},
        {"NumED", "x", "whole number from 1 to 1000"},  {"NumED", "0", "whole number from 1 to 1000"},
        {"NumED", "100000", "whole number from 1 to 1000"},
        {"DateED", "31/02/2025", "is no date"}, {"DateED", "01/01/0999", "years 1000 to 2999"},
        {"TimeED", "25:00", "is no time"},
    };
    for (const auto& c : cases) {
        // Clearing here lets the count of one below stand for this case alone.
        Messages.clear();
        TPrevisionsDlg dlg(nullptr, &parms);
        dlg.show();
        // The lookup goes by object name, so the line edits must carry the names of their members;
        // renaming one makes the next check fail.
        auto* field = dlg.findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr) << c.field;
        field->setText(QString::fromLatin1(c.text));
        dlg.accept();
        // Still being visible is the proof of refusal, which is why the dialog was shown before
        // accept.
        EXPECT_TRUE(dlg.isVisible()) << c.field << " " << c.text;
        ASSERT_EQ(Messages.size(), 1) << c.field << " " << c.text;
        EXPECT_TRUE(Messages[0].contains(QString::fromLatin1(c.message))) << Messages[0].toStdString();
        EXPECT_EQ(fields(parms), before);
        dlg.reject();
    }
}

// Under German the transits dialog refuses a date in German.
TEST_F(TechniqueDlg, ARefusalFollowsTheProgramsLanguage)
{
    // Declared before the dialog so that German stays current until after the refusal, when the
    // message text is made.
    languagetest::tShippedLanguage german(49);
    TTransitsDlg dlg(nullptr, &parms);
    dlg.show();
    // Without a chosen planet, OK closes the dialog as Cancel does and the date would not be
    // refused.
    dlg.PlanetsLB->item(0)->setSelected(true);
    dlg.DateED->setText(QStringLiteral("31/02/2026"));
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("\"31/02/2026\" ist kein Datum (dd/mm/yyyy)."));
    dlg.reject();
}

TEST_F(TechniqueDlg, CancelledChooserLeavesThePlaceAsItWas)
{
    // The script only checks which dialog came up and does not accept it, so the chooser ends
    // without a choice.
    DialogScript script([](QDialog& d) { EXPECT_NE(dynamic_cast<TCityFileDlg*>(&d), nullptr); });
    TDateTimeDlg dlg(nullptr, &parms);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("City, date and time"));
    dlg.show();
    EXPECT_EQ(dlg.CityED->text(), QStringLiteral("Lyon"));
    dlg.CityED->selectAll();
    Type(dlg.CityED, QStringLiteral("Pa"));
    // Two letters are typed, so the chooser opens twice, and each time the field goes back to the
    // old place.
    EXPECT_EQ(script.Runs, 2);  // every change opens the chooser
    EXPECT_EQ(dlg.CityED->text(), QStringLiteral("Lyon"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(parms.Place, "Lyon");
    EXPECT_EQ(parms.Country, 33);
    EXPECT_EQ(parms.State, 11);
    EXPECT_DOUBLE_EQ(parms.Latitude, 45.45);
    EXPECT_EQ(parms.Year, 2025);
    EXPECT_EQ(parms.Hour, 14);
}

TEST_F(TechniqueDlg, ChosenLocalityIsWrittenOnOkOnly)
{
    DialogScript script([](QDialog& d) {
        auto& chooser = dynamic_cast<TCityFileDlg&>(d);
        // The chooser takes the row on which CityQuery stands, so the query is moved to Paris
        // before accept. A failed ASSERT leaves only this lambda.
        ASSERT_TRUE(RelocateCity(Data->CityQuery, {QStringLiteral("Paris"), 33, 1}));
        chooser.accept();
    });
    // Cancel runs first, while the record still says Lyon. The accepted pass comes last, so the
    // checks after the loop see the values of Paris.
    for (bool ok : {false, true}) {
        TClockDlg dlg(nullptr, &parms);
        dlg.show();
        Type(dlg.CityED, QStringLiteral("P"));
        EXPECT_EQ(dlg.CityED->text(), QStringLiteral("Paris"));
        ok ? dlg.accept() : dlg.reject();
        EXPECT_EQ(parms.Place, ok ? "Paris" : "Lyon");
    }
    EXPECT_EQ(parms.Country, 33);
    EXPECT_EQ(parms.State, 1);
    EXPECT_DOUBLE_EQ(parms.Latitude, 48.51);
    EXPECT_DOUBLE_EQ(parms.Longitude, -2.21);
}

TEST_F(TechniqueDlg, TransitsTakeTheChosenPlanetsAndThePeriod)
{
    TTransitsDlg dlg(nullptr, &parms);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Transits"));
    ASSERT_EQ(dlg.PlanetsLB->count(), 10);
    EXPECT_EQ(dlg.PlanetsLB->item(0)->text(), QStringLiteral("Sun"));
    EXPECT_EQ(dlg.PlanetsLB->item(9)->text(), QStringLiteral("Pluto"));
    EXPECT_TRUE(dlg.PlanetsLB->selectedItems().isEmpty());
    EXPECT_EQ(dlg.StepED->text(), QStringLiteral("1"));
    dlg.show();

    // OK with no planet closes as Cancel and writes nothing.
    const std::string before = fields(parms);
    // This accept ends in Rejected, so a caller need not handle an empty selection separately.
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    EXPECT_EQ(fields(parms), before);

    dlg.show();
    dlg.PlanetsLB->item(0)->setSelected(true);
    dlg.PlanetsLB->item(5)->setSelected(true);
    // The period is rounded to a whole number: 0.4 becomes 0, which is refused, while 2.6 below
    // becomes 3.
    dlg.StepED->setText(QStringLiteral("0.4"));
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(Messages.size(), 1);
    dlg.StepED->setText(QStringLiteral("2.6"));
    // Planet 3 and the hour are planted after the dialog was built, to show that OK writes the
    // whole selection anew and sets the time to 0:0 instead of keeping what it finds.
    parms.Selection[3] = 1;
    parms.Hour = 9;
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(parms.Months, 3);
    // List rows count from 0 and Selection from 1, so rows 0 and 5 arrive as entries 1 and 6.
    EXPECT_EQ(parms.Selection[1], 1);
    EXPECT_EQ(parms.Selection[3], 0);
    EXPECT_EQ(parms.Selection[6], 1);
    EXPECT_EQ(fields(parms), "2025-6-1 0:0 Lyon 33/11 0 0 3 45.45 -4.51");
}

TEST_F(TechniqueDlg, SunReturnKeepsAValidAgeEvenOnCancel)
{
    // For the Sun return, Months carries the age in years.
    parms.Months = 35;
    {
        TSunReturnDlg dlg(nullptr, &parms);
        EXPECT_EQ(dlg.AgeEd->text(), QStringLiteral("35"));
        dlg.AgeEd->setText(QStringLiteral("37"));
        // Unlike the other dialogs, this one stores a valid age on Cancel too; an invalid one, as
        // further down, leaves the 37 in place.
        dlg.reject();
    }
    EXPECT_EQ(parms.Months, 37);
    TSunReturnDlg dlg(nullptr, &parms);
    dlg.show();
    dlg.AgeEd->setText(QStringLiteral("x"));
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Messages.size(), 1);
    dlg.reject();
    EXPECT_EQ(parms.Months, 37);
}

// The age runs to the last year the program computes: a birth in 1867
// takes the 159 the window proposes in 2026, and 1132 (the return of 2999),
// not 1133.
TEST_F(TechniqueDlg, SunReturnAgeRunsToTheLastSupportedYear)
{
    // The age is added to this year: 1867 + 1132 = 2999 is taken, 1867 + 1133 = 3000 is not.
    parms.Year = 1867;
    const struct {
        const char* age;
        bool taken;
    } cases[] = {{"159", true}, {"1132", true}, {"1133", false}, {"0", true}};
    for (const auto& c : cases) {
        // Reset for each case, since an accepted age overwrites it and a refused one must leave
        // exactly 159.
        parms.Months = 159;
        TSunReturnDlg dlg(nullptr, &parms);
        dlg.show();
        dlg.AgeEd->setText(QString::fromLatin1(c.age));
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.taken) << c.age;
        EXPECT_EQ(Messages.size(), c.taken ? 0 : 1) << c.age;
        EXPECT_EQ(parms.Months, c.taken ? QString::fromLatin1(c.age).toInt() : 159) << c.age;
        // The messages outlive the dialog, so they are cleared before the next case counts them.
        Messages.clear();
    }
}

// The clock and the line graph start where and when their dialog says: it
// proposes the chart's own moment and place, and what the user changes
// takes effect, with the zone of the new moment.
TEST_F(TechniqueDlg, ClockAndLineGraphStartAtTheMomentAndPlaceEntered)
{
    tChart chart;
    testcharts::SetBirth(chart, 1990, 1, 15, 10, 30, -1.00, 45.45, -4.51);
    chart.NAME = "Doe";
    chart.BIRTHPLACE = "Lyon";
    chart.Country = 33;
    chart.State = 11;
    {
        // Unchanged: the chart's own moment, its zone kept, one hour a step.
        DialogScript script([](QDialog& d) {
            // AskClockStart builds and runs the dialog itself, so its fields can be read only from
            // within the script. The clock and the line graph both use TClockDlg.
            auto& clock = dynamic_cast<TClockDlg&>(d);
            EXPECT_EQ(clock.DateED->text(), QStringLiteral("15/01/1990"));
            EXPECT_EQ(clock.TimeED->text().left(5), QStringLiteral("10:30"));
            EXPECT_EQ(clock.CityED->text(), QStringLiteral("Lyon"));
            EXPECT_EQ(clock.StepEd->text(), QStringLiteral("1"));
            clock.accept();
        });
        tChart start;
        int step = 0;
        // The fourth value passed in selects the dialog's use: false is the clock with a proposed
        // step of 1, true the line graph with 7.
        ASSERT_TRUE(AskClockStart(nullptr, chart, false, start, step));
        EXPECT_EQ(step, 1);
        EXPECT_EQ(start.NAME, "Doe");
        // The date is folded into one number, 1990 * 10000 + 1 * 100 + 15, so a failure shows all
        // of it at once.
        EXPECT_EQ(start.Year * 10000 + start.Month * 100 + start.Day, 19900115);
        EXPECT_EQ(start.Hour * 100 + start.Minute, 1030);
        EXPECT_DOUBLE_EQ(start.Zone, -1.00);
        EXPECT_TRUE(start.Calculated);
    }
    {
        // A summer date typed for the line graph: summer time, 14 days a step.
        DialogScript script([](QDialog& d) {
            auto& graph = dynamic_cast<TClockDlg&>(d);
            EXPECT_EQ(graph.StepEd->text(), QStringLiteral("7"));
            graph.DateED->setText(QStringLiteral("01/07/1990"));
            graph.TimeED->setText(QStringLiteral("08:00"));
            graph.StepEd->setText(QStringLiteral("14"));
            graph.accept();
        });
        tChart start;
        int step = 0;
        ASSERT_TRUE(AskClockStart(nullptr, chart, true, start, step));
        EXPECT_EQ(step, 14);
        EXPECT_EQ(start.Year * 10000 + start.Month * 100 + start.Day, 19900701);
        EXPECT_EQ(start.Hour * 100 + start.Minute, 800);
        // The hour stays as typed; only the zone follows the new date, from the chart's -1.00 in
        // January to -2.00 in July.
        EXPECT_DOUBLE_EQ(start.Zone, -2.00);
        EXPECT_EQ(start.BIRTHPLACE, "Lyon");
    }
    // The earlier scripts ended with their blocks, so this one alone answers the last dialog.
    DialogScript cancel([](QDialog& d) { d.reject(); });
    tChart start;
    int step = 0;
    EXPECT_FALSE(AskClockStart(nullptr, chart, false, start, step));
}

TEST_F(TechniqueDlg, ClockStartsAtTheRecordWithTwoHoursWithoutAStep)
{
    // With a date in the record the dialog proposes that moment and not the clock's 1 June 2025.
    // The step is left at 0, for which it offers 2.
    parms.Year = 2010;
    parms.Month = 3;
    parms.Day = 7;
    parms.Hour = 8;
    parms.Minute = 5;
    TClockDlg dlg(nullptr, &parms);
    EXPECT_EQ(dlg.DateED->text(), QStringLiteral("07/03/2010"));
    EXPECT_EQ(dlg.TimeED->text().left(5), QStringLiteral("08:05"));
    EXPECT_EQ(dlg.StepEd->text(), QStringLiteral("2"));
    // This step is a plain number rounded to a whole one, so 3.4 gives 3; it is not read as days
    // and hours like the step of the previsions.
    dlg.StepEd->setText(QStringLiteral("3.4"));
    dlg.accept();
    EXPECT_EQ(parms.Step, 3);
    EXPECT_EQ(fields(parms), "2010-3-7 8:5 Lyon 33/11 0 3 0 45.45 -4.51");
    TClockDlg again(nullptr, &parms);
    EXPECT_EQ(again.StepEd->text(), QStringLiteral("3"));
}

TEST_F(TechniqueDlg, LineGraphStepAndPointChoice)
{
    tChart chart;
    TTransLineGraphDlg dlg(nullptr, &chart, &parms);
    // The text is padded to five places, hence the leading space.
    EXPECT_EQ(dlg.StepED->text(), QStringLiteral(" 7.00"));
    ASSERT_EQ(dlg.PlanetLB->count(), chart.Count());
    EXPECT_EQ(dlg.PlanetLB->item(0)->text(), QStringLiteral("Sun"));
    EXPECT_TRUE(dlg.AllCB->isChecked());
    dlg.show();

    QListWidget* list = dlg.PlanetLB;
    // A real mouse click on the viewport takes the path a user's click takes, and the item's
    // rectangle is read after show, once the list is laid out. Row 2 is the chart's body 3, as the
    // list counts from 0 and the chart from 1.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(dlg.ChosenPoint(), chart.BodyByIndex(3)->NUM);
    EXPECT_FALSE(dlg.AllCB->isChecked());
    dlg.AllCB->click();
    // A chosen point of 0 stands for all points.
    EXPECT_EQ(dlg.ChosenPoint(), 0);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    // Clearing the tick shows the first row chosen; the point stays "all".
    dlg.AllCB->click();
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(dlg.ChosenPoint(), 0);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    // One day and 12 hours: 24 + 12 = 36, which a second dialog shows again as 1.12.
    dlg.StepED->setText(QStringLiteral("1.12"));
    dlg.accept();
    EXPECT_EQ(parms.ChosenPoint, 2);
    EXPECT_EQ(parms.Step, 36);
    EXPECT_EQ(parms.Hour, 14);
    TTransLineGraphDlg again(nullptr, &chart, &parms);
    EXPECT_EQ(again.StepED->text(), QStringLiteral(" 1.12"));
}

TEST_F(TechniqueDlg, TransitChooserWritesTheChosenRow)
{
    tChart chart;
    tTransitsCollection transits;
    for (int planet : {6, 7}) {
        auto* t = new tTransitrec;
        t->planet = planet;
        t->natalPoint = 2;
        // The index is not the aspect's kind: 1 gives the conjunction and 9 the opposition.
        t->aspectIndex = planet == 6 ? 1 : 9;
        t->exact = {2025, 8, 3, 16, 40};
        t->retrograde = planet == 7;
        // The scores are 9 and 10.5; the row shows the second as 10, a half going to the even
        // number.
        t->score = planet * 1.5;
        transits.Add(t);
    }
    TTransChooseDlg dlg(nullptr, &chart, &transits, &parms);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Transits"));
    ASSERT_EQ(dlg.ListBox1->topLevelItemCount(), 2);
    EXPECT_EQ(dlg.RowText(0).toStdString(), "Jupiter\tConjunction\tMoon\t03/08/2025\t16:40 \t      9");
    EXPECT_EQ(dlg.RowText(1).toStdString(), "Saturn\tOpposition\tMoon\t03/08/2025\t16:40 R\t     10");
    dlg.show();
    // No row is chosen yet, so OK counts as Cancel and Steps becomes -1.
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    EXPECT_EQ(parms.Steps, -1);

    dlg.show();
    QTreeWidget* list = dlg.ListBox1;
    const QRect row = list->visualItemRect(list->topLevelItem(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    // The click chooses the row and the double click closes the dialog as OK would. Steps then
    // holds the row counted from 0, here 1 for Saturn.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(parms.Steps, 1);
}

}  // namespace
