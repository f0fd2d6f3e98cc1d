/*
 * Implements the windows for a chart derived from a birth chart (progression, lunar or solar
 * return), for its comparison with that birth chart, and for the composite of two charts. The
 * derived windows start with the birth chart first, exchange the two, then calculate the made
 * chart into Chart1, which header, aspect table, analysis and printing then read. Their Compare2
 * hands both charts to a comparison window, which swaps the birth data and fills the shared
 * Aspects list once, in its constructor. Which chart sits in Chart1 therefore changes during
 * construction, and the order of the steps there matters.
 */
#include "shell/qn_w5.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/ChartPairs.h"
#include "engine/techniques/Progression.h"
#include "engine/texts/ReportFormat.h"
#include "graphics/windows/TwoChartWindows.h"
#include "platform/widgets/MessageBox.h"
#include "shell/dialogs/QVRICH.h"
#include "shell/qn_p.h"
#include "shell/qn_w4.h"

#include <utility>

using namespace ReportFormat;

namespace {

const QString TAB = QStringLiteral("\t");

QString Str(const std::string& s) { return QString::fromStdString(s); }

// Written to ChartType by the return constructors and read back by TRevCompareWindow::SolarReturn,
// so both sides have to use the same values.
constexpr int kSolarReturnType = 1;
constexpr int kLunarReturnType = 2;
// Each comparison module is one above the AnalysisModule() of the window it is opened from:
// progression 5 and 6, solar return 7 and 8, lunar return 9 and 10.
constexpr int kModuleProgCompare = 6;
constexpr int kModuleSunRevCompare = 8;
constexpr int kModuleMoonRevCompare = 10;

}  // namespace

// --- TDerivedChartWindow ----------------------------------------------------------

void TDerivedChartWindow::ExchangeCharts()
{
    // Only the owning pointers change places; the chart objects stay where they are. A reference
    // taken from *Chart1 before this call refers to the second chart afterwards.
    std::swap(Chart1, Chart2);
    // The report is given a plain pointer, so it has to be told which chart is now the first.
    Report().SetChart(Chart1.get());
}

void TDerivedChartWindow::Display()
{
    // Set before the base class draws, from the value the concrete window supplies: 5 for a
    // progression, 4 for a return.
    FDisplayKind = static_cast<uint8_t>(DisplayKind());
    TTwoChartWindow::Display();
}

void TDerivedChartWindow::DisplayHeader()
{
    // Has to come before the lines that print the name. It changes the window's own chart, not a
    // copy, so a name filled in here stays.
    NameAfterMoment(*Chart1);
    RichEdit->setFont(env_.Font());
    tReportSections& r = Report();
    // Joins date and time, birthplace, state number and country with single spaces. Without a
    // CountryName source the country is empty, while the rest of the line is still written.
    const auto moment = [this, &r](const tChart& c) {
        const QString country = env_.CountryName ? env_.CountryName(c.Country) : QString();
        return LongDateTime(c, c.Calendar != 0, env_.TwelveHourClock, env_.NamesLocale()) + QLatin1Char(' ') +
               Str(c.BIRTHPLACE) + QLatin1Char(' ') + QString::number(c.State) + QLatin1Char(' ') + country;
    };
    const QString title = r.T(TitleText());
    r.Line(title + QStringLiteral(": ") + NameAndFirstName(*Chart1));
    // The birth moment comes from Chart2 and the made chart's moment from Chart1, which holds only
    // after the constructor's exchange.
    r.Line(r.T(90) + QStringLiteral(": ") + moment(*Chart2));
    r.Line(title + QStringLiteral(": ") + moment(*Chart1));
    r.Line(QString());
}

void TDerivedChartWindow::DisplayTableAspects()
{
    tReportSections& r = Report();
    // The last two widths are read back and kept; the first six are replaced. These tabs apply to
    // the empty line, and the narrower set below to the aspect rows.
    FColumnWidths() = {8, 10, 10, 8, 10, 8, FColumnWidths()[6], FColumnWidths()[7]};
    SetTabs();
    r.Line(QString());
    FColumnWidths()[0] = 8;
    FColumnWidths()[1] = 10;
    FColumnWidths()[2] = 8;
    FColumnWidths()[3] = 6;
    // The changed widths take effect only through this second call, so it has to precede
    // WriteAspectRows.
    SetTabs();
    const tcalc2& calc = env_.GetCalc();
    // Both charts of the aspects are the made chart itself, and the list is worked out at display
    // time, whereas TChartCompareWindow fills it in its constructor. Scoring needs the list from
    // the first call.
    calc.CalcAspects(*Chart1, Aspects, env_.Aspects);
    calc.ScoreAspects(*Chart1, Aspects, env_.Aspects);
    // The first point leads each line, names are written whole, and one tab instead of the default
    // two precedes the sums.
    WriteAspectRows(*this, *Chart1, Aspects, {false, -1, 1});
}

