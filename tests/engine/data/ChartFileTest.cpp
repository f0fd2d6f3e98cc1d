// Chart files: names, creation and removal, and charts written into and read
// from a chart table with every field kept.

#include "DataFixture.h"

#include "engine/chart/Chart.h"
#include "engine/texts/Language.h"
#include "tests/support/TestPaths.h"

#include <QSet>

namespace {

// Fills the chart with texts that would upset SQL put together by hand: quotes, a percent sign,
// underscores and a statement after a semicolon. They all fit ISO 8859-1, so the chart passes the
// text check as it stands. RecordId is left alone, so a new chart filled here is saved as a new
// record.
void fillChart(tChart& c)
{
    c.NAME = "O'Brien";
    c.FIRSTNAME = "Zoë";
    c.COMMENT = "50% \"quoted\" _x_";
    c.REFERENCE = "ref; drop table CHARTS";
    c.BIRTHPLACE = "L'Aquila";
    c.Calendar = 1;
    c.Zodiac = 1;
    c.ChartType = 2;
    c.HouseSystem = 4;
    c.SEX = 1;
    c.JulianDay = 2433012.604166667;
    c.Country = 39;
    c.State = 12;
    c.Year = 1949;
    c.Month = 6;
    c.Day = 27;
    c.Hour = 14;
    c.Minute = 30;
    c.Zone = -1.0;
    c.Longitude = -13.24;
    c.Latitude = 42.21;
    c.SiderealTime = 1.2345;
    for (int n = 1; n <= 12; ++n) {
        // Nearly every slot gets a value of its own, so swapped columns would show. Body 5 gets
        // 10.5 * 5 = 52.5, bodies 3, 6, 9 and 12 are retrograde, and the cusps run from 22.75 to
        // 352.75.
        c.SetBodyLongitude(n, 10.5 * n);
        c.SetRetrograde(n, n % 3 == 0);
        c.SetCuspLongitude(n, 30.0 * n - 7.25);
    }
}

}  // namespace

class ChartFileTest : public DataFixture {
protected:
    // Returns the row with this IDX, its values in column order, for comparing whole rows. It also
    // moves the table to that row, which a following LoadChart depends on. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    QVector<QVariant> rowOf(int idx)
    {
        TIBTable2& t = data_->ChartTable;
        EXPECT_TRUE(t.Locate(QStringLiteral("IDX"), {idx}, 0));
        QVector<QVariant> row;
        for (int c = 0; c < t.FieldCount(); ++c)
            row << t.Value(t.Field(c).Name);
        return row;
    }
};

TEST_F(ChartFileTest, SavedReloadedAndSavedAgainKeepsEveryField)
{
    TIBTable2& t = data_->ChartTable;
    tChart chart;
    fillChart(chart);
    // Saving takes several steps: SaveChart puts the fields into the table's pending row,
    // SaveChartText adds the report, Post writes the row and Commit ends the transaction. The
    // report therefore has to be set before Post.
    ASSERT_TRUE(data_->SaveChart(chart)) << data_->LastError().toStdString();
    const QString text = QStringLiteral("Report\n") + QString(4000, QChar(0xE9)) + QStringLiteral("\nend ' \" %");
    ASSERT_TRUE(data_->SaveChartText(text));
    ASSERT_TRUE(t.Post()) << t.LastError().toStdString();
    ASSERT_TRUE(data_->ChartTrans->Commit());
    EXPECT_GE(chart.RecordId, 1);

    // The tests open the table again after a commit before they read from it.
    ASSERT_TRUE(t.Open());
    // Keeps the stored row for the comparison at the end and leaves the table on it for LoadChart.
    const QVector<QVariant> first = rowOf(chart.RecordId);
    tChart loaded;
    data_->LoadChart(loaded);
    EXPECT_EQ(data_->LoadChartText(), text) << "a report longer than 3000 characters is kept whole";
    EXPECT_EQ(loaded.RecordId, chart.RecordId);
    EXPECT_EQ(loaded.NAME, chart.NAME);
    EXPECT_EQ(loaded.FIRSTNAME, chart.FIRSTNAME);
    EXPECT_EQ(loaded.COMMENT, chart.COMMENT);
    EXPECT_EQ(loaded.REFERENCE, chart.REFERENCE);
    EXPECT_EQ(loaded.BIRTHPLACE, chart.BIRTHPLACE);
    EXPECT_EQ(loaded.Calendar, 1);
    EXPECT_EQ(loaded.Zodiac, 1.0);
    EXPECT_EQ(loaded.ChartType, 2);
    EXPECT_EQ(loaded.HouseSystem, 4);
    EXPECT_EQ(loaded.SEX, 1);
    EXPECT_DOUBLE_EQ(loaded.JulianDay, chart.JulianDay);
    EXPECT_EQ(loaded.Country, 39);
    EXPECT_EQ(loaded.State, 12);
    EXPECT_EQ(std::tuple(loaded.Year, loaded.Month, loaded.Day, loaded.Hour, loaded.Minute),
              std::tuple(chart.Year, chart.Month, chart.Day, chart.Hour, chart.Minute));
    EXPECT_EQ(loaded.Zone, -1.0);
    // In single precision -13.24 becomes about -13.2399998, so this exact comparison holds only
    // when loading gets the short decimal back.
    EXPECT_EQ(loaded.Longitude, -13.24) << "the single-precision column reads back as written";
    EXPECT_EQ(loaded.Latitude, 42.21);
    EXPECT_EQ(loaded.SiderealTime, 1.2345);

    // Only the positions are recomputed by the caller; every other field
    // is written back as it was read.
    for (int n = 1; n <= 12; ++n) {
        loaded.SetBodyLongitude(n, chart.BodyLongitude(n));
        loaded.SetRetrograde(n, chart.Retrograde(n));
        loaded.SetCuspLongitude(n, chart.CuspLongitude(n));
    }
    // The loaded chart carries the RecordId of its row, which is why this save changes that row
    // instead of adding another.
    ASSERT_TRUE(data_->SaveChart(loaded));
    ASSERT_TRUE(data_->SaveChartText(data_->LoadChartText()));
    ASSERT_TRUE(t.Post()) << t.LastError().toStdString();
    EXPECT_EQ(t.RecordCount(), 1) << "saving again updates the same row";
    ASSERT_TRUE(data_->ChartTrans->Commit());
    ASSERT_TRUE(t.Open());
    // Compares whole rows, so a column that the checks above do not name must survive the round
    // trip too.
    EXPECT_EQ(rowOf(chart.RecordId), first);
}

