#pragma once

class TData;
class TPCOptions;

/// Gives the chart graphics what they take from the running program: the
/// settings, the screen's resolution and the interpretation texts of points
/// and aspects from the texts database (none without a data module). Also
/// lets the clock look its time zone up again. Run once the settings exist.
void InstallChartGraphicsEnv(TPCOptions& options, TData* data);
