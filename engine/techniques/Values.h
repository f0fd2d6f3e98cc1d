#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "engine/chart/NewList.h"
#include "engine/techniques/OwningList.h"
#include "engine/techniques/AspectSettings.h"

class tChart;

/// Eight counters, one per life domain in the order INTELLECT, ACT,
/// SENSIBILITY, LOVE, HEALTH, SOCIAL, JOB, MONEY.
class tValueRec {
public:
    /// Counter i for i = 1..8, else 0.
    std::int32_t GetValue(int i) const;
    /// Sets counter i for i = 1..8; other i are ignored.
    void SetValue(int i, std::int32_t value);

    std::array<std::int32_t, 8> Values{};
};

/// A list of value records; owns them (Clear and the destructor free them).
class tValueCollection : public tOwningList<tValueRec> {
};

/// Where the VAL rows come from: the data module implements it over the VAL
/// table of the astro database, tests over fixture rows. Keys mirror those
/// of the interpretation texts: section, TYP, PLANET1, PLANET2, ASPECT.
class tValueSource {
public:
    virtual ~tValueSource() = default;
    /// True when a row with these keys exists; its eight values then go into
    /// row. False when there is none, and when the rows cannot be read.
    virtual bool QueryValue(std::int32_t section, std::int32_t typ, std::int32_t planet1,
                            std::int32_t planet2, std::int32_t aspect, tValueRec& row) = 0;
    /// Why the last QueryValue could not read the rows (a damaged or missing
    /// table); empty when it could, a missing row included.
    virtual QString ReadError() const { return {}; }
};

/// A source without rows: every value stays 0.
class tNoValueSource : public tValueSource {
public:
    bool QueryValue(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, tValueRec&) override
    {
        return false;
    }
};

/// Scores a chart in the eight life domains: every factor of the chart (a
/// point in a sign, in a house, a cusp in a sign, the Sun and rising signs,
/// an aspect) that has a VAL row contributes the row's eight numbers.
/// Neither the chart nor the source is owned.
class tValues {
public:
    tValues(const tChart* chart, std::int32_t section, tValueSource& source,
            const tAspectSettings& settings);
    virtual ~tValues() = default;

    /// Looks one factor up; fills row when found.
    bool QueryValue(std::int32_t typ, std::int32_t planet1, std::int32_t planet2,
                    std::int32_t aspect, tValueRec& row);
    /// Adds one record per factor that has a row (nothing without a chart).
    /// Stops at the first factor whose rows cannot be read, with Error set.
    void CollectValues(tValueCollection& list);
    /// Sums the collected rows domain by domain: counters below 1 into
    /// negative, the others into positive. The caller passes both zeroed.
    /// False when the rows could not be read (Error says why).
    bool Calc(tValueRec& positive, tValueRec& negative);

    const tChart* Chart;
    std::int32_t Section;
    /// Why the rows could not be read, as a message for the user; empty
    /// when they could.
    QString Error;

private:
    tValueSource& source_;
    tAspectSettings settings_;
};
