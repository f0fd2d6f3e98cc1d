/*
 * Checks the stored settings through their whole life: constructing the object loads the registry
 * key, fills gaps from the defaults and the locale, opens the databases and passes values on to
 * the charts; saving, also done by the destructor, writes them back. Tests therefore prepare the
 * store first, then construct, and often close an inner block before reading the store again. The
 * fixture empties the key around each test and restores the process-wide chart settings. Orb and
 * visibility changes go to the in-memory points table instead of the registry.
 */
#include "engine/settings/PCOptions.h"

#include "engine/chart/ChartHooks.h"
#include "engine/settings/SettingsTable.h"
#include "engine/texts/PCLanguage.h"
#include "platform/core/RegistryIni.h"
#include "tests/engine/settings/FakePointsTable.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

#include <string>

namespace {

const QString kKey = TPCOptions::DefaultRegistryKey();

// Every test starts and ends with an empty settings key.
class PCOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { erase(); }
    void TearDown() override
    {
        erase();
        // Constructing the settings overwrites the process-wide chart settings, so without this
        // reset one test's house orb or date format would reach the next.
        ChartSettings() = tChartSettings();
    }
    static void erase()
    {
        tRegistryIni registry(kKey);
        registry.EraseSection(QString());
        registry.Flush();
    }
    static tRegistryIni& registry()
    {
        // One registry object serves all tests of the run; it is created on first use and is
        // separate from the one inside the settings object.
        static tRegistryIni store(kKey);
        return store;
    }
    FakePointsTable table = FakePointsTable::Standard();
};

struct EmptyCase {
    const char* name;
    const char* locale;
    // The values expected from the locale when the store holds none.
    int country, measure, time, date;
};

class EmptyConfiguration : public PCOptionsTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyConfiguration, GivesTheDefaultsAndTheNationalValues)
{
    const EmptyCase& c = GetParam();
    // The store is empty here, so every value checked below comes from the built-in defaults or
    // from this locale.
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale(QString::fromLatin1(c.locale))));
    EXPECT_EQ(options.Birthplace, "Paris");
    EXPECT_EQ(options.Zoom, 1.0);
    EXPECT_EQ(options.HtmlTemplate, 1);
    EXPECT_EQ(options.DefaultGraphic, 11);
    EXPECT_EQ(options.Margins, (tPageMargins{1500, 1500, 1500, 1500}));
    EXPECT_TRUE(options.Toolbar && options.Formatbar && options.Graphicbar && options.Statusbar);
    EXPECT_TRUE(options.Header);
    EXPECT_TRUE(options.ShowSymbol);
    EXPECT_FALSE(options.ShowDegree);
    EXPECT_EQ(options.StartGraphic, 1) << "the Ascendant at 9 o'clock";
    EXPECT_EQ(options.GetChartTable(), "CHARTS");
    EXPECT_EQ(options.GetAnalysisTable(), "analysis");
    EXPECT_FALSE(options.Footer.isEmpty());
    EXPECT_EQ(options.GetFont(), tFontSpec());
    // The default place is Paris itself, whatever the locale.
    EXPECT_DOUBLE_EQ(options.Latitude, 48.52);
    // Coordinates are written as degrees and minutes with east negative: 48.52 is 48 degrees 52
    // minutes north, and -2.20 is 2 degrees 20 minutes east.
    EXPECT_DOUBLE_EQ(options.Longitude, -2.20);
    EXPECT_EQ(options.Country, 33);
    EXPECT_EQ(options.MeasureUnit(), c.measure);
    EXPECT_EQ(options.TimeFormat(), c.time);
    EXPECT_EQ(options.DateFormat(), c.date);
}

TEST_P(EmptyConfiguration, AStoredPlaceWithoutCountryTakesTheNationalCountry)
{
    const EmptyCase& c = GetParam();
    // A stored name is enough to keep the default place away: the coordinates stay 0 instead of
    // those of Paris, and the country comes from the locale instead of being 33.
    registry().WriteString("Parameters", "Birthplace", "Lyon");
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale(QString::fromLatin1(c.locale))));
    EXPECT_EQ(options.Birthplace, "Lyon");
    EXPECT_EQ(options.Country, c.country);
    EXPECT_EQ(options.Latitude, 0.0);
}

