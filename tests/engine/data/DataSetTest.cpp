// The table and query layer on a small fixture: navigation, order and
// collation, filters, locate, editing and its transactions, master-detail,
// the prefix search, and the errors of missing files and tables.

#include "DataFixture.h"

#include "engine/chart/PointRows.h"
#include "engine/data/DataSetModel.h"
#include "engine/data/FilterExpression.h"
#include "engine/data/SqlText.h"
#include "engine/settings/Options.h"

namespace {

// Reads one column of all rows the set holds, by row number, so the current row is not moved. The
// field must exist, as its index is used unchecked; a null value becomes an empty string.
QStringList column(const tDataSet& ds, const char* field)
{
    QStringList values;
    const int c = ds.FieldIndex(QString::fromLatin1(field));
    for (int r = 0; r < ds.RecordCount(); ++r)
        values << ds.ValueAt(r, c).toString();
    return values;
}

}  // namespace

class DataSetTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // A failed assertion in the base SetUp returns only from there and may leave data_ null,
        // which Exec would then dereference.
        if (!IsSkipped() && !HasFatalFailure())
            SeedAstro();
    }
};

TEST_F(DataSetTest, NavigatesWithBofAndEof)
{
    TIBTable2& t = data_->PlanetTable;
    ASSERT_TRUE(t.Open()) << t.LastError().toStdString();
    EXPECT_EQ(t.RecordCount(), 7);
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.AsInteger("NUM"), -2);
    QList<int> seen;
    // Reaching the last row does not set Eof; only a further Next does. That is why the loop still
    // collects 40 before it ends.
    while (!t.Eof()) {
        seen << t.AsInteger("NUM");
        t.Next();
    }
    EXPECT_EQ(seen, (QList<int>{-2, -1, 0, 1, 2, 30, 40}));
    EXPECT_EQ(t.AsInteger("NUM"), 40) << "Next on the last row stays there";
    t.Prior();
    EXPECT_EQ(t.AsInteger("NUM"), 30);
    EXPECT_FALSE(t.Bof());
    // Prior on the first row changes no position but sets Bof, the mirror of Next on the last row.
    t.First();
    t.Prior();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.AsInteger("NUM"), -2);
    // Unlike arriving by Next, Last sets Eof at once.
    t.Last();
    EXPECT_TRUE(t.Eof());
    // Record numbers start at 1: the fourth of -2, -1, 0, 1 is the row with NUM 1.
    EXPECT_TRUE(t.SetRecNo(4));
    EXPECT_EQ(t.AsInteger("NUM"), 1);
}

TEST_F(DataSetTest, OrdersByTheLanguagesCollation)
{
    tIBQuery2& q = data_->CityQuery;
    // Under the French collation accents and letter case do not separate names at first: "Évian"
    // sorts as an E after "Ecully", and lower-case "parking lot" falls between "Paris" and "Parma"
    // (i, k, m).
    data_->SetLanguage(33, {});
    ASSERT_TRUE(q.Open()) << q.LastError().toStdString();
    const QStringList french = column(q, "CITY");
    EXPECT_EQ(french.indexOf(QString::fromUtf8("Évian")), french.indexOf(QStringLiteral("Ecully")) + 1) << french.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(french.indexOf(QStringLiteral("parking lot")), french.indexOf(QStringLiteral("Paris")) + 1);
    EXPECT_EQ(french.indexOf(QStringLiteral("Parma")), french.indexOf(QStringLiteral("parking lot")) + 1);

    EXPECT_EQ(TData::CollationOf(358), QStringLiteral("FI_FI"));
    data_->SetLanguage(30, {});  // no collation: byte order
    EXPECT_TRUE(q.Collate().isEmpty());
    ASSERT_TRUE(q.Active()) << "changing the collation reopens an open query";
    const QStringList plain = column(q, "CITY");
    // In byte order the accented É lies above every unaccented letter, so "Évian" ends the list.
    // Capitals come before small letters, which puts "Zürich" ahead of "parking lot".
    EXPECT_EQ(plain.last(), QString::fromUtf8("Évian"));
    EXPECT_LT(plain.indexOf(QString::fromUtf8("Zürich")), plain.indexOf(QStringLiteral("parking lot")));
}

