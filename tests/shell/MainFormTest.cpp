// The main form's life on real databases (the built data set, else empty
// databases made from the schema), offscreen, in the temporary HOME.

#include "engine/chart/Chart.h"
#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/core/RegistryIni.h"
#include "shell/CheckDataFiles.h"
#include "shell/Program.h"
#include "shell/qn_main.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/TestPaths.h"

#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

// Runs the start, settings, messages and quit of the program in temporary folders and checks what
// is left on disk and in the settings store. The in-process tests call start(), which brings up
// form and Options; settings a run is meant to read are stored before that call. FinishRun() ends
// a run, saves the settings and leaves both pointers null, and message boxes are collected in
// recorder instead of being shown. Two tests start the built program as a child process that
// shares the same home, and send it signals. The last test needs no running program and works on a
// folder tree of its own.
const QString kParameters = QStringLiteral("Parameters");

// A function and not a constant, so the key is asked for while a test runs and not during static
// initialisation.
QString key() { return TPCOptions::DefaultRegistryKey(); }

using shelltest::WriteFile;

using MainFormTest = shelltest::tProgramFixture;

// Calls CheckDataFiles() twice on the same environment: the first call has to create folders,
// copies and the stored root, the second has to find them and leave them alone.
TEST_F(MainFormTest, FirstRunFillsTheDocumentsFolderAndSecondRunChangesNothing)
{
    ASSERT_TRUE(CheckDataFiles(env));
    for (const char* folder : {"dbfiles", "html/cgi-text", "html/tmp"})
        EXPECT_TRUE(QFileInfo(documentsRoot + QLatin1String(folder)).isDir()) << folder;
    EXPECT_TRUE(QFileInfo(documentsRoot + QStringLiteral("dbfiles/astro.adb")).isWritable());
    // documentsRoot already ends with a separator, since the folder names are appended to it
    // directly; the stored root must end with one too.
    EXPECT_EQ(shelltest::StoredValue(key(), kParameters, QStringLiteral("DocumentRoot")),
              documentsRoot + QStringLiteral("html/"));

    // Taken after the first call, so any file the second call adds or removes makes the two lists
    // differ.
    const QStringList before = shelltest::TreeSnapshot(documentsRoot);
    ASSERT_TRUE(CheckDataFiles(env));
    EXPECT_EQ(shelltest::TreeSnapshot(documentsRoot), before);
    EXPECT_TRUE(recorder.Messages.isEmpty());
}