// The numbers are country, measure unit, time format and date format. The C locale shares country
// 1 with the American one but otherwise gives the same values as the German and French ones.
INSTANTIATE_TEST_SUITE_P(Locales, EmptyConfiguration,
                         ::testing::Values(EmptyCase{"C", "C", 1, 0, 1, 1},
                                           EmptyCase{"German", "de_DE", 49, 0, 1, 1},
                                           EmptyCase{"French", "fr_FR", 33, 0, 1, 1},
                                           EmptyCase{"American", "en_US", 1, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PCOptionsTest, StoredNationalValuesWinOverTheLocale)
{
    // The locale alone would give country 1 and date format 0, and the default place country 33,
    // so 41 and 2 can only come from the store.
    registry().WriteInteger("Parameters", "Country", 41);
    registry().WriteInteger("Parameters", "DateFormat", 2);
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale("en_US")));
    EXPECT_EQ(options.Country, 41);
    EXPECT_EQ(options.DateFormat(), 2);
    EXPECT_EQ(options.TimeFormat(), 0);  // still absent: from the locale
}

TEST_F(PCOptionsTest, EmptyRootBecomesTheDocumentsFolderAndOpensItsDatabases)
{
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale::c()));
    const QString documents = QDir::homePath() + "/Documents/";
    EXPECT_EQ(options.GetDocumentRoot(), documents + "quintara/html/");
    // The folder worked out for an empty root is also written to the store, before any save is
    // asked for.
    EXPECT_EQ(registry().ReadString("Parameters", "DocumentRoot", QString()),
              documents + "quintara/html/");
    EXPECT_EQ(options.DataBaseDir, documents + "quintara/dbfiles/");
    // Loading opens the databases once, after the root has been settled; opening them earlier as
    // well would leave a second entry.
    ASSERT_EQ(table.openedFolders.size(), 1u);
    EXPECT_EQ(table.openedFolders[0], documents + "quintara/dbfiles/");
    EXPECT_TRUE(options.DatabasesOpen());
}

TEST_F(PCOptionsTest, StoredDatabaseFolderWinsAndIsNeverWritten)
{
    // Stored without a closing slash: the folder is opened with one added, but the stored text
    // must stay as it was.
    registry().WriteString("Parameters", "DataBaseDir", "/srv/astro");
    {
        TPCOptions options(nullptr, &table, tRegionalSettings(QLocale::c()));
        EXPECT_EQ(table.openedFolders.back(), "/srv/astro/");
        // The destructor at the end of this block saves, which gives the changed folder its chance
        // to reach the store.
        options.DataBaseDir = "/elsewhere/";
    }
    EXPECT_EQ(registry().ReadString("Parameters", "DataBaseDir", QString()), "/srv/astro");
}

TEST_F(PCOptionsTest, DatabaseFailureIsReported)
{
    // Set before construction, because the constructor is what opens the databases. A failure does
    // not stop it; the message is kept for the caller.
    table.failOpeningWith = "File not found: astro.adb";
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale::c()));
    EXPECT_FALSE(options.DatabasesOpen());
    EXPECT_EQ(options.DatabaseError(), "File not found: astro.adb");
}

struct RootCase {
    const char* name;
    const char* root;
    const char* dataBaseDir;
};

// The folder rule is a static function of the root alone, so these cases need neither the registry
// nor the points table.
class DatabaseFolderOfRoot : public ::testing::TestWithParam<RootCase> {};

TEST_P(DatabaseFolderOfRoot, SiblingOfTheHtmlFolder)
{
    EXPECT_EQ(TPCOptions::DataBaseDirOf(GetParam().root), GetParam().dataBaseDir);
}

