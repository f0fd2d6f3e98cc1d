/*
 * Gives each dialog test its own database files, a data module and fixed answers for whatever
 * would wait for a user. SetUp copies the empty databases, opens and seeds them, then installs
 * process-wide handlers for dialogs, message boxes and today's date. TearDown takes these back and
 * frees the module before its directory. SQL from the tests goes through ExecOn and ScalarOn,
 * which use the database's default transaction. DialogScript swaps in another dialog handler for
 * as long as it lives, and the free functions play the user's keyboard and mouse.
 */
#include "tests/shell/dialogs/DialogFixture.h"

#include "engine/chart/ChartHooks.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "shell/dialogs/NewChDlg.h"
#include "shell/dialogs/xMasks.h"
#include "tests/support/EmptyDatabases.h"
#include "tests/support/TestPaths.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

void DialogFixture::SetUp()
{
    QString why;
    const QString source = testpaths::EmptyDatabases(why);
    ASSERT_FALSE(source.isEmpty()) << why.toStdString();
    dir_ = std::make_unique<QTemporaryDir>();
    // Tests change the copy, and the source stays empty for the next one. The wrapper is needed
    // because a fatal failure inside a helper only returns from that helper.
    ASSERT_NO_FATAL_FAILURE(CopyDatabases(source, dir_->path()));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(seed());
    ChartSettings().ShortDateFormat = "dd/mm/yyyy";
    tMaskDate::SetToday([] { return QDate(2025, 6, 1); });
    // A dialog no test step expects fails the test instead of waiting.
    DialogRunner::SetHandler([](QDialog& dialog) {
        ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
        dialog.reject();
        return dialog.result();
    });
    // The handler captures this fixture, so TearDown has to remove it before the object dies. The
    // text is recorded before the answer is chosen, so a refused question is listed too.
    MessageBox::SetHandler([this](const MessageBox::tRequest& request) {
        Messages << request.Text;
        if (Answer != 0)
            return Answer;
        // Ok is preferred to Yes: a box with Yes and No gets Yes. If neither is offered, the
        // button mask itself is returned, which for a box with a single button is that button.
        for (int b : {int(QMessageBox::Ok), int(QMessageBox::Yes)})
            if (request.Buttons & b)
                return b;
        return request.Buttons;
    });
}

void DialogFixture::TearDown()
{
    // The order matters: first the handlers, then the global pointer, then the module it pointed
    // to, and last the directory holding the files that the module had open.
    MessageBox::SetHandler({});
    DialogRunner::SetHandler({});
    tMaskDate::SetToday({});
    ChartSettings().ShortDateFormat = "mm/dd/yyyy";
    Data = nullptr;
    data_.reset();
    dir_.reset();
}

void DialogFixture::open()
{
    // The global stays null until the databases are open, so a failed open leaves no pointer to a
    // half-ready module.
    Data = nullptr;
    data_ = std::make_unique<TData>();
    QString error;
    ASSERT_TRUE(data_->OpenDatabases(dir_->path() + QLatin1Char('/'), error)) << error.toStdString();
    Data = data_.get();
}

void DialogFixture::Restart()
{
    Data = nullptr;
    // Without this reset, open would construct the new module while the old one still held the
    // same files, because an assignment builds the new object before it frees the old.
    data_.reset();
    ASSERT_NO_FATAL_FAILURE(open());
}

void DialogFixture::Exec(const QString& sql, const QVariantList& params)
{
    ExecOn(data_->AstroDatabase, sql, params);
}

QVariant DialogFixture::Scalar(const QString& sql, const QVariantList& params)
{
    return ScalarOn(data_->AstroDatabase, sql, params);
}

