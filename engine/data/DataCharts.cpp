// Chart files of the data module: one table per file in "charts.adb", made
// from one template; a chart is read from and written into the current row
// of ChartTable.

#include "engine/data/Data.h"

#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"

#include "ChartTemplate.h"

#include <QSqlError>
#include <QSqlQuery>

#include <charconv>

namespace {

// The one chart file DropChartFile refuses to drop; ChartTableName, ProbeChartTable and
// DropChartFile fall back to it when no other name serves.
constexpr const char* kDefaultChartFile = "CHARTS";

// A value of a single-precision column as the decimal it was written from:
// the shortest text that gives the same float, so 2.2 reads back as 2.2.
double fromSingle(const QVariant& v)
{
    // The cast back to float sheds the digits that widening added: a stored 2.2 arrives as
    // 2.2000000476837158, to_chars writes "2.2", and from_chars turns that into the double nearest
    // to 2.2. A null column gives 0.
    const float f = float(v.toDouble());
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0.0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

/// The characters of text beyond ISO 8859-1, once each in their order, each
/// with its code point ("\u0141 (U+0141)"), so that one the eye cannot tell
/// from an allowed one (a typographic apostrophe, a narrow space) is named
/// too. Empty when the text fits.
QString charactersBeyondLatin1(const QString& text)
{
    // Going by code points keeps a character outside the 16-bit range in one piece; as QChars it
    // would be reported as two surrogate halves.
    QList<char32_t> seen;
    QStringList named;
    for (const char32_t u : text.toUcs4()) {
        if (u <= 0xFF || seen.contains(u))
            continue;
        seen.append(u);
        // The hexadecimal number is padded to four digits and longer ones stay whole: 141 becomes
        // 0141, 1F600 stays 1F600.
        named << QString::fromUcs4(&u, 1) + QStringLiteral(" (U+")
                     + QString::number(quint32(u), 16).toUpper().rightJustified(4, QLatin1Char('0'))
                     + QLatin1Char(')');
    }
    return named.join(QStringLiteral(", "));
}

}  // namespace

QString TData::ChartTemplate() { return QString::fromLatin1(kChartTableTemplate).trimmed(); }

bool TData::IsValidChartFileName(const QString& name) { return sqltext::IsIdentifier(name); }

QString TData::ChartTableName() const
{
    // The settings object's name takes precedence over chartTable_. Upper case matches the form in
    // which CreateChartFile and DropChartFile hand names on.
    const QString name = (options_ ? options_->GetChartTable() : chartTable_).toUpper();
    return name.isEmpty() ? QString::fromLatin1(kDefaultChartFile) : name;
}

// Stores the name where ChartTableName looks for it, so with a settings object the choice is kept
// there. ChartTable is closed before it is renamed and stays closed; whoever needs rows opens it
// again.
void TData::setChartTableName(const QString& name)
{
    if (options_)
        options_->SetChartTable(name);
    else
        chartTable_ = name;
    ChartTable.Close();
    ChartTable.SetTableName(name);
}

QStringList TData::ChartFileNames() { return ChartDatabase.TableNames(); }

bool TData::ChartFileExists(const QString& name) { return ChartDatabase.HasTable(name); }

bool TData::CreateChartFile(const QString& name, QString& error)
{
    error.clear();
    // Names are trimmed and put in upper case before each test, so " family " and "FAMILY" mean
    // the same table.
    const QString upper = name.trimmed().toUpper();
    if (!IsValidChartFileName(upper)) {
        error = ChartDatabase.Message(QStringLiteral("\"%1\" is no valid chart file name").arg(name));
        return fail(error);
    }
    if (!ChartDatabase.Connected()) {
        error = ChartDatabase.Message(QStringLiteral("database is not open"));
        return fail(error);
    }
    // An existing file is no error: the creation is skipped and the file merely becomes the one in
    // use.
    if (!ChartFileExists(upper)) {
        QString sql = ChartTemplate();
        // The name cannot be bound as a parameter in a create statement, so it replaces the
        // placeholder as quoted text. The identifier check above has to come first for that
        // reason.
        sql.replace(sql.indexOf(QLatin1String("$$$")), 3, sqltext::Quoted(upper));
        // The commit below ends the transaction that ChartTable reads in, so the table is closed
        // first.
        ChartTable.Close();
        if (!ChartTrans->EnsureStarted(error))
            return fail(error);
        QSqlQuery q(ChartTrans->Connection());
        if (!q.exec(sql)) {
            error = ChartDatabase.Message(q.lastError().databaseText().trimmed());
            ChartTrans->Rollback();
            return fail(error);
        }
        if (!ChartTrans->Commit(&error))
            return fail(error);
        // The set of tables has changed, so remembered metadata must go before ChartTable is
        // opened under the new name.
        ChartDatabase.InvalidateMetadata();
    }
    setChartTableName(upper);
    return true;
}

bool TData::DropChartFile(const QString& name, QString& error)
{
    error.clear();
    const QString upper = name.trimmed().toUpper();
    // Tested on the upper-case name and before the other checks, so "charts" is refused as well.
    if (upper == QLatin1String(kDefaultChartFile)) {
        error = ChartDatabase.Message(QStringLiteral("the chart file CHARTS is never removed"));
        return fail(error);
    }
    if (!IsValidChartFileName(upper)) {
        error = ChartDatabase.Message(QStringLiteral("\"%1\" is no valid chart file name").arg(name));
        return fail(error);
    }
    if (!ChartFileExists(upper)) {
        error = ChartDatabase.Message(QStringLiteral("table %1 not found").arg(upper));
        return fail(error);
    }
    ChartTable.Close();
    // Ending the transaction that read the table keeps the drop from meeting our own earlier use
    // of it; the drop then runs in a fresh one.
    if (!ChartTrans->Commit(&error) || !ChartTrans->EnsureStarted(error))
        return fail(error);
    QSqlQuery q(ChartTrans->Connection());
    if (!q.exec(QStringLiteral("drop table ") + sqltext::Quoted(upper))) {
        error = ChartDatabase.Message(q.lastError().databaseText().trimmed());
        // The statement is released before the transaction it belongs to is ended; the success
        // path below does the same.
        q.finish();
        ChartTrans->Rollback();
        return fail(error);
    }
    q.finish();
    if (!ChartTrans->Commit(&error))
        return fail(error);
    ChartDatabase.InvalidateMetadata();
    // Read after the metadata was invalidated, so the dropped table is not among the names. The
    // first one left is taken even if the dropped file was not the one in use.
    const QStringList left = ChartFileNames();
    setChartTableName(left.isEmpty() ? QString::fromLatin1(kDefaultChartFile) : left.first());
    return true;
}

bool TData::ProbeChartTable()
{
    // Closing first forces a real attempt; a table that is already open would prove nothing about
    // the name now set.
    ChartTable.Close();
    if (ChartTable.Open())
        return true;
    // Kept before the switch, so LastError tells why the chosen file failed even when the default
    // one opens and the result is true. The switch also replaces the name in the settings object.
    error_ = ChartTable.LastError();
    setChartTableName(QString::fromLatin1(kDefaultChartFile));
    return ChartTable.Open();
}

// Copies the current row of ChartTable field by field. The stored positions P1 to P24 and flags R1
// to R12 are not read back here, so the chart's own results have to be calculated afterwards.
void TData::LoadChart(tChart& chart)
{
    const auto v = [this](const char* f) { return ChartTable.Value(QString::fromLatin1(f)); };
    chart.RecordId = v("IDX").toInt();
    chart.NAME = v("NAME").toString().toStdString();
    chart.FIRSTNAME = v("FIRSTNAME").toString().toStdString();
    chart.COMMENT = v("COMMENT").toString().toStdString();
    chart.REFERENCE = v("REFERENCE").toString().toStdString();
    chart.BIRTHPLACE = v("BIRTHPLACE").toString().toStdString();
    // A nonzero flag of whatever size becomes 1; SaveChart writes it back the same way.
    chart.Calendar = v("JULIANCAL").toInt() != 0 ? 1 : 0;
    chart.Zodiac = v("ZODIAC").toInt();
    chart.ChartType = v("CHARTTYPE").toInt();
    chart.HouseSystem = v("HOUSETYPE").toInt();
    // Not passed through fromSingle: near 2450000 a float moves in steps of 0.25, which would
    // round the time of day to six hours.
    chart.JulianDay = v("JULIANDAY").toDouble();
    chart.Country = v("COUNTRY").toInt();
    chart.State = v("STATE").toInt();
    chart.SEX = v("SEX").toInt() != 0 ? 1 : 0;
    const QDate date = v("DT").toDate();
    chart.Year = std::uint16_t(date.year());
    chart.Month = std::uint16_t(date.month());
    chart.Day = std::uint16_t(date.day());
    const QTime time = v("TM").toTime();
    chart.Hour = std::uint16_t(time.hour());
    chart.Minute = std::uint16_t(time.minute());
    // These four columns are single precision; without fromSingle a zone of 2.2 would come back
    // with stray digits and no longer equal the value entered.
    chart.Zone = fromSingle(v("ADJUST"));
    chart.Longitude = fromSingle(v("LONGITUDE"));
    chart.Latitude = fromSingle(v("LATITUDE"));
    chart.SiderealTime = fromSingle(v("SIDERAL_T"));
}

// Draws random numbers until one is not taken as IDX in the chart file. Returns -1 with LastError
// set on a database error or after 1000 taken numbers.
int32_t TData::drawFreeId()
{
    QString error;
    if (!ChartTrans->EnsureStarted(error)) {
        fail(error);
        return -1;
    }
    // Ids start at 1 because SaveChart reads anything below 1 as "not stored yet", and -1 serves
    // as the failure result.
    std::uniform_int_distribution<int32_t> draw(1, 2147483646);
    // Selects a constant and at most one row, since it matters only whether the id exists.
    const QString sql = QStringLiteral("select first 1 1 from %1 where IDX = ?").arg(sqltext::Quoted(ChartTable.TableName()));
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int32_t id = draw(random_);
        QSqlQuery q(ChartTrans->Connection());
        q.prepare(sql);
        q.addBindValue(id);
        if (!q.exec()) {
            fail(ChartDatabase.Message(q.lastError().databaseText().trimmed()));
            return -1;
        }
        if (!q.next())
            return id;
    }
    fail(ChartDatabase.Message(QStringLiteral("no free record id found")));
    return -1;
}

