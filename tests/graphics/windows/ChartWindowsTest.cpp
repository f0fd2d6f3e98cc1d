/*
 * Opens the chart windows on small charts and works them as a user would, with clicks, spin boxes,
 * menu items, exports and clock ticks, then reads back the window's state and the elements of its
 * page. The windows work on copies, so the tests keep apart FirstChart and SecondChart, which the
 * panel changes, and the caller's charts, which must stay as they were. A change on the panel
 * makes the page's elements anew, so pointers into a page are fetched again after it. The layout
 * and clock step tests need no window and check plain functions by table.
 */
#include "engine/chart/Chart.h"
#include "engine/techniques/Values.h"
#include "graphics/elements/TextElement.h"
#include "graphics/elements/Wheel.h"
#include "graphics/pages/ChartGraph.h"
#include "graphics/windows/ClockWindow.h"
#include "graphics/windows/DiagramWindows.h"
#include "graphics/windows/TwoChartWindows.h"
#include "graphics/windows/WheelDlg.h"
#include "graphics/windows/qn_gw.h"
#include "platform/gui/RecordingCanvas.h"
#include "platform/widgets/AccessibleNames.h"
#include "shell/dialogs/InfoDlg.h"
#include "tests/graphics/elements/ElementFixture.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using elements::ChildrenOf;
using elements::tElementTest;

class ChartWindowsTest : public tElementTest {
protected:
    // The options are shared with the windows, so the ones these tests depend on are set here to
    // known values. Zoom is what a new window starts with, and Graphicbar decides whether the tool
    // panel shows.
    void SetUp() override
    {
        tElementTest::SetUp();
        Options().Zoom = 1.0;
        Options().AspectTypes = 3;
        Options().Graphicbar = true;
        chart_ = MakeChart();
        chart_->NAME = "Doe";
        chart_->FIRSTNAME = "Jane";
        second_ = MakeChart(0, 2024);
        second_->ChartType = 6;
    }
    // Members would be destroyed after TearDown; resetting the charts here frees them while the
    // base fixture is still set up.
    void TearDown() override
    {
        chart_.reset();
        second_.reset();
        tElementTest::TearDown();
    }
    std::unique_ptr<tChart> chart_;
    std::unique_ptr<tChart> second_;
};

TEST_F(ChartWindowsTest, EveryWheelKindOpensWithItsCaptionAndItsOwnCharts)
{
    for (int kind : WheelGraphKinds()) {
        SCOPED_TRACE(kind);
        // The window gets no parent, so the unique_ptr is its sole owner.
        std::unique_ptr<TAstroGraphicWindow> w(NewWheelWindow(kind, nullptr, *chart_, nullptr));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Graphic: Doe Jane"));
        EXPECT_TRUE(w->KeepProportions);
        EXPECT_EQ(w->HelpContext, kind == 2 ? 302 : 301);
        auto* page = dynamic_cast<tChartGraph*>(w->Page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Chart1, w->FirstChart.get());
        // The page shows the window's copy, not the chart passed in. Without that, hiding a point
        // in one window would change the caller's chart.
        EXPECT_NE(page->Chart1, chart_.get());
        // The kinds fall into ranges: 11 to 14 open in a landscape window, 21 and above in a
        // portrait one, and the rest in neither.
        EXPECT_EQ(dynamic_cast<TLandscapeWindow*>(w.get()) != nullptr, kind >= 11 && kind <= 14);
        EXPECT_EQ(dynamic_cast<TPortraitWindow*>(w.get()) != nullptr, kind >= 21);
    }
    EXPECT_EQ(NewWheelWindow(7, nullptr, *chart_, nullptr), nullptr);
}

