#pragma once

#include "engine/texts/AnalysisSources.h"

class TData;
class TOptions;

/// The interpretation texts of the analysis database for tAnalysis: one
/// keyed lookup in the texts table that the settings name (default
/// "analysis"). The data module and the settings are not owned; every
/// value is bound. A database error reads as a missing row and leaves its
/// message in TData::LastError.
class tAnalysisTexts : public tAnalysisTextSource {
public:
    explicit tAnalysisTexts(TData& data, TOptions* options = nullptr);

    bool QueryText(std::int32_t language, std::int32_t section, std::int32_t typ,
                   std::int32_t planet1, std::int32_t planet2, std::int32_t aspect,
                   QString& text) override;

    /// The texts table of the settings when it is a plain identifier, else
    /// the default.
    QString TableName() const;

private:
    TData& data_;
    TOptions* options_;
};