void TDerivedChartWindow::DisplayAnalysis()
{
    if (!env_.NatalAnalysis)
        return;
    // Without options the section falls back to 0; the interpretation is still asked for.
    const int section = env_.Options ? env_.Options->AnalysisSection(AnalysisModule()) : 0;
    AppendRtf(*RichEdit, env_.NatalAnalysis(*Chart1, section));
}

// --- TProgressionWindow -------------------------------------------------------------

TProgressionWindow::TProgressionWindow(QWidget* owner, const tChart& natal, const tChart& target, tReportEnv env)
    : TDerivedChartWindow(owner, natal, &target, std::move(env))
{
    // The base constructor received the birth chart first and the target second; from here on
    // Chart1 is the target and Chart2 the birth chart.
    ExchangeCharts();
    // Saved before the calculation below turns Chart1 into the progressed chart. Printing needs
    // the target moment later, when Chart1 no longer holds it.
    Target = *Chart1;
    tDateTimeRec kept;
    if (!CalcProgressedChart(env_.GetCalc(), *Chart2, *Chart1, kept)) {
        // Only a birth date that is no date, or a moment beyond the years
        // the calendar counts, gets here: the chart stays at the target.
        MessageBox::Warning(Report().T(576), Report().T(80));
        Chart1->ChartType = 3;
    }
    HelpContext = 508;
    setWindowTitle(Report().T(80) + QStringLiteral(": ") + NameAndFirstName(*Chart2));
    FDisplayKind = 5;
}

void TProgressionWindow::UpdateMenuItems()
{
    // The list is the complete set of enabled commands, because SetMenuFlags clears the others
    // first. A window without a MenuRef skips this.
    if (MenuRef)
        SetMenuFlags(*MenuRef, {1, 2, 3, 5, 6, 7, 8, 10, 14, 19, 22, 23, 30, 31});
}

void TProgressionWindow::PrintAnalysis()
{
    tPrintprogression(*Chart1, Chart2.get(), Target, env_).PrintReport(TChartPrint::tReport::Analysis, false);
}

void TProgressionWindow::PrintAll()
{
    tPrintprogression(*Chart1, Chart2.get(), Target, env_).PrintReport(TChartPrint::tReport::All, false);
}

void TProgressionWindow::Compare2()
{
    // The made chart goes first and the birth chart second, the order TChartCompareWindow's
    // constructor expects before it swaps their birth data.
    OpenChartWindow<TProgCompareWindow>(nullptr, *Chart1, *Chart2, env_);
}

// --- returns -----------------------------------------------------------------------------

void TReturnWindow::PrintAnalysis()
{
    // Serves solar and lunar returns alike; Age is the value each constructor stored.
    tprintSunReturn(*Chart1, Chart2.get(), Age, env_).PrintReport(TChartPrint::tReport::Analysis, false);
}

void TReturnWindow::PrintAll()
{
    tprintSunReturn(*Chart1, Chart2.get(), Age, env_).PrintReport(TChartPrint::tReport::All, false);
}

void TReturnWindow::Compare2()
{
    OpenChartWindow<TRevCompareWindow>(nullptr, *Chart1, *Chart2, env_);
}

TMoonReturnWindow::TMoonReturnWindow(QWidget* owner, const tChart& natal, const tChart& target, tReportEnv env)
    : TReturnWindow(owner, natal, &target, std::move(env))
{
    // Has to run before the exchange, while Chart2 is the chosen date and Chart1 the birth: 2024
    // and 1980 give 44, but after the exchange the same line would give -44. The casts make the
    // subtraction signed.
    Age = static_cast<int>(Chart2->Year) - static_cast<int>(Chart1->Year);
    ExchangeCharts();
    env_.GetCalc().CalcMoonReturn(*Chart2, *Chart1);
    // The zone found for the chosen date may not hold at the return (a
    // change of summer time between them): the zone of the place at the
    // return's own moment, as a solar return has.
    env_.GetCalc().DateAtPlaceTime(*Chart1);
    // The type marks the return as lunar; a comparison opened from this window picks its title and
    // texts by it.
    Chart1->ChartType = kLunarReturnType;
    HelpContext = 506;
    setWindowTitle(Report().T(82) + QStringLiteral(": ") + NameAndFirstName(*Chart2));
    FDisplayKind = 4;
}