// Texts the chart file's character set (ISO 8859-1) cannot hold are refused
// before anything is written, naming the field and the characters in the
// program's language; the Latin-1 texts of fillChart ("Zo\u00eb") pass. The
// table's own check refuses them in any text column, whoever posts the row.
TEST_F(ChartFileTest, TextsTheFileCannotHoldAreRefusedBeforeAnythingIsWritten)
{
    // The messages come from the program's language files, so the expected wording below has to
    // follow them. The language is handed to the data module again after it changes.
    tLanguage language(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/lang"), Dir());
    language.SetLanguage(1);
    data_->SetLanguage(language);
    TIBTable2& t = data_->ChartTable;
    const struct {
        const char* name;
        std::string tChart::*field;
        const char* value;
        const char* message;
    } cases[] = {
        {"a Polish name", &tChart::NAME, "\u0141ukasz",
         "Name \"\u0141ukasz\" has characters the chart file cannot store: \u0141 (U+0141). Nothing was stored."},
        {"an emoji in the first name", &tChart::FIRSTNAME, "Ann \U0001F600",
         "Firstname \"Ann \U0001F600\" has characters the chart file cannot store: \U0001F600 (U+1F600). Nothing was stored."},
        {"a typographic apostrophe", &tChart::COMMENT, "O\u2019Brien \u2019",
         "Comment \"O\u2019Brien \u2019\" has characters the chart file cannot store: \u2019 (U+2019). Nothing was stored."},
        {"a reference", &tChart::REFERENCE, "\u2116 5", "Reference \"\u2116 5\" has characters"},
        {"a place", &tChart::BIRTHPLACE, "\u0141\u00f3d\u017a",
         "Locality \"\u0141\u00f3d\u017a\" has characters the chart file cannot store: \u0141 (U+0141), \u017a (U+017A)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tChart chart;
        fillChart(chart);
        chart.*c.field = c.value;
        QString message;
        EXPECT_FALSE(data_->CheckChartTexts(chart, message));
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.message))) << message.toStdString();
        EXPECT_FALSE(data_->SaveChart(chart));
        // A refused save must leave no trace: the chart still has no record number and the table
        // has not begun a new row.
        EXPECT_EQ(data_->LastError(), message);
        EXPECT_EQ(chart.RecordId, -1);
        EXPECT_NE(t.State(), tDataSetState::Insert);
    }
    tChart fits;
    fillChart(fits);
    QString message;
    EXPECT_TRUE(data_->CheckChartTexts(fits, message)) << message.toStdString();

    language.SetLanguage(49);
    data_->SetLanguage(language);
    fits.NAME = "\u0141ukasz";
    EXPECT_FALSE(data_->CheckChartTexts(fits, message));
    EXPECT_EQ(message, QString::fromUtf8("Name \"\u0141ukasz\" enth\u00e4lt Zeichen, die die Horoskopdatei nicht "
                                         "speichern kann: \u0141 (U+0141). Es wurde nichts gespeichert."));

    // Accepts the table open or closed, whichever state the refused saves left it in.
    ASSERT_TRUE(t.Active() || t.Open()) << t.LastError().toStdString();
    ASSERT_TRUE(t.Append());
    // Fills the row directly, without SaveChart, so the refusal must come from Post. The message
    // then names the column, TEXT, where SaveChart's message has a field label.
    ASSERT_TRUE(t.SetValue(QStringLiteral("IDX"), 7));
    ASSERT_TRUE(t.SetValue(QStringLiteral("NAME"), QStringLiteral("Plain")));
    ASSERT_TRUE(t.SetValue(QStringLiteral("TEXT"), QString::fromUtf8("Report \U0001F600")));
    EXPECT_FALSE(t.Post());
    EXPECT_TRUE(t.LastError().startsWith(QString::fromUtf8("TEXT \"Report \U0001F600\" enth\u00e4lt Zeichen")))
        << t.LastError().toStdString();
    // The refused row is still pending and is given up here. Committing and opening again then
    // shows that the file itself holds no row.
    t.Cancel();
    ASSERT_TRUE(data_->ChartTrans->Commit());
    ASSERT_TRUE(t.Open());
    EXPECT_EQ(t.RecordCount(), 0);
}

