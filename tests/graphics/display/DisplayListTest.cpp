// The display tree: device positions, hit tests, drags and the page life
// cycle (Build, Compose, Rebuild), replayed on the recording canvas.

#include "graphics/display/Element.h"
#include "graphics/display/RecordElement.h"
#include "platform/gui/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

// An element that draws one line and counts its compositions.
class tMark : public tElement {
public:
    tMark(tElement* parent, int32_t x, int32_t y, int id)
        : tElement(parent, QStringLiteral("Mark")), Id(id)
    {
        X = x;
        Y = y;
    }
    void Compose() override
    {
        tElement::Compose();
        ++Composed;
        tRecordElement(this).Line(0, 0, Id * 100, 0);
    }
    int Id;
    int Composed = 0;
};

// A page that builds its marks from a count, as chart pages build their
// elements from their charts.
class tMarksPage : public tDrawing {
public:
    tMarksPage() : tDrawing(QString()) {}
    void Build() override
    {
        for (int i = 1; i <= Count; ++i)
            AddChild(new tMark(this, 1000 * i, 1000 * i, i));
        tDrawing::Build();
    }
    int Count = 2;
};

tMark* markAt(tElement* page, int index)
{
    return static_cast<tMark*>(page->Children->Items(index));
}

// The ids of the lines replayed, in order.
std::vector<int> lineIds(const tRecordingCanvas& canvas)
{
    std::vector<int> ids;
    for (const tCanvasCall& call : canvas.Calls())
        if (call.Op == QLatin1String("LineTo"))
            ids.push_back((call.Args[2] - call.Args[0]) / 10);  // 10 px per id at 100 px per 1000
    return ids;
}

TEST(DisplayList, DrawComputesDevicePositionWithHalfEvenRounding)
{
    tDrawing page{QString()};
    auto* bare = new tElement(&page, QStringLiteral("Bare"));  // no children, no primitives
    bare->X = 1000;
    bare->Y = 2000;
    page.AddChild(bare);
    tRecordingCanvas screen;
    // The window case: 800 x 600 with proportions kept, zoom 1.
    page.Draw(&screen, 1500, 250, 80, 60, 68, 90, -1);
    // x0' = 1500 + 680 = 2180 -> 174.4; y0' = 250 + 1800 = 2050 -> 123.
    EXPECT_EQ(bare->DeviceX, 174);
    EXPECT_EQ(bare->DeviceY, 123);
    EXPECT_EQ(bare, page.HitTest(174, 123));

    // Halves go to the even neighbour: 25 x 50 % = 12.5 -> 12 page units,
    // and 1250 x 50 / 1000 = 62.5 -> 62 pixels.
    bare->X = 25;
    bare->Y = 0;
    page.Draw(&screen, 0, 1250, 50, 50, 50, 50, -1);
    EXPECT_EQ(bare->DeviceX, 1);  // 12 x 50 / 1000 = 0.6
    EXPECT_EQ(bare->DeviceY, 62);
}

TEST(DisplayList, HitSquareIsStrict)
{
    tDrawing page{QString()};
    auto* e = new tElement(&page, QString());
    page.AddChild(e);
    e->X = 5000;
    e->Y = 5000;
    tRecordingCanvas screen;
    page.Draw(&screen, 0, 0, 100, 100, 100, 100, -1);
    ASSERT_EQ(e->DeviceX, 500);
    struct Case {
        const char* name;
        int x, y;
        bool hit;
    };
    for (const Case& c : {Case{"centre", 500, 500, true}, Case{"9 right", 509, 500, true},
                          Case{"10 right", 510, 500, false}, Case{"10 left", 490, 500, false},
                          Case{"10 up", 500, 490, false}, Case{"10 down", 500, 510, false},
                          Case{"corner 9,9", 509, 491, true}}) {
        tElement* hit = page.HitTest(c.x, c.y);
        EXPECT_EQ(hit == e, c.hit) << c.name;
    }
    // The page root itself lies at the origin and answers there.
    EXPECT_EQ(&page, page.HitTest(0, 0));
}

TEST(DisplayList, FirstAddedSiblingIsHitLastAddedIsPaintedOnTop)
{
    tMarksPage page;
    page.Build();
    page.Compose();
    markAt(&page, 1)->X = 1000;  // both marks on the same spot
    markAt(&page, 1)->Y = 1000;
    tRecordingCanvas screen;
    page.Draw(&screen, 0, 0, 100, 100, 100, 100, -1);
    EXPECT_EQ(lineIds(screen), (std::vector<int>{1, 2}));
    EXPECT_EQ(markAt(&page, 0), page.HitTest(100, 100));
}

TEST(DisplayList, InvisibleElementHidesItsSubtree)
{
    tMarksPage page;
    page.Build();
    page.Compose();
    auto* child = new tMark(markAt(&page, 0), 0, 0, 7);
    markAt(&page, 0)->AddChild(child);
    child->Compose();
    markAt(&page, 0)->Visible = false;
    tRecordingCanvas screen;
    page.Draw(&screen, 0, 0, 100, 100, 100, 100, -1);
    EXPECT_EQ(lineIds(screen), (std::vector<int>{2}));
    EXPECT_EQ(nullptr, page.HitTest(100, 100));  // neither the mark nor its child
    EXPECT_EQ(markAt(&page, 1), page.HitTest(200, 200));
}

