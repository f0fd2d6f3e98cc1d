/*
 * Connects three database files to the tables, queries and transactions through which the program
 * reads and writes them. The constructor wires the data sets before a file is opened;
 * OpenDatabases then opens all three files or none and installs two global hooks, one that
 * supplies chart points from the planets table and one that turns a universal moment into the
 * local time of its place. Lookups of countries, cities, time zones and texts share member
 * queries, so a new call replaces the earlier result. Errors pass through fail, which keeps the
 * message in error_; a false result without a new message can simply mean that nothing was found.
 */
#include "engine/data/Data.h"

#include "engine/chart/Chart.h"
#include "engine/chart/ChartHooks.h"
#include "engine/calc/Angles.h"
#include "engine/chart/PointRows.h"
#include "engine/data/TimeZoneLookup.h"
#include "engine/settings/Options.h"
#include "engine/texts/BuiltinTexts.h"
#include "engine/texts/Language.h"

#include <QDir>

TData* Data = nullptr;

namespace {

struct tLabel {
    const char* field;
    int text;
};

// Display labels: text numbers of the language files.
constexpr tLabel kChartLabels[] = {
    {"NAME", 261}, {"FIRSTNAME", 262}, {"COMMENT", 263}, {"REFERENCE", 264}, {"ZODIAC", 103},
    {"JULIANCAL", 355}, {"BIRTHPLACE", 242}, {"CHARTTYPE", 352}, {"HOUSETYPE", 25}, {"SEX", 51},
    {"JULIANDAY", 52}, {"COUNTRY", 241}, {"STATE", 249}, {"DT", 265}, {"TM", 266},
    {"ADJUST", 53}, {"LONGITUDE", 55}, {"LATITUDE", 54}, {"SIDERAL_T", 57}};
constexpr tLabel kCityLabels[] = {
    {"CITY", 242}, {"COUNTRY", 241}, {"STATE", 249}, {"LATITUDE", 54}, {"LONGITUDE", 55}};
constexpr tLabel kTime1Labels[] = {{"COUNTRY", 241}, {"STATE", 249}, {"DT", 265}, {"ADJUST", 53}, {"TAB", 353}};
constexpr tLabel kTime2Labels[] = {{"TAB", 353}, {"DT", 265}, {"TM", 266}, {"ADJUST", 53}, {"ASK", 354}};

// Taking the array by reference lets its length be deduced, so a label can be added to a table
// above without changing a count.
template <std::size_t N>
void applyLabels(tDataSet& ds, const tLabel (&labels)[N], const std::function<QString(int)>& text)
{
    for (const tLabel& l : labels)
        ds.SetDisplayLabel(QString::fromLatin1(l.field), text(l.text));
}

// A column the table lacks has a negative index and reads as 0 instead of being passed to ValueAt.
int intAt(const tDataSet& ds, int row, int column) { return column < 0 ? 0 : ds.ValueAt(row, column).toInt(); }

}  // namespace