// A last folder named html, in upper or lower case, is replaced by dbfiles; after any other last
// folder dbfiles is appended. Only the whole last name counts: /srv/html/quintara/html/ keeps its
// first html, and /data/xhtml/ becomes /data/xhtml/dbfiles/. Backslashes come out as forward
// slashes, and a missing closing slash makes no difference.
INSTANTIATE_TEST_SUITE_P(
    Roots, DatabaseFolderOfRoot,
    ::testing::Values(
        RootCase{"html_root", "/home/ann/Documents/quintara/html/", "/home/ann/Documents/quintara/dbfiles/"},
        RootCase{"without_slash", "/data/quintara/html", "/data/quintara/dbfiles/"},
        RootCase{"upper_case", "/data/quintara/HTML/", "/data/quintara/dbfiles/"},
        RootCase{"windows_separators", "C:\\Data\\quintara\\html\\", "C:/Data/quintara/dbfiles/"},
        RootCase{"earlier_html_folder_untouched", "/srv/html/quintara/html/", "/srv/html/quintara/dbfiles/"},
        RootCase{"not_ending_in_html", "/data/quintara/", "/data/quintara/dbfiles/"},
        RootCase{"xhtml_is_not_html", "/data/xhtml/", "/data/xhtml/dbfiles/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PCOptionsTest, ChartTableReadsUpperCased)
{
    registry().WriteString("Parameters", "ChartTable", "mycharts");
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale::c()));
    EXPECT_EQ(options.GetChartTable(), "MYCHARTS");
    // The field itself is upper-cased too, so code that reads it directly sees the same name as
    // the getter returns.
    EXPECT_EQ(options.FChartTable, "MYCHARTS");
}

TEST_F(PCOptionsTest, FontWithACharacterSetTakesTheSansFace)
{
    registry().WriteString("Font", "Name", "Garamond");
    registry().WriteInteger("Font", "Size", 13);
    // A character set other than 0 makes loading replace the stored face but keep the size.
    registry().WriteInteger("Font", "CharSet", 161);
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale::c()));
    EXPECT_EQ(options.GetFont().Name, "Liberation Sans");
    EXPECT_EQ(options.GetFont().Size, 13);
    // With character set 0 the face is kept as given, so the replacement above depends on the
    // character set and not on the name Garamond.
    options.SetFont({"Garamond", 9, 0});
    EXPECT_EQ(options.GetFont(), (tFontSpec{"Garamond", 9, 0}));
}

TEST_F(PCOptionsTest, ResetKeepsTheDataFoldersAndRestoresEverythingElse)
{
    // Each stored value differs from its default, so what the reset kept and what it restored can
    // be told apart afterwards.
    registry().WriteString("Parameters", "DocumentRoot", "/data/quintara/html/");
    registry().WriteString("Parameters", "DataBaseDir", "/data/db/");
    registry().WriteString("Parameters", "ChartTable", "mine");
    registry().WriteString("Parameters", "Zoom", "2.50");
    registry().WriteString("Parameters", "Birthplace", "Lyon");
    registry().WriteInteger("Language", "Current", 33);
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale::c()));
    // Makes sure the stored zoom was really loaded; otherwise finding 1.0 after the reset would
    // prove nothing.
    ASSERT_EQ(options.Zoom, 2.5);
    // Drops what was logged so far, so the count at the end covers the reset alone.
    table.writes.clear();

    options.ResetDefaults();

    EXPECT_EQ(options.GetDocumentRoot(), "/data/quintara/html/");
    EXPECT_EQ(options.DataBaseDir, "/data/db/");
    EXPECT_EQ(table.openedFolders.back(), "/data/db/");
    EXPECT_EQ(options.Zoom, 1.0);
    EXPECT_EQ(options.Birthplace, "Paris");
    EXPECT_EQ(options.GetChartTable(), "CHARTS");
    EXPECT_EQ(registry().ReadInteger("Language", "Current", -1), 33);  // other sections stay

    // The default visibility and orbs reach the points table as well.
    EXPECT_TRUE(table.Row(-11).VISIBLE);
    // Style row -14 is aspect 4, because aspects start after row -10; -15 is aspect 5 and -31 is
    // aspect 21.
    EXPECT_EQ(table.Row(-14).ORB, 8);
    EXPECT_EQ(table.Row(-15).COMPAREORB, 4);
    EXPECT_EQ(table.Row(-31).TRANSITORB, 1);
    EXPECT_EQ(table.Row(22).ORB, 10);
    EXPECT_EQ(table.Row(13).TRANSITORB, 10);
    EXPECT_EQ(table.Row(22).TRANSITORB, 0);
    // Two visibility writes, then three orbs for each of 21 aspects and 14 points, less the
    // transit orb of point 22, which is left alone: 2 + 105 - 1 = 106.
    EXPECT_EQ(table.writes.size(), 2u + 3 * (21 + 14) - 1);
}

