/*
 * Shows local HTML pages in a web view and decides for every address whether the engine may load
 * it, an in-process action serves it, or it is refused. Navigate takes addresses from the program
 * and BeforeNavigate those of links; both ask RouteAddress, and a request goes through RunRoute,
 * which calls SetRequest and then the virtual action. A served request leaves Pending and
 * PendingAddress for ShowPending to load. tLocalPagesOnly separately checks the engine's requests,
 * images included, against the document root. The child opener and the navigation state callback
 * are shared by all windows.
 */
#include "web/Browser.h"

#include "platform/widgets/MessageBox.h"
#include "platform/widgets/OpenFileDialog.h"
#include "shell/dialogs/DialogCommon.h"
#include "web/BrowserPrint.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineView>

#include <exception>

namespace {

// One opener for the whole program, made on first use, so it can be set before any window exists.
// It is empty until SetChildOpener is called.
TBrowser::tChildOpener& childOpener()
{
    static TBrowser::tChildOpener opener;
    return opener;
}

TBrowser::tNavigationState& navigationState()
{
    static TBrowser::tNavigationState state;
    return state;
}

}  // namespace

// --- what a page may reach -------------------------------------------------------

bool InsideDocumentRoot(const QUrl& url, const QString& documentRoot)
{
    // The blank page reads no file and is let through; other "about" addresses are refused.
    if (url.scheme() == QLatin1String("about"))
        return url.path() == QLatin1String("blank");
    // With no root set, no file is inside it. Web addresses fail here too, as they are not local
    // files.
    if (!url.isLocalFile() || documentRoot.isEmpty())
        return false;
    // The canonical path has links and ".." resolved and is empty for a path that does not exist.
    // Both sides need it, or a root reached through a link would never match its own files.
    const QString root = QFileInfo(documentRoot).canonicalFilePath();
    // A file that is not there has nothing to show; a link may lead out of
    // the root, so the real path counts.
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (root.isEmpty() || file.isEmpty())
        return false;
    // The added slash keeps a neighbour with the same beginning out: with the root /srv/pages, the
    // file /srv/pages-old/a.html does not match.
    return file.startsWith(root + QLatin1Char('/'));
}

void tLocalPagesOnly::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QUrl url = info.requestUrl();
    // Inline data reads nothing from anywhere.
    if (url.scheme() == QLatin1String("data"))
        return;
    // Data addresses had to return earlier, since they are not local files and this test would
    // block them.
    if (!InsideDocumentRoot(url, Root))
        info.block(true);
}

// --- page ---------------------------------------------------------------------------

tBrowserPage::tBrowserPage(TBrowser* window, QObject* parent) : QWebEnginePage(parent), window_(window) {}

bool tBrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    // An exception leaving this callback would end the program.
    try {
        // False refuses the navigation. BeforeNavigate also returns false for a request it has
        // served, because the resulting file is loaded by a separate navigation.
        return window_->BeforeNavigate(url, isMainFrame);
    } catch (const std::exception&) {
        return false;
    } catch (...) {
        return false;
    }
}

// --- find bar -------------------------------------------------------------------------