TData::TData(QObject* parent) : QObject(parent), random_(std::random_device{}())
{
    // With a transaction for each group of data sets, one can be committed without the others, as
    // WritePointValue does with PlanetTrans. AnaTable, AnaQuery and AnaSQL share AnaTrans on
    // purpose: a query in the same transaction sees rows that were posted but not yet committed.
    CityTrans = AstroDatabase.NewTransaction(QStringLiteral("CityTrans"));
    CountryTrans = AstroDatabase.NewTransaction(QStringLiteral("CountryTrans"));
    StateTrans = AstroDatabase.NewTransaction(QStringLiteral("StateTrans"));
    StarTrans = AstroDatabase.NewTransaction(QStringLiteral("StarTrans"));
    PlanetTrans = AstroDatabase.NewTransaction(QStringLiteral("PlanetTrans"));
    Time1Trans = AstroDatabase.NewTransaction(QStringLiteral("Time1Trans"));
    Time2Trans = AstroDatabase.NewTransaction(QStringLiteral("Time2Trans"));
    ValueTrans = AstroDatabase.NewTransaction(QStringLiteral("ValueTrans"));
    AnaTrans = AnaDatabase.NewTransaction(QStringLiteral("AnaTrans"));
    ChartTrans = ChartDatabase.NewTransaction(QStringLiteral("ChartTrans"));

    const auto table = [](TIBTable2& t, const char* name, const char* tableName, tIBTransaction* trans,
                          const char* order) {
        t.setObjectName(QString::fromLatin1(name));
        t.SetTableName(QString::fromLatin1(tableName));
        t.SetTransaction(trans);
        t.SetIndexFieldNames(QString::fromLatin1(order));
    };
    table(CountryTable, "CountryTable", "COUNTRY", CountryTrans, "");
    table(StateTable, "StateTable", "STATE", StateTrans, "STATE;COUNTRY");
    table(StarTable, "StarTable", "STARS", StarTrans, "NUM");
    table(PlanetTable, "PlanetTable", "PLANETS", PlanetTrans, "NUM");
    table(Time1Table, "Time1Table", "TIME1", Time1Trans, "COUNTRY;STATE;DT");
    table(Time2Table, "Time2Table", "TIME2", Time2Trans, "TAB;DT;TM");
    table(ValueTable, "ValueTable", "VAL", ValueTrans, "");
    table(AnaTable, "AnaTable", "ANALYSIS", AnaTrans, "");
    table(ChartTable, "ChartTable", "CHARTS", ChartTrans, "");
    // The value rows follow the current analysis row on these five fields. Language is not among
    // them, so the same values serve the texts of every language.
    ValueTable.SetMasterSource(&AnaTable, QStringLiteral("SECTION;TYP;PLANET1;PLANET2;ASPECT"));
    ChartTable.SetCollate(QStringLiteral("FR_FR"));
    // The name is asked for again at each opening, so a change takes effect at the next Open; the
    // name given above is only a starting value.
    ChartTable.SetBeforeOpen([this] { ChartTable.SetTableName(ChartTableName()); });
    // The text columns of the chart file and of astro.adb hold ISO 8859-1:
    // a row with other characters is refused before it is written, whoever
    // writes it, in words of the program's language rather than the
    // database's.
    const auto latin1Only = [this](int refusal) {
        return [this, refusal](const tFieldDef& field, const QVariant& value, QString& message) {
            return !field.IsText || value.isNull()
                   || checkLatin1Text(refusal, field.DisplayLabel.isEmpty() ? field.Name : field.DisplayLabel,
                                      value.toString(), message);
        };
    };
    ChartTable.SetFieldCheck(latin1Only(kChartFileRefusal));
    // The list is typed by the common base class because CityQuery is a query while the others are
    // tables.
    for (tDataSet* atlas : std::initializer_list<tDataSet*>{&CountryTable, &StateTable, &StarTable, &PlanetTable,
                                                            &Time1Table, &Time2Table, &CityQuery})
        atlas->SetFieldCheck(latin1Only(kAtlasRefusal));
    AnaTable.SetBeforeOpen([this] { AnaTable.SetTableName(analysisTableName()); });

    CityQuery.setObjectName(QStringLiteral("CityQuery"));
    CityQuery.SetTransaction(CityTrans);
    CityQuery.SetTable(QStringLiteral("CITY"));
    CityQuery.SetOrder(QStringLiteral("CITY"));
    CityQuery.SetCollate(QStringLiteral("FR_FR"));
    // Only the first 300 rows are fetched, so a city may exist without being among the loaded
    // rows. LocateCity therefore narrows the query when its first Locate misses.
    CityQuery.SetFirstRecords(300);
    CityQuery.SetUpdateKeyFields(QStringLiteral("CITY;COUNTRY;STATE"));

    AnaQuery.setObjectName(QStringLiteral("AnaQuery"));
    AnaQuery.SetTransaction(AnaTrans);
    AnaQuery.SetTable(QStringLiteral("ANALYSIS"));
    AnaQuery.SetFirstRecords(40);
    AnaQuery.SetBeforeOpen([this] { AnaQuery.SetTable(analysisTableName()); });

    ValueSQL.setObjectName(QStringLiteral("ValueSQL"));
    ValueSQL.SetTransaction(ValueTrans);
    AnaSQL.setObjectName(QStringLiteral("AnaSQL"));
    AnaSQL.SetTransaction(AnaTrans);
    CountrySQL.setObjectName(QStringLiteral("CountrySQL"));
    CountrySQL.SetTransaction(CountryTrans);
    // A page or report looks up dozens of texts and value rows.
    ValueSQL.SetKeepPrepared(true);
    AnaSQL.SetKeepPrepared(true);
    CountrySQL.SetKeepPrepared(true);

    ChartTable.SetDisplayFormat(QStringLiteral("DT"), QStringLiteral("dd/MM/yyyy"));
    for (const char* f : {"JULIANDAY", "ADJUST", "LONGITUDE", "LATITUDE", "SIDERAL_T"})
        ChartTable.SetDisplayFormat(QString::fromLatin1(f), QStringLiteral("0.00"));
    // The format goes to the columns P1 to P24, so the loop counts from 1 and includes 24.
    for (int n = 1; n <= 24; ++n)
        ChartTable.SetDisplayFormat(QStringLiteral("P%1").arg(n), QStringLiteral("0.000"));
}