// Goes through a whole program run per date format, because the setting is stored before the start
// and must reach the clock of that run.
TEST_F(MainFormTest, FrameShowsCaptionToolBarStatusPanelsAndClock)
{
    // DateFormat 0 is month first with a twelve-hour clock; others day first.
    const struct {
        // Kept as text, the form in which Store() writes a setting.
        const char* dateFormat;
        const char* expected;
    } cases[] = {{"0", "Saturday 7 March 2026 03:05 pm"}, {"1", "Saturday 7 March 2026 15:05"}};
    for (const auto& c : cases) {
        shelltest::Store(key(), kParameters, QStringLiteral("DateFormat"), QLatin1String(c.dateFormat));
        ASSERT_TRUE(start()) << (recorder.Messages.isEmpty() ? "" : recorder.Messages[0].Text.toStdString());
        ShowMainForm(*form);

        EXPECT_TRUE(form->isMaximized());
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Quintara 8.2 - CHARTS"));
        ASSERT_NE(form->findChild<QToolBar*>(QStringLiteral("SpeedPanel")), nullptr);
        EXPECT_TRUE(form->SpeedPanel->isVisible());
        for (const char* name : {"OpenBtn", "SaveBtn", "NewBtn", "PrintBtn", "CutBtn", "CopyBtn", "PasteBtn", "ListBtn",
                                 "AspectsBtn", "AnalysisBtn", "GraphicBtn", "LinegraphBtn", "NextBtn", "ProcedingBtn",
                                 "HelpBtn", "IntBackBtn", "IntForwardBtn"})
            EXPECT_NE(form->SpeedPanel->findChild<QToolButton*>(QLatin1String(name)), nullptr) << name;
        EXPECT_TRUE(form->StatusBar->isVisible());
        // The hint panel has a fixed width, while the clock panel has only a lower bound, so its
        // width may vary with the font.
        EXPECT_EQ(form->StatusPanel0->width(), 300);
        EXPECT_GE(form->StatusPanel1->width(), 120);
        EXPECT_TRUE(form->StatusPanel1->text().isEmpty());
        EXPECT_TRUE(form->Timer->isActive());
        // In milliseconds: the clock shows minutes, so the text can lag behind the real time by up
        // to ten seconds.
        EXPECT_EQ(form->Timer->interval(), 10000);

        // A fixed afternoon moment tells the two clocks apart: 15:05 must read 03:05 pm with
        // format 0 and 15:05 with format 1.
        form->ShowDateTime(QDateTime(QDate(2026, 3, 7), QTime(15, 5)));
        EXPECT_EQ(form->StatusPanel1->text(), QLatin1String(c.expected)) << c.dateFormat;
        // A tick of the form's own timer writes the clock.
        form->StatusPanel1->clear();
        // Emits the timer's signal by name, which avoids a wait of ten seconds. The panel was
        // cleared just before, so the text can only come from this tick; it shows the real time,
        // hence the check of the year alone.
        ASSERT_TRUE(QMetaObject::invokeMethod(form->Timer, "timeout"));
        EXPECT_TRUE(form->StatusPanel1->text().contains(QString::number(QDate::currentDate().year())))
            << form->StatusPanel1->text().toStdString();

        // A hint has the form "short|long", and the status panel shows the part after the bar.
        form->DisplayHint(QStringLiteral("Open|Open a chart file"));
        EXPECT_EQ(form->StatusPanel0->text(), QStringLiteral("Open a chart file"));
        // Ends the run inside the loop, so that the next round's start() begins without a form.
        FinishRun(form);
    }
}

// Replaces the clock and the function that opens a natal chart, then checks the chart handed over
// when the form is first shown. No chart window is needed for this, as the opener only copies
// values out.
TEST_F(MainFormTest, FirstShowComputesTheChartOfNowAtTheDefaultPlace)
{
    shelltest::Store(key(), kParameters, QStringLiteral("Birthplace"), QStringLiteral("Lyon"));
    shelltest::Store(key(), kParameters, QStringLiteral("Latitude"), QStringLiteral("45.45"));
    // East counts as negative: Lyon lies east of Greenwich.
    shelltest::Store(key(), kParameters, QStringLiteral("Longitude"), QStringLiteral("-4.50"));
    shelltest::Store(key(), kParameters, QStringLiteral("Country"), QStringLiteral("33"));
    shelltest::Store(key(), kParameters, QStringLiteral("State"), QStringLiteral("11"));
    int opened = 0, country = 0, state = 0;
    std::string place;
    // These start values are the opposite of what is expected below, so an opener that never ran
    // cannot pass for a correct one.
    bool calculated = false, modified = true;
    double latitude = 0, zone = 0;
    int sex = 0, hour = 0, minute = 0;
    // Now is 10:05 universal time on 1 July 2025, whatever zone the machine
    // runs in: 12:05 in Lyon, summer time.
    const auto savedNow = TMainForm::Now();
    // Now() returns a reference to a function shared by the whole process, so the old one is saved
    // above and put back once the form has been shown.
    TMainForm::Now() = [] { return QDateTime(QDate(2025, 7, 1), QTime(10, 5), Qt::UTC); };
    // The values are copied during the call, so nothing here depends on how long the chart object
    // lives afterwards.
    TMainForm::SetNatalOpener([&](TMainForm&, tChart& chart, bool isModified) {
        ++opened;
        hour = chart.Hour;
        minute = chart.Minute;
        zone = chart.Zone;
        place = chart.BIRTHPLACE;
        calculated = chart.Calculated;
        latitude = chart.Latitude;
        sex = chart.SEX;
        country = chart.Country;
        state = chart.State;  // the zone look-up needs the state as well
        modified = isModified;
    });
    ASSERT_TRUE(start());
    EXPECT_TRUE(form->FirstShow());
    // Shown, hidden and shown again: the second show must not open another chart, so the opener's
    // count has to stay at 1.
    form->show();
    form->hide();
    form->show();
    TMainForm::Now() = savedNow;

    EXPECT_EQ(opened, 1);
    // Local time and zone are checked with the full data set only, as empty databases hold no zone
    // data to look up. The zone is what is added to local time to get universal time: 12:05 with
    // -2.00 gives 10:05, and 12 * 100 + 5 makes 1205.
    if (shelltest::IsFullDataSet(databases)) {
        EXPECT_EQ(hour * 100 + minute, 1205);
        EXPECT_DOUBLE_EQ(zone, -2.00);
    }
    EXPECT_FALSE(form->FirstShow());
    EXPECT_EQ(place, "Lyon");
    EXPECT_TRUE(calculated);
    EXPECT_DOUBLE_EQ(latitude, 45.45);
    EXPECT_EQ(sex, 1);
    EXPECT_EQ(country, 33);
    EXPECT_EQ(state, 11);
    EXPECT_FALSE(modified);
}

