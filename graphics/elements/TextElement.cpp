/*
 * Records one text at the element's own origin, with its style, colour and alignment set ahead of
 * it. The setters just store values for the next Compose, while ShowText changes the text output
 * already recorded and leaves Text alone, so the next Compose brings the full text back.
 */
#include "graphics/elements/TextElement.h"

#include "engine/chart/TextHelpers.h"
#include "graphics/display/Primitives.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/ElementEnv.h"

tTextElement::tTextElement(tElement* Parent, int32_t X, int32_t Y, const QString& Text)
    : tElement(Parent, QStringLiteral("TextElement")),
      Text(QString::fromStdString(HtmlEncodeGreek(ChartElementEnv().LanguageNumber(), Text.toStdString())))
{
    // The parameters hide the members of the same name, so this-> is needed to reach X and Y.
    this->X = X;
    this->Y = Y;
}

void tTextElement::Compose()
{
    tElement::Compose();
    tRecordElement recorder(this);
    // Size is in points and is recorded in hundredths: 12 becomes 1200.
    if (HasFont)
        recorder.SetTextStyle(FontName, Charset, Style, Size * 100);
    recorder.SetTextColor(Color);
    if (HasAlign)
        recorder.SetTextAlign(Align);
    recorder.TextOut(0, 0, Text);
}

void tTextElement::SetText(const QString& text)
{
    Text = text;
}

namespace {

// The text output Compose recorded, or null before the first Compose.
tTextOut* RecordedText(tBaseRecList* primitives)
{
    if (primitives == nullptr)
        return nullptr;
    // Searched from the end, so the text recorded last is the one found.
    for (int i = primitives->Count() - 1; i >= 0; --i)
        if (auto* text = dynamic_cast<tTextOut*>(primitives->Items(i)))
            return text;
    return nullptr;
}

}  // namespace

void tTextElement::ShowText(const QString& shown)
{
    if (tTextOut* text = RecordedText(Primitives))
        text->Text = shown;
}

void tTextElement::SetAlign(uint16_t align)
{
    Align = align;
    HasAlign = true;
}

void tTextElement::SetColor(tColorRef color)
{
    Color = color;
}

void tTextElement::SetFont(const QString& fontName, uint16_t charset, uint16_t style, uint16_t size)
{
    FontName = fontName;
    Charset = charset;
    Style = style;
    Size = size;
    HasFont = true;
}
