/*
 * Sorts an address into a kind of handling. Frame, about and data addresses, and those not
 * recognised as requests, keep the default Pass; the others are cut into group, action and path
 * info. The group then picks the kind, and an unknown group, or one with no separator after it,
 * gives Cancel.
 */
#include "web/actions/BrowserRoute.h"

#include <QUrl>

namespace {

/// The text up to the first "\", else up to the first "/", and the text
/// after it; false when the text has neither.
bool SplitAtSeparator(const QString& text, QString& head, QString& tail)
{
    qsizetype cut = text.indexOf(QLatin1Char('\\'));
    if (cut < 0)
        cut = text.indexOf(QLatin1Char('/'));
    if (cut < 0)
        return false;
    head = text.left(cut);
    tail = text.mid(cut + 1);
    return true;
}

}  // namespace

tBrowserRoute RouteAddress(const QUrl& url, bool mainFrame)
{
    tBrowserRoute route;
    if (!mainFrame || url.scheme() == QLatin1String("about") || url.scheme() == QLatin1String("data"))
        return route;
    QString path;
    if (url.scheme() == QLatin1String("file")) {
        path = url.path(QUrl::FullyDecoded);
        if (!path.startsWith(QLatin1String("/cgi-bin/")))
            return route;
    } else {
        path = QUrl::fromPercentEncoding(
            url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::FullyEncoded).toUtf8());
    }
    const qsizetype at = path.indexOf(QLatin1String("cgi-bin"));
    if (at < 0)
        return route;
    // The query stays encoded: the request's field parser decodes it.
    if (url.hasQuery())
        route.Query = url.query(QUrl::FullyEncoded);
    // Skips the 7 letters of "cgi-bin" and one separator: "/cgi-bin/astro/natal/x" leaves
    // "astro/natal/x", so the group is "astro", Action "natal" and PathInfo "x".
    const QString rest = path.mid(at + 8);
    QString group;
    QString tail;
    if (!SplitAtSeparator(rest, group, tail)) {
        route.Kind = tBrowserRoute::Cancel;
        return route;
    }
    // Without a further separator the one name serves as both: "astro/natal01" gives "natal01" for
    // Action and PathInfo.
    if (!SplitAtSeparator(tail, route.Action, route.PathInfo)) {
        route.Action = tail;
        route.PathInfo = tail;
    }
    if (group == QLatin1String("astro"))
        route.Kind = tBrowserRoute::Astro;
    else if (group == QLatin1String("graphic"))
        route.Kind = tBrowserRoute::Graphic;
    else
        route.Kind = tBrowserRoute::Cancel;
    return route;
}
