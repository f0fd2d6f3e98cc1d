#pragma once

#include "tools/common/Json.h"

#include <string>

class tChart;

/// Reads the birth data of one input object of the developer tools into a
/// chart (not computed): {"year","month","day","hour","minute","zone","lat",
/// "lon","house","zodiac","julian"}. zone, lat and lon are packed H.MM /
/// D.MM as the engine keeps them (longitude positive west, local time plus
/// zone gives universal time); house is the house-system code, zodiac 0
/// tropical or 1 sidereal, julian 1 for the Julian calendar. Other members
/// are left to the caller.
///
/// Returns false with a message naming the field when a value cannot be used.
bool ChartFromJson(const tJsonValue& in, tChart& chart, std::string& error);