// Values no dialog could have stored: the first chart is that of the
// default place with a real house system, and quitting leaves usable
// values in their place.
TEST_F(MainFormTest, UnusableSettingsGiveTheDefaultChartAndAreNotKept)
{
    // The texts "inf" and "nan" are accepted by the usual number conversions, so a check that
    // merely asks whether the text is a number lets them through. The other two are ordinary
    // numbers outside the usable range.
    const std::pair<const char*, const char*> garbage[] = {
        {"Latitude", "inf"}, {"Longitude", "nan"}, {"HouseType", "99"}, {"Zoom", "-5"}};
    for (const auto& [name, value] : garbage)
        shelltest::Store(key(), kParameters, QLatin1String(name), QLatin1String(value));
    std::string place;
    double latitude = 0, longitude = 0;
    // Starts at -1 because the expected value is 0, which would otherwise also be found if the
    // opener had not run.
    int houseSystem = -1;
    TMainForm::SetNatalOpener([&](TMainForm&, tChart& chart, bool) {
        place = chart.BIRTHPLACE;
        latitude = chart.Latitude;
        longitude = chart.Longitude;
        houseSystem = chart.HouseSystem;
    });
    ASSERT_TRUE(start());
    form->show();
    EXPECT_EQ(place, "Paris");
    EXPECT_DOUBLE_EQ(latitude, 48.52);
    EXPECT_DOUBLE_EQ(longitude, -2.20);
    EXPECT_EQ(houseSystem, 0);
    // The settings are written when the run ends, so the stored values are read after this call.
    // Coordinates and zoom come back with two decimals, such as "-2.20" and "1.00".
    FinishRun(form);
    EXPECT_EQ(shelltest::StoredValue(key(), kParameters, QStringLiteral("Latitude")), QStringLiteral("48.52"));
    EXPECT_EQ(shelltest::StoredValue(key(), kParameters, QStringLiteral("Longitude")), QStringLiteral("-2.20"));
    EXPECT_EQ(shelltest::StoredValue(key(), kParameters, QStringLiteral("HouseType")), QStringLiteral("0"));
    EXPECT_EQ(shelltest::StoredValue(key(), kParameters, QStringLiteral("Zoom")), QStringLiteral("1.00"));
    EXPECT_TRUE(recorder.Messages.isEmpty());
}

// A folder in the place of the settings file: the program says once that
// the settings cannot be saved, naming the file, however often it saves.
TEST_F(MainFormTest, UnwritableSettingsFileIsReportedOnce)
{
    ASSERT_TRUE(start());
    const QString file = tRegistryIni(key()).FileName();
    // A folder cannot be made where a file of that name stands, so the file goes first. This
    // happens after start(), which still had a usable settings file.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    InstallSettingsWriteReport();
    // Two saves here and a third in FinishRun() make three failed attempts, which together may
    // give one message.
    Options->Save();
    Options->Save();
    FinishRun(form);
    // Removed only after FinishRun(), so that the save at the end of the run is still covered by
    // the report.
    UninstallSettingsWriteReport();
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_TRUE(recorder.Messages[0].Text.startsWith(QStringLiteral("The settings cannot be saved: ")));
    EXPECT_TRUE(recorder.Messages[0].Text.contains(QDir::toNativeSeparators(file)));
    // The folder would otherwise stay in the way of the settings file for whatever runs next in
    // the same home.
    EXPECT_TRUE(QDir(file).removeRecursively());
}

