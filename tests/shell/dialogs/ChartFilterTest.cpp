/*
 * Checks how filter entries become filter expressions, first on the ChartFilter functions alone
 * and then through the two filter dialogs on a real chart table. The plain tests compare
 * expression text, and the field ones also pass it to the parser. The dialog tests fill controls,
 * accept, and look at which rows remain. A filter stays on the shared table after its dialog
 * closes, so within a test each step starts from the filter left by the one before.
 */
#include "shell/dialogs/ChartFilter.h"
#include "shell/dialogs/FltField.h"
#include "tests/shell/dialogs/ChartFixture.h"

#include "engine/data/FilterExpression.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using ChartFilter::tEntry;

// Entries of every row, blank but for the rows given (row index from 0).
QList<tEntry> entries(const QList<QPair<int, tEntry>>& filled)
{
    // FieldFilter reads entries by row position, so the list needs one for every row, each
    // starting with that row's own default comparison.
    QList<tEntry> all;
    for (const ChartFilter::tRow& row : ChartFilter::Rows())
        all << tEntry{QString::fromLatin1(row.Comparison), QString(), QString()};
    for (const auto& [row, entry] : filled)
        all[row] = entry;
    return all;
}

// Positions from 0 in ChartFilter::Rows(), used for the dialog's Comparisons, Values and
// UpperBounds as well. They must be kept in step if rows are added or moved.
constexpr int kName = 0, kComment = 2, kSex = 5, kCountry = 6, kChartType = 8, kZodiacDegrees = 10, kDate = 12;

TEST(ChartFilterTest, FieldExpressions)
{
    // "=" on a text row means a prefix, while number rows compare exactly. Quotes are doubled, so
    // d' becomes 'd'''. An upper bound adds a second condition with <=, but counts for nothing
    // when the value is blank. Conditions follow the order of the rows, not of filling: Country is
    // given before Name in one case and still comes after it.
    const struct {
        const char* name;
        QList<QPair<int, tEntry>> filled;
        const char* expression;
    } cases[] = {
        {"nothing filled", {}, ""},
        {"a blank row", {{kName, {"=", "   ", "x"}}}, ""},
        {"a name prefix", {{kName, {"=", "Ma", ""}}}, "Name starting with 'Ma'"},
        {"a quote in a name", {{kName, {"=", "O'Brien", ""}}}, "Name starting with 'O''Brien'"},
        {"an accented prefix", {{kName, {"=", "Mü", ""}}}, "Name starting with 'Mü'"},
        {"a text range", {{kComment, {">=", "b", "d'"}}}, "Comment>='b' and Comment<='d'''"},
        {"the Sex row", {{kSex, {"=", "1", ""}}}, "Sex=1"},
        {"the chart type", {{kChartType, {"=", "1", ""}}}, "CHARTTYPE=1"},
        {"a number range", {{kCountry, {">=", "30", "40"}}, {kName, {"<>", "x", ""}}},
         "Name<>'x' and Country>=30 and Country<=40"},
        {"rows that only show", {{kZodiacDegrees, {">", "5", ""}}, {kDate, {"=", "2001", ""}}}, ""},
    };
    for (const auto& c : cases) {
        QString expression, message;
        int bad = -1;
        ASSERT_TRUE(ChartFilter::FieldFilter(entries(c.filled), expression, bad, message)) << c.name;
        EXPECT_EQ(expression.toStdString(), QString::fromUtf8(c.expression).toStdString()) << c.name;
        sqltext::tSqlFragment sql;
        QString error;
        // Each expression, the empty one included, must also be accepted by the parser, so that
        // the two sides keep to the same syntax.
        EXPECT_TRUE(tFilterExpression::Parse(expression, true, sql, error)) << c.name << ": " << error.toStdString();
    }
}

