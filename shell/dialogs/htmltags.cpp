/*
 * Builds font markup around a text, writing only what differs from a base font and colour. Setting
 * an attribute normalises it to a leading "$" and, in the font tag, also sets the colour that
 * Render later compares with the base.
 */
#include "shell/dialogs/htmltags.h"

#include <QStringList>

void tHtmlTag::SetAttribute(const QString& attribute)
{
    attribute_ = attribute.startsWith(QLatin1Char('$')) ? attribute : QLatin1Char('$') + attribute;
}

QString tHtmlTag::GetAttribute() const { return attribute_; }

void tHtmlTag::SetText(const QString& text) { text_ = text; }

QString tHtmlTag::Render() const { return text_; }

tHtmlTagFont::tHtmlTagFont(const QFont& base, const QColor& baseColor)
    : base_(base), baseColor_(baseColor), font_(base), color_(baseColor)
{
}

void tHtmlTagFont::SetAttribute(const QString& attribute)
{
    tHtmlTag::SetAttribute(attribute);
    // "$FF8000" becomes "#FF8000" for QColor. Text that is no colour leaves color_ as it was,
    // though attribute_ already holds the new text.
    const QColor c(QLatin1Char('#') + attribute_.mid(1));
    if (c.isValid())
        color_ = c;
}

QString tHtmlTagFont::GetAttribute() const
{
    // Built from color_, not from attribute_, so it also reflects SetColor: red 255, green 128,
    // blue 0 gives "$FF8000".
    return QStringLiteral("$%1%2%3")
        .arg(color_.red(), 2, 16, QLatin1Char('0'))
        .arg(color_.green(), 2, 16, QLatin1Char('0'))
        .arg(color_.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

int tHtmlTagFont::SizeCode(int points)
{
    if (points <= 8)
        return 1;
    if (points <= 10)
        return 2;
    if (points == 11)
        return 3;
    if (points == 12)
        return 4;
    if (points <= 14)
        return 5;
    if (points <= 18)
        return 6;
    return 7;
}

QString tHtmlTagFont::Render() const
{
    if (text_.isEmpty())
        return text_;
    QStringList attributes;
    if (font_.family() != base_.family())
        attributes << QStringLiteral("face=") + font_.family();
    if (color_.rgb() != baseColor_.rgb())
        attributes << QStringLiteral("color=") + GetAttribute();
    // With a base of 12 points, a font of 18 points adds "size=6".
    if (font_.pointSize() != base_.pointSize())
        attributes << QStringLiteral("size=%1").arg(SizeCode(font_.pointSize()));
    if (attributes.isEmpty())
        return text_;
    return QStringLiteral("<font ") + attributes.join(QLatin1Char(' ')) + QLatin1Char('>') + text_
           + QStringLiteral("</font>");
}
