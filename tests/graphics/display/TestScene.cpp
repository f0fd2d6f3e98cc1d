#include "TestScene.h"

#include "graphics/display/RecordElement.h"
#include "platform/gui/PainterCanvas.h"

namespace scene {
namespace {

class tSceneElement : public tElement {
public:
    explicit tSceneElement(tElement* parent) : tElement(parent, QStringLiteral("Scene")) {}

    void Compose() override
    {
        tElement::Compose();
        tRecordElement r(this);
        // A white page with a thin black frame: other programs that crop a
        // picture to what it draws keep the whole page.
        r.SetLineStyle(0, 1);
        r.SetColor(black);
        r.SetBkColor(0xFFFFFF);
        r.Rectangle(0, 0, 10000, 10000);
        r.SetLineStyle(0, 2);
        // Rectangle with a blue pen and a yellow brush.
        r.SetColor(blue);
        r.SetBkColor(yellow);
        r.Rectangle(500, 500, 4500, 4500);
        // Red circle outline, filled up to its border with red.
        r.SetColor(red);
        r.Circle(7500, 2500, 1500);
        r.FloodFill(7500, 2500, red, 1);
        // Green ellipse whose surface is refilled magenta.
        r.SetColor(black);
        r.Ellipse(2500, 2500, 1200, 800, green);
        r.SetBkColor(magenta);
        r.FloodFill(2500, 2500, green, 0);
        // Counter-clockwise arc from 0 to 90 degrees: the upper right quarter.
        r.SetLineStyle(0, 3);
        r.Arc(2500, 8500, 0.0, 90.0, 1200);
        // Pie from the right to the top: the upper right quarter, cyan.
        r.SetBkColor(cyan);
        r.Pie(6000, 6000, 9000, 9000, 9000, 7500, 7500, 6000);
        r.SetLineStyle(1, 1);
        r.Line(500, 9700, 4500, 9700);
        // Texts with three alignments (the text style leaves the brush clear).
        r.SetTextStyle(QStringLiteral("DejaVu Sans"), 1, 0, 1500);
        r.SetTextColor(textGreen);
        for (const tAnchor& a : {leftTop, rightBottom, centreBaseline}) {
            r.SetTextAlign(a.Align);
            r.TextOut(a.X, a.Y, QStringLiteral("HH"));
        }
        // A glyph: code 'A' of the glyph font is the Sun.
        r.SetTextStyle(QStringLiteral("Quintara"), 2, 0, 2500);
        r.SetTextAlign(30);
        r.TextOut(glyphAnchor.x(), glyphAnchor.y(), QStringLiteral("A"));
    }
};

}  // namespace

tDrawing* MakePage()
{
    auto* page = new tDrawing(QString());
    page->AddChild(new tSceneElement(page));
    page->Build();
    page->Compose();
    return page;
}

QImage Render(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    tDrawing* page = MakePage();
    {
        tRasterCanvas canvas(image, tCanvasKind::Bitmap);
        page->Draw(&canvas, 0, 0, side / 10, side / 10, 100, 100, -1);
    }
    page->FreeElement();
    return image;
}

QRgb Rgb(uint32_t color)
{
    return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace scene
