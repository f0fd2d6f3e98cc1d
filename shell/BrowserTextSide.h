#pragma once

#include "shell/ReportSectionsEnv.h"
#include "web/AstroBrowser.h"

#include <functional>

class QPrinter;

/// The text windows and printouts the chart browsers ask for, on the
/// program's report environment: what the main form puts in every
/// browser's TextSide. Windows go where chart windows go (ChartWindowHost);
/// printouts print on the program's printer, or on printer when one is
/// given (tests).
std::function<void(const tTextRequest&)> BrowserTextSide(tReportEnv env, QPrinter* printer = nullptr);
