#pragma once

#include "web/actions/ChartCGI.h"
#include "web/pages/PageKinds.h"

#include <QString>

#include <memory>

class tFileRequest;
class tFileResponse;
class tParms;
class tPrevCollection;
class tTransitParms;
class tTransitsCollection;

/// The template file of an in-process action in the "cgi-text" folder of
/// the document root (ending in "/"): pathInfo + ".html" when that file
/// exists, else actionName + ".html"; defaultName for an empty path info.
/// A path info holding ".." counts as empty; of one holding "\" only the
/// part after the first "\" is used.
QString FileTemplatePath(const QString& documentRoot, const QString& pathInfo, const QString& actionName,
                         const QString& defaultName);

/// An in-process action: a browser window runs it on its own charts, so no
/// request field changes the settings or the charts; the template comes
/// from the document root by FileTemplatePath; the page is produced into
/// the response (emptied first). A missing template leaves the error line
/// in the response and produces nothing: Run answers false, LastError says
/// why. Request, response and charts belong to the window; one run.
class tFileAction : public tChartAction {
public:
    tFileAction(const tFileRequest* request, tFileResponse* response, tChart* firstChart, tChart* secondChart,
                const tPageEnv& env, QString actionName, QString defaultName);

    bool Run() override;
    void ReadOptions() override {}
    void ChartFromRequest() override {}
    void FindTemplate() override;

    const QString ActionName;
    const QString DefaultName;
};

/// The natal page of the first chart.
class tFileNatal : public tFileAction {
public:
    tFileNatal(const tFileRequest* request, tFileResponse* response, tChart* first, tChart* second, const tPageEnv& env);

protected:
    std::unique_ptr<THTMLpage> MakePage() override;
};

/// The previsions page of the window's parameters and previsions list.
class tFilePrev : public tFileAction {
public:
    tFilePrev(const tFileRequest* request, tFileResponse* response, tChart* first, tChart* second,
              const tPageEnv& env, const tParms* parms, const tPrevCollection* previsions);
    const tParms* Parms;
    const tPrevCollection* Previsions;

protected:
    std::unique_ptr<THTMLpage> MakePage() override;
};

/// The transits page of the window's transit parameters and list.
class tFileTrans : public tFileAction {
public:
    tFileTrans(const tFileRequest* request, tFileResponse* response, tChart* first, tChart* second,
               const tPageEnv& env, const tTransitParms* parms, const tTransitsCollection* transits);
    const tTransitParms* TransitParms;
    const tTransitsCollection* Transits;

protected:
    std::unique_ptr<THTMLpage> MakePage() override;
};

/// The compare-to-day, synastry, return and progression pages.
class tFileCompareDay : public tFileAction {
public:
    tFileCompareDay(const tFileRequest* request, tFileResponse* response, tChart* first, tChart* second,
                    const tPageEnv& env);

protected:
    std::unique_ptr<THTMLpage> MakePage() override;
};

class tFileCompare2 : public tFileAction {
public:
    tFileCompare2(const tFileRequest* request, tFileResponse* response, tChart* first, tChart* second,
                  const tPageEnv& env);

protected:
    std::unique_ptr<THTMLpage> MakePage() override;
};

class tFileMoonReturn : public tFileAction {
public:
    tFileMoonReturn(const tFileRequest* request, tFileResponse* response, tChart* first, tChart* second,
                    const tPageEnv& env);

protected:
    std::unique_ptr<THTMLpage> MakePage() override;
};

class tFileSunReturn : public tFileAction {
public:
    tFileSunReturn(const tFileRequest* request, tFileResponse* response, tChart* first, tChart* second,
                   const tPageEnv& env);

protected:
    std::unique_ptr<THTMLpage> MakePage() override;
};

/// The progression page of the progressed chart (first) and the birth
/// chart (second) for the window's target date; its menu and date form stay.
class tFileProgression : public tFileAction {
public:
    tFileProgression(const tFileRequest* request, tFileResponse* response, tChart* first, tChart* second,
                     const tPageEnv& env, const tParms* parms);
    const tParms* Parms;

protected:
    std::unique_ptr<THTMLpage> MakePage() override;
};

/// What a browser window hands the action it picks: its request and
/// response, its charts and, for previsions and transits, its lists.
struct tFileActionInputs {
    const tFileRequest* Request = nullptr;
    tFileResponse* Response = nullptr;
    tChart* First = nullptr;
    tChart* Second = nullptr;
    const tParms* Parms = nullptr;
    const tPrevCollection* Previsions = nullptr;
    const tTransitParms* TransitParms = nullptr;
    const tTransitsCollection* Transits = nullptr;
};

/// The in-process action of an action name (ActionPageKind); "trans" and
/// "prev" only when the inputs carry their list. None for any other name
/// (nothing is created).
std::unique_ptr<tFileAction> MakeFileAction(const QString& actionName, const tFileActionInputs& inputs,
                                            const tPageEnv& env);
