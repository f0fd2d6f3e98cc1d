#pragma once

#include <QString>

class QUrl;

/// What a browser window does with an address it is about to open.
struct tBrowserRoute {
    enum tKind {
        Pass,     // let the view open it (pages, files, about:blank)
        Cancel,   // a request address of a group nobody serves
        Astro,    // run the in-process action Action
        Graphic,  // a chart-image request: not served in-process
    };
    tKind Kind = Pass;
    QString Action;    // "natal01", "natal" ...
    QString PathInfo;  // the action's template name: "natal01", "x" ...
    QString Query;     // the raw query, without "?"
};

/// Routes an address: request addresses are those holding "cgi-bin" (a
/// page's in-page links arrive as file:///cgi-bin/...: a file address is a
/// request only when its path begins with "/cgi-bin/", so a page whose
/// documents folder lies under a folder of that name still opens). The
/// text after "cgi-bin" and one separator is group/action[/path info]
/// with an optional "?query"; "\" counts as "/". Navigations of frames
/// other than the main one always pass.
tBrowserRoute RouteAddress(const QUrl& url, bool mainFrame = true);