void DialogFixture::ExecOn(tIBDatabase& database, const QString& sql, const QVariantList& params)
{
    QString error;
    tIBTransaction* t = database.DefaultTransaction();
    ASSERT_TRUE(t->Connect(error)) << error.toStdString();
    QSqlQuery q(t->Connection());
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    // Values are bound by position, so their order must be that of the question marks in the
    // statement.
    for (const QVariant& p : params)
        q.addBindValue(p);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

QVariant DialogFixture::ScalarOn(tIBDatabase& database, const QString& sql, const QVariantList& params)
{
    QString error;
    tIBTransaction* t = database.DefaultTransaction();
    // No connection, a failed query and an empty result all give an invalid QVariant, which toInt
    // turns into 0 and toString into an empty string.
    if (!t->Connect(error))
        return {};
    QSqlQuery q(t->Connection());
    q.prepare(sql);
    for (const QVariant& p : params)
        q.addBindValue(p);
    if (!q.exec() || !q.next())
        return {};
    return q.value(0);
}

void DialogFixture::seed()
{
    const QString country = QStringLiteral("insert into COUNTRY (COUNTRY, CODE, LANGUAGE) values (?, ?, ?)");
    // A country code has one row for each language, so 33 is both France and Frankreich. A search
    // by code can therefore meet several names.
    const struct {
        const char* name;
        int code, language;
    } countries[] = {{"France", 33, 1},     {"Frankreich", 33, 49}, {"Italia", 39, 39},   {"Italy", 39, 1},
                     {"Deutschland", 49, 49}, {"Germany", 49, 1},   {"Nederland", 31, 31}, {"Pays-Bas", 31, 0},
                     {"Canada", 101, 1}};
    for (const auto& c : countries)
        ASSERT_NO_FATAL_FAILURE(Exec(country, {QString::fromUtf8(c.name), c.code, c.language}));

    const QString state = QStringLiteral("insert into STATE (CODE, COUNTRY, STATE) values (?, ?, ?)");
    ASSERT_NO_FATAL_FAILURE(Exec(state, {1, 33, QString::fromUtf8("Île-de-France")}));
    ASSERT_NO_FATAL_FAILURE(Exec(state, {11, 33, QString::fromUtf8("Rhône-Alpes")}));
    // State code 11 occurs under countries 33 and 49, so a state is identified only by both
    // numbers together.
    ASSERT_NO_FATAL_FAILURE(Exec(state, {11, 49, QStringLiteral("Bayern")}));
    ASSERT_NO_FATAL_FAILURE(Exec(state, {13, 101, QStringLiteral("Ontario")}));

    const QString city =
        QStringLiteral("insert into CITY (CITY, COUNTRY, STATE, LATITUDE, LONGITUDE) values (?, ?, ?, ?, ?)");
    // Paris occurs twice, under countries 101 and 33, so the name alone does not settle the place.
    // The country numbers 1, 44 and 593 have no row in COUNTRY, which covers localities whose
    // country name cannot be found.
    const struct {
        const char* name;
        int country, state;
        double lat, lon;
    } cities[] = {{"Paris", 101, 13, 43.12, 80.23}, {"Paris", 33, 1, 48.51, -2.21}, {"Lyon", 33, 11, 45.45, -4.51},
                  {"Lyons", 1, 20, 32.12, 82.19},   {"Greenwich", 44, 0, 51.29, 0.0}, {"Munich", 49, 11, 48.08, -11.35},
                  {"Quito", 593, 0, -0.13, 78.31}};
    for (const auto& c : cities)
        ASSERT_NO_FATAL_FAILURE(Exec(city, {QString::fromUtf8(c.name), c.country, c.state, c.lat, c.lon}));

    // France: standard offset -1 hour from 1000 on, summer time (one hour
    // more) from 25 March 1990 2 h to 30 September 1990 3 h.
    ASSERT_NO_FATAL_FAILURE(Exec(QStringLiteral("insert into TIME1 (COUNTRY, STATE, DT, ADJUST, TAB) values (?, ?, ?, ?, ?)"),
                                 {33, 0, QDate(1000, 1, 1), -1.0, 133}));
    ASSERT_NO_FATAL_FAILURE(Exec(QStringLiteral("insert into TIME1 (COUNTRY, STATE, DT, ADJUST, TAB) values (?, ?, ?, ?, ?)"),
                                 {49, 0, QDate(1000, 1, 1), -1.0, 149}));
    // TAB links the two tables: country 33 uses 133 and country 49 uses 149. For 133 the row of 25
    // March 1990 sets -1.0 and that of 30 September sets 0.0 again. Table 149 has a single row,
    // with ASK at -1.
    const QString time2 = QStringLiteral("insert into TIME2 (TAB, DT, TM, ADJUST, ASK) values (?, ?, ?, ?, ?)");
    ASSERT_NO_FATAL_FAILURE(Exec(time2, {133, QDate(1000, 1, 1), 0, 0.0, 0}));
    ASSERT_NO_FATAL_FAILURE(Exec(time2, {133, QDate(1990, 3, 25), 2, -1.0, 0}));
    ASSERT_NO_FATAL_FAILURE(Exec(time2, {133, QDate(1990, 9, 30), 3, 0.0, 0}));
    ASSERT_NO_FATAL_FAILURE(Exec(time2, {149, QDate(1000, 1, 1), 0, 0.0, -1}));
}

DialogScript::DialogScript(tStep step) : step_(std::move(step))
{
    // The replaced handler is kept and put back by the destructor, so nested scripts must end in
    // the reverse order of their start. The lambda captures this object, which therefore has to
    // outlive every dialog it serves.
    previous_ = DialogRunner::SetHandler([this](QDialog& dialog) {
        ++Runs;
        dialog.show();
        step_(dialog);
        // A dialog still visible after the step was not closed by it; rejecting it gives the
        // caller a definite result.
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    });
}

DialogScript::~DialogScript() { DialogRunner::SetHandler(std::move(previous_)); }

void TypeLocality(TNewChartDlg& dialog, const QString& text)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.CityEd->setFocus();
    // Selecting the old text makes the first key replace it.
    dialog.CityEd->selectAll();
    QTest::keyClicks(dialog.CityEd, text);
}

void Type(QWidget* widget, const QString& text)
{
    // Nothing is selected here, so the keys go in at the cursor: "x" typed after "33" gives "33x".
    widget->setFocus();
    QTest::keyClicks(widget, text);
}

void Click(QWidget* widget)
{
    // Near the left edge: a check box takes clicks on its box and label only.
    const QPoint at(qMin(8, widget->width() / 2), widget->height() / 2);
    // The click lands 8 pixels from the left, or in the middle of a widget narrower than 16, so 10
    // pixels wide gives 5.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

QString RunTool(const QString& name, const QStringList& args, const QByteArray& input)
{
    QProcess tool;
    tool.start(QString::fromStdString(testpaths::buildDir()) + QStringLiteral("/tools/%1/%1").arg(name), args);
    tool.write(input);
    // Closing the input gives the tool its end of file; one that reads to the end would otherwise
    // wait until the time runs out.
    tool.closeWriteChannel();
    // After 60 seconds a marker text is returned in place of output, so a comparison in the test
    // fails and names the tool.
    if (!tool.waitForFinished(60000))
        return QStringLiteral("<%1 did not finish>").arg(name);
    // Error output follows standard output with no separator, so a tool that should be silent on
    // errors can be checked with one comparison.
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed() +
           QString::fromUtf8(tool.readAllStandardError()).trimmed();
}