// A name imported with control characters shows without them in every
// window's caption and in every text its picture draws.
TEST_F(ChartWindowsTest, ControlCharactersOfANameReachNoCaptionAndNoPicture)
{
    // The literal is split because a hex escape takes in all hex digits that follow: "\x1be" would
    // be one escape, not a control character and an "e".
    chart_->NAME = std::string("D\x01o\x1b") + "e\x7f";
    chart_->FIRSTNAME = "Ja\tne\r\n";
    second_->NAME = std::string("R\x02oe");
    second_->ChartType = 0;
    // Tests for the characters below 0x20 and those from 0x7f to 0x9f, the two control ranges of
    // Unicode.
    const auto controls = [](const QString& text) {
        return std::any_of(text.begin(), text.end(), [](QChar c) {
            return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f);
        });
    };
    // Declared before the windows, and so destroyed after them.
    tValueRec positive, negative;
    std::vector<std::unique_ptr<TGraphicWindow>> windows;
    for (int kind : WheelGraphKinds())
        windows.emplace_back(NewWheelWindow(kind, nullptr, *chart_, nullptr));
    windows.emplace_back(new TClockWindow(nullptr, *chart_, nullptr, 1.0));
    windows.emplace_back(new tCompare2GWindow(nullptr, *chart_, *second_));
    windows.emplace_back(new TSideBySideWindow(nullptr, *chart_, *second_));
    windows.emplace_back(NewLineGraphWindow(nullptr, *chart_, nullptr, 24));
    windows.emplace_back(new TValuePieWindow(nullptr, *chart_, nullptr, positive, negative));
    windows.emplace_back(new TAspectTableWindow(nullptr, *chart_, nullptr));
    windows.emplace_back(new tSkyViewHWindow(nullptr, *chart_, nullptr));
    for (const auto& w : windows) {
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(w->windowTitle().toStdString());
        EXPECT_FALSE(controls(w->windowTitle()));
        // An empty caption would pass the check above as well, so the visible letters are required
        // too.
        EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("Doe"))) << "the name without its controls";
        tRecordingCanvas canvas(tCanvasKind::Bitmap);
        // The page draws straight to the recording canvas, so the window need not be shown.
        w->Page->Draw(&canvas, 0, 0, 76, 76, 100, 100, -1);
        for (const tCanvasCall& call : canvas.Calls()) {
            if (call.Op == QLatin1String("TextOut")) {
                EXPECT_FALSE(controls(call.Text)) << call.Text.toStdString();
            }
        }
        QString title, text;
        w->Page->GetInfo(title, text);
        // The title alone is checked: the information text separates its lines with "\r\n", which
        // the test for control characters would report.
        EXPECT_FALSE(controls(title)) << title.toStdString();
    }
}

// A wheel window opens the aspect table of its charts as a window of its
// own, which goes with it; a click on the table's origin lists the aspects.
TEST_F(ChartWindowsTest, AspectTableOpensFromAWheelAndListsTheAspectsAtItsOrigin)
{
    std::unique_ptr<TAstroGraphicWindow> wheel(NewWheelWindow(1, nullptr, *chart_, nullptr));
    wheel->AspectGrid();
    std::vector<TAspectTableWindow*> tables;
    // The table is a direct child of the wheel window in Qt's tree although it is a window of its
    // own. The search is by QWidget, and dynamic_cast then sorts out the tables.
    for (QWidget* child : wheel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (auto* table = dynamic_cast<TAspectTableWindow*>(child))
            tables.push_back(table);
    ASSERT_EQ(tables.size(), 1u);
    TAspectTableWindow* table = tables.front();
    EXPECT_TRUE(table->isWindow());
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->windowTitle(), QStringLiteral("Aspects: Doe"));
    EXPECT_NE(table->FirstChart.get(), wheel->FirstChart.get()) << "a copy of its own";

    table->resize(600, 600);
    // grab paints the area at once, without waiting for the event loop, so that the page's device
    // position read next belongs to the new size.
    table->DrawArea()->grab();
    const QPoint origin(table->Page->DeviceX, table->Page->DeviceY);
    // Press and release at the same point make a click; a move between them could count as a drag.
    table->FormMouseDown(Qt::LeftButton, origin);
    table->FormMouseUp(Qt::LeftButton, origin);
    auto* aspects = dynamic_cast<TWheelAspects*>(table->InfoWindow.data());
    ASSERT_NE(aspects, nullptr) << "the aspect list, not the page's information";
    EXPECT_GT(aspects->ListBox->count(), 0);

    // A QPointer becomes null when its object is destroyed. After the reset below, table itself
    // would dangle, so the question goes to kept.
    QPointer<QWidget> kept(table);
    wheel.reset();
    EXPECT_TRUE(kept.isNull());
}

