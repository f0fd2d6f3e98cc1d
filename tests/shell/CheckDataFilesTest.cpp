// The start-up data check on fake data sets: empty files stand in for the
// databases, since the check only looks for files and copies them.

#include "shell/CheckDataFiles.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/TestPaths.h"

#include "platform/core/RegistryIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs CheckDataFiles on small fake trees in a temporary folder, then tests the real shipped HTML
// templates. The fixture fills one environment with a program, an installed-data and a documents
// folder; a test lays out files there, may store a root, runs the check and looks at four results:
// the return value, CheckedDocumentRoot, the stored DocumentRoot and what the recorder caught.
// Snapshots of the whole tree show whether a run touched the disk. The template part needs no
// fixture: it scans each page with a small tokenizer and a stack of open elements, and then feeds
// that checker a faulty page.
const QString kKey = QStringLiteral("Software\\QuintaraCheckTest");

using shelltest::WriteFile;

/// A complete fake data set under root (ends with "/"), read-only when asked.
void makeDataSet(const QString& root, bool readOnly = false)
{
    for (const QString& file : DataFileTable()) {
        // Each file holds its own relative path as content, so it differs from a page a test
        // writes itself.
        WriteFile(root + file, file.toUtf8());
        // Leaves no write permission, so a copy that merely kept its source's permissions would be
        // read-only and fail the WriteOwner checks.
        if (readOnly)
            QFile::setPermissions(root + file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

class CheckDataFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A DocumentRoot left under the key would steer the choice of root, and the tests that
        // expect "<absent>" would fail.
        shelltest::ClearRegistry(kKey);
        // Paths are built by plain concatenation, so every folder in the environment must end with
        // "/".
        env.ProgramFolder = dir.filePath(QStringLiteral("bin")) + QLatin1Char('/');
        env.InstalledDataFolder = dir.filePath(QStringLiteral("share/quintara")) + QLatin1Char('/');
        env.DocumentsFolder = dir.filePath(QStringLiteral("Documents")) + QLatin1Char('/');
        env.RegistryKey = kKey;
        // An empty name means that the client library is present. The stub keeps the data tests
        // independent of what the machine has installed.
        env.MissingClient = [] { return QString(); };
        // Only the program and documents folders are created. The installed folder and
        // documentsRoot stay absent until a test or the check makes them, which the dialog tests
        // and the "beside the program" test rely on.
        QDir().mkpath(env.ProgramFolder);
        QDir().mkpath(env.DocumentsFolder);
        documentsRoot = env.DocumentsFolder + QStringLiteral("quintara/");
    }

    // The stored value is the root's "html/" folder, while CheckedDocumentRoot gives the root
    // itself: "X/html/" against "X/". With nothing stored this returns "<absent>".
    QString storedRoot() const { return shelltest::StoredValue(kKey, QStringLiteral("Parameters"), QStringLiteral("DocumentRoot")); }

    // Deletes its folder and everything in it when the fixture is destroyed.
    QTemporaryDir dir;
    tDataFileCheckEnv env;
    QString documentsRoot;
    // Collects messages and file dialogs. Unless a test sets DialogAnswer, a dialog counts as
    // cancelled.
    shelltest::tRecorder recorder;
};

TEST_F(CheckDataFilesTest, FirstRunCopiesTheInstalledSetAndSecondRunChangesNothing)
{
    makeDataSet(env.InstalledDataFolder, true);
    // This page is written apart from the table's files, and it must reach the documents folder as
    // well.
    WriteFile(env.InstalledDataFolder + QStringLiteral("html/cgi-text/prev.html"));

    ASSERT_TRUE(CheckDataFiles(env));
    EXPECT_TRUE(recorder.Messages.isEmpty());
    EXPECT_TRUE(recorder.DialogTitles.isEmpty());
    EXPECT_EQ(storedRoot(), documentsRoot + QStringLiteral("html/"));
    EXPECT_EQ(CheckedDocumentRoot(), documentsRoot);
    EXPECT_TRUE(QFileInfo(documentsRoot + QStringLiteral("html/tmp")).isDir());
    EXPECT_TRUE(QFileInfo(documentsRoot + QStringLiteral("html/cgi-text/prev.html")).isFile());
    for (const QString& file : DataFileTable()) {
        const QFileInfo copy(documentsRoot + file);
        ASSERT_TRUE(copy.isFile()) << file.toStdString();
        EXPECT_TRUE(copy.permissions() & QFile::WriteOwner) << file.toStdString();
    }

    // Taken after the first run, so that any file the second run adds, removes or changes in the
    // snapshot's terms shows up.
    const QStringList before = shelltest::TreeSnapshot(dir.path());
    const QString iniBefore = storedRoot();
    ASSERT_TRUE(CheckDataFiles(env));
    EXPECT_EQ(shelltest::TreeSnapshot(dir.path()), before);
    EXPECT_EQ(storedRoot(), iniBefore);
    EXPECT_TRUE(recorder.Messages.isEmpty());
}

TEST_F(CheckDataFilesTest, CopyNeverOverwritesButMakesExistingFilesWritable)
{
    makeDataSet(env.InstalledDataFolder, true);
    const QString own = documentsRoot + QStringLiteral("html/cgi-text/natal.html");
    WriteFile(own, "my own page");
    // The permission is dropped only after the content is written, since a read-only file could
    // not be filled. The content then proves that the page was kept, and the permission that it
    // was still made writable.
    QFile::setPermissions(own, QFile::ReadOwner);

    ASSERT_TRUE(CheckDataFiles(env));
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("my own page"));
    EXPECT_TRUE(QFileInfo(own).permissions() & QFile::WriteOwner);
}

