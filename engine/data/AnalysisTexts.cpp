/*
 * Fetches interpretation texts by a six-part key, lists the sections of a language, and turns one
 * section's rows into exchange records and back. The lookups put the table name from the settings
 * into their SQL and run it through the data module's shared AnaSQL query, so each lookup replaces
 * the result of the one before. Records and Store work on a data set that the caller has opened
 * and narrowed to one language and section. Store posts row by row and collects refusals instead
 * of stopping at the first.
 */
#include "engine/data/AnalysisTexts.h"

#include "engine/data/Data.h"
#include "engine/data/DataSet.h"
#include "engine/data/SqlText.h"
#include "engine/settings/Options.h"

tAnalysisTexts::tAnalysisTexts(TData& data, TOptions* options) : data_(data), options_(options)
{
}

QString tAnalysisTexts::TableName() const
{
    const QString name = options_ ? options_->GetAnalysisTable() : QString();
    return sqltext::IsIdentifier(name) ? name : QStringLiteral("analysis");
}

bool tAnalysisTexts::QueryText(std::int32_t language, std::int32_t section, std::int32_t typ,
                               std::int32_t planet1, std::int32_t planet2, std::int32_t aspect,
                               QString& text)
{
    // The select keeps the table's own column order because GetAnaText picks the text by position,
    // as the seventh column after the six key columns.
    const QString sql = QStringLiteral("select * from ") + sqltext::Quoted(TableName())
                        + QStringLiteral(" where language=? and section=? and typ=? and planet1=?"
                                         " and planet2=? and aspect=?");
    // False covers both a missing row and a database error; in either case the caller's text is
    // left as it was.
    if (!data_.OpenAnaSQL(sql, {language, section, typ, planet1, planet2, aspect}))
        return false;
    text = data_.GetAnaText();
    return true;
}

QList<std::int32_t> tAnalysisTexts::Sections(std::int32_t language)
{
    QList<std::int32_t> sections;
    const QString sql = QStringLiteral("select distinct section from ") + sqltext::Quoted(TableName())
                        + QStringLiteral(" where language=? order by section");
    if (!data_.OpenAnaSQL(sql, {language}))
        return sections;
    for (int r = 0; r < data_.AnaSQL.RecordCount(); ++r)
        sections.append(data_.AnaSQL.ValueAt(r, 0).toInt());
    data_.AnaSQL.Close();
    return sections;
}

std::int32_t tAnalysisTexts::NextFreeSection(const QList<std::int32_t>& sections)
{
    // The order of the list does not matter: 0, 1, 3 gives 2, and an empty list gives 0.
    std::int32_t n = 0;
    while (sections.contains(n))
        ++n;
    return n;
}

namespace AnalysisSectionIO {

QList<tAnalysisRecord> Records(tDataSet& table)
{
    QList<tAnalysisRecord> records;
    if (!table.Active())
        return records;
    const int typ = table.FieldIndex(QStringLiteral("TYP"));
    const int p1 = table.FieldIndex(QStringLiteral("PLANET1"));
    const int p2 = table.FieldIndex(QStringLiteral("PLANET2"));
    const int aspect = table.FieldIndex(QStringLiteral("ASPECT"));
    const int text = table.FieldIndex(QStringLiteral("TEXT"));
    for (int r = 0; r < table.RecordCount(); ++r) {
        tAnalysisRecord rec;
        rec.Typ = table.ValueAt(r, typ).toInt();
        rec.Planet1 = table.ValueAt(r, p1).toInt();
        rec.Planet2 = table.ValueAt(r, p2).toInt();
        rec.Aspect = table.ValueAt(r, aspect).toInt();
        rec.Text = table.ValueAt(r, text).toString();
        records.append(rec);
    }
    return records;
}

tImportResult Store(tDataSet& table, std::int32_t language, std::int32_t section,
                    const QList<tAnalysisRecord>& records)
{
    tImportResult result;
    for (const tAnalysisRecord& r : records) {
        const auto problem = [&](const QString& reason) {
            result.Problems.append(QStringLiteral("#%1.%2.%3.%4 (line %5): %6")
                                       .arg(r.Typ).arg(r.Planet1).arg(r.Planet2).arg(r.Aspect).arg(r.Line).arg(reason));
        };
        // Fitting comes before any edit, so a refused text leaves its row untouched and the loop
        // goes on with the next record.
        const tLatin1Text text = FitTextToLatin1(r.Text);
        if (!text.Fits()) {
            problem(QStringLiteral("characters the texts table cannot hold: ") + text.Refused);
            continue;
        }
        // Four fields are enough to find the row because the data set's filter already fixes
        // language and section.
        const bool found = table.Locate(QStringLiteral("TYP;PLANET1;PLANET2;ASPECT"),
                                        {r.Typ, r.Planet1, r.Planet2, r.Aspect}, 0);
        // The chain stops at the first step that fails, and Post comes last, so a row is never
        // posted with only some of its fields set. An appended row needs LANGUAGE and SECTION as
        // well, or it would fall outside the filter.
        const bool ok = (found ? table.Edit() : table.Append()) && table.SetValue(QStringLiteral("LANGUAGE"), language)
                        && table.SetValue(QStringLiteral("SECTION"), section)
                        && table.SetValue(QStringLiteral("TYP"), r.Typ)
                        && table.SetValue(QStringLiteral("PLANET1"), r.Planet1)
                        && table.SetValue(QStringLiteral("PLANET2"), r.Planet2)
                        && table.SetValue(QStringLiteral("ASPECT"), r.Aspect)
                        && table.SetValue(QStringLiteral("TEXT"), text.Text) && table.Post();
        if (ok) {
            ++result.Stored;
        } else {
            // The message is read before Cancel drops the unfinished row, so the reason reported
            // is that of the failed step.
            problem(table.LastError());
            table.Cancel();
        }
    }
    return result;
}

}  // namespace AnalysisSectionIO
