#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

/// Helpers that keep names and user text out of the SQL grammar. Every value
/// a user types is bound as a parameter; only table, column and collation
/// names are written into statements, and only after IsIdentifier accepted
/// them. Names are upper-cased before quoting, since the schemas create them
/// without quotes (Firebird stores such names in upper case).
namespace sqltext {

/// A plain identifier: an ASCII letter, then letters, digits, "_" or "$",
/// at most 31 characters (the Firebird 3 limit).
bool IsIdentifier(const QString& name);

/// The name upper-cased and in double quotes; the caller has checked it with
/// IsIdentifier.
QString Quoted(const QString& name);

/// Splits a Delphi-style field list ("NAME;FIRSTNAME", also accepting ","),
/// trims the names and drops empty ones. Returns false when one of them is
/// not an identifier.
bool SplitFieldList(const QString& list, QStringList& names);

/// A SQL fragment with its bound values, in order of the "?" marks.
struct tSqlFragment {
    QString Sql;
    QVariantList Params;
    bool IsEmpty() const { return Sql.isEmpty(); }
};

}  // namespace sqltext