TEST(LayoutParams, LandscapeAndPortraitFrames)
{
    // With Keep, both axes come out at nearly the same scale, WScale x PctX against HScale x PctY:
    // the first row has 80 x 75 = 6000 and 50 x 120 = 6000. The stretched row has 80 x 120 = 9600
    // and 60 x 120 = 7200. WScale and HScale are a tenth of the size with the fraction dropped, so
    // 7016 gives 701.
    struct tRow {
        const char* Name;
        tDrawParams (*Fn)(int, int, bool, double);
        int W, H;
        bool Keep;
        tDrawParams Expected;
    } rows[] = {
        // 3 x 800 > 4 x 500: wide; PctX round(133 x 500 / 800) = 83 -> x 0.9 = 75
        {"landscape paint wide", LandscapePaintParams, 800, 500, true, {1187, 250, 80, 50, 75, 120}},
        {"landscape paint tall", LandscapePaintParams, 600, 800, true, {250, 2437, 60, 80, 90, 68}},
        {"landscape paint stretched", LandscapePaintParams, 800, 600, false, {250, 250, 80, 60, 120, 120}},
        {"portrait paint wide", PortraitPaintParams, 800, 600, true, {2437, 250, 80, 60, 68, 90}},
        // 120 x 300 / 800 = 45, x 0.9 = 40.5, halves to even
        {"portrait paint tall", PortraitPaintParams, 300, 800, true, {250, 3025, 30, 80, 108, 40}},
        {"landscape print on A4 landscape", LandscapePrintParams, 7016, 4961, true, {858, 500, 701, 496, 85, 120}},
        {"portrait print on A4 portrait", PortraitPrintParams, 4961, 7016, true, {500, 317, 496, 701, 120, 85}},
    };
    for (const tRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const tDrawParams p = row.Fn(row.W, row.H, row.Keep, 1.0);
        // Compared field by field, so that a failure names the value that is off.
        EXPECT_EQ(p.X0, row.Expected.X0);
        EXPECT_EQ(p.Y0, row.Expected.Y0);
        EXPECT_EQ(p.WScale, row.Expected.WScale);
        EXPECT_EQ(p.HScale, row.Expected.HScale);
        EXPECT_EQ(p.PctX, row.Expected.PctX);
        EXPECT_EQ(p.PctY, row.Expected.PctY);
    }
}

TEST_F(ChartWindowsTest, GifExportsHaveTheSizeOfTheirLayout)
{
    const QString dir = QString::fromStdString(testpaths::outputDir("graphics-windows"));
    // The portrait height uses 133 percent and not 4/3: 760 x 1.33 = 1010.8 rounds to 1011, where
    // 4/3 would give 1013. The landscape height is 760 x 0.75 = 570.
    struct tRow {
        int Kind;
        QSize Size;
    } rows[] = {{1, {760, 760}}, {14, {760, 570}}, {24, {760, 1011}}};
    for (const tRow& row : rows) {
        SCOPED_TRACE(row.Kind);
        std::unique_ptr<TAstroGraphicWindow> w(NewWheelWindow(row.Kind, nullptr, *chart_, nullptr));
        const QString path = dir + QStringLiteral("/kind%1.gif").arg(row.Kind);
        w->ExportGif(760, path);
        // Read back from the file, so the export itself is tested. A missing or unreadable file
        // gives a null image, whose size matches no row.
        const QImage image(path);
        EXPECT_EQ(image.size(), row.Size);
        EXPECT_EQ(w->MetafileGeometry().Size,
                  row.Kind == 14 ? QSize(1000, 750) : row.Kind == 24 ? QSize(750, 1000) : QSize(1000, 1000));
    }
}