// The start writes the names of the language into the points table; when
// the table refuses them (here an abbreviation the user made too long for
// it), the program still starts and says so.
TEST_F(MainFormTest, PointNamesThePointsTableRefusesAtTheStartAreReported)
{
    // The user's own language file, in the program's data folder, supplies the name that the table
    // is going to refuse.
    const QString userFile =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/lang/en.txt");
    WriteFile(userFile, "[PlanetShortName]\n1=Sunnnny\n");
    // The result is kept and not asserted at once: a failed assertion leaves the test, and the
    // language file would then remain for later starts.
    const bool started = start();
    QFile::remove(userFile);
    ASSERT_TRUE(started);
    // An assertion, because the checks below index the first message and need it to exist.
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_TRUE(recorder.Messages[0].Text.startsWith(QStringLiteral("The names of the chart points and aspects")))
        << recorder.Messages[0].Text.toStdString();
    // The message has to identify the refused row; 1 is the number used in the language file
    // above.
    EXPECT_TRUE(recorder.Messages[0].Text.contains(QStringLiteral("NUM 1"))) << recorder.Messages[0].Text.toStdString();
}

TEST_F(MainFormTest, UnknownChartTableFallsBackToChartsAndIsStored)
{
    shelltest::Store(key(), kParameters, QStringLiteral("ChartTable"), QStringLiteral("NO_SUCH_FILE"));
    ASSERT_TRUE(start());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quintara 8.2 - CHARTS"));
    // Read while the program is still running, so the replacement must be stored during the start
    // and not at quit. The comparison ignores letter case.
    EXPECT_EQ(shelltest::StoredValue(key(), kParameters, QStringLiteral("ChartTable")).toUpper(), QStringLiteral("CHARTS"));
}

TEST_F(MainFormTest, BarsAndTheirMenuMarksFollowTheSettings)
{
    shelltest::Store(key(), kParameters, QStringLiteral("Toolbar"), QStringLiteral("0"));
    shelltest::Store(key(), kParameters, QStringLiteral("Statusbar"), QStringLiteral("0"));
    shelltest::Store(key(), kParameters, QStringLiteral("Formatbar"), QStringLiteral("0"));
    // One bar is left on, so marks that were simply all cleared would not pass.
    shelltest::Store(key(), kParameters, QStringLiteral("Graphicbar"), QStringLiteral("1"));
    ASSERT_TRUE(start());
    ShowMainForm(*form);

    EXPECT_FALSE(form->SpeedPanel->isVisible());
    EXPECT_FALSE(form->Toolbar1->isChecked());
    EXPECT_FALSE(form->StatusBar->isVisible());
    EXPECT_FALSE(form->Statusbar1->isChecked());
    // This bar and the graphic bar belong to the child windows and not to the frame, so their menu
    // marks are checked here and not a panel.
    EXPECT_FALSE(form->Formatbar1->isChecked());
    EXPECT_TRUE(form->Graphicbar1->isChecked());
}

