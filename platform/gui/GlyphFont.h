#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

/// One code of the glyph font: a Latin-1 code as the points table stores it
/// and the Unicode text drawn for it.
struct tGlyphCode {
    int Code;              // Latin-1 code, 0..255
    const char32_t* Text;  // the Unicode symbol(s) drawn for the code
    const char* Meaning;   // what the symbol stands for, for messages and tests
};

/// The program's glyph font "Quintara". It does not exist as a font file:
/// each code of the code page is drawn as a Unicode astrological symbol taken
/// from free fonts (DejaVu Sans first, FreeSerif for what DejaVu lacks). Used
/// by every canvas back end when the current font name is the glyph font.
class tGlyphFont {
public:
    /// True when the font name is the glyph font (case does not matter).
    static bool IsGlyphFontName(const QString& fontName);

    /// The code page, in the order of data/glyphs/codepage.tsv.
    static const std::vector<tGlyphCode>& CodePage();

    /// The Unicode text drawn for a string of glyph codes; a code not on the
    /// code page draws as itself.
    static QString ToUnicode(const QString& codes);

    /// The real fonts that draw the symbols, in fallback order.
    static QStringList Families();

    /// A font of the given pixel size that draws the symbols.
    static QFont Font(int pixelSize);
};