TEST_F(ChartWindowsTest, LandscapeAndPortraitPrintInTheirOrientationWithoutChangingThePrinter)
{
    const QString dir = QString::fromStdString(testpaths::outputDir("graphics-windows"));
    for (int kind : {14, 24}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<TAstroGraphicWindow> w(NewWheelWindow(kind, nullptr, *chart_, nullptr));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir + QStringLiteral("/kind%1.pdf").arg(kind));
        printer.setPageSize(QPageSize(QPageSize::A4));
        // The printer starts in the orientation the window does not want. The window then has to
        // turn the page for its own output and turn it back afterwards; otherwise one of the two
        // checks below fails.
        const QPageLayout::Orientation before = kind == 14 ? QPageLayout::Portrait : QPageLayout::Landscape;
        printer.setPageOrientation(before);
        ASSERT_TRUE(w->PrintOn(printer, false));
        EXPECT_EQ(printer.pageLayout().orientation(), before);
        QFile file(printer.outputFileName());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        // A4 in points: 595 x 842; the media box shows the orientation.
        EXPECT_TRUE(pdf.contains(kind == 14 ? "/MediaBox [0 0 842" : "/MediaBox [0 0 595")) << pdf.left(2000).data();
    }
}

TEST_F(ChartWindowsTest, PanelPointButtonsActOnTheFirstChartLeftAndTheSecondRight)
{
    tCompare2GWindow w(nullptr, *chart_, *second_);
    w.resize(900, 700);
    w.show();
    // The buttons are indexed from 0 and the points from 1, so button 0 stands for point 1.
    QToolButton* sun = w.PointButtons[0];
    ASSERT_TRUE(w.PointShown(1));
    QTest::mouseClick(sun, Qt::LeftButton);
    EXPECT_FALSE(w.PointShown(1));
    EXPECT_FALSE(sun->isChecked());
    EXPECT_TRUE(w.SecondChart->BodyById(1)->Visible);
    EXPECT_TRUE(chart_->BodyById(1)->Visible);  // the caller's chart is never touched
    // The Sun's chords are gone from the rebuilt page.
    tTwoWheel* wheel = ChildrenOf<tTwoWheel>(*w.Page).front();
    // The wheel was fetched after the click, since the click replaced the page's elements.
    for (const tAspectrec* a : wheel->Aspects)
        EXPECT_NE(a->planet1, 1);
    QTest::mouseClick(sun, Qt::RightButton);
    EXPECT_FALSE(w.SecondChart->BodyById(1)->Visible);
    // AutoPopup is off after the right click, so the click that hid the second chart's point does
    // not open the context menu as well.
    EXPECT_FALSE(w.AutoPopup);  // that right click opens no menu
    // Still hidden in the first chart: the right click did not switch it back on.
    EXPECT_FALSE(w.PointShown(1));
}

TEST_F(ChartWindowsTest, RightClicksOnAOneChartWindowChangeNothing)
{
    std::unique_ptr<TAstroGraphicWindow> w(NewWheelWindow(1, nullptr, *chart_, nullptr));
    w->show();
    // There is no second chart for a right click to act on, so points 2 and 14 stay shown, and
    // AutoPopup stays on for the normal menu.
    QTest::mouseClick(w->PointButtons[1], Qt::RightButton);
    QTest::mouseClick(w->HousesSB, Qt::RightButton);
    EXPECT_TRUE(w->PointShown(2));
    EXPECT_TRUE(w->PointShown(14));
    EXPECT_TRUE(w->AutoPopup);
}

TEST_F(ChartWindowsTest, AspectFamilyButtonsStoreTheSetInTheCharts)
{
    tCompareDayGWindow w(nullptr, *chart_, *second_);
    // The set is a sum of bits and starts at 3. This button switches bit 1, giving 2 and then 3
    // again; the other button adds 4, giving 7. Both charts receive the same set, or they would
    // show different aspects.
    ASSERT_TRUE(w.AAPlusSB->isChecked());
    w.AAPlusSB->click();
    EXPECT_EQ(w.FirstChart->AspectSet, 2);
    EXPECT_FALSE(w.AAPlusSB->isChecked());
    EXPECT_EQ(w.SecondChart->AspectSet, 2);
    w.AAPlusSB->click();
    EXPECT_EQ(w.FirstChart->AspectSet, 3);
    EXPECT_TRUE(w.AAPlusSB->isChecked());
    w.APlusSB->click();
    EXPECT_EQ(w.FirstChart->AspectSet, 7);
}