bool TData::checkLatin1Text(int refusal, const QString& label, const QString& value, QString& message) const
{
    const QString beyond = charactersBeyondLatin1(value);
    if (beyond.isEmpty())
        return true;
    // A longer value is cut in the message only: 41 characters show as the first 40 followed by
    // "...".
    constexpr int kShown = 40;  // the length of a name column
    const QString shown = value.size() > kShown ? value.left(kShown) + QStringLiteral("...") : value;
    // The three texts go in with one arg call, so a "%1" typed into a chart's name is shown as it
    // is and not replaced in turn.
    message = text(refusal).arg(label, shown, beyond);
    return false;
}

bool TData::CheckChartTexts(const tChart& chart, QString& message) const
{
    // The order decides which field is named when several hold refused characters, because the
    // loop stops at the first.
    const std::pair<const char*, const std::string*> texts[] = {{"NAME", &chart.NAME},
                                                                {"FIRSTNAME", &chart.FIRSTNAME},
                                                                {"COMMENT", &chart.COMMENT},
                                                                {"REFERENCE", &chart.REFERENCE},
                                                                {"BIRTHPLACE", &chart.BIRTHPLACE}};
    for (const auto& [field, value] : texts)
        if (!checkLatin1Text(kChartFileRefusal, chartLabel(QString::fromLatin1(field)), qs(*value), message))
            return false;
    return true;
}