TEST(DisplayList, DragMovesByReleasePointInPageUnits)
{
    tMarksPage page;
    page.Build();
    page.Compose();
    tMark* mark = markAt(&page, 0);
    tRecordingCanvas screen;
    // Zoomed window: the percentages do not enter the drag.
    page.Draw(&screen, 250, 250, 80, 60, 90, 90, -1);
    ASSERT_EQ(mark->DeviceX, 92);  // (250 + 900) x 0.08
    ASSERT_EQ(mark->DeviceY, 69);
    const int composedBefore = mark->Composed;
    mark->DragTo(102, 64, 80, 60);
    EXPECT_EQ(mark->X, 1000 + 125);  // 10 px x 1000 / 80
    EXPECT_EQ(mark->Y, 1000 - 83);   // -5 px x 1000 / 60 = -83.3
    EXPECT_EQ(mark->DeviceX, 102);
    EXPECT_EQ(mark->DeviceY, 64);
    EXPECT_EQ(mark->Composed, composedBefore + 1);
    EXPECT_EQ(mark->Primitives->Count(), 1);  // composed again, not appended

    // At 100 % the origin lands on the release point.
    page.Draw(&screen, 0, 0, 100, 100, 100, 100, -1);
    mark->DragTo(150, 130, 100, 100);
    page.Draw(&screen, 0, 0, 100, 100, 100, 100, -1);
    EXPECT_EQ(mark->DeviceX, 150);
    EXPECT_EQ(mark->DeviceY, 130);
}

TEST(DisplayList, PageRootAndFixedElementsDoNotDrag)
{
    tMarksPage page;
    page.Build();
    page.Compose();
    tRecordingCanvas screen;
    page.Draw(&screen, 0, 0, 100, 100, 100, 100, -1);
    page.DragTo(300, 300, 100, 100);
    EXPECT_EQ(page.X, 0);
    EXPECT_EQ(page.DeviceX, 0);
    tMark* mark = markAt(&page, 0);
    mark->Movable = false;
    const int composed = mark->Composed;
    mark->DragTo(300, 300, 100, 100);
    EXPECT_EQ(mark->X, 1000);
    EXPECT_EQ(mark->DeviceX, 100);
    EXPECT_EQ(mark->DeviceY, 100);
    EXPECT_EQ(mark->Composed, composed);
}

// Printing, metafile and bitmap exports draw the same tree at other scales;
// the positions that clicks on the window are compared with must stay those
// of the screen.
TEST(DisplayList, PrintingAndExportKeepScreenHitPositions)
{
    tMarksPage page;
    page.Build();
    page.Compose();
    tRecordingCanvas screen;
    page.Draw(&screen, 0, 0, 100, 100, 100, 100, -1);
    tMark* mark = markAt(&page, 0);
    ASSERT_EQ(mark->DeviceX, 100);

    tRecordingCanvas printer(tCanvasKind::Printer, 600);
    page.PrintDraw(&printer, 500, 500, 480, 680, 90, 90, 0, 2, true);
    tRecordingCanvas metafile(tCanvasKind::Metafile);
    page.Draw(&metafile, 0, 0, 100, 100, 100, 100, -1);
    tRecordingCanvas bitmap(tCanvasKind::Bitmap);
    page.Draw(&bitmap, 0, 0, 76, 76, 100, 100, -1);

    EXPECT_EQ(lineIds(printer).size(), 2u);  // the print did draw
    EXPECT_EQ(mark->DeviceX, 100);
    EXPECT_EQ(mark->DeviceY, 100);
    EXPECT_EQ(mark, page.HitTest(100, 100));
    EXPECT_EQ(nullptr, page.HitTest(76, 76));
}

TEST(DisplayList, RebuildReplacesTheSubtreeAndLinkParentRelinks)
{
    tMarksPage page;
    page.Build();
    page.Compose();
    ASSERT_EQ(page.Children->Count(), 2);
    page.Count = 3;
    page.Rebuild();
    ASSERT_EQ(page.Children->Count(), 3);
    tRecordingCanvas screen;
    page.Draw(&screen, 0, 0, 100, 100, 100, 100, -1);
    EXPECT_EQ(lineIds(screen), (std::vector<int>{1, 2, 3}));

    page.Compose();  // composing again replaces the primitives
    screen.ClearCalls();
    page.Draw(&screen, 0, 0, 100, 100, 100, 100, -1);
    EXPECT_EQ(lineIds(screen).size(), 3u);

    markAt(&page, 2)->Parent = nullptr;
    page.LinkParent();
    EXPECT_EQ(markAt(&page, 2)->Parent, &page);
}

TEST(DisplayList, BaseInformationIsEmpty)
{
    tElement e(nullptr, QStringLiteral("TextElement"));
    QString title = QStringLiteral("x"), text = QStringLiteral("y");
    e.GetInfo(title, text);
    EXPECT_TRUE(title.isEmpty() && text.isEmpty());
    title = text = QStringLiteral("z");
    e.GetExInfo(title, text);
    EXPECT_TRUE(title.isEmpty() && text.isEmpty());
}

}  // namespace
