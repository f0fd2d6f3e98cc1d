#pragma once

#include "shell/ReportSections.h"
#include "shell/ReportSectionsEnv.h"

#include "engine/chart/DateTimeRec.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class QPrinter;
class TQVRichEdit;
class tAspectsCollection;
class tChart;
class tTransitsCollection;

/// A printed report of a chart or a pair of charts: fixed blocks laid out
/// in a rich edit of its own (never shown) in the order the caller asks for
/// them, then printed with the page header and footer of the text windows.
/// A printout lives for one print command. It reads the caller's charts
/// and lists, which must outlive it, and neither copies nor changes them.
class TChartPrint {
public:
    TChartPrint(const tChart& first, const tChart* second, tReportEnv env);
    virtual ~TChartPrint();
    TChartPrint(const TChartPrint&) = delete;
    TChartPrint& operator=(const TChartPrint&) = delete;

    /// Tab stops at the running sums of the seven widths (character units
    /// of one tenth of "mm mm nnnm" in the settings font).
    void SetTabs(const std::array<int, 7>& widths);
    /// Identity block of the first chart.
    void print_header();
    /// Positions, cusps, sign qualities and house positions.
    void print_planets();
    /// The aspect table of the printout's aspect list with its totals
    /// (nothing without a list).
    void print_totals();
    /// Title and aspect table.
    virtual void print_aspects();
    /// Interpretation texts.
    virtual void print_analysis();
    /// The print commands of the chart windows: Chart (header, planets
    /// when asked for, aspects), Analysis (header, interpretation) or All
    /// (header, planets when asked for, aspects, interpretation).
    enum class tReport { Chart, Analysis, All };
    /// Lays out the blocks of a print command, then prints on the printer
    /// (the program's when null); the pages printed. A long printout is
    /// written and printed a piece at a time behind a progress dialog with
    /// Cancel, so that its memory stays bounded; a cancelled one prints
    /// nothing (0).
    int PrintReport(tReport report, bool withPlanets, QPrinter* printer = nullptr);
    /// Prints the text as one job on the program's printer (asking for a
    /// printer first when none is known); the pages printed.
    int Print();
    /// The same on a given printer; returns the pages printed.
    int PrintOn(QPrinter& printer);
    /// The job's title: name, first name and comment of the first chart.
    QString JobTitle() const;

    QString PlainText() const;

    std::unique_ptr<TQVRichEdit> RichEdit;
    const tChart& FirstChart;
    const tChart* SecondChart;
    const tAspectsCollection* Aspects = nullptr;
    std::array<int, 7> Widths{};

protected:
    /// Whether the printout is long enough to be printed in pieces.
    virtual bool IsLong() const { return false; }
    /// After a slice of a long table, part (0 to 1) of it written: prints
    /// the pages filled and moves the progress when printing in pieces;
    /// false once the user cancelled.
    bool SliceWritten(double part);
    void Line(const QString& text);
    QString T(int n) const { return env_.GetText(n); }
    /// The name of a point of the first chart.
    QString PointName(int id) const;
    QString AspectName(int kind) const;
    /// The first width becomes 0 and the tabs are set (before a title or
    /// an interpretation, which start at the left edge).
    void ResetFirstWidth();
    /// "Aspects of" and the first chart's name, first name and comment.
    QString AspectsTitle() const;
    void AppendAnalysis(const QString& markup);
    /// The interpretation of the first chart alone, from the texts section
    /// of a module.
    void PrintChartAnalysis(int module);
    /// The texts section of a module from the settings.
    int Section(int module) const;

    tReportEnv env_;
    tReportSections report_;

private:
    /// The blocks of a print command into the rich edit.
    void WriteReport(tReport report, bool withPlanets);
    int PrintInPieces(tReport report, bool withPlanets, QPrinter* printer);

    std::function<bool(double part)> sliceWritten_;  // while printing in pieces
    bool stopped_ = false;
};

/// The printout of a transits window: its transit list, four lines each,
/// and the transit interpretation.
class tTransitsPrint : public TChartPrint {
public:
    tTransitsPrint(const tChart& first, const tChart* second, const tTransitsCollection* transits, tReportEnv env);
    void print_aspects() override;
    void print_analysis() override;

    const tTransitsCollection* Transits;
    /// Transits beyond which the printout is printed in pieces (some
    /// hundred pages).
    static constexpr int LongList = 2000;

protected:
    bool IsLong() const override;
};

/// The printout of a synastry: the window's aspect list between the two
/// charts and its interpretation.
class tPrintCompare2 : public TChartPrint {
public:
    tPrintCompare2(const tChart& first, const tChart* second, const tAspectsCollection& aspects, tReportEnv env);
    void print_aspects() override;
    void print_analysis() override;
};

/// Compare to day: the aspects of the day chart to the birth chart.
class tPrintCompareDay : public tPrintCompare2 {
public:
    using tPrintCompare2::tPrintCompare2;
    void print_analysis() override;
};

/// A return compared with the birth chart (solar or lunar by the second
/// chart's type).
class tPrintRevCompare : public tPrintCompare2 {
public:
    using tPrintCompare2::tPrintCompare2;
    void print_analysis() override;
};

/// A progression compared with the birth chart.
class tPrintProgCompare : public tPrintCompare2 {
public:
    using tPrintCompare2::tPrintCompare2;
    void print_analysis() override;
};

/// The printout of a return window (its first chart the return chart):
/// the interpretation of the return's own texts section.
class tprintSunReturn : public TChartPrint {
public:
    tprintSunReturn(const tChart& first, const tChart* second, int age, tReportEnv env);
    void print_analysis() override;

    int Age;
};

/// The printout of a progression window (its first chart the progressed
/// chart): the interpretation of the progression's texts section.
class tPrintprogression : public TChartPrint {
public:
    tPrintprogression(const tChart& first, const tChart* second, const tDateTimeRec& progDate, tReportEnv env);
    void print_analysis() override;

    tDateTimeRec ProgDate;
};
