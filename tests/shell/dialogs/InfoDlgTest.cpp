/*
 * Tests the info pop-up, the extended info window and the About box with real widgets and mouse
 * clicks. Much of it concerns lifetime: a pop-up belongs to its owner window, frees itself on
 * closing, and reaches the element it describes through a guarded reference that may have expired.
 * QPointer variables watch for this, since they turn null when their object is deleted. The
 * extended window also reads font and margins from the global Options, which a scope object sets
 * for one test.
 */
#include "shell/dialogs/InfoDlg.h"
#include "shell/dialogs/QVRICH.h"

#include "engine/settings/PCOptions.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/ProgramPrinter.h"
#include "tests/shell/PdfTools.h"
#include "tests/support/PrintDialogAnswer.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A stand-in for a graphic page: its elements are replaced when it is
// rebuilt, as a chart page frees and makes its elements again.
struct tElementStub {
    QString Name;
};

struct tPageStub {
    std::vector<std::shared_ptr<tElementStub>> Elements;
    // The assignment drops the old elements. If no other shared pointer holds one, it is freed at
    // once and weak pointers to it expire.
    void Rebuild() { Elements = {std::make_shared<tElementStub>(tElementStub{QStringLiteral("new wheel")})}; }
};

// The settings object the dialogs read, for one test.
class tOptionsScope {
public:
    // The global points at the member for as long as this scope lives, and the destructor clears
    // it before the member is freed. Windows that read the settings should be declared after the
    // scope, so that they go first.
    tOptionsScope() : options_(nullptr, nullptr) { Options = &options_; }
    ~tOptionsScope() { Options = nullptr; }
    TPCOptions& Get() { return options_; }

private:
    TPCOptions options_;
};

