#pragma once

#include "graphics/display/Element.h"

#include <QString>

#include <cstdint>

/// A free text of a page (titles, names, dates), drawn at the element's own
/// position. Without SetFont it records no text style, so it takes whatever
/// font the replay left on the canvas; without SetAlign no alignment.
class tTextElement : public tElement {
public:
    /// The text is converted for the current language (Greek characters
    /// become numeric character references); position in page units
    /// relative to the parent.
    tTextElement(tElement* Parent, int32_t X, int32_t Y, const QString& Text);

    void Compose() override;

    /// Replaces the text as it stands, unconverted.
    virtual void SetText(const QString& text);
    virtual void SetAlign(uint16_t align);
    virtual void SetColor(tColorRef color);
    /// Font name, character set, style and size in points.
    virtual void SetFont(const QString& fontName, uint16_t charset, uint16_t style, uint16_t size);

    /// The text drawn until the next Compose: Text, or Text shortened by
    /// the page so that nothing else of the page runs through it.
    void ShowText(const QString& shown);

    QString Text;
    /// The page keeps this text clear of what else it draws (a name that
    /// might run into the wheel): see tChartGraph.
    bool KeepClear = false;
    bool HasFont = false;
    bool HasAlign = false;
    QString FontName;
    tColorRef Color = 0;
    uint16_t Align = 0;
    uint16_t Charset = 0;
    uint16_t Style = 0;
    uint16_t Size = 0;  // points
};
