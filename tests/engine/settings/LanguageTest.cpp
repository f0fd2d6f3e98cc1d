/*
 * Checks how the settings and the text object share the chosen language: a change of language
 * drops the cached records, the stored number is selected on loading, and the help file follows
 * it. The tests use one registry key, which the fixture empties before and after each of them. The
 * text object is created outside the settings object or detached from it first, because the
 * settings save once more when they are destroyed.
 */
#include "engine/settings/PCOptions.h"

#include "engine/texts/PCLanguage.h"
#include "platform/core/RegistryIni.h"
#include "tests/engine/settings/FakePointsTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override { erase(); }
    void TearDown() override { erase(); }
    static void erase()
    {
        tRegistryIni registry(TPCOptions::DefaultRegistryKey());
        registry.EraseSection(QString());
    }
    QTemporaryDir folder;
    // Built anew for each test, so the read counters start at 0.
    FakePointsTable table = FakePointsTable::Standard();
};

TEST_F(LanguageTest, ChangeOfLanguageReloadsTheRecordsOnce)
{
    tPCLanguage language(nullptr, folder.path(), folder.path());
    TOptions options(&language, &table);
    EXPECT_EQ(options.BodyItem(1).NAME, "row 1");
    // The rows change while the point list is already cached; without the changed flag the next
    // request would still answer "row 1".
    table.Row(1).NAME = "Soleil";
    table.Row(-11).NAME = "Conjonction";
    // The next record request consumes this flag: it reads the points again and clears it, so
    // later requests do not reload.
    language.SetChanged(true);
    EXPECT_EQ(options.BodyItem(1).NAME, "Soleil");
    EXPECT_FALSE(language.Changed());
    EXPECT_EQ(options.AspectItem(1).NAME, "Conjonction");
    EXPECT_EQ(table.bodyReads, 2);
    EXPECT_EQ(table.styleReads, 1);  // emptied with the points, read once after
}

TEST_F(LanguageTest, StoredLanguageIsSelectedAtLoadAndSavedBack)
{
    tRegistryIni registry(TPCOptions::DefaultRegistryKey());
    registry.WriteInteger("Language", "Current", 33);
    // Declared outside the inner block so that it outlives the settings object, whose destructor
    // still saves.
    tPCLanguage language(registry.KeySettings(), folder.path(), folder.path());
    {
        TPCOptions options(&language, &table, tRegionalSettings(QLocale::c()));
        EXPECT_EQ(language.LanguageNumber(), 33);
        EXPECT_TRUE(options.GetHelpFile().endsWith("/help/en.html"));  // no fr.html installed
        EXPECT_EQ(options.SignItem(2).NAME, language.GetText(2));
        language.SetLanguage(49);
    }
    // A fresh registry object is opened after the inner block has ended, so 49 is what was really
    // left in the store.
    tRegistryIni reread(TPCOptions::DefaultRegistryKey());
    EXPECT_EQ(reread.ReadInteger("Language", "Current", -1), 49);
}

TEST_F(LanguageTest, HelpFileOfTheLanguageWhenInstalled)
{
    // The help folder is looked up beside the executable, not in the temporary folder, so the test
    // has to create it there and remove it itself.
    const QString helpFolder = QCoreApplication::applicationDirPath() + "/help";
    const bool created = QDir().mkpath(helpFolder);
    ASSERT_TRUE(created) << "cannot create " << helpFolder.toStdString();
    QFile help(helpFolder + "/de.html");
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    tRegistryIni registry(TPCOptions::DefaultRegistryKey());
    registry.WriteInteger("Language", "Current", 49);
    tPCLanguage language(registry.KeySettings(), folder.path(), folder.path());
    TPCOptions options(&language, &table, tRegionalSettings(QLocale::c()));
    EXPECT_EQ(options.GetHelpFile(), helpFolder + "/de.html");
    EXPECT_EQ(options.ApplicationHelpFile, helpFolder + "/de.html");
    QDir(helpFolder).removeRecursively();
}

}  // namespace

namespace {

TEST_F(LanguageTest, SavingAfterTheTextObjectIsGoneKeepsItsLanguage)
{
    tRegistryIni registry(TPCOptions::DefaultRegistryKey());
    {
        TPCOptions options(nullptr, &table, tRegionalSettings(QLocale::c()));
        {
            tPCLanguage language(registry.KeySettings(), folder.path(), folder.path());
            options.SetLanguageObject(&language);
            language.SetLanguage(31);
            // Detaching comes before the text object's scope ends; otherwise the settings would
            // keep a pointer to a destroyed object and use it in the save below.
            options.SetLanguageObject(nullptr);
        }
        // With no text object attached, this save must leave the 31 in place instead of writing a
        // default over it.
        options.Save();
    }
    EXPECT_EQ(registry.ReadInteger("Language", "Current", -1), 31);
}

}  // namespace