TEST_F(ChartWindowsTest, HousesButtonFollowsTheSecondCuspForAllElevenCusps)
{
    std::unique_ptr<TAstroGraphicWindow> w(NewWheelWindow(1, nullptr, *chart_, nullptr));
    // Makes the states differ before the click. If the button switched each cusp by itself, 16
    // would come back now and the rest would go; instead, they all take one common state.
    w->SetPointShown(16, false);  // one cusp already hidden
    w->HousesSB->click();
    for (int id : TAstroGraphicWindow::HouseButtonIds())
        EXPECT_FALSE(w->PointShown(id)) << id;
    // Points 22 and 13 are not among the button's points and stay shown.
    EXPECT_TRUE(w->PointShown(22));
    EXPECT_TRUE(w->PointShown(13));
    w->HousesSB->click();
    for (int id : TAstroGraphicWindow::HouseButtonIds())
        EXPECT_TRUE(w->PointShown(id)) << id;
}

TEST_F(ChartWindowsTest, OrbAndZoomSpinsChangeOnlyTheWindow)
{
    std::unique_ptr<TAstroGraphicWindow> w(NewWheelWindow(1, nullptr, *chart_, nullptr));
    // Kept as a number, because the wheel it comes from is replaced when the orb changes. A wider
    // orb lets more pairs count as aspects, hence the larger count afterwards.
    const int before = ChildrenOf<tWheel>(*w->Page).front()->Aspects.Count();
    w->OrbSE->setValue(200);
    EXPECT_EQ(w->FirstChart->OrbPercent, 200);
    EXPECT_EQ(chart_->OrbPercent, 100);
    EXPECT_GT(ChildrenOf<tWheel>(*w->Page).front()->Aspects.Count(), before);
    // The spin box works in percent and the window in factors: 50 becomes 0.5.
    w->ZoomSE->setValue(50);
    EXPECT_DOUBLE_EQ(w->Zoom, 0.5);
    EXPECT_DOUBLE_EQ(Options().Zoom, 1.0);
    // A window opened later starts from the option, which the first window's spin box left at 1.0.
    std::unique_ptr<TAstroGraphicWindow> next(NewWheelWindow(1, nullptr, *chart_, nullptr));
    EXPECT_DOUBLE_EQ(next->Zoom, 1.0);
    EXPECT_EQ(next->ZoomSE->value(), 100);
}

// A screen reader reads the panel's spin boxes by the captions above them,
// the wheel's aspect list by its title.
TEST_F(ChartWindowsTest, PanelSpinsAndTheAspectListAreNamedForScreenReaders)
{
    AccessibleNames::Install();
    std::unique_ptr<TAstroGraphicWindow> w(NewWheelWindow(1, nullptr, *chart_, nullptr));
    w->show();
    EXPECT_EQ(AccessibleNames::NameOf(w->OrbSE), QStringLiteral("Orb"));
    EXPECT_EQ(AccessibleNames::NameOf(w->ZoomSE), QStringLiteral("Zoom"));
    std::unique_ptr<TWheelAspects> aspects(new TWheelAspects(nullptr, *chart_, [](QWidget*) {}));
    // The unique_ptr owns the list, so closing it must not delete it as well.
    aspects->setAttribute(Qt::WA_DeleteOnClose, false);
    aspects->show();
    EXPECT_EQ(AccessibleNames::NameOf(aspects->ListBox), QStringLiteral("Aspects"));
}