TData::~TData()
{
    // Both hooks hold a pointer to this object and must be removed before it is gone. The flag
    // keeps an object that never installed them from clearing hooks that belong to another.
    if (pointSourceInstalled_) {
        SetPointRowSource({});
        PlaceTimeLookup() = {};
    }
}

// The constant false result lets callers store the message and leave in one statement.
bool TData::fail(const QString& message)
{
    error_ = message;
    return false;
}


// The setting is read at each call, so the hooks that run before AnaTable and AnaQuery open pick
// up a changed name. Without options, or with an empty setting, the name is "analysis".
QString TData::analysisTableName() const
{
    const QString name = options_ ? options_->GetAnalysisTable() : QString();
    return name.isEmpty() ? QStringLiteral("analysis") : name;
}

// --- connections -------------------------------------------------------------

bool TData::OpenDatabases(const QString& dataBaseDir, QString& error)
{
    error.clear();
    const QDir dir(dataBaseDir);
    tIBDatabase* const all[] = {&AstroDatabase, &AnaDatabase, &ChartDatabase};
    const char* const files[] = {"astro.adb", "analysis.adb", "charts.adb"};
    // All three are closed before any file name changes, so a second call can switch to another
    // directory.
    for (tIBDatabase* db : all)
        db->Close();
    // The two arrays are paired by index. If one file fails to open, those already opened are
    // closed again, so the program never works with a partial set.
    for (int i = 0; i < 3; ++i) {
        all[i]->SetFileName(dir.filePath(QString::fromLatin1(files[i])));
        if (!all[i]->Open(error)) {
            for (tIBDatabase* db : all)
                db->Close();
            return fail(error);
        }
    }
    error_.clear();
    // The hooks are set only after all files are open, since both read from the astro database.
    InstallPointRowSource();
    // Moments the engine finds in universal time (a solar return) are shown
    // in the zone of their place.
    PlaceTimeLookup() = [this](tChart& chart) {
        // The chart's fields are read as universal time here, and SetLocalMoment then overwrites
        // them with local time and zone. The result tells whether the zone is certain.
        const QDateTime ut(QDate(chart.Year, chart.Month, chart.Day), QTime(chart.Hour, chart.Minute), Qt::UTC);
        return SetLocalMoment(chart, ut);
    };
    return true;
}

// --- display records and chart points ------------------------------------------

bool TData::readPlanetRows()
{
    // The table is opened once and then stays open, so later readers reuse the loaded rows.
    if (PlanetTable.Active())
        return true;
    if (!PlanetTable.Open())
        return fail(PlanetTable.LastError());
    return true;
}

namespace {
tOptionItem itemAt(const TIBTable2& t, int row)
{
    const auto v = [&](const char* f) { return t.ValueAt(row, t.FieldIndex(QString::fromLatin1(f))); };
    tOptionItem item;
    item.NUM = v("NUM").toInt();
    item.NAME = v("NAME").toString();
    item.SHORTNAME = v("SHORTNAME").toString();
    item.VISIBLE = v("VISIBLE").toInt() != 0;
    item.ASPECTS = v("ASPECTS").toInt() != 0;
    item.FONTCHAR = v("FONTCHAR").toString();
    item.FONTNAME = v("FONTNAME").toString();
    item.FONTSIZE = v("FONTSIZE").toInt();
    item.COLORNATAL = v("COLORNATAL").toInt();
    item.COLORUPPER = v("COLORUPPER").toInt();
    item.COLORLOWER = v("COLORLOWER").toInt();
    item.LINEWIDTH = v("LINEWIDTH").toInt();
    item.ORB = v("ORB").toInt();
    item.TRANSITORB = v("TRANSITORB").toInt();
    item.COMPAREORB = v("COMPAREORB").toInt();
    return item;
}
}  // namespace

