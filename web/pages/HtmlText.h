#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Text that goes into an HTML page or a request address, and the fields that
// come back from one. Pages and templates are UTF-8.

/// The text as HTML character data or attribute value: "&", "<", ">", '"'
/// and "'" become character references; NUL and the other control
/// characters (but tab and line breaks) are dropped. Chart texts (names, places,
/// comments, point and country names) always go through it; the language
/// texts and interpretation texts carry HTML of their own and do not.
QString HtmlEscape(const QString& text);
/// The text as the value of a query field: UTF-8, every byte that is not a
/// letter, a digit or one of "-._~/:" percent-encoded (a blank too, so "+"
/// stays a plus).
QString UrlEncodeValue(const QString& text);
/// One name or value of a query as it arrived: "+" becomes a blank, then
/// every "%XX" is decoded once; the bytes are read as UTF-8.
QString UrlDecodeValue(const QString& text);

/// The name=value fields of a request (its query, its posted form data or
/// its cookies) in their order. Names compare without regard to case; of
/// a name given twice the first counts.
class tRequestFields {
public:
    void Add(const QString& name, const QString& value) { items_.append({name, value}); }
    bool Has(const QString& name) const { return indexOf(name) >= 0; }
    /// The field's value, empty when absent.
    QString Value(const QString& name) const;
    int Count() const { return static_cast<int>(items_.size()); }
    const QList<QPair<QString, QString>>& Items() const { return items_; }

private:
    qsizetype indexOf(const QString& name) const;

    QList<QPair<QString, QString>> items_;
};

/// Splits a query ("a=1&b=x+y") at "&" and each part at its first "=", and
/// decodes both sides (UrlDecodeValue). Empty parts are skipped; a part
/// without "=" is a field with an empty value.
tRequestFields ParseQuery(const QString& query);
/// Cookies of a "Cookie" header ("a=1; b=2"), values decoded like a query's.
tRequestFields ParseCookies(const QString& header);