TEST_F(PCOptionsTest, OrbChangesReachThePointsTable)
{
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale::c()));
    using C = tOptionsDatabase::tPointColumn;
    // The arguments are point, aspect and value. With aspect 0 the point's row is written, with
    // point 0 the aspect's: aspect 2 goes to row -12.
    options.SetOrb(3, 0, 7);
    options.SetCompareOrb(0, 2, 3);
    options.SetTransitOrb(0, 21, 1);
    options.SetAspectVisible(4, false);
    options.SetOrb(77, 0, 9);  // no such row: nothing written
    const std::vector<std::tuple<int, C, int>> expected = {
        {3, C::ORB, 7}, {-12, C::COMPAREORB, 3}, {-31, C::TRANSITORB, 1}, {-14, C::VISIBLE, 0}};
    // Comparing the whole log checks the order too, and shows that each setter writes one column
    // at once, without a save.
    EXPECT_EQ(table.writes, expected);
    EXPECT_EQ(options.GetOrb(3, 0), 7);
    EXPECT_FALSE(options.AspectVisible(4));
}

TEST_F(PCOptionsTest, SectionListsAndAnalysisSections)
{
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale::c()));
    EXPECT_EQ(options.GetDisplayList(0), QStringList({"header", "table", "analysis"}));
    // A number with no list of its own gets the general list instead of an empty one.
    EXPECT_EQ(options.GetDisplayList(99), QStringList({"header", "table", "analysis"}));
    EXPECT_EQ(options.GetDisplayList(3), QStringList({"name", "aspects", "analysis"}));
    EXPECT_EQ(options.GetDisplayList(6), QStringList({"header", "planets"}));
    options.SetDisplayList(5, {"header", "aspects"});
    EXPECT_EQ(options.GetDisplayList(5), QStringList({"header", "aspects"}));
    EXPECT_EQ(options.GetDisplayList(4), QStringList({"header", "planets"}));
    // An empty list is a choice of its own: it must read back empty and not fall back to the
    // default list.
    options.SetDisplayList(2, {});
    EXPECT_TRUE(options.GetDisplayList(2).isEmpty());

    EXPECT_EQ(options.AnalysisSection(3), 2);
    EXPECT_EQ(options.AnalysisSection(10), 1);
    options.SetAnalysisSection(3, 7);
    EXPECT_EQ(options.AnalysisSection(3), 7);
    // The setter writes to the store straight away, under the module number as the key.
    EXPECT_EQ(registry().ReadInteger("AnalysisSection", "3", -1), 7);
}

TEST_F(PCOptionsTest, HelpFileFallsBackToEnglishAndIsStored)
{
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale::c()));
    EXPECT_TRUE(options.GetHelpFile().endsWith("/help/en.html"));
    // The store gets the bare file name, while the getter returns a full path.
    EXPECT_EQ(registry().ReadString("Parameters", "HelpFile", QString()), "en.html");
    options.SetHelpFile("/opt/quintara/help/de.html");
    EXPECT_EQ(options.ApplicationHelpFile, "/opt/quintara/help/de.html");
    EXPECT_TRUE(options.GetHelpFile().endsWith("/help/de.html"));
}

TEST_F(PCOptionsTest, EmptyBirthplaceAsksTheChooser)
{
    // An entry that is present but empty differs from a missing one, which would give Paris.
    registry().WriteString("Parameters", "Birthplace", "");
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale::c()));
    EXPECT_TRUE(options.GetBirthplace().isEmpty());  // no chooser: stays empty
    // The chooser fills in name, country, state, latitude and longitude, and returns true to have
    // them taken over.
    options.SetBirthplaceChooser([](tPlaceChoice& choice) {
        choice = {"Bern", 41, 2, 46.57, -7.26};
        return true;
    });
    // This call has to come first: asking for the empty birthplace is what runs the chooser, and
    // the fields checked below are filled by it.
    EXPECT_EQ(options.GetBirthplace(), "Bern");
    EXPECT_EQ(options.Country, 41);
    EXPECT_EQ(options.State, 2);
    EXPECT_DOUBLE_EQ(options.Latitude, 46.57);
    EXPECT_DOUBLE_EQ(options.Longitude, -7.26);
}

TEST_F(PCOptionsTest, LoadFillsTheChartSettings)
{
    registry().WriteInteger("Parameters", "AspectTypes", 5);
    registry().WriteBool("Parameters", "HouseCentered", true);
    registry().WriteInteger("Parameters", "HouseOrb", 2);
    // Construction alone must pass the values on; nothing here saves or applies them.
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale("en_US")));
    EXPECT_EQ(ChartSettings().AspectTypes, 5);
    EXPECT_TRUE(ChartSettings().HouseCentered);
    EXPECT_EQ(ChartSettings().HouseOrb, 2);
    EXPECT_EQ(ChartSettings().ShortDateFormat, "mm/dd/yyyy");
}

