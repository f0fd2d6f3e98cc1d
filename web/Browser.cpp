#include "web/Browser.h"

#include "platform/widgets/MessageBox.h"
#include "platform/widgets/OpenFileDialog.h"
#include "web/BrowserPrint.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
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
#include <QWebEngineView>

#include <exception>

namespace {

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

// --- page ---------------------------------------------------------------------------

tBrowserPage::tBrowserPage(TBrowser* window, QObject* parent) : QWebEnginePage(parent), window_(window) {}

bool tBrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    // An exception leaving this callback would end the program.
    try {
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
    FindEdit->setPlaceholderText(QStringLiteral("Find"));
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
    connect(FindEdit, &QLineEdit::textChanged, this, [this] { FindNext(false); });
    connect(FindEdit, &QLineEdit::returnPressed, this, [this] { FindNext(false); });
    connect(NextBtn, &QToolButton::clicked, this, [this] { FindNext(false); });
    connect(PreviousBtn, &QToolButton::clicked, this, [this] { FindNext(true); });
    connect(CloseBtn, &QToolButton::clicked, this, [this] {
        view_->page()->findText(QString());
        hide();
    });
    connect(view_->page(), &QWebEnginePage::findTextFinished, this, [this](const QWebEngineFindTextResult& result) {
        Matches = result.numberOfMatches();
        emit searched(Matches);
    });
    hide();
}

void tFindBar::Open()
{
    show();
    FindEdit->setFocus();
    FindEdit->selectAll();
}

void tFindBar::FindNext(bool backward)
{
    view_->page()->findText(FindEdit->text(), backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}

void tFindBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        CloseBtn->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- window -----------------------------------------------------------------------------

TBrowser::TBrowser(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Browser"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Browser"));
    WebBrowser = new QWebEngineView(this);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    Page = new tBrowserPage(this, WebBrowser);
    WebBrowser->setPage(Page);
    FindBar = new tFindBar(WebBrowser, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(WebBrowser, 1);
    layout->addWidget(FindBar);
    // The frame shows no Edit menu over a page: the window finds itself.
    auto* find = new QShortcut(QKeySequence::Find, this);
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] { Find(); });
    WatchDownloads();
    connect(Page, &QWebEnginePage::titleChanged, this, [this] { WebBrowserTitleChange(); });
    connect(Page, &QWebEnginePage::urlChanged, this, [this] { WebBrowserCommandStateChange(); });
    connect(Page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        WebBrowserCommandStateChange();
        if (Page->url().isLocalFile())
            emit pageShown(ok);
    });
}

TBrowser::~TBrowser() = default;

void TBrowser::SetChildOpener(tChildOpener opener) { childOpener() = std::move(opener); }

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

void TBrowser::WebBrowserCommandStateChange()
{
    if (navigationState())
        navigationState()(this, CanGoBack(), CanGoForward());
}

void TBrowser::closeEvent(QCloseEvent* event)
{
    if (CanClose())
        event->accept();
    else
        event->ignore();
}

bool TBrowser::RunAstroAction(const QString&) { return false; }

void TBrowser::Navigate(const QString& address)
{
    const QUrl url(address);
    const tBrowserRoute route = RouteAddress(url, true);
    if (route.Kind == tBrowserRoute::Pass) {
        WebBrowser->setUrl(url);
        return;
    }
    if (RunRoute(route))
        ShowPending();
}

bool TBrowser::BeforeNavigate(const QUrl& url, bool mainFrame)
{
    const tBrowserRoute route = RouteAddress(url, mainFrame);
    if (route.Kind == tBrowserRoute::Pass)
        return true;
    if (!RunRoute(route))
        return route.Kind != tBrowserRoute::Cancel && LastError.isEmpty();
    // The page file opens once this navigation has been refused.
    QTimer::singleShot(0, this, [self = QPointer<TBrowser>(this)] {
        if (self)
            self->ShowPending();
    });
    return false;
}

bool TBrowser::RunRoute(const tBrowserRoute& route)
{
    LastError.clear();
    SetRequest(route);
    bool handled = false;
    try {
        if (route.Kind == tBrowserRoute::Astro)
            handled = RunAstroAction(route.Action);
        else if (route.Kind == tBrowserRoute::Graphic)
            handled = RunGraphicAction(route.Action);
    } catch (const std::exception& e) {
        LastError = QString::fromUtf8(e.what());
        handled = false;
    }
    if (!LastError.isEmpty())
        PostMessage(LastError);
    Pending = handled;
    return handled;
}

void TBrowser::ShowPending()
{
    if (!Pending)
        return;
    Pending = false;
    WebBrowser->setUrl(QUrl::fromLocalFile(PendingAddress));
}

void TBrowser::PostMessage(const QString& text)
{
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
    request.Title = QStringLiteral("Save as");
    request.InitialDir = QDir::homePath();
    request.FileName = QStringLiteral("temp.html");
    request.Filter = QStringLiteral("html files|*.html");
    request.DefaultSuffix = QStringLiteral("html");
    const QString file = SaveFileDialog::Execute(request);
    if (!file.isEmpty())
        SaveTo(file);
}

void TBrowser::SaveTo(const QString& fileName) { Page->save(fileName, QWebEngineDownloadRequest::CompleteHtmlSaveFormat); }

void TBrowser::WatchDownloads()
{
    connect(Page->profile(), &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* request) {
        if (request->page() != Page || !request->isSavePageDownload())
            return;
        if (request->state() == QWebEngineDownloadRequest::DownloadRequested)
            request->accept();
        const QString file = QDir(request->downloadDirectory()).filePath(request->downloadFileName());
        connect(request, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, request, file] {
            const bool ok = request->state() == QWebEngineDownloadRequest::DownloadCompleted;
            if (!ok)
                PostMessage(QStringLiteral("The page could not be saved: ") + request->interruptReasonString());
            emit saved(ok, file);
        });
    });
}
