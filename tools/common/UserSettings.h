#pragma once

#include <cstdint>

/// The wheel start (StartGraphic: 0 Aries, 1 the Ascendant, 2 the node)
/// the user chose in the program, read from the program's settings store;
/// the settings' default where the store holds no usable choice. The tools
/// draw their wheels with it, so that a chart looks in their pictures as it
/// does in the program and its pages.
int32_t UserWheelStart();
