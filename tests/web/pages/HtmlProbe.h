#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A produced page read back as a browser would: libxml2's HTML parser, the
// one xmllint --html uses, so that a test checks what the page means, not
// how its text happens to be spelled.

struct tHtmlElement {
    QString Name;                     // lower case
    QMap<QString, QString> Attributes;  // names lower case, values decoded
    QString Text;                     // all text inside, decoded
    QStringList Cells;                // a row's td and th texts
};

struct tHtmlPage {
    QList<tHtmlElement> Elements;     // document order
    QString Text;                     // the body's text, decoded
    QStringList Errors;               // the parser's complaints

    QList<tHtmlElement> All(const QString& name) const;
    /// The value of every attribute of that name on every element.
    QStringList AttributeValues(const QString& attribute) const;
};

tHtmlPage ParseHtml(const QString& html);

/// The complaints of xmllint --html about each file (file name: messages);
/// empty when every file is well-formed.
QString XmllintErrors(const QStringList& files);