// Quitting deletes the pages and images the program wrote and keeps every
// file of the user's in the same folder.
TEST_F(MainFormTest, NormalQuitDeletesTheGeneratedPagesOnlyAndSavesSettings)
{
    ASSERT_TRUE(start());
    const QString tmp = documentsRoot + QStringLiteral("html/tmp/");
    // Names the program generates: a known prefix, a hyphen, six letters and the suffix, with
    // capitals and small letters mixed freely.
    const QStringList generated = {"page-aBcDeF.html", "daisy14-QwErTy.gif", "daisy1-abcdef.gif",
                                   "transits-ABCDEF.gif", "prev-xyzXYZ.gif"};
    // Near misses that must survive: one character or three instead of six letters, something
    // before the prefix, an extra suffix. A fully matching name in a subfolder stays as well,
    // because the deletion does not descend.
    const QStringList users = {"natal01.html", "wheel.gif", "notes.txt", "page-1.html", "page-abcdef.html.bak",
                               "daisy14-QwErTy.gif.txt", "mypage-aBcDeF.html", "prev-abc.gif", ".keep",
                               "sub/inner.html", "sub/page-aBcDeF.html"};
    for (const QStringList& files : {generated, users})
        for (const QString& file : files)
            WriteFile(tmp + file);
    form->show();
    // Changed after the start, so the value found in the store at the end can only come from the
    // save at quit.
    Options->Zoom = 1.75;

    EXPECT_TRUE(form->close());
    EXPECT_TRUE(form->Closing());
    FinishRun(form);

    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(Options, nullptr);
    for (const QString& file : generated)
        EXPECT_FALSE(QFileInfo::exists(tmp + file)) << file.toStdString();
    for (const QString& file : users)
        EXPECT_TRUE(QFileInfo::exists(tmp + file)) << file.toStdString();
    // This page lies in the folder beside tmp, which the deletion must not touch.
    EXPECT_TRUE(QFileInfo::exists(documentsRoot + QStringLiteral("html/cgi-text/natal.html")));
    EXPECT_EQ(shelltest::StoredValue(key(), kParameters, QStringLiteral("Zoom")), QStringLiteral("1.75"));
}

TEST_F(MainFormTest, ChildThatRefusesToCloseKeepsTheProgramRunning)
{
    // A child window that turns down its close event, as a document does when the user cancels
    // closing it.
    class tStubborn : public QWidget {
    protected:
        void closeEvent(QCloseEvent* event) override { event->ignore(); }
    };
    ASSERT_TRUE(start());
    form->show();
    // The sub-window takes ownership of the widget and goes with the form, so nothing is deleted
    // here.
    form->MdiArea->addSubWindow(new tStubborn)->show();

    EXPECT_FALSE(form->close());
    // After a refused close the flag must be down again, since the program goes on running.
    EXPECT_FALSE(form->Closing());
    // Activation still updates the menus.
    Options->Display = 1;
    form->FormActivate();
    EXPECT_TRUE(form->Action(QStringLiteral("Displayaswebpage"))->isChecked());
}

TEST_F(MainFormTest, DatabaseFailureShowsTheRealCauseAndSavesNothing)
{
    // Files that are no databases: the check passes, opening them fails.
    QTemporaryDir fake;
    for (const char* f : {"astro.adb", "charts.adb", "analysis.adb"})
        WriteFile(fake.filePath(QLatin1String(f)), "not a database");
    // The installed set is removed first, so that none of its real databases is left among the
    // fake ones.
    QDir(install).removeRecursively();
    shelltest::MakeInstalledDataSet(install, fake.path());

    ASSERT_FALSE(start());
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_EQ(recorder.Messages[0].Caption, QStringLiteral("Error"));
    EXPECT_TRUE(recorder.Messages[0].Text.startsWith(QStringLiteral("Only one instance can run!!")));
    // The general text comes first, and the file that could not be opened must be named after it.
    EXPECT_TRUE(recorder.Messages[0].Text.contains(QStringLiteral("astro.adb"))) << recorder.Messages[0].Text.toStdString();
    EXPECT_EQ(Options, nullptr);

    QFile ini(tRegistryIni(key()).FileName());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // Any save of the settings writes this name, as the signal tests below also rely on, so its
    // absence shows that the failed start saved nothing.
    EXPECT_FALSE(ini.readAll().contains("Toolbar"));
    delete form;
    // After a failed start the form is deleted by hand, and the null pointer prevents a later use
    // or second deletion.
    form = nullptr;
}

