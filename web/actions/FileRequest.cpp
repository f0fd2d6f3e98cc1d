/*
 * Stores request texts by number and copies the query and path info into the named fields, which
 * code holding a plain tWebRequest reads.
 */
#include "web/actions/FileRequest.h"

void tFileRequest::SetStringVariable(int index, const QString& text)
{
    if (index < 0 || index >= VariableCount)
        return;
    variables_[static_cast<std::size_t>(index)] = text;
    if (index == QueryVariable)
        Query = text;
    else if (index == PathInfoVariable)
        PathInfo = text;
}

QString tFileRequest::GetStringVariable(int index) const
{
    return index < 0 || index >= VariableCount ? QString() : variables_[static_cast<std::size_t>(index)];
}