void TMoonReturnWindow::UpdateMenuItems()
{
    if (MenuRef)
        SetMenuFlags(*MenuRef, {1, 3, 7, 8, 10, 14, 19, 22, 23, 30, 31});
}

TSunReturnWindow::TSunReturnWindow(QWidget* owner, const tChart& natal, const tChart& place, int age,
                                   tReportEnv env)
    : TReturnWindow(owner, natal, &place, std::move(env))
{
    ExchangeCharts();
    Age = age;
    // Reads the birth chart from Chart2 and puts the return into Chart1, so the exchange has to
    // come first. The age is given by the caller here, not derived from the years.
    env_.GetCalc().CalcSunReturn(*Chart2, *Chart1, age);
    Chart1->ChartType = kSolarReturnType;
    setWindowTitle(Report().T(83) + QStringLiteral(": ") + NameAndFirstName(*Chart2));
    FDisplayKind = 4;
    HelpContext = 507;
}

void TSunReturnWindow::UpdateMenuItems()
{
    // The lunar return's commands plus number 6.
    if (MenuRef)
        SetMenuFlags(*MenuRef, {1, 3, 6, 7, 8, 10, 14, 19, 22, 23, 30, 31});
}

// --- comparisons ---------------------------------------------------------------------------

TChartCompareWindow::TChartCompareWindow(QWidget* owner, const tChart& made, const tChart& natal, tReportEnv env)
    : TTwoChartWindow(owner, made, &natal, std::move(env))
{
    // Chart1 arrives as the made chart and Chart2 as the birth chart. Afterwards Chart1 still has
    // the made chart's points but the birth chart's name and date, and Chart2 the reverse.
    SwapBirthData(*Chart1, *Chart2);
    const tcalc2& calc = env_.GetCalc();
    // The points were not swapped, so the made chart's points are the first side of each aspect.
    // The list is kept for the analysis and the print classes, which receive it ready scored.
    calc.CalcCompareAspects(*Chart1, *Chart2, Aspects, env_.Aspects);
    calc.ScoreAspectsByOrb(Aspects, env_.Aspects);
    HelpContext = 512;
    FDisplayKind = 1;
}

void TChartCompareWindow::Display()
{
    FDisplayKind = 1;
    TTwoChartWindow::Display();
}

std::pair<const tChart*, const tChart*> TChartCompareWindow::ShownCharts() const
{
    // Reversed on purpose of the birth data: Chart2 carries the made chart's date and type, so it
    // has to come first.
    return {Chart2.get(), Chart1.get()};
}

TProgCompareWindow::TProgCompareWindow(QWidget* owner, const tChart& progressed, const tChart& natal,
                                       tReportEnv env)
    : TChartCompareWindow(owner, progressed, natal, std::move(env))
{
    // Chart1 carries the birth chart's name since the base constructor swapped the birth data.
    setWindowTitle(Report().T(81) + QStringLiteral(": ") + NameAndFirstName(*Chart1));
}

void TProgCompareWindow::UpdateMenuItems()
{
    if (MenuRef)
        SetMenuFlags(*MenuRef, {3, 7, 14, 19, 20, 22, 23, 30, 31});
}

void TProgCompareWindow::DisplayAnalysis()
{
    AppendCompareAnalysis(*this, kModuleProgCompare, tReportEnv::tComparison::ProgCompare);
}

void TProgCompareWindow::PrintChart()
{
    tPrintProgCompare(*Chart1, Chart2.get(), Aspects, env_).PrintReport(TChartPrint::tReport::Chart, false);
}

void TProgCompareWindow::PrintAnalysis()
{
    tPrintProgCompare(*Chart1, Chart2.get(), Aspects, env_).PrintReport(TChartPrint::tReport::Analysis, false);
}

void TProgCompareWindow::PrintAll()
{
    tPrintProgCompare(*Chart1, Chart2.get(), Aspects, env_).PrintReport(TChartPrint::tReport::All, false);
}

TRevCompareWindow::TRevCompareWindow(QWidget* owner, const tChart& ret, const tChart& natal, tReportEnv env)
    : TChartCompareWindow(owner, ret, natal, std::move(env))
{
    // SolarReturn reads the type from Chart2, which is right only because the base constructor has
    // already swapped the birth data.
    setWindowTitle(Report().T(SolarReturn() ? 84 : 96) + QStringLiteral(": ") + NameAndFirstName(*Chart2));
}