/// True once the process pid catches signalNumber (its handler is set).
bool waitForHandler(qint64 pid, int signalNumber)
{
    const QString status = QStringLiteral("/proc/%1/status").arg(pid);
    // The clock is not yet valid on the first pass, so one look always takes place; after that the
    // file is read about every 20 ms for up to 20 seconds.
    for (QElapsedTimer clock; !clock.isValid() || clock.elapsed() < 20000; QThread::msleep(20)) {
        if (!clock.isValid())
            clock.start();
        QFile file(status);
        // The status file vanishes with the process, so there is nothing left to wait for.
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // SigCgt holds a hexadecimal mask in which signal n has bit n - 1. SIGTERM is 15, so its
        // mask is 4000, and shifting right by 14 leaves 1; SIGINT is 2 and has mask 2. The text
        // after the seven characters of the label is the number.
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith("SigCgt:") && (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1)
                return true;
    }
    return false;
}

QString ProgramPath() { return QString::fromStdString(testpaths::buildDir()) + QStringLiteral("/bin/quintara"); }

/// The program itself in a child process, offscreen; it shares this test's
/// home, settings and documents folder.
void StartProgram(QProcess& child)
{
    // Starts from a copy of this process's environment, which carries the temporary home over to
    // the child.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    // Returns before the program is up; callers wait for the start before they use the process
    // number.
    child.start(ProgramPath(), {});
}

/// Sends signalNumber up to `times` times, 30 s apart for one signal and
/// 0.5 s apart for several, until the child ends; kills it when it does
/// not. True when it ended by itself.
bool EndsAfterSignal(QProcess& child, int signalNumber, int times = 1)
{
    bool finished = false;
    // The loop must stop once the child has finished: its process number is then 0, and kill()
    // with 0 would signal the test's own process group.
    for (int round = 0; round < times && !finished; ++round) {
        ::kill(static_cast<pid_t>(child.processId()), signalNumber);
        // With 40 rounds of 500 ms the child has about 20 seconds in all.
        finished = child.waitForFinished(times == 1 ? 30000 : 500);
    }
    if (!finished) {
        child.kill();
        // Waits for the killed child as well, so that the QProcess is not destroyed while its
        // process still runs.
        child.waitForFinished();
    }
    return finished;
}

// Runs the built program once per signal and expects the effects of an ordinary quit: exit code 0,
// generated pages gone, the user's page kept and settings saved.
TEST_F(MainFormTest, TermAndIntSignalsCloseTheProgramLikeTheUser)
{
    ASSERT_TRUE(QFileInfo(ProgramPath()).isExecutable()) << "the program is not built: " << ProgramPath().toStdString();
    ASSERT_TRUE(CheckDataFiles(env));
    // Read before the loop, because each round clears the settings and must put this one back for
    // the child to find the prepared folder.
    const QString stored = shelltest::StoredValue(key(), kParameters, QStringLiteral("DocumentRoot"));
    const QString tmp = documentsRoot + QStringLiteral("html/tmp/");

    for (const int signalNumber : {SIGTERM, SIGINT}) {
        // With the settings cleared, a Toolbar value found afterwards must have been written by
        // this round's child.
        shelltest::ClearRegistry(key());
        shelltest::Store(key(), kParameters, QStringLiteral("DocumentRoot"), stored);
        // Written anew in each round, since the child before has deleted it.
        WriteFile(tmp + QStringLiteral("page-aBcDeF.html"));
        WriteFile(tmp + QStringLiteral("natal01.html"));
        QProcess child;
        StartProgram(child);
        ASSERT_TRUE(child.waitForStarted());
        // Until the handler is set, the signal's default action would kill the child without any
        // saving, and the test would fail for the wrong reason.
        ASSERT_TRUE(waitForHandler(child.processId(), signalNumber)) << signalNumber;
        ASSERT_TRUE(EndsAfterSignal(child, signalNumber)) << "still running after signal " << signalNumber;
        // A process ended by the signal itself would be reported as a crash; a normal exit shows
        // that the program handled it.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << signalNumber;
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        EXPECT_FALSE(QFileInfo::exists(tmp + QStringLiteral("page-aBcDeF.html"))) << signalNumber;
        EXPECT_TRUE(QFileInfo::exists(tmp + QStringLiteral("natal01.html"))) << signalNumber;
        EXPECT_NE(shelltest::StoredValue(key(), kParameters, QStringLiteral("Toolbar")), QStringLiteral("<absent>"))
            << "settings not saved after signal " << signalNumber;
    }
}

