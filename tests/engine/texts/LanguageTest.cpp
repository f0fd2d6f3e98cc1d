/*
 * Checks how a text or point name is found: first in the user's copy of the language file, then in
 * the shipped file, then in English. The fixture gives each test its own folders and settings
 * file, and a second object made on the same folders stands for a restart of the program. Other
 * tests carry names into and out of a points table, compare the shipped English file with the
 * compiled texts, and let chart points ask the text object for names. The last pair starts this
 * test program again with another LANG, to see the language follow the environment.
 */
#include "engine/texts/BuiltinTexts.h"
#include "engine/texts/IniFile.h"
#include "engine/chart/Chart.h"
#include "engine/texts/PCLanguage.h"
#include "engine/texts/PlanetNameProvider.h"
#include "engine/texts/PointNameTable.h"

#include "tests/engine/texts/FakePointTable.h"
#include "tests/engine/texts/QStringPrinter.h"
#include "tests/support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A shipped-files folder and a user folder of their own per test.
class LanguageTest : public ::testing::Test {
protected:
    // The user folder is deliberately left uncreated here; the text object has to make it when it
    // first writes a translation. The settings go to an ini file in the temporary folder, so a run
    // leaves the real settings of the machine alone.
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        programDir_ = root_.filePath(QStringLiteral("bin"));
        userDir_ = root_.filePath(QStringLiteral("user/lang"));
        QDir().mkpath(programDir_);
        registry_ = std::make_unique<QSettings>(root_.filePath(QStringLiteral("registry.ini")),
                                                QSettings::IniFormat);
    }

    // Call this before SetLanguage, which is where the tests expect the file to take effect. A
    // failed ASSERT leaves this helper but not the test that called it, so later failures may
    // follow from the first one.
    void WriteShipped(const QString& name, const QByteArray& bytes)
    {
        QFile f(QDir(programDir_).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Each call gives a new object on the same folders and settings, holding nothing in memory
    // from an earlier one. The object keeps a plain pointer to the settings, so it must not
    // outlive the fixture.
    std::unique_ptr<tPCLanguage> Make()
    {
        return std::make_unique<tPCLanguage>(registry_.get(), programDir_, userDir_);
    }

    // Declared first so that it is destroyed last: QSettings writes pending changes when it ends,
    // and its file lies in this folder.
    QTemporaryDir root_;
    QString programDir_;
    QString userDir_;
    std::unique_ptr<QSettings> registry_;
};

// The gaps are intended: point 3 has no abbreviation, point 1 has no name at all, and most
// captions are missing, so one file shows several fallbacks.
const QByteArray kFrench =
    "[Captions]\n15=Heure inconnue\n141=Conjonction\n"
    "[PlanetName]\n3=Mercure\n2=Lune\n"
    "[PlanetShortName]\n2=Lu\n";

TEST_F(LanguageTest, WithoutFilesEverythingComesFromTheBuiltInTable)
{
    auto lang = Make();
    lang->SetLanguage(1);
    EXPECT_EQ(lang->GetText(15), QStringLiteral("Time unknown"));
    EXPECT_EQ(lang->GetText(467), QStringLiteral("yyyy/mm/dd"));
    // The program's messages past the table: the English compiled in.
    EXPECT_EQ(lang->GetText(564), QStringLiteral("Store the chart first: its text is kept with the stored chart."));
    // A number without a text gives an empty string, whether it is negative, far too high or
    // simply unused.
    EXPECT_TRUE(lang->GetText(999).isEmpty());
    EXPECT_TRUE(lang->GetText(-1).isEmpty());
    EXPECT_TRUE(lang->GetText(288).isEmpty());
    for (int id = 1; id <= 29; ++id) {
        EXPECT_EQ(lang->PlanetName(id), BuiltinTexts::PointName(id)) << id;
        // Abbreviations longer than the points table holds are cut to three.
        const QString builtIn = BuiltinTexts::PointShortName(id);
        EXPECT_EQ(lang->PlanetShortName(id),
                  builtIn.size() <= tPointNameTable::ShortNameLength ? builtIn : builtIn.left(3))
            << id;
    }
    // VIII has four characters and stays whole, so the cut to three applies just to abbreviations
    // wider than the column, not to all longer than three.
    EXPECT_EQ(lang->PlanetShortName(25), QStringLiteral("Chi"));
    EXPECT_EQ(lang->PlanetName(20), QStringLiteral("VIII"));
    EXPECT_EQ(lang->PlanetShortName(20), QStringLiteral("VIII"));
    EXPECT_EQ(lang->PlanetName(49), QStringLiteral("Part of Fortune"));
    EXPECT_TRUE(lang->PlanetName(30).isEmpty());

    // The plain base class has no fallback.
    tLanguage bare(programDir_, userDir_);
    bare.SetLanguage(1);
    EXPECT_TRUE(bare.GetText(15).isEmpty());
}

TEST_F(LanguageTest, FrenchFileReplacesItsTextsAndFallsBackToEnglish)
{
    WriteShipped(QStringLiteral("fr.txt"), kFrench);
    WriteShipped(QStringLiteral("en.txt"), "[PlanetName]\n1001=Aldebaran\n");
    auto lang = Make();
    lang->SetLanguage(33);
    EXPECT_EQ(lang->LanguageNumber(), 33);
    EXPECT_EQ(lang->FileName(), QDir(programDir_).absoluteFilePath(QStringLiteral("fr.txt")));
    EXPECT_EQ(lang->GetText(15), QStringLiteral("Heure inconnue"));
    EXPECT_EQ(lang->GetText(16), QStringLiteral("Placidus"));
    EXPECT_EQ(lang->AspectName(1), QStringLiteral("Conjonction"));
    // The file gives text 141, which is aspect 1, and says nothing of aspect 21, so that one comes
    // in English. Numbers past 21 have no name.
    EXPECT_EQ(lang->AspectName(21), QStringLiteral("Vigintile"));
    EXPECT_TRUE(lang->AspectName(22).isEmpty());

    EXPECT_EQ(lang->PlanetName(3), QStringLiteral("Mercure"));
    EXPECT_EQ(lang->PlanetShortName(3), QStringLiteral("Mer"));  // cut from the name
    EXPECT_EQ(lang->PlanetShortName(2), QStringLiteral("Lu"));   // the file's own
    EXPECT_EQ(lang->PlanetName(1), QStringLiteral("Sun"));       // built-in, by id
    EXPECT_EQ(lang->PlanetShortName(13), QStringLiteral("Asc"));

    // A fixed star only English names is taken from en.txt and recorded in
    // the user's French copy, never in the shipped file.
    EXPECT_EQ(lang->PlanetName(1001), QStringLiteral("Aldebaran"));
    // The name lookup itself wrote the file: it can be loaded here while lang is still alive and
    // without any call to save.
    tIniFile user;
    ASSERT_TRUE(user.Load(QDir(userDir_).filePath(QStringLiteral("fr.txt"))));
    EXPECT_EQ(user.ReadString(QStringLiteral("PlanetName"), QStringLiteral("1001")),
              QStringLiteral("Aldebaran"));
    tIniFile shipped;
    ASSERT_TRUE(shipped.Load(lang->FileName()));
    EXPECT_FALSE(shipped.HasKey(QStringLiteral("PlanetName"), QStringLiteral("1001")));

    // Back to English: the French texts are gone.
    lang->SetLanguage(1);
    EXPECT_EQ(lang->GetText(15), QStringLiteral("Time unknown"));
    EXPECT_EQ(lang->PlanetName(3), QStringLiteral("Mercury"));
}

// A text the language's file lacks is said in English, past the built-in
// table too: the English file's text, else the English compiled in.
TEST_F(LanguageTest, ATextTheLanguageLacksIsSaidInEnglish)
{
    WriteShipped(QStringLiteral("de.txt"),
                 QStringLiteral("[Captions]\n15=Zeit unbekannt\n525='%1' ist kein g\u00fcltiges Datum\n").toLatin1());
    WriteShipped(QStringLiteral("en.txt"), "[Captions]\n16=Placidus (en.txt)\n526='%1' is no time of the English file\n");
    auto lang = Make();
    lang->SetLanguage(49);
    EXPECT_EQ(lang->GetText(15), QStringLiteral("Zeit unbekannt"));
    EXPECT_EQ(lang->GetText(525), QStringLiteral("'%1' ist kein g\u00fcltiges Datum"));
    // Text 16 is Placidus in the built-in table, yet the English file's wording is returned: the
    // file is asked before the table. Text 17 is in neither file and comes from the table.
    EXPECT_EQ(lang->GetText(16), QStringLiteral("Placidus (en.txt)"));
    EXPECT_EQ(lang->GetText(526), QStringLiteral("'%1' is no time of the English file"));
    EXPECT_EQ(lang->GetText(17), QStringLiteral("Campanus"));
    EXPECT_EQ(lang->GetText(564), QStringLiteral("Store the chart first: its text is kept with the stored chart."));
    EXPECT_TRUE(lang->GetText(999).isEmpty());
    // The user's English copy is the English file too.
    tIniFile::WriteValue(QDir(userDir_).filePath(QStringLiteral("en.txt")), QStringLiteral("Captions"),
                         QStringLiteral("527"), QStringLiteral("'%1' is no time difference of the user"));
    // A new object, so that the English texts are read afresh. Text 527 is in neither shipped
    // file, and the user's copy is its one source among the files.
    auto again = Make();
    again->SetLanguage(49);
    EXPECT_EQ(again->GetText(527), QStringLiteral("'%1' is no time difference of the user"));
}

TEST_F(LanguageTest, UserTranslationsGoToTheUserCopyAndWinOverTheShippedFile)
{
    WriteShipped(QStringLiteral("fr.txt"), kFrench);
    {
        // The object ends with this block, so what the second one finds can only have come from
        // the disk.
        auto lang = Make();
        lang->SetLanguage(33);
        // Quotes, a bar, an equals sign and tags all have a meaning in some text format; the value
        // must survive the file unchanged.
        lang->SetText(15, QStringLiteral("Heure \"inconnue\", |<b>=</b>"));
        lang->SetPlanetName(3, QStringLiteral("Mercure (\u00e9toile)"));
        lang->SetPlanetShortName(3, QStringLiteral("Me"));
        EXPECT_EQ(lang->GetText(15), QStringLiteral("Heure \"inconnue\", |<b>=</b>"));
    }
    QFile shipped(QDir(programDir_).filePath(QStringLiteral("fr.txt")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // Compared byte by byte: translating must leave the shipped file exactly as it was installed.
    EXPECT_EQ(shipped.readAll(), kFrench);

    auto again = Make();
    again->SetLanguage(33);
    EXPECT_EQ(again->GetText(15), QStringLiteral("Heure \"inconnue\", |<b>=</b>"));
    EXPECT_EQ(again->GetText(141), QStringLiteral("Conjonction"));  // still shipped
    EXPECT_EQ(again->PlanetName(3), QStringLiteral("Mercure (\u00e9toile)"));
    // Without the stored abbreviation this would be Mer, cut from the name.
    EXPECT_EQ(again->PlanetShortName(3), QStringLiteral("Me"));
}

TEST_F(LanguageTest, SystemLocaleChoosesTheLanguageWhenNoneIsStored)
{
    struct Row {
        const char* locale;
        int number;
        const char* file;
    };
    // Swahili and the C locale have no language here and fall to English. Czech and Norwegian show
    // that the file name can differ from the locale's code: cs reads cz.txt and nb reads no.txt.
    for (const Row& row : {Row{"de_DE", 49, "de.txt"}, Row{"fr_FR", 33, "fr.txt"},
                           Row{"sw_KE", 1, "en.txt"}, Row{"C", 1, "en.txt"},
                           Row{"cs_CZ", 42, "cz.txt"}, Row{"nb_NO", 47, "no.txt"}}) {
        auto lang = Make();
        lang->SetSystemLocale(QLocale(QString::fromLatin1(row.locale)));
        // From the second row on the registry does hold a language, that of the row before, and
        // the locale still decides. So -1 itself asks for the system's language; the locale has to
        // be set before this call.
        lang->SetLanguage(-1);  // nothing stored yet
        EXPECT_EQ(lang->LanguageNumber(), row.number) << row.locale;
        // No file was written in this test, so FileName gives the path whether or not the file
        // exists. The slash in front makes the comparison cover the whole name.
        EXPECT_TRUE(lang->FileName().endsWith(QLatin1Char('/') + QLatin1String(row.file)))
            << row.locale;
        EXPECT_EQ(registry_->value(QStringLiteral("Language/Current")).toInt(), row.number);
    }
}

TEST_F(LanguageTest, LanguageCodesMapBothWays)
{
    auto lang = Make();
    EXPECT_EQ(lang->SetLanguageCode(QStringLiteral("sr")), 381);
    EXPECT_EQ(lang->LanguageNumber(), 381);
    // An unknown code selects English and returns its number rather than reporting a failure.
    EXPECT_EQ(lang->SetLanguageCode(QStringLiteral("xx")), 1);
    // The two directions are not exact inverses: cz gives 420, while 42 also gives cz. Hebrew,
    // 972, is in the list of names but uses the English file.
    EXPECT_EQ(tLanguage::LanguageNumberOfCode(QStringLiteral("cz")), 420);
    EXPECT_EQ(tLanguage::LanguageCode(42), QStringLiteral("cz"));
    EXPECT_EQ(tLanguage::LanguageCode(49), QStringLiteral("de"));
    EXPECT_EQ(tLanguage::LanguageCode(972), QStringLiteral("en"));
}

TEST_F(LanguageTest, LanguageNamesComeFromTheRegistryElseBuiltIn)
{
    {
        auto lang = Make();
        const QStringList& names = lang->LanguageNames();
        ASSERT_EQ(names.size(), 29);
        EXPECT_EQ(names.first(), QStringLiteral("1=English"));
        EXPECT_TRUE(names.contains(QStringLiteral("386=Slovenian")));
        EXPECT_EQ(names.last(), QStringLiteral("972=Hebrew"));
    }
    registry_->setValue(QStringLiteral("LanguageNames/33"), QStringLiteral("Fran\u00e7ais"));
    auto lang = Make();
    // A single stored name replaces the whole built-in list of 29, not just its own entry.
    EXPECT_EQ(lang->LanguageNames(), QStringList{QStringLiteral("33=Fran\u00e7ais")});

    tLanguage bare(programDir_, userDir_);
    EXPECT_EQ(bare.LanguageNames(), QStringList{QStringLiteral("*LName")});
}

TEST_F(LanguageTest, SmallLookupsOfTheTextTable)
{
    auto lang = Make();
    lang->SetLanguage(1);
    EXPECT_EQ(lang->SignName(12), QStringLiteral("Pisces"));
    EXPECT_TRUE(lang->SignName(13).isEmpty());
    EXPECT_EQ(lang->MonthName(1), QStringLiteral("January"));
    EXPECT_TRUE(lang->MonthName(0).isEmpty());
    // The arguments are Windows character set numbers, not positions in a list.
    EXPECT_EQ(lang->CharsetName(161), QStringLiteral("Greek"));
    EXPECT_EQ(lang->CharsetName(2), QStringLiteral("Symbols"));
    EXPECT_EQ(lang->CharsetName(0), QStringLiteral("ANSI"));
    // The list is compared in order, so moving a hint to another place fails the test as much as
    // changing its wording.
    EXPECT_EQ(lang->NavigatorHints(),
              (QStringList{"First", "Previous", "Next", "Last", "Add", "Delete", "Edit",
                           "Confirm", "Cancel", "Refresh"}));
}

TEST_F(LanguageTest, PointNamesAreWrittenIntoTheTablesOnlyWhenTheLanguageChanged)
{
    WriteShipped(QStringLiteral("fr.txt"),
                 "[Captions]\n141=Conjonction\n[PlanetName]\n3=Mercure\n1001=Ald\u00e9baran\n");
    FakePointTable table;
    // The TYP of the first row records which language the table's names are in; 33 means French
    // here, although the names are still English. That mismatch makes it visible whether the rows
    // were rewritten.
    table.rows = {{-42, 33, "Sky", ""},    {-32, 0, "Intellect", ""}, {-11, 0, "Conjunction", "cjn"},
                  {-4, 0, "Previsions positive", ""}, {0, 0, "Signs", ""},
                  {3, 0, "Mercury", "Mer"}, {60, 0, "Keep", "K"}};
    table.stars = {{1001, "Aldebaran"}, {1002, "Algol"}};
    auto lang = Make();
    lang->SetLanguage(33);
    QString error;
    EXPECT_TRUE(lang->WritePointNames(table, error));
    EXPECT_EQ(table.writes, 0);  // the table is already French
    EXPECT_FALSE(lang->Changed());
    EXPECT_EQ(table.rows[5].NAME, QStringLiteral("Mercury"));
    // The language mark covers the points rows. Star names are brought up to date even when those
    // rows are left alone.
    EXPECT_EQ(table.stars[1001], QStringLiteral("Ald\u00e9baran"));  // stars still renamed

    // Marks the table as English, so the next call has to rewrite it, and undoes the star's name
    // so that its renaming can be seen again.
    table.rows[0].TYP = 1;
    table.stars[1001] = QStringLiteral("Aldebaran");
    EXPECT_TRUE(lang->WritePointNames(table, error));
    ASSERT_EQ(table.writes, 1);
    EXPECT_TRUE(lang->Changed()) << "the display records hold the names of before";
    EXPECT_EQ(table.rows[0].TYP, 33);
    // Rows with a negative number and no text in the language keep the name they had, unlike point
    // 60 below, whose name is blanked.
    EXPECT_EQ(table.rows[0].NAME, QStringLiteral("Sky"));
    EXPECT_EQ(table.rows[1].NAME, QStringLiteral("Intellect"));
    // NUM -11 is aspect 1, so it takes text 141. Its abbreviation cjn is left as it was.
    EXPECT_EQ(table.rows[2].NAME, QStringLiteral("Conjonction"));
    EXPECT_EQ(table.rows[2].SHORTNAME, QStringLiteral("cjn"));
    EXPECT_EQ(table.rows[3].NAME, QStringLiteral("Previsions positive"));
    EXPECT_EQ(table.rows[5].NAME, QStringLiteral("Mercure"));
    EXPECT_EQ(table.rows[5].SHORTNAME, QStringLiteral("Mer"));
    EXPECT_TRUE(table.rows[6].NAME.isEmpty());  // no name in any language
    EXPECT_EQ(table.stars[1001], QStringLiteral("Ald\u00e9baran"));
    EXPECT_EQ(table.stars[1002], QStringLiteral("Algol"));

    // The reverse stores the table's names in its language's user copy.
    table.rows[2].NAME = QStringLiteral("Conj.");
    table.rows[5].SHORTNAME = QStringLiteral("Mc");
    // This object has been given no language. ReadPointNames takes 33 from the table, and the
    // changed names must then win over the shipped French file.
    auto reader = Make();
    EXPECT_TRUE(reader->ReadPointNames(table, error));
    EXPECT_EQ(reader->LanguageNumber(), 33);
    EXPECT_EQ(reader->AspectName(1), QStringLiteral("Conj."));
    EXPECT_EQ(reader->PlanetShortName(3), QStringLiteral("Mc"));
}

// A table that refuses the names (a name longer than its column) keeps
// its language; the cause comes back to the caller, and the display
// records are not read again.
TEST_F(LanguageTest, ARewriteTheTableRefusesIsReturnedWithItsCause)
{
    // The file's own abbreviation is passed on uncut: the six characters of Sonne! are too wide
    // for the column, and the fake table refuses the row.
    WriteShipped(QStringLiteral("de.txt"), "[PlanetName]\n1=Sonne\n[PlanetShortName]\n1=Sonne!\n");
    FakePointTable table;
    table.checkWidths = true;
    // The mark 1 differs from 49, so a rewrite is tried.
    table.rows = {{-11, 1, "Conjunction", "Con"}, {1, 0, "Sun", "Sun"}};
    auto lang = Make();
    lang->SetLanguage(49);
    QString error;
    EXPECT_FALSE(lang->WritePointNames(table, error));
    EXPECT_EQ(error, QStringLiteral("string right truncation, NUM 1"));
    // The mark is part of the same rewrite as the names. As the whole is refused, it still says
    // English and agrees with the names in the table.
    EXPECT_EQ(table.rows[0].TYP, 1);
    EXPECT_EQ(table.rows[1].NAME, QStringLiteral("Sun"));
    EXPECT_FALSE(lang->Changed());
}

// Ties the language file in the source tree to the compiled tables: a text changed in one place
// must be changed in the other too.
TEST(ShippedEnglishFile, HoldsEveryBuiltInTextAndPointName)
{
    const QString path =
        QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/lang/en.txt");
    tIniFile en;
    ASSERT_TRUE(en.Load(path)) << "no " << path.toStdString();
    // Saving the file as UTF-8 in an editor would fail here, because the degree sign and other
    // such letters would then take two bytes.
    EXPECT_EQ(en.Encoding(), tIniFile::tEncoding::Latin1);
    for (int n = 0; n < BuiltinTexts::TextCount; ++n) {
        // Asked separately because ReadString gives an empty string for a missing key as well as
        // for an empty text, so the comparison below could not tell them apart.
        ASSERT_TRUE(en.HasKey(QStringLiteral("Captions"), QString::number(n))) << n;
        EXPECT_EQ(en.ReadString(QStringLiteral("Captions"), QString::number(n)),
                  BuiltinTexts::Text(n))
            << n;
    }
    for (int id = 1; id <= BuiltinTexts::PointCount; ++id) {
        // Ids with no built-in name may name the configured points of the
        // shipped points table (a mid-point, fixed stars).
        if (BuiltinTexts::PointName(id).isEmpty())
            continue;
        EXPECT_EQ(en.ReadString(QStringLiteral("PlanetName"), QString::number(id)),
                  BuiltinTexts::PointName(id))
            << id;
        // Built-in abbreviations longer than the points table holds are
        // cut to three ("Chi", "Pal").
        const QString builtIn = BuiltinTexts::PointShortName(id);
        EXPECT_EQ(en.ReadString(QStringLiteral("PlanetShortName"), QString::number(id)),
                  builtIn.size() <= tPointNameTable::ShortNameLength ? builtIn : builtIn.left(3))
            << id;
    }
    EXPECT_EQ(en.ReadString(QStringLiteral("PlanetName"), QStringLiteral("37")),
              QStringLiteral("1\u00b0 Dominant"));
    EXPECT_EQ(en.ReadString(QStringLiteral("PlanetName"), QStringLiteral("35")),
              QStringLiteral("Regulus"));
}

}  // namespace

// Points hold no name of their own here: the same mercury object answers Mercure while the
// provider is installed and Mercury afterwards. The provider works on lang, so it must be
// uninstalled before lang ends. The checks in between are EXPECTs for that reason; a failing
// ASSERT would leave the test with the provider still installed.
TEST_F(LanguageTest, ChartPointsTakeTheirNamesFromTheTextObject)
{
    WriteShipped(QStringLiteral("fr.txt"), kFrench);
    auto lang = Make();
    lang->SetLanguage(33);
    InstallPlanetNameProvider(*lang);
    tPlanet mercury;
    mercury.NUM = 3;
    tPlanet midheaven;
    midheaven.NUM = 22;
    EXPECT_EQ(mercury.Name(), "Mercure");
    EXPECT_EQ(mercury.ShortName(), "Mer");
    EXPECT_EQ(midheaven.ShortName(), "MH");
    UninstallPlanetNameProvider();
    EXPECT_EQ(mercury.Name(), "Mercury");
}

namespace {

// Set by the parent test and read by the child, to tell the child which language number to expect.
const char* const kExpectedLanguage = "QUINTARA_EXPECTED_LANGUAGE";

// The child half: this process was started with a LANG of the parent's
// choosing and nothing stored; the language must follow LANG and its file
// must be read from the shipped files.
TEST(SystemLanguageProcess, DISABLED_FollowsLang)
{
    // An unset variable reads as 0, which the next check turns into a failure.
    const int expected = qEnvironmentVariableIntValue(kExpectedLanguage);
    ASSERT_GT(expected, 0);
    const QString shipped = QString::fromStdString(testpaths::buildDir()) + QStringLiteral("/bin");
    ASSERT_TRUE(QFile::exists(shipped + QStringLiteral("/fr.txt")))
        << "no shipped language files under " << shipped.toStdString();
    QTemporaryDir root;
    QSettings registry(root.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat);
    tPCLanguage lang(&registry, shipped, root.filePath(QStringLiteral("user")));
    // The settings are new and empty, so this passes -1. No locale is set on the object, unlike in
    // the fixture's tests, so the one of the process counts.
    lang.SetLanguage(registry.value(QStringLiteral("Language/Current"), -1).toInt());
    EXPECT_EQ(lang.LanguageNumber(), expected);
    EXPECT_EQ(registry.value(QStringLiteral("Language/Current")).toInt(), expected);
    // Anything but 49 is compared with the French texts; another language in the parent's list
    // needs its own texts here.
    const QString timeUnknown = expected == 49 ? QStringLiteral("Zeit unbekannt")
                                               : QStringLiteral("Heure inconnue");
    EXPECT_EQ(lang.GetText(15), timeUnknown);
    EXPECT_EQ(lang.PlanetName(1), expected == 49 ? QStringLiteral("Sonne") : QStringLiteral("Soleil"));
}

TEST(SystemLanguageProcess, LangOfTheEnvironmentChoosesTheLanguage)
{
    for (const auto& [lang, number] : {std::pair{"de_DE.UTF-8", 49}, std::pair{"fr_FR.UTF-8", 33}}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // These variables take precedence over LANG or add to it, so one left over from the
        // machine running the tests could decide the language instead.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LC_TIME", "LANGUAGE"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
        environment.insert(QString::fromLatin1(kExpectedLanguage), QString::number(number));
        QProcess child;
        child.setProcessEnvironment(environment);
        // Runs this same program again, limited to the child test.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SystemLanguageProcess.DISABLED_FollowsLang"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        // Also false if the child could not be started, not just when the 30 seconds run out.
        ASSERT_TRUE(child.waitForFinished(30000));
        const QByteArray output = child.readAllStandardOutput();
        ASSERT_FALSE(output.contains("[  SKIPPED ] 1 test")) << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << lang << "\n" << output.toStdString();
        // The exit code is also 0 when the filter matches no test, so the count of passed tests
        // proves that the child really ran.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << lang << "\n" << output.toStdString();
    }
}

}  // namespace