TEST_F(ChartWindowsTest, PanelFollowsTheGraphicBarSettingOnActivation)
{
    std::unique_ptr<TAstroGraphicWindow> w(NewWheelWindow(1, nullptr, *chart_, nullptr));
    w->show();
    EXPECT_TRUE(w->Panel1->isVisible());
    // Hides the panel for the moment without touching the option; activation then applies the
    // option again, in either direction.
    w->ShowToolPanel(false);
    EXPECT_FALSE(w->Panel1->isVisible());
    w->FormActivate();
    EXPECT_TRUE(w->Panel1->isVisible());
    Options().Graphicbar = false;
    w->FormActivate();
    EXPECT_FALSE(w->Panel1->isVisible());
    // The panel sits beside the drawing, never over it.
    Options().Graphicbar = true;
    w->FormActivate();
    w->resize(800, 600);
    // The layout settles in the event loop after the resize. Before that, the geometries compared
    // below could still be the old ones.
    QApplication::processEvents();
    EXPECT_LE(w->DrawArea()->geometry().right(), w->Panel1->geometry().left());
}

TEST_F(ChartWindowsTest, TwoChartWindowsColourTheirChartsAndHideTheMinorCusps)
{
    tTransitsGWindow w(nullptr, *chart_, *second_);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Transits: Doe Jane"));
    EXPECT_EQ(w.FirstChart->ColorSet, 2);
    EXPECT_EQ(w.SecondChart->ColorSet, 1);
    // The colour is cast to the unsigned type of Color() so that both sides compare alike.
    EXPECT_EQ(w.Color(), static_cast<uint32_t>(Options().BackgroundItem().COLORUPPER));
    // Cusps 14 and 24 start hidden and 22 stays shown, in contrast to the tCompare2GUSWindow
    // below, which keeps 14.
    EXPECT_FALSE(w.PointShown(14));
    EXPECT_FALSE(w.SecondChart->BodyById(24)->Visible);
    EXPECT_TRUE(w.PointShown(22));
    EXPECT_EQ(w.PopupMenu, w.TwoChartPopup);
    tCompare2GUSWindow us(nullptr, *chart_, *second_);
    EXPECT_TRUE(us.PointShown(14));
    TSideBySideWindow side(nullptr, *chart_, *second_);
    EXPECT_EQ(side.windowTitle(), QStringLiteral("Side by side: Doe Jane"));
    EXPECT_EQ(side.HelpContext, 304);
}

TEST_F(ChartWindowsTest, MidPointWindowsShowACopyOfTheCallersChartAsItIs)
{
    auto mid = MakeChart();
    mid->NAME = "Mid";
    mid->ChartType = 4;
    // An invented longitude acts as a marker: if the window calculated the chart again, 123.0
    // would be gone.
    mid->BodyById(1)->Longitude = 123.0;  // not what the calculation gives
    auto window = std::make_unique<TMidGraphWindow>(nullptr, *mid, *chart_);
    EXPECT_NE(window->FirstChart.get(), mid.get());
    EXPECT_DOUBLE_EQ(window->FirstChart->BodyById(1)->Longitude, 123.0);
    // A copied body has to name the copy as its owner. If it still named mid, it would point to
    // freed memory once mid is reset below.
    EXPECT_EQ(window->FirstChart->BodyById(1)->Owner, window->FirstChart.get());
    // Hides point 1 in the window's copy; the caller's chart must still show it.
    window->PointButtons[0]->click();
    EXPECT_TRUE(mid->BodyById(1)->Visible);
    mid.reset();  // the caller's chart goes; the window keeps working
    window->Redraw();
    tRecordingCanvas canvas;
    // Painting after mid is gone exercises the page on the window's own data alone.
    window->SetPaint(&canvas, 600, 600);
    EXPECT_GT(canvas.Calls().size(), 50u);
}

// --- clock ---------------------------------------------------------------------------------

