#pragma once

#include <QString>

class tAstroHTMLpage;
class tTagParams;

/// The chart images of a page shown from a file: the page cannot address a
/// chart-image service, so its image tag asks this object to draw the image
/// into the generated-pages folder and answer the element that shows it.
/// The chart graphics fill it; until then a page leaves its images out.
class tChartImages {
public:
    virtual ~tChartImages() = default;
    /// The replacement of one image tag of the page: an img element of a
    /// file written now, or nothing when the image cannot be drawn.
    virtual QString ImageTag(tAstroHTMLpage& page, tTagParams& params) = 0;
};

/// Draws nothing: every image tag is left out of the page.
class tNoChartImages : public tChartImages {
public:
    QString ImageTag(tAstroHTMLpage&, tTagParams&) override { return {}; }
};
