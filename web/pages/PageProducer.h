#pragma once

#include <QString>
#include <QStringList>

#include <functional>

/// The kind of a template tag, by its name without regard to case.
enum class tTagKind { Custom, Link, Image, Table, ImageMap, Object, Embed };

/// The parameters of one template tag, as name=value lines in their order;
/// a value keeps the double quotes it was written with.
class tTagParams {
public:
    tTagParams() = default;
    explicit tTagParams(QStringList lines) : Lines(std::move(lines)) {}

    bool Has(const QString& name) const { return indexOf(name) >= 0; }
    /// The value as written (quotes kept); empty when absent.
    QString Raw(const QString& name) const;
    /// The value as most tags read it: double quotes removed, lower-cased.
    QString Value(const QString& name) const { return Text(name).toLower(); }
    /// The value with its double quotes removed, letter case kept.
    QString Text(const QString& name) const { return Raw(name).remove(QLatin1Char('"')); }
    /// Removes the line of that name.
    void Remove(const QString& name);

    QStringList Lines;

private:
    qsizetype indexOf(const QString& name) const;
};

/// Turns an HTML template into a page: every tag "<#name p=v p=\"v w\">" is
/// replaced by the text the tag handler returns for it; everything else is
/// copied unchanged. A value in double quotes may hold blanks and ">". A
/// tag without its closing ">" is no tag: it stays in the page as written.
class TPageProducer {
public:
    using tTagHandler = std::function<QString(tTagKind kind, const QString& tagName, tTagParams& params)>;

    /// The template file (UTF-8).
    QString HTMLFile;
    tTagHandler OnHTMLTag;

    /// The template file with its tags replaced; false with a message when
    /// the file cannot be read.
    bool Content(QString& page, QString& error) const;
    /// The template text with its tags replaced.
    QString ContentFromString(const QString& text) const;

    static tTagKind KindOf(const QString& tagName);
};