// Only rows with NUM 1 or higher are taken, in table order. If the table cannot be opened the list
// comes back empty and error_ holds the reason.
void TData::ReadBodyItems(tOptionItemList& items)
{
    items.clear();
    if (!readPlanetRows())
        return;
    const int num = PlanetTable.FieldIndex(QStringLiteral("NUM"));
    for (int r = 0; r < PlanetTable.RecordCount(); ++r)
        if (intAt(PlanetTable, r, num) >= 1)
            items.push_back(itemAt(PlanetTable, r));
}

void TData::ReadStyleItems(tOptionItemList& items)
{
    items.clear();
    if (!readPlanetRows())
        return;
    const int num = PlanetTable.FieldIndex(QStringLiteral("NUM"));
    // The rows are ordered by NUM, so the first one at 0 or above ends the negative block. With
    // NUM -2, -1, 0, 1 the start is row 2, and walking back yields 0, -1, -2 at positions 0, 1 and
    // 2.
    int start = -1;
    for (int r = 0; r < PlanetTable.RecordCount() && start < 0; ++r)
        if (intAt(PlanetTable, r, num) >= 0)
            start = r;
    // With negative numbers only, the walk starts at the last row. An empty table gives -1, and
    // the loop below does not run.
    if (start < 0)
        start = PlanetTable.RecordCount() - 1;
    // Row NUM -p lands at position p when NUM 0 exists; the first row is
    // included, so a table without negative rows still yields NUM 0.
    for (int r = start; r >= 0; --r)
        items.push_back(itemAt(PlanetTable, r));
}

bool TData::WritePointValue(int num, tPointColumn column, int value)
{
    if (!readPlanetRows())
        return false;
    if (!PlanetTable.Locate(QStringLiteral("NUM"), {num}, 0))
        return false;
    // The enum value is used as the index, so this list must keep the order of tPointColumn; a new
    // column has to be added in both places.
    static const char* const names[] = {"VISIBLE", "ORB", "COMPAREORB", "TRANSITORB"};
    const QString field = QString::fromLatin1(names[int(column)]);
    // VISIBLE is reduced to 0 or 1, so 5 is stored as 1, while the orbs are stored as given.
    const int stored = column == tPointColumn::VISIBLE ? (value != 0 ? 1 : 0) : value;
    QString error;
    if (!PlanetTable.Edit() || !PlanetTable.SetValue(field, stored) || !PlanetTable.Post()) {
        // The message is saved before Cancel ends the edit, so that it still describes the step
        // that failed.
        const QString message = PlanetTable.LastError();
        PlanetTable.Cancel();
        return fail(message);
    }
    // A retaining commit makes the change permanent but keeps the transaction context, so
    // PlanetTable can stay open with its rows.
    if (!PlanetTrans->CommitRetaining(&error))
        return fail(error);
    return true;
}

