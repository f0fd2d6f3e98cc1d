#pragma once

#include "web/pages/AstroHTMLpage.h"

#include <memory>

class tParms;
class tPrevCollection;
class tTransitParms;
class tTransitsCollection;

/// The page variants of the two-chart techniques. Each replaces the table,
/// header and analysis tags of the chart page; every other tag is the chart
/// page's. The first chart (C1) is the natal chart, the second (C2) the day,
/// partner, previsions or return chart; a chart not yet computed is
/// computed when a tag needs it. Lists and parameters belong to the caller.

/// Compare to day: the aspects of the day chart's points to the natal points.
class tCompdayHTMLpage : public tAstroHTMLpage {
public:
    using tAstroHTMLpage::tAstroHTMLpage;
    QString TableTag(tTagParams& params) override;
    QString HeaderTag(tTagParams& params) override;
    QString AnalysisTag(tTagParams& params) override;

protected:
    /// The second chart computed, or none.
    tChart* Computed(tChart* chart) const;
    /// C1's names, C1's moment with its zone and Julian day, then C2's
    /// moment (with the computer's zone offset in the current month, else
    /// in GMT) and Julian day.
    QString CompareHeader();
    /// The aspects of C2's points to C1's, scored by their orbs.
    void DayAspects(tAspectsCollection& aspects) const;
};

/// Synastry: the aspects between the points of two birth charts.
class tComp2HTMLpage : public tAstroHTMLpage {
public:
    using tAstroHTMLpage::tAstroHTMLpage;
    QString TableTag(tTagParams& params) override;
    QString HeaderTag(tTagParams& params) override;
    QString AnalysisTag(tTagParams& params) override;

private:
    /// The aspects between the two charts, scored (the second computed when
    /// needed); false without a second chart.
    bool CompareAspects(tAspectsCollection& aspects);
    QString Label(const tChart& chart) const;
    QString Block(const tChart& chart) const;
};

/// Previsions: C2 takes the moment of the parameters; the table is the
/// compare-to-day table, the analysis is empty.
class tPrevHTMLpage : public tCompdayHTMLpage {
public:
    tPrevHTMLpage(const tWebRequest* request, tChart* firstChart, tChart* secondChart, const tPageEnv& env,
                  const tParms* parms, const tPrevCollection* previsions);
    ~tPrevHTMLpage() override;
    QString HeaderTag(tTagParams& params) override;
    QString AnalysisTag(tTagParams& params) override;

    const tParms* Parms;
    const tPrevCollection* Previsions;

private:
    std::unique_ptr<tChart> ownSecond_;  // when the caller gave no second chart
};

/// Transits: the table and analysis of the caller's transits list.
class tTransHTMLpage : public tCompdayHTMLpage {
public:
    tTransHTMLpage(const tWebRequest* request, tChart* firstChart, tChart* secondChart, const tPageEnv& env,
                   const tTransitParms* parms, const tTransitsCollection* transits);
    QString TableTag(tTagParams& params) override;
    QString HeaderTag(tTagParams& params) override;
    QString AnalysisTag(tTagParams& params) override;

    const tTransitParms* TransitParms;
    const tTransitsCollection* Transits;
};

/// Lunar return: C1 is the return chart, C2 the natal chart. The table
/// lists the return chart's planets; the analysis is empty.
class tMoonRetHTMLpage : public tAstroHTMLpage {
public:
    using tAstroHTMLpage::tAstroHTMLpage;
    QString TableTag(tTagParams& params) override;
    QString HeaderTag(tTagParams& params) override;
    QString AnalysisTag(tTagParams& params) override;

protected:
    /// The natal person's names, then the two moments, the natal or the
    /// return chart's first.
    QString ReturnHeader(bool natalFirst);
};

/// Solar return: as the lunar return, the return chart's moment first.
class tSunRetHTMLpage : public tMoonRetHTMLpage {
public:
    using tMoonRetHTMLpage::tMoonRetHTMLpage;
    QString HeaderTag(tTagParams& params) override;
};
