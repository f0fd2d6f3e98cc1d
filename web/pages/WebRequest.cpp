/*
 * Selects a request's field source by its method.
 */
#include "web/pages/WebRequest.h"

tRequestFields tWebRequest::Fields() const
{
    // "post" matches too; an empty Method reads Query.
    return Method.compare(QLatin1String("POST"), Qt::CaseInsensitive) == 0 ? ContentFields() : QueryFields();
}