TEST_F(ChartFileTest, StoresPositionsAndDropsSeconds)
{
    TIBTable2& t = data_->ChartTable;
    tChart chart;
    fillChart(chart);
    // A chart whose cusps are all -1: the value has to be stored as it is, not brought into the
    // range of 0 to 360 degrees.
    chart.HouseSystem = 255;
    for (int n = 1; n <= 12; ++n)
        chart.SetCuspLongitude(n, -1.0);
    ASSERT_TRUE(data_->SaveChart(chart));
    ASSERT_TRUE(t.Post());
    EXPECT_DOUBLE_EQ(t.AsFloat("P5"), 52.5);
    EXPECT_EQ(t.AsInteger("R3"), 1);
    EXPECT_EQ(t.AsInteger("R4"), 0);
    // Bodies take the columns P1 to P12 and cusps P13 to P24, so cusp n is in P(n + 12).
    for (int n = 13; n <= 24; ++n)
        EXPECT_EQ(t.AsFloat(QStringLiteral("P%1").arg(n)), -1.0);

    // This update goes past the table object, so Refresh is needed before LoadChart can see it.
    // Seconds are cut off, not rounded: 14:30:45 loads as 14:30.
    Exec("charts", QStringLiteral("update CHARTS set TM = '14:30:45'"));
    ASSERT_TRUE(t.Refresh());
    tChart loaded;
    data_->LoadChart(loaded);
    EXPECT_EQ(loaded.Hour, 14);
    EXPECT_EQ(loaded.Minute, 30);
}

TEST_F(ChartFileTest, NewChartsGetFreshUniqueIds)
{
    TIBTable2& t = data_->ChartTable;
    QSet<int> ids;
    for (int i = 0; i < 25; ++i) {
        tChart chart;
        fillChart(chart);  // same name, date and time: only IDX tells them apart
        ASSERT_TRUE(data_->SaveChart(chart)) << data_->LastError().toStdString();
        ASSERT_TRUE(t.Post()) << t.LastError().toStdString();
        EXPECT_GE(chart.RecordId, 1);
        // The highest number allowed is one below the largest signed 32-bit integer.
        EXPECT_LE(chart.RecordId, 2147483646);
        ids.insert(chart.RecordId);
    }
    // A set drops duplicates, so 25 entries mean that no number was given twice.
    EXPECT_EQ(ids.size(), 25);
    ASSERT_TRUE(data_->ChartTrans->Commit());
    ASSERT_TRUE(t.Open());
    EXPECT_EQ(t.RecordCount(), 25);
}

