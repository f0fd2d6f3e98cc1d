#pragma once

#include "web/actions/WebResponse.h"
#include "web/pages/WebRequest.h"

#include <QString>

#include <array>

/// The request of an in-process action: a browser window fills it from the
/// address it intercepted and hands it to the action, no web server
/// involved. Of its 25 text variables only the query (3) and the path info
/// (4) are ever set; the method is none, so the page reads its fields from
/// the query. Owned by the browser window.
class tFileRequest : public tWebRequest {
public:
    static constexpr int QueryVariable = 3;
    static constexpr int PathInfoVariable = 4;
    static constexpr int VariableCount = 25;

    /// Sets one text variable; an index outside 0..24 is ignored.
    void SetStringVariable(int index, const QString& text);
    /// The stored text of a variable; empty outside 0..24.
    QString GetStringVariable(int index) const;

private:
    std::array<QString, VariableCount> variables_;
};

/// The response of an in-process action: the page text alone. Cookies and
/// headers an action sets are kept but never read. Owned by the browser
/// window, which reuses it for every action it runs.
class tFileResponse : public tWebResponse {
public:
    QString GetContent() const { return Content; }
    void SetContent(const QString& text) { Content = text; }
};
