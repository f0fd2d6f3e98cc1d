#pragma once

#include "engine/chart/DateTimeRec.h"
#include "graphics/windows/qn_gw.h"

#include <cstdint>
#include <functional>

class QTimer;

/// The largest clock step in minutes (one leap year per tick): Faster
/// stops doubling there.
inline constexpr int32_t MaxClockStepMinutes = 366 * 24 * 60;

/// Moves a local date and time by a number of minutes (either sign) through
/// the day count of its calendar (Gregorian, or Julian when julian is set),
/// so that months, leap days and years carry as the calendar has them.
/// False, the record unchanged, when the result would leave the years 1 to
/// 9999.
bool AdvanceClock(tDateTimeRec& rec, int64_t minutes, bool julian);
/// The step after Slower: halved (halves to even) while its size is above 2.
int32_t SlowerStep(int32_t step);
/// The step after Faster: doubled, but never beyond MaxClockStepMinutes.
int32_t FasterStep(int32_t step);

/// The clock: a wheel of the first chart that moves on by Step minutes
/// every 4 seconds while the window is the active one and not paused, its
/// time zone looked up again for each new moment. Its context menu pauses,
/// slows down, speeds up and reverses it, and opens the chart as text.
class TClockWindow : public TAstroGraphicWindow {
public:
    /// stepHours: hours per tick (may be negative).
    TClockWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, double stepHours);

    void Pause() override;
    void Slower() override;
    void Faster() override;
    void Reverse() override;
    void ShowChart() override;
    /// One step (the timer's work); nothing while inactive or paused.
    void Tick();

    int32_t Step;  // minutes per tick
    bool Running = true;
    QTimer* Timer = nullptr;

    /// Whether the window counts as the active one; the default asks the
    /// MDI frame (tests replace it).
    std::function<bool()> IsActive;
    /// Looks the zone of a chart up again for its date and place; the
    /// program sets it (without it the zone stays).
    static std::function<void(tChart&)>& ZoneLookup();
    /// Opens a natal text window on the clock's charts; the program sets it.
    static std::function<void(QWidget* owner, const tChart&, const tChart*)>& ChartOpener();

private:
    bool activeChild() const;
};