TEST_F(ChartFileTest, RefusesNamesThatAreNotIdentifiers)
{
    const QStringList before = data_->ChartFileNames();
    // The names fail for different reasons: quotes, a blank, a semicolon, a leading digit, no
    // characters at all, a letter outside ASCII. The last one has nothing but letters and digits
    // and fails for its length, 32 characters.
    for (const char* bad : {"O'Brien", "my charts", "x; drop table CHARTS", "1abc", "", "Zürich", "a\"b",
                            "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"}) {
        QString error;
        EXPECT_FALSE(TData::IsValidChartFileName(QString::fromUtf8(bad))) << bad;
        EXPECT_FALSE(data_->CreateChartFile(QString::fromUtf8(bad), error)) << bad;
        EXPECT_TRUE(error.contains(QStringLiteral("charts.adb"))) << error.toStdString();
        EXPECT_FALSE(data_->DropChartFile(QString::fromUtf8(bad), error)) << bad;
    }
    // A refused name changes neither the list of chart files nor the chosen one.
    EXPECT_EQ(data_->ChartFileNames(), before);
    EXPECT_EQ(data_->ChartTableName(), QStringLiteral("CHARTS"));
}

TEST_F(ChartFileTest, CreatesChoosesAndDropsChartFiles)
{
    QString error;
    // Creating a chart file also chooses it, and its name is kept in upper case, so later calls
    // may write it in either case.
    ASSERT_TRUE(data_->CreateChartFile(QStringLiteral("Family_2"), error)) << error.toStdString();
    EXPECT_EQ(data_->ChartFileNames(), (QStringList{QStringLiteral("CHARTS"), QStringLiteral("FAMILY_2")}));
    EXPECT_EQ(data_->ChartTableName(), QStringLiteral("FAMILY_2"));

    tChart chart;
    fillChart(chart);
    ASSERT_TRUE(data_->SaveChart(chart)) << data_->LastError().toStdString();
    ASSERT_TRUE(data_->ChartTable.Post());
    ASSERT_TRUE(data_->ChartTrans->Commit());

    ASSERT_TRUE(data_->CreateChartFile(QStringLiteral("family_2"), error)) << "an existing name in other case selects it";
    ASSERT_TRUE(data_->ChartTable.Open());
    EXPECT_EQ(data_->ChartTable.RecordCount(), 1) << "nothing was created anew";

    // CHARTS is the file the module falls back on, so it cannot be dropped, however its name is
    // written.
    for (const char* name : {"CHARTS", "charts", "Charts"}) {
        EXPECT_FALSE(data_->DropChartFile(QString::fromLatin1(name), error)) << name;
        EXPECT_TRUE(data_->ChartFileExists(QStringLiteral("CHARTS")));
    }
    // Dropping the chosen file makes CHARTS the chosen one again. A second drop fails, with the
    // name in upper case in the message.
    ASSERT_TRUE(data_->DropChartFile(QStringLiteral("family_2"), error)) << error.toStdString();
    EXPECT_EQ(data_->ChartFileNames(), QStringList{QStringLiteral("CHARTS")});
    EXPECT_EQ(data_->ChartTableName(), QStringLiteral("CHARTS"));
    EXPECT_FALSE(data_->DropChartFile(QStringLiteral("family_2"), error));
    EXPECT_TRUE(error.contains(QStringLiteral("FAMILY_2")));
}

TEST_F(ChartFileTest, TemplateMatchesTheShippedChartFile)
{
    QString error;
    ASSERT_TRUE(data_->CreateChartFile(QStringLiteral("COPY1"), error)) << error.toStdString();
    // Both lists are compared in order, so a column added to the shipped table must go into the
    // template at the same place.
    EXPECT_EQ(data_->ChartDatabase.ColumnNames(QStringLiteral("COPY1")),
              data_->ChartDatabase.ColumnNames(QStringLiteral("CHARTS")));
    // IDX closes the key because charts may share name, date and time.
    EXPECT_EQ(data_->ChartDatabase.KeyColumns(QStringLiteral("COPY1")),
              (QStringList{QStringLiteral("NAME"), QStringLiteral("DT"), QStringLiteral("TM"), QStringLiteral("IDX")}));
}

TEST_F(ChartFileTest, UnusableChartTableFallsBackToCharts)
{
    QString error;
    ASSERT_TRUE(data_->CreateChartFile(QStringLiteral("GONE"), error));
    // Removes the table behind the module's back while it is still the chosen one. The stored
    // metadata must be discarded, or it could go on listing GONE.
    Exec("charts", QStringLiteral("drop table GONE"));
    data_->ChartDatabase.InvalidateMetadata();
    // The probe succeeds because CHARTS can be used instead. The lost table shows up in LastError
    // alone, so a caller who looks only at the result does not learn of the switch.
    EXPECT_TRUE(data_->ProbeChartTable());
    EXPECT_EQ(data_->ChartTableName(), QStringLiteral("CHARTS"));
    EXPECT_TRUE(data_->LastError().contains(QStringLiteral("GONE")));
}
