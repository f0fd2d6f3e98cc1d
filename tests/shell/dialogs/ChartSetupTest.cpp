/*
 * Tests the chart setup dialog and the star table dialog against a seeded astro database. The
 * fixture fills PLANETS and STARS, then builds a language object and an options object that the
 * dialogs share. A test positions a dialog's table with Locate or FindEdChange, calls the button
 * handler directly, and checks the stored rows through Scalar, which sees committed data only. The
 * options object is given the data module's address, so it must be freed before that module is
 * closed or replaced.
 */
#include "shell/dialogs/ChartSetup.h"
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/PlanetDlg.h"
#include "shell/dialogs/StarDlg.h"
#include "tests/shell/dialogs/DialogFixture.h"

#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"
#include "engine/texts/Language.h"
#include "platform/widgets/DialogRunner.h"
#include "tests/engine/texts/QStringPrinter.h"

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

/// Point names as a language file gives them: only those set here.
class tNamedPoints : public tLanguage {
public:
    explicit tNamedPoints(const QString& dir) : tLanguage(dir, dir) {}
    // An id without an entry gives an empty string and adds nothing to the map, so a test can tell
    // a point the language names from one it does not.
    QString PlanetName(int id) override { return names.value(id); }
    QString PlanetShortName(int id) override { return shortNames.value(id); }
    void SetPlanetName(int id, const QString& name) override { names[id] = name; }
    void SetPlanetShortName(int id, const QString& name) override { shortNames[id] = name; }
    QMap<int, QString> names, shortNames;
};

class ChartSetupDialogs : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        const QString planet =
            QStringLiteral("insert into PLANETS (NUM, NAME, SHORTNAME, VISIBLE, ASPECTS, TYP) values (?, ?, ?, 1, 1, 0)");
        // The numbers mark out what may be removed: 1, 99 and -2 have to stay, while 100 is the
        // first that can go.
        const struct {
            int num;
            const char* name;
        } points[] = {{1, "Sun"}, {2, "Moon"}, {99, "Built in"}, {100, "Added"}, {-2, "text"}};
        // The short name is the first five characters, so "Built in" is stored with "Built".
        for (const auto& p : points)
            ASSERT_NO_FATAL_FAILURE(Exec(planet, {p.num, QString::fromLatin1(p.name), QString::fromLatin1(p.name).left(5)}));
        const QString star = QStringLiteral("insert into STARS (NAME, NUM, TYP, PLUS1, PLUS2, MINUS, DIVIDER, VAL, \"OFFSET\","
                                            " LONGITUDE, LATITUDE, MAGNITUDE) values (?, ?, ?, ?, ?, ?, 0, ?, 0, ?, ?, ?)");
        // Each star serves a case. "Sun again" repeats number 1 of PLANETS, so adding it has to be
        // refused. "Odd" has a PLUS1 of 25, more than the list box can show. The TYP values 0, 1,
        // 2, 3, 5 and 7 give the type filter something to separate.
        const struct {
            const char* name;
            int num, typ, plus1, plus2, minus;
            double val, lon, lat;
        } stars[] = {{"Aldebaran", 150, 2, 0, 0, 0, 0.0, 69.79, -5.47},
                     {"Part of Fortune", 120, 1, 13, 2, 1, 0.0, 0.0, 0.0},
                     {"Crown", 300, 3, 0, 0, 0, 12.5, 0.0, 0.0},
                     {"Sun again", 1, 5, 0, 0, 0, 0.0, 0.0, 0.0},
                     {"Odd", 400, 7, 25, 0, 0, 0.0, 0.0, 0.0},
                     {"Zero", 401, 0, 0, 0, 0, 0.0, 0.0, 0.0}};
        for (const auto& s : stars)
            ASSERT_NO_FATAL_FAILURE(Exec(star, {QString::fromLatin1(s.name), s.num, s.typ, s.plus1, s.plus2, s.minus,
                                                s.val, s.lon, s.lat, 1.0}));
        // The language starts with no names, so a test that wants the language to name a point
        // fills the maps before it opens the dialog.
        language_ = std::make_unique<tNamedPoints>(langDir_.path());
        options_ = std::make_unique<TOptions>(nullptr, data_.get());
    }
    void TearDown() override
    {
        // The options hold a pointer to the data module, which the base TearDown frees, so they
        // have to go first.
        options_.reset();
        language_.reset();
        DialogFixture::TearDown();
    }
    int Points(int num) { return Scalar(QStringLiteral("select count(*) from PLANETS where NUM = ?"), {num}).toInt(); }
    QString Column(int num, const char* column)
    {
        return Scalar(QStringLiteral("select %1 from PLANETS where NUM = ?").arg(QLatin1String(column)), {num}).toString();
    }
    // Sorting makes the result independent of the table's own order, so the expected lists are
    // written alphabetically. The loop reads rows by index and does not move the current row.
    static QStringList Names(TIBTable2& table)
    {
        QStringList names;
        for (int r = 0; r < table.RecordCount(); ++r)
            names << table.ValueAt(r, table.FieldIndex(QStringLiteral("NAME"))).toString();
        names.sort();
        return names;
    }

    QTemporaryDir langDir_;
    std::unique_ptr<tNamedPoints> language_;
    std::unique_ptr<TOptions> options_;
};

