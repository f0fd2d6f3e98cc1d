#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestPaths.h"

/// One chart of reference-positions.jsonl (Swiss Ephemeris 2.10, mean
/// equinox of date): its Julian day (UT), year and [longitude, latitude] in
/// degrees by point id.
struct tReferenceChart {
    std::string place;
    int year = 0;
    double julianDay = 0.0;
    std::map<int, std::pair<double, double>> points;
};

/// The rows of tests/data/reference-positions.jsonl as they stand (birth
/// data and the "expect" object); a file that cannot be read fails the
/// calling test and gives none.
inline std::vector<QJsonObject> ReadReferenceRows() {
    std::vector<QJsonObject> rows;
    QFile file(QString::fromStdString(testpaths::testDataDir() + "/reference-positions.jsonl"));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return rows;
    }
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty())
            rows.push_back(QJsonDocument::fromJson(line).object());
    }
    return rows;
}

/// The reference charts (none, and a failure, when the file cannot be read).
inline std::vector<tReferenceChart> LoadReferenceCharts() {
    std::vector<tReferenceChart> charts;
    for (const QJsonObject& row : ReadReferenceRows()) {
        const QJsonObject expect = row.value("expect").toObject();
        tReferenceChart chart;
        chart.place = row.value("place").toString().toStdString();
        chart.year = row.value("year").toInt();
        chart.julianDay = expect.value("jd").toDouble();
        const QJsonObject points = expect.value("points").toObject();
        for (auto it = points.begin(); it != points.end(); ++it) {
            const QJsonArray pair = it.value().toArray();
            chart.points[it.key().toInt()] = {pair.at(0).toDouble(), pair.at(1).toDouble()};
        }
        charts.push_back(std::move(chart));
    }
    return charts;
}

/// a - b as an angle in -180..180 degrees.
inline double SignedDiffDeg(double a, double b) {
    return std::remainder(a - b, 360.0);
}
