/*
 * Exercises a settings store that keeps typed values by section and name under a
 * backslash-separated key, in an INI file. Most tests write through one store object and read back
 * through the same object, a second one or the file itself, so that caching, text format and type
 * conversion are all covered. The fixture supplies a key for each test and tidies up after it. The
 * plain tests at the end do their own tidying: they cover the number conversion, the underlying
 * settings object and the reporting of failed writes.
 */
#include "platform/core/RegistryIni.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Each test works under a key of its own so the cases stay independent.
class RegistryIniTest : public ::testing::Test {
protected:
    // Runs after each test of the fixture, even when an assertion has ended it early. The default
    // locale belongs to the whole process, so a test that sets a comma locale would otherwise
    // change the number handling of the tests after it.
    void TearDown() override
    {
        tRegistryIni store(key());
        store.EraseSection(QString());
        QLocale::setDefault(QLocale::c());
    }
    // The running test's name is the last part of the key. There must be a current test, which
    // holds in the test bodies and in TearDown alike, so both reach the same key.
    QString key() const
    {
        return QStringLiteral("Software\\Test\\") +
               QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
};

TEST_F(RegistryIniTest, AbsentValuesAnswerTheDefault)
{
    tRegistryIni store(key());
    EXPECT_FALSE(store.ValueExists("Parameters", "Zoom"));
    EXPECT_EQ(store.ReadString("Parameters", "Birthplace", "Paris"), "Paris");
    EXPECT_EQ(store.ReadInteger("Parameters", "DefaultGraphic", 11), 11);
    EXPECT_TRUE(store.ReadBool("Parameters", "Toolbar", true));
    EXPECT_DOUBLE_EQ(store.ReadFloat("Parameters", "Zoom", 1.0), 1.0);
}

TEST_F(RegistryIniTest, ValuesReadBackWithTheirTypes)
{
    {
        // This store is destroyed at the end of the block, so the reads below go through a new
        // object and not the one that wrote.
        tRegistryIni store(key());
        store.WriteString("Display", "natal", "header,table,analysis");
        store.WriteInteger("Parameters", "Country", -49);
        store.WriteBool("Parameters", "Header", false);
        store.WriteFloat("Parameters", "Longitude", -2.2, 2);
        // The sum is 0.30000000000000004 as a double, not 0.3. With no number of decimals given,
        // the text must keep enough digits to return exactly that value, hence the plain equality
        // below.
        store.WriteFloat("Parameters", "Zoom", 0.1 + 0.2);
    }
    tRegistryIni store(key());
    EXPECT_EQ(store.ReadString("Display", "natal", QString()), "header,table,analysis");
    EXPECT_EQ(store.ReadInteger("Parameters", "Country", 0), -49);
    EXPECT_FALSE(store.ReadBool("Parameters", "Header", true));
    EXPECT_DOUBLE_EQ(store.ReadFloat("Parameters", "Longitude", 0), -2.2);
    EXPECT_EQ(store.ReadFloat("Parameters", "Zoom", 0), 0.1 + 0.2);  // bit-exact round trip
}

TEST_F(RegistryIniTest, DoublesAreWrittenWithAPointUnderACommaLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    tRegistryIni store(key());
    store.WriteFloat("Parameters", "Latitude", 48.52, 2);
    // Reading the value as a string shows the stored text itself; a float read alone would also
    // pass if a comma were written and accepted back.
    EXPECT_EQ(store.ReadString("Parameters", "Latitude", QString()), "48.52");
    EXPECT_DOUBLE_EQ(store.ReadFloat("Parameters", "Latitude", 0), 48.52);
}

TEST_F(RegistryIniTest, FileLivesInTheUserConfigurationFolderUnderTheKeyPath)
{
    tRegistryIni store(key());
    store.WriteInteger("Parameters", "HtmlTemplate", 3);
    // Without this the value could still be waiting in memory when the file is opened below.
    store.Flush();
    const QString configHome = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    // The test needs XDG_CONFIG_HOME in its environment and stops here when it is unset.
    ASSERT_FALSE(configHome.isEmpty());
    EXPECT_TRUE(store.FileName().startsWith(configHome + "/")) << store.FileName().toStdString();
    QFile file(store.FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The first part of the key, Software, is missing from the expected line because it is the INI
    // group header; the remaining parts are joined to the section and name by backslashes.
    EXPECT_TRUE(text.contains("Test\\" + QString::fromLatin1(::testing::UnitTest::GetInstance()
                                                                 ->current_test_info()
                                                                 ->name()) +
                              "\\Parameters\\HtmlTemplate=3"))
        << text.toStdString();
}

TEST_F(RegistryIniTest, EraseSectionRemovesOnlyThatSection)
{
    tRegistryIni store(key());
    store.WriteString("Parameters", "DocumentRoot", "/data/quintara/html/");
    store.WriteInteger("Parameters", "Zodiac", 1);
    store.WriteInteger("Language", "Current", 33);
    EXPECT_TRUE(store.SectionExists("Parameters"));
    store.EraseSection("Parameters");
    EXPECT_FALSE(store.SectionExists("Parameters"));
    EXPECT_FALSE(store.ValueExists("Parameters", "Zodiac"));
    EXPECT_EQ(store.ReadInteger("Language", "Current", -1), 33);
}

TEST_F(RegistryIniTest, SectionValuesListNamesAndTexts)
{
    tRegistryIni store(key());
    // Written as 49 then 33 but expected back as 33 then 49: the listing is ordered by name, not
    // by time of writing.
    store.WriteString("LanguageNames", "49", "Deutsch");
    store.WriteString("LanguageNames", "33", "Fran\u00e7ais");
    const auto values = store.ReadSectionValues("LanguageNames");
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0].first, "33");
    EXPECT_EQ(values[0].second, QString::fromUtf8("Fran\u00e7ais"));
    EXPECT_EQ(values[1].second, "Deutsch");
    EXPECT_EQ(store.ReadSection("LanguageNames"), QStringList({"33", "49"}));
}