TEST_F(CheckDataFilesTest, MissingFileNamesItAndWritesNothing)
{
    // A data set in the documents root that lacks one file, in table order.
    // The message names the first missing file in table order.
    struct tCase {
        const char* missing;
        const char* alsoMissing;
    } cases[] = {{"dbfiles/charts.adb", "html/cgi-text/comp2.html"},
                 {"html/cgi-text/natal02.html", "html/cgi-text/sunret.html"},
                 {"html/cgi-text/trans.html", nullptr}};
    // A complete installed set is at hand, yet it must not fill the gap. In the overwrite test the
    // documents root held a single page and the rest was copied; here it lacks only one or two
    // files and is reported instead.
    makeDataSet(env.InstalledDataFolder);
    for (const tCase& c : cases) {
        // Rebuilds the root, so that files removed for the previous case are back. In the first
        // case charts.adb and comp2.html are gone, and the single message names charts.adb only.
        QDir(documentsRoot).removeRecursively();
        makeDataSet(documentsRoot);
        QFile::remove(documentsRoot + QLatin1String(c.missing));
        if (c.alsoMissing)
            QFile::remove(documentsRoot + QLatin1String(c.alsoMissing));
        // The recorder lives for the whole test, so without this the second case would count two
        // messages.
        recorder.Messages.clear();
        const QStringList before = shelltest::TreeSnapshot(dir.path());

        EXPECT_FALSE(CheckDataFiles(env)) << c.missing;
        ASSERT_EQ(recorder.Messages.size(), 1) << c.missing;
        EXPECT_EQ(recorder.Messages[0].Text, QStringLiteral("File not found: ") + documentsRoot + QLatin1String(c.missing));
        EXPECT_EQ(shelltest::TreeSnapshot(dir.path()), before) << c.missing;
        EXPECT_EQ(storedRoot(), QStringLiteral("<absent>")) << c.missing;
    }
}

