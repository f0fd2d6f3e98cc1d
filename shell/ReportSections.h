#pragma once

#include "shell/ReportSectionsEnv.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <span>

class QTextDocument;
class tAspectsCollection;
class tChart;
class tTransitrec;
class tTransitsCollection;
class tValueRec;

/// The sections of a text chart report: each appends its lines to the end
/// of a rich-text document, columns separated by tabs that line up on the
/// stops set from the eight column widths (character units of one tenth of
/// "mm mm nnnm" in the settings font). Angles are written as degrees and
/// minutes (D.MM) and numbers right-aligned in fixed widths.
///
/// Works on a chart the caller owns (the window's computed copy, which the
/// "name" and "header" sections may give its date and time as name) and on
/// the caller's aspect list, which the "aspects" section fills.
class tReportSections {
public:
    tReportSections(const tReportEnv& env, QTextDocument& doc);

    void SetChart(tChart* chart) { chart_ = chart; }
    void SetAspects(tAspectsCollection* aspects) { aspects_ = aspects; }
    tChart* Chart() const { return chart_; }
    const tReportEnv& Env() const { return env_; }
    QTextDocument& Document() const { return doc_; }

    /// Widths of the eight tab columns in character units.
    std::array<int, 8> ColumnWidths{8, 8, 8, 8, 8, 8, 8, 8};
    /// One tenth of the width of "mm mm nnnm" in the settings font (pixels).
    double CharUnit() const;
    /// Tab stops at the running sums of the column widths (the sum kept in
    /// one byte, as the widths are small) times the character unit.
    void SetTabs();

    void Name();
    void Header();
    void List();
    void Planets();
    void PlanetsExt();
    void PlanetHouse();
    void TableAspects();
    void SignTypes();
    void Values();
    void Numero();
    void Chinese();
    void Analysis();

    /// The identity block of a chart: name, sex, place, date and time,
    /// Julian day, zone, sidereal time and coordinates, an empty line.
    QStringList HeaderLines(const tChart& chart) const;

    void Line(const QString& text);
    /// Writes the lines of count items (linesOf appends item i's lines) a
    /// slice of items at a time: one insert per slice keeps a table of a
    /// hundred thousand items quick and small. After each slice sliceDone
    /// is told how many items are written; answering false stops the
    /// writing, and then this answers false.
    bool LinesInSlices(int count, const std::function<void(int item, QStringList& lines)>& linesOf,
                       const std::function<bool(int written)>& sliceDone);
    /// The three moment lines of a transit's table entry: its start, exact
    /// moment and end (dates and times in universal time).
    static void TransitMoments(const tTransitrec& transit, QStringList& lines);
    /// Widens widths (character units, one per tab column) so that every
    /// field of lines that a tab follows ends at least a unit before its
    /// tab stop: a field wider than its column would push the rest of its
    /// line to a later stop, out of its column. Fields are measured in the
    /// settings font.
    void WidenToFit(std::span<int> widths, const QStringList& lines) const;
    /// The lines whose fields a transits table's columns must hold: the
    /// heading, each distinct first line of a transit (firstLine) without
    /// its last field, and the moment lines of one transit.
    static QStringList TransitColumnLines(const tTransitsCollection& transits, const QString& heading,
                                          const std::function<QString(const tTransitrec&)>& firstLine);
    /// Items written at a time by LinesInSlices.
    static constexpr int SliceItems = 500;
    QString T(int n) const { return env_.GetText(n); }

private:
    void GiveUnnamedChartItsDate();
    QString PointName(int id) const;
    QString SignAbbr(int sign) const;
    /// Sets the first widths (the others stay) and the tab stops.
    void SetWidths(std::initializer_list<int> widths);
    /// Sign abbreviation, a tab and the D.MM position in the sign (5.2).
    QString SignAndPosition(double lonDeg) const;
    /// "Zodiac in degrees" and the zodiac offset's position in its sign.
    QString ZodiacText() const;
    QString AspectAbbr(int kind) const;
    QString HouseSystemText(bool blankBeforeOrb) const;

    const tReportEnv& env_;
    QTextDocument& doc_;
    tChart* chart_ = nullptr;
    tAspectsCollection* aspects_ = nullptr;
};

/// The positive and negative totals of a chart's values per life domain,
/// from the texts section its chart type selects (both zeroed first).
/// False, with what could not be read in error, when the value rows cannot
/// be read.
bool ChartValueTotals(const tChart& chart, const tReportEnv& env, tValueRec& positive, tValueRec& negative,
                      QString& error);