TEST_F(ChartSetupDialogs, AnAddedStarIsACommittedChartPointUntilItIsRemoved)
{
    // Asked before the star is added, number 150 gives the default item. The same question after
    // the dialog has closed must give the new name, which shows that this early answer was not
    // kept.
    ASSERT_EQ(options_->BodyItem(150).NAME, TOptions::DefaultItem().NAME);
    {
        TChartSetup setup(nullptr, options_.get(), language_.get());
        // The dialog opens with the last point as the current row.
        EXPECT_EQ(setup.PlanetTable.RecNo(), setup.PlanetTable.RecordCount());
        // The search text is lower case and partial: "alde" has to make Aldebaran the current row,
        // and AddBtnClick then takes that row.
        setup.FindEdChange(QStringLiteral("alde"));
        ASSERT_EQ(setup.StarTable.AsString(QStringLiteral("NAME")), QStringLiteral("Aldebaran"));
        ASSERT_TRUE(setup.AddBtnClick());
        // Seen at once by another connection: the addition is committed.
        EXPECT_EQ(Column(150, "NAME"), QStringLiteral("Aldebaran"));
        EXPECT_EQ(Column(150, "SHORTNAME"), QStringLiteral("Aldeb"));
        EXPECT_EQ(Column(150, "VISIBLE"), QStringLiteral("1"));
        // An added star is visible but takes no part in aspects, unlike the seeded points, which
        // have 1 in both columns.
        EXPECT_EQ(Column(150, "ASPECTS"), QStringLiteral("0"));
        EXPECT_EQ(Column(150, "TYP"), QStringLiteral("2"));
        EXPECT_NEAR(Column(150, "LONGITUDE").toDouble(), 69.79, 1e-9);
        EXPECT_NEAR(Column(150, "LATITUDE").toDouble(), -5.47, 1e-9);
        // The language names it from now on, as reports take its names.
        EXPECT_EQ(language_->names.value(150), QStringLiteral("Aldebaran"));
        EXPECT_EQ(language_->shortNames.value(150), QStringLiteral("Aldeb"));
        setup.accept();
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    // Closing emptied the display records: the point is read at next use.
    EXPECT_EQ(options_->BodyItem(150).NAME, QStringLiteral("Aldebaran"));

    // Restart frees the data module, so the options built on it are dropped before and made again
    // after, from the new module.
    options_.reset();
    Restart();
    options_ = std::make_unique<TOptions>(nullptr, data_.get());
    {
        // The chart is made after the restart, so it can know point 150 only from the stored row.
        tChart chart;
        EXPECT_NE(chart.BodyById(150), nullptr);
    }
    {
        TChartSetup setup(nullptr, options_.get(), language_.get());
        // RemoveBtnClick works on the current row, so the point has to be located first.
        ASSERT_TRUE(setup.PlanetTable.Locate(QStringLiteral("NUM"), {150}, 0));
        ASSERT_TRUE(setup.RemoveBtnClick());
        // The row is already gone for another connection before the dialog closes, so the reject
        // that follows cannot bring it back.
        EXPECT_EQ(Points(150), 0);
        setup.reject();
    }
    tChart chart;
    EXPECT_EQ(chart.BodyById(150), nullptr);
}

TEST_F(ChartSetupDialogs, BuiltInPointsAndStylesStayAndAKnownNumberIsLeftSilently)
{
    TChartSetup setup(nullptr, options_.get(), language_.get());
    // A refused removal returns false and must leave the stored row in place. The number is
    // printed on failure to tell which of the three broke.
    for (int num : {1, 99, -2}) {
        ASSERT_TRUE(setup.PlanetTable.Locate(QStringLiteral("NUM"), {num}, 0));
        EXPECT_FALSE(setup.RemoveBtnClick()) << num;
        EXPECT_EQ(Points(num), 1) << num;
    }
    ASSERT_TRUE(setup.PlanetTable.Locate(QStringLiteral("NUM"), {100}, 0));
    EXPECT_TRUE(setup.RemoveBtnClick());
    EXPECT_EQ(Points(100), 0);

    // This finds "Sun again", whose number already belongs to the Sun. The addition is refused
    // without a message, and the stored name stays "Sun".
    ASSERT_TRUE(setup.StarTable.Locate(QStringLiteral("NUM"), {1}, 0));
    EXPECT_FALSE(setup.AddBtnClick());
    EXPECT_EQ(Column(1, "NAME"), QStringLiteral("Sun"));
    EXPECT_TRUE(Messages.isEmpty());
    setup.reject();
}

TEST_F(ChartSetupDialogs, TheLanguageNamesTheAddedPoint)
{
    // With names already in the language, the added point takes these and not the star table's
    // "Part of Fortune". The formula columns still come from the star row.
    language_->names[120] = QStringLiteral("Part de Fortune");
    language_->shortNames[120] = QStringLiteral("PdF");
    TChartSetup setup(nullptr, options_.get(), language_.get());
    ASSERT_TRUE(setup.StarTable.Locate(QStringLiteral("NUM"), {120}, 0));
    ASSERT_TRUE(setup.AddBtnClick());
    EXPECT_EQ(Column(120, "NAME"), QStringLiteral("Part de Fortune"));
    EXPECT_EQ(Column(120, "SHORTNAME"), QStringLiteral("PdF"));
    EXPECT_EQ(Column(120, "PLUS1"), QStringLiteral("13"));
    EXPECT_EQ(Column(120, "MINUS"), QStringLiteral("1"));
    setup.accept();
}

TEST_F(ChartSetupDialogs, SetupEditsTheChosenPointInThePointDialog)
{
    // The point dialog is a static setting of the class and outlives this setup object, so the end
    // of the test clears it for the tests that follow.
    TChartSetup::SetPointDialog(&TPlanetDlg::EditRowOf);
    int shown = -1;
    {
        DialogRunner::tScopedHandler handler([&](QDialog& d) {
            // If a different dialog is run, or none, shown keeps -1 and the comparison with 2
            // fails.
            if (auto* point = dynamic_cast<TPlanetDlg*>(&d))
                shown = point->Num;
            d.reject();
            return int(QDialog::Rejected);
        });
        TChartSetup setup(nullptr, options_.get(), language_.get());
        ASSERT_TRUE(setup.SetupBtn->isEnabled());
        ASSERT_TRUE(setup.PlanetTable.Locate(QStringLiteral("NUM"), {2}, 0));
        setup.SetupBtnClick();
        EXPECT_EQ(shown, 2);
        // After the point dialog is rejected, the setup dialog still stands on the same point.
        EXPECT_EQ(setup.PlanetTable.AsInteger(QStringLiteral("NUM")), 2);
    }
    TChartSetup::SetPointDialog({});
}

TEST_F(ChartSetupDialogs, TheTypeFilterShowsOneKindOrAll)
{
    TChartSetup setup(nullptr, options_.get(), language_.get());
    // Item 5 gathers more than one TYP: "Sun again" has 5 and "Odd" has 7. Item 0 lifts the
    // filter, which also brings in "Zero" with TYP 0 and "Part of Fortune" with TYP 1.
    const QList<QPair<int, QStringList>> cases = {
        {2, {QStringLiteral("Aldebaran")}},
        {3, {QStringLiteral("Crown")}},
        {5, {QStringLiteral("Odd"), QStringLiteral("Sun again")}},
        {0, {QStringLiteral("Aldebaran"), QStringLiteral("Crown"), QStringLiteral("Odd"), QStringLiteral("Part of Fortune"),
             QStringLiteral("Sun again"), QStringLiteral("Zero")}},
    };
    for (const auto& [item, names] : cases) {
        setup.TypeRGClick(item);
        EXPECT_EQ(Names(setup.StarTable), names) << item;
    }
    setup.reject();
}

TEST_F(ChartSetupDialogs, TheStarTableKeepsWorkingAcrossAChartSetupAndCommitsOnEitherButton)
{
    // This window stays open while a setup dialog filters its own star table to one kind and
    // closes. The window's table must still be open afterwards and hold all six seeded stars.
    TStarFileDlg stars(nullptr, options_.get());
    stars.show();
    {
        TChartSetup setup(nullptr, options_.get(), language_.get());
        setup.TypeRGClick(2);
        setup.accept();
    }
    EXPECT_TRUE(stars.StarTable.Active());
    EXPECT_EQ(stars.StarTable.RecordCount(), 6);

    stars.FindEdChange(QStringLiteral("odd"));
    ASSERT_EQ(stars.StarTable.AsString(QStringLiteral("NAME")), QStringLiteral("Odd"));
    EXPECT_EQ(stars.ListBox1->selectedItems().size(), 0);  // PLUS1 25 lies beyond the list
    // List rows count from 0 and the stored numbers from 1, so row 2 is written as PLUS1 3. In the
    // other direction, the PLUS1 of 13 in "Part of Fortune" selects row 12, and its MINUS of 1
    // selects row 0.
    stars.ListBox1->setCurrentRow(2);
    stars.ListBoxClick(1);
    EXPECT_EQ(stars.StarTable.AsInteger(QStringLiteral("PLUS1")), 3);
    stars.FindEdChange(QStringLiteral("part"));
    EXPECT_EQ(stars.ListBox1->currentRow(), 12);
    EXPECT_EQ(stars.ListBox3->currentRow(), 0);
    // Even a reject commits here: the 3 written above is then read back through another
    // transaction.
    stars.reject();
    EXPECT_EQ(Scalar(QStringLiteral("select PLUS1 from STARS where NUM = 400")).toInt(), 3);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

}  // namespace