// A start that fails shows its error box and then ends; a quit signal
// while the box is up (or before it) ends the program at once, saving
// nothing. The signal is repeated until the program ends, since whether the
// box is already up cannot be seen from outside.
TEST_F(MainFormTest, QuitSignalEndsAFailedStartBehindItsErrorBox)
{
    ASSERT_TRUE(QFileInfo(ProgramPath()).isExecutable()) << "the program is not built: " << ProgramPath().toStdString();
    ASSERT_TRUE(CheckDataFiles(env));
    // Spoils the copy in the documents folder after the check has made it. The child's own check
    // leaves existing files alone, so opening this database fails.
    WriteFile(documentsRoot + QStringLiteral("dbfiles/astro.adb"), "not a database");
    const QString stored = shelltest::StoredValue(key(), kParameters, QStringLiteral("DocumentRoot"));

    for (const int signalNumber : {SIGTERM, SIGINT}) {
        shelltest::ClearRegistry(key());
        shelltest::Store(key(), kParameters, QStringLiteral("DocumentRoot"), stored);
        QProcess child;
        StartProgram(child);
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(waitForHandler(child.processId(), signalNumber)) << signalNumber;
        QThread::msleep(1500);  // long enough for the box, most of the time
        ASSERT_TRUE(EndsAfterSignal(child, signalNumber, 40)) << "still running after signal " << signalNumber;
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << signalNumber;
        // Code 1 marks the failed start, as against 0 after an ordinary quit.
        EXPECT_EQ(child.exitCode(), 1) << child.readAllStandardError().toStdString();
        EXPECT_EQ(shelltest::StoredValue(key(), kParameters, QStringLiteral("Toolbar")), QStringLiteral("<absent>"))
            << "settings saved after a failed start, signal " << signalNumber;
    }
}

TEST(DeleteGeneratedPages, LeavesEverythingOutsideAVerifiedTmpFolder)
{
    QTemporaryDir dir;
    const QString html = dir.filePath(QStringLiteral("root/html"));
    // Stands for a folder of the user's that lies outside the program's tree and is reachable
    // through the link made below.
    const QString outside = dir.filePath(QStringLiteral("precious"));
    WriteFile(outside + QStringLiteral("/a.txt"));
    WriteFile(dir.filePath(QStringLiteral("root/other/tmp/b.txt")));
    QDir().mkpath(html);
    ASSERT_TRUE(QFile::link(outside, html + QStringLiteral("/tmp")));

    // A linked tmp, a folder not named "html", a relative path, no path.
    EXPECT_EQ(DeleteGeneratedPages(html + QLatin1Char('/')), 0);
    // Here tmp is a real folder, so the name of its parent alone must make the call refuse. The
    // result is the number of files deleted.
    EXPECT_EQ(DeleteGeneratedPages(dir.filePath(QStringLiteral("root/other/"))), 0);
    EXPECT_EQ(DeleteGeneratedPages(QStringLiteral("root/html/")), 0);
    EXPECT_EQ(DeleteGeneratedPages(QString()), 0);
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/a.txt")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("root/other/tmp/b.txt"))));

    // Removes the link and not its target. Without this step the files below would be written
    // through the link into the outside folder.
    QFile::remove(html + QStringLiteral("/tmp"));
    WriteFile(html + QStringLiteral("/tmp/page-abcdef.html"));
    WriteFile(html + QStringLiteral("/tmp/page.html"));
    // With a real tmp under "html" the deletion works: page-abcdef.html fits the generated pattern
    // and counts as 1, while page.html has no hyphen and letters and stays.
    EXPECT_EQ(DeleteGeneratedPages(html + QLatin1Char('/')), 1);
    EXPECT_TRUE(QFileInfo::exists(html + QStringLiteral("/tmp/page.html")));
}

}  // namespace
