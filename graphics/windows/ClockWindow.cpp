/*
 * Moves a chart's date and time forward or back on a timer and redraws its wheel, and holds the
 * calendar arithmetic for that. A tick advances FirstChart through AdvanceClock, has its zone
 * looked up, recomputes it and redraws, in that order, because the zone depends on the new moment
 * and the calculation on both. Slower, Faster, Reverse and Pause work through Step and Running,
 * which the next tick reads. The program-wide hooks for the zone and for opening charts may be
 * empty and are tested before use.
 */
#include "graphics/windows/ClockWindow.h"

#include "engine/chart/Chart.h"
#include "engine/techniques/Calc2.h"
#include "graphics/display/BaseRec.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/pages/ChartGraph.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <cmath>
#include <cstdlib>

namespace {

// Day numbers (Julian day at noon) of a calendar date and back, after
// J. Meeus, Astronomical Algorithms, 2nd ed., chapter 7; exact for whole
// days from the Julian day 0 on.
int64_t DayNumber(int64_t y, int64_t m, int64_t d, bool julian)
{
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. 1 January 2000 (Gregorian) becomes month 13 of 1999 and
    // gives 2452653 + 428 + 1 - 13 - 1524 = 2451545.
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    const int64_t a = static_cast<int64_t>(std::floor(y / 100.0));
    const int64_t b = julian ? 0 : 2 - a + static_cast<int64_t>(std::floor(a / 4.0));
    return static_cast<int64_t>(std::floor(365.25 * (y + 4716))) + static_cast<int64_t>(std::floor(30.6001 * (m + 1)))
           + d + b - 1524;
}

void FromDayNumber(int64_t z, bool julian, int64_t& y, int64_t& m, int64_t& d)
{
    int64_t a = z;
    if (!julian) {
        // Undoes the Gregorian century correction, so that the rest can count in plain 365.25-day
        // years. Day 2451545 has alpha 15 and a = 2451545 + 1 + 15 - 3 = 2451558, which leads back
        // to 1 January 2000.
        const int64_t alpha = static_cast<int64_t>(std::floor((z - 1867216.25) / 36524.25));
        a = z + 1 + alpha - static_cast<int64_t>(std::floor(alpha / 4.0));
    }
    const int64_t b = a + 1524;
    const int64_t c = static_cast<int64_t>(std::floor((b - 122.1) / 365.25));
    const int64_t dd = static_cast<int64_t>(std::floor(365.25 * c));
    const int64_t e = static_cast<int64_t>(std::floor((b - dd) / 30.6001));
    d = b - dd - static_cast<int64_t>(std::floor(30.6001 * e));
    m = e < 14 ? e - 1 : e - 13;
    y = m > 2 ? c - 4716 : c - 4715;
}

}  // namespace

bool AdvanceClock(tDateTimeRec& rec, int64_t minutes, bool julian)
{
    const int64_t day = DayNumber(rec.Year, rec.Month, rec.Day, julian);
    const int64_t total = day * 1440 + rec.Hour * 60 + rec.Minute + minutes;
    // C++ division truncates toward zero, so a negative total is rounded down by hand: -1 gives
    // day -1 and minute 1439. This keeps minuteOfDay within 0 to 1439 for either sign.
    const int64_t newDay = total >= 0 ? total / 1440 : -((-total + 1439) / 1440);
    const int64_t minuteOfDay = total - newDay * 1440;
    int64_t y, m, d;
    if (newDay < 0)
        return false;
    FromDayNumber(newDay, julian, y, m, d);
    if (y < 1 || y > 9999)
        return false;
    rec.Year = static_cast<uint16_t>(y);
    rec.Month = static_cast<uint16_t>(m);
    rec.Day = static_cast<uint16_t>(d);
    rec.Hour = static_cast<uint16_t>(minuteOfDay / 60);
    rec.Minute = static_cast<uint16_t>(minuteOfDay % 60);
    return true;
}