// A wheel start the user chose is kept, Aries as well as the default.
TEST_F(PCOptionsTest, AStoredWheelStartIsTheUsersChoice)
{
    // 0 is a valid choice and not a sign of a missing value, for which the start would be 1.
    registry().WriteInteger("Parameters", "StartGraphic", 0);
    registry().Flush();
    {
        TPCOptions options(nullptr, &table, tRegionalSettings(QLocale("en_US")));
        EXPECT_EQ(options.StartGraphic, 0);
        options.Save();
    }
    // Read as text with a marker as fallback, so that a deleted entry cannot be taken for a stored
    // 0.
    EXPECT_EQ(tRegistryIni(kKey).ReadString("Parameters", "StartGraphic", "<absent>"), "0");
}

// Values a hand or another program left in the store that are no number of
// the setting's range read as the defaults, and saving puts the defaults in
// their place.
struct GarbageCase {
    const char* name;
    const char* value;
    const char* expectedText;  // what the store holds after a save
};

// A 1 with 308 zeros still fits in a double, so this case is refused by the range and not by
// overflow. It is a named constant because the test case keeps only a pointer to its characters.
const std::string kNumberOf309Digits = "1" + std::string(308, '0');

class GarbageValue : public PCOptionsTest, public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(GarbageValue, ReadsAsTheDefaultAndIsNotWrittenBack)
{
    const GarbageCase& c = GetParam();
    // Without a stored birthplace, unusable coordinates would be replaced by those of Paris, and
    // the expected 0.00 would not appear.
    registry().WriteString("Parameters", "Birthplace", "Lyon");  // the place is the user's
    registry().WriteString("Parameters", c.name, c.value);
    registry().Flush();
    {
        TPCOptions options(nullptr, &table, tRegionalSettings(QLocale("fr_FR")));
        // Looking the setting up by name lets one test body compare numbers of different kinds
        // with their own defaults.
        const tSettingDef& def = SettingsTable::Find("Parameters", c.name);
        EXPECT_EQ(def.Fetch(options), def.Default) << c.name << "=" << c.value;
    }
    // The block above has ended, so the destructor has saved and this new object reads the result.
    tRegistryIni reread(kKey);
    EXPECT_EQ(reread.ReadString("Parameters", c.name, "<absent>"), c.expectedText) << c.name << "=" << c.value;
}

// The cases cover text that is no number, infinity and not-a-number, values outside the range, and
// numbers too large for their type, such as 1e400 for a double. Fractional settings are stored
// with two decimals, hence 1.00 and 0.00.
INSTANTIATE_TEST_SUITE_P(
    Settings, GarbageValue,
    ::testing::Values(GarbageCase{"Latitude", "inf", "0.00"}, GarbageCase{"Latitude", "1000", "0.00"},
                      GarbageCase{"Longitude", "nan", "0.00"},
                      GarbageCase{"Longitude", kNumberOf309Digits.c_str(), "0.00"},
                      GarbageCase{"Zoom", "-5", "1.00"}, GarbageCase{"Zoom", "1e400", "1.00"},
                      GarbageCase{"HouseType", "99", "0"}, GarbageCase{"HouseType", "-1", "0"},
                      GarbageCase{"HouseOrb", "-3", "0"}, GarbageCase{"HtmlTemplate", "7", "1"},
                      GarbageCase{"AspectTypes", "99999999999", "3"}, GarbageCase{"Display", "two", "0"},
                      GarbageCase{"StartGraphic", "3", "1"}),
    [](const ::testing::TestParamInfo<GarbageCase>& info) {
        // The index is added because several cases share a setting name, and GoogleTest requires
        // unique test names.
        return std::string(info.param.name) + std::to_string(info.index);
    });

// Coordinates the program cannot use count as none: the first chart of such
// a configuration is computed at the default place.
TEST_F(PCOptionsTest, UnusableCoordinatesGiveTheDefaultPlace)
{
    // No birthplace is stored, unlike in the cases above, so the bad coordinates are treated as
    // absent and the whole default place is used, with country 33 instead of the locale's 1.
    registry().WriteString("Parameters", "Latitude", "inf");
    registry().WriteString("Parameters", "Longitude", "nan");
    registry().Flush();
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale("en_US")));
    EXPECT_EQ(options.Birthplace, "Paris");
    EXPECT_DOUBLE_EQ(options.Latitude, 48.52);
    EXPECT_DOUBLE_EQ(options.Longitude, -2.20);
    EXPECT_EQ(options.Country, 33);
}