TEST_F(DataSetTest, CollationGoesOnTheFirstTextOrderFieldOnly)
{
    TIBTable2& states = data_->StateTable;
    // Two order fields, one collate: it follows STATE, and COUNTRY goes without.
    states.SetCollate(QStringLiteral("DE_DE"));
    EXPECT_EQ(states.OrderClause(), QStringLiteral(" order by \"STATE\" collate DE_DE, \"COUNTRY\""));
    EXPECT_TRUE(states.Open()) << states.LastError().toStdString();

    TIBTable2& charts = data_->ChartTable;
    // The name is given in lower case and comes out as the quoted upper-case column.
    charts.SetIndexFieldNames(QStringLiteral("dt"));  // a date takes no collation
    EXPECT_EQ(charts.OrderClause(), QStringLiteral(" order by \"DT\""));
    EXPECT_TRUE(charts.Open()) << charts.LastError().toStdString();
    charts.Close();
    // With no index fields the order falls back to the primary key. FR_FR comes with the table
    // here, since this test sets a collation on StateTable only.
    charts.SetIndexFieldNames(QString());  // primary key (name, dt, tm, idx)
    EXPECT_EQ(charts.OrderClause(), QStringLiteral(" order by \"NAME\" collate FR_FR, \"DT\", \"TM\", \"IDX\""));
}

TEST_F(DataSetTest, FiltersWithBoundValues)
{
    TIBTable2& t = data_->CountryTable;
    // Field names match in any letter case. The three rows are France (language 1), Frankreich and
    // Deutschland (both 49).
    t.SetFilter(QStringLiteral("Language=1 or LANGUAGE=49"));
    t.SetFiltered(true);
    ASSERT_TRUE(t.Open()) << t.LastError().toStdString();
    EXPECT_EQ(t.RecordCount(), 3);

    // From here on the table is open and filtered, so each new filter runs the query again. Active
    // tells whether the new text was accepted, which is why it is asserted after every change.
    t.SetFilterCaseInsensitive(true);
    // In ASCII the closing brace comes after all letters, so the range from 'fr' to 'fr}' takes in
    // the names that begin with "fr". The lower-case bounds reach "France" only because the filter
    // ignores case.
    t.SetFilter(QStringLiteral("Country>='fr' and Country<='fr}'"));
    ASSERT_TRUE(t.Active()) << t.LastError().toStdString();
    EXPECT_EQ(column(t, "COUNTRY"), (QStringList{QStringLiteral("France"), QStringLiteral("Frankreich")}));

    // The word "with" is optional, and both forms must give the same kind of prefix match.
    t.SetFilter(QStringLiteral("Country starting with 'FRA' or Country starting 'deutsch'"));
    ASSERT_TRUE(t.Active()) << t.LastError().toStdString();
    EXPECT_EQ(column(t, "COUNTRY"), (QStringList{QStringLiteral("Deutschland"), QStringLiteral("France"),
                                                 QStringLiteral("Frankreich")}));

    // A doubled quote inside a literal stands for one, so the value sought is O'Brien's land. No
    // country has that name: an empty result is not an error, and the table stays active.
    t.SetFilter(QStringLiteral("Country='O''Brien''s land'"));
    ASSERT_TRUE(t.Active()) << t.LastError().toStdString();
    EXPECT_TRUE(t.IsEmpty());

    // Switching the filter off brings back all five rows without the filter text being cleared.
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), 5);
}

TEST_F(DataSetTest, RefusesFiltersThatAreNotExpressions)
{
    // One sample for each thing the grammar leaves out: a second statement, a comment, a subquery,
    // a quoted identifier, a union, an open string, and "starting with" followed by a number or by
    // nothing. Parse must return false and also give a reason.
    for (const char* bad : {"CODE=1; drop table CITY", "CODE=1 -- x", "CODE=(select 1 from rdb$database)",
                            "\"CODE\"=1", "CODE=1 union select 1", "Name='unterminated", "Name starting with 3",
                            "Name starting"}) {
        sqltext::tSqlFragment sql;
        QString error;
        EXPECT_FALSE(tFilterExpression::Parse(QString::fromLatin1(bad), false, sql, error)) << bad;
        EXPECT_FALSE(error.isEmpty());
    }
    // The same text set on a table makes Open fail with an error that names the file. CITY still
    // being there shows that the second statement did not run.
    TIBTable2& t = data_->CountryTable;
    t.SetFilter(QStringLiteral("CODE=1; drop table CITY"));
    t.SetFiltered(true);
    EXPECT_FALSE(t.Open());
    EXPECT_TRUE(t.LastError().contains(QStringLiteral("astro.adb"))) << t.LastError().toStdString();
    EXPECT_TRUE(data_->AstroDatabase.HasTable(QStringLiteral("CITY")));
}