TEST(ClockSteps, AdvanceCarriesThroughDaysMonthsAndYears)
{
    // The minutes are signed, and negative ones run backwards: 00:30 on 1 January less 60 is 23:30
    // on 31 December of the year before. The Julian flag changes the leap years: 1900 has a 29
    // February with it and none without.
    struct tRow {
        const char* Name;
        tDateTimeRec From;
        int64_t Minutes;
        bool Julian;
        tDateTimeRec To;
    } rows[] = {
        {"back over new year", {2000, 1, 1, 0, 30}, -60, false, {1999, 12, 31, 23, 30}},
        {"forward over new year", {1999, 12, 31, 23, 30}, 60, false, {2000, 1, 1, 0, 30}},
        {"back into a leap day", {2024, 3, 1, 0, 10}, -60, false, {2024, 2, 29, 23, 10}},
        {"no leap day in 1900", {1900, 3, 1, 0, 10}, -60, false, {1900, 2, 28, 23, 10}},
        {"no leap day in 2100", {2100, 2, 28, 23, 0}, 90, false, {2100, 3, 1, 0, 30}},
        {"leap day in 2000", {2000, 2, 28, 23, 0}, 90, false, {2000, 2, 29, 0, 30}},
        {"julian 1900 has one", {1900, 3, 1, 0, 10}, -60, true, {1900, 2, 29, 23, 10}},
        {"minus ninety", {2010, 5, 10, 12, 0}, -90, false, {2010, 5, 10, 10, 30}},
        {"month end forward", {2010, 4, 30, 23, 59}, 1, false, {2010, 5, 1, 0, 0}},
        {"a year ahead", {2010, 4, 30, 12, 0}, 365 * 1440, false, {2011, 4, 30, 12, 0}},
    };
    for (const tRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // AdvanceClock changes its argument in place, so it gets a copy and the table stays as it
        // is.
        tDateTimeRec rec = row.From;
        ASSERT_TRUE(AdvanceClock(rec, row.Minutes, row.Julian));
        EXPECT_EQ(rec.Year, row.To.Year);
        EXPECT_EQ(rec.Month, row.To.Month);
        EXPECT_EQ(rec.Day, row.To.Day);
        EXPECT_EQ(rec.Hour, row.To.Hour);
        EXPECT_EQ(rec.Minute, row.To.Minute);
    }
    // 120 minutes on would be 01:00 in the year 10000. The step is refused with false, and the
    // year stays at 9999.
    tDateTimeRec end{9999, 12, 31, 23, 0};
    EXPECT_FALSE(AdvanceClock(end, 120, false));
    EXPECT_EQ(end.Year, 9999);
}

TEST(ClockSteps, SlowerFasterAndTheirBounds)
{
    // A step is halved, with halves rounded to even, and does not fall below 2: 3 gives 1.5 and so
    // 2, while 2 would give 1 and is held at 2. The sign, which is the direction, is kept.
    EXPECT_EQ(SlowerStep(3), 2);
    EXPECT_EQ(SlowerStep(2), 2);
    EXPECT_EQ(SlowerStep(-120), -60);
    EXPECT_EQ(SlowerStep(5), 2);  // 2.5 halves to even
    EXPECT_EQ(FasterStep(60), 120);
    EXPECT_EQ(FasterStep(-60), -120);
    int32_t step = 60;
    // 60 doubled 26 times no longer fits into an int32_t. 64 rounds therefore show that the step
    // stops at its bound and stays there instead of overflowing.
    for (int i = 0; i < 64; ++i)
        step = FasterStep(step);
    EXPECT_EQ(step, MaxClockStepMinutes);
    EXPECT_EQ(FasterStep(-MaxClockStepMinutes), -MaxClockStepMinutes);
}