tFindBar::tFindBar(QWebEngineView* view, QWidget* parent) : QWidget(parent), view_(view)
{
    setObjectName(QStringLiteral("FindBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    FindEdit = new QLineEdit(this);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    FindEdit->setPlaceholderText(DialogCommon::Text(208));
    // Each call appends its button to the layout, so the order of the calls is the order on
    // screen. The edit field is added before the first call and therefore stands on the left.
    const auto button = [this, layout](const char* name, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        layout->addWidget(b);
        return b;
    };
    layout->addWidget(FindEdit, 1);
    PreviousBtn = button("PreviousBtn", QStringLiteral("\u25B2"));
    NextBtn = button("NextBtn", QStringLiteral("\u25BC"));
    CloseBtn = button("CloseBtn", QStringLiteral("\u2715"));
    // Searches while the user types. Emptying the field searches for an empty text, which clears
    // the highlighting.
    connect(FindEdit, &QLineEdit::textChanged, this, [this] { FindNext(false); });
    connect(FindEdit, &QLineEdit::returnPressed, this, [this] { FindNext(false); });
    connect(NextBtn, &QToolButton::clicked, this, [this] { FindNext(false); });
    connect(PreviousBtn, &QToolButton::clicked, this, [this] { FindNext(true); });
    connect(CloseBtn, &QToolButton::clicked, this, [this] {
        // An empty search removes the highlighted matches, which would otherwise stay on the page
        // after the bar is gone.
        view_->page()->findText(QString());
        hide();
    });
    // The engine searches asynchronously, so Matches is up to date only when searched is emitted,
    // not when FindNext returns.
    connect(view_->page(), &QWebEnginePage::findTextFinished, this, [this](const QWebEngineFindTextResult& result) {
        Matches = result.numberOfMatches();
        emit searched(Matches);
    });
    // Hidden explicitly, as a child widget would otherwise appear together with its window.
    hide();
}

void tFindBar::Open()
{
    show();
    FindEdit->setFocus();
    // The old search text is selected so that typing replaces it, while Return repeats the search.
    FindEdit->selectAll();
}

void tFindBar::FindNext(bool backward)
{
    view_->page()->findText(FindEdit->text(), backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}

void tFindBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Goes through the button so that Escape clears the highlighting as well as hiding the
        // bar.
        CloseBtn->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- window -----------------------------------------------------------------------------

TBrowser::TBrowser(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Browser"));
    // The window is deleted once a close is accepted. Code that runs later must not rely on a
    // plain pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(DialogCommon::Text(623));
    WebBrowser = new QWebEngineView(this);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    Page = new tBrowserPage(this, WebBrowser);
    Interceptor = new tLocalPagesOnly(this);
    Page->setUrlRequestInterceptor(Interceptor);
    // The pages carry texts the program did not write (chart names,
    // imported interpretation texts): no script runs, nothing is fetched
    // from outside, and a failed load shows no error page of the engine.
    // Local files stay readable to the engine (a page's images lie beside
    // it); the interceptor keeps them to the document root.
    QWebEngineSettings* settings = Page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // The page has to be in the view before the find bar is built: the bar connects to
    // view_->page() in its constructor and would otherwise listen to a different page.
    WebBrowser->setPage(Page);
    FindBar = new tFindBar(WebBrowser, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(WebBrowser, 1);
    layout->addWidget(FindBar);
    // The frame shows no Edit menu over a page: the window finds itself.
    auto* find = new QShortcut(QKeySequence::Find, this);
    // Works while the focus is in the page or the find bar, but not from another browser window in
    // the same frame.
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] { Find(); });
    WatchDownloads();
    connect(Page, &QWebEnginePage::titleChanged, this, [this] { WebBrowserTitleChange(); });
    connect(Page, &QWebEnginePage::urlChanged, this, [this] { WebBrowserCommandStateChange(); });
    connect(Page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        WebBrowserCommandStateChange();
        // Only a page file counts as shown; the end of loading a blank page is not reported.
        if (Page->url().isLocalFile())
            emit pageShown(ok);
    });
}

// Page and interceptor are both deleted as children after this body, so the page is detached first
// and cannot be left with a pointer to a deleted interceptor.
TBrowser::~TBrowser() { Page->setUrlRequestInterceptor(nullptr); }

void TBrowser::SetDocumentRoot(const QString& folder) { Interceptor->Root = folder; }

void TBrowser::SetChildOpener(tChildOpener opener) { childOpener() = std::move(opener); }

// Without an opener the window is simply shown. Either way the window is made by the caller and
// passed on as a plain pointer.
void TBrowser::OpenChild(QWidget* window)
{
    if (childOpener())
        childOpener()(window);
    else
        window->show();
}

void TBrowser::SetNavigationState(tNavigationState state) { navigationState() = std::move(state); }

QString TBrowser::GetTitle()
{
    const QString title = Page->title();
    // A page without a title is named by its file, so the caption is not left empty.
    return title.isEmpty() ? Page->url().fileName() : title;
}

void TBrowser::FormActivate()
{
    UpdateMenuItems();
    WebBrowserCommandStateChange();
}

bool TBrowser::CanGoBack() const { return WebBrowser->history()->canGoBack(); }
bool TBrowser::CanGoForward() const { return WebBrowser->history()->canGoForward(); }

void TBrowser::WebBrowserTitleChange() { setWindowTitle(GetTitle()); }

// Runs on address changes, at the end of loading and on activation. The window passes itself along
// so that the receiver can tell which one reports.
void TBrowser::WebBrowserCommandStateChange()
{
    if (navigationState())
        navigationState()(this, CanGoBack(), CanGoForward());
}

void TBrowser::closeEvent(QCloseEvent* event)
{
    // CanClose is virtual, so a kind can keep its window open; ignoring the event also prevents
    // the deletion on close.
    if (CanClose())
        event->accept();
    else
        event->ignore();
}

bool TBrowser::RunAstroAction(const QString& actionName)
{
    // The base class serves no actions: a window kind that has some overrides this and returns
    // true with PendingAddress set.
    LastError = NotServed(actionName);
    return false;
}

QString TBrowser::NotServed(const QString& what)
{
    return what.isEmpty() ? DialogCommon::Text(624) : DialogCommon::Text(625).arg(what);
}

void TBrowser::Navigate(const QString& address)
{
    const QUrl url(address);
    const tBrowserRoute route = RouteAddress(url, true);
    if (route.Kind == tBrowserRoute::Pass) {
        WebBrowser->setUrl(url);
        return;
    }
    // No navigation is under way when the program calls this, so the page can be loaded at once
    // and needs no timer as in BeforeNavigate.
    if (RunRoute(route))
        ShowPending();
}

bool TBrowser::BeforeNavigate(const QUrl& url, bool mainFrame)
{
    const tBrowserRoute route = RouteAddress(url, mainFrame);
    // An address that is no request still has to lie inside the document root. The message shows
    // it without its query and user information.
    if (route.Kind == tBrowserRoute::Pass) {
        if (InsideDocumentRoot(url, DocumentRoot()))
            return true;
        // A frame's refusal is enough; a link the user followed is told.
        if (mainFrame)
            PostMessage(DialogCommon::Text(626).arg(url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)));
        return false;
    }
    // A request address never goes on to the engine, which could only show
    // its error page: what was not served is a message.
    if (!RunRoute(route))
        return false;
    // The page file opens once this navigation has been refused.
    QTimer::singleShot(0, this, [self = QPointer<TBrowser>(this)] {
        // The pointer is null when the window was deleted before the timer fired.
        if (self)
            self->ShowPending();
    });
    return false;
}