void TData::InstallPointRowSource()
{
    pointSourceInstalled_ = true;
    // The function runs each time points are requested, not now, so it works on the rows
    // PlanetTable holds at that moment. If the table cannot be opened, or has no row numbered 1 or
    // higher, the built-in default rows stand in.
    SetPointRowSource([this] {
        std::vector<tPointRow> rows;
        if (!readPlanetRows())
            return DefaultPointRows();
        const auto col = [&](const char* f) { return PlanetTable.FieldIndex(QString::fromLatin1(f)); };
        const int cNum = col("NUM"), cTyp = col("TYP"), cVis = col("VISIBLE"), cAsp = col("ASPECTS"),
                  cLon = col("LONGITUDE"), cLat = col("LATITUDE"), cChar = col("FONTCHAR"), cFont = col("FONTNAME"),
                  cSize = col("FONTSIZE"), cOff = col("OFFSET"), cWidth = col("LINEWIDTH"), cP1 = col("PLUS1"),
                  cP2 = col("PLUS2"), cMinus = col("MINUS"), cDiv = col("DIVIDER"), cVal = col("VAL"),
                  cNatal = col("COLORNATAL"), cUpper = col("COLORUPPER"), cLower = col("COLORLOWER");
        for (int r = 0; r < PlanetTable.RecordCount(); ++r) {
            // A column that the table lacks gives an empty QVariant, which converts to 0 or an
            // empty text, so a table with fewer columns can still be read.
            const auto v = [&](int c) { return c < 0 ? QVariant() : PlanetTable.ValueAt(r, c); };
            tPointRow row;
            row.NUM = v(cNum).toInt();
            if (row.NUM < 1)
                continue;
            row.TYPE = v(cTyp).toInt();
            row.VISIBLE = v(cVis).toInt();
            row.ASPECTS = v(cAsp).toInt();
            row.LONGITUDE = v(cLon).toDouble();
            row.LATITUDE = v(cLat).toDouble();
            row.FONTCHAR = v(cChar).toString().toStdString();
            row.FONTNAME = v(cFont).toString().toStdString();
            row.FONTSIZE = v(cSize).toInt();
            row.OFFSET = v(cOff).toInt();
            row.LINEWIDTH = v(cWidth).toInt();
            row.PLUS1 = v(cP1).toInt();
            row.PLUS2 = v(cP2).toInt();
            row.MINUS = v(cMinus).toInt();
            row.DIVIDER = v(cDiv).toInt();
            row.VALUE = v(cVal).toDouble();
            row.COLORNATAL = v(cNatal).toInt();
            row.COLORUPPER = v(cUpper).toInt();
            row.COLORLOWER = v(cLower).toInt();
            rows.push_back(row);
        }
        if (rows.empty())
            return DefaultPointRows();
        // Sorting here makes the result independent of the order in which the table delivers its
        // rows; being stable, it leaves rows with equal NUM in that order.
        std::stable_sort(rows.begin(), rows.end(), [](const tPointRow& a, const tPointRow& b) { return a.NUM < b.NUM; });
        return rows;
    });
}

// --- language and formats ------------------------------------------------------

QString TData::CollationOf(int languageId)
{
    // A language without an entry gives an empty name. The data sets then receive an empty
    // collation, and LocateCity uses EN_US in its place.
    switch (languageId) {
    case 1: return QStringLiteral("EN_US");
    case 31: return QStringLiteral("DU_NL");
    case 33: return QStringLiteral("FR_FR");
    case 34: return QStringLiteral("ES_ES");
    case 39: return QStringLiteral("IT_IT");
    case 45: return QStringLiteral("DA_DA");
    case 46: return QStringLiteral("SV_SV");
    case 47: return QStringLiteral("NO_NO");
    case 49: return QStringLiteral("DE_DE");
    case 351: return QStringLiteral("PT_PT");
    case 354: return QStringLiteral("IS_IS");
    case 358: return QStringLiteral("FI_FI");
    default: return {};
    }
}

void TData::SetLanguage(int languageId, const std::function<QString(int)>& text)
{
    // The function is kept for later calls of text, not just for the labels set below, so whatever
    // it refers to must stay alive until the next SetLanguage.
    text_ = text;
    const QString collation = CollationOf(languageId);
    CityQuery.SetCollate(collation);
    CountryTable.SetCollate(collation);
    StateTable.SetCollate(collation);
    ChartTable.SetCollate(collation);
    // Without a text function only the collations change: the display labels stay as they are, and
    // text answers from the built-in texts.
    if (!text)
        return;
    applyLabels(ChartTable, kChartLabels, text);
    applyLabels(CityQuery, kCityLabels, text);
    CountryTable.SetDisplayLabel(QStringLiteral("COUNTRY"), text(241));
    StateTable.SetDisplayLabel(QStringLiteral("STATE"), text(249));
    applyLabels(Time1Table, kTime1Labels, text);
    applyLabels(Time2Table, kTime2Labels, text);
}

QString TData::text(int n) const
{
    // An empty answer counts as missing, so a gap in a language file shows the built-in text
    // instead of a blank.
    const QString own = text_ ? text_(n) : QString();
    return own.isEmpty() ? BuiltinTexts::Text(n) : own;
}

QString TData::chartLabel(const QString& field) const
{
    // The match is case-sensitive against the column names in the table above; a field without an
    // entry is returned under its own name.
    for (const tLabel& l : kChartLabels)
        if (field == QLatin1String(l.field))
            return text(l.text);
    return field;
}

