#pragma once

#include <QList>
#include <QString>

// Conversions of the small HTML-like markup that interpretation texts and
// some numbered texts are stored in: tags between "<" and ">" — "br", "p"
// and "/p", "b", "i", "u" and their closing forms, and "font"/"/font"
// (attributes ignored). Web pages show the markup as it is; the text
// windows need it as rich text and a few places as plain text. None of
// these routines reports anything; every input gives a defined result.

// Every "<br>", in any letter case, becomes CR LF.
QString BrToLineBreaks(const QString& text);
// Every CR LF becomes "<br>", then every remaining CR; a lone LF stays.
QString LineBreaksToBr(const QString& text);
// The text of an edit field as stored markup: every line break, whether
// CR LF, CR or LF (Qt's text edits give LF), becomes one "<br>".
QString EditTextToBr(const QString& text);
// Stored markup as the text of an edit field: every "<br>" becomes LF.
QString BrToEditText(const QString& text);

// The RTF of one tag (the text between "<" and ">"): the tag is
// lower-cased and cut at its first blank; unknown tags come back as they
// were, with their brackets.
QString TagToRtf(const QString& tag);
// CR LF for "br" and "p", nothing for every other tag.
QString TagToText(const QString& tag);

// A whole RTF document: "{\rtf1\ansi\ansicpg1252\deff0", the text with
// every tag replaced by TagToRtf, "}". A "<" that is the text's last
// character is text; a tag without ">" runs to the end of the text.
// "\", "{" and "}" of the text are escaped so the document stays whole.
QString MarkupToRtf(const QString& text);
// The text with every tag replaced by TagToText.
QString MarkupToText(const QString& text);

// One stretch of equally formatted text, the form a rich-text document
// (QTextCursor::insertText with a matching character format) appends
// directly. Line breaks are "\n" (a new paragraph), tabs "\t".
struct tMarkupRun {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const tMarkupRun&) const = default;
};

// The text as formatted runs, with the same reading of the markup as
// MarkupToRtf: "b"/"/b", "i"/"/i", "u"/"/u" switch a format on and off
// (they need not nest), "br" breaks the line, "p" leaves an empty line,
// "/p", "font" and "/font" vanish, other tags stay as text. Line breaks
// inside the text itself are ignored, as rich text ignores them.
QList<tMarkupRun> MarkupToRuns(const QString& text);