TEST(ChartFilterTest, NumberRowsTakeNumbersOnly)
{
    // "4O" ends in a letter and stands in the upper bound, so both ends of a range are checked; "3
    // 3" shows that a blank inside a number is refused.
    const struct {
        int row;
        tEntry entry;
    } cases[] = {
        {kCountry, {"=", "abc", ""}}, {kCountry, {"=", "33", "4O"}}, {kSex, {"=", "m", ""}},
        {kChartType, {"=", "1; drop", ""}}, {kCountry, {"=", "3 3", ""}},
    };
    for (const auto& c : cases) {
        // Starts from a marker text to show that a failed call leaves the expression alone; it
        // reports the offending row in bad and the reason in message.
        QString expression = QStringLiteral("before"), message;
        int bad = -1;
        EXPECT_FALSE(ChartFilter::FieldFilter(entries({{c.row, c.entry}}), expression, bad, message))
            << c.entry.Value.toStdString();
        EXPECT_EQ(bad, c.row);
        EXPECT_TRUE(message.contains(QStringLiteral("is not a number"))) << message.toStdString();
        EXPECT_EQ(expression, QStringLiteral("before"));
    }
}

TEST(ChartFilterTest, PlanetExpressions)
{
    // Sign n covers 30 * (n - 1) up to but not including 30 * n, so sign 2 gives 30 to 60 and a
    // position on a boundary belongs to one sign only.
    EXPECT_EQ(ChartFilter::PlanetFilter(5, 2).toStdString(), "P5>=30 and P5<60");
    EXPECT_EQ(ChartFilter::PlanetFilter(24, 12).toStdString(), "P24>=330 and P24<360");
    EXPECT_EQ(ChartFilter::PlanetFilter(1, 1).toStdString(), "P1>=0 and P1<30");
    // Points run from 1 to 24 and signs from 1 to 12; a value just outside either range gives an
    // empty expression.
    for (const auto& [point, sign] : {std::pair{0, 2}, {5, 0}, {25, 1}, {3, 13}})
        EXPECT_TRUE(ChartFilter::PlanetFilter(point, sign).isEmpty()) << point << " " << sign;
}

// --- the filters on a chart file -----------------------------------------------------

class ChartFilterDlg : public ChartFixture {
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        // The last two values are the country and the sex, so only Mallet has both country 33 and
        // sex 1.
        ASSERT_NO_FATAL_FAILURE(AddChart({"MÜLLER", "A", QDate(1950, 1, 1), 0, 1, "Hans", 49, 1}));
        ASSERT_NO_FATAL_FAILURE(AddChart({"O'Brien", "B", QDate(1960, 1, 1), 0, 2, "Sean", 353, 1}));
        ASSERT_NO_FATAL_FAILURE(AddChart({"Martin", "C", QDate(1970, 1, 1), 1, 3, "Anne", 33, 0}));
        ASSERT_NO_FATAL_FAILURE(AddChart({"Mallet", "D", QDate(1980, 1, 1), 2, 4, "Paul", 33, 1}));
        ASSERT_NO_FATAL_FAILURE(AddChart({"Bernard", "E", QDate(1990, 1, 1), 0, 5, "Lise", 33, 0}));
        ExecCharts(QStringLiteral("update CHARTS set P5 = 10 * IDX + 5"));  // Mars: 15, 25, 35, 45, 55
        // Opened after the direct update, so that the table reads the new P5 values.
        ASSERT_TRUE(data_->ChartTable.Open());
    }

    // Runs one field dialog from filling to accept and returns the names left in the table. They
    // are sorted to make the result independent of the table's order; the sort goes by character
    // code, which puts "Mallet" and "Martin" before "MÜLLER".
    QStringList filtered(const std::function<void(TFilterFieldDlg&)>& fill)
    {
        TFilterFieldDlg dlg(nullptr);
        dlg.show();
        fill(dlg);
        dlg.accept();
        EXPECT_FALSE(dlg.isVisible());
        QStringList names = ShownNames();
        names.sort();
        return names;
    }
};