void TData::SetLanguage(tLanguage& language)
{
    // The function holds a reference to the language object and is stored in text_, so that object
    // must outlive its use here.
    SetLanguage(language.LanguageNumber(), [&language](int n) { return language.GetText(n); });
}

void TData::SetDateFormat(const QString& format)
{
    Time1Table.SetDisplayFormat(QStringLiteral("DT"), format);
    Time2Table.SetDisplayFormat(QStringLiteral("DT"), format);
    ChartTable.SetDisplayFormat(QStringLiteral("DT"), format);
}

// --- lookups -------------------------------------------------------------------

bool TData::GetCountryName(int code, int language, QString& name)
{
    // The rows of one code only: every chart header asks, and the whole
    // table is large.
    name.clear();
    CountrySQL.Close();
    CountrySQL.SetSQL({QStringLiteral("select COUNTRY, LANGUAGE from COUNTRY where CODE = ?"), {code}});
    if (!CountrySQL.Open())
        return fail(CountrySQL.LastError());
    // A lower rank is better: the requested language is 0, language 0 is 1, language 1 is 2, and
    // others are 3. Starting at 4 lets any row win over none. If the rows have languages 1, 0 and
    // 33 and 33 is requested, the ranks are 2, 1 and 0, so the third is chosen. The strict
    // comparison keeps the first of equal rows.
    int best = -1, bestRank = 4;
    for (int row = 0; row < CountrySQL.RecordCount(); ++row) {
        const int rowLanguage = CountrySQL.ValueAt(row, 1).toInt();
        const int rank = rowLanguage == language ? 0 : rowLanguage == 0 ? 1 : rowLanguage == 1 ? 2 : 3;
        if (rank < bestRank) {
            best = row;
            bestRank = rank;
        }
    }
    if (best >= 0)
        name = CountrySQL.ValueAt(best, 0).toString();
    // The name has been copied by now, so the query can close. A code without rows still returns
    // true, with an empty name.
    CountrySQL.Close();
    return true;
}

bool TData::SetLocalMoment(tChart& chart, const QDateTime& moment)
{
    const QDateTime ut = moment.toUTC();
    // The zone is packed as hours and minutes: 5.30 becomes 5.5 hours, so 19800 seconds are
    // subtracted and 12:00 universal time shows as 06:30.
    const auto showAt = [&](double zonePacked) {
        // Local time plus the zone gives universal time.
        const QDateTime local = ut.addSecs(-qRound64(DMMToDeg(zonePacked) * 3600.0));
        chart.Year = std::uint16_t(local.date().year());
        chart.Month = std::uint16_t(local.date().month());
        chart.Day = std::uint16_t(local.date().day());
        chart.Hour = std::uint16_t(local.time().hour());
        chart.Minute = std::uint16_t(local.time().minute());
    };
    // The zone depends on the local date and hour it is asked for: start
    // from universal time and ask again until the answer holds for the
    // time it gives (three rounds settle the hour a clock change skips).
    double zone = 0.0;
    bool sure = false;
    // If the first question, asked at universal time, answers -2, the second is asked at the time
    // two hours later. If that answers -2 too, the zone fits its own local time and the loop ends.
    for (int round = 0; round < 3; ++round) {
        showAt(zone);
        sure = GetTimeAdjust(chart);
        // GetTimeAdjust returns false for an uncertain zone as well as for a database error. Only
        // the error leaves a message in error_, so an uncertain answer goes on to the next round.
        if (!error_.isEmpty())
            return false;
        if (round > 0 && chart.Zone == zone)
            break;
        zone = chart.Zone;
    }
    // When the rounds run out, the last answer may differ from the zone the chart's time was
    // computed with. Writing time and zone together makes them agree.
    showAt(zone);
    chart.Zone = zone;
    return sure;
}