TEST_F(CheckDataFilesTest, StoredRootIsUsedWithoutWriting)
{
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere")) + QLatin1Char('/');
    makeDataSet(elsewhere);
    // The installed set is there as a temptation: the unchanged snapshot shows that a valid stored
    // root prevents the copy.
    makeDataSet(env.InstalledDataFolder);
    shelltest::Store(kKey, QStringLiteral("Parameters"), QStringLiteral("DocumentRoot"), elsewhere + QStringLiteral("html/"));
    const QStringList before = shelltest::TreeSnapshot(dir.path());

    ASSERT_TRUE(CheckDataFiles(env));
    EXPECT_EQ(CheckedDocumentRoot(), elsewhere);
    EXPECT_EQ(storedRoot(), elsewhere + QStringLiteral("html/"));
    EXPECT_EQ(shelltest::TreeSnapshot(dir.path()), before);
}

TEST_F(CheckDataFilesTest, StoredValueThatNamesNoHtmlFolderFallsBackToDocuments)
{
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere")) + QLatin1Char('/');
    // The set at this place is complete, so only the form of the stored value can be the reason
    // for passing it over. The check then replaces that value.
    makeDataSet(elsewhere);
    makeDataSet(documentsRoot);
    // The root itself instead of its "html" folder.
    shelltest::Store(kKey, QStringLiteral("Parameters"), QStringLiteral("DocumentRoot"), elsewhere);

    ASSERT_TRUE(CheckDataFiles(env));
    EXPECT_EQ(CheckedDocumentRoot(), documentsRoot);
    EXPECT_EQ(storedRoot(), documentsRoot + QStringLiteral("html/"));
}

TEST_F(CheckDataFilesTest, DataSetBesideTheProgramIsRecorded)
{
    // Without a stored root the program's own folder is tried first; the
    // root that passes must be the one the settings then open.
    makeDataSet(env.ProgramFolder);

    ASSERT_TRUE(CheckDataFiles(env));
    EXPECT_EQ(CheckedDocumentRoot(), env.ProgramFolder);
    EXPECT_EQ(storedRoot(), env.ProgramFolder + QStringLiteral("html/"));
    EXPECT_FALSE(QFileInfo::exists(documentsRoot));
}

TEST_F(CheckDataFilesTest, WithoutInstalledSetTheDialogChoosesTheRoot)
{
    const QString chosen = dir.filePath(QStringLiteral("usb/data")) + QLatin1Char('/');
    makeDataSet(chosen);
    // The dialog answers with a file, and the root is what remains without "dbfiles/astro.adb":
    // ".../usb/data/dbfiles/astro.adb" gives ".../usb/data/".
    recorder.DialogAnswer = chosen + QStringLiteral("dbfiles/astro.adb");

    ASSERT_TRUE(CheckDataFiles(env));
    EXPECT_EQ(recorder.DialogTitles, QStringList{QStringLiteral("Find file astro.adb")});
    EXPECT_EQ(CheckedDocumentRoot(), chosen);
    EXPECT_EQ(storedRoot(), chosen + QStringLiteral("html/"));
}

TEST_F(CheckDataFilesTest, CancelledDialogReportsTheFirstMissingFile)
{
    EXPECT_FALSE(CheckDataFiles(env));
    // A cancelled dialog is not asked again. Only the start and end of the message are compared,
    // which leaves open which folder it names.
    EXPECT_EQ(recorder.DialogTitles.size(), 1);
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_TRUE(recorder.Messages[0].Text.startsWith(QStringLiteral("File not found: ")));
    EXPECT_TRUE(recorder.Messages[0].Text.endsWith(QStringLiteral("/dbfiles/astro.adb")));
    EXPECT_EQ(storedRoot(), QStringLiteral("<absent>"));
}

