/*
 * Drives a wheel window the way a user would and checks what comes out: drawing parameters, zoom
 * limits, clicks and drags, exports, clipboard and print. The fixture builds a page on a chart,
 * shows the window and paints it once, because the elements only learn their screen positions
 * while being painted. Mouse tests read those positions, call the window's mouse handlers directly
 * and then look at the information window or paint again. Output tests write into a test folder
 * and recognise the formats by their leading bytes. Dialogs and message boxes are answered by
 * handlers, which have to be put back afterwards.
 */
#include "engine/chart/Chart.h"
#include "graphics/elements/GPlanet.h"
#include "graphics/elements/Wheel.h"
#include "graphics/pages/ChartGraph.h"
#include "graphics/windows/Graph_w.h"
#include "graphics/windows/WheelDlg.h"
#include "platform/gui/RecordingCanvas.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/OpenFileDialog.h"
#include "platform/widgets/ProgramPrinter.h"
#include "shell/dialogs/InfoDlg.h"
#include "tests/graphics/elements/ElementFixture.h"
#include "tests/support/PrintDialogAnswer.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QListWidget>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QTest>

#include <memory>

namespace {

using elements::ChildrenOf;
using elements::tElementTest;

// Where a page lands: the drawing contract's values for a window, a
// printer page and the zoom, worked out by hand.
TEST(GraphicPaintParams, ScaleKeepProportionsAndZoom)
{
    // The scales are the pixels divided by ten and cut, so 4961 gives 496. With proportions kept,
    // the longer side gets a smaller percentage: for 800x600 it is 90 * 600 / 800 = 67.5, rounded
    // to 68. The spare 200 pixels are split evenly, and 100 of 800 pixels is 1250 in
    // ten-thousandths of the width, which with the margin of 250 gives 1500. Zoom 1.1 turns 90
    // percent into 99.
    struct tRow {
        const char* Name;
        bool Print;
        int W, H;
        bool Keep;
        double Zoom;
        tDrawParams Expected;
    } rows[] = {
        {"800x600 kept, zoom 1", false, 800, 600, true, 1.0, {1500, 250, 80, 60, 68, 90}},
        {"800x600 stretched, zoom 1.1", false, 800, 600, false, 1.1, {0, 0, 80, 60, 99, 99}},
        {"600x800 kept", false, 600, 800, true, 1.0, {250, 1500, 60, 80, 90, 68}},
        {"square stretched", false, 500, 500, false, 1.0, {250, 250, 50, 50, 90, 90}},
        {"A4 portrait print kept", true, 4961, 7016, true, 1.0, {500, 1464, 496, 701, 90, 64}},
        {"A4 landscape print kept", true, 7016, 4961, true, 1.0, {1464, 500, 701, 496, 64, 90}},
        {"print stretched", true, 4961, 7016, false, 1.0, {500, 500, 496, 701, 90, 90}},
    };
    for (const tRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const tDrawParams p = row.Print ? GraphicPrintParams(row.W, row.H, row.Keep, row.Zoom)
                                        : GraphicPaintParams(row.W, row.H, row.Keep, row.Zoom);
        EXPECT_EQ(p.X0, row.Expected.X0);
        EXPECT_EQ(p.Y0, row.Expected.Y0);
        EXPECT_EQ(p.WScale, row.Expected.WScale);
        EXPECT_EQ(p.HScale, row.Expected.HScale);
        EXPECT_EQ(p.PctX, row.Expected.PctX);
        EXPECT_EQ(p.PctY, row.Expected.PctY);
    }
}

// Fixture around one shown wheel window of 800x600 that keeps its proportions. The page holds a
// bare pointer to chart_, so the chart has to outlive the window.
class GraphicWindowTest : public tElementTest {
protected:
    // The order matters: the page is built and composed before the window takes it, and the window
    // is shown and painted before a test asks an element where it stands.
    void SetUp() override
    {
        tElementTest::SetUp();
        chart_ = MakeChart();
        chart_->NAME = "Doe";
        auto* page = new tDaisyGraph({chart_.get(), nullptr});
        page->Build();
        page->Compose();
        window_ = std::make_unique<TGraphicWindow>(nullptr, page);
        window_->KeepProportions = true;
        window_->resize(800, 600);
        window_->show();
        Paint();
        // Starts each test with an empty list, so that the counts in the tests mean only their own
        // messages.
        messages_.clear();
        previous_ = MessageBox::SetHandler([this](const MessageBox::tRequest& r) {
            messages_.push_back(r.Text);
            return 0x400;
        });
    }
    // The window goes before the chart its page points to. The handler is restored first because
    // it captures this fixture.
    void TearDown() override
    {
        MessageBox::SetHandler(previous_);
        window_.reset();
        chart_.reset();
        tElementTest::TearDown();
    }
    // Paints the drawing area as the screen would, which places the hit
    // positions of the elements.
    void Paint() { window_->DrawArea()->grab(); }
    // A movable glyph of the wheel and where it stands on the screen.
    tGPlanet* Glyph()
    {
        tWheel* wheel = ChildrenOf<tWheel>(*window_->Page).front();
        for (tGPlanet* g : ChildrenOf<tGPlanet>(*wheel))
            if (g->Movable && g->Visible && g->Body->Visible)
                return g;
        return nullptr;
    }
    // Presses, optionally moves, and releases where the pointer ended. The point (-1, -1) stands
    // for no move, in which case the release is at the press. The handlers are called directly, so
    // no event loop is needed.
    void Click(Qt::MouseButton button, QPoint at, QPoint moveTo = QPoint(-1, -1))
    {
        window_->FormMouseDown(button, at);
        if (moveTo != QPoint(-1, -1))
            window_->FormMouseMove(moveTo);
        window_->FormMouseUp(button, moveTo != QPoint(-1, -1) ? moveTo : at);
    }