bool TData::LocateCity(const QString& text, int preferredCountry)
{
    error_.clear();
    tIBQuery2& query = CityQuery;
    if (!query.Active() && !query.Open())
        return fail(query.LastError());
    // The collation name becomes part of the SQL text, where it cannot be bound as a parameter, so
    // it must pass the identifier check first.
    const QString collate = query.Collate().isEmpty() ? QStringLiteral("EN_US") : query.Collate().toUpper();
    if (!sqltext::IsIdentifier(collate))
        return fail(QStringLiteral("CityQuery: invalid collation \"%1\"").arg(collate));
    // An exact name, ignoring case, comes before the preferred country. For "Roma", a city of
    // exactly that name abroad ranks 0, 1 and beats Romanshorn in the preferred country with 1, 0.
    // The values must stay in the order of the two question marks: text, then country.
    sqltext::tSqlFragment rank{
        QStringLiteral("case when upper(\"CITY\" collate %1) = upper(cast(? as varchar(255) character set ISO8859_1) "
                       "collate %1) then 0 else 1 end, case when \"COUNTRY\" = ? then 0 else 1 end")
            .arg(collate),
        {text, preferredCountry}};
    // Atlases made before the populations were kept have no such column.
    if (query.FieldIndex(QStringLiteral("POPULATION")) >= 0)
        rank.Sql += QStringLiteral(", \"POPULATION\" desc nulls last");
    // The name is the last criterion, so rows equal in all the others still come in a defined
    // order.
    rank.Sql += QStringLiteral(", \"CITY\" collate %1").arg(collate);

    const QStringList keys{QStringLiteral("CITY"), QStringLiteral("COUNTRY"), QStringLiteral("STATE")};
    QVariantList key;
    if (!query.BestPrefixRow(QStringLiteral("CITY"), text, rank, keys, key))
        return fail(query.LastError());
    // No city begins with the text. The result is false, but error_ stays empty, which sets this
    // apart from a failed query.
    if (key.isEmpty())
        return false;
    const QString keyFields = keys.join(QLatin1Char(';'));
    // The best row may already be loaded, and then the query is left as it is. Otherwise it is
    // narrowed to the city's name, which brings the row within reach of the second Locate.
    if (query.Locate(keyFields, key, 0))
        return true;
    if (!query.NarrowToPrefix(QStringLiteral("CITY"), key[0].toString()) && !query.LastError().isEmpty())
        return fail(query.LastError());
    return query.Locate(keyFields, key, 0);
}

bool TData::GetTimeAdjust(tChart& chart)
{
    error_.clear();
    tZoneQuery query;
    query.Country = chart.Country;
    query.State = chart.State;
    query.Date = QDate(chart.Year, chart.Month, chart.Day);
    query.Hour = chart.Hour;
    query.LongitudePacked = chart.Longitude;
    query.HouseSystem = chart.HouseSystem;

    // This runs before the lookup and on every way out after it, so that no filter set here
    // remains on the zone tables for their next user.
    const auto reset = [this] {
        for (TIBTable2* t : {&Time1Table, &Time2Table}) {
            t->Close();
            t->SetFiltered(false);
            t->SetFilter(QString());
        }
    };
    reset();
    // Rows are also read from within the lookup, through table2, where an error cannot be returned
    // directly. The flag carries it out to the checks below.
    bool failed = false;
    // Opens a zone table on one filter and hands each row's columns over.
    const auto readRows = [&](TIBTable2& t, const QString& filter, const QStringList& columns,
                              const std::function<void(const QVariantList&)>& take) {
        t.Close();
        t.SetFilter(filter);
        t.SetFiltered(true);
        if (!t.Open()) {
            failed = true;
            fail(t.LastError());
            return;
        }
        // Columns are resolved by name once for each opening, and the values reach the callback in
        // the order of the requested names, so v[0] is the first name in the list.
        QList<int> index;
        for (const QString& c : columns)
            index << t.FieldIndex(c);
        for (int r = 0; r < t.RecordCount(); ++r) {
            QVariantList values;
            for (int i : index)
                values << t.ValueAt(r, i);
            take(values);
        }
    };
    std::vector<tTime1Row> rows1;
    readRows(Time1Table, QStringLiteral("COUNTRY=%1").arg(chart.Country),
             {QStringLiteral("COUNTRY"), QStringLiteral("STATE"), QStringLiteral("DT"), QStringLiteral("ADJUST"),
              QStringLiteral("TAB")},
             [&](const QVariantList& v) {
                 rows1.push_back({v[0].toInt(), v[1].toInt(), v[2].toDate(), v[3].toDouble(), v[4].toInt()});
             });
    if (failed) {
        reset();
        return false;
    }
    // Passing a function instead of rows means that TIME2 is read only for the TAB numbers the
    // lookup asks for, one filter at a time.
    const auto table2 = [&](int tab) {
        std::vector<tTime2Row> rows;
        readRows(Time2Table, QStringLiteral("TAB=%1").arg(tab),
                 {QStringLiteral("TAB"), QStringLiteral("DT"), QStringLiteral("TM"), QStringLiteral("ADJUST"),
                  QStringLiteral("ASK")},
                 [&](const QVariantList& v) {
                     rows.push_back({v[0].toInt(), v[1].toDate(), v[2].toInt(), v[3].toDouble(), v[4].toInt()});
                 });
        return rows;
    };
    // The lookup works on a copy that starts from the chart's present zone, so the chart changes
    // only when every read has succeeded.
    double zone = chart.Zone;
    const bool sure = tTimeZoneLookup::Lookup(query, rows1, table2, zone);
    reset();
    // A read that failed inside the lookup gave it an incomplete set of rows, so its answer is
    // discarded.
    if (failed)
        return false;
    chart.Zone = zone;
    return sure;
}