TEST_F(RegistryIniTest, HandEditedCommaTextsAndNumbersStillRead)
{
    tRegistryIni store(key());
    store.WriteInteger("Parameters", "State", 2);
    // Puts the store's own change on disk before the lines are appended by hand, so that a later
    // write does not compete with them.
    store.Flush();
    {
        QFile file(store.FileName());
        ASSERT_TRUE(file.open(QIODevice::Append));
        // Splits the key as the file does: the part before the first separator becomes the group
        // header [Software], the rest, Test and the test's name, the prefix of each line.
        const QByteArray group = "\n[" + key().replace('\\', '/').section('/', 0, 0).toUtf8() + "]\n";
        const QByteArray prefix = key().replace('\\', '/').section('/', 1).replace('/', '\\').toUtf8();
        // An unquoted comma makes QSettings read a value as a list of strings, so the store has to
        // join "name,aspects" again and to take "1,5" as 1.5.
        file.write(group + prefix + "\\Display\\compare2=name,aspects\n" + prefix +
                   "\\Parameters\\Zoom=1,5\n" + prefix + "\\Parameters\\Header=true\n" + prefix +
                   "\\Parameters\\Country=abc\n");
    }
    tRegistryIni reread(key());
    EXPECT_EQ(reread.ReadString("Display", "compare2", QString()), "name,aspects");
    EXPECT_DOUBLE_EQ(reread.ReadFloat("Parameters", "Zoom", 0), 1.5);
    EXPECT_TRUE(reread.ReadBool("Parameters", "Header", false));
    EXPECT_EQ(reread.ReadInteger("Parameters", "Country", 7), 7);  // unreadable: the default
}

TEST(FloatText, AlwaysUsesAPoint)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(tRegistryIni::FloatToText(2.2, 2), "2.20");
    EXPECT_EQ(tRegistryIni::FloatToText(-0.5), "-0.5");
    bool ok = false;
    EXPECT_DOUBLE_EQ(tRegistryIni::TextToFloat(" 12.34 ", &ok), 12.34);
    EXPECT_TRUE(ok);
    // The flag was true from the call before, so this also shows that a failed conversion resets
    // it.
    tRegistryIni::TextToFloat("north", &ok);
    EXPECT_FALSE(ok);
    QLocale::setDefault(QLocale::c());
}

}  // namespace

namespace {

TEST(RegistryIniKeySettings, SeesTheSameValuesRelativeToTheKey)
{
    tRegistryIni store("Software\\Test\\KeySettings");
    QSettings* settings = store.KeySettings();
    // QSettings separates groups with a slash, so this path is section Language, name Current.
    // Each side sees the other's change without a flush.
    settings->setValue("Language/Current", 49);
    EXPECT_EQ(store.ReadInteger("Language", "Current", -1), 49);
    store.WriteString("LanguageNames", "33", "Francais");
    EXPECT_EQ(settings->value("LanguageNames/33").toString(), "Francais");
    store.EraseSection(QString());
}

}  // namespace

namespace {

// A folder where the settings file should be: the first object whose
// changes cannot be written reports the file once; reading stays silent.
TEST(RegistryIniWriteFailure, IsReportedOncePerFile)
{
    QStringList reported;
    const auto previous =
        tRegistryIni::SetWriteFailureHandler([&reported](const QString& file) { reported << file; });
    const QString file = tRegistryIni("Software\\Test\\Blocked").FileName();
    QFile::remove(file);
    // A directory in the file's place cannot be opened for writing, which makes the failure
    // certain whatever the user's permissions are.
    ASSERT_TRUE(QDir().mkpath(file));
    {
        tRegistryIni reader("Software\\Test\\Blocked");
        EXPECT_EQ(reader.ReadString("Parameters", "Birthplace", "Paris"), "Paris");
        // With no change pending there is nothing to write, so the flush succeeds even here.
        EXPECT_TRUE(reader.Flush());
    }
    EXPECT_TRUE(reported.isEmpty());
    {
        tRegistryIni writer("Software\\Test\\Blocked");
        writer.WriteInteger("Parameters", "HouseOrb", 2);
        EXPECT_FALSE(writer.Flush());
        // Repeated on purpose: each flush still returns false, while the handler is not called a
        // second time.
        EXPECT_FALSE(writer.Flush());
    }
    // A new object on the same file, destroyed at the end of the statement. The list below still
    // holds a single entry, so the memory of what was reported outlives the object that reported
    // it.
    tRegistryIni("Software\\Test\\Blocked").WriteString("Parameters", "Birthplace", "Lyon");
    EXPECT_EQ(reported, QStringList{file});
    EXPECT_TRUE(QDir(file).removeRecursively());
    tRegistryIni::SetWriteFailureHandler(previous);
}

}  // namespace
