/*
 * Drives the masked date field with simulated keys and with date records, checking both the text
 * it shows and the record it gives back. The readings rest on state outside the field, a supplied
 * current day and the short date format in the chart settings, so each test sets what it needs
 * first.
 */
#include "engine/chart/ChartHooks.h"
#include "shell/dialogs/xMasks.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The date field as typed key by key: what the mask lets through is read
// in the short date format and rewritten as understood.
TEST(MaskEdit, DateFieldTypedAndRewritten)
{
    // Pins the current day so the results cannot vary with the day of the run; the two-digit years
    // 25 and 05 then read as 2025 and 2005.
    tMaskDate::SetToday([] { return QDate(2025, 6, 1); });
    const struct {
        const char* format;
        const char* keys;
        bool ok;
        const char* shown;
    } cases[] = {
        {"dd/mm/yyyy", "1/5/1990", true, "01/05/1990"},
        {"mm/dd/yyyy", "1/5/1990", true, "01/05/1990"},
        {"dd/mm/yyyy", "251225", true, "25/12/2025"},
        {"dd/mm/yyyy", "120505", true, "12/05/2005"},
        {"dd/mm/yyyy", "31021990", false, "31/02/1990"},
        {"dd/mm/yyyy", "", false, "//"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        tMaskDate date;
        date.SetEditMask(EditMasks::ChartDate);
        date.SetShortDateFormat(QString::fromLatin1(c.format));
        date.show();
        date.setFocus();
        date.home(false);
        QTest::keyClicks(&date, QString::fromLatin1(c.keys));
        tDateTimeRec rec;
        EXPECT_EQ(date.GetDateRec(rec), c.ok);
        EXPECT_EQ(date.text(), QString::fromLatin1(c.shown));
        // Both formats show 01/05/1990 for these keys, so only the record tells them apart: month
        // 5 with the day first, 1 with the month first.
        if (c.ok && QByteArray(c.keys) == "1/5/1990") {
            EXPECT_EQ(rec.Month, QByteArray(c.format).startsWith("dd") ? 5 : 1);
        }
    }
    tMaskDate::SetToday({});
}

TEST(MaskEdit, DateFieldFollowsTheChartModelsFormat)
{
    ChartSettings().ShortDateFormat = "mm/dd/yyyy";
    tMaskDate date;
    date.SetEditMask(EditMasks::ChartDate);
    tDateTimeRec rec;
    rec.Year = 1990;
    rec.Month = 5;
    rec.Day = 12;
    date.SetDateRec(rec);
    EXPECT_EQ(date.text(), QStringLiteral("05/12/1990"));
    // The text stays 05/12/1990 while the format changes, so reading it again must give month 12
    // instead of 5.
    ChartSettings().ShortDateFormat = "dd/mm/yyyy";
    EXPECT_TRUE(date.GetDateRec(rec));
    EXPECT_EQ(rec.Month, 12);
    ChartSettings().ShortDateFormat = "mm/dd/yyyy";
}

}  // namespace