// No text object exists yet: the check speaks the language the settings
// record, from the language files beside the program.
TEST_F(CheckDataFilesTest, MessagesFollowTheRecordedLanguage)
{
    ASSERT_TRUE(QFile::copy(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/lang/de.txt"),
                            env.ProgramFolder + QStringLiteral("de.txt")));
    {
        // The inner scope destroys the registry object before the check reads the same key.
        tRegistryIni registry(kKey);
        registry.WriteInteger(QStringLiteral("Language"), QStringLiteral("Current"), 49);
    }
    EXPECT_FALSE(CheckDataFiles(env));
    EXPECT_EQ(recorder.DialogTitles, QStringList{QStringLiteral("Datei astro.adb suchen")});
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_TRUE(recorder.Messages[0].Text.startsWith(QStringLiteral("Datei nicht gefunden: ")))
        << recorder.Messages[0].Text.toStdString();
}

TEST_F(CheckDataFilesTest, MissingClientEndsTheCheckFirst)
{
    // With a complete data set present, the missing client is the only possible cause of failure.
    // The absent root shows that the check stopped before recording one.
    makeDataSet(documentsRoot);
    env.MissingClient = [] { return QStringLiteral("libfbclient.so.2"); };

    EXPECT_FALSE(CheckDataFiles(env));
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_EQ(recorder.Messages[0].Text, QStringLiteral("File not found: libfbclient.so.2"));
    EXPECT_EQ(storedRoot(), QStringLiteral("<absent>"));
}

TEST(DatabaseClient, IsLoadableOnThisMachine)
{
    // Calls the real probe, not the fixture's stub, so the result depends on the machine. The
    // first assertion adds an installation hint; the second shows any other name returned.
    const QString missing = MissingDatabaseClient();
    ASSERT_FALSE(missing.contains(QStringLiteral("fbclient"))) << "libfbclient2 is not installed";
    EXPECT_EQ(missing, QString());
}

}  // namespace

namespace templates {

// The page tags the templates may use, with the values their writers know.
const QStringList kTags = {"table", "image", "link", "index", "header", "analysis", "planet", "text",
                           "include", "hidden", "options", "menu", "transits", "compareday", "input"};
// Names and values are lower-cased before the lookup, so entries in these lists must be lower
// case.
const QStringList kTableTypes = {"planethouse", "list", "planets", "planetsext", "signtypes",
                                 "aspects", "values", "numero", "chinese"};
const QStringList kInputNames = {"langmenu", "adjust", "date", "date2", "d1year", "d2year", "d1month",
                                 "d2month", "d1day", "d2day", "time", "time2", "d1hour", "d2hour",
                                 "d1min", "d2min", "name", "firstname", "sex", "dformat", "nohouses",
                                 "housestype", "city", "citylist"};
// The HTML the templates are written in; every other element is a fault.
const QStringList kContainers = {"html", "head", "title", "style", "body", "h1", "h2", "p", "div",
                                 "table", "tr", "td", "th", "form", "b", "i"};
// These elements have no content and never go on the stack of open elements.
const QStringList kVoid = {"meta", "br", "input", "img", "hr"};

/// The faults of one template: unknown page tags or values, unknown or
/// badly nested HTML elements. Empty when the page is sound.
QStringList faults(const QString& text)
{
    QStringList found;
    // Open elements, the innermost last.
    QStringList open;
    // Group 1 is the kind: "#" for a page tag, "/" for a closing tag, "!" for a declaration, empty
    // for an opening tag. Group 2 is the name, and group 3 the rest up to the first ">".
    static const QRegularExpression token(QStringLiteral("<(#|/|!)?([A-Za-z0-9]+)([^>]*)>"));
    // A value is either quoted, and may then hold spaces, or runs to the next space.
    static const QRegularExpression parameter(QStringLiteral("([a-z0-9]+)=(\"[^\"]*\"|\\S+)"));
    bool sawDoctype = false;
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString kind = m.captured(1);
        const QString name = m.captured(2).toLower();
        if (kind == QLatin1String("!")) {
            sawDoctype = sawDoctype || name == QLatin1String("doctype");
            continue;
        }
        if (kind == QLatin1String("#")) {
            if (!kTags.contains(name))
                found << QStringLiteral("unknown page tag ") + name;
            QMap<QString, QString> params;
            for (auto p = parameter.globalMatch(m.captured(3).toLower()); p.hasNext();) {
                const QRegularExpressionMatch pm = p.next();
                // When a parameter is repeated, the last value wins.
                params.insert(pm.captured(1), pm.captured(2).remove(QLatin1Char('"')));
            }
            if (name == QLatin1String("table") && params.contains(QStringLiteral("type"))
                && !kTableTypes.contains(params.value(QStringLiteral("type"))))
                found << QStringLiteral("unknown table type ") + params.value(QStringLiteral("type"));
            // Unlike a table, which may omit its type, an input must have a name: a missing one
            // gives an empty value, which is not in the list.
            if (name == QLatin1String("input") && !kInputNames.contains(params.value(QStringLiteral("name"))))
                found << QStringLiteral("unknown input ") + params.value(QStringLiteral("name"));
            // toInt gives 0 for absent or non-numeric text, so one comparison covers those as well
            // as zero and negative numbers.
            if (name == QLatin1String("text") && params.value(QStringLiteral("value")).toInt() <= 0)
                found << QStringLiteral("text tag without a text number");
            continue;
        }
        if (kVoid.contains(name))
            continue;
        if (!kContainers.contains(name)) {
            // The element is reported but not pushed, so it cannot cause nesting faults further
            // on.
            found << QStringLiteral("unexpected element ") + name;
            continue;
        }
        // Only opening and closing tags of known containers get here. A closing tag takes the
        // innermost element off even when the names differ; the test for an empty stack must come
        // first, as takeLast needs an element.
        if (kind.isEmpty()) {
            open << name;
        } else if (open.isEmpty() || open.takeLast() != name) {
            found << QStringLiteral("misplaced </%1>").arg(name);
        }
    }
    if (!sawDoctype)
        found << QStringLiteral("no doctype");
    if (!open.isEmpty())
        found << QStringLiteral("unclosed ") + open.join(QLatin1Char(' '));
    return found;
}

}  // namespace templates

