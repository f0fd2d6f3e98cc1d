#pragma once

#include <cstdint>

/// Local civil date and time as five 16-bit words. The chart record and the
/// parameter record both carry one, so the date and time helpers work on
/// either.
struct tDateTimeRec {
    std::uint16_t Year = 2000;
    std::uint16_t Month = 1;
    std::uint16_t Day = 1;
    std::uint16_t Hour = 0;
    std::uint16_t Minute = 0;
};
