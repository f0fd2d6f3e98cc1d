/*
 * Works out where a search starts and runs case-insensitive find and replace on strings and
 * documents, keeping no state between calls.
 */
#include "shell/TextSearch.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace TextSearch {

int FindStart(int selectionStart, int selectionLength, int caret)
{
    return selectionLength > 0 ? selectionStart + 1 : std::max(caret, 0);
}

int ReplaceFindStart(int selectionStart, int selectionLength, int caret, int textLength)
{
    const int start = FindStart(selectionStart, selectionLength, caret);
    // In a text of 100 characters a start of 90 is kept and 91 becomes 0.
    return start > textLength - 10 ? 0 : start;
}

int Find(const QString& text, const QString& what, int from)
{
    if (what.isEmpty() || from < 0 || from > text.size())
        return -1;
    return int(text.indexOf(what, from, Qt::CaseInsensitive));
}

int ReplaceAll(QTextDocument& document, const QString& what, const QString& with)
{
    if (what.isEmpty())
        return 0;
    int count = 0;
    QTextCursor edit(&document);
    edit.beginEditBlock();
    QTextCursor found = document.find(what, 0);
    while (!found.isNull()) {
        // Replacing keeps the format of the replaced text's start.
        found.insertText(with);
        ++count;
        // The search resumes behind the inserted text, so a replacement that itself contains the
        // searched word is not replaced again.
        found = document.find(what, found.position());
    }
    edit.endEditBlock();
    return count;
}

}  // namespace TextSearch