TEST_F(DataSetTest, LocatesAndStaysWhenNothingMatches)
{
    TIBTable2& t = data_->CountryTable;
    ASSERT_TRUE(t.Open());
    // With both flags "deu" finds "Deutschland". Without the case flag the same text fails,
    // because the stored name begins with a capital D.
    EXPECT_TRUE(t.Locate(QStringLiteral("COUNTRY"), {QStringLiteral("deu")},
                         tDataSet::loCaseInsensitive | tDataSet::loPartialKey));
    EXPECT_EQ(t.AsString("COUNTRY"), QStringLiteral("Deutschland"));
    EXPECT_FALSE(t.Locate(QStringLiteral("COUNTRY"), {QStringLiteral("deu")}, tDataSet::loPartialKey));
    // Fields are separated by semicolons and the values follow in the same order. All must match
    // in one row: code 49 exists, but not with language 31.
    EXPECT_FALSE(t.Locate(QStringLiteral("CODE;LANGUAGE"), {49, 31}, 0));
    EXPECT_EQ(t.AsString("COUNTRY"), QStringLiteral("Deutschland")) << "a failed locate keeps the row";
    EXPECT_TRUE(t.Locate(QStringLiteral("CODE;LANGUAGE"), {33, 49}, 0));
    EXPECT_EQ(t.AsString("COUNTRY"), QStringLiteral("Frankreich"));
}

TEST_F(DataSetTest, EditsPostsCancelsAndRollsBack)
{
    TIBTable2& t = data_->CountryTable;
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Locate(QStringLiteral("COUNTRY"), {QStringLiteral("Italia")}, 0));
    ASSERT_TRUE(t.Edit());
    EXPECT_EQ(t.State(), tDataSetState::Edit);
    ASSERT_TRUE(t.SetValue(QStringLiteral("COUNTRY"), QStringLiteral("Italie d'été")));
    // Cancel drops the pending value and shows the stored one again; nothing has been written yet.
    t.Cancel();
    EXPECT_EQ(t.State(), tDataSetState::Browse);
    EXPECT_EQ(t.AsString("COUNTRY"), QStringLiteral("Italia"));

    ASSERT_TRUE(t.Edit());
    t.SetValue(QStringLiteral("COUNTRY"), QString::fromUtf8("Italie d'été"));
    ASSERT_TRUE(t.Post()) << t.LastError().toStdString();
    // Refresh reads the rows again, so the Locate after it finds the name in the database and not
    // in the edited row's buffer.
    ASSERT_TRUE(t.Refresh());
    EXPECT_TRUE(t.Locate(QStringLiteral("COUNTRY"), {QString::fromUtf8("Italie d'été")}, 0));

    ASSERT_TRUE(t.Append());
    t.SetValue(QStringLiteral("COUNTRY"), QStringLiteral("Espana"));
    // LANGUAGE is left unset, so that the value read after Post can only come from the column's
    // default.
    t.SetValue(QStringLiteral("CODE"), 34);
    ASSERT_TRUE(t.Post()) << t.LastError().toStdString();
    EXPECT_EQ(t.AsInteger("LANGUAGE"), 0) << "the column default is read back after an insert";
    EXPECT_EQ(t.RecordCount(), 6);

    // The same values as the row just posted. After the refused Post the new row stays in Insert
    // state with its values, and it takes a Cancel to leave it.
    ASSERT_TRUE(t.Append());
    t.SetValue(QStringLiteral("COUNTRY"), QStringLiteral("Espana"));
    t.SetValue(QStringLiteral("CODE"), 34);
    EXPECT_FALSE(t.Post()) << "a duplicate key is refused";
    EXPECT_TRUE(t.LastError().contains(QStringLiteral("astro.adb")));
    EXPECT_EQ(t.State(), tDataSetState::Insert);
    t.Cancel();

    // Rollback undoes both the renamed row and the added one, hence five rows and "Italia" again.
    // The seeded rows remain because Exec had committed them.
    data_->CountryTrans->Rollback();
    EXPECT_FALSE(t.Active()) << "ending the transaction closes its tables";
    ASSERT_TRUE(t.Open());
    EXPECT_EQ(t.RecordCount(), 5);
    EXPECT_TRUE(t.Locate(QStringLiteral("COUNTRY"), {QStringLiteral("Italia")}, 0));

    // Delete needs no Post: the row is gone from the count at once. The Commit makes it last and
    // closes the table, so it has to be opened again before the final check.
    ASSERT_TRUE(t.Delete());
    EXPECT_EQ(t.RecordCount(), 4);
    ASSERT_TRUE(data_->CountryTrans->Commit());
    ASSERT_TRUE(t.Open());
    EXPECT_FALSE(t.Locate(QStringLiteral("COUNTRY"), {QStringLiteral("Italia")}, 0));
}

