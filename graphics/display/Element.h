#pragma once

#include "graphics/display/BaseRec.h"

#include <QString>

#include <cstdint>

/// A node of a page's display tree. Its origin (X, Y) is relative to its
/// parent's origin in page units; it owns its child elements and the drawing
/// primitives it recorded in Compose, and replays both on any canvas.
/// DeviceX and DeviceY hold where the origin landed on the screen when it was
/// last painted there (device pixels); hit tests and drags use them, so
/// drawing for a printer, a metafile or a bitmap leaves them alone.
class tElement : public tBaseRec {
public:
    tElement(tElement* Parent, const QString& Name);
    ~tElement() override;
    tElement(const tElement&) = delete;
    tElement& operator=(const tElement&) = delete;

    /// Frees the element with its children and primitives.
    void FreeElement();

    void Draw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
              int32_t PctY, int32_t LineFactor) override;
    void PrintDraw(tCanvas* Canvas, int32_t X0, int32_t Y0, int32_t WScale, int32_t HScale, int32_t PctX,
                   int32_t PctY, int32_t LineFactor, int32_t CharAdd, bool Mono) override;

    /// A caption and a short description; an empty Text means nothing to show.
    virtual void GetInfo(QString& Title, QString& Text);
    /// A caption and an interpretation text; an empty Text means nothing to show.
    virtual void GetExInfo(QString& Title, QString& Text);
    /// Appends a primitive; the element owns it from now on.
    virtual void AddPrimitive(tBaseRec* Primitive);
    /// Appends a child; the element owns it from now on.
    virtual void AddChild(tElement* Element);
    /// Moves the element so that its origin lands on the device point (X, Y)
    /// where the pointer was released, then composes it again.
    virtual void DragTo(int32_t X, int32_t Y, int32_t WScale, int32_t HScale);
    virtual void Build();
    virtual void LinkParent();
    virtual void Compose();
    /// The element under the device point, the deepest and first added
    /// winning; nullptr when none.
    virtual tElement* HitTest(int32_t X, int32_t Y);
    virtual void Rebuild();

    bool Visible = true;
    bool Movable = true;
    tElement* Parent = nullptr;
    QString Name;
    int32_t X = 0;  // page units, relative to the parent's origin
    int32_t Y = 0;
    int32_t DeviceX = 0;  // device pixels, last screen painting
    int32_t DeviceY = 0;
    int32_t HitRadius = 10;  // device pixels
    tBaseRecList* Children = nullptr;
    tBaseRecList* Primitives = nullptr;

protected:
    /// Frees and drops every recorded primitive.
    void ClearPrimitives();
    /// Frees and drops every child element.
    void ClearChildren();
};

/// The root of a page: an element without parent that never moves.
class tDrawing : public tElement {
public:
    explicit tDrawing(const QString& Name);

    void DragTo(int32_t X, int32_t Y, int32_t WScale, int32_t HScale) override;
};
