#pragma once

// tAnalysisCalc2 lives with the techniques it adapts; this name stays for
// the code that still includes it from here.
#include "engine/techniques/AnalysisCalc2.h"
