// Replay of the recorded primitives on the recording canvas: scaling, the
// text-size rule, the metafile doubling, line factors and black and white
// printing.

#include "graphics/display/Element.h"
#include "graphics/display/RecordElement.h"
#include "platform/gui/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// An element whose Compose records what the test asks for.
class tScript : public tElement {
public:
    // The script is moved into script_ before the body runs, so the Compose call below already has
    // something to record. A std::function left empty would throw there.
    explicit tScript(std::function<void(tRecordElement&)> script)
        : tElement(nullptr, QStringLiteral("Script")), script_(std::move(script))
    {
        // Inside this constructor the virtual call resolves to tScript::Compose, so an element can
        // be drawn at once, without a page's Build and Compose.
        Compose();
    }
    void Compose() override
    {
        tElement::Compose();
        tRecordElement r(this);
        script_(r);
    }

private:
    // Kept because composing again runs the script again: variables it captures by reference must
    // outlive the element.
    std::function<void(tRecordElement&)> script_;
};

// Searches in drawing order. The result refers to an entry of the canvas's call list, so use it
// before the canvas is cleared or drawn on again.
const tCanvasCall& firstCall(const tRecordingCanvas& canvas, const char* op)
{
    for (const tCanvasCall& call : canvas.Calls())
        if (call.Op == QLatin1String(op))
            return call;
    // Static, so that the returned reference stays valid. A missing call fails the test here, and
    // the caller goes on comparing with empty values instead of crashing.
    static const tCanvasCall none{};
    ADD_FAILURE() << "no " << op;
    return none;
}

// Rows are filled by position, so the order of the fields must match the table. charAdd counts
// where print is true; Draw has no such argument.
struct tReplayCase {
    const char* name;
    tCanvasKind kind;
    bool print;
    // The scales are pixels per 1000 page units: at wScale 125, x 1000 lands on 125. The
    // percentages shrink positions and sizes further, but not the text: 68/90 percent still gives
    // 16 points.
    int32_t wScale, hScale, pctX, pctY, lineFactor, charAdd;
    // The base size follows the mean of both scales. For the printer, (480 + 680) / 2 x 1.6 = 928,
    // and 1000 x 928 / 10000 = 92.8 gives 93; factor 3 with charAdd 0 then gives 93 div 4 = 23.
    int32_t fontPt;                          // expected text size
    // Factor 3 widens the recorded pen to 2 + 3 = 5; 0 and -1 leave it at 2.
    int32_t penWidth;                        // expected pen width (recorded 2)
    // Centre and radius are rounded apart, halves to even. At 125 x 75 the centre is (125, 75) and
    // the radii are 62.5 -> 62 and 37.5 -> 38, hence 63, 37, 187, 113. Rounding the edges
    // themselves would give 62, 38, 188, 112.
    std::vector<int> ellipse;                // box of the circle of radius 500 at (1000, 1000)
};

