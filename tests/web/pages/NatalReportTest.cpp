// A natal page and the text report of the same chart agree: positions,
// houses and aspects, to the character, with the same settings.

#include "HtmlProbe.h"
#include "PageFixture.h"

#include "shell/ReportSections.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One chart to compare: the name goes into the failure messages, and fill changes the Paris birth
// data before the chart is calculated again.
struct tChartCase {
    const char* name;
    std::function<void(tChart&)> fill;
};

// An empty function leaves the Paris chart as it is. The case without houses takes the shorter
// planet rows, and the retrograde one brings the retrograde mark into the degree column.
const tChartCase kCharts[] = {
    {"with houses", [](tChart&) {}},
    {"no houses", [](tChart& c) { c.HouseSystem = NoHouses; }},
    {"retrograde Mercury", [](tChart& c) { testcharts::SetBirth(c, 2023, 4, 28, 9, 15, -2.00); }},
    {"sidereal, Koch", [](tChart& c) { c.Zodiac = 1; c.HouseSystem = 4; }},
    {"south and west", [](tChart& c) { testcharts::SetBirth(c, 1975, 11, 2, 23, 50, 3.00, -22.54, 43.12); }},
};

// Report and Page turn both outputs of one chart into rows of cells, which the test then compares
// by index. Both read the same settings and texts, so a difference comes from the way each one
// writes the chart.
class NatalPageAndReport : public ::testing::Test {
protected:
    pagefix::tPageFixture fix;