TEST(ShippedTemplates, AreSoundPagesOfThePageTagVocabulary)
{
    const QDir dir(shelltest::TemplateSourceDir());
    QStringList names = dir.entryList({QStringLiteral("*.html")}, QDir::Files);
    // Every template the check requires, and the previsions page.
    for (const QString& file : DataFileTable()) {
        // The table also lists database files, which are not templates.
        if (file.startsWith(QLatin1String("html/"))) {
            EXPECT_TRUE(names.contains(QFileInfo(file).fileName())) << file.toStdString();
        }
    }
    EXPECT_TRUE(names.contains(QStringLiteral("prev.html")));

    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QString text = QString::fromUtf8(file.readAll());
        const qsizetype styleStart = text.indexOf(QLatin1String("<style>"));
        const qsizetype styleEnd = text.indexOf(QLatin1String("</style>"));
        // CSS is not markup, so it is cut out, while both tags stay to keep the nesting balanced.
        // 7 is the length of "<style>": in "<style>a{}</style>" the end tag is at 10, and 10 - 0 -
        // 7 = 3 characters go.
        if (styleStart >= 0 && styleEnd > styleStart)
            text.remove(styleStart + 7, styleEnd - styleStart - 7);
        EXPECT_EQ(templates::faults(text), QStringList()) << name.toStdString();
    }
    // The checker itself finds the faults it is there for.
    const QStringList expected = {QStringLiteral("unknown page tag chart"), QStringLiteral("unknown table type x"),
                                  QStringLiteral("unknown input q"), QStringLiteral("misplaced </div>"),
                                  QStringLiteral("unexpected element font"), QStringLiteral("unclosed body")};
    // Faults come in page order, with unclosed elements last. Here "</div>" takes "p" off the
    // stack and is reported, "font" is never pushed, and "body" is left over.
    EXPECT_EQ(templates::faults(QStringLiteral("<!DOCTYPE html><body><p><#chart><#table type=x><#input name=q></div>"
                                               "<font>")),
              expected);
}