TEST(Primitives, ReplayTable)
{
    const std::vector<tReplayCase> cases = {
        // 1000 x 1000 metafile: round(1000 x 160 / 10000) = 16, doubled.
        {"metafile 1000x1000", tCanvasKind::Metafile, false, 100, 100, 100, 100, -1, 0, 32, 2,
         {50, 50, 150, 150}},
        // 760 x 760 bitmap: round(1000 x 121.6 / 10000) = 12.
        {"bitmap 760x760", tCanvasKind::Bitmap, false, 76, 76, 100, 100, -1, 0, 12, 2, {38, 38, 114, 114}},
        // 1250 x 750 window: 16 points; the circle becomes an ellipse.
        {"window 1250x750", tCanvasKind::Screen, false, 125, 75, 100, 100, -1, 0, 16, 2,
         {63, 37, 187, 113}},
        // Percentages that differ make an ellipse of a circle, too.
        {"window 68/90 percent", tCanvasKind::Screen, false, 100, 100, 68, 90, -1, 0, 16, 2,
         {34, 45, 102, 135}},
        // 4800 x 6800 printer page, CharAdd 2: 93 div 4 + 2 = 25; line factor 0
        // keeps the pen.
        {"printer factor 0", tCanvasKind::Printer, true, 480, 680, 100, 100, 0, 2, 25, 2,
         {240, 340, 720, 1020}},
        {"printer factor 3", tCanvasKind::Printer, true, 480, 680, 100, 100, 3, 0, 23, 5,
         {240, 340, 720, 1020}},
        {"printer factor -1", tCanvasKind::Printer, true, 480, 680, 100, 100, -1, 0, 93, 2,
         {240, 340, 720, 1020}},
        // Any factor but -1 quarters text on the screen as well.
        {"screen factor 0", tCanvasKind::Screen, false, 125, 75, 100, 100, 0, 0, 4, 2, {63, 37, 187, 113}},
        {"screen factor 3", tCanvasKind::Screen, false, 125, 75, 100, 100, 3, 0, 4, 5, {63, 37, 187, 113}},
        {"metafile factor 0", tCanvasKind::Metafile, false, 100, 100, 100, 100, 0, 0, 8, 2,
         {50, 50, 150, 150}},
    };
    // Recorded once and replayed for all rows, so a replay that changed the primitives would upset
    // the rows after it.
    tScript element([](tRecordElement& r) {
        r.SetLineStyle(0, 2);
        // A background colour makes the brush solid, so the Clear checks below show that circle
        // and text switch it off themselves.
        r.SetBkColor(0x00FF00);
        r.Circle(1000, 1000, 500);
        // 0x101 has a bit above the low byte; 0x101 & 0xFF = 1 is the charset expected below.
        r.SetTextStyle(QStringLiteral("DejaVu Sans"), 0x101, 0, 1000);
        r.TextOut(0, 0, QStringLiteral("x"));
    });
    for (const tReplayCase& c : cases) {
        tRecordingCanvas canvas(c.kind);
        if (c.print)
            element.PrintDraw(&canvas, 0, 0, c.wScale, c.hScale, c.pctX, c.pctY, c.lineFactor, c.charAdd, false);
        else
            element.Draw(&canvas, 0, 0, c.wScale, c.hScale, c.pctX, c.pctY, c.lineFactor);
        const tCanvasCall& ellipse = firstCall(canvas, "Ellipse");
        EXPECT_EQ(ellipse.Args, c.ellipse) << c.name;
        EXPECT_EQ(ellipse.State.BrushStyle, tBrushStyle::Clear) << c.name << ": a circle is never filled";
        EXPECT_EQ(ellipse.State.PenWidth, c.penWidth) << c.name;
        const tCanvasCall& text = firstCall(canvas, "TextOut");
        EXPECT_EQ(text.State.FontSizePt, c.fontPt) << c.name;
        EXPECT_EQ(text.State.FontCharset, 1) << c.name << ": the low byte of the charset";
        EXPECT_EQ(text.State.FontName, QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(text.State.BrushStyle, tBrushStyle::Clear) << c.name << ": text has no background box";
    }
}

TEST(Primitives, ScalingAddsOriginAndPointSeparately)
{
    tScript element([](tRecordElement& r) { r.Rectangle(-100, 0, 333, 1000); });
    tRecordingCanvas canvas;
    // x = round(1250 x 50 / 1000) + round(0.9 x 333 x 50 / 1000) = 62 + 15.
    element.Draw(&canvas, 1250, 10, 50, 50, 90, 100, -1);
    // Left edge: 0.9 x -100 x 50 / 1000 = -4.5, to even -4. The vertical origin 10 x 50 / 1000 =
    // 0.5 goes to 0, so the box runs from 0 to 50.
    EXPECT_EQ(firstCall(canvas, "Rectangle").Args, (std::vector<int>{62 - 4, 0, 62 + 15, 50}));
}

TEST(Primitives, ArcAndPieRunFromRadialPoints)
{
    // Arc takes centre, start and end angle in degrees, and radius; Pie takes its box and two
    // radial points. The canvas gets box, start point and end point for both.
    tScript element([](tRecordElement& r) {
        r.Arc(0, 0, 0.0, 90.0, 1000);
        r.Arc(0, 0, 180.0, 45.0, 1000);
        r.Pie(-1000, -500, 1000, 500, 1000, 0, 0, -500);
    });
    tRecordingCanvas canvas;
    // Unequal scales turn the radius of 1000 into 100 across and 200 down.
    element.Draw(&canvas, 0, 0, 100, 200, 100, 100, -1);
    const auto& calls = canvas.Calls();
    // Stops the test on a wrong count, before the indexing below could run past the list.
    ASSERT_EQ(calls.size(), 3u);
    // Start on the positive x axis, end straight up (y grows downwards).
    EXPECT_EQ(calls[0].Args, (std::vector<int>{-100, -200, 100, 200, 100, 0, 0, -200}));
    // 45 degrees: round(cos x 100) = 71, round(sin x 200) = 141.
    EXPECT_EQ(calls[1].Args, (std::vector<int>{-100, -200, 100, 200, -100, 0, 71, -141}));
    EXPECT_EQ(calls[2].Op, QStringLiteral("Pie"));
    // The pie's y values scale by 200 / 1000, so -500 becomes -100 in the box and in the end
    // point.
    EXPECT_EQ(calls[2].Args, (std::vector<int>{-100, -100, 100, 100, 100, 0, 0, -100}));
}

TEST(Primitives, MonochromePrintingAndBorderFills)
{
    // The low byte of a colour is red, the next one green.
    const tColorRef red = 0x0000FF, green = 0x00FF00;
    // Four drawing calls result; the settings between them show up in the State of the calls that
    // follow.
    tScript element([&](tRecordElement& r) {
        r.SetColor(red);
        r.SetBkColor(red);
        r.SetTextColor(red);
        r.Ellipse(0, 0, 100, 100, green);
        // The last argument picks the fill: 1 stops at a border of the given colour, 0 fills the
        // surface that has it.
        r.FloodFill(0, 0, red, 1);
        r.FloodFill(0, 0, red, 0);
        // Set after the shapes, so the style shows in the text call alone.
        r.SetLineStyle(5, 1);
        r.TextOut(0, 0, QStringLiteral("t"));
    });
    {
        tRecordingCanvas screen;
        element.Draw(&screen, 0, 0, 100, 100, 100, 100, -1);
        const auto& calls = screen.Calls();
        ASSERT_EQ(calls.size(), 4u);
        EXPECT_EQ(calls[0].State.PenColor, red);
        EXPECT_EQ(calls[0].State.BrushColor, green);
        EXPECT_EQ(calls[1].State.BrushColor, red) << "border fill with its own colour";
        EXPECT_EQ(calls[1].Args[3], static_cast<int>(tFillStyle::Border));
        EXPECT_EQ(calls[2].Args[3], static_cast<int>(tFillStyle::Surface));
        EXPECT_EQ(calls[2].State.BrushColor, red) << "colours restored after ellipse and fill";
        EXPECT_EQ(calls[3].State.FontColor, red);
        EXPECT_EQ(calls[3].State.PenStyle, tPenStyle::Solid) << "style 5 is solid on the screen";
    }
    {
        tRecordingCanvas printer(tCanvasKind::Printer, 600);
        // The last argument asks for black and white: pen and text turn black, while the ellipse's
        // own fill stays green.
        element.PrintDraw(&printer, 0, 0, 100, 100, 100, 100, 0, 0, true);
        const auto& calls = printer.Calls();
        ASSERT_EQ(calls.size(), 4u);
        EXPECT_EQ(calls[0].State.PenColor, 0u);
        EXPECT_EQ(calls[0].State.BrushColor, green) << "an ellipse keeps its colour";
        EXPECT_EQ(calls[1].State.BrushColor, 0xFFFFFFu) << "border fills print white";
        EXPECT_EQ(calls[1].Args[2], static_cast<int>(red)) << "bounded by the recorded colour";
        EXPECT_EQ(calls[2].State.BrushColor, 0xFFFFFFu) << "surface fill with the white mono brush";
        EXPECT_EQ(calls[3].State.FontColor, 0u);
        EXPECT_EQ(calls[3].State.PenStyle, tPenStyle::Clear) << "style 5 is the clear pen on paper";
    }
    {
        tRecordingCanvas colourPrinter(tCanvasKind::Printer, 600);
        // The same print in colour: the text keeps its red, but the border fill still comes out
        // white.
        element.PrintDraw(&colourPrinter, 0, 0, 100, 100, 100, 100, 0, 0, false);
        EXPECT_EQ(colourPrinter.Calls()[1].State.BrushColor, 0xFFFFFFu) << "white whatever Mono is";
        EXPECT_EQ(colourPrinter.Calls()[3].State.FontColor, red);
    }
}

TEST(Primitives, StateCarriesAcrossElementsAndBrushColourMakesBrushSolid)
{
    tElement page(nullptr, QString());
    // Draws nothing itself. It is added first because children replay in that order, and the next
    // one relies on the text colour left behind.
    page.AddChild(new tScript([](tRecordElement& r) {
        r.SetTextColor(0x123456);
        r.SetTextStyle(QStringLiteral("DejaVu Sans"), 1, 0, 1000);
    }));
    page.AddChild(new tScript([](tRecordElement& r) {
        r.TextOut(0, 0, QStringLiteral("a"));  // no colour of its own
        r.SetBkColor(0x00FFFF);
        r.Rectangle(0, 0, 10, 10);
    }));
    tRecordingCanvas screen;
    page.Draw(&screen, 0, 0, 100, 100, 100, 100, -1);
    const auto& calls = screen.Calls();
    // Two calls, text and rectangle, both from the second child.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].State.FontColor, 0x123456u);
    EXPECT_EQ(calls[0].State.BrushStyle, tBrushStyle::Clear);
    EXPECT_EQ(calls[1].State.BrushStyle, tBrushStyle::Solid);
}

TEST(Primitives, LineStylesOnTheScreen)
{
    // Style 5 is left out because it differs between screen and paper, which the monochrome test
    // covers. Styles 6 and 9 stand for numbers past the known ones, which fall back to solid.
    for (const auto& [style, expected] : std::vector<std::pair<uint8_t, tPenStyle>>{
             {0, tPenStyle::Solid}, {1, tPenStyle::Dash}, {2, tPenStyle::Dot}, {3, tPenStyle::DashDot},
             {4, tPenStyle::DashDotDot}, {6, tPenStyle::Solid}, {9, tPenStyle::Solid}}) {
        // The style is copied into s because C++17 lambdas cannot capture a structured binding
        // directly.
        tScript element([s = style](tRecordElement& r) {
            r.SetLineStyle(s, 1);
            r.Line(0, 0, 10, 10);
        });
        tRecordingCanvas screen;
        element.Draw(&screen, 0, 0, 100, 100, 100, 100, -1);
        // at(0) throws if no line was drawn. The cast prints the style as a number, since a
        // uint8_t would stream as a character.
        EXPECT_EQ(screen.Calls().at(0).State.PenStyle, expected) << int(style);
    }
}

TEST(Primitives, EraseDrawsInTheBackgroundColour)
{
    tLine line(0, 0, 100, 0);
    tRecordingCanvas screen;
    // A pen colour other than the background, so the check below proves that Erase sets its own.
    screen.SetPenColor(0x0000FF);
    line.Erase(&screen, 0, 0, 100, 100, 100, 100, -1);
    ASSERT_EQ(screen.Calls().size(), 1u);
    EXPECT_EQ(screen.Calls()[0].State.PenColor, tSysColor::Background);
}

}  // namespace
