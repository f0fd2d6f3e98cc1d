#pragma once

#include "shell/qn_w2.h"

#include "engine/chart/Parms.h"
#include "engine/techniques/Aspects.h"

#include <initializer_list>
#include <memory>

/// Clears every command flag, then sets the flags of the given numbers
/// (1 Chart1 .. 32 Transitslinegraph, in tMenuRef's order).
void SetMenuFlags(tMenuRef& flags, std::initializer_list<int> numbers);

/// A natal chart compared with the sky of a chosen date, time and place:
/// the aspects of the day chart's points to the birth chart (transit orbs),
/// scored by orb, with the compare-to-day texts.
class TCompareDayWindow : public TTwoChartWindow {
public:
    /// natal: the birth chart; day: the chart of the chosen moment (type 6).
    TCompareDayWindow(QWidget* owner, const tChart& natal, const tChart& day, tReportEnv env);

    void UpdateMenuItems() override;
    void Display() override;
    void DisplayName() override;
    /// The two-chart table, the day chart's point first.
    void DisplayTableAspects() override;
    void DisplayAnalysis() override;
    void PrintChart() override;
    void PrintAnalysis() override;
    void PrintAll() override;

protected:
    TAstroGraphicWindow* NewBiWheel(int style) override;
};

/// The transits to a natal chart scored at regular steps: one line per step
/// with the positive, negative and total score. Its step list is shared
/// with the previsions graph, which may outlive the window.
class TPrevisionsWindow : public TTwoChartWindow {
public:
    /// parms: the start, place, step (hours) and number of steps of the
    /// previsions dialog.
    TPrevisionsWindow(QWidget* owner, const tChart& natal, const tParms& parms, tReportEnv env);

    void UpdateMenuItems() override;
    /// The name line and the previsions table; no section list.
    void Display() override;
    void DisplayTableAspects() override;
    /// The previsions graph of the window's steps (the main form's
    /// Graphics > Previsions); nothing until that graph is part of the
    /// program.
    virtual void PrevGraph();

    /// The steps; the graph keeps its own reference.
    std::shared_ptr<const tPrevCollection> Previsions() const { return previsions_; }
    /// The number of steps run (the count asked for, at most
    /// PrevisionLimits::MaxSteps).
    int StepsRun() const { return stepsRun_; }

private:
    std::shared_ptr<tPrevCollection> previsions_;
    int stepsRun_ = 0;
};

/// The previsions graph window; empty until the graph is built. It gets
/// its own reference to the steps.
using tPrevGraphOpener = std::function<void(const tChart& natal, const tChart& transit,
                                            std::shared_ptr<const tPrevCollection> previsions,
                                            const tReportEnv& env)>;
tPrevGraphOpener& PrevGraphWindow();

/// Two birth charts compared (synastry): the aspects of the first chart's
/// points to the second's (compare orbs) with the synastry texts.
class TCompare2Window : public TTwoChartWindow {
public:
    TCompare2Window(QWidget* owner, const tChart& first, const tChart& second, tReportEnv env);

    void UpdateMenuItems() override;
    void Display() override;
    void DisplayName() override;
    void DisplayAnalysis() override;
    void PrintChart() override;
    void PrintAnalysis() override;
    void PrintAll() override;

protected:
    TAstroGraphicWindow* NewBiWheel(int style) override;
};

/// How WriteAspectRows lays an aspect list out.
struct tAspectRowsLayout {
    bool SecondPointFirst = false;  // the second chart's point leads the line
    int NameChars = -1;             // point names cut to that length (-1: whole)
    int TotalsTabs = 2;             // tabs before the sums
};

/// One line per aspect (point, aspect name, point, orb in degrees and
/// minutes, score rounded half to even), the rounded scores summed by sign,
/// the sums line and an empty line. Point names are those of chart's
/// points; the list is not changed.
void WriteAspectRows(TAstroBaseWindow& window, const tChart& chart, const tAspectsCollection& aspects,
                     const tAspectRowsLayout& layout);

/// Appends the interpretation of a window's aspect list between its two
/// charts, from the texts section of an analysis module, by the routine of
/// a comparison kind. Nothing without an interpretation source.
void AppendCompareAnalysis(TAstroBaseWindow& window, int module, tReportEnv::tComparison kind);

/// Names a chart without a name after its date (name) and time (first
/// name), as the name lines of the two-chart windows show it.
void NameAfterMoment(tChart& chart);

/// Fills the technique windows of compare to day, previsions, synastry,
/// progression, the returns and mid-points into TechniqueWindows(), so
/// that the chart windows' commands open them.
void RegisterTechniqueWindows();
