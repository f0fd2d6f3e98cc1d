#include "engine/calc/PlanetSeries.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/calc/Angles.h"
#include "engine/calc/PlanetSeriesTerms.h"

// Evaluation of the van Flandern & Pulkkinen series (ApJS 41, 1979).
//
// The sines and cosines of every fundamental argument are taken once per
// date; their integer multiples follow by the angle-addition formulas, and
// each term's sine or cosine is composed from those of its arguments'
// multiples. The terms themselves are expanded at compile time from the
// tables in PlanetSeriesTerms.h, so each series is straight-line code with
// its coefficients and multiples built in.

namespace {

using namespace series;

constexpr double kTwoPi = 2.0 * Pi;
constexpr double kArcsecToRad = Pi / (180.0 * 3600.0);
constexpr double kJ2000 = 2451545.0;

// Largest multiple of each argument over all series.
constexpr std::array<int, kArgCount> ComputeMaxMultiples() {
    std::array<int, kArgCount> result{};
    for (int id = 1; id <= 10; ++id)
        for (auto part : {tSeriesPart::Longitude, tSeriesPart::Latitude, tSeriesPart::Distance})
            for (const tSeriesTerm& term : SeriesTerms(id, part))
                for (int i = 0; i < term.argCount; ++i) {
                    const int m = term.args[i].multiple < 0 ? -term.args[i].multiple
                                                            : term.args[i].multiple;
                    if (m > result[term.args[i].arg])
                        result[term.args[i].arg] = m;
                }
    return result;
}
constexpr std::array<int, kArgCount> kMaxMultiple = ComputeMaxMultiples();

// Start of each argument's multiples 1..max in the flat sine/cosine arrays.
constexpr std::array<int, kArgCount + 1> ComputeOffsets() {
    std::array<int, kArgCount + 1> result{};
    for (int a = 0; a < kArgCount; ++a)
        result[a + 1] = result[a] + kMaxMultiple[a];
    return result;
}
constexpr std::array<int, kArgCount + 1> kOffset = ComputeOffsets();
constexpr int kMultipleCount = kOffset[kArgCount];

// Arguments whose sines a body's series need, as a bit set by tSeriesArg.
constexpr std::uint32_t ArgMask(int bodyId) {
    std::uint32_t mask = 0;
    for (auto part : {tSeriesPart::Longitude, tSeriesPart::Latitude, tSeriesPart::Distance})
        for (const tSeriesTerm& term : SeriesTerms(bodyId, part))
            for (int i = 0; i < term.argCount; ++i)
                mask |= 1u << term.args[i].arg;
    return mask;
}
constexpr std::array<std::uint32_t, 11> kArgMask = {
    0,          ArgMask(1), ArgMask(2), ArgMask(3), ArgMask(4), ArgMask(5),
    ArgMask(6), ArgMask(7), ArgMask(8), ArgMask(9), ArgMask(10)};
static_assert(kArgCount <= 32, "argument masks are 32-bit");

/// The fundamental arguments of one date: angles in radians and the sines
/// and cosines of their multiples.
struct tSeriesArgs {
    double angleRad[kArgCount] = {};
    double sinMul[kMultipleCount] = {};
    double cosMul[kMultipleCount] = {};

    /// t in days from J2000.0; trigMask selects the arguments whose multiples
    /// are needed, angleMask those needed as plain angles.
    void Compute(double t, std::uint32_t trigMask, std::uint32_t angleMask) {
        const std::uint32_t all = trigMask | angleMask;
        for (int a = 0; a < kArgCount; ++a) {
            if (!(all & (1u << a)))
                continue;
            const double angle =
                TurnsToAngle(kTwoPi, kFundamentalArgs[a].rev0 + kFundamentalArgs[a].revPerDay * t);
            angleRad[a] = angle;
            if (!(trigMask & (1u << a)))
                continue;
            const double s1 = std::sin(angle);
            const double c1 = std::cos(angle);
            double* s = sinMul + kOffset[a];
            double* c = cosMul + kOffset[a];
            s[0] = s1;
            c[0] = c1;
            for (int m = 1; m < kMaxMultiple[a]; ++m) {
                s[m] = s[m - 1] * c1 + c[m - 1] * s1;
                c[m] = c[m - 1] * c1 - s[m - 1] * s1;
            }
        }
    }
};

// Sine and cosine of multiple M of argument A.
template <tSeriesArg A, int M>
inline void MultipleSinCos(const tSeriesArgs& args, double& s, double& c) {
    static_assert(M != 0);
    constexpr int index = kOffset[A] + (M < 0 ? -M : M) - 1;
    s = M < 0 ? -args.sinMul[index] : args.sinMul[index];
    c = args.cosMul[index];
}

// Adds multiple slot I of a term to the angle whose sine and cosine are s, c.
template <const tSeriesTerm& X, int I>
inline void AddArgument(const tSeriesArgs& args, double& s, double& c) {
    if constexpr (I < X.argCount) {
        double s2, c2;
        MultipleSinCos<X.args[I].arg, X.args[I].multiple>(args, s2, c2);
        const double sum = s * c2 + c * s2;
        c = c * c2 - s * s2;
        s = sum;
    }
}

// One row of a series at the given T1900 and its square.
template <const auto& Table, std::size_t I>
inline double EvalTerm(const tSeriesArgs& args, double T, double T2) {
    static constexpr const tSeriesTerm& X = Table[I];
    double factor = X.coefficient;
    if constexpr (X.tPower == 1)
        factor *= T;
    else if constexpr (X.tPower == 2)
        factor *= T2;
    if constexpr (X.fn == tSeriesFn::Const) {
        return factor;
    } else {
        double s, c;
        MultipleSinCos<X.args[0].arg, X.args[0].multiple>(args, s, c);
        AddArgument<X, 1>(args, s, c);
        AddArgument<X, 2>(args, s, c);
        AddArgument<X, 3>(args, s, c);
        static_assert(kMaxTermArgs == 4);
        return factor * (X.fn == tSeriesFn::Sin ? s : c);
    }
}

template <const auto& Table, std::size_t... I>
inline double SumTerms(const tSeriesArgs& args, double T, double T2, std::index_sequence<I...>) {
    return (0.0 + ... + EvalTerm<Table, I>(args, T, T2));
}

template <const auto& Table>
double SumOf(const tSeriesArgs& args, double T, double T2) {
    return SumTerms<Table>(args, T, T2, std::make_index_sequence<std::size(Table)>{});
}

tSeriesSums SunSums(const tSeriesArgs& args, double T, double T2) {
    return {SumOf<kSunLon>(args, T, T2), 0.0, SumOf<kSunDist>(args, T, T2)};
}

tSeriesSums MoonSums(const tSeriesArgs& args, double T, double T2) {
    return {SumOf<kMoonLon>(args, T, T2), SumOf<kMoonLat>(args, T, T2), 0.0};
}

template <const auto& Lon, const auto& Lat, const auto& Dist>
tSeriesSums PlanetSums(const tSeriesArgs& args, double T, double T2) {
    return {SumOf<Lon>(args, T, T2), SumOf<Lat>(args, T, T2), SumOf<Dist>(args, T, T2)};
}

using tSumsFn = tSeriesSums (*)(const tSeriesArgs&, double, double);
constexpr tSumsFn kBodySums[11] = {
    nullptr,
    &SunSums,
    &MoonSums,
    &PlanetSums<kMercuryLon, kMercuryLat, kMercuryDist>,
    &PlanetSums<kVenusLon, kVenusLat, kVenusDist>,
    &PlanetSums<kMarsLon, kMarsLat, kMarsDist>,
    &PlanetSums<kJupiterLon, kJupiterLat, kJupiterDist>,
    &PlanetSums<kSaturnLon, kSaturnLat, kSaturnDist>,
    &PlanetSums<kUranusLon, kUranusLat, kUranusDist>,
    &PlanetSums<kNeptuneLon, kNeptuneLat, kNeptuneDist>,
    &PlanetSums<kPlutoLon, kPlutoLat, kPlutoDist>,
};

}  // namespace