bool TBrowser::RunRoute(const tBrowserRoute& route)
{
    // An old message must go first: after the action, an empty LastError is what tells a page
    // opened elsewhere from a failure.
    LastError.clear();
    SetRequest(route);
    bool handled = false;
    try {
        if (route.Kind == tBrowserRoute::Astro)
            handled = RunAstroAction(route.Action);
        else if (route.Kind == tBrowserRoute::Graphic)
            handled = RunGraphicAction(route.Action);
    } catch (const std::exception& e) {
        // An action's exception becomes an ordinary message and counts as not served, so no page
        // is loaded for it.
        LastError = QString::fromUtf8(e.what());
        handled = false;
    }
    // An astro action that opened its page in a window of its own leaves
    // no error; anything else unserved is said.
    if (!handled && LastError.isEmpty() && route.Kind != tBrowserRoute::Astro)
        LastError = NotServed(route.Kind == tBrowserRoute::Graphic ? QStringLiteral("graphic/") + route.Action
                                                                   : QString());
    if (!LastError.isEmpty())
        PostMessage(LastError);
    // A failed request also withdraws a page still waiting to be shown, so the timer of an earlier
    // link then finds nothing to load.
    Pending = handled;
    return handled;
}

void TBrowser::ShowPending()
{
    if (!Pending)
        return;
    // Cleared before loading, so that each served request is shown once. After two quick links the
    // first timer loads the newer address and the second does nothing.
    Pending = false;
    WebBrowser->setUrl(QUrl::fromLocalFile(PendingAddress));
}

void TBrowser::PostMessage(const QString& text)
{
    // The caption is taken now, since the title may change before the message appears. The timer
    // lets the navigation callback return first and is dropped if the window is deleted.
    const QString caption = windowTitle();
    QTimer::singleShot(0, this, [text, caption] { MessageBox::Warning(text, caption); });
}

void TBrowser::IntBackBtnClick()
{
    if (CanGoBack())
        WebBrowser->back();
}

void TBrowser::IntForwardBtnClick()
{
    if (CanGoForward())
        WebBrowser->forward();
}

void TBrowser::Copy() { Page->triggerAction(QWebEnginePage::Copy); }

void TBrowser::CopyAll()
{
    // The copy works on the selection, so the three steps depend on this order. A selection the
    // user had made is lost.
    Page->triggerAction(QWebEnginePage::SelectAll);
    Page->triggerAction(QWebEnginePage::Copy);
    Page->triggerAction(QWebEnginePage::Unselect);
}

void TBrowser::SelectAll() { Page->triggerAction(QWebEnginePage::SelectAll); }

void TBrowser::Find() { FindBar->Open(); }

void TBrowser::Print()
{
    tBrowserPrint::Preview(*this, tBrowserPrintLayout::FromPrinter());
}

void TBrowser::SaveAs()
{
    OpenFileDialog::tRequest request;
    request.Title = DialogCommon::Text(627);
    request.InitialDir = QDir::homePath();
    request.FileName = QStringLiteral("temp.html");
    request.Filter = DialogCommon::Text(628);
    request.DefaultSuffix = QStringLiteral("html");
    const QString file = SaveFileDialog::Execute(request);
    // An empty name means that the dialog was cancelled, and nothing is saved.
    if (!file.isEmpty())
        SaveTo(file);
}

// Only starts the save. The engine handles it as a download, which WatchDownloads follows, and the
// outcome arrives with the saved signal.
void TBrowser::SaveTo(const QString& fileName) { Page->save(fileName, QWebEngineDownloadRequest::CompleteHtmlSaveFormat); }

void TBrowser::WatchDownloads()
{
    connect(Page->profile(), &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* request) {
        // The signal belongs to the profile, which windows can share, so saves of other pages and
        // ordinary downloads have to be filtered out.
        if (request->page() != Page || !request->isSavePageDownload())
            return;
        // Accepts only a request still waiting for an answer; one already running is left alone.
        if (request->state() == QWebEngineDownloadRequest::DownloadRequested)
            request->accept();
        const QString file = QDir(request->downloadDirectory()).filePath(request->downloadFileName());
        connect(request, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, request, file] {
            // A finished download may also have been cancelled or interrupted, so the state
            // decides. The saved signal is emitted in either case, with ok telling them apart.
            const bool ok = request->state() == QWebEngineDownloadRequest::DownloadCompleted;
            if (!ok)
                PostMessage(DialogCommon::Text(629).arg(request->interruptReasonString()));
            emit saved(ok, file);
        });
    });
}
