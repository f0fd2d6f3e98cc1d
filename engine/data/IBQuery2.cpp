#include "engine/data/IBQuery2.h"

tIBQuery2::tIBQuery2(QObject* parent) : tDataSet(parent) {}

void tIBQuery2::SetCollate(const QString& collate)
{
    if (collate == maker_.Collation)
        return;
    maker_.Collation = collate;
    reopenIf(true);
}

void tIBQuery2::SetUpdateKeyFields(const QString& fields)
{
    if (!sqltext::SplitFieldList(fields, updateKeys_))
        updateKeys_.clear();
}

QStringList tIBQuery2::KeyFields() const
{
    return updateKeys_.isEmpty() ? tDataSet::KeyFields() : updateKeys_;
}

bool tIBQuery2::BuildSelect(sqltext::tSqlFragment& select, QString& error)
{
    tSQLMaker maker = maker_;
    if (!FilterCondition(maker.Filter, error))
        return false;
    maker.FilterOn = Filtered();
    if (!maker.BuildSQL(select, error)) {
        error = QStringLiteral("%1: %2").arg(objectName(), error);
        return false;
    }
    if (select.IsEmpty())
        select = sql_;
    if (select.IsEmpty()) {
        error = QStringLiteral("%1: no statement").arg(objectName());
        return false;
    }
    return true;
}

bool tIBQuery2::LocatePrefix(const QString& keyFields, const QString& text, int options)
{
    const QString field = keyFields.section(QLatin1Char(';'), 0, 0).trimmed();
    if (!sqltext::IsIdentifier(field))
        return Fail(QStringLiteral("%1: invalid key field \"%2\"").arg(objectName(), field));
    if (maker_.Collation.isEmpty())
        maker_.Collation = QStringLiteral("EN_US");
    if (!sqltext::IsIdentifier(maker_.Collation))
        return Fail(QStringLiteral("%1: invalid collation \"%2\"").arg(objectName(), maker_.Collation));
    if (!Active() && !Open())
        return false;
    if (Locate(field, {text}, options))
        return true;

    const QString f = sqltext::Quoted(field);
    const QString collate = maker_.Collation.toUpper();
    Close();
    maker_.BaseCondition = {QStringLiteral("(%1 collate %2) starting with ?").arg(f, collate), {text}};
    if (!Open())
        return false;
    if (Locate(field, {text}, options))
        return true;

    Close();
    maker_.BaseCondition = {
        QStringLiteral("upper(%1 collate %2) starting with upper(cast(? as varchar(255) character set ISO8859_1) collate %2)")
            .arg(f, collate),
        {text}};
    if (!Open())
        return false;
    return Locate(field, {text}, options);
}
