#pragma once

#include "web/pages/HtmlText.h"

#include <QString>

/// A request for a chart page: an address "/cgi-bin/astro/" + action + path
/// info with a query, as the links and forms of the pages write it, or the
/// in-process request of a browser window. Plain data the caller owns.
class tWebRequest {
public:
    virtual ~tWebRequest() = default;

    QString Method;      // "GET", "POST" or empty (none)
    QString PathInfo;    // "/natal01", "/natal/x" ...; may be empty
    QString Query;       // the text after "?"
    QString Content;     // posted form data
    QString CookieHeader;

    tRequestFields QueryFields() const { return ParseQuery(Query); }
    tRequestFields ContentFields() const { return ParseQuery(Content); }
    tRequestFields CookieFields() const { return ParseCookies(CookieHeader); }
    /// The fields the pages read: the posted content for POST, else the query.
    tRequestFields Fields() const;
};
