/*
 * Runs the help viewer on a small HTML file in a temporary directory and checks which anchor it
 * shows and what it reports when there is no file. The fixture installs a file provider and a
 * message handler that collects texts instead of showing a box. Both are global to the program, so
 * the fixture takes them away again when a test ends.
 */
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WidgetTexts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

struct tHelpFixture {
    QTemporaryDir dir;
    // Initialised from dir, so it must stay declared after it.
    QString path = dir.filePath(QStringLiteral("en.html"));
    QStringList messages;

    tHelpFixture()
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><head><title>Guide</title></head><body>"
                   "<h1><a name=\"context-0\">Contents</a></h1><p>one</p>"
                   "<h2><a name=\"context-101\">New chart</a></h2><p>two</p>"
                   "<p><a name=\"context-102\"></a>Open</p></body></html>");
        file.close();
        // The path is looked up at each call, so a test can switch files by assigning f.path.
        HelpViewer::SetFileProvider([this] { return path; });
        MessageBox::SetHandler([this](const MessageBox::tRequest& request) {
            messages << request.Text;
            return request.Buttons;
        });
    }
    // The handlers hold a pointer to this fixture and must not outlive it. The body runs before
    // dir is destroyed, so the window closes while its file still exists.
    ~tHelpFixture()
    {
        HelpViewer::CloseWindow();
        HelpViewer::SetFileProvider({});
        MessageBox::SetHandler({});
    }
};

}  // namespace

// A context opens the help window at its anchor, an empty anchor included;
// a context without a topic shows the contents; one window serves all.
TEST(HelpViewer, ShowsTheTopicOfAContext)
{
    tHelpFixture f;
    QWidget* window = HelpViewer::ShowContext(101);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Guide"));
    QTextBrowser* browser = HelpViewer::Browser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(f.path).resolved(QUrl(QStringLiteral("#context-101"))));
    EXPECT_EQ(HelpViewer::ShowContext(102), window);
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("context-102"));
    HelpViewer::ShowContext(4242);
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("context-0"));
    EXPECT_TRUE(f.messages.isEmpty());
}

TEST(HelpViewer, MissingFileIsReported)
{
    tHelpFixture f;
    f.path = f.dir.filePath(QStringLiteral("de.html"));
    EXPECT_EQ(HelpViewer::ShowContext(0), nullptr);
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_EQ(f.messages[0], QStringLiteral("Help file not found: ") + f.path);
    HelpViewer::SetFileProvider({});
    // Having no provider is reported as well, as the second message shows.
    EXPECT_EQ(HelpViewer::ShowContext(0), nullptr);
    EXPECT_EQ(f.messages.size(), 2);
    // In the program's language once the program gives its texts.
    WidgetTexts::SetSource([](int n) { return n == 646 ? QStringLiteral("Hilfedatei nicht gefunden: %1") : QString(); });
    HelpViewer::SetFileProvider([&f] { return f.path; });
    EXPECT_EQ(HelpViewer::ShowContext(0), nullptr);
    // Reset before the fatal check, which would otherwise leave the German text in place for later
    // tests.
    WidgetTexts::SetSource({});
    ASSERT_EQ(f.messages.size(), 3);
    EXPECT_EQ(f.messages[2], QStringLiteral("Hilfedatei nicht gefunden: ") + f.path);
}
