/*
 * Turns a template into a page by answering the tags found in it. Produce gives the template file
 * to Producer, whose OnHTMLTag callback leads back into HTMLTag; that dispatcher picks an
 * operation by tag kind or, for custom tags, by name, and returns the replacement text. The
 * operations are virtual and mostly return nothing here, so a derived page overrides those it
 * supports.
 */
#include "web/pages/HTMLpage.h"

#include "engine/chart/TextHelpers.h"
#include "web/pages/WebRequest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

THTMLpage::THTMLpage(const tWebRequest* request, tChart* firstChart, tChart* secondChart, const tPageEnv& env)
    : FirstChart(firstChart), SecondChart(secondChart), Request(request), Env(env)
{
    if (request)
        RequestFields = request->Fields();
    // The callback holds this page's address, so the page must stay where it is while Producer can
    // call it; in a copied page the tags would still be answered by the original.
    Producer.OnHTMLTag = [this](tTagKind kind, const QString& name, tTagParams& params) {
        return HTMLTag(kind, name, params);
    };
}

THTMLpage::~THTMLpage() = default;

QString THTMLpage::TagAttributes(const tTagParams& params) const
{
    // The lines "border=0" and "alt=x" give " border=0 alt=x ": the outer blanks let a caller put
    // the result directly between an element's name or last attribute and its closing bracket.
    QString text = QStringLiteral(" ");
    for (const QString& line : params.Lines)
        text += line + QLatin1Char(' ');
    return text;
}

QString THTMLpage::TableTag(tTagParams&) { return {}; }
QString THTMLpage::ImageTag(tTagParams&) { return {}; }
QString THTMLpage::LinkTag(tTagParams&) { return {}; }
QString THTMLpage::IndexTag(tTagParams&) { return {}; }
QString THTMLpage::HeaderTag(tTagParams&) { return {}; }
QString THTMLpage::AnalysisTag(tTagParams&) { return {}; }
QString THTMLpage::InputTag(tTagParams&) { return {}; }
QString THTMLpage::HiddenTag(tTagParams&) { return {}; }
QString THTMLpage::OptionsTag(tTagParams&) { return {}; }
QString THTMLpage::MenuTag(tTagParams&) { return {}; }
QString THTMLpage::PlanetTag(tTagParams&) { return {}; }
QString THTMLpage::TransitsTag(tTagParams&) { return {}; }
QString THTMLpage::CompareDayTag(tTagParams&) { return {}; }

QString THTMLpage::TextTag(tTagParams& params)
{
    return Env.Text(StrToIntPrefix(params.Value(QStringLiteral("value")).toStdString()));
}

QString THTMLpage::ReadLines(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(in.readAll());
    // The pairs go first: if lone carriage returns were replaced before them, each "\r\n" would
    // end up as two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // One final break is dropped, so "a\nb\n" gives "a\nb", while a blank last line, as in
    // "a\n\n", still leaves one break.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QString THTMLpage::IncludeTag(tTagParams& params)
{
    // Names keep their case and "/" on this system; every ".." goes, so the
    // file lies under the current folder.
    const QString path = params.Text(QStringLiteral("virtual")).remove(QLatin1String(".."));
    const QString file = QDir::cleanPath(Env.CurrentFolder() + QLatin1Char('/') + path);
    return QFileInfo(file).isFile() ? ReadLines(file) : QString();
}

QString THTMLpage::HTMLTag(tTagKind kind, const QString& tagName, tTagParams& params)
{
    switch (kind) {
    case tTagKind::Table: return TableTag(params);
    case tTagKind::Image: return ImageTag(params);
    case tTagKind::Link: return LinkTag(params);
    // These kinds are recognised but have no operation, so the tag vanishes from the page.
    case tTagKind::ImageMap:
    case tTagKind::Object:
    case tTagKind::Embed: return {};
    case tTagKind::Custom: break;
    }
    using tTagOperation = QString (THTMLpage::*)(tTagParams&);
    // The entries point to virtual members, so the call below reaches the override of the derived
    // page. A new custom tag needs an entry here, spelled in lower case because the name is
    // lowered before the comparison.
    static const std::pair<const char*, tTagOperation> kTags[] = {
        {"index", &THTMLpage::IndexTag},       {"header", &THTMLpage::HeaderTag},
        {"analysis", &THTMLpage::AnalysisTag}, {"planet", &THTMLpage::PlanetTag},
        {"text", &THTMLpage::TextTag},         {"include", &THTMLpage::IncludeTag},
        {"hidden", &THTMLpage::HiddenTag},     {"options", &THTMLpage::OptionsTag},
        {"menu", &THTMLpage::MenuTag},         {"transits", &THTMLpage::TransitsTag},
        {"compareday", &THTMLpage::CompareDayTag}, {"input", &THTMLpage::InputTag}};
    const QString name = tagName.toLower();
    for (const auto& [tag, operation] : kTags)
        if (name == QLatin1String(tag))
            return (this->*operation)(params);
    // An unknown tag name is no error; it is replaced by nothing.
    return {};
}

bool THTMLpage::Produce(const QString& templateFile, QString& page, QString& error)
{
    Producer.HTMLFile = templateFile;
    return Producer.Content(page, error);
}
