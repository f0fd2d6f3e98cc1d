#pragma once

#include "engine/texts/PointNameTable.h"

class TData;

/// The name columns of the data module's points table (PLANETS) and
/// fixed-star table (STARS), as the text object rewrites them when the
/// language changes. Works through the module's own tables and
/// transactions; a row whose name is already right is not written again.
/// Not owned by the data module; lives for one rewrite.
class tDataPointNames : public tPointNameTable {
public:
    explicit tDataPointNames(TData& data) : data_(data) {}

    QList<tRow> ReadPointRows() override;
    void WritePointRows(const QList<tRow>& rows) override;
    QList<std::int32_t> StarNumbers() override;
    void WriteStarName(std::int32_t num, const QString& name) override;

private:
    TData& data_;
};
