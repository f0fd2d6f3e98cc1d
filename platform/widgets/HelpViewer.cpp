/*
 * Shows one help window over an HTML file whose path is fetched from the installed provider at
 * each request. ShowContext checks the path, builds the window if none exists, loads the file when
 * it differs from the one on show, then jumps to the topic's anchor. Provider, window and browser
 * are function-local statics; the last two are QPointers, which turn null when the window is
 * deleted, so a later request builds a fresh one.
 */
#include "platform/widgets/HelpViewer.h"

#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WidgetTexts.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace HelpViewer {

namespace {

std::function<QString()>& provider()
{
    static std::function<QString()> p;
    return p;
}

QPointer<QWidget>& window()
{
    static QPointer<QWidget> w;
    return w;
}

QPointer<QTextBrowser>& browser()
{
    static QPointer<QTextBrowser> b;
    return b;
}

// Fills browser() as well as returning the window, so the two pointers are set together. The
// browser is a child of the window and dies with it.
QWidget* makeWindow()
{
    auto* w = new QWidget(nullptr, Qt::Window);
    w->setObjectName(QStringLiteral("HelpWindow"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->resize(720, 620);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    auto* text = new QTextBrowser(w);
    text->setObjectName(QStringLiteral("HelpBrowser"));
    text->setOpenExternalLinks(true);
    const auto makeButton = [w, bar](const char* name, const QString& label) {
        auto* button = new QToolButton(w);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(label);
        bar->addWidget(button);
        return button;
    };
    QToolButton* back = makeButton("HelpBackBtn", QStringLiteral("<"));
    QToolButton* forward = makeButton("HelpForwardBtn", QStringLiteral(">"));
    QToolButton* home = makeButton("HelpContentsBtn", QStringLiteral("\u2302"));
    bar->addStretch();
    back->setEnabled(false);
    forward->setEnabled(false);
    QObject::connect(back, &QToolButton::clicked, text, &QTextBrowser::backward);
    QObject::connect(forward, &QToolButton::clicked, text, &QTextBrowser::forward);
    // Keeps the file on show and swaps only the fragment for "context-0"; going through setSource
    // makes the jump a step that Back can undo.
    QObject::connect(home, &QToolButton::clicked, text, [text] {
        QUrl contents = text->source();
        contents.setFragment(AnchorOf(0));
        text->setSource(contents);
    });
    QObject::connect(text, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    QObject::connect(text, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    QObject::connect(text, &QTextBrowser::sourceChanged, w, [w, text] {
        const QString title = text->documentTitle();
        w->setWindowTitle(title.isEmpty() ? WidgetTexts::Text(45, QStringLiteral("Help")) : title);
    });
    layout->addLayout(bar);
    layout->addWidget(text);
    browser() = text;
    return w;
}

// Walks every text fragment of every block, since Qt keeps anchor names in the character format of
// the fragments.
bool hasAnchor(const QTextDocument& document, const QString& name)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(name))
                return true;
    return false;
}

}  // namespace

void SetFileProvider(std::function<QString()> p) { provider() = std::move(p); }

QString AnchorOf(int context) { return QStringLiteral("context-%1").arg(context); }

QWidget* ShowContext(int context)
{
    const QString path = provider() ? provider()() : QString();
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() || !file.isReadable()) {
        MessageBox::Warning(WidgetTexts::Text(646, QStringLiteral("Help file not found: %1")).arg(path));
        return nullptr;
    }
    if (!window())
        window() = makeWindow();
    QTextBrowser* text = browser();
    QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    // The fragment is stripped before comparing, so moving between topics of one file does not
    // count as a new file. A new file must be loaded first, because hasAnchor searches the
    // document the browser holds.
    const bool newFile = text->source().adjusted(QUrl::RemoveFragment) != url;
    if (newFile)
        text->setSource(url);
    // A context without a topic of its own shows the contents.
    const QString anchor = AnchorOf(context);
    // Context 101 goes to "context-101" if the document has it, else to "context-0".
    url.setFragment(hasAnchor(*text->document(), anchor) ? anchor : AnchorOf(0));
    text->setSource(url);
    if (newFile)
        text->clearHistory();  // loading the file is no step to go back to
    window()->show();
    window()->raise();
    window()->activateWindow();
    return window();
}

QTextBrowser* Browser() { return browser(); }

void CloseWindow()
{
    // Deleting null does nothing, so this may be called with no window open.
    delete window().data();
}

}  // namespace HelpViewer
