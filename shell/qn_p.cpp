/*
 * Writes chart reports as tabbed text into a rich edit and prints them, at once or, for long
 * transit lists, in pieces. PrintReport leads to WriteReport, which writes the header, planets,
 * aspects and interpretation in that order; the derived classes replace the aspects or
 * interpretation step for transits, comparisons, returns and progressions. Column widths carry
 * over from one section to the next, so a section sets its tabs before its first line. The scored
 * list is passed to print_totals through the Aspects pointer. When printing in pieces is refused,
 * stopped_ makes the remaining steps fall away.
 */
#include "shell/qn_p.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Transits.h"
#include "engine/texts/ReportFormat.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/qn_w1.h"


#include <QApplication>
#include <QTextDocument>

using namespace ReportFormat;

namespace {

const QString TAB = QStringLiteral("\t");

QString Str(const std::string& s) { return QString::fromStdString(s); }

/// The hourglass while an interpretation is put together.
class tBusyCursor {
public:
    // Without an application object there is no cursor to set, so reports can also be put together
    // there.
    tBusyCursor()
    {
        if (qApp)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Restoring in the destructor covers every way out of the scope, including an exception thrown
    // by an interpretation.
    ~tBusyCursor()
    {
        if (qApp)
            QApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor twice for one setting.
    tBusyCursor(const tBusyCursor&) = delete;
    tBusyCursor& operator=(const tBusyCursor&) = delete;
};

}  // namespace

// Members are initialised in the order of their declaration, and report_ needs env_ and the edit's
// document, so both have to be declared before it.
TChartPrint::TChartPrint(const tChart& first, const tChart* second, tReportEnv env)
    : RichEdit(std::make_unique<TQVRichEdit>()),
      FirstChart(first),
      SecondChart(second),
      env_(std::move(env)),
      report_(env_, *RichEdit->document())
{
    // The text is laid out to be printed, never edited: no undo to keep.
    RichEdit->setUndoRedoEnabled(false);
    const QFont font = env_.Font();
    RichEdit->setFont(font);
    RichEdit->document()->setDefaultFont(font);
    ApplyPrintMargins(*RichEdit, env_);
    // Header and footer are drawn while printing. They reach the chart and env_ through this, so
    // the object has to stay in place as long as its edit can print.
    RichEdit->OnHeader = [this](TQVRichEdit* sender) {
        DrawPageHeader(*sender, env_, Str(FirstChart.FIRSTNAME) + QLatin1Char(' ') + Str(FirstChart.NAME), 100);
    };
    RichEdit->OnFooter = [this](TQVRichEdit* sender) { DrawPageFooter(*sender, env_); };
}

TChartPrint::~TChartPrint() = default;

// Keeps a copy in Widths, from which later sections take the columns they leave unchanged. The
// report's list is longer than the seven widths given here, so its next entry is set to zero
// before the tabs are laid out.
void TChartPrint::SetTabs(const std::array<int, 7>& widths)
{
    Widths = widths;
    std::copy(widths.begin(), widths.end(), report_.ColumnWidths.begin());
    report_.ColumnWidths[7] = 0;
    report_.SetTabs();
}

void TChartPrint::Line(const QString& text) { report_.Line(text); }

// An unknown id gives an empty name, so the row keeps its columns.
QString TChartPrint::PointName(int id) const
{
    const tPlanet* point = FirstChart.BodyById(id);
    return point ? Str(point->Name()) : QString();
}

QString TChartPrint::AspectName(int kind) const
{
    return env_.Options ? env_.Options->AspectItem(kind).NAME : QString();
}

QString TChartPrint::PlainText() const { return RichEdit->document()->toPlainText(); }

// Without options the answer is section 0.
int TChartPrint::Section(int module) const
{
    return env_.Options ? env_.Options->AnalysisSection(module) : 0;
}

// Changes the first column only. After widths of 10, 10, 10 the line starts with 0, 10, 10, and
// the others stay as the last section left them.
void TChartPrint::ResetFirstWidth()
{
    std::array<int, 7> widths = Widths;
    widths[0] = 0;
    SetTabs(widths);
}

QString TChartPrint::AspectsTitle() const
{
    return T(86) + QLatin1Char(' ') + Str(FirstChart.NAME) + QLatin1Char(' ') + Str(FirstChart.FIRSTNAME) +
           QLatin1Char(' ') + Str(FirstChart.COMMENT);
}

void TChartPrint::AppendAnalysis(const QString& markup)
{
    AppendRtf(*RichEdit, markup);
}

void TChartPrint::print_header()
{
    for (const QString& line : report_.HeaderLines(FirstChart))
        Line(line);
}

// Writes three blocks, each with its own tabs: points beside house cusps, the counts of sign
// qualities, and the houses the points stand in. Without houses the cusps and the last block are
// left out.
void TChartPrint::print_planets()
{
    const tChart& c = FirstChart;
    const tcalc2& calc = env_.GetCalc();
    SetTabs({9, 10, 8, 9, 10, 10, Widths[6]});
    Line(QString());
    Line(T(40) + QLatin1Char(' ') + Str(c.NAME) + QLatin1Char(' ') + Str(c.FIRSTNAME));
    Line(QString());
    // The house system's name is found by offset: system 2 takes text 18.
    if (c.HasHouses())
        Line(ZodiacText(c.Zodiac, [this](int n) { return T(n); }) + TAB + T(16 + c.HouseSystem));
    else
        Line(T(15));
    Line(QString());

    // Shared by points and cusps, so both show sign and degree alike. Without options the sign's
    // number stands in for its name.
    const auto signAndDegree = [&](const tPlanet& point) {
        int sign = 1;
        double inSign = 0;
        calc.SplitSignDegree(point.GetLongitude(), sign, inSign, 2);
        const QString name = env_.Options ? env_.Options->SignItem(sign).NAME : QString::number(sign);
        return name + TAB + Fixed(inSign, 5, 2);
    };
    // Row i holds body i on the left and cusp i on the right.
    for (int i = 1; i <= 12; ++i) {
        const tPlanet* point = c.BodyById(i);
        if (!point)
            continue;
        QString text = Str(point->Name()) + TAB + signAndDegree(*point);
        // Both branches end in a tab, which keeps the cusp in its column whether or not the point
        // is retrograde.
        text += point->Retrograde ? QLatin1Char(' ') + T(13) + TAB : TAB;
        if (c.HasHouses())
            if (const tPlanet* cusp = c.HouseCusp(i))
                text += Str(cusp->Name()) + TAB + signAndDegree(*cusp);
        Line(text);
    }

    tSignQualities counters{};
    calc.CountSignQualities(c, counters);
    SetTabs({15, 8, 15, Widths[3], Widths[4], Widths[5], Widths[6]});
    Line(QString());
    const QString signs = T(26) + QLatin1Char(' ');
    // Nine counters in five rows: the left column takes 0 to 4, the right one 5 to 8 and starts in
    // the second row. For j = 2 the row shows counter 1 with text 28 and counter 5 with text 32.
    for (int j = 1; j <= 5; ++j) {
        QString text = signs + T(26 + j) + TAB + FixedInt(counters[std::size_t(j - 1)], 2);
        if (j >= 2)
            text += TAB + signs + T(30 + j) + TAB + FixedInt(counters[std::size_t(j + 3)], 2);
        Line(text);
    }

    if (c.HasHouses()) {
        SetTabs({10, 10, 10, Widths[3], Widths[4], Widths[5], Widths[6]});
        Line(QString());
        // If the point or its cusp is missing, the label stays and the name is empty.
        const auto inHouse = [&](int id) {
            const tPlanet* point = c.BodyById(id);
            const tPlanet* cusp = point ? c.HouseCusp(point->HousePosition()) : nullptr;
            return T(0) + QLatin1Char(' ') + (cusp ? Str(cusp->Name()) : QString());
        };
        // Ten points in five rows: 1 beside 6, up to 5 beside 10.
        for (int j = 1; j <= 5; ++j)
            Line(PointName(j) + TAB + inHouse(j) + TAB + PointName(j + 5) + TAB + inHouse(j + 5));
    }
    Line(QString());
}

// Prints the list Aspects points to, then its positive, negative and net sums. The caller has to
// set the pointer first; with null nothing is written.
void TChartPrint::print_totals()
{
    if (!Aspects)
        return;
    SetTabs({9, 10, 9, 7, 12, Widths[5], Widths[6]});
    Line(QString());
    long long positive = 0, negative = 0;
    for (int i = 0; i < Aspects->Count(); ++i) {
        const tAspectrec& a = *Aspects->Items(i);
        // The rounded score is both printed and summed, so the totals agree with the lines above:
        // two scores of 1.4 show as 1 and add up to 2, not 3.
        const long long score = RoundEven(a.score);
        Line(PointName(a.planet1) + TAB + AspectName(a.kind) + TAB + PointName(a.planet2) + TAB + OrbDMM(a.orb, 5) +
             TAB + FixedInt(score, 5));
        if (a.score > 0)
            positive += score;
        else
            negative += score;
    }
    // Three tabs put the two partial sums in the orb column; the fourth tab of the net line puts
    // that one under the scores.
    Line(TAB + T(87) + TAB + TAB + FixedInt(positive, 5));
    Line(TAB + T(88) + TAB + TAB + FixedInt(negative, 5));
    Line(TAB + T(89) + TAB + TAB + TAB + FixedInt(positive + negative, 5));
    Line(QString());
}

// Works out the chart's own aspects afresh. The comparison and transit classes replace this step,
// since they are given their lists.
void TChartPrint::print_aspects()
{
    ResetFirstWidth();
    Line(QString());
    Line(AspectsTitle());
    Line(QString());
    tAspectsCollection fresh;
    const tcalc2& calc = env_.GetCalc();
    calc.CalcAspects(FirstChart, fresh, env_.Aspects);
    // Scoring works on the aspects just found, so it has to follow CalcAspects.
    calc.ScoreAspects(FirstChart, fresh, env_.Aspects);
    // The list is local to this call, so the pointer is cleared again below, before it could
    // outlive the list.
    Aspects = &fresh;
    print_totals();
    Aspects = nullptr;
}

void TChartPrint::print_analysis()
{
    PrintChartAnalysis(0);
}

// The module number selects the texts section. Where env_ has no interpretation function the
// section stays empty, with no error.
void TChartPrint::PrintChartAnalysis(int module)
{
    ResetFirstWidth();
    // Named, so that it lasts to the end of the method; an unnamed object would give the cursor
    // back at once.
    const tBusyCursor busy;
    if (env_.NatalAnalysis)
        AppendAnalysis(env_.NatalAnalysis(FirstChart, Section(module)));
}

// An Analysis report leaves out the planets and aspects, a Chart report leaves out the
// interpretation, and other kinds get both.
void TChartPrint::WriteReport(tReport report, bool withPlanets)
{
    print_header();
    if (report != tReport::Analysis) {
        if (withPlanets)
            print_planets();
        print_aspects();
    }
    // A print job stopped during the aspects must not go on to the interpretation.
    if (report != tReport::Chart && !stopped_)
        print_analysis();
}

// IsLong decides before anything is written, because a long report is written from within the
// print job. A null printer leaves the choice of printer to the edit's own Print.
int TChartPrint::PrintReport(tReport report, bool withPlanets, QPrinter* printer)
{
    if (IsLong())
        return PrintInPieces(report, withPlanets, printer);
    WriteReport(report, withPlanets);
    return printer ? PrintOn(*printer) : Print();
}

// Called between slices of a long list with the part done so far; false tells the writer to end. A
// refusal is final, as the callback is not asked again. Outside PrintInPieces no callback is set
// and writing goes on.
bool TChartPrint::SliceWritten(double part)
{
    if (sliceWritten_ && !stopped_ && !sliceWritten_(part))
        stopped_ = true;
    return !stopped_;
}

int TChartPrint::PrintInPieces(tReport report, bool withPlanets, QPrinter* printer)
{
    return RichEdit->PrintInPieces(
        JobTitle(), printer,
        [&](TQVRichEdit::tPieces& pieces) {
            // The callback refers to pieces, which belongs to this call only, so it is taken away
            // again as soon as the report is written.
            sliceWritten_ = [&pieces](double part) { return pieces.Written(part); };
            WriteReport(report, withPlanets);
            sliceWritten_ = nullptr;
            return !stopped_;
        },
        true, T(223));
}

QString TChartPrint::JobTitle() const
{
    return Str(FirstChart.NAME) + QLatin1Char(' ') + Str(FirstChart.FIRSTNAME) + QLatin1Char(' ') +
           Str(FirstChart.COMMENT);
}

int TChartPrint::Print()
{
    return RichEdit->Print(JobTitle(), T(223));
}

int TChartPrint::PrintOn(QPrinter& printer)
{
    return RichEdit->PrintTo(printer, JobTitle(), T(223));
}

// --- transits -------------------------------------------------------------------

tTransitsPrint::tTransitsPrint(const tChart& first, const tChart* second, const tTransitsCollection* transits,
                               tReportEnv env)
    : TChartPrint(first, second, std::move(env)), Transits(transits)
{
}

// A list of exactly LongList transits still counts as short, as does a missing one.
bool tTransitsPrint::IsLong() const { return Transits && Transits->Count() > LongList; }

void tTransitsPrint::print_aspects()
{
    if (!Transits)
        return;
    const tTransitsCollection& transits = *Transits;
    // Used twice, to measure the columns and to write the lines, so the widths fit what is really
    // printed.
    const auto firstLine = [this](const tTransitrec& t) {
        // An index outside 1 to 24, such as 25, falls back to entry 0, so the table is not read
        // past its end.
        const int index = t.aspectIndex >= 1 && t.aspectIndex <= 24 ? t.aspectIndex : 0;
        QString line = PointName(t.planet) + TAB + AspectName(KindOfIndex(t.aspectIndex)) + TAB +
                       PointName(t.natalPoint) + TAB + Fixed(SignedAngle[std::size_t(index)], 4, 0) +
                       QStringLiteral(" +/- ") + OrbDMM(t.orb, 5);
        if (t.retrograde)
            line += QLatin1Char(' ') + T(13);
        return line + TAB + Fixed(t.score, 7, 0);
    };
    // Every column holds its longest text, in every language.
    std::array<int, 7> widths{12, 12, 12, 12, Widths[4], 12, Widths[6]};
    // Has to come before SetTabs, which lays out the tabs from the widened values.
    report_.WidenToFit(widths, tReportSections::TransitColumnLines(transits, QString(), firstLine));
    SetTabs(widths);
    Line(QString());
    const int count = transits.Count();
    // Lines are written slice by slice, reporting the part done in between: 250 of 1000 transits
    // give 0.25. The result is false once a slice is refused, and the closing blank line is then
    // left out.
    const bool written = report_.LinesInSlices(
        count,
        [&](int i, QStringList& lines) {
            const tTransitrec& t = *transits.Items(i);
            lines << firstLine(t);
            tReportSections::TransitMoments(t, lines);
        },
        [&](int done) { return SliceWritten(double(done) / count); });
    if (written)
        Line(QString());
}

void tTransitsPrint::print_analysis()
{
    ResetFirstWidth();
    const tBusyCursor busy;
    // Needs both the list and the function; otherwise no interpretation is added.
    if (Transits && env_.TransitsAnalysis)
        AppendAnalysis(env_.TransitsAnalysis(FirstChart, Section(1), *Transits));
}

// --- comparisons ------------------------------------------------------------------

tPrintCompare2::tPrintCompare2(const tChart& first, const tChart* second, const tAspectsCollection& aspects,
                               tReportEnv env)
    : TChartPrint(first, second, std::move(env))
{
    // Only the address is kept, so the caller's list has to live until the report is written.
    Aspects = &aspects;
}

// The scored list came with the constructor, so nothing is calculated here and the pointer stays
// set for print_analysis.
void tPrintCompare2::print_aspects()
{
    ResetFirstWidth();
    Line(AspectsTitle());
    Line(QString());
    print_totals();
}

void tPrintCompare2::print_analysis()
{
    ResetFirstWidth();
    if (env_.CompareAnalysis && Aspects)
        AppendAnalysis(env_.CompareAnalysis(FirstChart, Section(3), tReportEnv::tComparison::Compare, *Aspects,
                                            SecondChart));
}

// Differs from its base class in the texts section and the kind of comparison handed on; the
// aspects are still listed the same way.
void tPrintCompareDay::print_analysis()
{
    ResetFirstWidth();
    if (env_.CompareAnalysis && Aspects)
        AppendAnalysis(env_.CompareAnalysis(FirstChart, Section(2), tReportEnv::tComparison::CompareDay, *Aspects,
                                            SecondChart));
}

void tPrintProgCompare::print_analysis()
{
    ResetFirstWidth();
    if (env_.CompareAnalysis && Aspects)
        AppendAnalysis(env_.CompareAnalysis(FirstChart, Section(6), tReportEnv::tComparison::ProgCompare, *Aspects,
                                            SecondChart));
}

void tPrintRevCompare::print_analysis()
{
    ResetFirstWidth();
    if (!env_.CompareAnalysis || !Aspects)
        return;
    // A second chart of type 1 takes section 8 and RevCompare. Any other type, or no second chart,
    // takes section 10 and RevCompare2.
    const bool solar = SecondChart && SecondChart->ChartType == 1;
    AppendAnalysis(env_.CompareAnalysis(FirstChart, Section(solar ? 8 : 10),
                                        solar ? tReportEnv::tComparison::RevCompare
                                              : tReportEnv::tComparison::RevCompare2,
                                        *Aspects, SecondChart));
}

// --- returns and progressions -----------------------------------------------------

tprintSunReturn::tprintSunReturn(const tChart& first, const tChart* second, int age, tReportEnv env)
    : TChartPrint(first, second, std::move(env)), Age(age)
{
}

// The return chart's interpretation comes from the texts section of its
// own module, as its window shows it.
void tprintSunReturn::print_analysis()
{
    PrintChartAnalysis(ModuleOfChartType(FirstChart.ChartType));
}

tPrintprogression::tPrintprogression(const tChart& first, const tChart* second, const tDateTimeRec& progDate,
                                     tReportEnv env)
    : TChartPrint(first, second, std::move(env)), ProgDate(progDate)
{
}

// The section follows from the type of the first chart, as for the returns; the other steps are
// the base class's own.
void tPrintprogression::print_analysis()
{
    PrintChartAnalysis(ModuleOfChartType(FirstChart.ChartType));
}
