#include "shell/dialogs/Languagedlg.h"
#include "tests/shell/dialogs/SettingsFixture.h"

#include "engine/settings/PCOptions.h"
#include "engine/texts/PCLanguage.h"
#include "platform/core/RegistryIni.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

class LanguageDlgTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        if (HasFatalFailure())
            return;
        QDir().mkpath(files.filePath(QStringLiteral("program")));
        QFile de(files.filePath(QStringLiteral("program/de.txt")));
        ASSERT_TRUE(de.open(QIODevice::WriteOnly));
        de.write("[Captions]\n1=Widder\n15=Zeit unbekannt\n[PlanetName]\n1=Sonne\n");
        de.close();
        language = std::make_unique<tPCLanguage>(options->Registry().KeySettings(),
                                                 files.filePath(QStringLiteral("program")),
                                                 files.filePath(QStringLiteral("user")));
        language->SetSystemLocale(QLocale::c());
        options->SetLanguageObject(language.get());
    }
    void TearDown() override
    {
        if (options)
            options->SetLanguageObject(nullptr);
        language.reset();
        SettingsFixture::TearDown();
    }

    QString UserFile(const char* name) const { return files.filePath(QStringLiteral("user/") + QLatin1String(name)); }
    /// The "Captions" lines of a user file.
    QStringList UserCaptions(const char* name) const
    {
        QFile file(UserFile(name));
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no file>")};
        QStringList lines;
        bool inCaptions = false;
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(QLatin1Char('[')))
                inCaptions = line == QStringLiteral("[Captions]");
            else if (inCaptions && !line.isEmpty())
                lines << line;
        }
        return lines;
    }
    void Select(TLanguageDlg& dlg, const QString& line)
    {
        const QList<QListWidgetItem*> found = dlg.LanguageNamesLB->findItems(line, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << line.toStdString();
        dlg.LanguageNamesLB->setCurrentItem(found[0]);
    }
    void EditLine(TLanguageDlg& dlg, int n, const QString& text)
    {
        dlg.EnglishLB->setCurrentRow(n);
        dlg.Edit1->selectAll();
        if (text.isEmpty())
            dlg.Edit1->del();
        else
            Type(dlg.Edit1, text);
    }

    QTemporaryDir files;
    std::unique_ptr<tPCLanguage> language;
};

// A language chosen in the list is current and stored at once, Cancel or not.
TEST_F(LanguageDlgTest, ChosenLanguageStaysAfterCancel)
{
    language->SetLanguage(1);
    TLanguageDlg dlg(nullptr, *language, *options, data_.get());
    dlg.show();
    EXPECT_EQ(dlg.LanguageNamesLB->currentItem()->text(), QStringLiteral("1=English"));
    EXPECT_EQ(dlg.EnglishLB->count(), 468);
    EXPECT_EQ(dlg.EnglishLB->item(15)->text(), QStringLiteral("15=Time unknown"));
    Select(dlg, QStringLiteral("49=Deutsch"));
    EXPECT_EQ(language->LanguageNumber(), 49);
    EXPECT_EQ(dlg.TranslateLB->item(15)->text(), QStringLiteral("Zeit unbekannt"));
    EXPECT_TRUE(language->Changed());
    dlg.CancelBtn->click();
    EXPECT_EQ(language->LanguageNumber(), 49);
    EXPECT_EQ(tRegistryIni(Key()).ReadInteger(QStringLiteral("Language"), QStringLiteral("Current"), 0), 49);
}

// Only the lines the user changed reach the user's file of their language
// (an emptied one too), never the English texts shown for untranslated
// numbers; the point names follow on OK.
TEST_F(LanguageDlgTest, EditedLinesAloneGoToTheirLanguageFile)
{
    language->SetLanguage(49);
    EXPECT_EQ(language->GetText(191), QStringLiteral("National and language"));  // an English fallback held
    TLanguageDlg dlg(nullptr, *language, *options, data_.get());
    dlg.show();
    EXPECT_EQ(dlg.TranslateLB->item(191)->text(), QStringLiteral("National and language"));
    EditLine(dlg, 15, QStringLiteral("Zeit?"));
    EXPECT_EQ(dlg.TranslateLB->item(15)->text(), QStringLiteral("Zeit?"));
    EditLine(dlg, 1, QString());
    EXPECT_TRUE(dlg.Modified());
    dlg.OkBtn->click();
    EXPECT_EQ(UserCaptions("de.txt"), (QStringList{"1=", "15=Zeit?"}));
    EXPECT_EQ(language->GetText(15), QStringLiteral("Zeit?"));
    EXPECT_EQ(language->GetText(1), QStringLiteral("Widder"));  // the shipped line again
    EXPECT_EQ(Point(1, "NAME").toString(), QStringLiteral("Sonne"));
    EXPECT_FALSE(QFile::exists(UserFile("en.txt")));
}