TEST(InfoDlgTest, PopupShowsTheWholeTextAsPlainTextWhereItWasAsked)
{
    QWidget owner;
    // The text combines long runs, markup characters, an umlaut and a Windows line end. The label
    // must show all of it unchanged except that the line end becomes a single newline.
    const QString longText = QString(50, QLatin1Char('x')) + QStringLiteral(" <b>Müller & Söhne</b>\r\n") +
                             QString(400, QLatin1Char('y'));
    QPointer<TInfoDlg> popup = new TInfoDlg(&owner, 120, 80, {}, QStringLiteral("Paris"), longText);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("Paris"));
    EXPECT_EQ(popup->pos(), QPoint(120, 80));
    EXPECT_TRUE(popup->windowFlags() & Qt::WindowStaysOnTopHint);
    // Nothing is cut and nothing is read as markup.
    EXPECT_EQ(popup->Label1->text(), QString(longText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(popup->Label1->textFormat(), Qt::PlainText);
    EXPECT_TRUE(popup->Label1->wordWrap());
    EXPECT_EQ(popup->Ok->text(), QStringLiteral("Ok"));
    // Without an action there is no " +" button.
    EXPECT_FALSE(popup->InfoBtn->isVisibleTo(popup));

    // Ok hides the pop-up and keeps it; closing it frees it.
    QTest::mouseClick(popup->Ok, Qt::LeftButton);
    ASSERT_FALSE(popup.isNull());
    EXPECT_FALSE(popup->isVisible());
    popup->show();
    // Closing only schedules the deletion. No event loop runs in the test, so the pending delete
    // events are sent by hand before the pointer is checked.
    popup->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

TEST(InfoDlgTest, MoreButtonReachesTheElementOnlyWhileItLives)
{
    // The owner is held by a pointer so that the test can destroy it while its pop-ups still
    // exist.
    auto owner = std::make_unique<QWidget>();
    tPageStub page;
    page.Rebuild();
    QStringList asked;
    // The element reaches the action only as a weak pointer. A shared one kept in the action would
    // hold the old element alive after the rebuild, and the button would go on answering for it.
    const auto popupOn = [&](const std::shared_ptr<tElementStub>& element) {
        return new TInfoDlg(owner.get(), 30, 40,
                            GuardedInfoMore(std::weak_ptr<tElementStub>(element),
                                            [&asked](tElementStub& e, QWidget* who, int left, int top) {
                                                // The action gets the element, the pop-up's owner
                                                // and the position the pop-up was given. For the
                                                // first click this yields "old wheel 30,40
                                                // GraphWindow"; a null owner would be written as
                                                // "-".
                                                asked << QStringLiteral("%1 %2,%3 %4")
                                                             .arg(e.Name)
                                                             .arg(left)
                                                             .arg(top)
                                                             .arg(who ? who->objectName() : QStringLiteral("-"));
                                            }),
                            QStringLiteral("Wheel"), QStringLiteral("the wheel"));
    };
    owner->setObjectName(QStringLiteral("GraphWindow"));
    page.Elements.front()->Name = QStringLiteral("old wheel");
    QPointer<TInfoDlg> popup = popupOn(page.Elements.front());
    // isVisibleTo asks whether the button would show along with its pop-up.
    ASSERT_TRUE(popup->InfoBtn->isVisibleTo(popup));
    EXPECT_EQ(popup->InfoBtn->text(), QStringLiteral("Info +"));
    QTest::mouseClick(popup->InfoBtn, Qt::LeftButton);
    EXPECT_EQ(asked, QStringList{QStringLiteral("old wheel 30,40 GraphWindow")});

    // The page is rebuilt: the element is freed; " +" does nothing.
    page.Rebuild();
    // The pop-up outlives the element. The click finds the reference expired and skips the action,
    // so the list keeps its single entry.
    QTest::mouseClick(popup->InfoBtn, Qt::LeftButton);
    EXPECT_EQ(asked.size(), 1);

    // The owner goes: its pop-up goes with it, and nothing is left to press.
    QPointer<TInfoDlg> second = popupOn(page.Elements.front());
    // Qt deletes the children together with their parent, so both pop-ups go here, the first one
    // included.
    owner.reset();
    EXPECT_TRUE(popup.isNull());
    EXPECT_TRUE(second.isNull());

    // A pop-up whose action follows a window of Qt's by a guarded pointer.
    auto target = std::make_unique<QWidget>();
    int calls = 0;
    QPointer<TInfoDlg> third =
        new TInfoDlg(nullptr, 0, 0,
                     GuardedInfoMore(QPointer<QWidget>(target.get()), [&calls](QWidget&, QWidget*, int, int) { ++calls; }),
                     QStringLiteral("Info"), QStringLiteral("text"));
    QTest::mouseClick(third->InfoBtn, Qt::LeftButton);
    // One click came before the target was freed and one comes after, so the count must stop at 1.
    target.reset();
    QTest::mouseClick(third->InfoBtn, Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    // This pop-up was made without a parent, so nothing else would free it.
    delete third.data();
}

TEST(InfoDlgTest, MoreActionMayCloseThePopupItCameFrom)
{
    QWidget owner;
    // Declared before the pop-up is made, because the action captures the variable by reference
    // and reads it only when it is called, by which time it points to the pop-up.
    QPointer<TInfoDlg> popup;
    int calls = 0;
    popup = new TInfoDlg(&owner, 0, 0,
                         [&](QWidget*, int, int) {
                             ++calls;
                             // The pop-up is deleted while its own InfoBtnClick is still running,
                             // so that method must not use its members once the action has been
                             // called.
                             delete popup.data();
                         },
                         QStringLiteral("Info"), QStringLiteral("text"));
    // The handler is called directly, so no button is in the middle of a mouse event when the
    // pop-up is deleted.
    popup->InfoBtnClick();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(popup.isNull());
}

TEST(InfoDlgTest, ExtendedWindowShowsCopiesAndPrintsWithTheSettingsMargins)
{
    tOptionsScope options;
    // The window's document is expected to take both the family and the size 13 from the settings.
    options.Get().SetFont({QStringLiteral("DejaVu Sans"), 13, 0});
    QWidget owner;
    QPointer<TExInfoDlg> window =
        new TExInfoDlg(&owner, 50, 60, QStringLiteral("Sun in Leo"), QStringLiteral("<b>Sun</b> in Leo<br>warm heart"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sun in Leo"));
    EXPECT_EQ(window->pos(), QPoint(50, 60));
    EXPECT_EQ(window->RichEdit->document()->defaultFont().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(window->RichEdit->document()->defaultFont().pointSize(), 13);
    // The plain text has lost the bold tags, and the line break tag has become a newline. The Copy
    // button must deliver this same text.
    const QString plain = window->RichEdit->toPlainText();
    EXPECT_EQ(plain, QStringLiteral("Sun in Leo\nwarm heart"));
    EXPECT_EQ(window->Button1->text(), QStringLiteral("Ok"));
    EXPECT_EQ(window->CopyBrn->text(), QStringLiteral("Copy"));
    EXPECT_EQ(window->PrintBtn->text(), QStringLiteral("Print"));

    // With the clipboard emptied first, the text found afterwards can only come from the click.
    QApplication::clipboard()->clear();
    QTest::mouseClick(window->CopyBrn, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), plain);

    // The margins are those of the settings at the moment of printing.
    const QString pdf = QString::fromStdString(testpaths::outputDir("dialogs")) + QStringLiteral("/exinfo.pdf");
    // The four sides differ within each set, so exchanged sides would be noticed. The second set
    // on the same window shows that the margins are read anew for each print and not kept from the
    // first.
    for (const tPageMargins& m : {tPageMargins{2000, 1500, 1000, 2500}, tPageMargins{500, 700, 900, 1100}}) {
        options.Get().Margins = m;
        // Each pass gets a new printer with page margins of 0, so the values checked below come
        // from the settings and not from the printer.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(600);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        EXPECT_EQ(window->PrintOn(printer), 1);
        EXPECT_EQ(printer.docName(), QStringLiteral("Sun in Leo"));
        EXPECT_EQ(window->RichEdit->Margins.Units(), muMillimeters);
        EXPECT_EQ(window->RichEdit->Margins.Left(), m.Left);
        EXPECT_EQ(window->RichEdit->Margins.Top(), m.Top);
        EXPECT_EQ(window->RichEdit->Margins.Right(), m.Right);
        EXPECT_EQ(window->RichEdit->Margins.Bottom(), m.Bottom);
    }

    // The Print button on a desktop without a default printer: the print
    // dialog first, then the text on the PDF file chosen there.
    ProgramPrinter::Forget();
    const QString chosen = QString::fromStdString(testpaths::outputDir("dialogs")) + QStringLiteral("/exinfo-chosen.pdf");
    // A file left by an earlier run would let the text check pass even if nothing was printed.
    QFile::remove(chosen);
    {
        printtest::tPrintDialogAnswer answer(chosen);
        QTest::mouseClick(window->PrintBtn, Qt::LeftButton);
        EXPECT_EQ(answer.Asked, 1);
    }
    EXPECT_TRUE(pdftest::Run("pdftotext", {chosen, "-"}).contains(QStringLiteral("warm heart")));
    // Forgetting the printer again keeps the choice made here from reaching later tests in the
    // same process.
    ProgramPrinter::Forget();

    QTest::mouseClick(window->Button1, Qt::LeftButton);
    // As with the pop-up, the deletion waits in the event queue after the click and has to be
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST(InfoDlgTest, AboutBoxRunsModallyAndClosesWithOk)
{
    TAboutBox about(nullptr);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    // The handler takes the place of the modal loop: it shows the dialog, presses OK and hands
    // back the result. The cast to TAboutBox holds because this box is the only dialog run while
    // the handler is installed.
    DialogRunner::tScopedHandler handler([](QDialog& d) {
        d.show();
        QTest::mouseClick(static_cast<TAboutBox&>(d).OKButton, Qt::LeftButton);
        return d.result();
    });
    EXPECT_EQ(DialogRunner::Exec(about), int(QDialog::Accepted));
    EXPECT_FALSE(about.isVisible());
}

}  // namespace
