// The text chart window's find, replace and save-as commands: the search
// rules as tables, then the dialogs' wiring on a window.

#include "ReportTestFixture.h"
#include "ShellFixture.h"

#include "platform/widgets/FindReplaceDialog.h"
#include "platform/widgets/OpenFileDialog.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/TextSearch.h"
#include "shell/qn_w1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace reportfix;

// FindStart takes the selection's start, its length and the caret. With length 0 the caret itself
// is the answer; otherwise it is the selection's start plus one, so a selection at 4 of length 3
// gives 5 whether the caret is at 7 or at 4. Going on from the start keeps the current match from
// being found again.
TEST(TextSearchTest, FindStartsAfterASelectionAndAtTheCaretOtherwise)
{
    const struct {
        const char* name;
        int start, length, caret, expected;
    } rows[] = {
        {"caret at the very start", 0, 0, 0, 0},
        {"caret inside the text", 5, 0, 5, 5},
        {"a selection is passed over", 4, 3, 7, 5},
        {"selection made backwards", 4, 3, 4, 5},
    };
    for (const auto& r : rows)
        EXPECT_EQ(TextSearch::FindStart(r.start, r.length, r.caret), r.expected) << r.name;
    // The replace dialog's search starts again at the beginning past the
    // tenth-last character.
    EXPECT_EQ(TextSearch::ReplaceFindStart(0, 0, 89, 100), 89);
    // In a text of 100 characters the limit lies at about 90: a caret at 89 is kept, one at 91
    // goes back to 0.
    EXPECT_EQ(TextSearch::ReplaceFindStart(0, 0, 91, 100), 0);
}

TEST(TextSearchTest, FindIgnoresCaseAndAnEmptyTextFindsNothing)
{
    const QString text = QStringLiteral("Sun in Aries\nMoon in Taurus");
    EXPECT_EQ(TextSearch::Find(text, QStringLiteral("sun"), 0), 0);
    EXPECT_EQ(TextSearch::Find(text, QStringLiteral("IN"), 1), 4);
    // Position 5 is the n of the first "in", so that match lies behind the start and the next one
    // begins at 18, past the line break.
    EXPECT_EQ(TextSearch::Find(text, QStringLiteral("in"), 5), 18);
    EXPECT_EQ(TextSearch::Find(text, QStringLiteral("Leo"), 0), -1);
    // QString's own indexOf reports an empty text as found at the start position, so Find needs a
    // rule of its own for it.
    EXPECT_EQ(TextSearch::Find(text, QString(), 0), -1);
    // A start past the end gives -1 and does not wrap round, although "sun" stands at 0.
    EXPECT_EQ(TextSearch::Find(text, QStringLiteral("sun"), 999), -1);
}

TEST(TextSearchTest, ReplaceAllReplacesEveryOccurrenceInOneUndoStep)
{
    QTextDocument document(QStringLiteral("in, IN and In; within"));
    // The new text contains the old one, so the search has to go on behind each replacement;
    // searching the inserted "inside" again would never end. The fourth match is the end of
    // "within".
    EXPECT_EQ(TextSearch::ReplaceAll(document, QStringLiteral("in"), QStringLiteral("inside")), 4);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("inside, inside and inside; withinside"));
    // One undo has to bring back all four places, which holds only while the replacements form a
    // single edit block.
    document.undo();
    EXPECT_EQ(document.toPlainText(), QStringLiteral("in, IN and In; within"));
    EXPECT_EQ(TextSearch::ReplaceAll(document, QString(), QStringLiteral("x")), 0);
}

// Both kinds of slash become underscores and outer blanks are dropped. Dots may stay beside other
// characters once no separator is left, but a name that is only ".." would still mean the parent
// folder, so its dots are replaced too.
TEST(TextCommandsTest, ProposedFileNameStaysInTheChosenFolder)
{
    const struct {
        const char* name;
        const char* expected;
    } rows[] = {{"Dupont", "Dupont"}, {"a/b", "a_b"}, {"../../etc/passwd", ".._.._etc_passwd"},
                {"back\\slash", "back_slash"}, {"..", "__"}, {"  Marie  ", "Marie"}, {"", ""}};
    for (const auto& r : rows)
        EXPECT_EQ(ProposedFileName(r.name), QString::fromLatin1(r.expected)) << r.name;
}

namespace {

// Members are destroyed in reverse order, so the window goes before the chart and the environment
// it was built with. Keep it declared last.
struct tWindowFixture {
    tFixture fix;
    tChart chart;
    std::unique_ptr<TAstroBaseWindow> window;

