#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/calc/Moon.h"
#include "engine/calc/PlanetSeries.h"
#include "tests/engine/calc/ReferencePositions.h"

namespace {

struct tMoonValues {
    double moonDeg = -1.0;
    double lilithDeg = -1.0;
    double nodeDeg = -1.0;
};

tMoonValues MoonAt(double T) {
    tMoonValues v;
    tMoon(T, v.moonDeg, v.lilithDeg, v.nodeDeg);
    return v;
}

// The lunar theory with every periodic term taken of its own argument, as
// a check of the evaluation by angle addition.
tMoonValues DirectMoonAt(double T) {
    const double pi = 3.14159265358979323846;
    const double D = 5.19846674 + 7771.37715 * T - 0.0000285 * T * T;
    const double F = 1.62790523 + 8433.46616 * T - 0.0000594 * T * T;
    const double M = 6.24006001 + 628.303111 * T;
    const double Mm = 2.3555559 + 8328.69143 * T + 0.0001569 * T * T;
    const double L = 3.8103444 + 8399.70911 * T - 0.0000232 * T * T;
    const double lon = L + 0.1097598 * std::sin(Mm) + 0.0037648 * std::sin(2 * Mm) -
                       0.0032393 * std::sin(M) + 0.00071558 * std::sin(Mm - M) -
                       0.0005323 * std::sin(M + Mm) + 0.0114901 * std::sin(2 * D) +
                       0.0010263 * std::sin(2 * D - 2 * Mm) - 0.000219 * std::sin(2 * F + Mm) +
                       0.0009983 * std::sin(2 * D - M - Mm) + 0.022233555 * std::sin(2 * D - Mm) +
                       0.00093026 * std::sin(2 * D + Mm) + 0.0008011 * std::sin(2 * D - M) -
                       0.00060582 * std::sin(D) + 0.000267 * std::sin(2 * D - 2 * F) -
                       0.0019949 * std::sin(2 * F) - 0.000192 * std::sin(2 * F - Mm);
    const double node = 2.1824392 - 33.7570446 * T + 0.000036 * T * T +
                        0.026470826 * std::sin(2 * F - 2 * D);
    auto deg = [&](double rad) { return std::fmod(std::fmod(rad * 180.0 / pi, 360.0) + 360.0, 360.0); };
    return {deg(lon), deg(pi + 1.4547885 + 71.0176866 * T - 0.000018 * T * T), deg(node)};
}

}  // namespace

TEST(Moon, AgreesWithDirectEvaluationOfEachTerm) {
    for (double T : {-2.0, -0.731, 0.0, 0.2084, 1.5}) {
        SCOPED_TRACE("T = " + std::to_string(T));
        const tMoonValues v = MoonAt(T);
        const tMoonValues direct = DirectMoonAt(T);
        EXPECT_NEAR(SignedDiffDeg(v.moonDeg, direct.moonDeg), 0.0, 1e-9);
        EXPECT_NEAR(SignedDiffDeg(v.lilithDeg, direct.lilithDeg), 0.0, 1e-9);
        EXPECT_NEAR(SignedDiffDeg(v.nodeDeg, direct.nodeDeg), 0.0, 1e-9);
    }
}

// At J2000.0 the mean longitude is 218.3165 degrees; the periodic terms
// (together at most about 9.8 degrees) move the Moon to where the
// independent van Flandern-Pulkkinen lunar series puts it.
TEST(Moon, AtJ2000IsTheMeanLongitudePlusPeriodicTerms) {
    const tMoonValues v = MoonAt(0.0);
    EXPECT_NEAR(SignedDiffDeg(v.moonDeg, 218.3165), 0.0, 9.8);
    tBodyValues lon{}, lat{};
    CalcPlanetSeries(lon, lat, 2, 2451545.0);
    EXPECT_NEAR(SignedDiffDeg(v.moonDeg, lon[2]), 0.0, 0.05);
    // Mean apogee and mean node of J2000.0 (83.3532 + 180 and 125.0445
    // degrees), the node with its periodic term of at most 1.52 degrees.
    EXPECT_NEAR(v.lilithDeg, 263.3532, 0.001);
    EXPECT_NEAR(SignedDiffDeg(v.nodeDeg, 125.0445), 0.0, 1.52);
}

// Results stay within 0..360 for dates far on both sides of J2000, where the
// mean elements run through many turns (or negative values).
TEST(Moon, ResultsLieWithinOneTurn) {
    for (double T : {-3.0, -1.0, -0.5, -1e-9, 0.0, 0.37, 1.0, 2.5}) {
        SCOPED_TRACE("T = " + std::to_string(T));
        const tMoonValues v = MoonAt(T);
        for (double value : {v.moonDeg, v.lilithDeg, v.nodeDeg}) {
            EXPECT_GE(value, 0.0);
            EXPECT_LE(value, 360.0);
        }
        tBodyValues lon{}, lat{};
        CalcPlanetSeries(lon, lat, 2, 2451545.0 + T * 36525.0);
        EXPECT_NEAR(SignedDiffDeg(v.moonDeg, lon[2]), 0.0, 0.12);
    }
}

// Agreement with a high-precision ephemeris: the Moon within 0.1 degree,
// Lilith (mean apogee) within 0.15 and the node (one periodic term) within
// 0.6 of the true node.
TEST(Moon, AccuracyAgainstReferenceEphemeris) {
    const std::vector<tReferenceChart> charts = LoadReferenceCharts();
    ASSERT_FALSE(charts.empty());
    double worst[3] = {};
    for (const tReferenceChart& chart : charts) {
        SCOPED_TRACE(chart.place + " " + std::to_string(chart.year));
        const tMoonValues v = MoonAt((chart.julianDay - 2451545.0) / 36525.0);
        const double dMoon = SignedDiffDeg(v.moonDeg, chart.points.at(2).first);
        const double dLilith = SignedDiffDeg(v.lilithDeg, chart.points.at(11).first);
        const double dNode = SignedDiffDeg(v.nodeDeg, chart.points.at(12).first);
        EXPECT_NEAR(dMoon, 0.0, 0.1);
        EXPECT_NEAR(dLilith, 0.0, 0.15);
        EXPECT_NEAR(dNode, 0.0, 0.6);
        worst[0] = std::max(worst[0], std::abs(dMoon));
        worst[1] = std::max(worst[1], std::abs(dLilith));
        worst[2] = std::max(worst[2], std::abs(dNode));
    }
    std::printf("Moon worst %.4f deg, Lilith %.4f deg, node %.4f deg\n", worst[0], worst[1],
                worst[2]);
}