int32_t SlowerStep(int32_t step)
{
    // Repeated calls take 15 to 8, 4 and 2, where it stays; halving further would round 0.5 to 0
    // and stop the clock.
    return std::abs(step) > 2 ? RoundHalfEven(step / 2.0) : step;
}

int32_t FasterStep(int32_t step)
{
    // Doubled in 64 bits, so the limit is tested before anything can overflow: 300000 becomes
    // 600000 and is cut to 527040.
    const int64_t doubled = static_cast<int64_t>(step) * 2;
    if (doubled > MaxClockStepMinutes)
        return MaxClockStepMinutes;
    if (doubled < -MaxClockStepMinutes)
        return -MaxClockStepMinutes;
    return static_cast<int32_t>(doubled);
}

std::function<void(tChart&)>& TClockWindow::ZoneLookup()
{
    static std::function<void(tChart&)> lookup;
    return lookup;
}

std::function<void(QWidget*, const tChart&, const tChart*)>& TClockWindow::ChartOpener()
{
    static std::function<void(QWidget*, const tChart&, const tChart*)> opener;
    return opener;
}

TClockWindow::TClockWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, double stepHours)
    : TAstroGraphicWindow(owner, chart1, chart2)
{
    setObjectName(QStringLiteral("TClockWindow"));
    if (ZoneLookup()) {
        ZoneLookup()(*FirstChart);
        ChartElementEnv().GetCalc().CalcChart(*FirstChart);
    }
    const double minutes = std::round(stepHours * 60.0);
    // Clamped while still a double, since converting a value outside the int32_t range is
    // undefined. 0.25 hours gives a step of 15.
    Step = static_cast<int32_t>(std::clamp(minutes, -double(MaxClockStepMinutes), double(MaxClockStepMinutes)));
    setWindowTitle(ChartElementEnv().Text(98) + QStringLiteral(": ") + tChartGraph::CaptionName(*FirstChart, false));
    auto* page = new tClockGraph(Charts, Step);
    page->Build();
    page->Compose();
    SetPage(page);
    HelpContext = 306;
    KeepProportions = true;
    IsActive = [this] { return activeChild(); };
    Timer = new QTimer(this);
    Timer->setInterval(4000);
    connect(Timer, &QTimer::timeout, this, [this] { Tick(); });
    Timer->start();
    PopupMenu = ClockMenu;
    ShowchartItem->setEnabled(static_cast<bool>(ChartOpener()));
    setFocus();
}

bool TClockWindow::activeChild() const
{
    // Another window of the program in front (a dialog, a pop-up) stops the
    // clock; the program in the background does not, as long as the clock
    // is its active child.
    const QWidget* front = QApplication::activeWindow();
    if (front != nullptr && front != window())
        return false;
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub->mdiArea() == nullptr || sub->mdiArea()->activeSubWindow() == sub;
    return true;
}

void TClockWindow::Tick()
{
    if (!Running || !IsActive || !IsActive())
        return;
    // At the edge of the year range the chart stands still while the timer runs on, so Reverse can
    // still lead it back.
    if (!AdvanceClock(*FirstChart, Step, FirstChart->Calendar != 0))
        return;
    if (ZoneLookup())
        ZoneLookup()(*FirstChart);
    ChartElementEnv().GetCalc().CalcChart(*FirstChart);
    Redraw();
}

void TClockWindow::Pause()
{
    Running = !Running;
    // setChecked does not emit triggered, the signal that calls Pause, so this cannot toggle
    // twice.
    PauseItem->setChecked(!Running);
}

void TClockWindow::Slower() { Step = SlowerStep(Step); }
void TClockWindow::Faster() { Step = FasterStep(Step); }
void TClockWindow::Reverse() { Step = -Step; }

void TClockWindow::ShowChart()
{
    if (ChartOpener())
        ChartOpener()(parentWidget(), *FirstChart, SecondChart.get());
}