TEST_F(LanguageDlgTest, EditsAreWrittenBeforeAnotherLanguageIsChosen)
{
    language->SetLanguage(49);
    TLanguageDlg dlg(nullptr, *language, *options, data_.get());
    dlg.show();
    EditLine(dlg, 15, QStringLiteral("Unbekannt"));
    Select(dlg, QStringLiteral("33=Francais"));
    EXPECT_EQ(language->LanguageNumber(), 33);
    EXPECT_FALSE(dlg.Modified());
    EXPECT_EQ(UserCaptions("de.txt"), (QStringList{"15=Unbekannt"}));
    dlg.CancelBtn->click();
    EXPECT_EQ(UserCaptions("fr.txt"), (QStringList{"<no file>"}));
}

// A language whose names the points table refuses (an abbreviation longer
// than its column) is still taken, but the user is told that the reports
// keep the names they had, and why.
TEST_F(LanguageDlgTest, NamesThePointsTableRefusesAreReported)
{
    QFile de(files.filePath(QStringLiteral("program/de.txt")));
    ASSERT_TRUE(de.open(QIODevice::WriteOnly));
    de.write("[Captions]\n1=Widder\n[PlanetName]\n1=Sonne\n[PlanetShortName]\n1=Sonnen\n");
    de.close();
    language->SetLanguage(1);
    TLanguageDlg dlg(nullptr, *language, *options, data_.get());
    dlg.show();
    Select(dlg, QStringLiteral("49=Deutsch"));
    EXPECT_TRUE(Messages.isEmpty());
    dlg.OkBtn->click();
    EXPECT_EQ(language->LanguageNumber(), 49);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("could not be written"))) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("NUM 1"))) << Messages[0].toStdString();
    EXPECT_EQ(Point(1, "NAME").toString(), QStringLiteral("Sun"));
    EXPECT_NE(Point(-22, "TYP").toInt(), 49);
}

// Chinese has no file of its own (it reads the English one): nothing can
// be edited, so English never changes.
TEST_F(LanguageDlgTest, LanguageWithoutAFileOfItsOwnCannotBeEdited)
{
    language->SetLanguage(86);
    TLanguageDlg dlg(nullptr, *language, *options, data_.get());
    dlg.show();
    EXPECT_TRUE(dlg.Edit1->isReadOnly());
    dlg.EnglishLB->setCurrentRow(15);
    dlg.Edit1Change(QStringLiteral("Changed"));
    EXPECT_FALSE(dlg.Modified());
    dlg.OkBtn->click();
    EXPECT_FALSE(QFile::exists(UserFile("en.txt")));
    EXPECT_EQ(language->GetText(15), QStringLiteral("Time unknown"));
}

// OK takes the formats; a current language the list does not offer keeps
// its number (it does not fall back to the system's).
TEST_F(LanguageDlgTest, OkTakesTheFormatsAndKeepsAnUnlistedLanguage)
{
    language->SetLanguage(44);
    options->FDateFormat = 0;
    options->FTimeFormat = 1;
    options->FMeasureUnit = 0;
    TLanguageDlg dlg(nullptr, *language, *options, data_.get());
    dlg.show();
    EXPECT_EQ(dlg.LanguageNamesLB->currentItem(), nullptr);
    EXPECT_TRUE(dlg.USDate->isChecked());
    EXPECT_TRUE(dlg.EUTime->isChecked());
    EXPECT_TRUE(dlg.Centimeters->isChecked());
    dlg.EUDate->click();
    dlg.USTime->click();
    dlg.Inches->click();
    dlg.OkBtn->click();
    EXPECT_EQ(language->LanguageNumber(), 44);
    EXPECT_EQ(options->DateFormat(), 1);
    EXPECT_EQ(options->TimeFormat(), 0);
    EXPECT_EQ(options->MeasureUnit(), 1);
    EXPECT_EQ(Point(-22, "TYP").toInt(), 44);  // the point names were written in that language
    RestartOptions();
    EXPECT_EQ(options->DateFormat(), 1);
    EXPECT_EQ(options->MeasureUnit(), 1);
}

}  // namespace