// Fills the edit buffer of ChartTable and leaves the Post to the caller. For a chart that has an
// id, the current row must already be that chart's row; it is not searched for by RecordId.
bool TData::SaveChart(tChart& chart)
{
    error_.clear();
    QString refusal;
    if (!CheckChartTexts(chart, refusal))
        return fail(refusal);
    if (!ChartTable.Active() && !ChartTable.Open())
        return fail(ChartTable.LastError());
    // An id below 1 marks a new chart, which gets a drawn id and an appended row. Otherwise the
    // current row is edited, and a table already in edit or insert mode keeps its pending row.
    if (chart.RecordId < 1) {
        const int32_t id = drawFreeId();
        if (id < 1)
            return false;
        chart.RecordId = id;
        if (!ChartTable.Append())
            return fail(ChartTable.LastError());
    } else if (ChartTable.State() == tDataSetState::Browse && !ChartTable.Edit()) {
        return fail(ChartTable.LastError());
    }
    const auto set = [this](const char* f, const QVariant& value) {
        ChartTable.SetValue(QString::fromLatin1(f), value);
    };
    set("IDX", chart.RecordId);
    set("NAME", qs(chart.NAME));
    set("FIRSTNAME", qs(chart.FIRSTNAME));
    set("COMMENT", qs(chart.COMMENT));
    set("REFERENCE", qs(chart.REFERENCE));
    set("JULIANCAL", chart.Calendar != 0 ? 1 : 0);
    set("ZODIAC", chart.Zodiac != 0 ? 1 : 0);
    set("BIRTHPLACE", qs(chart.BIRTHPLACE));
    set("CHARTTYPE", chart.ChartType);
    set("HOUSETYPE", chart.HouseSystem);
    set("JULIANDAY", chart.JulianDay);
    set("COUNTRY", chart.Country);
    set("STATE", chart.State);
    set("SEX", chart.SEX != 0 ? 1 : 0);
    set("DT", QDate(chart.Year, chart.Month, chart.Day));
    set("TM", QTime(chart.Hour, chart.Minute, 0));
    set("ADJUST", chart.Zone);
    set("LONGITUDE", chart.Longitude);
    set("LATITUDE", chart.Latitude);
    set("SIDERAL_T", chart.SiderealTime);
    // Each pass fills three columns: for n = 3 these are P3 (longitude), R3 (retrograde flag) and
    // P15 (cusp 3). A chart without houses gets -1.0 in P13 to P24.
    for (int n = 1; n <= 12; ++n) {
        ChartTable.SetValue(QStringLiteral("P%1").arg(n), chart.BodyLongitude(n));
        ChartTable.SetValue(QStringLiteral("R%1").arg(n), chart.Retrograde(n) ? 1 : 0);
        ChartTable.SetValue(QStringLiteral("P%1").arg(12 + n), chart.HasHouses() ? chart.CuspLongitude(n) : -1.0);
    }
    return true;
}

QString TData::LoadChartText() { return ChartTable.AsString(QStringLiteral("TEXT")); }

bool TData::SaveChartText(const QString& text)
{
    // In insert mode the text joins the pending new row. As in SaveChart, posting is left to the
    // caller.
    if (ChartTable.State() == tDataSetState::Browse && !ChartTable.Edit())
        return fail(ChartTable.LastError());
    if (!ChartTable.SetValue(QStringLiteral("TEXT"), text))
        return fail(ChartTable.LastError());
    return true;
}