// A dialog changes the fields and saves: the charts place their houses with
// what was saved, not with what was loaded.
TEST_F(PCOptionsTest, SavedHouseZonesReachTheChartSettings)
{
    TPCOptions options(nullptr, &table, tRegionalSettings(QLocale("en_US")));
    // Confirms the starting value, so that the 2 seen later must have come from the save.
    ASSERT_EQ(ChartSettings().HouseOrb, 0);
    options.HouseOrb = 2;
    options.AspectTypes = 15;
    // Until this call the new values are only in the settings object; saving hands them to the
    // charts as well as to the store.
    options.Save();
    EXPECT_EQ(ChartSettings().HouseOrb, 2);
    EXPECT_EQ(ChartSettings().AspectTypes, 15);
    options.HouseCentered = true;
    options.Save();
    EXPECT_TRUE(ChartSettings().HouseCentered);
    // A page's change for the run is what its charts place houses with too.
    options.ChangeForRun([](TOptions& o) {
        // Both values differ from those saved before, and no save follows, so the change for the
        // run must itself update the chart settings.
        o.HouseCentered = false;
        o.HouseOrb = 4;
    });
    EXPECT_FALSE(ChartSettings().HouseCentered);
    EXPECT_EQ(ChartSettings().HouseOrb, 4);
}

}  // namespace

namespace {

TEST_F(PCOptionsTest, ChangesForTheRunAreNeverStored)
{
    registry().WriteInteger("Parameters", "HouseType", 4);
    registry().WriteString("Parameters", "Birthplace", "Lyon");
    registry().WriteString("Parameters", "AnalysisTable", "analysis");
    {
        // The text object works on the same key as the registry used for checking, so anything it
        // wrote by itself would be seen there. It is declared before the settings and so is still
        // alive when they save on destruction.
        tPCLanguage language(registry().KeySettings(), QStringLiteral("/nonexistent"));
        TPCOptions options(&language, &table, tRegionalSettings(QLocale::c()));
        // Taken before the change, because the language is switched inside the callback and the
        // store has to keep this number.
        const int storedLanguage = language.LanguageNumber();
        options.ChangeForRun([&language](TOptions& o) {
            o.HouseType = 7;
            o.Birthplace = QStringLiteral("Saint-Jean-d'Angély");
            o.SetAnalysisTable(QStringLiteral("texts2"));
            language.SetLanguageCode(QStringLiteral("fr"));
        });
        EXPECT_EQ(options.HouseType, 7);
        EXPECT_EQ(options.GetAnalysisTable(), "texts2");
        EXPECT_EQ(language.LanguageNumber(), 33);
        // Nothing reached the store, not even the language the text object
        // writes itself.
        EXPECT_EQ(registry().ReadString("Parameters", "AnalysisTable", ""), "analysis");
        EXPECT_EQ(registry().ReadInteger("Language", "Current", -1), storedLanguage);
        options.Save();
        // Memory holds 7 at this point, yet the save leaves the stored 4 alone.
        EXPECT_EQ(registry().ReadInteger("Parameters", "HouseType", -1), 4);
        EXPECT_EQ(registry().ReadString("Parameters", "Birthplace", ""), "Lyon");
        EXPECT_EQ(registry().ReadInteger("Language", "Current", -1), storedLanguage);

        // A later change by other means (a dialog) is stored as usual.
        options.HouseType = 2;
        // The house type no longer holds the run's 7 and is written; the birthplace has not been
        // touched since the run's change and stays out of the store.
        options.Save();
        EXPECT_EQ(registry().ReadInteger("Parameters", "HouseType", -1), 2);
        EXPECT_EQ(registry().ReadString("Parameters", "Birthplace", ""), "Lyon");
    }
    // Ending the run saves again: the run's place is still not stored.
    EXPECT_EQ(registry().ReadString("Parameters", "Birthplace", ""), "Lyon");
    EXPECT_EQ(registry().ReadInteger("Parameters", "HouseType", -1), 2);
}

}  // namespace
