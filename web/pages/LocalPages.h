#pragma once

#include "web/pages/LocalImages.h"
#include "web/pages/PageVariants.h"

#include <QString>

/// The text of an included file of a page shown from a file: "\" read as
/// "/"; a path written beginning with "/" lies in the document root, any
/// other in its "cgi-text" folder; every ".." is removed. The file's lines
/// joined without line breaks; empty when there is no such file.
QString ReadIncludeFile(const QString& documentRoot, const QString& path);

/// What every page shown from a file does differently from the page a web
/// server answers: includes come from the document root, and the form
/// tags (menu, hidden, input) are left out, since their forms would post to
/// a server that is not there. The image tag draws nothing unless a kind
/// below draws its images itself.
template <class Page>
class tLocalPage : public Page {
public:
    using Page::Page;

    QString IncludeTag(tTagParams& params) override
    {
        return ReadIncludeFile(this->Env.Options->GetDocumentRoot(), params.Value(QStringLiteral("virtual")));
    }
    QString MenuTag(tTagParams&) override { return {}; }
    QString HiddenTag(tTagParams&) override { return {}; }
    QString InputTag(tTagParams&) override { return {}; }
    QString ImageTag(tTagParams&) override { return {}; }

protected:
    /// Draws image and writes it into the generated-pages folder; the img
    /// element with the tag's other parameters as attributes, or empty
    /// (the reason in ImageErrors) when it cannot be drawn.
    QString WriteImage(const tLocalImage& image, const tLocalImageSource& source, const tTagParams& params)
    {
        return LocalImageElement(*this, image, source, params, ImageErrors);
    }

public:
    /// Why images of this page were left out, one line each.
    QStringList ImageErrors;
};

/// Draws and writes one image of page; the img element or empty.
QString LocalImageElement(THTMLpage& page, const tLocalImage& image, const tLocalImageSource& source,
                          const tTagParams& params, QStringList& errors);

/// The natal page: draws the wheel of its "type" on the page's charts.
class tAstroHTMLWpage : public tLocalPage<tAstroHTMLpage> {
public:
    using tLocalPage::tLocalPage;
    QString ImageTag(tTagParams& params) override;
};

/// The progression page: the progressed chart (first) of the birth chart
/// (second) for the target date of the parameters. Unlike the other local
/// pages it keeps its menu and its date form: the browser window serves
/// them, the menu's links about the birth chart, the form's date as a new
/// target. Its header names the birth chart; its interpretation is the
/// progressed chart's from the progression's texts section.
class tProgressHTMLWpage : public tAstroHTMLWpage {
public:
    tProgressHTMLWpage(const tWebRequest* request, tChart* firstChart, tChart* secondChart, const tPageEnv& env,
                       const tParms* parms);
    QString MenuTag(tTagParams& params) override { return tAstroHTMLpage::MenuTag(params); }
    QString HiddenTag(tTagParams& params) override { return tAstroHTMLpage::HiddenTag(params); }
    QString InputTag(tTagParams& params) override { return tAstroHTMLpage::InputTag(params); }
    QString HeaderTag(tTagParams& params) override;
    QString AnalysisTag(tTagParams& params) override;

    /// The target date; none: the progressed chart's own date.
    const tParms* Parms;

protected:
    const tChart& LinkedChart() const override;
    const tDateTimeRec* SecondDate() const override;
};

/// The previsions page: its graph, and its list as a table of dates and
/// sums. The graph is drawn from a copy of the natal chart, never from the
/// page's second chart.
class tPrevHTMLWpage : public tLocalPage<tPrevHTMLpage> {
public:
    using tLocalPage::tLocalPage;
    QString TableTag(tTagParams& params) override;
    QString ImageTag(tTagParams& params) override;
};

/// The transits page: the line graph of its transits, drawn from a copy
/// of the natal chart at the moment of the transit parameters.
class tTransHTMLWpage : public tLocalPage<tTransHTMLpage> {
public:
    using tLocalPage::tLocalPage;
    QString ImageTag(tTagParams& params) override;
};

class tCompDayHTMLWpage : public tLocalPage<tCompdayHTMLpage> {
public:
    using tLocalPage::tLocalPage;
};

class tComp2HTMLWpage : public tLocalPage<tComp2HTMLpage> {
public:
    using tLocalPage::tLocalPage;
};

/// The lunar return page: the return chart comes computed from the window.
class tMoonRetHTMLWpage : public tLocalPage<tMoonRetHTMLpage> {
public:
    using tLocalPage::tLocalPage;
    void Init() override {}
};

class tSunRetHTMLWpage : public tLocalPage<tSunRetHTMLpage> {
public:
    using tLocalPage::tLocalPage;
};