    /// Lines of one report section, split at the tabs.
    QList<QStringList> Report(tChart& chart, const std::function<void(tReportSections&)>& section)
    {
        tReportEnv env;
        env.Options = &fix.options;
        // The report takes its words from the page's own text source, which is what allows a
        // comparison to the character.
        env.Text = [this](int n) { return fix.env.Text(n); };
        QTextDocument doc;
        tReportSections report(env, doc);
        // The chart must be set before the section runs, as the section writes it into the
        // document at once.
        report.SetChart(&chart);
        section(report);
        QList<QStringList> lines;
        // Empty lines are dropped so that line i of the report matches row i of the page. The
        // cells keep their padding here, and the test trims them where it compares.
        for (const QString& line : doc.toPlainText().split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                lines.append(line.split(QLatin1Char('\t')));
        return lines;
    }

    /// Rows of one page table, cells trimmed of blanks at their ends.
    QList<QStringList> Page(tChart& chart, const QString& type)
    {
        auto page = CreateKindPage(tPageKind::Natal, nullptr, &chart, nullptr, fix.env, {});
        const tHtmlPage html =
            ParseHtml(pagefix::Produce(*page, QStringLiteral("<#table type=%1>").arg(type)));
        QList<QStringList> rows;
        for (const tHtmlElement& tr : html.All(QStringLiteral("tr"))) {
            QStringList cells;
            // Non-breaking blanks become plain ones, also inside a cell, where trimming would not
            // reach them. Empty cells are kept, so the column numbers stay fixed.
            for (const QString& cell : tr.Cells)
                cells.append(QString(cell).replace(QChar(0xa0), QLatin1Char(' ')).trimmed());
            rows.append(cells);
        }
        return rows;
    }

    /// Sign number of a report abbreviation or a page's sign name.
    int SignOf(const QString& text)
    {
        // A sign can be written in three ways, and each counts as the same number: sign 3 matches
        // its SHORTNAME, text 63 or text 3. A text that is no sign gives 0.
        for (int s = 1; s <= 12; ++s)
            if (text == fix.options.SignItem(s).SHORTNAME || text == fix.env.Text(60 + s) || text == fix.env.Text(s))
                return s;
        return 0;
    }
    int KindOf(const QString& text)
    {
        // The report may write the short name of an aspect where the page writes its full name, so
        // both are brought to a number from 1 to 12 before they are compared; 0 means no aspect.
        for (int k = 1; k <= 12; ++k)
            if (text == fix.options.AspectItem(k).SHORTNAME || text == fix.language.AspectName(k))
                return k;
        return 0;
    }
};

TEST_F(NatalPageAndReport, PositionsHousesAndAspectsAgree)
{
    for (const tChartCase& c : kCharts) {
        SCOPED_TRACE(c.name);
        tChart chart;
        pagefix::Person(chart);
        // Person has already calculated the chart, but fill changes its input afterwards. Without
        // the second calculation below, the positions would still be those of the Paris birth.
        c.fill(chart);
        TheCalc().CalcChart(chart);

        // Planets: point, sign, degree (with the retrograde mark), cusp.
        const QList<QStringList> planets = Report(chart, [](tReportSections& r) { r.Planets(); });
        const QList<QStringList> planetRows = Page(chart, QStringLiteral("planets"));
        // Fatal, because the loop indexes the page rows by the number of report lines.
        ASSERT_EQ(planetRows.size(), planets.size());
        EXPECT_EQ(planetRows[0][0], planets[0][0].trimmed()) << "the zodiac line";
        for (int i = 1; i < planets.size(); ++i) {
            const QStringList& r = planets[i];
            const QStringList& p = planetRows[i];
            EXPECT_EQ(p[0], r[0]);
            EXPECT_EQ(SignOf(p[1]), SignOf(r[1])) << p[1].toStdString() << " " << r[1].toStdString();
            EXPECT_EQ(p[2], r[2].trimmed());
            // With houses a page row has seven cells, and its cell 3 has no partner in the report.
            // From there the columns are shifted by one: page cell 4 is report cell 3.
            if (chart.HasHouses()) {
                ASSERT_EQ(p.size(), 7);
                EXPECT_EQ(p[4], r[3]);
                EXPECT_EQ(SignOf(p[5]), SignOf(r[4]));
                EXPECT_EQ(p[6], r[5].trimmed());
            }
        }

        // List: every point with its position, latitude and house.
        const QList<QStringList> list = Report(chart, [](tReportSections& r) { r.List(); });
        QList<QStringList> listRows;
        // Rows with fewer than six cells are not points and are left out. The report lines go
        // through the same filter, so the indexes still agree.
        for (const QStringList& row : Page(chart, QStringLiteral("list")))
            if (row.size() >= 6)
                listRows.append(row);
        QList<QStringList> listLines;
        for (const QStringList& line : list)
            if (line.size() >= 6)
                listLines.append(line);
        ASSERT_EQ(listRows.size(), listLines.size());
        for (int i = 0; i < listLines.size(); ++i) {
            const QStringList& r = listLines[i];
            const QStringList& p = listRows[i];
            EXPECT_EQ(p[0], r[0].trimmed());
            EXPECT_EQ(p[1], r[1]);
            EXPECT_EQ(SignOf(p[2]), SignOf(r[2]));
            EXPECT_EQ(p[3], r[3].trimmed()) << "degree " << r[1].toStdString();
            EXPECT_EQ(p[4], r[4].trimmed()) << "longitude " << r[1].toStdString();
            EXPECT_EQ(p[5], r[5].trimmed()) << "latitude " << r[1].toStdString();
            // A point without a house has a shorter line, so a missing cell counts as empty text.
            // The page side uses value(), which also gives an empty text past the end. Page cells
            // 6 and 7 stand against report cells 7 and 8.
            const QString cusp = r.size() > 7 ? r[7] : QString();
            const QString house = r.size() > 8 ? r[8] : QString();
            EXPECT_EQ(p.value(6), cusp) << "house of " << r[1].toStdString();
            EXPECT_EQ(p.value(7), house);
        }

        // Aspects: the same aspects in the same order, orbs and scores, and
        // the same sums.
        const QList<QStringList> aspects = Report(chart, [](tReportSections& r) { r.TableAspects(); });
        const QList<QStringList> aspectRows = Page(chart, QStringLiteral("aspects"));
        ASSERT_EQ(aspectRows.size(), aspects.size());
        // Makes sure that there is something to compare: six lines are a heading, four aspects and
        // the sums.
        ASSERT_GT(aspects.size(), 5);
        // Runs from the second line to the last but one, as the first is the heading and the last
        // holds the sums.
        for (int i = 1; i + 1 < aspects.size(); ++i) {
            const QStringList& r = aspects[i];
            const QStringList& p = aspectRows[i];
            EXPECT_EQ(p[0], r[0]);
            EXPECT_EQ(KindOf(p[1]), KindOf(r[1]));
            EXPECT_EQ(p[2], r[2]);
            EXPECT_EQ(p[3], r[3].trimmed());
            EXPECT_EQ(p[4], r[4].trimmed());
        }
        const QStringList& totals = aspects.last();
        // The label in the first cell is skipped. The lists are compared whole, so the page must
        // have exactly three sums after it.
        EXPECT_EQ(aspectRows.last().mid(1), (QStringList{totals[1].trimmed(), totals[2].trimmed(), totals[3].trimmed()}));
    }
}

}  // namespace
