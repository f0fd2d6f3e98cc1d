/*
 * Maps glyph codes to Unicode text through a 256-entry index over the code page, built once on the
 * first ToUnicode call. Font supplies the families meant for that converted text, so the two are
 * used together.
 */
#include "platform/gui/GlyphFont.h"

#include <array>

namespace {

const std::vector<tGlyphCode> codePage = {
#include "GlyphCodePage.inc"
};

// Code -> index into codePage, -1 when the code is not on the page.
std::array<int, 256> buildIndex()
{
    std::array<int, 256> index{};
    index.fill(-1);
    // If a code occurs twice, the later entry wins; codes outside 0..255 are skipped.
    for (std::size_t i = 0; i < codePage.size(); ++i)
        if (codePage[i].Code >= 0 && codePage[i].Code < 256)
            index[static_cast<std::size_t>(codePage[i].Code)] = static_cast<int>(i);
    return index;
}

}  // namespace

bool tGlyphFont::IsGlyphFontName(const QString& fontName)
{
    return fontName.trimmed().compare(QLatin1String("quintara"), Qt::CaseInsensitive) == 0;
}

const std::vector<tGlyphCode>& tGlyphFont::CodePage()
{
    return codePage;
}

QString tGlyphFont::ToUnicode(const QString& codes)
{
    static const std::array<int, 256> index = buildIndex();
    QString out;
    for (QChar c : codes) {
        const int code = c.unicode();
        const int i = code < 256 ? index[static_cast<std::size_t>(code)] : -1;
        if (i < 0) {
            out.append(c);
            continue;
        }
        // Text ends at a zero and may hold several symbols, so one code can yield more than one
        // character.
        for (const char32_t* p = codePage[static_cast<std::size_t>(i)].Text; *p != 0; ++p)
            out.append(QString::fromUcs4(p, 1));
    }
    return out;
}

QStringList tGlyphFont::Families()
{
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("FreeSerif")};
}

QFont tGlyphFont::Font(int pixelSize)
{
    QFont font;
    font.setFamilies(Families());
    // Qt rejects pixel sizes of 0 or less.
    font.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    return font;
}
