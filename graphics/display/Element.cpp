/*
 * Keeps a tree of page elements and replays it on a canvas. Build creates children, Compose
 * records primitives, and Draw or PrintDraw adds each element's offset to its parent's origin
 * before passing it on. Screen drawing also stores the device position that HitTest and DragTo
 * read, so both depend on an earlier screen painting. The lists are created on first use, so a
 * null list means empty.
 */
#include "graphics/display/Element.h"

tElement::tElement(tElement* Parent, const QString& Name)
    : Parent(Parent), Name(Name)
{
}

tElement::~tElement()
{
    ClearChildren();
    ClearPrimitives();
    delete Children;
    delete Primitives;
}

// The parent's list is not told, so an element still listed there would be freed a second time by
// its parent. Nothing may touch the object after this call.
void tElement::FreeElement()
{
    delete this;
}

void tElement::ClearPrimitives()
{
    if (Primitives == nullptr)
        return;
    for (tBaseRec* primitive : *Primitives)
        delete primitive;
    // The list's Clear does not free items, hence the loop before it; the emptied list is kept for
    // the next recording.
    Primitives->Clear();
}

void tElement::ClearChildren()
{
    if (Children == nullptr)
        return;
    for (tBaseRec* child : *Children)
        delete child;
    Children->Clear();
}

void tElement::Draw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                    int32_t PctY, int32_t LineFactor)
{
    if (!Visible)
        return;
    // The percentage is applied here once, so x0 reaches the children ready scaled: X 1000 at 50
    // percent adds 500 page units.
    const int32_t x0 = X0 + RoundHalfEven(static_cast<double>(X) * PctX / 100.0);
    const int32_t y0 = Y0 + RoundHalfEven(static_cast<double>(Y) * PctY / 100.0);
    // Only the screen is what the user clicks on: a print or an export must
    // not move the positions that hit tests compare against.
    if (Canvas != nullptr && Canvas->Kind() == tCanvasKind::Screen) {
        DeviceX = RoundHalfEven(static_cast<double>(x0) * WScale / 1000.0);
        DeviceY = RoundHalfEven(static_cast<double>(y0) * HScale / 1000.0);
    }
    // Primitives come before children, so children paint on top and start with the pen, brush and
    // font left on the canvas.
    if (Primitives != nullptr)
        for (tBaseRec* primitive : *Primitives)
            primitive->Draw(Canvas, x0, y0, WScale, HScale, PctX, PctY, LineFactor);
    if (Children != nullptr)
        for (tBaseRec* child : *Children)
            child->Draw(Canvas, x0, y0, WScale, HScale, PctX, PctY, LineFactor);
}

void tElement::PrintDraw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale,
                         int32_t PctX, int32_t PctY, int32_t LineFactor, int32_t CharAdd, bool Mono)
{
    if (!Visible)
        return;
    const int32_t x0 = X0 + RoundHalfEven(static_cast<double>(X) * PctX / 100.0);
    const int32_t y0 = Y0 + RoundHalfEven(static_cast<double>(Y) * PctY / 100.0);
    if (Primitives != nullptr)
        for (tBaseRec* primitive : *Primitives)
            primitive->PrintDraw(Canvas, x0, y0, WScale, HScale, PctX, PctY, LineFactor, CharAdd, Mono);
    if (Children != nullptr)
        for (tBaseRec* child : *Children)
            child->PrintDraw(Canvas, x0, y0, WScale, HScale, PctX, PctY, LineFactor, CharAdd, Mono);
}

void tElement::GetInfo(QString& Title, QString& Text)
{
    Title.clear();
    Text.clear();
}

void tElement::GetExInfo(QString& Title, QString& Text)
{
    Title.clear();
    Text.clear();
}

void tElement::AddPrimitive(tBaseRec* Primitive)
{
    if (Primitives == nullptr)
        Primitives = new tBaseRecList;
    Primitives->Add(Primitive);
}

// Parent is not set here; LinkParent does that for the whole subtree.
void tElement::AddChild(tElement* Element)
{
    if (Children == nullptr)
        Children = new tBaseRecList;
    Children->Add(Element);
}

void tElement::DragTo(int32_t X, int32_t Y, int32_t WScale, int32_t HScale)
{
    if (!Movable || WScale == 0 || HScale == 0)
        return;
    const int32_t dX = X - DeviceX;
    const int32_t dY = Y - DeviceY;
    DeviceX = X;
    DeviceY = Y;
    // The scales are pixels per 1000 page units, so 10 pixels at a scale of 500 move the origin by
    // 20 units. A zero scale was turned away above because of this division.
    this->X += RoundHalfEven(1000.0 * dX / WScale);
    this->Y += RoundHalfEven(1000.0 * dY / HScale);
    Compose();
}

void tElement::Build()
{
    if (Children != nullptr)
        for (tBaseRec* child : *Children)
            static_cast<tElement*>(child)->Build();
}

void tElement::LinkParent()
{
    if (Children == nullptr)
        return;
    for (tBaseRec* child : *Children) {
        auto* element = static_cast<tElement*>(child);
        element->Parent = this;
        element->LinkParent();
    }
}

void tElement::Compose()
{
    // Clearing first lets Compose run repeatedly without piling up primitives.
    ClearPrimitives();
    if (Children != nullptr)
        for (tBaseRec* child : *Children)
            static_cast<tElement*>(child)->Compose();
}

tElement* tElement::HitTest(int32_t X, int32_t Y)
{
    // An invisible element hides its whole subtree from hits, as it does from drawing.
    if (!Visible)
        return nullptr;
    if (Children != nullptr)
        for (tBaseRec* child : *Children)
            if (tElement* hit = static_cast<tElement*>(child)->HitTest(X, Y))
                return hit;
    // The hit area is a square with its edges excluded: a radius of 10 accepts offsets from -9 to
    // 9.
    if (DeviceX - HitRadius < X && X < DeviceX + HitRadius && DeviceY - HitRadius < Y
        && Y < DeviceY + HitRadius)
        return this;
    return nullptr;
}

void tElement::Rebuild()
{
    // The old children must go before Build adds new ones, and Compose comes last so that it
    // reaches them. Pointers to former children are invalid afterwards.
    ClearChildren();
    ClearPrimitives();
    Build();
    Compose();
}

tDrawing::tDrawing(const QString& Name)
    : tElement(nullptr, Name)
{
}

void tDrawing::DragTo(int32_t, int32_t, int32_t, int32_t)
{
}
