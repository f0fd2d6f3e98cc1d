/*
 * Runs page actions inside the program, on charts a window already holds, instead of reading them
 * from form fields. MakeFileAction picks the action class for a name, and each class contributes
 * its page type through MakePage and its two template names through the constructor. Run empties
 * the response and leaves the sequence to tChartAction, which calls back into MakePage and
 * FindTemplate. The actions keep plain pointers to the request, response, charts and lists, so
 * these must outlive the run.
 */
#include "web/actions/FileActions.h"

#include "engine/settings/Options.h"
#include "web/actions/FileRequest.h"
#include "web/pages/HtmlText.h"
#include "web/pages/LocalPages.h"

#include <QFileInfo>

// Chooses a path without promising that it exists: only the path-info candidate is tested, so the
// caller must check the result.
QString FileTemplatePath(const QString& documentRoot, const QString& pathInfo, const QString& actionName,
                         const QString& defaultName)
{
    const QString folder = (documentRoot.endsWith(QLatin1Char('/')) ? documentRoot : documentRoot + QLatin1Char('/')) +
                           QStringLiteral("cgi-text/");
    // The ".." test looks at the whole text before anything is cut off, so a ".." in front of a
    // backslash also leads to the default template.
    QString path = pathInfo.contains(QLatin1String("..")) ? QString() : pathInfo;
    // "x\natal" becomes "natal" and leads to cgi-text/natal.html; "x\" leaves nothing and takes
    // the default name.
    if (const qsizetype cut = path.indexOf(QLatin1Char('\\')); cut >= 0)
        path = path.mid(cut + 1);
    if (path.isEmpty())
        return folder + defaultName;
    const QString file = folder + path + QStringLiteral(".html");
    return QFileInfo(file).isFile() ? file : folder + actionName + QStringLiteral(".html");
}

// actionName is the fallback when the path info names no existing template, defaultName the choice
// when there is no path info. The two may differ.
tFileAction::tFileAction(const tFileRequest* request, tFileResponse* response, tChart* firstChart,
                         tChart* secondChart, const tPageEnv& env, QString actionName, QString defaultName)
    : tChartAction(request, response, firstChart, secondChart, env), ActionName(std::move(actionName)),
      DefaultName(std::move(defaultName))
{
}

// Emptying has to come before the base run, because FindTemplate may write its error line into the
// same response; clearing afterwards would lose it.
bool tFileAction::Run()
{
    // The page file holds this action's page alone.
    if (Response)
        Response->Content.clear();
    return tChartAction::Run();
}

// A null request counts as an empty path info and so selects the default template.
void tFileAction::FindTemplate()
{
    const QString pathInfo = Request ? Request->PathInfo : QString();
    TemplatePath = FileTemplatePath(Env.Options->GetDocumentRoot(), pathInfo, ActionName, DefaultName);
    // The path can contain text from the request, so it is escaped before it goes into the HTML
    // message. TemplatePath keeps the missing name.
    if (!QFileInfo(TemplatePath).isFile())
        WriteContent(Env.Text(633).arg(HtmlEscape(TemplatePath)));
}

tFileNatal::tFileNatal(const tFileRequest* request, tFileResponse* response, tChart* first, tChart* second,
                       const tPageEnv& env)
    : tFileAction(request, response, first, second, env, QStringLiteral("natal"), QStringLiteral("natal.html"))
{
}

std::unique_ptr<THTMLpage> tFileNatal::MakePage()
{
    return CreatePage<tAstroHTMLWpage>(Request, FirstChart, SecondChart, Env);
}

// The parameters and the list are only pointed to here; MakePage hands them to the page later,
// during Run.
tFilePrev::tFilePrev(const tFileRequest* request, tFileResponse* response, tChart* first, tChart* second,
                     const tPageEnv& env, const tParms* parms, const tPrevCollection* previsions)
    : tFileAction(request, response, first, second, env, QStringLiteral("prev"), QStringLiteral("prev.html")),
      Parms(parms), Previsions(previsions)
{
}

std::unique_ptr<THTMLpage> tFilePrev::MakePage()
{
    return CreatePage<tPrevHTMLWpage>(Request, FirstChart, SecondChart, Env, Parms, Previsions);
}

// Here the names differ: an empty path info gives compdf.html, an unknown one trans.html.
tFileTrans::tFileTrans(const tFileRequest* request, tFileResponse* response, tChart* first, tChart* second,
                       const tPageEnv& env, const tTransitParms* parms, const tTransitsCollection* transits)
    : tFileAction(request, response, first, second, env, QStringLiteral("trans"), QStringLiteral("compdf.html")),
      TransitParms(parms), Transits(transits)
{
}