TEST_F(DataSetTest, EditsARowOfATableWithoutKey)
{
    const QString row = QStringLiteral("insert into TIME2 (TAB, DT, TM, ADJUST, ASK) values (?, ?, ?, ?, ?)");
    // Two rows alike in every column, so no comparison of values could tell which one is being
    // edited.
    Exec("astro", row, {7, QDate(2000, 3, 26), 2, -1.0, 0});
    Exec("astro", row, {7, QDate(2000, 3, 26), 2, -1.0, 0});
    TIBTable2& t = data_->Time2Table;
    ASSERT_TRUE(t.Open());
    ASSERT_EQ(t.RecordCount(), 2);
    ASSERT_TRUE(t.Edit());
    t.SetValue(QStringLiteral("ASK"), -1);
    ASSERT_TRUE(t.Post()) << t.LastError().toStdString();
    // Committing and reopening makes the check read what was stored.
    ASSERT_TRUE(data_->Time2Trans->Commit());
    ASSERT_TRUE(t.Open());
    EXPECT_EQ(column(t, "ASK"), (QStringList{QStringLiteral("-1"), QStringLiteral("0")})) << "one row changed, not both";
}

TEST_F(DataSetTest, DetailFollowsItsMaster)
{
    const QString text = QStringLiteral(
        "insert into ANALYSIS (LANGUAGE, SECTION, TYP, PLANET1, PLANET2, ASPECT, TEXT) values (1, 0, ?, ?, 0, 0, ?)");
    Exec("analysis", text, {1, 1, QStringLiteral("Sun text")});
    Exec("analysis", text, {1, 2, QStringLiteral("Moon text")});
    // The detail rows live in another database than their masters: VAL is in astro, ANALYSIS in
    // analysis. The link therefore cannot be a join and has to follow the master's current row.
    const QString val = QStringLiteral(
        "insert into VAL (SECTION, TYP, PLANET1, PLANET2, ASPECT, INTELLECT, LOVE) values (0, ?, ?, 0, 0, ?, ?)");
    Exec("astro", val, {1, 1, 5, 1});
    Exec("astro", val, {1, 2, 2, 7});
    ASSERT_TRUE(data_->AnaTable.Open()) << data_->AnaTable.LastError().toStdString();
    ASSERT_TRUE(data_->ValueTable.Open()) << data_->ValueTable.LastError().toStdString();
    // VAL holds two rows, but only the one with PLANET1 = 1, the master's current row, is shown.
    ASSERT_EQ(data_->ValueTable.RecordCount(), 1);
    EXPECT_EQ(data_->AnaTable.AsString("TEXT"), QStringLiteral("Sun text"));
    EXPECT_EQ(data_->ValueTable.AsInteger("INTELLECT"), 5);
    // Moving the master is enough to renew the detail: PLANET1 becomes 2, and LOVE reads 7 without
    // any call on ValueTable.
    data_->AnaTable.Next();
    ASSERT_EQ(data_->ValueTable.RecordCount(), 1);
    EXPECT_EQ(data_->ValueTable.AsInteger("LOVE"), 7);

    // The arguments are section, type, first planet, second planet and aspect, which selects the
    // Moon row. In the counters INTELLECT (2) comes at index 0 and LOVE (7) at index 3.
    ASSERT_TRUE(data_->OpenValueSQL(0, 1, 2, 0, 0));
    std::array<int, 8> counters{};
    data_->GetValueRow(counters);
    EXPECT_EQ(counters[0], 2);
    EXPECT_EQ(counters[3], 7);
    // No VAL row has planet 9, and the call reports that by returning false.
    EXPECT_FALSE(data_->OpenValueSQL(0, 1, 9, 0, 0));
}

TEST_F(DataSetTest, PrefixSearchTakesTheTextLiterally)
{
    tIBQuery2& q = data_->CityQuery;
    q.SetFirstRecords(3);  // as a large atlas would: most rows are not read
    const int ci = tDataSet::loCaseInsensitive | tDataSet::loPartialKey;
    // "parking lot" is missing from the result although the flags ask to ignore case: the try that
    // respects case already found rows, so the case-blind one is not reached.
    EXPECT_TRUE(q.LocatePrefix(QStringLiteral("CITY"), QStringLiteral("Par"), ci));
    EXPECT_EQ(q.AsString("CITY"), QStringLiteral("Paris"));
    EXPECT_EQ(column(q, "CITY"), (QStringList{QStringLiteral("Paris"), QStringLiteral("Parma")}))
        << "the second try matches in the collation, letter case kept";

    // The apostrophe must reach the database as part of the value and not end a string literal.
    EXPECT_TRUE(q.LocatePrefix(QStringLiteral("CITY"), QStringLiteral("L'A"), ci)) << q.LastError().toStdString();
    EXPECT_EQ(q.AsString("CITY"), QStringLiteral("L'Aquila"));

    // "zü" is not among the rows read, and only the case-blind third try
    // matches "Zürich".
    EXPECT_TRUE(q.LocatePrefix(QStringLiteral("CITY"), QString::fromUtf8("zü"), ci)) << q.LastError().toStdString();
    EXPECT_EQ(q.AsString("CITY"), QString::fromUtf8("Zürich"));
    EXPECT_EQ(q.RecordCount(), 1) << "the query keeps only the rows that begin with the text";

    EXPECT_TRUE(q.LocatePrefix(QStringLiteral("CITY"), QStringLiteral("50%_"), ci));
    EXPECT_EQ(q.AsString("CITY"), QStringLiteral("50%_town"));
    // Read as wildcards, the first four would match: "%" every name, "_aris" and "P_ris" Paris,
    // "5%town" the town seeded as "50%_town". Taken literally no name begins with them, nor with
    // an apostrophe. Finding nothing must leave LastError empty.
    for (const char* pattern : {"%", "_aris", "5%town", "P_ris", "'"}) {
        EXPECT_FALSE(q.LocatePrefix(QStringLiteral("CITY"), QString::fromLatin1(pattern), ci)) << pattern;
        EXPECT_TRUE(q.LastError().isEmpty()) << q.LastError().toStdString();
    }
    // The query is still usable after the searches that found nothing.
    EXPECT_TRUE(q.LocatePrefix(QStringLiteral("CITY"), QString::fromUtf8("São"), ci));
    EXPECT_EQ(q.AsString("CITY"), QString::fromUtf8("São Paulo"));
}

