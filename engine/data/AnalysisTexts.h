#pragma once

#include "engine/texts/AnalysisExchange.h"
#include "engine/texts/AnalysisSources.h"

#include <QList>
#include <QStringList>

class TData;
class TOptions;
class tDataSet;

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

    /// Every section of a language that holds at least one row, ascending,
    /// read in the texts transaction (so an editor's posted rows count).
    /// Empty on a database error (TData::LastError says why).
    QList<std::int32_t> Sections(std::int32_t language);
    /// The smallest section number from 0 up that holds no row.
    static std::int32_t NextFreeSection(const QList<std::int32_t>& sections);

private:
    TData& data_;
    TOptions* options_;
};

/// Reading a section into an exchange file and storing one into a section,
/// over a data set of the texts table that shows the rows of one language
/// and section (a filter on both), open.
namespace AnalysisSectionIO {

/// The rows in the data set's order as exchange records.
QList<tAnalysisRecord> Records(tDataSet& table);

/// What an import did: rows stored, and a line for each record that could
/// not be (its header line in the file and the reason).
struct tImportResult {
    int Stored = 0;
    QStringList Problems;
};

/// Edits the row of each record's key, or appends one, with the language,
/// the section and the text (fitted to Latin-1; a text with characters the
/// table cannot hold is refused). Every record is tried; nothing is
/// committed here.
tImportResult Store(tDataSet& table, std::int32_t language, std::int32_t section,
                    const QList<tAnalysisRecord>& records);

}  // namespace AnalysisSectionIO
