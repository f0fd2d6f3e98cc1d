#pragma once

#include "web/pages/HtmlText.h"
#include "web/pages/PageEnv.h"
#include "web/pages/PageProducer.h"

#include <QString>

#include <memory>

class tChart;
class tWebRequest;

/// The base of every chart page: an HTML template whose tags ("<#name
/// p=v>") are replaced by text the page computes from its charts, the
/// settings and the request. One dispatcher turns each tag name into one
/// virtual operation; here only the text and include tags do anything.
///
/// The page keeps pointers to the caller's charts (never copies) and to
/// the request; both must outlive it. A page serves one production. Create
/// pages with CreatePage, which runs Init once the object is complete.
class THTMLpage {
public:
    THTMLpage(const tWebRequest* request, tChart* firstChart, tChart* secondChart, const tPageEnv& env);
    virtual ~THTMLpage();
    THTMLpage(const THTMLpage&) = delete;
    THTMLpage& operator=(const THTMLpage&) = delete;

    /// Runs after construction (CreatePage); empty here.
    virtual void Init() {}
    /// The parameters as attribute text: a blank, then each line followed by
    /// a blank ("" gives a single blank).
    virtual QString TagAttributes(const tTagParams& params) const;
    virtual QString TableTag(tTagParams& params);
    virtual QString ImageTag(tTagParams& params);
    virtual QString LinkTag(tTagParams& params);
    /// The file "virtual" names, under the current folder, its lines joined
    /// with line breaks; nothing when it does not exist.
    virtual QString IncludeTag(tTagParams& params);
    virtual QString IndexTag(tTagParams& params);
    virtual QString HeaderTag(tTagParams& params);
    virtual QString AnalysisTag(tTagParams& params);
    virtual QString InputTag(tTagParams& params);
    /// The numbered text "value" of the current language.
    virtual QString TextTag(tTagParams& params);
    virtual QString HiddenTag(tTagParams& params);
    virtual QString OptionsTag(tTagParams& params);
    virtual QString MenuTag(tTagParams& params);
    virtual QString PlanetTag(tTagParams& params);
    virtual QString TransitsTag(tTagParams& params);
    virtual QString CompareDayTag(tTagParams& params);

    /// The dispatcher: the replacement text of one tag.
    QString HTMLTag(tTagKind kind, const QString& tagName, tTagParams& params);
    /// Produces the template file through this page; false with a message
    /// when the template cannot be read.
    bool Produce(const QString& templateFile, QString& page, QString& error);

    TPageProducer Producer;
    tChart* FirstChart;
    tChart* SecondChart;
    /// The request's fields (its posted content for POST, else its query);
    /// empty without a request.
    tRequestFields RequestFields;
    const tWebRequest* Request;
    tPageEnv Env;

protected:
    /// The contents of a text file, its lines joined with line breaks; empty
    /// when it cannot be read.
    static QString ReadLines(const QString& file);
};

/// Creates a page and runs its Init.
template <class Page, class... Args>
std::unique_ptr<Page> CreatePage(Args&&... args)
{
    auto page = std::make_unique<Page>(std::forward<Args>(args)...);
    page->Init();
    return page;
}
