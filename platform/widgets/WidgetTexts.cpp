/*
 * Looks up a text by number in one replaceable function, falling back to the caller's English when
 * it yields nothing.
 */
#include "platform/widgets/WidgetTexts.h"

namespace WidgetTexts {

namespace {

tSource& source()
{
    static tSource current;
    return current;
}

}  // namespace

void SetSource(tSource s) { source() = std::move(s); }

QString Text(int n, const QString& english)
{
    const QString text = source() ? source()(n) : QString();
    return text.isEmpty() ? english : text;
}

}  // namespace WidgetTexts
