/*
 * Writes and reads chart rows for tests by passing SQL to the base fixture's ExecOn and ScalarOn
 * with the data module's ChartDatabase. ShownNames goes another way: it reads the module's
 * ChartTable, so that table has to be open for it.
 */
#include "tests/shell/dialogs/ChartFixture.h"

void ChartFixture::AddChart(const tRow& row, const QString& table)
{
    // An SQL parameter cannot stand for a table name, so arg puts it into the text, while the
    // row's own values are bound in column order. Time and place are fixed at noon in Paris.
    ASSERT_NO_FATAL_FAILURE(ExecCharts(
        QStringLiteral("insert into %1 (NAME, FIRSTNAME, REFERENCE, DT, TM, CHARTTYPE, HOUSETYPE, ZODIAC, SEX, "
                       "JULIANCAL, COUNTRY, STATE, ADJUST, LATITUDE, LONGITUDE, BIRTHPLACE, IDX) "
                       "values (?, ?, ?, ?, ?, ?, 0, 0, ?, 0, ?, 0, -1, 48.51, -2.21, 'Paris', ?)")
            .arg(table),
        {QString::fromUtf8(row.Name), QString::fromUtf8(row.FirstName), QString::fromUtf8(row.Reference), row.Date,
         QTime(12, 0), row.ChartType, row.Sex, row.Country, row.Idx}));
}

void ChartFixture::ExecCharts(const QString& sql, const QVariantList& params)
{
    ExecOn(data_->ChartDatabase, sql, params);
}

QVariant ChartFixture::ChartScalar(const QString& sql, const QVariantList& params)
{
    return ScalarOn(data_->ChartDatabase, sql, params);
}

int ChartFixture::ChartRows(const QString& table)
{
    return ChartScalar(QStringLiteral("select count(*) from %1").arg(table)).toInt();
}

QStringList ChartFixture::ShownNames()
{
    QStringList names;
    const tDataSet& t = data_->ChartTable;
    const int c = t.FieldIndex(QStringLiteral("NAME"));
    for (int r = 0; r < t.RecordCount(); ++r)
        names << t.ValueAt(r, c).toString();
    return names;
}