std::unique_ptr<THTMLpage> tFileTrans::MakePage()
{
    return CreatePage<tTransHTMLWpage>(Request, FirstChart, SecondChart, Env, TransitParms, Transits);
}

tFileCompareDay::tFileCompareDay(const tFileRequest* request, tFileResponse* response, tChart* first, tChart* second,
                                 const tPageEnv& env)
    : tFileAction(request, response, first, second, env, QStringLiteral("compd"), QStringLiteral("compdf.html"))
{
}

std::unique_ptr<THTMLpage> tFileCompareDay::MakePage()
{
    return CreatePage<tCompDayHTMLWpage>(Request, FirstChart, SecondChart, Env);
}

tFileCompare2::tFileCompare2(const tFileRequest* request, tFileResponse* response, tChart* first, tChart* second,
                             const tPageEnv& env)
    : tFileAction(request, response, first, second, env, QStringLiteral("comp2"), QStringLiteral("compdf.html"))
{
}

// Both charts go to the page as the window supplied them; no date is read for the second, unlike
// in tTwoChartAction.
std::unique_ptr<THTMLpage> tFileCompare2::MakePage()
{
    return CreatePage<tComp2HTMLWpage>(Request, FirstChart, SecondChart, Env);
}

tFileMoonReturn::tFileMoonReturn(const tFileRequest* request, tFileResponse* response, tChart* first, tChart* second,
                                 const tPageEnv& env)
    : tFileAction(request, response, first, second, env, QStringLiteral("moonret"), QStringLiteral("compdf.html"))
{
}

std::unique_ptr<THTMLpage> tFileMoonReturn::MakePage()
{
    return CreatePage<tMoonRetHTMLWpage>(Request, FirstChart, SecondChart, Env);
}

tFileSunReturn::tFileSunReturn(const tFileRequest* request, tFileResponse* response, tChart* first, tChart* second,
                               const tPageEnv& env)
    : tFileAction(request, response, first, second, env, QStringLiteral("sunret"), QStringLiteral("compdf.html"))
{
}

std::unique_ptr<THTMLpage> tFileSunReturn::MakePage()
{
    return CreatePage<tSunRetHTMLWpage>(Request, FirstChart, SecondChart, Env);
}

// The target date travels in parms, apart from the two charts, and reaches the page through
// MakePage.
tFileProgression::tFileProgression(const tFileRequest* request, tFileResponse* response, tChart* first,
                                   tChart* second, const tPageEnv& env, const tParms* parms)
    : tFileAction(request, response, first, second, env, QStringLiteral("progress"), QStringLiteral("compdf.html")),
      Parms(parms)
{
}

std::unique_ptr<THTMLpage> tFileProgression::MakePage()
{
    return CreatePage<tProgressHTMLWpage>(Request, FirstChart, SecondChart, Env, Parms);
}

// The caller owns the returned action, while everything in the inputs stays borrowed. A null
// result means there is nothing to run, so test it before calling Run.
std::unique_ptr<tFileAction> MakeFileAction(const QString& actionName, const tFileActionInputs& in,
                                            const tPageEnv& env)
{
    tPageKind kind;
    // kind has no value until ActionPageKind succeeds, so the switch must not be reached after a
    // failure.
    if (!ActionPageKind(actionName, kind))
        return nullptr;
    switch (kind) {
    case tPageKind::Transits:
        // Only the list decides whether the action is made; the transit parameters are passed on
        // as they are.
        if (!in.Transits)
            return nullptr;
        return std::make_unique<tFileTrans>(in.Request, in.Response, in.First, in.Second, env, in.TransitParms,
                                            in.Transits);
    case tPageKind::Previsions:
        // Same rule as for transits: without a list there is no page to build, so no action is
        // created.
        if (!in.Previsions)
            return nullptr;
        return std::make_unique<tFilePrev>(in.Request, in.Response, in.First, in.Second, env, in.Parms,
                                           in.Previsions);
    case tPageKind::Natal:
        return std::make_unique<tFileNatal>(in.Request, in.Response, in.First, in.Second, env);
    case tPageKind::CompareDay:
        return std::make_unique<tFileCompareDay>(in.Request, in.Response, in.First, in.Second, env);
    case tPageKind::Synastry:
        return std::make_unique<tFileCompare2>(in.Request, in.Response, in.First, in.Second, env);
    case tPageKind::MoonReturn:
        return std::make_unique<tFileMoonReturn>(in.Request, in.Response, in.First, in.Second, env);
    case tPageKind::SunReturn:
        return std::make_unique<tFileSunReturn>(in.Request, in.Response, in.First, in.Second, env);
    case tPageKind::Progression:
        return std::make_unique<tFileProgression>(in.Request, in.Response, in.First, in.Second, env, in.Parms);
    }
    // Reached for a page kind that has no case above; it ends like an unknown name.
    return nullptr;
}
