#pragma once

#include <cstdint>

/// The wheel start (StartGraphic: 0 Aries, 1 the Ascendant, 2 the node)
/// the user chose in the program, read from the program's settings store;
/// the settings' default where the store holds no usable choice. The tools
/// draw their wheels with it, so that a chart looks in their pictures as it
/// does in the program and its pages.
int32_t UserWheelStart();

/// The order of the dates (DateFormat: 0 month first, 1 day first, 2 year
/// first) the program writes for this user: the choice stored in the
/// program's settings, else the order of the user's regional settings, as
/// the program takes it on its first start.
int32_t UserDateFormat();