bool TRevCompareWindow::SolarReturn() const
{
    // After the exchange the return's birth data, its type among them, are
    // the second chart's.
    return Chart2->ChartType == kSolarReturnType;
}

void TRevCompareWindow::UpdateMenuItems()
{
    if (MenuRef)
        SetMenuFlags(*MenuRef, {1, 3, 7, 8, 10, 19, 22, 23, 30, 31});
}

void TRevCompareWindow::DisplayAnalysis()
{
    const bool solar = SolarReturn();
    // Module and comparison kind have to agree: 8 goes with RevCompare for a solar return, 10 with
    // RevCompare2 for any other type.
    AppendCompareAnalysis(*this, solar ? kModuleSunRevCompare : kModuleMoonRevCompare,
                          solar ? tReportEnv::tComparison::RevCompare : tReportEnv::tComparison::RevCompare2);
}

void TRevCompareWindow::PrintChart()
{
    tPrintRevCompare(*Chart1, Chart2.get(), Aspects, env_).PrintReport(TChartPrint::tReport::Chart, false);
}

void TRevCompareWindow::PrintAnalysis()
{
    tPrintRevCompare(*Chart1, Chart2.get(), Aspects, env_).PrintReport(TChartPrint::tReport::Analysis, false);
}

void TRevCompareWindow::PrintAll()
{
    tPrintRevCompare(*Chart1, Chart2.get(), Aspects, env_).PrintReport(TChartPrint::tReport::All, false);
}

// --- TMidpointsWindow ----------------------------------------------------------------------

TMidpointsWindow::TMidpointsWindow(QWidget* owner, const tChart& a, const tChart& b, tReportEnv env)
    : TTwoChartWindow(owner, a, &b, std::move(env))
{
    // Chart1 becomes b and Chart2 becomes a. The composite is then written over b's chart, which
    // is why the window's title bears b's name.
    std::swap(Chart1, Chart2);
    Report().SetChart(Chart1.get());
    // The composite overwrites the copy of b point by point, so the
    // mid-points read b from a computed copy of its own.
    tChart original;
    original.Assign(*Chart1);
    env_.GetCalc().CalcChart(original);
    // Chart2 and the separate copy are the sources and Chart1 the result; passing *Chart1 as a
    // source too would mix finished mid-points into the points still to be read.
    MakeComposite(*Chart2, original, *Chart1);
    HelpContext = 509;
    setWindowTitle(Report().T(85) + QStringLiteral(": ") + NameAndFirstName(*Chart1));
    FDisplayKind = 6;
}

void TMidpointsWindow::UpdateMenuItems()
{
    if (MenuRef)
        SetMenuFlags(*MenuRef, {1, 2, 3, 4, 5, 6, 7, 8, 10, 20, 22, 23, 30, 31});
}

void TMidpointsWindow::Display()
{
    FDisplayKind = 6;
    TTwoChartWindow::Display();
}

void TMidpointsWindow::DisplayName()
{
    // Both names are completed before the line is built, so a chart without a name shows its date
    // and time. The composite's name, that of b, comes first.
    NameAfterMoment(*Chart1);
    NameAfterMoment(*Chart2);
    Report().Line(NameAndFirstName(*Chart1) + QStringLiteral(" <-> ") + NameAndFirstName(*Chart2));
    Report().Line(QString());
}

void TMidpointsWindow::DisplayTableAspects()
{
    // The qualified call bypasses the two-chart table of the direct base class.
    TAstroBaseWindow::DisplayTableAspects();
}

// The progression and return comparisons show their pair as compare-to-day
// bi-wheels; the mid-points chart in its own wheel.
TAstroGraphicWindow* TChartCompareWindow::NewBiWheel(int style)
{
    // Style 2 selects the first wheel and any other value the second. Both receive the charts as
    // they stand, with their birth data exchanged.
    if (style == 2)
        return new tCompareDayGUSWindow(nullptr, *Chart1, *Chart2);
    return new tCompareDayGWindow(nullptr, *Chart1, *Chart2);
}

TAstroGraphicWindow* TMidpointsWindow::NewBiWheel(int style)
{
    if (style == 2)
        return new TUSMidGraphWindow(nullptr, *Chart1, *Chart2);
    return new TMidGraphWindow(nullptr, *Chart1, *Chart2);
}
