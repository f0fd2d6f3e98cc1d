// Start-up on real databases: the first chart opens as a text chart window
// showing the header, the tables of positions and houses, the aspects and,
// with the full data set, the interpretation texts of the analysis database.

#include "engine/data/Data.h"
#include "engine/chart/Chart.h"
#include "engine/settings/PCOptions.h"
#include "graphics/windows/qn_gw.h"
#include "platform/core/DocumentsFolder.h"
#include "shell/CheckDataFiles.h"
#include "shell/Program.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/qn_main.h"
#include "shell/qn_w1.h"
#include "tests/shell/ShellFixture.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <memory>

using ReportStartupTest = shelltest::tProgramFixture;

TEST_F(ReportStartupTest, FirstChartOpensAsTextWindowWithTablesAspectsAndTexts)
{
    ASSERT_TRUE(start()) << (recorder.Messages.isEmpty() ? std::string() : recorder.Messages.last().Text.toStdString());
    form->show();
    QApplication::processEvents();

    // The text and, beside it, the chart's wheel in the landscape layout.
    const QList<QMdiSubWindow*> children = form->MdiArea->subWindowList();
    ASSERT_EQ(children.size(), 2);
    auto* window = dynamic_cast<TAstroBaseWindow*>(children[0]->widget());
    ASSERT_NE(window, nullptr);
    auto* wheel = dynamic_cast<TDaisyGraphWindow*>(children[1]->widget());
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Kind, 14);
    EXPECT_EQ(wheel->FirstChart->JulianDay, window->Chart1->JulianDay);
    EXPECT_LT(children[0]->geometry().right(), children[1]->geometry().left());
    EXPECT_EQ(form->ActiveChild(), window);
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
}
