/*
 * Parses a produced page with libxml2 and turns its tree into plain Qt values for the tests to
 * search. ParseHtml routes the parser's messages into the page's error list, then Collect walks
 * the tree from the root and adds each element in turn. The error handler is a setting of the
 * library, so it is installed just before the parse and removed right after it. Strings that
 * libxml2 allocates are copied and freed at once. XmllintErrors is separate and asks the external
 * program about files.
 */
#include "HtmlProbe.h"

#include <QProcess>

#include <cstdarg>
#include <cstdio>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace {

QString FromXml(const xmlChar* text) { return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString(); }

void Collect(xmlNode* node, tHtmlPage& page)
{
    // Siblings are handled by the loop and children by recursion. An element is added before its
    // children are visited, which gives document order.
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) {
            tHtmlElement element;
            element.Name = FromXml(n->name).toLower();
            for (xmlAttr* a = n->properties; a; a = a->next) {
                xmlChar* value = xmlNodeListGetString(n->doc, a->children, 1);
                element.Attributes.insert(FromXml(a->name).toLower(), FromXml(value));
                // The caller owns the returned string. It is null for an attribute without a
                // value, which FromXml turns into an empty text.
                xmlFree(value);
            }
            xmlChar* text = xmlNodeGetContent(n);
            element.Text = FromXml(text);
            xmlFree(text);
            // Looks at direct children only, so the cells of a nested table do not count for the
            // outer row.
            for (xmlNode* cell = n->children; cell; cell = cell->next) {
                const QString name = FromXml(cell->name).toLower();
                if (cell->type == XML_ELEMENT_NODE && (name == QLatin1String("td") || name == QLatin1String("th"))) {
                    xmlChar* cellText = xmlNodeGetContent(cell);
                    element.Cells.append(FromXml(cellText));
                    xmlFree(cellText);
                }
            }
            page.Elements.append(element);
        }
        Collect(n->children, page);
    }
}

void CollectError(void* context, const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to fit the buffer.
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    static_cast<QStringList*>(context)->append(QString::fromUtf8(buffer).trimmed());
}

}  // namespace

QList<tHtmlElement> tHtmlPage::All(const QString& name) const
{
    QList<tHtmlElement> found;
    for (const tHtmlElement& e : Elements)
        if (e.Name == name)
            found.append(e);
    return found;
}

QStringList tHtmlPage::AttributeValues(const QString& attribute) const
{
    QStringList values;
    for (const tHtmlElement& e : Elements)
        if (e.Attributes.contains(attribute))
            values.append(e.Attributes.value(attribute));
    return values;
}

tHtmlPage ParseHtml(const QString& html)
{
    tHtmlPage page;
    const QByteArray bytes = html.toUtf8();
    xmlSetGenericErrorFunc(&page.Errors, CollectError);
    htmlDocPtr doc = htmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), "page.html", "UTF-8",
                                    HTML_PARSE_NONET);
    // Must precede every return: the handler holds a pointer into the local page.
    xmlSetGenericErrorFunc(nullptr, nullptr);
    if (!doc) {
        page.Errors.append(QStringLiteral("no document"));
        return page;
    }
    Collect(xmlDocGetRootElement(doc), page);
    for (const tHtmlElement& e : page.Elements)
        if (e.Name == QLatin1String("body"))
            page.Text = e.Text;
    xmlFreeDoc(doc);
    return page;
}

QString XmllintErrors(const QStringList& files)
{
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), QStringList{QStringLiteral("--html"), QStringLiteral("--noout")} + files);
    // False if the program cannot start or takes over two minutes; the returned text is then not
    // empty, so it counts as a complaint.
    if (!xmllint.waitForFinished(120000))
        return QStringLiteral("xmllint did not run: ") + xmllint.errorString();
    return QString::fromUtf8(xmllint.readAllStandardError()) + QString::fromUtf8(xmllint.readAllStandardOutput());
}
