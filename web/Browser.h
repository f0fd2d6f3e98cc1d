#pragma once

#include "platform/widgets/MenuRef.h"
#include "web/actions/BrowserRoute.h"

#include <QPointer>
#include <QString>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;
class QWebEngineView;
class TBrowser;

/// Keeps a browser's page to its document root: every request the page
/// makes (images, style sheets, frames, the page itself) is blocked unless
/// it is a file inside the root, or inline data. A page reaches no remote
/// address and no other file of the computer.
class tLocalPagesOnly : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    explicit tLocalPagesOnly(QObject* parent) : QWebEngineUrlRequestInterceptor(parent) {}
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
    /// The folder whose files the page may read; empty: none.
    QString Root;
};

/// Whether a page in documentRoot may open or load url: a file inside the
/// root (symbolic links resolved), or about:blank; nothing else.
bool InsideDocumentRoot(const QUrl& url, const QString& documentRoot);

/// The page of a browser window: hands every navigation to its window
/// before the view follows it.
class tBrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    tBrowserPage(TBrowser* window, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    TBrowser* window_;
};

/// The non-modal find bar under a browser's page: every change of the
/// text searches forward from the top, Enter and the arrows go on to the
/// next or the previous match, Escape or the close button hide the bar.
class tFindBar : public QWidget {
    Q_OBJECT
public:
    explicit tFindBar(QWebEngineView* view, QWidget* parent);
    /// Shows the bar with the focus in its text.
    void Open();
    void FindNext(bool backward);

    QLineEdit* FindEdit = nullptr;
    QToolButton* NextBtn = nullptr;
    QToolButton* PreviousBtn = nullptr;
    QToolButton* CloseBtn = nullptr;
    /// Matches of the last search (from the view's find result).
    int Matches = 0;

signals:
    void searched(int matches);

protected:
    void keyPressEvent(class QKeyEvent* event) override;

private:
    QWebEngineView* view_;
};

/// The window that shows HTML in the program's embedded browser. It shows
/// the page's title, follows the page's back and forward state, copies,
/// selects, finds, prints and saves the page, and intercepts every request
/// address (RouteAddress): an "astro" request runs an in-process action
/// (RunAstroAction), which writes a page file; the window then shows that
/// file. A request the program does not serve is a message, never the
/// engine's error page. Nothing that goes wrong there may leave the
/// navigation callback: a failure is shown as a message after the callback
/// returned.
///
/// Pages are the program's own files but show texts from outside (chart
/// names, imported interpretation texts): they run no script, and reach no
/// file outside DocumentRoot and no remote address.
///
/// Created by the chart browser windows; deletes itself when closed (the
/// sub-window that holds it does).
class TBrowser : public QWidget, public tMenuClient {
    Q_OBJECT
public:
    explicit TBrowser(QWidget* parent = nullptr);
    ~TBrowser() override;

    virtual bool CanClose() { return true; }
    /// The caption the window takes when the page's title changes.
    virtual QString GetTitle();
    /// Sets the main form's command flags on activation; nothing here.
    virtual void UpdateMenuItems() {}
    /// Print preview of the page as it is shown.
    virtual void Print();
    /// Runs the in-process action of that name; true when it wrote a page
    /// (PendingAddress then names it).
    virtual bool RunAstroAction(const QString& actionName);
    /// Chart images are never served in-process.
    virtual bool RunGraphicAction(const QString&) { return false; }
    /// Keeps the window's pages to this folder (see tLocalPagesOnly).
    void SetDocumentRoot(const QString& folder);
    const QString& DocumentRoot() const { return Interceptor->Root; }

    /// Opens an address: a request address ("cgi-bin/astro/natal01") runs
    /// its action at once, anything else the view opens.
    void Navigate(const QString& address);
    /// The interception of one navigation; true lets the view follow it.
    bool BeforeNavigate(const QUrl& url, bool mainFrame);

    void IntBackBtnClick();
    void IntForwardBtnClick();
    void Copy();
    void CopyAll();
    void SelectAll();
    void Find();
    /// Asks for a file name and saves the page with its images beside it.
    void SaveAs();
    /// Saves the page shown, with its images in a folder beside it, as
    /// complete HTML; saved reports the end.
    void SaveTo(const QString& fileName);

    void FormActivate() override;
    bool CanGoBack() const;
    bool CanGoForward() const;

    /// Where a chart window opened by a browser goes (the main form puts it
    /// into its MDI area); unset: shown as a top-level window.
    using tChildOpener = std::function<void(QWidget* window)>;
    static void SetChildOpener(tChildOpener opener);
    static void OpenChild(QWidget* window);
    /// Where a browser's back and forward state goes whenever it changes
    /// and on activation (the main form's IntBackBtn and IntForwardBtn,
    /// when window is its active child).
    using tNavigationState = std::function<void(TBrowser* window, bool canGoBack, bool canGoForward)>;
    static void SetNavigationState(tNavigationState state);

    QWebEngineView* WebBrowser = nullptr;
    tBrowserPage* Page = nullptr;
    tLocalPagesOnly* Interceptor = nullptr;
    tFindBar* FindBar = nullptr;
    bool Pending = false;
    QString PendingAddress;
    /// Why the last request produced no page (shown to the user as well).
    QString LastError;

signals:
    /// A page file was loaded into the view (ok false: it failed).
    void pageShown(bool ok);
    /// A save of SaveTo ended.
    void saved(bool ok, const QString& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;
    /// Shows a message after the current event has returned.
    void PostMessage(const QString& text);
    /// Runs the request of a route; true when a page file is pending.
    bool RunRoute(const tBrowserRoute& route);
    /// The message for a request the program does not serve ("natal/x",
    /// "planetinfo"; empty: an address of no known group).
    static QString NotServed(const QString& what);
    /// The query and path info of the window's request; kinds fill it.
    virtual void SetRequest(const tBrowserRoute&) {}
    /// Shows the pending page file (queued after a refused navigation).
    void ShowPending();

private:
    void WatchDownloads();
    void WebBrowserTitleChange();
    void WebBrowserCommandStateChange();
};