TEST_F(ChartWindowsTest, ClockAdvancesOnlyWhileActiveAndRunning)
{
    chart_->Year = 2000;
    chart_->Month = 1;
    chart_->Day = 1;
    chart_->Hour = 0;
    chart_->Minute = 30;
    // The last argument is in hours and Step in minutes, so -1.0 gives -60: the clock runs
    // backwards.
    TClockWindow clock(nullptr, *chart_, nullptr, -1.0);
    EXPECT_EQ(clock.Step, -60);
    EXPECT_EQ(clock.Timer->interval(), 4000);
    EXPECT_EQ(clock.PopupMenu, clock.ClockMenu);
    EXPECT_EQ(clock.windowTitle(), QStringLiteral("Clock: Doe"));
    bool active = false;
    // Stands in for the real question of whether the window is active, so the test can switch it
    // without moving any focus. The ticks are called directly, with no wait for the timer's 4000
    // milliseconds.
    clock.IsActive = [&] { return active; };
    clock.Tick();
    EXPECT_EQ(clock.FirstChart->Hour, 0);
    active = true;
    clock.Tick();
    // 00:30 on 1 January 2000 less 60 minutes is 23:30 on 31 December 1999, so a single tick
    // carries through hour, day and year.
    EXPECT_EQ(clock.FirstChart->Year, 1999);
    EXPECT_EQ(clock.FirstChart->Day, 31);
    EXPECT_EQ(clock.FirstChart->Hour, 23);
    EXPECT_EQ(clock.FirstChart->Minute, 30);
    EXPECT_TRUE(static_cast<tClockGraph*>(clock.Page)->DateLabel->Text.endsWith(QStringLiteral("23:30")));
    clock.PauseItem->trigger();
    EXPECT_TRUE(clock.PauseItem->isChecked());
    clock.Tick();
    // A paused clock ignores the tick even though the window is active.
    EXPECT_EQ(clock.FirstChart->Hour, 23);
    clock.PauseItem->trigger();
    // Reverse turns -60 into 60 and Faster doubles it to 120. From 23:30 the next tick then
    // reaches 01:30 on 1 January 2000.
    clock.ReverseItem->trigger();
    clock.FasterItem->trigger();
    EXPECT_EQ(clock.Step, 120);
    clock.Tick();
    EXPECT_EQ(clock.FirstChart->Hour, 1);
    EXPECT_EQ(clock.FirstChart->Year, 2000);
}

TEST_F(ChartWindowsTest, ClockSurvivesATickWhileAGlyphIsPressedAndItsPopUpIsOpen)
{
    TClockWindow clock(nullptr, *chart_, nullptr, 1.0);
    clock.IsActive = [] { return true; };
    clock.resize(700, 700);
    clock.show();
    // Painted once so that the elements have device positions; the glyph's is needed for the
    // click.
    clock.DrawArea()->grab();
    tWheel* wheel = ChildrenOf<tWheel>(*clock.Page).front();
    tElement* glyph = nullptr;
    // The loop does not stop at a hit, so the last glyph that is movable and visible is taken.
    for (tBaseRec* child : *wheel->Children)
        if (auto* e = static_cast<tElement*>(child); e->Movable && e->Visible)
            glyph = e;
    ASSERT_NE(glyph, nullptr);
    // Copied out now as a plain point, since the glyph must not be touched after the tick.
    const QPoint at(glyph->DeviceX, glyph->DeviceY);
    clock.FormMouseDown(Qt::LeftButton, at);
    clock.FormMouseUp(Qt::LeftButton, at);
    QPointer<TInfoDlg> info = qobject_cast<TInfoDlg*>(clock.InfoWindow.data());
    ASSERT_FALSE(info.isNull());
    // Pressed again and not released, so the window holds the glyph as its hit element at the
    // moment the tick frees it.
    clock.FormMouseDown(Qt::LeftButton, at);
    clock.Tick();  // frees every element of the page
    QApplication::processEvents();
    EXPECT_EQ(clock.HitElement, nullptr);
    // Either outcome is fine: the pop-up may be destroyed or merely hidden, as long as it no
    // longer shows.
    EXPECT_TRUE(info.isNull() || !info->isVisible());
    if (!info.isNull())
        info->InfoBtnClick();  // " +" of a pop-up whose element is gone
    // These calls finish the interrupted drag and ask for a pop-up while no element is held. They
    // have to cope with the null hit element, and the panel must still work afterwards.
    clock.FormMouseMove(at + QPoint(40, 40));
    clock.FormMouseUp(Qt::LeftButton, at + QPoint(40, 40));
    clock.InfoPopup();
    clock.PointButtons[0]->click();
    EXPECT_FALSE(clock.PointShown(1));
}

}  // namespace
