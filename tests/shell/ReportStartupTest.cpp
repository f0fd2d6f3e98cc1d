// Start-up on real databases: the first chart opens as a text chart window
// showing the header, the tables of positions and houses, the aspects and,
// with the full data set, the interpretation texts of the analysis database.

#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "platform/core/DocumentsFolder.h"
#include "shell/CheckDataFiles.h"
#include "shell/Program.h"
#include "shell/QVRICH.h"
#include "shell/qn_main.h"
#include "shell/qn_w1.h"
#include "tests/shell/ShellFixture.h"

#include <QDir>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <memory>

TEST(ReportStartupTest, FirstChartOpensAsTextWindowWithTablesAspectsAndTexts)
{
    QString why;
    const QString databases = shelltest::DatabaseSourceDir(why);
    if (databases.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString key = TPCOptions::DefaultRegistryKey();
    shelltest::ClearRegistry(key);
    shelltest::tRecorder recorder;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QDir(DocumentsFolder::Personal() + QStringLiteral("quintara/")).removeRecursively();
    QTemporaryDir dir;
    const QString install = dir.filePath(QStringLiteral("share/quintara"));
    shelltest::MakeInstalledDataSet(install, databases);
    tDataFileCheckEnv env = DefaultDataFileCheckEnv();
    env.ProgramFolder = dir.filePath(QStringLiteral("bin")) + QLatin1Char('/');
    env.InstalledDataFolder = install + QLatin1Char('/');
    QDir().mkpath(env.ProgramFolder);
    ASSERT_TRUE(CheckDataFiles(env));

    auto data = std::make_unique<TData>();
    Data = data.get();
    TMainForm* form = new TMainForm(*data);
    MainForm = form;
    ASSERT_TRUE(form->FormCreate()) << (recorder.Messages.isEmpty() ? std::string()
                                                                     : recorder.Messages.last().Text.toStdString());
    form->show();

    const QList<QMdiSubWindow*> children = form->MdiArea->subWindowList();
    ASSERT_EQ(children.size(), 1);
    auto* window = dynamic_cast<TAstroBaseWindow*>(children[0]->widget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->FDisplayKind, 0);
    const QString text = window->PlainText();
    EXPECT_TRUE(text.contains("Julian day"));
    EXPECT_TRUE(text.contains("Zodiac in degrees"));
    EXPECT_TRUE(text.contains("\nSun\t"));
    EXPECT_TRUE(text.contains("Ascendant\t"));
    EXPECT_TRUE(text.contains("\nPlanet 1\tAspect\tPlanet 2\tOrb/Value\n"));
    EXPECT_TRUE(text.contains("\nSigns masculine\t"));
    EXPECT_TRUE(text.contains("\nIntellect\t"));
    if (shelltest::IsFullDataSet(databases)) {
        // The reading follows the values table, with bold headings.
        const qsizetype values = text.indexOf("\nMoney\t");
        ASSERT_GT(values, 0);
        EXPECT_GT(text.size() - values, 1000) << "no interpretation text after the tables";
        bool bold = false;
        for (QTextBlock b = window->RichEdit->document()->begin(); b.isValid() && !bold; b = b.next())
            for (auto it = b.begin(); !it.atEnd() && !bold; ++it)
                bold = it.fragment().charFormat().fontWeight() == QFont::Bold;
        EXPECT_TRUE(bold);
    }

    window->FChartModified = false;
    FinishRun(form);
    data.reset();
    Data = nullptr;
    TMainForm::SetNatalOpener({});
    QLocale::setDefault(QLocale::system());
}