    std::unique_ptr<tChart> chart_;
    std::unique_ptr<TGraphicWindow> window_;
    std::vector<QString> messages_;
    MessageBox::tHandler previous_;
};

// Draws the page twice, through the window and directly with the parameters worked out for the
// same area, and compares the arguments call by call.
TEST_F(GraphicWindowTest, SetPaintDrawsThePageWithTheAreasParameters)
{
    const QSize area = window_->DrawArea()->size();
    tRecordingCanvas painted;
    window_->SetPaint(&painted, area.width(), area.height());
    const tDrawParams p = GraphicPaintParams(area.width(), area.height(), true, 1.0);
    tRecordingCanvas direct;
    window_->Page->Draw(&direct, p.X0, p.Y0, p.WScale, p.HScale, p.PctX, p.PctY, -1);
    // Rules out two nearly empty recordings agreeing with each other. The equal sizes checked next
    // keep the index in the loop within both lists.
    ASSERT_GT(painted.Calls().size(), 50u);
    ASSERT_EQ(painted.Calls().size(), direct.Calls().size());
    for (size_t i = 0; i < direct.Calls().size(); ++i)
        ASSERT_EQ(painted.Calls()[i].Args, direct.Calls()[i].Args) << i;
}

// One step in multiplies by 1.1 and one step out by 0.9, so in and out again ends at 0.99 and not
// at 1.
TEST_F(GraphicWindowTest, ZoomStepsAndStaysWithinItsBounds)
{
    window_->ZoomIn();
    EXPECT_DOUBLE_EQ(window_->Zoom, 1.1);
    window_->ZoomOut();
    EXPECT_DOUBLE_EQ(window_->Zoom, 1.1 * 0.9);
    // Three hundred steps would multiply the zoom by more than 10^12 one way and shrink it below
    // 10^-13 the other, so the loops end at the limits.
    for (int i = 0; i < 300; ++i)
        window_->ZoomIn();
    EXPECT_DOUBLE_EQ(window_->Zoom, TGraphicWindow::MaxZoom);
    for (int i = 0; i < 300; ++i)
        window_->ZoomOut();
    EXPECT_DOUBLE_EQ(window_->Zoom, TGraphicWindow::MinZoom);
    tRecordingCanvas canvas;
    window_->SetPaint(&canvas, 800, 600);  // no overflow at either bound
}

TEST_F(GraphicWindowTest, ALeftClickOnAGlyphShowsItsInformationWhereTheClickWas)
{
    tGPlanet* glyph = Glyph();
    ASSERT_NE(glyph, nullptr);
    const QPoint at(glyph->DeviceX, glyph->DeviceY);
    // A pixel of jitter is still a click.
    Click(Qt::LeftButton, at, at + QPoint(1, 0));
    auto* info = qobject_cast<TInfoDlg*>(window_->InfoWindow.data());
    ASSERT_NE(info, nullptr);
    // The position remembered is that of the release, one pixel to the right of the press, in
    // screen coordinates.
    EXPECT_EQ(window_->LastInfoPos, window_->DrawArea()->mapToGlobal(at + QPoint(1, 0)));
    QString title, text;
    glyph->GetInfo(title, text);
    EXPECT_EQ(info->windowTitle(), title);
}

TEST_F(GraphicWindowTest, ClicksOnTheWheelAndOnEmptySpace)
{
    // The wheel's centre lists the aspects.
    tWheel* wheel = ChildrenOf<tWheel>(*window_->Page).front();
    Click(Qt::LeftButton, QPoint(wheel->DeviceX, wheel->DeviceY));
    auto* aspects = dynamic_cast<TWheelAspects*>(window_->InfoWindow.data());
    ASSERT_NE(aspects, nullptr);
    EXPECT_EQ(aspects->ListBox->count(), aspects->Aspects.Count());
    EXPECT_GT(aspects->ListBox->count(), 0);
    // Empty space shows the page's information; the aspect list closes.
    QPointer<QWidget> old = window_->InfoWindow;
    // Three pixels in from the lower left corner. The picture is centred with its proportions kept
    // in an 800x600 window, which leaves that corner free.
    Click(Qt::LeftButton, QPoint(3, window_->DrawArea()->height() - 3));
    QApplication::processEvents();
    EXPECT_TRUE(old.isNull() || !old->isVisible());
    auto* info = qobject_cast<TInfoDlg*>(window_->InfoWindow.data());
    ASSERT_NE(info, nullptr);
    // The fixture gives the chart a NAME but no first name, and the title still has the blank in
    // front.
    EXPECT_EQ(info->windowTitle(), QStringLiteral(" Doe"));
    // A right click opens no information window.
    QPointer<QWidget> pageInfo = window_->InfoWindow;
    window_->AutoPopup = false;
    Click(Qt::RightButton, QPoint(wheel->DeviceX, wheel->DeviceY));
    EXPECT_EQ(window_->InfoWindow.data(), pageInfo.data());
}

// A move of 40 and 25 pixels is a drag, where the single pixel in the click test is not. A drag
// opens no information window and leaves the window's mouse flags cleared.
TEST_F(GraphicWindowTest, DraggingAGlyphMovesItUnderThePointer)
{
    tGPlanet* glyph = Glyph();
    ASSERT_NE(glyph, nullptr);
    const QPoint from(glyph->DeviceX, glyph->DeviceY);
    const QPoint to = from + QPoint(40, 25);
    Click(Qt::LeftButton, from, to);
    EXPECT_EQ(window_->InfoWindow.data(), nullptr);
    // The glyph's device position is refreshed by painting, so without this the checks would read
    // the place it had before the drag.
    Paint();
    // Painting at the same scale puts the glyph where the pointer let go.
    EXPECT_NEAR(glyph->DeviceX, to.x(), 1);
    EXPECT_NEAR(glyph->DeviceY, to.y(), 1);
    EXPECT_FALSE(window_->Dragging);
    EXPECT_FALSE(window_->MouseIsDown);
}

// Moving with the right button down must not leave a state that turns the next left click into a
// drag. The glyph therefore has to stay exactly where it was and show its information.
TEST_F(GraphicWindowTest, ARightClickWithAMoveLeavesNoDragBehind)
{
    tGPlanet* glyph = Glyph();
    ASSERT_NE(glyph, nullptr);
    const QPoint at(glyph->DeviceX, glyph->DeviceY);
    window_->AutoPopup = false;
    Click(Qt::RightButton, QPoint(5, 5), QPoint(60, 60));
    // The next left click on the glyph is a click, not a drag.
    Click(Qt::LeftButton, at);
    Paint();
    EXPECT_EQ(QPoint(glyph->DeviceX, glyph->DeviceY), at);
    EXPECT_NE(qobject_cast<TInfoDlg*>(window_->InfoWindow.data()), nullptr);
}

TEST_F(GraphicWindowTest, ARebuildForgetsThePressedElementAndClosesItsPopUps)
{
    tGPlanet* glyph = Glyph();
    // The point is copied out first, because the glyph must not be read once the page has been
    // rebuilt.
    const QPoint at(glyph->DeviceX, glyph->DeviceY);
    Click(Qt::LeftButton, at);
    QPointer<QWidget> info = window_->InfoWindow;
    ASSERT_FALSE(info.isNull());
    window_->FormMouseDown(Qt::LeftButton, at);
    ASSERT_NE(window_->HitElement, nullptr);
    window_->Page->Rebuild();
    // PageRebuilt has to follow the rebuild: HitElement was set by the press above and would
    // otherwise still point at an element of the earlier composition.
    window_->PageRebuilt();
    QApplication::processEvents();
    EXPECT_EQ(window_->HitElement, nullptr);
    EXPECT_TRUE(info.isNull() || !info->isVisible());
    window_->FormMouseUp(Qt::LeftButton, at + QPoint(30, 30));  // no drag of a freed element
    // With no element pressed, both the late release and this call have to cope with a null
    // HitElement.
    window_->InfoPopup();
}

TEST_F(GraphicWindowTest, MetafileExportWritesTheFormatOfTheExtension)
{
    const QString dir = QString::fromStdString(testpaths::outputDir("graphics-windows"));
    // The upper-case name shows that the extension is compared without regard to case.
    for (const char* name : {"x.emf", "x.wmf", "X.EMF"}) {
        SCOPED_TRACE(name);
        const QString path = dir + QLatin1Char('/') + QLatin1String(name);
        QString error;
        ASSERT_TRUE(window_->WriteMetafile(path, &error)) << error.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const bool emf = QString::fromLatin1(name).endsWith(QLatin1String("emf"), Qt::CaseInsensitive);
        if (emf) {
            // The signature of an enhanced metafile fills bytes 40 to 43 of its header, so the
            // file needs at least 44 bytes before it is looked at.
            ASSERT_GT(bytes.size(), 44);
            EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF"));
        } else {
            // A placeable Windows metafile starts with these four bytes. The length is given
            // explicitly, so all four are compared.
            EXPECT_EQ(bytes.left(4), QByteArray("\xD7\xCD\xC6\x9A", 4));
        }
    }
    QString error;
    EXPECT_FALSE(window_->WriteMetafile(dir + QStringLiteral("/no/such/folder/x.wmf"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// The save dialog's answer picks the format: the extension typed, or the
// chosen filter for a name without one.
TEST_F(GraphicWindowTest, ExportWmfTakesTheFormatOfTheNameOrTheFilter)
{
    const QString dir = QString::fromStdString(testpaths::outputDir("graphics-windows"));
    // The first two rows set the typed extension against the chosen filter, and the extension
    // wins. In the last two the name has none, so the filter decides and its extension is added:
    // "c" becomes "c.emf".
    struct tRow {
        const char* Typed;
        const char* Filter;
        const char* Written;
        bool Emf;
    } rows[] = {
        {"a.emf", "Windows metafile (*.wmf)|*.wmf", "a.emf", true},
        {"b.wmf", "Enhanced metafile (*.emf)|*.emf", "b.wmf", false},
        {"c", "Enhanced metafile (*.emf)|*.emf", "c.emf", true},
        {"d", "Windows metafile (*.wmf)|*.wmf", "d.wmf", false},
    };
    for (const tRow& row : rows) {
        SCOPED_TRACE(row.Typed);
        const SaveFileDialog::tHandler previous =
            SaveFileDialog::SetHandler([&](const SaveFileDialog::tRequest& r) {
                EXPECT_TRUE(r.Filter.startsWith(QLatin1String("Windows metafile (*.wmf)|*.wmf")));
                // The request may carry no place for the chosen filter, so the pointer is tested
                // before it is written through.
                if (r.SelectedFilter != nullptr)
                    *r.SelectedFilter = QLatin1String(row.Filter);
                return dir + QLatin1Char('/') + QLatin1String(row.Typed);
            });
        window_->ExportWMF();
        // Restored before the checks that can leave the test early, since this handler refers to
        // locals of the loop.
        SaveFileDialog::SetHandler(previous);
        QFile file(dir + QLatin1Char('/') + QLatin1String(row.Written));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes.mid(40, 4) == QByteArray(" EMF"), row.Emf);
        EXPECT_EQ(bytes.left(4) == QByteArray("\xD7\xCD\xC6\x9A", 4), !row.Emf);
    }
    // Cancel writes nothing and says nothing.
    const SaveFileDialog::tHandler previous =
        SaveFileDialog::SetHandler([](const SaveFileDialog::tRequest&) { return QString(); });
    window_->ExportWMF();
    SaveFileDialog::SetHandler(previous);
    EXPECT_TRUE(messages_.empty());
}

// The clipboard has to carry both forms at once, so a program that can't read the metafile can
// still take the picture. The picture is 1000x1000, not the size of the window.
TEST_F(GraphicWindowTest, CopyPutsAnEnhancedMetafileAndAPictureOnTheClipboard)
{
    window_->CopyToCB();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray emf = data->data(QStringLiteral("image/x-emf"));
    ASSERT_GT(emf.size(), 44);
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(image.size(), QSize(1000, 1000));
}

// The aspect list's columns: the orb as degrees and minutes in five places
// with two decimals, the score rounded in five places.
TEST_F(GraphicWindowTest, AspectListLinesWriteOrbAndScoreInTheirColumns)
{
    // The orb goes from decimal degrees to degrees and minutes: 2.5 degrees is 2 degrees and 0.5 *
    // 60 = 30 minutes, written " 2.30". The score loses its decimals by rounding, so 12.6 becomes
    // 13 and -3.2 becomes -3, each right-aligned in five places.
    struct tRow {
        double Orb, Score;
        const char* Tail;
    } rows[] = {{0.75, 12.6, " 0.45   13"}, {2.5, -3.2, " 2.30   -3"}, {0.0, 0.0, " 0.00    0"},
                {10.999, 100.4, "10.60  100"}};
    for (const tRow& row : rows) {
        tAspectrec aspect;
        aspect.planet1 = 1;
        aspect.planet2 = 2;
        aspect.kind = 4;
        aspect.orb = TWheelAspects::OrbDegMin(row.Orb);
        aspect.score = row.Score;
        EXPECT_EQ(TWheelAspects::AspectLine(aspect), QStringLiteral("Sun\tTrine\tMoon\t") + QLatin1String(row.Tail))
            << row.Orb;
    }
}

TEST_F(GraphicWindowTest, GifExportRefusesSizesUnderTen)
{
    const QString path = QString::fromStdString(testpaths::outputDir("graphics-windows")) + QStringLiteral("/w.gif");
    // A file left by an earlier run would make the checks for absence fail.
    QFile::remove(path);
    // Nine is the largest size refused, next to zero and a negative one. Each refusal tells the
    // user once and writes nothing, hence three messages.
    for (int size : {0, 9, -760}) {
        window_->ExportGif(size, path);
        EXPECT_FALSE(QFile::exists(path)) << size;
    }
    EXPECT_EQ(messages_.size(), 3u);
    window_->ExportGif(760, path);
    QImage image(path);
    EXPECT_EQ(image.size(), QSize(760, 760));
}

// The print command of a graphic window, and the Print of its aspect list,
// on a desktop without a default printer: the print dialog asks at each
// print to a file, and each print is one page on the PDF file chosen; the
// program's printer keeps its own page mode.
TEST_F(GraphicWindowTest, PrintCommandsAskForAPrinterAndPrintThere)
{
    const QString path =
        QString::fromStdString(testpaths::outputDir("graphics-windows")) + QStringLiteral("/chosen.pdf");
    QFile::remove(path);
    // Drops the printer the program remembers, so the dialog has to be asked whatever ran before.
    // The same call at the end keeps this choice from reaching later tests.
    ProgramPrinter::Forget();
    printtest::tPrintDialogAnswer answer(path);
    window_->DoCommand(0);
    EXPECT_EQ(answer.Asked, 1);
    // Counts the page objects in the PDF. The line end in the pattern keeps the page tree's "/Type
    // /Pages" out of the count, and -1 marks a file that could not be opened.
    const auto pages = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count("/Type /Page\n") : -1;
    };
    EXPECT_EQ(pages(), 1);
    EXPECT_FALSE(ProgramPrinter::Printer().fullPage());

    tWheel* wheel = ChildrenOf<tWheel>(*window_->Page).front();
    Click(Qt::LeftButton, QPoint(wheel->DeviceX, wheel->DeviceY));
    auto* aspects = dynamic_cast<TWheelAspects*>(window_->InfoWindow.data());
    ASSERT_NE(aspects, nullptr);
    // Removes the first print, so the page counted below can only come from the aspect list.
    QFile::remove(path);
    aspects->Print1Click();
    EXPECT_EQ(answer.Asked, 2);
    EXPECT_EQ(pages(), 1);
    EXPECT_TRUE(messages_.empty());
    ProgramPrinter::Forget();
}

// A print of the page to /dev/full (the print dialog's question whether to
// replace it answered Yes) says that it could not be written; the next, to
// a file, writes the whole page.
TEST_F(GraphicWindowTest, APrintThatCannotBeWrittenIsToldAndTheNextIsWhole)
{
    ProgramPrinter::Forget();
    // On Linux this device can be opened, but each write to it fails for lack of space. The
    // failure thus shows while writing and not when the file is opened.
    printtest::tPrintDialogAnswer answer(QStringLiteral("/dev/full"));
    window_->DoCommand(0);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("The print could not be written to /dev/full:")))
        << messages_[0].toStdString();

    // The same dialog answer serves the second print, now with an ordinary file.
    answer.File = QString::fromStdString(testpaths::outputDir("graphics-windows")) + QStringLiteral("/after.pdf");
    QFile::remove(answer.File);
    window_->DoCommand(0);
    // Still the one message from the failed print: the second adds none.
    EXPECT_EQ(messages_.size(), 1u);
    QFile file(answer.File);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // The header and the end marker together show that the file was written through to its end.
    EXPECT_TRUE(pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + 0, 1);
    ProgramPrinter::Forget();
}

TEST_F(GraphicWindowTest, PrintingGivesOnePageOnAJobOfItsOwn)
{
    const QString path = QString::fromStdString(testpaths::outputDir("graphics-windows")) + QStringLiteral("/w.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(QPageLayout::Portrait);
    // The printer belongs to the caller here, so the job must neither add a page nor leave the
    // orientation changed, though the window itself is wider than high.
    ASSERT_TRUE(window_->PrintOn(printer, false));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("/Type /Page\n") + 0, 1) << "one page";
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

}  // namespace