TEST_F(DataSetTest, MissingFileOrTableIsAnErrorNamingTheFile)
{
    // A second TData is used because data_ already has its databases open.
    TData other;
    QString error;
    QTemporaryDir empty;
    EXPECT_FALSE(other.OpenDatabases(empty.path() + QLatin1Char('/'), error));
    EXPECT_TRUE(error.contains(empty.path() + QStringLiteral("/astro.adb"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("not found"))) << error.toStdString();

    // Now the file exists but is no database, so the failure comes from opening it. The message
    // must begin with the full path, a colon and a space.
    QFile junk(empty.filePath(QStringLiteral("astro.adb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database");
    junk.close();
    EXPECT_FALSE(other.OpenDatabases(empty.path() + QLatin1Char('/'), error));
    EXPECT_TRUE(error.startsWith(empty.path() + QStringLiteral("/astro.adb: "))) << error.toStdString();

    // Here astro.adb is good and charts.adb is absent. The error has to name the file that failed,
    // and the astro database must not be left connected.
    QTemporaryDir partial;
    for (const char* f : {"astro.adb", "analysis.adb"})
        ASSERT_TRUE(QFile::copy(Dir() + QLatin1Char('/') + QLatin1String(f), partial.filePath(QLatin1String(f))));
    EXPECT_FALSE(other.OpenDatabases(partial.path() + QLatin1Char('/'), error));
    EXPECT_TRUE(error.startsWith(partial.path() + QStringLiteral("/charts.adb: "))) << error.toStdString();
    EXPECT_FALSE(other.AstroDatabase.Connected()) << "no database stays half open";

    TIBTable2& stars = data_->StarTable;
    // A table that does not exist fails on Open, not when the name is set, and the error gives
    // both the file and the table.
    stars.SetTableName(QStringLiteral("NOSUCH"));
    EXPECT_FALSE(stars.Open());
    EXPECT_TRUE(stars.LastError().contains(Dir() + QStringLiteral("/astro.adb"))) << stars.LastError().toStdString();
    EXPECT_TRUE(stars.LastError().contains(QStringLiteral("NOSUCH")));
    // A table name carrying a second statement must fail as a name; CITY is looked up afterwards
    // to show it was not dropped.
    stars.SetTableName(QStringLiteral("STARS; drop table CITY"));
    EXPECT_FALSE(stars.Open());
    EXPECT_TRUE(data_->AstroDatabase.HasTable(QStringLiteral("CITY")));
}

TEST_F(DataSetTest, ReadsDisplayRecordsAndWritesOrbs)
{
    tOptionItemList points, styles;
    data_->ReadBodyItems(points);
    // The seven seeded rows split into four points (1, 2, 30, 40) and three styles (0, -1, -2).
    // Styles are placed by the negated NUM, so -2 stands at position 2.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].NAME, QStringLiteral("Sun"));
    EXPECT_TRUE(points[0].ASPECTS);
    EXPECT_EQ(points[0].COLORUPPER, 65280);
    data_->ReadStyleItems(styles);
    ASSERT_EQ(styles.size(), 3u);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(styles[p].NUM, -p) << "style of NUM -p at position p";

    // The result says whether a row was written: point 2 exists, -11 does not.
    EXPECT_TRUE(data_->WritePointValue(2, tOptionsDatabase::tPointColumn::ORB, 7));
    EXPECT_TRUE(data_->WritePointValue(-11, tOptionsDatabase::tPointColumn::VISIBLE, 5) == false) << "no row -11";
    // The table is closed first so that the points are read from the database again. The Moon, at
    // position 1, then shows 7 in place of the seeded 10.
    data_->PlanetTable.Close();
    data_->ReadBodyItems(points);
    EXPECT_EQ(points[1].ORB, 7);

    // From this call on ChartPointRows takes its rows from PLANETS, again without the styles: four
    // rows, the last being Regulus.
    data_->InstallPointRowSource();
    const std::vector<tPointRow> rows = ChartPointRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].NUM, 40);
    EXPECT_EQ(rows[3].TYPE, 2);
    EXPECT_DOUBLE_EQ(rows[3].LONGITUDE, 149.83);
}

TEST_F(DataSetTest, CountryNameFallsBackThroughLanguages)
{
    QString name;
    // The language asked for wins when it has a row. After it come language 0, then language 1,
    // then the first row of the code, whatever its language.
    ASSERT_TRUE(data_->GetCountryName(33, 49, name));
    EXPECT_EQ(name, QStringLiteral("Frankreich"));
    ASSERT_TRUE(data_->GetCountryName(33, 31, name));
    EXPECT_EQ(name, QStringLiteral("France")) << "language 1 when neither the language nor 0 has a row";
    ASSERT_TRUE(data_->GetCountryName(39, 49, name));
    EXPECT_EQ(name, QStringLiteral("Italia")) << "language 0";
    // Code 49 has rows in languages 33 and 49 only, so 31, 0 and 1 all miss and the first row is
    // taken.
    ASSERT_TRUE(data_->GetCountryName(49, 31, name));
    EXPECT_EQ(name, QStringLiteral("Allemagne")) << "the first row of the code";
    // An unknown code is still a success: the call returns true with an empty name.
    ASSERT_TRUE(data_->GetCountryName(0, 1, name));
    EXPECT_EQ(name, QString()) << "a code without a row names no country";
    // The lookups leave CountryTable closed, as they found it.
    EXPECT_FALSE(data_->CountryTable.Active());
}

TEST_F(DataSetTest, TextsKeepTheirEightBitBytesAndFollowTheTableName)
{
    TIBTable2& t = data_->AnaTable;
    ASSERT_TRUE(t.Open()) << t.LastError().toStdString();
    ASSERT_TRUE(t.Append());
    // The values stand in the order of the column names below; the loop pairs them by index.
    const QVariantList key = {33, 0, 1, 1, 0, 0};
    const char* const names[] = {"LANGUAGE", "SECTION", "TYP", "PLANET1", "PLANET2", "ASPECT"};
    for (int i = 0; i < 6; ++i)
        t.SetValue(QString::fromLatin1(names[i]), key[i]);
    // Four of the characters are accented. Each would take two bytes in UTF-8, so the byte count
    // below equals text.size() only if the text is stored with one byte per character.
    const QString text = QString::fromUtf8("Soleil à l'été: 100 % \"sûr\"");
    t.SetValue(QStringLiteral("TEXT"), text);
    ASSERT_TRUE(t.Post()) << t.LastError().toStdString();
    // The posted row is found here although the test has not committed it.
    ASSERT_TRUE(data_->OpenAnaSQL(QStringLiteral("select LANGUAGE, SECTION, TYP, PLANET1, PLANET2, ASPECT, TEXT, "
                                                 "octet_length(TEXT) from ANALYSIS where LANGUAGE = ? and TYP = ?"),
                                  {33, 1}));
    EXPECT_EQ(data_->GetAnaText(), text);
    EXPECT_EQ(data_->AnaSQL.AsInteger("OCTET_LENGTH"), text.size()) << "one byte per character, as the texts are stored";
    EXPECT_FALSE(data_->OpenAnaSQL(QStringLiteral("select * from ANALYSIS where LANGUAGE = ?"), {49}));

    Exec("analysis", QStringLiteral("create table TEXTS2 (LANGUAGE integer not null, SECTION integer not null, "
                                    "TYP integer not null, PLANET1 integer not null, PLANET2 integer not null, "
                                    "ASPECT integer not null, TEXT blob sub_type text, "
                                    "primary key (LANGUAGE, SECTION, TYP, PLANET1, PLANET2, ASPECT))"));
    // The table was created behind the back of the open database, so what is remembered of its
    // schema has to be dropped before TEXTS2 can be found.
    data_->AnaDatabase.InvalidateMetadata();
    TOptions options;
    options.SetAnalysisTable(QStringLiteral("texts2"));
    data_->SetOptions(&options);
    // Ending the transaction closes the sets that belong to it; opened again, they use the new
    // table name. The name keeps the lower case it was given, yet finds the table created as
    // TEXTS2.
    data_->AnaTrans->Commit();
    ASSERT_TRUE(data_->AnaQuery.Open()) << data_->AnaQuery.LastError().toStdString();
    EXPECT_EQ(data_->AnaQuery.Table(), QStringLiteral("texts2"));
    EXPECT_TRUE(data_->AnaQuery.IsEmpty());
    ASSERT_TRUE(data_->AnaTable.Open());
    EXPECT_EQ(data_->AnaTable.TableName(), QStringLiteral("texts2"));
    // options is a local that ends before data_ does, so the pointer to it is taken back first.
    data_->SetOptions(nullptr);
}

TEST_F(DataSetTest, LabelsAndDateFormatOfTheShownFields)
{
    Exec("astro", QStringLiteral("insert into TIME1 (COUNTRY, STATE, DT, ADJUST, TAB) values (33, 0, '1945-09-16', -1, 3)"));
    // The function turns a text number into a label, so the label shows which number a field asks
    // for: 353 for TAB, 57 for SIDERAL_T.
    data_->SetLanguage(49, [](int n) { return QStringLiteral("text %1").arg(n); });
    data_->SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    TIBTable2& t = data_->Time1Table;
    ASSERT_TRUE(t.Open());
    const int dt = t.FieldIndex(QStringLiteral("DT"));
    EXPECT_EQ(t.DisplayText(0, dt), QStringLiteral("16.09.1945"));
    EXPECT_EQ(t.Field(t.FieldIndex(QStringLiteral("TAB"))).DisplayLabel, QStringLiteral("text 353"));
    // The same SetLanguage call also gave the locality query its German collation.
    EXPECT_EQ(data_->CityQuery.Collate(), QStringLiteral("DE_DE"));
    ASSERT_TRUE(data_->ChartTable.Open());
    EXPECT_EQ(data_->ChartTable.Field(data_->ChartTable.FieldIndex(QStringLiteral("SIDERAL_T"))).DisplayLabel,
              QStringLiteral("text 57"));
}

TEST_F(DataSetTest, LocalityQueryEditsItsTableByTheLocalityKey)
{
    tIBQuery2& q = data_->CityQuery;
    ASSERT_TRUE(q.Open());
    ASSERT_TRUE(q.Append());
    // A name with two apostrophes goes through insert, locate and delete. STATE is left unset and
    // must come back as null, not as 0.
    q.SetValue(QStringLiteral("CITY"), QStringLiteral("O'Brien's Creek"));
    q.SetValue(QStringLiteral("COUNTRY"), 61);
    q.SetValue(QStringLiteral("LATITUDE"), -17.30);
    ASSERT_TRUE(q.Post()) << q.LastError().toStdString();
    ASSERT_TRUE(q.Locate(QStringLiteral("CITY"), {QStringLiteral("L'Aquila")}, 0));
    // Only LONGITUDE is set, so the seeded LATITUDE of 42.21 has to survive the update.
    ASSERT_TRUE(q.Edit());
    q.SetValue(QStringLiteral("LONGITUDE"), -13.25);
    ASSERT_TRUE(q.Post()) << q.LastError().toStdString();
    ASSERT_TRUE(data_->CityTrans->Commit());
    // A query is closed by the end of its transaction just as a table is.
    EXPECT_FALSE(q.Active());

    ASSERT_TRUE(q.Open());
    ASSERT_TRUE(q.Locate(QStringLiteral("CITY"), {QStringLiteral("O'Brien's Creek")}, 0));
    EXPECT_TRUE(q.IsNull("STATE"));
    // The delete is followed by a Locate on the same open query, which must still find the other
    // rows.
    ASSERT_TRUE(q.Delete()) << q.LastError().toStdString();
    ASSERT_TRUE(q.Locate(QStringLiteral("CITY"), {QStringLiteral("L'Aquila")}, 0));
    EXPECT_DOUBLE_EQ(q.AsFloat("LONGITUDE"), -13.25);
    EXPECT_DOUBLE_EQ(q.AsFloat("LATITUDE"), 42.21) << "only the changed column is written";
    data_->CityTrans->Commit();
    ASSERT_TRUE(q.Open());
    EXPECT_FALSE(q.Locate(QStringLiteral("CITY"), {QStringLiteral("O'Brien's Creek")}, 0));
}

TEST_F(DataSetTest, TableModelShowsAndEditsTheRows)
{
    TIBTable2& t = data_->CountryTable;
    tDataSetModel model(&t);
    ASSERT_TRUE(t.Open());
    // The rows are Allemagne, Deutschland, France, Frankreich, Italia, so model row 1 is
    // Deutschland, 2 is France and 3 is Frankreich.
    ASSERT_EQ(model.rowCount(), 5);
    ASSERT_EQ(model.columnCount(), 3);
    // The language is set after the table was opened, and the header must take up the new label
    // all the same.
    data_->SetLanguage(1, [](int n) { return n == 241 ? QStringLiteral("Country") : QString(); });
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Country"));
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("Deutschland"));

    // Writing a cell puts the table into Edit state without posting, and the model already shows
    // the pending value.
    ASSERT_TRUE(model.setData(model.index(2, 0), QStringLiteral("La France")));
    EXPECT_EQ(t.State(), tDataSetState::Edit);
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), QStringLiteral("La France"));
    // This changes the code of Frankreich. The France row is posted on the way, and this second
    // edit stays pending until the Post below.
    ASSERT_TRUE(model.setData(model.index(3, 1), 345)) << "moving to another row posts the edited one";
    ASSERT_TRUE(t.Post());
    ASSERT_TRUE(t.Refresh());
    EXPECT_TRUE(t.Locate(QStringLiteral("COUNTRY"), {QStringLiteral("La France")}, 0));
    EXPECT_TRUE(t.Locate(QStringLiteral("CODE"), {345}, 0));
    model.SetReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

