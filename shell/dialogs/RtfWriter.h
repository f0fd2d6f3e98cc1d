#pragma once

#include <QByteArray>

class QTextDocument;

/// Writes a rich-text document as RTF 1.x (the format word processors
/// exchange; Qt reads and writes none): a font table and a colour table of
/// what the text uses, one paragraph per block with its tab stops (\tx, in
/// twips) and its runs with font, size (\fs, half points), bold, italic,
/// underline and colour. Characters beyond ASCII are written as \uN with
/// "?" as the fallback character. Used for "*.rtf" saves and for RTF on the
/// clipboard.
namespace RtfWriter {

/// Tab positions (and pixel-sized fonts) are taken at the screen's logical
/// resolution, the one text documents are laid out in on screen (96 pixels
/// per inch without a screen).
QByteArray Write(const QTextDocument& doc);
/// The same at a given resolution of the document's pixels.
QByteArray Write(const QTextDocument& doc, double pixelsPerInch);

}  // namespace RtfWriter