    explicit tWindowFixture(const QString& text)
    {
        Paris(chart);
        window = std::make_unique<TAstroBaseWindow>(nullptr, chart, nullptr, fix.env);
        window->RichEdit->setPlainText(text);
        window->ShowText();
        window->show();
    }
    QString Selected() const { return window->RichEdit->textCursor().selectedText(); }
    int SelectionStart() const { return window->RichEdit->textCursor().selectionStart(); }
};

}  // namespace

// Find next finds text at the very first character, moves on to the next
// match from a selection, and clears the selection when nothing is left.
TEST(TextCommandsTest, FindDialogSearchesFromTheCaret)
{
    tWindowFixture f(QStringLiteral("Sun in Aries, sun in Leo"));
    QTextCursor start(f.window->RichEdit->document());
    f.window->RichEdit->setTextCursor(start);
    f.window->Find();
    TFindReplaceDialog* dialog = f.window->FindDialog1();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_FALSE(dialog->FindBtn->isEnabled());
    dialog->FindEdit->setText(QStringLiteral("SUN"));
    EXPECT_TRUE(dialog->FindBtn->isEnabled());
    dialog->FindBtn->click();
    EXPECT_EQ(f.SelectionStart(), 0);
    EXPECT_EQ(f.Selected(), QStringLiteral("Sun"));
    // The selection starts at 0, so the search begins at 1 and reaches the second "sun" at 14. The
    // click after that starts at 15 and finds nothing.
    dialog->FindBtn->click();
    EXPECT_EQ(f.SelectionStart(), 14);
    dialog->FindBtn->click();
    EXPECT_TRUE(f.Selected().isEmpty());
    f.window->Find();  // the same dialog again
    EXPECT_EQ(f.window->FindDialog1(), dialog);
}

TEST(TextCommandsTest, ReplaceDialogReplacesTheSelectionOrEveryMatch)
{
    tWindowFixture f(QStringLiteral("Mars in Aries. Mars in Leo. Mars in Virgo."));
    f.window->RichEdit->setTextCursor(QTextCursor(f.window->RichEdit->document()));
    f.window->Replace();
    TFindReplaceDialog* dialog = f.window->ReplaceDialog1();
    ASSERT_NE(dialog, nullptr);
    dialog->FindEdit->setText(QStringLiteral("mars"));
    dialog->ReplaceEdit->setText(QStringLiteral("Venus"));
    dialog->ReplaceBtn->click();  // nothing selected: nothing replaced
    EXPECT_EQ(f.window->PlainText(), QStringLiteral("Mars in Aries. Mars in Leo. Mars in Virgo."));
    // Replace acts on the selection, so Find has to select the first "Mars" before the next click
    // can change it.
    dialog->FindBtn->click();
    dialog->ReplaceBtn->click();
    EXPECT_EQ(f.window->PlainText(), QStringLiteral("Venus in Aries. Mars in Leo. Mars in Virgo."));
    dialog->ReplaceAllBtn->click();
    EXPECT_EQ(f.window->PlainText(), QStringLiteral("Venus in Aries. Venus in Leo. Venus in Virgo."));
}

// Save as proposes the chart's name as a plain file name with the
// extension, writes the rich text, and writes nothing when cancelled.
TEST(TextCommandsTest, SaveAsWritesTheChosenFile)
{
    tWindowFixture f(QStringLiteral("report"));
    f.window->Chart1->NAME = "Dupont/Durand";
    QTemporaryDir dir;
    QStringList proposed;
    QString answer;
    // Stands in for the file dialog and holds answer by reference: while answer is empty SaveAs
    // sees a cancel, and once it is set the next call gets a path.
    SaveFileDialog::SetHandler([&](const SaveFileDialog::tRequest& request) {
        proposed << request.FileName + QLatin1Char('|') + request.Filter + QLatin1Char('|') + request.DefaultSuffix;
        return answer;
    });
    f.window->SaveAs();
    // The filter has a bar of its own, so the three recorded fields make four parts.
    EXPECT_EQ(proposed.value(0), QStringLiteral("Dupont_Durand.rtf|Rich text format files|*.rtf|rtf"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    answer = dir.filePath(QStringLiteral("saved.rtf"));
    f.window->SaveAs();
    QFile saved(answer);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray rtf = saved.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(20).toStdString();
    EXPECT_TRUE(rtf.contains("report"));
    SaveFileDialog::SetHandler({});
}