bool TData::OpenAnaSQL(const QString& sql, const QVariantList& params)
{
    AnaSQL.Close();
    AnaSQL.SetSQL({sql, params});
    QString error;
    // AnaSQL reads within AnaTrans, so the transaction must be running before the query opens.
    if (!AnaTrans->EnsureStarted(error))
        return fail(error);
    if (!AnaSQL.Open())
        return fail(AnaSQL.LastError());
    // The query stays open after a true result, because GetAnaText or the caller still has to read
    // the row. False without an error means no match.
    return !AnaSQL.IsEmpty();
}

QString TData::GetAnaText()
{
    // The text is in column index 6, so at least seven columns are required. RecNo counts from 1
    // and ValueAt from 0, hence the subtraction.
    if (!AnaSQL.Active() || AnaSQL.IsEmpty() || AnaSQL.FieldCount() < 7)
        return {};
    return AnaSQL.ValueAt(AnaSQL.RecNo() - 1, 6).toString();
}

bool TData::OpenValueSQL(int section, int typ, int planet1, int planet2, int aspect)
{
    ValueSQL.Close();
    // The keys are bound, so the SQL text is the same on every call and the prepared statement
    // that ValueSQL keeps can be used again.
    ValueSQL.SetSQL({QStringLiteral("select * from VAL where SECTION = ? and TYP = ? and PLANET1 = ? "
                                    "and PLANET2 = ? and ASPECT = ?"),
                     {section, typ, planet1, planet2, aspect}});
    if (!ValueSQL.Open())
        return fail(ValueSQL.LastError());
    return !ValueSQL.IsEmpty();
}

void TData::GetValueRow(std::array<int, 8>& counters)
{
    // The order of these names decides which counter each domain gets: INTELLECT goes to index 0
    // and MONEY to index 7. QueryValue relies on it when it numbers the values.
    static const char* const domains[] = {"INTELLECT", "ACT", "SENSIBILITY", "LOVE", "HEALTH", "SOCIAL", "JOB", "MONEY"};
    for (int i = 0; i < 8; ++i)
        counters[i] = ValueSQL.AsInteger(QString::fromLatin1(domains[i]));
}

bool TData::QueryValue(std::int32_t section, std::int32_t typ, std::int32_t planet1,
                       std::int32_t planet2, std::int32_t aspect, tValueRec& row)
{
    // GetValueRow reads the row that this call leaves open, so the two must run in this order. On
    // failure the caller's row is not touched.
    if (!OpenValueSQL(section, typ, planet1, planet2, aspect))
        return false;
    std::array<int, 8> counters{};
    GetValueRow(counters);
    // Values are numbered from 1 and counters from 0, so ACT, read into counters[1], is stored as
    // value 2.
    for (int i = 1; i <= 8; ++i)
        row.SetValue(i, counters[static_cast<std::size_t>(i - 1)]);
    return true;
}

// --- web mode ------------------------------------------------------------------

void TData::LoadCity(const QString&, tChart&) {}
void TData::FindCities(QStringList&, const QString&) {}
bool TData::LoadMemberChart(tChart&) { return false; }
bool TData::SaveMemberChart(tChart&) { return false; }
