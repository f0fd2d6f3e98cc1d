#pragma once

#include "tests/shell/dialogs/DialogFixture.h"

#include <QDate>
#include <QTime>

/// The dialogs' fixture with stored charts: rows are written straight into
/// a chart file of charts.adb, as another program would see them.
class ChartFixture : public DialogFixture {
protected:
    struct tRow {
        const char* Name;
        const char* Reference;
        QDate Date;
        int ChartType;
        int Idx;
        const char* FirstName = "";
        int Country = 33;
        int Sex = 1;
    };

    /// Writes a chart row into table (the default chart file unless named).
    void AddChart(const tRow& row, const QString& table = QStringLiteral("CHARTS"));
    /// Runs one statement on charts.adb in a transaction of its own.
    void ExecCharts(const QString& sql, const QVariantList& params = {});
    /// The first column of the first row of a query on charts.adb.
    QVariant ChartScalar(const QString& sql, const QVariantList& params = {});
    int ChartRows(const QString& table = QStringLiteral("CHARTS"));
    /// The NAME column of the chart table's rows, in the order shown.
    QStringList ShownNames();
};
