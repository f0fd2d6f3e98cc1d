#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

/// Helpers that keep names and user text out of the SQL grammar. Every value
/// a user types is bound as a parameter; only table, column and collation
/// names are written into statements: names of the program's and the user's
/// choosing after IsIdentifier accepted them, names read from a database's
/// metadata as they are stored. Every name is quoted as a delimited
/// identifier, an embedded double quote doubled, so that no name can end
/// its quotes whatever it holds.
namespace sqltext {

/// A plain identifier: an ASCII letter, then letters, digits, "_" or "$",
/// at most 31 characters (the Firebird 3 limit).
bool IsIdentifier(const QString& name);

/// The name upper-cased and in double quotes, for names the schemas create
/// without quotes (Firebird stores such names in upper case); the caller
/// has checked it with IsIdentifier.
QString Quoted(const QString& name);

/// The name exactly as a database's metadata gives it, in double quotes,
/// for columns and tables that a database file (perhaps a foreign one)
/// names itself.
QString QuotedAsStored(const QString& name);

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
