#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

/// A cookie the response sets.
struct tCookie {
    QString Name;
    QString Value;
    QString Path;
    QString Domain;
    QDateTime Expires;
    bool Secure = false;
};

/// The answer to a request: the page text, its content type and the
/// cookies it sets. Plain data the caller owns.
class tWebResponse {
public:
    virtual ~tWebResponse() = default;

    QString Content;
    QString ContentType;
    QList<tCookie> Cookies;
};
