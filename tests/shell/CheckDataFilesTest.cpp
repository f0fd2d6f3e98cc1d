// The start-up data check on fake data sets: empty files stand in for the
// databases, since the check only looks for files and copies them.

#include "shell/CheckDataFiles.h"
#include "tests/shell/ShellFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("Software\\QuintaraCheckTest");

void writeFile(const QString& path, const QByteArray& content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

/// A complete fake data set under root (ends with "/"), read-only when asked.
void makeDataSet(const QString& root, bool readOnly = false)
{
    for (const QString& file : DataFileTable()) {
        writeFile(root + file, file.toUtf8());
        if (readOnly)
            QFile::setPermissions(root + file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

class CheckDataFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shelltest::ClearRegistry(kKey);
        env.ProgramFolder = dir.filePath(QStringLiteral("bin")) + QLatin1Char('/');
        env.InstalledDataFolder = dir.filePath(QStringLiteral("share/quintara")) + QLatin1Char('/');
        env.DocumentsFolder = dir.filePath(QStringLiteral("Documents")) + QLatin1Char('/');
        env.RegistryKey = kKey;
        env.MissingClient = [] { return QString(); };
        QDir().mkpath(env.ProgramFolder);
        QDir().mkpath(env.DocumentsFolder);
        documentsRoot = env.DocumentsFolder + QStringLiteral("quintara/");
    }

    QString storedRoot() const { return shelltest::StoredValue(kKey, QStringLiteral("Parameters"), QStringLiteral("DocumentRoot")); }

    QTemporaryDir dir;
    tDataFileCheckEnv env;
    QString documentsRoot;
    shelltest::tRecorder recorder;
};

TEST_F(CheckDataFilesTest, FirstRunCopiesTheInstalledSetAndSecondRunChangesNothing)
{
    makeDataSet(env.InstalledDataFolder, true);
    writeFile(env.InstalledDataFolder + QStringLiteral("html/cgi-text/prev.html"));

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
    writeFile(own, "my own page");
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
    struct tCase {
        const char* missing;
    } cases[] = {{"dbfiles/charts.adb"}, {"html/cgi-text/natal02.html"}, {"html/cgi-text/trans.html"}};
    makeDataSet(env.InstalledDataFolder);
    for (const tCase& c : cases) {
        QDir(documentsRoot).removeRecursively();
        makeDataSet(documentsRoot);
        QFile::remove(documentsRoot + QLatin1String(c.missing));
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
    recorder.DialogAnswer = chosen + QStringLiteral("dbfiles/astro.adb");

    ASSERT_TRUE(CheckDataFiles(env));
    EXPECT_EQ(recorder.DialogTitles, QStringList{QStringLiteral("Find file astro.adb")});
    EXPECT_EQ(CheckedDocumentRoot(), chosen);
    EXPECT_EQ(storedRoot(), chosen + QStringLiteral("html/"));
}

TEST_F(CheckDataFilesTest, CancelledDialogReportsTheFirstMissingFile)
{
    EXPECT_FALSE(CheckDataFiles(env));
    EXPECT_EQ(recorder.DialogTitles.size(), 1);
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_TRUE(recorder.Messages[0].Text.startsWith(QStringLiteral("File not found: ")));
    EXPECT_TRUE(recorder.Messages[0].Text.endsWith(QStringLiteral("/dbfiles/astro.adb")));
    EXPECT_EQ(storedRoot(), QStringLiteral("<absent>"));
}

TEST_F(CheckDataFilesTest, MissingClientEndsTheCheckFirst)
{
    makeDataSet(documentsRoot);
    env.MissingClient = [] { return QStringLiteral("libfbclient.so.2"); };

    EXPECT_FALSE(CheckDataFiles(env));
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_EQ(recorder.Messages[0].Text, QStringLiteral("File not found: libfbclient.so.2"));
    EXPECT_EQ(storedRoot(), QStringLiteral("<absent>"));
}

TEST(DatabaseClient, IsLoadableOnThisMachine)
{
    const QString missing = MissingDatabaseClient();
    if (missing.contains(QStringLiteral("fbclient")))
        GTEST_SKIP() << "libfbclient2 is not installed";
    EXPECT_EQ(missing, QString());
}

}  // namespace