void CalcPlanetSeries(tBodyValues& longitudes, tBodyValues& latitudes, int mode,
                      double julianDay) {
    if (mode < 0 || mode > 10)
        return;
    const int first = mode == 0 ? 2 : mode;
    const int last = mode == 0 ? 10 : mode;

    std::uint32_t trigMask = kArgMask[1];
    std::uint32_t angleMask = 1u << kMeanLongitude[1];
    for (int id = first; id <= last; ++id) {
        trigMask |= kArgMask[id];
        angleMask |= 1u << kMeanLongitude[id];
    }
    const double t = julianDay - kJ2000;
    const double T = t / 36525.0 + 1.0;
    const double T2 = T * T;
    tSeriesArgs args;
    args.Compute(t, trigMask, angleMask);

    // The Sun, geocentric; its rectangular coordinates carry the planets'
    // heliocentric positions to the Earth.
    const tSeriesSums sun = SunSums(args, T, T2);
    const double sunLon = Modulo(kTwoPi, args.angleRad[Ls] + sun.lonArcsec * kArcsecToRad);
    const double sunR = sun.dist1e5Au * 0.00001;
    const double sunX = sunR * std::cos(sunLon);
    const double sunY = sunR * std::sin(sunLon);
    longitudes[1] = RadToDeg(sunLon);
    latitudes[1] = 0.0;

    for (int id = first; id <= last; ++id) {
        if (id == 1)
            continue;
        const tSeriesSums sums = kBodySums[id](args, T, T2);
        double lon = Modulo(kTwoPi, args.angleRad[kMeanLongitude[id]] + sums.lonArcsec * kArcsecToRad);
        double lat = sums.latArcsec * kArcsecToRad;
        if (id != 2) {  // the Moon's series is geocentric already
            const double r = sums.dist1e5Au * 0.00001;
            const double rCosLat = r * std::cos(lat);
            double x = rCosLat * std::cos(lon) + sunX;
            const double y = rCosLat * std::sin(lon) + sunY;
            const double z = r * std::sin(lat);
            if (x == 0.0)
                x = -0.000000001;
            lon = std::atan(y / x);
            if (x < 0.0)
                lon -= Pi;
            lon = Modulo(kTwoPi, lon);
            double rho = std::sqrt(x * x + y * y);
            if (rho == 0.0)
                rho = -0.000000001;
            lat = std::atan(z / rho);
        }
        longitudes[id] = RadToDeg(lon);
        latitudes[id] = RadToDeg(lat);
        if (id == 10)
            longitudes[id] += PlutoCorrectionDeg(julianDay);
    }
}

double PlutoCorrectionDeg(double julianDay) {
    const double T = (julianDay - kJ2000) / 36525.0 + 1.0;
    if (T <= 0.0 || T > 1.0)
        return 0.0;
    return -(0.68 - T) * 0.17 + 0.083 * std::sin((1.17 - T - T * T) * 6.6) -
           0.018 * std::sin((0.02 - T) * 16.5);
}

tSeriesSums SeriesSums(int bodyId, double julianDay) {
    if (bodyId < 1 || bodyId > 10)
        return {};
    const double t = julianDay - kJ2000;
    const double T = t / 36525.0 + 1.0;
    tSeriesArgs args;
    args.Compute(t, kArgMask[bodyId], 0);
    return kBodySums[bodyId](args, T, T * T);
}