// Names are quoted by doubling: a name that quotes itself can neither end
// its quotes nor write into other columns, and a column that a foreign file
// created in lower case is edited under its own name.
TEST(SqlText, QuotingDoublesEmbeddedQuotes)
{
    // Quoted turns the name into upper case, while QuotedAsStored keeps its letters as they are;
    // both double the inner quotes.
    EXPECT_EQ(sqltext::Quoted(QStringLiteral("name")), QStringLiteral("\"NAME\""));
    EXPECT_EQ(sqltext::Quoted(QStringLiteral("a\"b")), QStringLiteral("\"A\"\"B\""));
    EXPECT_EQ(sqltext::QuotedAsStored(QStringLiteral("x\" = 'oops', \"name")),
              QStringLiteral("\"x\"\" = 'oops', \"\"name\""));
    EXPECT_EQ(sqltext::QuotedAsStored(QStringLiteral("lower")), QStringLiteral("\"lower\""));
}

TEST_F(DataSetTest, CraftedColumnNamesAreEditedAsThemselves)
{
    // Put between quotes without doubling, this name would turn an update into "X" = 'oops',
    // "NAME" = ..., and so write to two other columns. The table has real columns X and NAME to
    // show whether that happens.
    const QString crafted = QStringLiteral("X\" = 'oops', \"NAME");
    Exec("charts", QStringLiteral("create table CRAFTED (IDX integer not null primary key, X varchar(20), "
                                  "NAME varchar(20), %1 varchar(20), \"lower\" varchar(20))")
                       .arg(sqltext::QuotedAsStored(crafted)));
    Exec("charts", QStringLiteral("insert into CRAFTED values (1, 'x0', 'n0', 'c0', 'l0')"));
    data_->ChartDatabase.InvalidateMetadata();
    TIBTable2 t;  // a chart file of a foreign program, say
    // The table is a local bound to the chart transaction, so it goes away before TearDown frees
    // that transaction.
    t.SetTransaction(data_->ChartTrans);
    t.SetTableName(QStringLiteral("CRAFTED"));
    ASSERT_TRUE(t.Open()) << t.LastError().toStdString();
    ASSERT_EQ(t.RecordCount(), 1);

    ASSERT_TRUE(t.Edit());
    ASSERT_TRUE(t.SetValue(crafted, QStringLiteral("c1")));
    ASSERT_TRUE(t.SetValue(QStringLiteral("lower"), QStringLiteral("l1")));
    ASSERT_TRUE(t.Post()) << t.LastError().toStdString();
    // The insert sets only IDX and the crafted column, so X must still be empty when the row is
    // read at the end.
    ASSERT_TRUE(t.Append());
    ASSERT_TRUE(t.SetValue(QStringLiteral("IDX"), 2));
    ASSERT_TRUE(t.SetValue(crafted, QStringLiteral("c2")));
    ASSERT_TRUE(t.Post()) << t.LastError().toStdString();
    ASSERT_TRUE(data_->ChartTrans->Commit());

    ASSERT_TRUE(t.Open()) << t.LastError().toStdString();
    ASSERT_EQ(t.RecordCount(), 2);
    ASSERT_TRUE(t.Locate(QStringLiteral("IDX"), {1}, 0));
    // X and NAME keep their first values, and only the two edited columns have changed.
    EXPECT_EQ(t.AsString(QStringLiteral("X")), QStringLiteral("x0"));
    EXPECT_EQ(t.AsString(QStringLiteral("NAME")), QStringLiteral("n0"));
    EXPECT_EQ(t.AsString(crafted), QStringLiteral("c1"));
    EXPECT_EQ(t.AsString(QStringLiteral("lower")), QStringLiteral("l1"));
    // Deleting the first row must leave the second, which proves that the row is picked out
    // correctly in this table too.
    ASSERT_TRUE(t.Delete()) << t.LastError().toStdString();
    ASSERT_TRUE(data_->ChartTrans->Commit());
    ASSERT_TRUE(t.Open());
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.AsString(crafted), QStringLiteral("c2"));
    EXPECT_EQ(t.AsString(QStringLiteral("X")), QString());
}