TEST_F(ChartFilterDlg, FieldFilterFindsWhatTheRowsSay)
{
    // The prefix ignores letter case, for the accented letter in the next check too.
    EXPECT_EQ(filtered([](TFilterFieldDlg& d) { d.Values[kName]->setText(QStringLiteral("m")); }),
              (QStringList{"Mallet", "Martin", "MÜLLER"}));
    EXPECT_EQ(filtered([](TFilterFieldDlg& d) { d.Values[kName]->setText(QStringLiteral("mü")); }),
              QStringList{"MÜLLER"});
    EXPECT_EQ(filtered([](TFilterFieldDlg& d) { d.Values[kName]->setText(QStringLiteral("O'B")); }),
              QStringList{"O'Brien"});
    EXPECT_EQ(filtered([](TFilterFieldDlg& d) {
                  d.Values[kSex]->setText(QStringLiteral("1"));
                  d.Values[kCountry]->setText(QStringLiteral("33"));
              }),
              QStringList{"Mallet"});
    // With >= the row is a range: Bernard lies below "M" and O'Brien above "N", which leaves the
    // three names with M.
    EXPECT_EQ(filtered([](TFilterFieldDlg& d) {
                  d.Comparisons[kName]->setCurrentText(QStringLiteral(">="));
                  d.Values[kName]->setText(QStringLiteral("M"));
                  d.UpperBounds[kName]->setText(QStringLiteral("N"));
              }),
              (QStringList{"Mallet", "Martin", "MÜLLER"}));
    EXPECT_TRUE(data_->ChartTable.Filtered());
    // No row filled: the whole file again.
    EXPECT_EQ(filtered([](TFilterFieldDlg&) {}).size(), 5);
    EXPECT_FALSE(data_->ChartTable.Filtered());

    // Text in a number row keeps the dialog open, the filter as it was.
    TFilterFieldDlg dlg(nullptr);
    dlg.show();
    dlg.Values[kCountry]->setText(QStringLiteral("France"));
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(Messages.size(), 1);
    // The step before had removed the filter, so five rows mean that the refused entry changed
    // nothing.
    EXPECT_EQ(data_->ChartTable.RecordCount(), 5);
    // The rows that take no part cannot be filled.
    EXPECT_FALSE(dlg.Values[kZodiacDegrees]->isEnabled());
    EXPECT_FALSE(dlg.Values[kDate]->isEnabled());
    EXPECT_TRUE(dlg.Values[kSex]->isEnabled());
    // The lists count from 0 but the control names from 1, so index 12 is ComboBox13.
    EXPECT_EQ(dlg.Comparisons[0]->objectName(), QStringLiteral("CB1"));
    EXPECT_EQ(dlg.Comparisons[12]->objectName(), QStringLiteral("ComboBox13"));
    EXPECT_EQ(dlg.UpperBounds[0]->objectName(), QStringLiteral("Edit101"));
    dlg.reject();
}

TEST_F(ChartFilterDlg, PlanetFilterTakesTheSignAndKeepsTheFilterWithoutOne)
{
    TFilterPlanetDlg dlg(nullptr);
    ASSERT_EQ(dlg.ListBox1->count(), 24);
    ASSERT_EQ(dlg.ListBox2->count(), 13);
    EXPECT_EQ(dlg.ListBox2->item(0)->text(), QStringLiteral("<---->"));
    EXPECT_EQ(dlg.ListBox2->item(2)->text(), QStringLiteral("Taurus"));
    // Row 4 is point 5, as the points start at row 0. The sign list has a "no sign" row first, so
    // its row number is the sign number. The filter is thus P5>=30 and P5<60, which keeps 35, 45
    // and 55.
    dlg.ListBox1->setCurrentRow(4);  // Mars
    dlg.ListBox2->setCurrentRow(2);  // Taurus: 30 to 60 degrees
    dlg.accept();
    QStringList names = ShownNames();
    names.sort();
    EXPECT_EQ(names, (QStringList{"Bernard", "Mallet", "Martin"}));

    // Without a sign, or without a point as in the next dialog, accepting leaves the earlier
    // filter in force: still three rows, and no message.
    TFilterPlanetDlg keep(nullptr);
    keep.ListBox1->setCurrentRow(0);
    keep.ListBox2->setCurrentRow(0);  // "<---->"
    keep.accept();
    EXPECT_EQ(data_->ChartTable.RecordCount(), 3);
    TFilterPlanetDlg none(nullptr);
    none.ListBox1->setCurrentRow(-1);
    none.ListBox2->setCurrentRow(3);
    none.accept();
    EXPECT_EQ(data_->ChartTable.RecordCount(), 3);
    EXPECT_TRUE(Messages.isEmpty());
}

}  // namespace
